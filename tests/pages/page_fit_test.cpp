// Whether the one- and two-page layouts show the whole curve, for the cases
// that came out wrong before curves were tiled and for their neighbours that
// still fit; each case is worked out by hand below.
#include "pages/page_fit.h"

#include <gtest/gtest.h>

#include <vector>

#include "curves/catenary.h"
#include "pages/catenary_template.h"
#include "pages/csv_curve_pdf.h"
#include "pages/cycloid_template.h"

namespace {

PageSettings On(PaperSize paper, double scaleWidth = 1) {
  PageSettings settings;
  settings.paper = paper;
  settings.scale.width = scaleWidth;
  return settings;
}

// Landscape pages in mm: Letter 279.4 by 215.9, A4 297.0 by 209.9, A3 419.8
// by 297.0. PostScript puts the base line 20 mm up (a half page starts 20 mm
// from the left edge); PDF puts it 50 mm (cycloid) or 35 mm (catenary) up,
// 20 mm more on a half page, whose half is centred.
TEST(PageFit, ComputedCurvesOnTheirOldPages) {
  const struct {
    const char* what;
    bool catenary;
    double a, b, percent;  // width and height, or span and depth, mm
    PaperSize paper;
    double scaleWidth;
    bool ps, pdf;  // shown whole
  } cases[] = {
      {"the start arch, 220.9 mm wide and 20 high, on one page", false, 200, 20, 115, Letter, 1,
       true, true},
      {"300 by 20 split in two halves of 150 mm: each fits its page", false, 300, 20, 100,
       Letter, 1, true, true},
      {"1000 by 300 on A4: halves of 575 mm on a 297 mm page", false, 1000, 300, 115, A4, 1,
       false, false},
      {"400 by 50 at 1.5 wide: halves of 345 mm lose the middle and the ends", false, 400, 50,
       115, Letter, 1.5, false, false},
      {"a catenary 200 by 195: its ends 215 mm up on PostScript fit Letter's 215.9 mm (PDF "
       "230 mm)",
       true, 200, 195, 100, Letter, 1, true, false},
      {"200 by 196: its ends 216 mm up", true, 200, 196, 100, Letter, 1, false, false},
      {"a cycloid 200 by 200 runs off the top, and its loops (x to 155 mm each side) off both "
       "sides of Letter",
       false, 200, 200, 100, Letter, 1, false, false},
      {"the same on A3: x from 54.8 to 365.0 mm, its top 220 mm up (PDF 250 mm)", false, 200,
       200, 100, A3, 1, true, true},
      {"the kiln arch, 1200 by 900, rises far beyond Letter", true, 1200, 900, 115, Letter, 1,
       false, false},
      {"a catenary 200 by 150: its span rises to 170 mm (PDF 185 mm); the extent's ends at "
       "115 %, 221 mm up, are not drawn",
       true, 200, 150, 115, Letter, 1, true, true},
  };
  for (const auto& c : cases) {
    const PageSettings settings = On(c.paper, c.scaleWidth);
    const double p = c.percent / 100;
    if (c.catenary) {
      const double w = c.a / 2;
      const CatenaryTemplate curve(CatenaryParameter(w, c.b), w, c.b, p, settings);
      EXPECT_EQ(PsLayoutShowsCurve(curve, c.paper), c.ps) << c.what;
      EXPECT_EQ(PdfLayoutShowsCurve(curve, c.paper), c.pdf) << c.what;
    } else {
      const CycloidTemplate curve(c.a, c.b, p, settings);
      EXPECT_EQ(PsLayoutShowsCurve(curve, c.paper), c.ps) << c.what;
      EXPECT_EQ(PdfLayoutShowsCurve(curve, c.paper), c.pdf) << c.what;
    }
  }
}

// The CSV curve's PDF: one page centred between the first and the last
// point, y = 0 50 mm up; or two half pages, each with its first point 10 mm
// from the left edge, 70 mm up.
TEST(PageFit, CsvCurveOnItsOldPages) {
  auto curve = [](const std::vector<double>& x, const std::vector<double>& y) {
    CurvePoints points;
    points.x = x;
    points.y = y;
    points.count = static_cast<int>(x.size());
    return points;
  };
  CurvePoints ramp;  // 101 points 3 mm apart, rising 0.1 mm each: 300 mm
  for (int i = 0; i <= 100; ++i) {
    ramp.x.push_back(3.0 * i);
    ramp.y.push_back(0.1 * i);
  }
  ramp.count = 101;
  const struct {
    const char* what;
    CurvePoints points;
    PaperSize paper;
    bool shown;
  } cases[] = {
      {"x 0 to 200, centred: 39.7 to 239.7 mm", curve({0, 100, 200}, {0, 20, 0}), Letter, true},
      {"far from the origin, centred too", curve({1200, 1350, 1500}, {2050, 2100, 2000}), A4,
       false},
      {"the ramp: points 0..59 and 40..100 each fit 190 mm", ramp, Letter, true},
      {"three points 300 mm wide: each half page draws all three, to 310 mm",
       curve({0, 150, 300}, {0, 10, 0}), Letter, false},
      {"200 mm high: its top at 250 mm", curve({-10, 0, 10}, {0, 200, 0}), Letter, false},
      {"the same on A3's 297 mm", curve({-10, 0, 10}, {0, 200, 0}), A3, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvCurvePdfShowsCurve(c.points, 1, On(c.paper)), c.shown) << c.what;
  }
}

}  // namespace
