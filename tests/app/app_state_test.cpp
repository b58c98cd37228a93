/*
 * Checks the application state's start values, its lookup tables, the names and letters of each
 * curve kind, and the automatic file names with their cut to a capacity. Several tests read or
 * change the global appState, so those that change it put it back before they end; the start
 * values are mostly read from a fresh object instead.
 */
#include "app/app_state.h"

#include <gtest/gtest.h>

namespace {

// Sets the global curve kind for one scope and restores the earlier one in the destructor, so each
// table row starts from the same state.
class KindScope {
 public:
  explicit KindScope(CurveKind kind) : saved_(appState.curveKind) { appState.curveKind = kind; }
  ~KindScope() { appState.curveKind = saved_; }

 private:
  CurveKind saved_;
};

TEST(AppState, StartValues) {
  const AppState fresh;
  // Percent is read from the global, not from the fresh object, because the static initialiser
  // sets it there. An earlier test that left it changed would break this line.
  EXPECT_EQ(appState.percent, 115) << "set by the static initialiser";
  EXPECT_EQ(fresh.curveKind, Cycloid);
  EXPECT_EQ(fresh.sizeA, 200.0);
  EXPECT_EQ(fresh.sizeB, 20.0);
  EXPECT_EQ(fresh.unitIsMm, 1);
  EXPECT_EQ(fresh.scaleWidth, 1.0);
  EXPECT_EQ(fresh.scaleHeight, 1.0);
  EXPECT_EQ(fresh.paper, Letter);
  EXPECT_EQ(fresh.outputFormat, Pdf);
  EXPECT_EQ(fresh.captionOn, 1);
  EXPECT_EQ(fresh.redrawOn, 1);
  EXPECT_EQ(fresh.autoFileName, 1);
  EXPECT_TRUE(fresh.title.empty());
  EXPECT_TRUE(fresh.outputFolder.empty());
}

// The enum value is the index into kPageSizes, so reordering either one alone fails here. Sizes
// are in points, 72 to the inch: 612 by 792 is 8.5 by 11 inches.
TEST(AppState, PageSizeRowsInTableOrder) {
  const struct {
    PaperSize row;
    int width, height;
  } cases[] = {{Letter, 612, 792}, {Legal, 612, 1008}, {A3, 842, 1190}, {A4, 595, 842}};
  for (const auto& c : cases) {
    EXPECT_EQ(kPageSizes[c.row].width, c.width) << c.row;
    EXPECT_EQ(kPageSizes[c.row].height, c.height) << c.row;
  }
}

// Values outside the enum, -1 and 99, must fall back to "csv" rather than index past a table.
TEST(AppState, ExtensionLookup) {
  const struct {
    int format;
    const char* extension;
  } cases[] = {{Ps, "ps"}, {Pdf, "pdf"}, {Dxf, "dxf"}, {Csv, "csv"}, {-1, "csv"}, {99, "csv"}};
  for (const auto& c : cases) EXPECT_STREQ(OutputExtension(c.format), c.extension) << c.format;
}

TEST(AppState, NamingOperationsPerKind) {
  const struct {
    CurveKind kind;
    const char *name, *labelA, *labelB;
    char letterA, letterB;
  } cases[] = {
      {Cycloid, "cycloid", "Width", "Height", 'w', 'h'},
      {Catenary, "catenary", "Length", "Depth", 'L', 'D'},
      {CsvCurve, "csv", "Width", "Height", 'w', 'h'},  // its own row, not the catenary's
  };
  for (const auto& c : cases) {
    KindScope kind(c.kind);
    EXPECT_STREQ(CurveKindName(), c.name);
    EXPECT_STREQ(SizeALabel(), c.labelA);
    EXPECT_STREQ(SizeBLabel(), c.labelB);
    EXPECT_EQ(SizeALetter(), c.letterA);
    EXPECT_EQ(SizeBLetter(), c.letterB);
  }
}

TEST(AppState, AutomaticFileNames) {
  // The whole state is copied because several fields change below. The EXPECT macros do not leave
  // the test on failure, so the restoring line at the end is still reached.
  const AppState saved = appState;
  appState.curveName = "cycloid";
  EXPECT_EQ(AutomaticFileName(), "cycloid-w200.00-h20.00.pdf");
  appState.curveKind = Catenary;
  // The kind must be set first, since CurveKindName reads it; the file name's start comes from
  // curveName, its size letters from the kind.
  appState.curveName = CurveKindName();
  appState.sizeA = 1000;
  appState.sizeB = 50;
  appState.outputFormat = Dxf;
  EXPECT_EQ(AutomaticFileName(), "catenary-L1000.00-D50.00.dxf");
  appState.sizeA = 1.5;  // the width of four is a minimum
  // With two decimals 1e300 has 301 digits before the point, enough to push the name past its
  // capacity and force the cut.
  appState.sizeB = 1e300;
  const std::string huge = AutomaticFileName();
  EXPECT_EQ(huge.size(), kFileNameCapacity);
  EXPECT_EQ(huge.rfind("catenary-L1.50-D1", 0), 0u);
  appState = saved;
}

// The capacity counts bytes, not characters. In the euro case "a" takes one byte and the sign
// three, so a capacity of 3 leaves only "a". The literal is split before "b" because b is a hex
// digit and would otherwise join the \xAC escape.
TEST(AppState, CutToCapacityKeepsWholeUtf8Characters) {
  const struct {
    std::string text;
    std::size_t capacity;
    std::string expected;
  } cases[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc"},
      {"ab\xC3\xA9", 3, "ab"},                // é would be cut in two
      {"ab\xC3\xA9", 4, "ab\xC3\xA9"},
      {"a\xE2\x82\xAC" "b", 3, "a"},          // € (3 bytes) does not fit
      {"a\xF0\x9F\x98\x80", 4, "a"},          // a 4-byte emoji
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CutToCapacity(c.text, c.capacity), c.expected) << c.text;
}

}  // namespace
