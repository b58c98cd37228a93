/*
 * Turns drawing calls in plain coordinates into operator lines of PostScript or PDF, chosen at
 * each call by the stream's dialect, and appends them to its sink. Lines and curves go through
 * PlotMoveTo, PlotLineTo and PlotStroke, while text goes through a choice between the dialect's
 * own font and the embedded title font. The PostScript document functions frame the pages: prolog,
 * then for each page a header that saves the graphics state and an end that restores it, then the
 * trailer. The trailer relies on pageOpen and pageCount in the stream, which nothing here updates,
 * so whoever begins and ends pages must keep them.
 */
#include "render/plot_stream.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "output/file_text.h"
#include "output/number_format.h"
#include "render/embedded_font.h"
#include "render/pdf_text.h"
#include "render/points.h"
#include "render/ps_string.h"

namespace {

// A length as every drawing line shows it: printf's "%6.3f".
constexpr int kLengthWidth = 6;
constexpr int kLengthDecimals = 3;

// Anything that is not PsDialect is written as PDF.
bool IsPs(const PlotStream& stream) { return stream.dialect == PsDialect; }

// One dialect's spelling of an operator line.
void WriteLine(PlotStream& stream, const char* ps, const char* pdf) {
  FileWrite(stream.file, IsPs(stream) ? ps : pdf);
}

// With Length, 1.5 becomes " 1.500", padded to six characters; with Shortest it becomes "1.5"; any
// other style rounds to a whole number.
void AppendNumber(TextSink& sink, PlotNumber n) {
  switch (n.style) {
    case PlotNumber::Length:
      AppendFixed(sink, n.value, kLengthWidth, kLengthDecimals);
      break;
    case PlotNumber::Shortest:
      AppendGeneral(sink, n.value);
      break;
    default:
      AppendFixed(sink, n.value, 0, 0);
      break;
  }
}

// Ends without a space, so the operator that follows has to bring its own leading one.
void AppendPair(TextSink& sink, PlotNumber x, PlotNumber y) {
  AppendNumber(sink, x);
  Append(sink, " ");
  AppendNumber(sink, y);
}

// "%.3f %.3f", without the padding of Mm(): coordinates of shapes and text.
void AppendPlace(TextSink& sink, double x, double y) {
  AppendFixed(sink, x, 0, kLengthDecimals);
  Append(sink, " ");
  AppendFixed(sink, y, 0, kLengthDecimals);
}

// The size of the type of the page titles and captions, mm.
constexpr double kCaptionType = 5;

// "/<font> findfont <size> scalefont setfont", the size as "%g".
void SelectFont(PlotStream& stream, std::string_view font, double size) {
  Append(*stream.file, "/");
  Append(*stream.file, font);
  Append(*stream.file, " findfont ");
  AppendGeneral(*stream.file, size);
  Append(*stream.file, " scalefont setfont\n");
}

void SelectTimesRoman(PlotStream& stream, double size) { SelectFont(stream, "Times-Roman", size); }

// Defines Times-Roman with the ISO Latin-1 encoding and selects it in the
// given size, so that text written as Latin-1 bytes shows its accented letters.
void SelectLatin1TimesRoman(PlotStream& stream, double size) {
  // Copies every entry of the font but its FID, which definefont must supply itself, then replaces
  // the encoding in the copy. The definition is written again with each call, so it depends on
  // nothing in the prolog.
  FileWrite(stream.file,
            "/Times-Roman findfont dup length dict begin\n"
            "{1 index /FID ne {def} {pop pop} ifelse} forall\n"
            "/Encoding ISOLatin1Encoding def\n"
            "currentdict end\n"
            "/Times-Roman-ISOLatin1 exch definefont pop\n");
  SelectFont(stream, "Times-Roman-ISOLatin1", size);
}

// "<number> <operator>": a setting of the graphics state, "%g" and the
// dialect's operator.
void WriteSetting(PlotStream& stream, double value, std::string_view ps, std::string_view pdf) {
  AppendGeneral(*stream.file, value);
  Append(*stream.file, IsPs(stream) ? ps : pdf);
}

// The operators of the point lines, after their two numbers, with the line
// end as it is in the file. Each is copied as a whole block of its room, so
// that the copy is a fixed move; its length says how much of it counts.
struct PointOperator {
  // The longest operator, " moveto" or " lineto" with CR LF, takes 9 of the 16 bytes. A longer
  // text would be cut by OperatorOf.
  char text[16];
  std::size_t length;
};
constexpr PointOperator OperatorOf(std::string_view text) {
  PointOperator op{};
  for (std::size_t i = 0; i < text.size() && i < sizeof op.text; ++i) op.text[i] = text[i];
  op.length = text.size() < sizeof op.text ? text.size() : sizeof op.text;
  return op;
}
constexpr PointOperator kPsMoveTo = OperatorOf(" moveto\r\n"), kPdfMoveTo = OperatorOf(" m\r\n");
constexpr PointOperator kPsLineTo = OperatorOf(" lineto\r\n"), kPdfLineTo = OperatorOf(" l\r\n");

// "x y operator": the lines that make up nearly all of a template, built in
// place in the sink.
void WritePointLine(PlotStream& stream, double x, double y, const PointOperator& ps,
                    const PointOperator& pdf) {
  TextSink& sink = *stream.file;
  const PointOperator& op = IsPs(stream) ? ps : pdf;
  // The room must cover the whole 16-byte block of the operator and not just its length, because
  // memcpy below writes all of it.
  char* out = BeginInPlace(sink, 2 * kMaxNumberChars + 1 + sizeof op.text);
  out = AppendFileFixed(out, x, kLengthWidth, kLengthDecimals);
  *out++ = ' ';
  out = AppendFileFixed(out, y, kLengthWidth, kLengthDecimals);
  std::memcpy(out, op.text, sizeof op.text);
  // Only the counted part is kept: for " m" with its CR LF, 4 of the 16 bytes copied. The next
  // write goes over the rest.
  EndInPlace(sink, out + op.length);
}
}  // namespace

