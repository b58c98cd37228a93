#include "pages/calibration_page.h"

#include <cmath>

#include "output/file_text.h"
#include "pages/page_opening.h"
#include "pages/printer_correction.h"
#include "pages/ps_page.h"
#include "render/pdf_writer.h"

namespace {

// Everything in mm from the landscape page's lower left corner. The bars
// meet at their zero ends, the corner centred on the page's free room, so
// that both fit the smallest paper (Letter, 215.9 mm across) with room for
// their labels.
constexpr double kTickStep = 10;
constexpr double kTick = 2;
constexpr double kLongTick = 4;
constexpr float kBarWidth = 0.2f;
constexpr double kNumberType = 2.5;
constexpr double kTitleType = 6;
constexpr double kTextType = 3.5;
constexpr double kLineStep = 6;
// Room the instructions keep from the bars.
constexpr double kTextInset = 22;

const char* const kInstructions[] = {
    "1. Print this page at 100 % / actual size: never fit to page, shrink or scale.",
    "2. Measure both bars on paper from 0 to their last tick, in mm:",
    "    the one across should be 250 mm, the one upright 180 mm.",
    "3. Enter the two lengths as the printer correction: in the window, or on the",
    "    command line with --printer-x X --printer-y Y (X across, Y upright).",
    "4. To keep them for this printer: --save-printer NAME with the two lengths;",
    "    later templates take them with --printer NAME.",
};

std::string Number(int value) { return FormatText("%d", value); }

// The bar from (x, y) along x (upright false) or y, its ticks every 10 mm
// pointing into the page (up from the bar across, right of the upright
// one), every fifth one longer, and the numbers on its other side. The bars
// meet at their zero ends, where each one's zero tick lies on the other bar,
// so that neither seems to run on past its zero.
void DrawBar(PlotStream& stream, double x, double y, double length, bool upright) {
  const double along[2] = {upright ? 0.0 : 1.0, upright ? 1.0 : 0.0};
  const double tick[2] = {upright ? 1.0 : 0.0, upright ? 0.0 : 1.0};
  PlotSaveState(stream);
  PlotLineWidth(stream, kBarWidth);
  PlotSegment(stream, Mm(x), Mm(y), Mm(x + along[0] * length), Mm(y + along[1] * length));
  const int ticks = static_cast<int>(std::lround(length / kTickStep));
  for (int i = 0; i <= ticks; ++i) {
    const double size = i % 5 == 0 ? kLongTick : kTick;
    const double tx = x + along[0] * i * kTickStep, ty = y + along[1] * i * kTickStep;
    PlotSegment(stream, Mm(tx), Mm(ty), Mm(tx + tick[0] * size), Mm(ty + tick[1] * size));
  }
  PlotRestoreState(stream);
  for (int i = upright ? 1 : 0; i <= ticks; ++i) {
    const std::string label = Number(i * static_cast<int>(kTickStep));
    // Digits are about half the type wide.
    const double width = 0.5 * kNumberType * static_cast<double>(label.size());
    const double tx = x + along[0] * i * kTickStep, ty = y + along[1] * i * kTickStep;
    if (upright) {
      PlotText(stream, tx - 1.5 - width, ty - kNumberType / 3, kNumberType, label);
    } else {
      PlotText(stream, tx - width / 2, ty - 1.5 - kNumberType, kNumberType, label);
    }
  }
}

void DrawPage(PlotStream& stream, const Paper& paper) {
  const double pageLong = PageLongPt(paper) / kPointsPerMm;
  const double pageShort = PageShortPt(paper) / kPointsPerMm;
  const double x0 = (pageLong - kCalibrationBarX) / 2;
  const double y0 = (pageShort - kCalibrationBarY) / 2;
  DrawBar(stream, x0, y0, kCalibrationBarX, false);
  DrawBar(stream, x0, y0, kCalibrationBarY, true);
  PlotText(stream, x0 + kCalibrationBarX / 2 - 6, y0 + kLongTick + 2, kTextType, "250 mm");
  PlotText(stream, x0 + kLongTick + 2, y0 + kCalibrationBarY / 2, kTextType, "180 mm");
  const double left = x0 + kTextInset;
  double line = y0 + kCalibrationBarY - kTitleType;
  PlotText(stream, left, line, kTitleType,
           FormatText("Didovavuz printer calibration, %s", PaperName(paper)));
  line -= kLineStep + 2;
  for (const char* instruction : kInstructions) {
    PlotText(stream, left, line, kTextType, instruction);
    line -= kLineStep;
  }
}

bool WritePs(TextSink& sink, const Paper& paper) {
  PlotStream stream;
  stream.file = &sink;
  stream.dialect = PsDialect;
  WritePSPaperProlog(stream, paper);
  // The page that measures the printer is drawn as it is, uncorrected.
  OpenPage(stream, {paper, false, kUncorrected});
  DrawPage(stream, paper);
  WritePSPageEnd(stream);
  WritePSTrailer(stream);
  return true;
}

void WritePdf(PdfWriter* writer, const Paper& paper) {
  PDFSetPageSize(writer, PageLongPt(paper), PageShortPt(paper));
  PDFSinglePageDoc(writer);
  PlotStream stream = PDFContentStream(writer);
  OpenPage(stream, {paper, false, kUncorrected, writer, 7});
  PlotScale(stream, kPointsPerMm);
  DrawPage(stream, paper);
  PDFEndStream(writer);
  PDFWriteXref(writer);
}

}  // namespace

FileResult WriteCalibrationPage(const std::string& path, const Paper& paper, PlotDialect dialect) {
  // The page's writer of each dialect.
  static const struct {
    PlotDialect dialect;
    FileResult (*write)(const std::string& path, const Paper& paper);
  } kWriters[] = {
      {PsDialect,
       [](const std::string& file, const Paper& size) {
         return WriteSinkFile(file, [&](TextSink& sink) { return WritePs(sink, size); });
       }},
      {PdfDialect,
       [](const std::string& file, const Paper& size) {
         return WriteActualSizePdfFile(file, [&](PdfWriter* writer) { WritePdf(writer, size); });
       }},
  };
  for (const auto& writer : kWriters)
    if (writer.dialect == dialect) return writer.write(path, paper);
  return kWriters[0].write(path, paper);
}
