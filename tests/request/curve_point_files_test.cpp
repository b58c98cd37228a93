/*
 * Writes cycloid and catenary requests as DXF and CSV files, reads them back and compares points,
 * counts and status texts with values worked out from span, height, percent and scale. Free
 * functions build the request and either return the whole FileResult or only its status text. The
 * fixture gives each test its own temporary folder and reads DXF files back through ezdxf, while
 * CSV files go through the small parser here. The later tests turn to refused sizes, paths that
 * can't be opened and a full disk, where the exact message counts and no new file may remain.
 */
#include "request/curve_point_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "curves/catenary.h"
#include "tests/tools/dxf_check.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/small_tmpfs.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::DxfReadBack;
using testing_support::FileExists;
using testing_support::ReadDxfWithEzdxf;
using testing_support::ReadWholeFile;
using testing_support::SmallTmpfs;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

struct Row {
  double x;
  double y;
};

// Keeps the lines that start with two numbers, so a heading line drops out without being counted.
// Lines are cut at CR LF only: text after the last pair is not read, and a file with bare LF ends
// would give no rows, so the row counts in the tests also check the line ends.
std::vector<Row> ReadCsvRows(const std::string& path) {
  std::vector<Row> rows;
  const std::string bytes = ReadWholeFile(path);
  std::size_t start = 0, end;
  while ((end = bytes.find("\r\n", start)) != std::string::npos) {
    Row row;
    if (std::sscanf(bytes.c_str() + start, "%lf,%lf", &row.x, &row.y) == 2) rows.push_back(row);
    start = end + 2;
  }
  return rows;
}

// The search resumes one byte after each hit, so overlapping occurrences would count separately;
// the word counted here, VERTEX, can't overlap itself.
int Count(const std::string& bytes, const std::string& what) {
  int n = 0;
  for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1)) ++n;
  return n;
}

const Scale kUnscaled;
// Width factor first, then height: x doubles and y stays, which lets a test tell a scaled width
// from a scaled height.
const Scale kDoubleWidth{2, 1};
constexpr bool kMm = true;

// The DXF polyline of a kind's request in mm (an arch W by H, or a catenary
// of span L and depth D), as the DXF format's row writes it from the kind's
// shape. Without the window's range check: the bounds tested here lie far
// beyond its fields.
FileResult KindDxf(CurveKind kind, const std::string& path, double A, double B, int percent,
                   const Scale& scale) {
  // The unit stays at its default here; only the CSV helper below sets it.
  PageSettings settings;
  settings.scale = scale;
  return testing_support::WriteWithoutRangeCheck(
      testing_support::KindRequest(kind, path, A, B, percent, Dxf, settings));
}

// For tests that compare only the wording; those that need the outcome or the note call KindDxf
// itself.
std::string CycloidDxf(const std::string& path, double W, double H, int percent,
                       const Scale& scale) {
  return StatusText(KindDxf(Cycloid, path, W, H, percent, scale));
}

std::string CatenaryDxf(const std::string& path, double L, double D, int percent,
                        const Scale& scale) {
  return StatusText(KindDxf(Catenary, path, L, D, percent, scale));
}

// The cycloid's CSV rows in mm at p = percent / 100, as the CSV format's row
// writes them, without the range check.
FileResult CycloidCsvFile(const std::string& path, double W, double H, int percent,
                          const Scale& scale) {
  PageSettings settings;
  settings.scale = scale;
  // Set explicitly because the rows are compared as millimetres; the overflow test builds its own
  // settings to get inches.
  settings.unitIsMm = kMm;
  return testing_support::WriteWithoutRangeCheck(
      testing_support::KindRequest(Cycloid, path, W, H, percent, Csv, settings));
}

std::string CycloidCsv(const std::string& path, double W, double H, int percent,
                       const Scale& scale) {
  return StatusText(CycloidCsvFile(path, W, H, percent, scale));
}