void PlotMoveTo(PlotStream& stream, double x, double y) {
  WritePointLine(stream, x, y, kPsMoveTo, kPdfMoveTo);
}

void PlotLineTo(PlotStream& stream, double x, double y) {
  WritePointLine(stream, x, y, kPsLineTo, kPdfLineTo);
}

// Stroking also uses up the current path in both dialects, so a line that goes on needs a new
// PlotMoveTo first.
void PlotStroke(PlotStream& stream) { WriteLine(stream, "stroke\n", "S\n"); }

// Each save needs its PlotRestoreState; clips, scales and line settings made in between end there.
void PlotSaveState(PlotStream& stream) { WriteLine(stream, "gsave\n", "q\n"); }

void PlotRestoreState(PlotStream& stream) { WriteLine(stream, "grestore\n", "Q\n"); }

// The six significant digits of "%g" hide the float's rounding, so that 0.1f is written as 0.1.
void PlotLineWidth(PlotStream& stream, float width) {
  WriteSetting(stream, static_cast<double>(width), " setlinewidth\n", " w\n");
}

void PlotGray(PlotStream& stream, float gray) {
  WriteSetting(stream, static_cast<double>(gray), " setgray\n", " G\n");
}

void PlotSegment(PlotStream& stream, PlotNumber x0, PlotNumber y0, PlotNumber x1, PlotNumber y1) {
  TextSink& sink = *stream.file;
  AppendPair(sink, x0, y0);
  Append(sink, IsPs(stream) ? " moveto " : " m ");
  AppendPair(sink, x1, y1);
  Append(sink, IsPs(stream) ? " lineto stroke\n" : " l S\n");
}

// PDF has a single matrix operator, cm, so a shift is written as the identity's four numbers
// followed by dx and dy.
void PlotTranslate(PlotStream& stream, PlotNumber dx, PlotNumber dy) {
  TextSink& sink = *stream.file;
  if (!IsPs(stream)) Append(sink, "1 0 0 1 ");
  AppendPair(sink, dx, dy);
  Append(sink, IsPs(stream) ? " translate\n" : " cm\n");
}

// A factor of 0.5 gives "0.5000 0.5000 scale" or "0.5000 0 0 0.5000 0 0 cm". With four fixed
// decimals a factor below 0.00005 would come out as zero; PlotScaleXY writes "%g" and keeps small
// factors.
void PlotScale(PlotStream& stream, double k) {
  TextSink& sink = *stream.file;
  AppendFixed(sink, k, 5, 4);
  Append(sink, IsPs(stream) ? " " : " 0 0 ");
  AppendFixed(sink, k, 5, 4);
  Append(sink, IsPs(stream) ? " scale\n" : " 0 0 cm\n");
}

void PlotScaleXY(PlotStream& stream, double kx, double ky) {
  TextSink& sink = *stream.file;
  AppendGeneral(sink, kx);
  Append(sink, IsPs(stream) ? " " : " 0 0 ");
  AppendGeneral(sink, ky);
  Append(sink, IsPs(stream) ? " scale\n" : " 0 0 cm\n");
}

