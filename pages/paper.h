// The page module: the papers, the landscape page's sides in points and mm,
// and the test whether a curve fits one page. A paper is the sheet as it
// feeds the printer: its width across the feed, its height along it. Every
// page this program writes is landscape on it: x runs along the height.
#pragma once

#include <string>

#include "render/points.h"

// The named papers, rows of the table kPageSizes (the table's order is not
// the order of the buttons or of any list a user sees).
enum PaperSize {
  Letter = 0,
  Legal = 1,
  A3 = 2,
  A4 = 3,
  Tabloid,
  A2,
  A1,
  A0,
  AnsiC,
  AnsiD,
  AnsiE,
  ArchC,
  ArchD,
  ArchE,
};
constexpr int kNamedPapers = ArchE + 1;

// A named paper: the width (short side) and height (long side) of the
// upright sheet in points, its name as files and messages say it and its
// word on the command line.
struct PageSizeRow {
  int width;
  int height;
  const char* name;
  const char* word;
};
extern const PageSizeRow kPageSizes[kNamedPapers];

// A paper of any size: a named one, a sheet of sides given in mm or inches,
// or a roll, whose width is fixed and whose pages are cut as long as each
// file needs (RollPage). A paper built here is always within the ranges
// below, so its sides are always sensible whole points.
struct Paper {
  Paper() : Paper(Letter) {}
  // A named paper is a paper.
  Paper(PaperSize named);  // NOLINT(google-explicit-constructor)
  int widthPt;   // across the feed
  int heightPt;  // along it; a roll's page length, kRollShortestPt until chosen
  std::string name;  // "A0", "600 x 900 mm", "914 mm roll"
  bool roll = false;
  bool inches = false;  // given in inches: a roll page's length is said so
};
bool operator==(const Paper& a, const Paper& b);
inline bool operator!=(const Paper& a, const Paper& b) { return !(a == b); }

// The sides a sheet and a roll may have, in mm and in inches: a sheet's
// short side up to 1500 mm (59 in), its long side up to 5000 mm (196 in),
// under the 200 inches a PDF page may measure; a roll from 200 to 1600 mm
// (8 to 63 in) wide, its pages from Letter's long side up to 5000 mm.
constexpr int kRollShortestPt = 792;
constexpr double kRollLongestMm = 5000;

// The paper of a sheet a by b (either way round) in mm, or inches when
// `inches`: "" with *paper set, or the refusal of sides out of range,
// "A sheet must be from 100 x 100 mm to 1500 x 5000 mm" ("4 x 4 in to 59
// x 196 in"), a NaN or an infinity among them. No side is converted to
// points before it is found within range.
std::string SheetPaper(double a, double b, bool inches, Paper* paper);
// The same for a roll `width` wide: "A roll must be from 200 to 1600 mm
// wide" ("8 to 63 in").
std::string RollPaper(double width, bool inches, Paper* paper);

// The page cut from roll lengthPt long, at least kRollShortestPt and at
// most kRollLongestMm (a NaN gives the longest); for a paper that is not a
// roll, the paper itself.
Paper RollPage(const Paper& roll, double lengthPt);

// The paper's name as the status and the pages say it: its name, and for a
// roll the length of its page ("914 mm roll, 2650 mm long").
std::string PaperText(const Paper& paper);
// The paper's name without spaces, as the PostScript media is named.
std::string MediaName(const Paper& paper);
// The named paper of a command-line word ("a0", "ansi-c"), or null.
const PageSizeRow* NamedPaperOfWord(const std::string& word);

// The margin, in points, that a one-page template keeps along the long side.
constexpr int kPageFitMarginPt = 30;

// The landscape page's x side (along the feed) and y side (across), in points.
int PageLongPt(const Paper& paper);
int PageShortPt(const Paper& paper);
// The middle of the x side, in mm from the page's left edge.
double PageMiddleMm(const Paper& paper);

// True when (x, y), in mm from the landscape page's lower left corner, lies on
// the page (its edges included); false for a NaN.
bool OnLandscapePage(const Paper& paper, double x, double y);

// The paper's name: "Letter", "Legal", "A4", "A3", "ANSI D", "600 x 900 mm".
const char* PaperName(const Paper& paper);

// True when the frame xLeft..xRight (mm) is wider than the long side of the
// paper less kPageFitMarginPt allows; a frame of exactly that width fits.
bool CurveTooWide(const Paper& paper, double xLeft, double xRight);
