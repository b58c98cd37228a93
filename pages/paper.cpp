/*
 * Builds papers from a table of named sizes, from a sheet's sides or from a roll's width, and
 * answers questions about the landscape page on them. SheetPaper and RollPaper check the sides in
 * the unit they were given in and only then round them to points, and a refusal leaves *paper
 * untouched. A roll starts with its shortest page; RollPage returns a copy with the length a file
 * needs, and the page tests should be asked of that copy.
 */
#include "pages/paper.h"

#include <algorithm>
#include <cmath>

#include "curves/units.h"
#include "output/file_text.h"

// PaperSize indexes this table directly, so the rows must keep the order of the enum.
const PageSizeRow kPageSizes[kNamedPapers] = {
    {612, 792, "Letter", "letter"},     {612, 1008, "Legal", "legal"},
    {842, 1190, "A3", "a3"},            {595, 842, "A4", "a4"},
    {792, 1224, "Tabloid", "tabloid"},  {1191, 1684, "A2", "a2"},
    {1684, 2384, "A1", "a1"},           {2384, 3370, "A0", "a0"},
    {1224, 1584, "ANSI C", "ansi-c"},   {1584, 2448, "ANSI D", "ansi-d"},
    {2448, 3168, "ANSI E", "ansi-e"},   {1296, 1728, "ARCH C", "arch-c"},
    {1728, 2592, "ARCH D", "arch-d"},   {2592, 3456, "ARCH E", "arch-e"},
};

namespace {

// The sides of a sheet and a roll in one unit, and how its lengths are
// written.
struct PaperLimits {
  double least;      // every side
  double shortMost;  // a sheet's short side
  double longMost;   // a sheet's long side
  double rollLeast, rollMost;
  double pointsPerUnit;
  const char* unit;
};

const PaperLimits& LimitsOf(bool inches) {
  static const PaperLimits kMm = {100, 1500, kRollLongestMm, 200, 1600, kPointsPerMm, "mm"};
  static const PaperLimits kInches = {4, 59, 196, 8, 63, 72, "in"};
  return inches ? kInches : kMm;
}

bool Within(double value, double low, double high) { return value >= low && value <= high; }

// Whole points of a side within its limits.
int PointsOf(double side, const PaperLimits& limits) {
  // Rounds to the nearest point: 8.5 in times 72 gives 612.
  return static_cast<int>(std::lround(side * limits.pointsPerUnit));
}

// Rounded down, so that the longest page in whole points never exceeds kRollLongestMm.
int RollLongestPt() { return static_cast<int>(std::floor(kRollLongestMm * kPointsPerMm)); }

}  // namespace

Paper::Paper(PaperSize named)
    : widthPt(kPageSizes[named].width), heightPt(kPageSizes[named].height),
      name(kPageSizes[named].name) {}

bool operator==(const Paper& a, const Paper& b) {
  // The name counts too: a sheet given as 210 x 297 mm has A4's 595 by 842 points, yet is not
  // equal to A4.
  return a.widthPt == b.widthPt && a.heightPt == b.heightPt && a.name == b.name &&
         a.roll == b.roll && a.inches == b.inches;
}

std::string SheetPaper(double a, double b, bool inches, Paper* paper) {
  const PaperLimits& limits = LimitsOf(inches);
  const double shortSide = std::min(a, b), longSide = std::max(a, b);
  // The sides are tested as given, because min and max can hide a NaN: with a = 500 and b = NaN
  // both return 500, and the sheet would pass as 500 x 500.
  if (!std::isfinite(a) || !std::isfinite(b) ||
      !Within(shortSide, limits.least, limits.shortMost) ||
      !Within(longSide, limits.least, limits.longMost))
    return FormatText("A sheet must be from %g x %g %s to %g x %g %s", limits.least, limits.least,
                      limits.unit, limits.shortMost, limits.longMost, limits.unit);
  paper->widthPt = PointsOf(shortSide, limits);
  paper->heightPt = PointsOf(longSide, limits);
  paper->name = FormatText("%g x %g %s", shortSide, longSide, limits.unit);
  paper->roll = false;
  paper->inches = inches;
  return std::string();
}

std::string RollPaper(double width, bool inches, Paper* paper) {
  const PaperLimits& limits = LimitsOf(inches);
  // A NaN fails both comparisons in Within, so it is refused here without a test of its own.
  if (!Within(width, limits.rollLeast, limits.rollMost))
    return FormatText("A roll must be from %g to %g %s wide", limits.rollLeast, limits.rollMost,
                      limits.unit);
  paper->widthPt = PointsOf(width, limits);
  paper->heightPt = kRollShortestPt;
  paper->name = FormatText("%g %s roll", width, limits.unit);
  paper->roll = true;
  paper->inches = inches;
  return std::string();
}

Paper RollPage(const Paper& roll, double lengthPt) {
  if (!roll.roll) return roll;
  Paper page = roll;
  const double longest = RollLongestPt();
  // The negated comparison is also true for a NaN, which so becomes the longest page instead of
  // reaching the cast to int.
  const double length = !(lengthPt <= longest) ? longest : std::max<double>(lengthPt, kRollShortestPt);
  // Rounded up, so the page is not shorter than asked: 1000.2 points give 1001. The longest is
  // already whole and stays as it is.
  page.heightPt = static_cast<int>(std::ceil(length));
  return page;
}

std::string PaperText(const Paper& paper) {
  if (!paper.roll) return paper.name;
  const double mm = paper.heightPt / kPointsPerMm;
  return paper.name + (paper.inches ? FormatText(", %.1f in long", mm / kMmPerInch)
                                    : FormatText(", %.0f mm long", mm));
}

std::string MediaName(const Paper& paper) {
  std::string media = paper.name;
  media.erase(std::remove(media.begin(), media.end(), ' '), media.end());
  return media;
}

const PageSizeRow* NamedPaperOfWord(const std::string& word) {
  for (const PageSizeRow& row : kPageSizes)
    if (word == row.word) return &row;
  return nullptr;
}

int PageLongPt(const Paper& paper) { return paper.heightPt; }
int PageShortPt(const Paper& paper) { return paper.widthPt; }

double PageMiddleMm(const Paper& paper) { return PageLongPt(paper) / 2.0 / kPointsPerMm; }

bool OnLandscapePage(const Paper& paper, double x, double y) {
  return x >= 0 && x <= PageLongPt(paper) / kPointsPerMm && y >= 0 &&
         y <= PageShortPt(paper) / kPointsPerMm;
}

const char* PaperName(const Paper& paper) { return paper.name.c_str(); }

bool CurveTooWide(const Paper& paper, double xLeft, double xRight) {
  // The whole margin is taken once from the long side: Letter leaves 792 - 30 = 762 points for the
  // frame.
  return (PageLongPt(paper) - kPageFitMarginPt) / kPointsPerMm < xRight - xLeft;
}
