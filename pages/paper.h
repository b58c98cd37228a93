// The page module: the paper sizes, the landscape page's sides in points and
// mm, and the test whether a curve fits one page. Every page this program
// writes is landscape: x runs along the long side.
#pragma once

#include "render/points.h"

// Rows of the page-size table, in table order (not the order of the buttons).
enum PaperSize { Letter = 0, Legal = 1, A3 = 2, A4 = 3 };

// Width (short side) and height (long side) of the upright sheet, in points.
struct PageSizeRow {
  int width;
  int height;
};
extern const PageSizeRow kPageSizes[4];

// The margin, in points, that a one-page template keeps along the long side.
constexpr int kPageFitMarginPt = 30;

// The landscape page's long side (x) and short side (y), in points.
int PageLongPt(PaperSize paper);
int PageShortPt(PaperSize paper);
// The middle of the long side, in mm from the page's left edge.
double PageMiddleMm(PaperSize paper);

// True when (x, y), in mm from the landscape page's lower left corner, lies on
// the page (its edges included); false for a NaN.
bool OnLandscapePage(PaperSize paper, double x, double y);

// The paper's name as its button shows it: "Letter", "Legal", "A4", "A3".
const char* PaperName(PaperSize paper);

// True when the frame xLeft..xRight (mm) is wider than the long side of the
// paper less kPageFitMarginPt allows; a frame of exactly that width fits.
bool CurveTooWide(PaperSize paper, double xLeft, double xRight);