class CurvePointFiles : public ::testing::Test {
 protected:
  // Compares the full status text, so a result that carries a note in brackets fails here too. The
  // checks are EXPECT because ASSERT can't be used in a function that returns a value; callers
  // assert the vertex count before they index. Inside the tests this member hides the format of
  // the same name, which KindDxf, outside the class, still reaches.
  DxfReadBack Dxf(const FileResult& result, const std::string& path) {
    EXPECT_EQ(result.outcome, Outcome::Created);
    EXPECT_EQ(StatusText(result), "Created file " + path);
    const DxfReadBack back = ReadDxfWithEzdxf(path);
    EXPECT_TRUE(back.accepted) << back.report;
    return back;
  }
  TempDir dir;
};

TEST_F(CurvePointFiles, CycloidDxfRunsFootToTopToFoot) {
  const std::string path = dir.File("cycloid.dxf");
  const auto back = Dxf(KindDxf(Cycloid, path, 200, 20, 100, kUnscaled), path);
  // One interval for every 2 mm of the 200 mm span makes 100 intervals and 101 vertices, so vertex
  // 50 is the top.
  ASSERT_EQ(back.vertices.size(), 101u);
  EXPECT_NEAR(back.vertices.front().x, -100, 1e-6);
  EXPECT_NEAR(back.vertices.front().y, 0, 1e-6);
  EXPECT_NEAR(back.vertices[50].x, 0, 1e-6);
  EXPECT_NEAR(back.vertices[50].y, 20, 1e-6);
  EXPECT_NEAR(back.vertices.back().x, 100, 1e-6);
  EXPECT_NEAR(back.vertices.back().y, 0, 1e-6);
  // Strictly increasing x also rules out a vertex written twice.
  for (std::size_t i = 1; i < back.vertices.size(); ++i) {
    ASSERT_GT(back.vertices[i].x, back.vertices[i - 1].x) << "left to right, vertex " << i;
  }
}

TEST_F(CurvePointFiles, CatenaryDxfSamplesTheWidenedOrNarrowedSpan) {
  struct Case {
    const char* what;
    int percent;
    std::size_t vertices;
    double halfSpan;
  };
  // 100 x 1.15 is 114.99999999999999 in doubles: the frame truncates to 229.
  const Case cases[] = {
      {"115 %: frame 230 less a rounding, 114 intervals", 115, 115, 115},
      {"50 %: the frame stays 200 wide, samples the middle half", 50, 101, 50},
  };
  // Half spans are 200 x 1.15 / 2 = 115 and 200 x 0.5 / 2 = 50. The percent moves the ends along
  // the same catenary and does not stretch it.
  for (const Case& c : cases) {
    const std::string path = dir.File("catenary.dxf");
    const auto back = Dxf(KindDxf(Catenary, path, 200, 20, c.percent, kUnscaled), path);
    ASSERT_EQ(back.vertices.size(), c.vertices) << c.what;
    EXPECT_NEAR(back.vertices.front().x, -c.halfSpan, 1e-6) << c.what;
    EXPECT_NEAR(back.vertices.back().x, c.halfSpan, 1e-6) << c.what;
    EXPECT_NEAR(back.vertices.front().y, back.vertices.back().y, 1e-6) << c.what;
    // Both vertex counts are odd, so the halved index is the exact middle: 57 of 0 to 114, and 50
    // of 0 to 100. The lowest point lies there, at y = 0.
    const double middle = back.vertices[c.vertices / 2].y;
    EXPECT_NEAR(middle, 0, 1e-6) << c.what;
    // The curve passes the depth of 20 at x = 100. Widened to 115 it climbs on to about 26.6;
    // narrowed to 50 it ends at about 5.
    if (c.percent > 100) {
      EXPECT_GT(back.vertices.back().y, 20.5) << "ends above the depth: " << c.what;
    } else {
      EXPECT_LT(back.vertices.back().y, 20) << c.what;
    }
  }
}

