#include "pages/pdf_templates.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "app/app_state.h"
#include "output/file_text.h"
#include "render/pdf_text.h"
#include "curves/curve_frame.h"
#include "curves/trochoid.h"
#include "pages/catenary_template.h"
#include "pages/cycloid_template.h"

namespace {

// The paper in points, landscape.
int PageLong() { return appState.pageSize->height; }
int PageShort() { return appState.pageSize->width; }

constexpr const char* kTextStart = "BT\n/F1 12 Tf\n";
constexpr const char* kTextEnd = "ET\n";
constexpr const char* kGuideStyle = ".35 w\n.5 G\n";  // 0.35 mm, mid grey
constexpr const char* kCurveStyle = ".1 w\n";         // 0.1 mm, black

// Sizes are held in mm; the caption shows them in the window's unit.
double InShownUnit(double mm) { return appState.unitIsMm ? mm : mm / kMmPerInch; }

PlotStream PdfStream(std::FILE* file) {
  PlotStream stream;
  stream.file = file;
  stream.dialect = PdfDialect;
  return stream;
}

// On a half page: centres the half drawn (left to 0, or 0 to right) and
// leaves in *left and *right the ends of that half.
void ShiftHalf(std::FILE* file, PathMode mode, double* left, double* right) {
  if (mode == LeftHalf) {
    WritePDFHalfShift(file, -*left / 2);
    *right = 0;
  } else if (mode == RightHalf) {
    WritePDFHalfShift(file, *left / 2);
    *left = 0;
  }
}

void WriteBaseLine(std::FILE* file, double left, double right) {
  FilePrintf(file, "%6.3f 0 m %6.3f 0 l S\n", left, right);
}

void WriteUpright(std::FILE* file, double x, double height) {
  FilePrintf(file, "%6.3f 0 m %6.3f %6.3f l S\n", x, x, height);
}

// The curve in 0.1 mm black, about one segment per mm of the drawn width.
void WriteCurve(std::FILE* file, const CurveTemplate& curve, double width, PathMode mode) {
  PlotStream stream = PdfStream(file);
  PlotSaveState(stream);
  FileWrite(file, kCurveStyle);
  curve.WritePath(stream, std::trunc(width), mode);
  PlotRestoreState(stream);
}

}  // namespace

std::string WritePDFPages(PdfWriter* writer, const std::string& path, bool twoPages,
                          const std::function<void(PathMode)>& page, const std::string& done,
                          std::FILE* doneStream) {
  PDFSetPageSize(writer, PageLong(), PageShort());
  if (twoPages) {
    int contents[2] = {0, 0};
    PDFMultiPageDoc(writer, 2, contents);
    const PathMode halves[2] = {LeftHalf, RightHalf};
    for (int i = 0; i < 2; ++i) {
      PDFBeginStream(writer, contents[i]);
      page(halves[i]);
      PDFEndStream(writer);
    }
  } else {
    PDFSinglePageDoc(writer);
    PDFBeginStream(writer, 7);
    page(Whole);
    PDFEndStream(writer);
  }
  std::fputs(done.c_str(), doneStream);
  PDFWriteXref(writer);
  return PDFClose(writer) ? CreatedFileStatus(path) : CantWriteStatus(path);
}

std::string WriteCatenaryPDF(const std::string& path, double a, double w, double D, double p,
                             bool twoPages) {
  PdfWriter* writer = PDFOpen(path);
  if (writer == nullptr) return CantOpenStatus(path);
  std::fputs(FormatText("PDFSetPageSize: %d %d\n", PageLong(), PageShort()).c_str(), stderr);
  return WritePDFPages(
      writer, path, twoPages,
      [&](PathMode mode) { MakeCatenaryPDFGraph(writer, a, w, D, p, mode); },
      FormatText("Graph a=%g, w=%g plotted\n", a, w), stderr);
}

std::string WriteCycloidPDF(const std::string& path, double W, double H, double p,
                            bool twoPages) {
  const double R = TrochoidR(W);
  const double r = Trochoidr(H);
  PdfWriter* writer = PDFOpen(path);
  if (writer == nullptr) return CantOpenStatus(path);
  return WritePDFPages(
      writer, path, twoPages,
      [&](PathMode mode) { MakePDFGraph(writer, R, r, W, H, p, mode); },
      FormatText("Graph W=%g, h=%g plotted\n", W, H), stdout);
}