// Dashes of 2 with gaps of 1 give "[2 1] 0 setdash"; the 0 starts the pattern at the beginning of
// a dash.
void PlotDash(PlotStream& stream, double on, double off) {
  TextSink& sink = *stream.file;
  Append(sink, "[");
  AppendGeneral(sink, on);
  Append(sink, " ");
  AppendGeneral(sink, off);
  Append(sink, IsPs(stream) ? "] 0 setdash\n" : "] 0 d\n");
}

void PlotGuideStyle(PlotStream& stream) {
  WriteLine(stream, ".35 setlinewidth\n.5 setgray\n", ".35 w\n.5 G\n");
}

void PlotCurveStyle(PlotStream& stream) { WriteLine(stream, ".1 setlinewidth\n", ".1 w\n"); }

// Writes PostScript whatever the dialect, as PDF has no relative line operator, so the stream must
// be a PostScript one.
void PlotRule(PlotStream& stream, PlotNumber x, PlotNumber y, double length) {
  TextSink& sink = *stream.file;
  AppendPair(sink, x, y);
  Append(sink, " moveto ");
  AppendNumber(sink, Mm(length));
  Append(sink, " 0 rlineto stroke\n");
}

// The clip is intersected with the one in force and can only shrink, so save the state before and
// restore it after to draw outside again. In PostScript clip leaves the path in place and newpath
// drops it; in PDF W takes effect with the n that ends the path.
void PlotClipRect(PlotStream& stream, double x, double y, double width, double height) {
  TextSink& sink = *stream.file;
  if (IsPs(stream)) {
    Append(sink, "newpath ");
    AppendPlace(sink, x, y);
    Append(sink, " moveto ");
    AppendPlace(sink, x + width, y);
    Append(sink, " lineto ");
    AppendPlace(sink, x + width, y + height);
    Append(sink, " lineto ");
    AppendPlace(sink, x, y + height);
    Append(sink, " lineto closepath clip newpath\n");
  } else {
    AppendPlace(sink, x, y);
    Append(sink, " ");
    AppendPlace(sink, width, height);
    Append(sink, " re W n\n");
  }
}

// The dialects' own fonts differ in encoding, so the same text may need the title font in one and
// not in the other.
bool OwnEncodingPrints(PlotDialect dialect, const std::string& text) {
  return dialect == PsDialect ? Latin1Prints(text) : MacRomanPrints(text);
}

// PostScript codes are one byte, hence a limit; SIZE_MAX stands for none in PDF.
std::size_t MostTitleFontGlyphs(PlotDialect dialect) {
  return dialect == PsDialect ? kMostPsTitleGlyphs : SIZE_MAX;
}

// The title font is a fallback, taken only when the dialect's own encoding lacks a character and
// the font has what the text needs. When neither can show the text, the own encoding is used, and
// in PDF the characters it lacks appear as "?".
bool ShowsInTitleFont(const PlotStream& stream, const std::string& text) {
  if (stream.titleFont == nullptr) return false;
  return !OwnEncodingPrints(stream.dialect, text) && TitleFontShows(*stream.titleFont, text);
}

void PlotText(PlotStream& stream, double x, double y, double size, const std::string& text) {
  const bool titleFont = ShowsInTitleFont(stream, text);
  if (!IsPs(stream)) {
    if (titleFont) {
      PlotPdfTitleFontText(stream, size, Mm(x), Mm(y), text);
    } else {
      PlotPdfText(stream, size, Mm(x), Mm(y), MacRomanPDFString(text).body);
    }
    return;
  }
  // Holds the string with its delimiters: PsTitleFontString brings its own "<" and ">", while the
  // encoded body still needs its parentheses.
  std::string shown;
  if (titleFont) {
    SelectFont(stream, stream.titleFont->name, size);
    shown = PsTitleFontString(*stream.titleFont, text);
  } else {
    const PSStringText body = EncodePSString(text);
    if (body.latin1) {
      SelectLatin1TimesRoman(stream, size);
    } else {
      SelectTimesRoman(stream, size);
    }
    shown = "(" + body.body + ")";
  }
  AppendPlace(*stream.file, x, y);
  Append(*stream.file, " moveto ");
  Append(*stream.file, shown);
  Append(*stream.file, " show\n");
}