TEST_F(CurvePointFiles, IntervalCountFollowsTheFrame) {
  struct Case {
    const char* what;
    double L;
    double scaleWidth;
    std::size_t vertices;
  };
  // The count is half the scaled frame width, replaced by 50 when that half is below 20. So 40
  // gives 20 intervals and 21 vertices, 39 gives 19 and falls back to 50, and 200 at scale 2 gives
  // 400 / 2 = 200.
  const Case cases[] = {
      {"40 wide: 20 intervals", 40, 1, 21},
      {"39 wide: fewer than 20, so 50", 39, 1, 51},
      {"30 wide (inches, say): 50", 30, 1, 51},
      {"scale 2 doubles the frame", 200, 2, 201},
  };
  for (const Case& c : cases) {
    const Scale scale{c.scaleWidth, 1};
    const std::string path = dir.File("count.dxf");
    const auto back = Dxf(KindDxf(Catenary, path, c.L, 5, 100, scale), path);
    ASSERT_EQ(back.vertices.size(), c.vertices) << c.what;
    EXPECT_NEAR(back.vertices.back().x, c.L / 2 * c.scaleWidth, 1e-6) << c.what;
  }
}

TEST_F(CurvePointFiles, ScaleTwoDoublesCycloidCountAndX) {
  const std::string path = dir.File("wide.dxf");
  const auto back = Dxf(KindDxf(Cycloid, path, 200, 20, 100, kDoubleWidth), path);
  // The frame is 200 x 2 = 400 wide, hence 200 intervals, and the top moves to vertex 100 with its
  // height still 20.
  ASSERT_EQ(back.vertices.size(), 201u);
  EXPECT_NEAR(back.vertices.front().x, -200, 1e-6);
  EXPECT_NEAR(back.vertices[100].y, 20, 1e-6);
}

TEST_F(CurvePointFiles, KeptBuffersDoNotLeakPointsIntoASmallerFile) {
  const std::string path = dir.File("again.dxf");
  // The first file has 400 / 2 + 1 = 201 vertices, the second 101. Points left over from the first
  // would show as a higher count or as a last x beyond 100.
  Dxf(KindDxf(Cycloid, path, 400, 20, 100, kUnscaled), path);
  const auto back = Dxf(KindDxf(Cycloid, path, 200, 20, 100, kUnscaled), path);
  ASSERT_EQ(back.vertices.size(), 101u);
  EXPECT_NEAR(back.vertices.back().x, 100, 1e-6);
}

TEST_F(CurvePointFiles, CycloidCsvRowsAtEvenX) {
  struct Case {
    const char* what;
    double scaleWidth;
    double step;
  };
  // Both cases have 201 rows, because the rows are counted on the unscaled span. Row 0 is at -100
  // for scale 1 and at -200 for scale 2.
  const Case cases[] = {{"scale 1: one row per mm", 1, 1}, {"scale 2: targets unscaled, x doubled", 2, 2}};
  for (const Case& c : cases) {
    const Scale scale{c.scaleWidth, 1};
    const std::string path = dir.File("cycloid.csv");
    const FileResult result = CycloidCsvFile(path, 200, 20, 100, scale);
    ASSERT_EQ(result.outcome, Outcome::Created) << c.what;
    // A status without a note shows that the rows were found at even x and not taken by parameter.
    ASSERT_EQ(StatusText(result), "Created file " + path) << c.what;
    const auto rows = ReadCsvRows(path);
    ASSERT_EQ(rows.size(), 201u) << c.what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_NEAR(rows[i].x, (static_cast<double>(i) - 100) * c.step, 1e-6) << c.what << " row " << i;
    }
    EXPECT_NEAR(rows.front().y, 0, 1e-4) << c.what;
    EXPECT_NEAR(rows[100].y, 20, 1e-4) << c.what;
    EXPECT_NEAR(rows.back().y, 0, 1e-4) << c.what;
  }
}

