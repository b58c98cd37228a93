#include "pages/split_layout.h"

#include <cmath>

#include "output/diagnostics.h"
#include "pages/ps_page.h"

namespace {

// Wider curves overrun even two pages of the largest paper.
constexpr double kMaxSplitWidth = 500;
// Where each half starts and where the base line lies, in mm from the page's
// left and lower edges.
constexpr int kPageMargin = 20;

// Rulers at the base line and 10 mm and 20 mm above it, over the whole extent.
void WriteRulers(PlotStream& stream, double xLeft, double xRight) {
  for (int height : {0, 10, 20}) PlotRule(stream, Mm(xLeft), Fixed(height), xRight - xLeft);
}

}  // namespace

std::vector<PathPage> SplitLayoutPages(double xLeft, double xRight) {
  // About one segment per millimetre of each half; trunc keeps any width,
  // however large, out of integer conversion.
  const double n = std::trunc(std::trunc(xRight - xLeft) / 2);
  return {{LeftHalf, n, kPageMargin - xLeft, kPageMargin},
          {RightHalf, n, kPageMargin, kPageMargin}};
}

void LayoutSplitPages(PlotStream& stream, const CurveTemplate& curve,
                      const PageSettings& settings, double xLeft, double xRight) {
  if (xRight - xLeft > kMaxSplitWidth) {
    Diagnostic("Warning!  Graph too large.  Ends may be chopped\n");
  }
  const std::vector<PathPage> pages = SplitLayoutPages(xLeft, xRight);

  BeginPSPage(stream, settings);
  PlotTranslate(stream, Mm(pages[0].originX), Fixed(kPageMargin));
  WritePSCaptionOf(stream, curve);
  PlotSaveState(stream);
  PlotLineWidth(stream, 0.35f);
  PlotGray(stream, 0.5f);
  WriteRulers(stream, xLeft, xRight);
  PlotRestoreState(stream);
  PlotSaveState(stream);
  PlotLineWidth(stream, 0.1f);
  curve.WritePath(stream, pages[0].segments, LeftHalf);
  PlotRestoreState(stream);
  WritePSPageEnd(stream);

  BeginPSPage(stream, settings);
  PlotTranslate(stream, Fixed(kPageMargin), Fixed(kPageMargin));
  WritePSCaptionOf(stream, curve);
  PlotSaveState(stream);
  PlotGuideStyle(stream);
  WriteRulers(stream, xLeft, xRight);
  PlotRestoreState(stream);
  PlotSaveState(stream);
  PlotCurveStyle(stream);
  curve.WritePath(stream, pages[1].segments, RightHalf);
  PlotRestoreState(stream);
  WritePSPageEnd(stream);
  stream.pageOpen = false;
}