void MakeCatenaryPDFGraph(PdfWriter* writer, double a, double w, double D, double p,
                          PathMode mode) {
  if (writer == nullptr || writer->file == nullptr) return;
  std::FILE* file = writer->file;
  const CurveFrame frame = CatenaryFrame(a, w, p);
  double left = frame.left[0];
  double right = frame.right[0];
  const double top = frame.right[1];  // height of the ends above the lowest point

  CatenaryPDFCaption(file, 2 * w, D);
  WritePDFPageFrame(file, 1, 35);
  ShiftHalf(file, mode, &left, &right);
  PlotStream stream = PdfStream(file);
  PlotSaveState(stream);
  FileWrite(file, kGuideStyle);
  WriteBaseLine(file, left, right);
  FilePrintf(file, "0 0 m 0 %6.3f l S\n", top);
  WriteUpright(file, left, top);
  WriteUpright(file, right, top);
  PlotRestoreState(stream);
  WriteCurve(file, CatenaryTemplate(a, w, D, p), right - left, mode);
}

void MakePDFGraph(PdfWriter* writer, double R, double r, double W, double H, double p,
                  PathMode mode) {
  if (writer == nullptr || writer->file == nullptr) return;
  std::FILE* file = writer->file;
  std::fputs(FormatText("R %g, r %g\nMakePDFGraph\n", R, r).c_str(), stderr);
  const CurveFrame frame = CycloidFrame(R, r, p);
  double left = frame.left[0];
  double right = frame.right[0];

  CycloidPDFCaption(file, W, H);
  WritePDFPageFrame(file, 1, 50);
  ShiftHalf(file, mode, &left, &right);
  PlotStream stream = PdfStream(file);
  PlotSaveState(stream);
  FileWrite(file, kGuideStyle);
  WriteBaseLine(file, left, right);
  PlotRestoreState(stream);
  WriteCurve(file, CycloidTemplate(W, H, p), right - left, mode);
}

void CatenaryPDFCaption(std::FILE* file, double L, double D) {
  WritePDFTitle(file);
  WritePDFSizeLine(file, FormatText("%g 60 Td (L=%4.2f,  D=%4.2f  scale=%4.3f %4.3f) Tj\n",
                                    static_cast<double>(PageLong() / 2 - 100), InShownUnit(L),
                                    InShownUnit(D), appState.scaleWidth, appState.scaleHeight));
}

void CycloidPDFCaption(std::FILE* file, double W, double H) {
  WritePDFTitle(file);
  WritePDFSizeLine(file, FormatText("%g 60 Td (W=%4.2f,  h=%4.2f  scale=%4.3f %4.3f) Tj\n",
                                    static_cast<double>(PageLong() / 2 - 100), InShownUnit(W),
                                    InShownUnit(H), appState.scaleWidth, appState.scaleHeight));
}

void WritePDFTitle(std::FILE* file) {
  const PDFStringText title = MacRomanPDFString(appState.title);
  // Integer arithmetic, each division truncating: an estimate of 5 points per
  // character. The title holds at most kTitleCapacity bytes, so no overflow.
  const int x = PageLong() / 2 - title.characters * 5 / 2;
  FileWrite(file, kTextStart);
  FilePrintf(file, "%g %g Td (%s) Tj\n", static_cast<double>(x),
             static_cast<double>(PageShort() - 60), title.body.c_str());
  FileWrite(file, kTextEnd);
}

void WritePDFSizeLine(std::FILE* file, const std::string& show) {
  if (!appState.captionOn) return;
  FileWrite(file, kTextStart);
  FileWrite(file, show);
  FileWrite(file, kTextEnd);
}

void WritePDFPageFrame(std::FILE* file, double magnification, int baseHeight) {
  FilePrintf(file, "%5.4f 0 0 %5.4f 0 0 cm\n", kPointsPerMm, kPointsPerMm);
  FilePrintf(file, "%g 0 0 %g %g %d cm\n", magnification, magnification,
             PageLong() / 2.0 / kPointsPerMm, baseHeight);
}

void WritePDFHalfShift(std::FILE* file, double dx) {
  FilePrintf(file, "1 0 0 1 %6.3f 20 cm\n", dx);
}