// Where the rows at even x cannot be found, the rows are the DXF polyline's
// vertices, by parameter, and the status says so.
TEST_F(CurvePointFiles, CycloidCsvWithoutRowsAtEvenXGoesByParameter) {
  struct Case {
    const char* what;
    double W, H;
    int percent;
  };
  // The first height sits just above 200 / 2π = 31.831; the check after the loop takes 31.83, just
  // below it. In the third case W·p is 1.5 x 1 = 1.5.
  const Case cases[] = {
      {"31.84 is higher than the half-radian bracket reaches", 200, 31.84, 100},
      {"height 0: no bracket anywhere", 200, 0, 100},
      {"W·p below 2: no rows", 1.5, 0.5, 100},
      {"a negative span: no rows either", 200, 20, -100},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("by-parameter.csv"), dxf = dir.File("by-parameter.dxf");
    const FileResult result = CycloidCsvFile(path, c.W, c.H, c.percent, kUnscaled);
    EXPECT_EQ(result.outcome, Outcome::Created) << c.what;
    EXPECT_EQ(result.note, "points by parameter: no rows at even x for this arch") << c.what;
    EXPECT_EQ(StatusText(result),
              "Created file " + path + " (points by parameter: no rows at even x for this arch)")
        << c.what;
    // The DXF is written from the same sizes and serves as the reference, so the loop below needs
    // no formula for the points.
    ASSERT_EQ(CycloidDxf(dxf, c.W, c.H, c.percent, kUnscaled), "Created file " + dxf) << c.what;
    const std::vector<Row> rows = ReadCsvRows(path);
    const DxfReadBack vertices = ReadDxfWithEzdxf(dxf);
    ASSERT_TRUE(vertices.accepted) << vertices.report;
    ASSERT_EQ(rows.size(), vertices.vertices.size()) << c.what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_NEAR(rows[i].x, vertices.vertices[i].x, 1e-4) << c.what << " row " << i;
      ASSERT_NEAR(rows[i].y, vertices.vertices[i].y, 1e-4) << c.what << " row " << i;
    }
  }
  const std::string path = dir.File("tall.csv");
  EXPECT_EQ(CycloidCsv(path, 200, 31.83, 100, kUnscaled), "Created file " + path);
  // Rows at even x number 201, while the polyline of this span has 101 vertices, so the count
  // alone tells which way was taken.
  EXPECT_EQ(ReadCsvRows(path).size(), 201u);
}

TEST_F(CurvePointFiles, CountsStopAtTheBoundsOfTheInputs) {
  // 10000 at 1000 % and scale 2 is the widest curve the window's inputs allow.
  const std::string widest = dir.File("widest.dxf");
  // 10000 mm x 10 x 2 = 200000 mm, exactly the 200 m limit, which is still accepted. At 2 mm an
  // interval that makes 100000 intervals and 100001 vertices.
  ASSERT_EQ(CatenaryDxf(widest, 10000, 20, 1000, kDoubleWidth), "Created file " + widest);
  EXPECT_EQ(Count(ReadWholeFile(widest), "VERTEX"), 100001);

  // One percent more gives 200200 mm and is refused. The text names the limit and not the size
  // asked for, so the three requests below share it.
  const std::string tooWide = "Can't create curve: wider than 200 m (10000 mm at 1000 % and scale 2)";
  const std::string path = dir.File("refused.dxf");
  EXPECT_EQ(CatenaryDxf(path, 10000, 20, 1001, kDoubleWidth), tooWide);
  EXPECT_EQ(CycloidDxf(path, 1e300, 20, 100, kDoubleWidth), tooWide);
  EXPECT_EQ(CycloidCsv(dir.File("refused.csv"), 1e12, 20, 100, kDoubleWidth), tooWide);
  // Sampled in inches and finite there, a curve this high overflows in the
  // mm its CSV rows are written in.
  PageSettings inches;
  inches.unitIsMm = false;
  // The height factor is the largest finite double. A depth of 0.04 in becomes about 7.2e306 in,
  // still finite, but times 25.4 it is about 1.83e308 mm, past the largest double of about
  // 1.80e308.
  inches.scale = Scale{0.1, 1.7976931348623157e308};
  const std::string csv = dir.File("overflow.csv");
  EXPECT_EQ(StatusText(testing_support::WriteWithoutRangeCheck(
                testing_support::KindRequest(Catenary, csv, 31.83, 0.04, 103, Csv, inches))),
            "Can't create curve: its points overflow at these sizes");
  EXPECT_FALSE(FileExists(csv));
  // A depth this far beyond the span leaves a parameter so small that cosh
  // overflows at the widened ends.
  EXPECT_EQ(CatenaryDxf(path, 1, 1e300, 1000, kDoubleWidth),
            "Can't create curve: its points overflow at these sizes");
  // The refused DXF requests all used this one path, so a single check at the end covers them.
  EXPECT_FALSE(FileExists(path));
  EXPECT_FALSE(FileExists(dir.File("refused.csv")));
}

