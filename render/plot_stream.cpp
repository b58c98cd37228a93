#include "render/plot_stream.h"

#include "app/app_state.h"
#include "output/file_text.h"
#include "render/ps_string.h"

namespace {

bool IsPs(const PlotStream& stream) { return stream.dialect == PsDialect; }

// Long and short side of the selected paper, in points.
int PageLong() { return appState.pageSize->height; }
int PageShort() { return appState.pageSize->width; }

// Defines Times-Roman with the ISO Latin-1 encoding and selects it, so that a
// title written as Latin-1 bytes shows its accented letters.
void WriteLatin1TitleFont(PlotStream& stream) {
  FileWrite(stream.file,
            "/Times-Roman findfont dup length dict begin\n"
            "{1 index /FID ne {def} {pop pop} ifelse} forall\n"
            "/Encoding ISOLatin1Encoding def\n"
            "currentdict end\n"
            "/Times-Roman-ISOLatin1 exch definefont pop\n"
            "/Times-Roman-ISOLatin1 findfont 5 scalefont setfont\n");
}

}  // namespace

void PlotMoveTo(PlotStream& stream, double x, double y) {
  if (IsPs(stream)) {
    FilePrintf(stream.file, "%6.3f %6.3f moveto\n", x, y);
  } else {
    FilePrintf(stream.file, "%6.3f %6.3f m\n", x, y);
  }
}

void PlotLineTo(PlotStream& stream, double x, double y) {
  if (IsPs(stream)) {
    FilePrintf(stream.file, "%6.3f %6.3f lineto\n", x, y);
  } else {
    FilePrintf(stream.file, "%6.3f %6.3f l\n", x, y);
  }
}

void PlotStroke(PlotStream& stream) { FileWrite(stream.file, IsPs(stream) ? "stroke\n" : "S\n"); }

void PlotSaveState(PlotStream& stream) { FileWrite(stream.file, IsPs(stream) ? "gsave\n" : "q\n"); }

void PlotRestoreState(PlotStream& stream) {
  FileWrite(stream.file, IsPs(stream) ? "grestore\n" : "Q\n");
}

void PlotLineWidth(PlotStream& stream, float width) {
  if (IsPs(stream)) {
    FilePrintf(stream.file, "%g setlinewidth\n", static_cast<double>(width));
  } else {
    FilePrintf(stream.file, "%g w\n", static_cast<double>(width));
  }
}

void PlotGray(PlotStream& stream, float gray) {
  if (IsPs(stream)) {
    FilePrintf(stream.file, "%g setgray\n", static_cast<double>(gray));
  } else {
    FilePrintf(stream.file, "%g G\n", static_cast<double>(gray));
  }
}

void WritePSProlog(PlotStream& stream) {
  FileWrite(stream.file,
            "%!PS-Adobe-2.0\n"
            "%%Title: Didovavuz\n"
            "%%DocumentFonts: Times-Roman\n"
            "%%Orientation: Landscape\n"
            "%%Pages: (at end)\n"
            "%%EndComments\n");
}

double PageMiddleMm() { return PageLong() / 2.0 / kPointsPerMm; }

void WritePSTextFont(PlotStream& stream) {
  FileWrite(stream.file, "/Times-Roman findfont 5 scalefont setfont\n");
}

void WritePSPageHeader(PlotStream& stream, int page) {
  FilePrintf(stream.file, "%%%%Page: %d %d\n", page, page);
  PlotSaveState(stream);
  FileWrite(stream.file, "90 rotate\n");
  FilePrintf(stream.file, "0 -%d translate\n", PageShort());
  FilePrintf(stream.file, "%5.4f %5.4f scale\n", kPointsPerMm, kPointsPerMm);
  WritePSTextFont(stream);
  const PSStringText title = EncodePSString(appState.title);
  if (title.latin1) WriteLatin1TitleFont(stream);
  FilePrintf(stream.file, "%g 200 moveto (%s) dup stringwidth pop 2 div neg 0 rmoveto show\n",
             PageMiddleMm(), title.body.c_str());
}

void WritePSPageEnd(PlotStream& stream) {
  PlotRestoreState(stream);
  FileWrite(stream.file, "showpage\n");
}

void WritePSTrailer(PlotStream& stream) {
  if (stream.pageOpen) WritePSPageEnd(stream);
  FilePrintf(stream.file, "%%%%Pages: %d\n", stream.pageCount);
  FileWrite(stream.file, "%%EOF\n");
}

void WritePSCaption(PlotStream& stream, const std::string& text) {
  WritePSTextFont(stream);
  FilePrintf(stream.file, "0 -8 moveto (%s) dup stringwidth pop 2 div neg 0 rmoveto show \n",
             text.c_str());
}

void WritePSGuideStyle(PlotStream& stream) {
  FileWrite(stream.file, ".35 setlinewidth\n.5 setgray\n");
}

void WritePSCurveStyle(PlotStream& stream) { FileWrite(stream.file, ".1 setlinewidth\n"); }

void WritePSRuler(PlotStream& stream, double xLeft, int height, double length) {
  FilePrintf(stream.file, "%6.3f %d moveto %6.3f 0 rlineto stroke\n", xLeft, height, length);
}

void PlotCurvePath(PlotStream& stream, const CurvePointFunction& P, double U, double n,
                   PathMode mode) {
  // NaN fails both tests and gets the short-curve count too.
  if (!(n >= 20)) n = 50;
  if (n > kMaxPathSegments) n = kMaxPathSegments;
  double point[2];
  P(mode == RightHalf ? 0.0 : -U, point);
  PlotMoveTo(stream, point[0], point[1]);
  for (int i = 1; i <= n; ++i) {
    double u;
    if (mode == Whole) {
      u = 2 * U * i / n - U;
    } else if (mode == LeftHalf) {
      u = U * i / n - U;
    } else {
      u = U * i / n;
    }
    P(u, point);
    PlotLineTo(stream, point[0], point[1]);
    if (i % 10 == 0) {
      PlotStroke(stream);
      PlotMoveTo(stream, point[0], point[1]);
    }
  }
  PlotStroke(stream);
}
