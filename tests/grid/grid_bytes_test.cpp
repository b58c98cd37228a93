// Every file of the settings grid, byte for byte, against the record in
// tests/grid/fixtures/grid_bytes.txt: one line per request with the hash of
// its file (and the note after its status: a tiled template's sheet count),
// or with the status of a request that writes none. A change of
// any byte of any file shows as the lines that differ.
//
// To record the bytes anew after an intended change of a file format:
//   DIDOVAVUZ_RECORD_GRID_BYTES=1 ./test_grid_bytes
// and review the diff of the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "app/csv_curve.h"
#include "tests/grid/grid_cases.h"
#include "tests/tools/test_support.h"

namespace {

std::string Fnv1a64(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// One line per request of the grid, written with the given title and caption.
std::string RecordGrid(const std::string& folder, double csvWidth, double csvHeight,
                       const char* title, int captionOn) {
  appState.title = title;
  appState.captionOn = captionOn;
  std::ostringstream record;
  int number = 0;
  for (const grid_cases::GridCase& c : grid_cases::BuildGrid(csvWidth, csvHeight)) {
    const std::string name = "case-" + std::to_string(++number) + "." + OutputExtension(c.format);
    const std::string path = folder + "/" + name;
    const std::string status = grid_cases::CreateCurve(c, name);
    record << grid_cases::Describe(c) << ": ";
    std::string note;
    if (grid_cases::SaysCreated(status, path, &note)) {
      const std::string bytes = testing_support::ReadWholeFile(path);
      record << bytes.size() << " bytes " << Fnv1a64(bytes) << note << "\n";
      std::remove(path.c_str());
    } else {
      record << "status \"" << status << "\"\n";
    }
  }
  return record.str();
}

}  // namespace

TEST(GridBytes, EveryFileOfTheGridKeepsItsRecordedBytes) {
  BuildMainWindow();
  testing_support::TempDir out;
  ASSERT_FALSE(out.path().empty());
  grid_cases::AnswerChooserWith(out.path());
  const std::string fixture =
      std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/grid/fixtures/lopsided_arch_101_points.csv";
  ReadCsvCurve(fixture);
  ASSERT_EQ(csvPoints.count, 101);
  const double csvWidth = appState.sizeA, csvHeight = appState.sizeB;
  // A title with a Latin-1 letter and an escape, with the caption; then no
  // title and no caption.
  const std::string record =
      RecordGrid(out.path(), csvWidth, csvHeight, "Grid (\xc3\xa4) \\ 1", 1) +
      RecordGrid(out.path(), csvWidth, csvHeight, "", 0);

  const std::string recordPath =
      std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/grid/fixtures/grid_bytes.txt";
  if (std::getenv("DIDOVAVUZ_RECORD_GRID_BYTES") != nullptr) {
    testing_support::WriteWholeFile(recordPath, record);
    GTEST_SKIP() << "recorded " << recordPath;
  }
  const std::string recorded = testing_support::ReadWholeFile(recordPath);
  ASSERT_FALSE(recorded.empty()) << recordPath;
  std::istringstream want(recorded), got(record);
  std::string wantLine, gotLine;
  int differing = 0;
  while (std::getline(want, wantLine)) {
    std::getline(got, gotLine);
    if (wantLine != gotLine && ++differing <= 20)
      ADD_FAILURE() << "recorded: " << wantLine << "\n     now: " << gotLine;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(record.size(), recorded.size());
}
