// Every file of a table of command lines, byte for byte, against the record
// in tests/cli/fixtures/request_bytes.txt: every kind in every format and
// both units, bare and with each extra (offsets, former, marks, stations,
// voussoirs),
// all of them together, the printer correction and the options each format
// has of its own. One line per command line with the hash of its file (and
// the note after its status), or with the exit status and message of one
// that writes none. Where the settings grid (tests/grid) holds the window's
// settings over every kind, this record holds what each kind and extra draws.
//
// To record the bytes anew after an intended change of a file format:
//   DIDOVAVUZ_RECORD_REQUEST_BYTES=1 ./test_request_bytes
// and review the diff of the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/cli_run.h"
#include "tests/tools/test_support.h"

namespace {

std::string Fnv1a64(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// A kind with its sizes: small enough for one or two pages, and large
// enough for tiled sheets; in mm, and the small one also in inches.
struct KindSizes {
  std::string small, inch, large;
};

std::vector<KindSizes> Kinds(const std::string& points, const std::string& widePoints) {
  return {
      {"cycloid --width 200 --height 20", "cycloid --unit inch --width 8 --height 1",
       "cycloid --width 900 --height 300"},
      {"catenary --length 200 --depth 20", "catenary --unit inch --length 8 --depth 1",
       "catenary --length 1200 --depth 900"},
      {"circular --width 300 --height 100", "circular --unit inch --width 12 --height 4",
       "circular --width 1000 --height 300"},
      {"elliptical --width 300 --height 100", "elliptical --unit inch --width 12 --height 4",
       "elliptical --width 1000 --height 350"},
      {"parabolic --width 300 --height 100", "parabolic --unit inch --width 12 --height 4",
       "parabolic --width 1000 --height 400"},
      {"pointed --width 200 --height 150", "pointed --unit inch --width 8 --height 6",
       "pointed --width 1000 --height 900"},
      {"three-centred --width 300 --height 100",
       "three-centred --unit inch --width 12 --height 4",
       "three-centred --width 1000 --height 300"},
      {"catenary-arch --width 300 --height 150",
       "catenary-arch --unit inch --width 12 --height 6",
       "catenary-arch --width 1200 --height 900"},
      {"csv " + points, "csv " + points + " --scale-width 0.5", "csv " + widePoints},
  };
}

// What is drawn beside the curve, in mm (halved words for inch sizes would
// only repeat these rows).
const char* const kExtras[] = {
    "",
    "--offset 18",
    "--offset -12 --offset 6",
    "--former 50",
    "--divide 9",
    "--stations 25",
    "--offset 18 --offset -6 --former 60 --divide 7 --stations 50",
    "--printer-x 251.5 --printer-y 178.5",
    "--offset 10 --divide 5 --printer-x 248 --printer-y 181",
    // The voussoirs of the ring as deep as the + offset, counted or from
    // their course.
    "--offset 18 --voussoirs 7",
    "--offset 12 --course 20 --joint 2",
};

const char* const kInchExtras[] = {
    "",
    "--offset 0.75 --former 2 --divide 9 --stations 1",
};

const char* const kFormats[] = {"pdf", "ps", "dxf", "csv", "svg", "hpgl"};

// Options of one format or layout, on the small and the large size.
const char* const kOwnOptions[] = {
    "--format dxf --dxf-units",
    "--format dxf --dxf-units --offset 18 --former 50 --divide 5",
    "--format svg --svg-style laser --title 'Door (a) \\ b'",
    "--format svg --svg-style laser --offset -18 --former 40 --divide 3",
    "--format pdf --paper a4 --sheets portrait --overlap 15 --title 'Arch \xc3\xa4'",
    "--format ps --paper a3 --sheets auto --no-caption",
    "--format pdf --paper legal --scale-width 0.5 --scale-height 2",
    "--format ps --paper a4 --offset 18 --printer-x 251.5 --printer-y 178.5 --sheets portrait",
    // The station table with a column for each offset.
    "--format csv --offset 18 --offset -6 --stations 50",
    // The voussoirs' table, alone and after the station table's.
    "--format csv --offset 18 --voussoirs 9",
    "--format ps --offset 18 --voussoirs 7 --stations 25",
};

std::vector<std::string> CommandLines(const std::string& points, const std::string& widePoints) {
  std::vector<std::string> lines;
  for (const KindSizes& kind : Kinds(points, widePoints)) {
    for (const char* format : kFormats) {
      for (const char* extras : kExtras)
        lines.push_back(kind.small + " --format " + format + " " + extras);
      for (const char* extras : kInchExtras)
        lines.push_back(kind.inch + " --format " + format + " " + extras);
      lines.push_back(kind.large + " --format " + format);
      lines.push_back(kind.large + " --format " + format + " " + kExtras[6]);
      lines.push_back(kind.large + " --format " + format + " " + kExtras[7]);
      lines.push_back(kind.large + " --format " + format + " " + kExtras[9]);
    }
    for (const char* own : kOwnOptions) {
      lines.push_back(kind.small + " " + own);
      lines.push_back(kind.large + " " + own);
    }
  }
  return lines;
}

// Runs one command line with -o path; its record line after the colon.
std::string RecordOf(const std::string& line, const std::string& path) {
  std::vector<std::string> args;
  if (!SplitJobLine(line, &args).empty()) return "unsplittable";
  args.push_back("-o");
  args.push_back(path);
  char* outText = nullptr;
  char* errText = nullptr;
  std::size_t outSize = 0, errSize = 0;
  std::FILE* out = open_memstream(&outText, &outSize);
  std::FILE* err = open_memstream(&errText, &errSize);
  const int status = RunCommandLine(args, stdin, out, err);
  std::fclose(out);
  std::fclose(err);
  const std::string said = std::string(outText, outSize) + std::string(errText, errSize);
  std::free(outText);
  std::free(errText);
  std::string message = said.substr(0, said.find_last_not_of("\r\n") + 1);
  if (status != 0) return "exit " + std::to_string(status) + " \"" + message + "\"";
  const std::string created = "Created file " + path;
  const std::string note =
      message.rfind(created, 0) == 0 ? message.substr(created.size()) : " \"" + message + "\"";
  const std::string bytes = testing_support::ReadWholeFile(path);
  std::remove(path.c_str());
  return std::to_string(bytes.size()) + " bytes " + Fnv1a64(bytes) + note;
}

}  // namespace

TEST(RequestBytes, EveryKindFormatAndExtraKeepsItsRecordedBytes) {
  testing_support::TempDir out;
  ASSERT_FALSE(out.path().empty());
  // A lopsided arch 200 mm wide, and a wavy one 1200 mm wide for the sheets.
  const std::string source = std::string(DIDOVAVUZ_SOURCE_DIR);
  const std::string points = source + "/tests/grid/fixtures/lopsided_arch_101_points.csv";
  const std::string widePoints = source + "/tests/cli/fixtures/wide_wavy_arch_401_points.csv";
  // Quoted in the lines, as a path may hold a blank.
  const std::string quoted = testing_support::ShellQuote(points);
  const std::string quotedWide = testing_support::ShellQuote(widePoints);
  std::ostringstream record;
  int number = 0;
  for (const std::string& line : CommandLines(quoted, quotedWide)) {
    const std::string path = out.File("case-" + std::to_string(++number));
    std::string shown = line;
    // The record names the fixture by its name alone, wherever the source is.
    for (const std::string& fixture : {quoted, quotedWide}) {
      const std::size_t at = shown.find(fixture);
      const std::size_t name = fixture.find_last_of('/') + 1;
      if (at != std::string::npos)
        shown.replace(at, fixture.size(), fixture.substr(name, fixture.size() - name - 1));
    }
    record << shown << ": " << RecordOf(line, path) << "\n";
  }

  const std::string recordPath =
      std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/cli/fixtures/request_bytes.txt";
  if (std::getenv("DIDOVAVUZ_RECORD_REQUEST_BYTES") != nullptr) {
    testing_support::WriteWholeFile(recordPath, record.str());
    GTEST_SKIP() << "recorded " << recordPath;
  }
  const std::string recorded = testing_support::ReadWholeFile(recordPath);
  ASSERT_FALSE(recorded.empty()) << recordPath;
  std::istringstream want(recorded), got(record.str());
  std::string wantLine, gotLine;
  int differing = 0;
  while (std::getline(want, wantLine)) {
    std::getline(got, gotLine);
    if (wantLine != gotLine && ++differing <= 20)
      ADD_FAILURE() << "recorded: " << wantLine << "\n     now: " << gotLine;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(record.str().size(), recorded.size());
}