void WritePSProlog(PlotStream& stream, int paperWidthPt, int paperHeightPt,
                   const char* paperName) {
  FileWrite(stream.file,
            "%!PS-Adobe-2.0\n"
            "%%Title: Didovavuz\n"
            "%%DocumentFonts: Times-Roman\n");
  // FilePrintf takes a format, so "%%%%" is needed for the two percent signs of a structure
  // comment; FileWrite takes its text as it is and needs only two.
  if (stream.titleFont != nullptr)
    FilePrintf(stream.file, "%%%%DocumentSuppliedResources: font %s\n",
               stream.titleFont->name.c_str());
  FileWrite(stream.file, "%%Orientation: Landscape\n");
  FilePrintf(stream.file, "%%%%BoundingBox: 0 0 %d %d\n", paperWidthPt, paperHeightPt);
  FilePrintf(stream.file, "%%%%DocumentMedia: %s %d %d 0 () ()\n", paperName, paperWidthPt,
             paperHeightPt);
  FileWrite(stream.file,
            "%%Pages: (at end)\n"
            "%%EndComments\n"
            "%%BeginSetup\n");
  FilePrintf(stream.file, "<< /PageSize [%d %d] >> setpagedevice\n", paperWidthPt,
             paperHeightPt);
  // Defined in the setup, before any page, so that findfont finds it under its name on every page.
  if (stream.titleFont != nullptr) FileWrite(stream.file, PsTitleFontResource(*stream.titleFont));
  FileWrite(stream.file, "%%EndSetup\n");
}

void WritePSTextFont(PlotStream& stream) { SelectTimesRoman(stream, kCaptionType); }

namespace {

// "%%Page: n n" and the page's outer gsave.
void BeginPSPageComment(PlotStream& stream, int page) {
  // The state saved at the end of this function is restored by WritePSPageEnd.
  TextSink& sink = *stream.file;
  Append(sink, "%%Page: ");
  AppendInt(sink, page, 0, false);
  Append(sink, " ");
  AppendInt(sink, page, 0, false);
  Append(sink, "\n");
  PlotSaveState(stream);
}

}  // namespace

void WritePSLandscapePage(PlotStream& stream, int page, int pageShortPt) {
  BeginPSPageComment(stream, page);
  TextSink& sink = *stream.file;
  // A point (x, y) lands at (short side - y, x) on the sheet: with 612 the origin is the lower
  // right corner, x runs up the long side and y runs left. The shift is in points, so it must come
  // before the scale. The minus sign is written as text, so pageShortPt must not be negative.
  Append(sink, "90 rotate\n0 -");
  AppendInt(sink, pageShortPt, 0, false);
  Append(sink, " translate\n");
  PlotScale(stream, kPointsPerMm);
}

void WritePSUprightPage(PlotStream& stream, int page) {
  BeginPSPageComment(stream, page);
  // The document says landscape; this page says otherwise to DSC readers.
  Append(*stream.file, "%%PageOrientation: Portrait\n");
  PlotScale(stream, kPointsPerMm);
}

// Centres the title on titleX, 200 mm up: one copy of the string is measured, half its width is
// stepped back, and the other copy is shown. A title 80 mm wide at titleX 140 starts at 100. The
// title reaches FilePrintf as an argument, so percent signs in it are harmless.
void WritePSPageTitle(PlotStream& stream, double titleX, const std::string& title) {
  std::string shown;
  if (ShowsInTitleFont(stream, title)) {
    SelectFont(stream, stream.titleFont->name, kCaptionType);
    shown = PsTitleFontString(*stream.titleFont, title);
  } else {
    WritePSTextFont(stream);
    const PSStringText text = EncodePSString(title);
    if (text.latin1) SelectLatin1TimesRoman(stream, kCaptionType);
    shown = "(" + text.body + ")";
  }
  FilePrintf(stream.file, "%g 200 moveto %s dup stringwidth pop 2 div neg 0 rmoveto show\n",
             titleX, shown.c_str());
}

void WritePSPageHeader(PlotStream& stream, int page, int pageShortPt, double titleX,
                       const std::string& title) {
  WritePSLandscapePage(stream, page, pageShortPt);
  WritePSPageTitle(stream, titleX, title);
}

void WritePSPageEnd(PlotStream& stream) {
  // Undoes the page's rotation and scale before the sheet is put out, so the next page starts from
  // the default state.
  PlotRestoreState(stream);
  FileWrite(stream.file, "showpage\n");
}

// Ends a page that is still open, since the page count belongs after the last showpage. pageOpen
// is not cleared, so call this once.
void WritePSTrailer(PlotStream& stream) {
  if (stream.pageOpen) WritePSPageEnd(stream);
  FilePrintf(stream.file, "%%%%Pages: %d\n", stream.pageCount);
  FileWrite(stream.file, "%%EOF\n");
}

// The text goes between the parentheses unchanged, so it must already be escaped. It is centred on
// x = 0 of the current coordinates, 8 units below the origin.
void WritePSCaption(PlotStream& stream, const std::string& text) {
  WritePSTextFont(stream);
  FilePrintf(stream.file, "0 -8 moveto (%s) dup stringwidth pop 2 div neg 0 rmoveto show \n",
             text.c_str());
}