TEST_F(CurvePointFiles, UnwritableFolderCannotBeOpened) {
  const std::string dxf = dir.File("missing/cycloid.dxf");
  const FileResult missing = KindDxf(Cycloid, dxf, 200, 20, 100, kUnscaled);
  EXPECT_EQ(missing.outcome, Outcome::Failed);
  EXPECT_EQ(StatusText(missing), "Can't open file '" + dxf + "': No such file or directory");
  const std::string csv = dir.File("missing/cycloid.csv");
  EXPECT_EQ(CycloidCsv(csv, 200, 20, 100, kUnscaled), "Can't open file '" + csv + "': No such file or directory");
  // The trailing slash makes the path name the folder itself, which exists but can't be opened as
  // a file.
  const std::string folder = dir.path() + "/";
  EXPECT_EQ(CatenaryDxf(folder, 200, 20, 100, kUnscaled), "Can't open file '" + folder + "': Is a directory");

  SmallTmpfs readOnly(true);
  // The skip returns from the test at this point, so the checks on the missing folder and on the
  // folder path have already run.
  if (!readOnly.mounted()) GTEST_SKIP() << "cannot mount a read-only tmpfs here";
  const std::string locked = readOnly.File("cycloid.dxf");
  EXPECT_EQ(CycloidDxf(locked, 200, 20, 100, kUnscaled), "Can't open file '" + locked + "': Read-only file system");
  EXPECT_EQ(readOnly.Entries(), 0);
}

TEST_F(CurvePointFiles, FullDiskKeepsTheOldFileAndLeavesNoPartOfTheNew) {
  SmallTmpfs disk;
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  const std::string old(20000, 'o');
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so they use the constants and
    // helpers outside the class and get the path as an argument.
    FileResult (*write)(const std::string&);
    const char* name;
  };
  // Each file is larger than the 64 KiB disk: 1001 vertices, 4001 rows.
  const Case cases[] = {
      {"DXF", [](const std::string& p) { return KindDxf(Cycloid, p, 2000, 20, 100, kUnscaled); },
       "cycloid.dxf"},
      {"CSV", [](const std::string& p) { return CycloidCsvFile(p, 4000, 20, 100, kUnscaled); },
       "cycloid.csv"},
  };
  for (const Case& c : cases) {
    const std::string existing = disk.File(c.name);
    // The old file fits on the disk and must survive byte for byte, so a failed write may neither
    // truncate it nor replace it.
    WriteWholeFile(existing, old);
    const FileResult result = c.write(existing);
    EXPECT_EQ(result.outcome, Outcome::Failed) << c.what;
    EXPECT_EQ(StatusText(result), "Can't write file '" + existing + "': No space left on device") << c.what;
    EXPECT_EQ(ReadWholeFile(existing), old) << c.what;
    // The second write goes to a name not yet taken: here failure must leave nothing, where above
    // it had to leave the old bytes.
    const std::string fresh = disk.File(std::string("new-") + c.name);
    EXPECT_EQ(StatusText(c.write(fresh)), "Can't write file '" + fresh + "': No space left on device") << c.what;
    EXPECT_FALSE(FileExists(fresh)) << c.what;
    EXPECT_EQ(disk.Entries(), 1) << "no temporary file is left: " << c.what;
    // Empties the disk again, so that the next case has the same room and its entry count is 1 as
    // well.
    std::remove(existing.c_str());
  }
}

}  // namespace
