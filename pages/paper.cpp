/*
 * Derives the landscape page's sides, its middle and the fit tests from one table of upright
 * sheets in points; the table and the names are indexed directly by PaperSize, so both must keep
 * the enum's order.
 */
#include "pages/paper.h"

const PageSizeRow kPageSizes[4] = {
    {612, 792},    // Letter
    {612, 1008},   // Legal
    {842, 1190},   // A3
    {595, 842},    // A4
};

int PageLongPt(PaperSize paper) { return kPageSizes[paper].height; }
int PageShortPt(PaperSize paper) { return kPageSizes[paper].width; }

double PageMiddleMm(PaperSize paper) { return PageLongPt(paper) / 2.0 / kPointsPerMm; }

bool OnLandscapePage(PaperSize paper, double x, double y) {
  return x >= 0 && x <= PageLongPt(paper) / kPointsPerMm && y >= 0 &&
         y <= PageShortPt(paper) / kPointsPerMm;
}

const char* PaperName(PaperSize paper) {
  static const char* const kNames[4] = {"Letter", "Legal", "A3", "A4"};
  return kNames[paper];
}

// Only the width counts, not where the frame lies: Letter leaves 792 - 30 = 762 points for it.
bool CurveTooWide(PaperSize paper, double xLeft, double xRight) {
  return (PageLongPt(paper) - kPageFitMarginPt) / kPointsPerMm < xRight - xLeft;
}