void PlotPdfText(PlotStream& stream, PlotNumber x, PlotNumber y, const std::string& body) {
  PlotPdfText(stream, kPdfCaptionType, x, y, body);
}

namespace {

// A text object: "BT", the font resource and size, the place and the string
// shown (its delimiters included), "ET".
void WritePdfTextObject(PlotStream& stream, const char* font, double size, PlotNumber x,
                        PlotNumber y, const std::string& shown) {
  TextSink& sink = *stream.file;
  Append(sink, "BT\n/");
  Append(sink, font);
  Append(sink, " ");
  AppendGeneral(sink, size);
  Append(sink, " Tf\n");
  AppendPair(sink, x, y);
  Append(sink, " Td ");
  Append(sink, shown);
  Append(sink, " Tj\nET\n");
}

}  // namespace

// body must already be escaped and come without its parentheses. F1 is the name that the page's
// resources give to Helvetica.
void PlotPdfText(PlotStream& stream, double size, PlotNumber x, PlotNumber y,
                 const std::string& body) {
  // The body up to a NUL, as "%s" took it.
  WritePdfTextObject(stream, "F1", size, x, y, "(" + std::string(body.c_str()) + ")");
}

// Needs a stream with a title font, as the pointer is used unchecked; PlotText makes sure through
// ShowsInTitleFont. The page's resources name F2 only when the document was opened with that font.
void PlotPdfTitleFontText(PlotStream& stream, double size, PlotNumber x, PlotNumber y,
                          const std::string& text) {
  WritePdfTextObject(stream, "F2", size, x, y, PdfTitleFontString(*stream.titleFont, text));
}

// Maps (x, y) to (m x + dx, m y + dy): with m = 2, dx = 10 and dy = 5, the point (3, 4) goes to
// (16, 13).
void PlotPdfMagnify(PlotStream& stream, double m, double dx, int dy) {
  FilePrintf(stream.file, "%g 0 0 %g %g %d cm\n", m, m, dx, dy);
}

void PlotPdfLightGuideStyle(PlotStream& stream) { FileWrite(stream.file, ".5 w .7 G\n"); }

// A count of 19 becomes 50 while 20 stays 20; a count above kMaxPathSegments is cut to it, which
// bounds the file's size and the loop in PlotCurvePath.
double PathSegments(double n) {
  // NaN fails both tests and gets the short-curve count too.
  if (!(n >= 20)) return 50;
  return n > kMaxPathSegments ? kMaxPathSegments : n;
}

// With U = 3 and 60 segments, Whole gives -3, 0 and 3 at i = 0, 30 and 60; LeftHalf runs from -3
// to 0 and RightHalf from 0 to 3.
double PathParameter(double U, double segments, int i, PathMode mode) {
  if (i == 0) return mode == RightHalf ? 0.0 : -U;
  if (mode == Whole) return 2 * U * i / segments - U;
  if (mode == LeftHalf) return U * i / segments - U;
  return U * i / segments;
}

void PlotCurvePath(PlotStream& stream, const CurvePointFunction& P, double U, double n,
                   PathMode mode) {
  n = PathSegments(n);
  double point[2];
  P(PathParameter(U, n, 0, mode), point);
  PlotMoveTo(stream, point[0], point[1]);
  for (int i = 1; i <= n; ++i) {
    P(PathParameter(U, n, i, mode), point);
    PlotLineTo(stream, point[0], point[1]);
    // Stroking every 10 segments keeps each path short, and the new path starts at the shared
    // point so the curve has no gap. When the count is a multiple of 10, the last stroke finds a
    // lone starting point and draws nothing.
    if (i % 10 == 0) {
      PlotStroke(stream);
      PlotMoveTo(stream, point[0], point[1]);
    }
  }
  PlotStroke(stream);
}

// strokeEvery must not be 0, as it divides the index. With 45 points and 20, strokes come after
// points 20 and 40, counted from 0, and the last one takes the remaining 4 segments. A single
// point gives a move and a stroke that leave no mark.
void PlotPolyline(PlotStream& stream, int count, const double x[], const double y[],
                  int strokeEvery) {
  if (count < 1 || x == nullptr || y == nullptr) return;
  PlotMoveTo(stream, x[0], y[0]);
  for (int i = 1; i < count; ++i) {
    PlotLineTo(stream, x[i], y[i]);
    if (i % strokeEvery == 0) {
      PlotStroke(stream);
      PlotMoveTo(stream, x[i], y[i]);
    }
  }
  PlotStroke(stream);
}
