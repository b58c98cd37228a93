// Every input a user can set, taken from the fuzz data: sizes and scale
// factors as any double (0, negative, tiny, huge, infinite, NaN or a value
// within the window's bounds), the percent as any int, the paper (any named one, or a sheet or
// a roll of any sides), the unit,
// the format, the caption switch, the title bytes and a loaded CSV curve. Each
// input runs the three preview fits and the three file requests, as
// "Create Curve" calls them, into a scratch folder.
//
// Properties beyond "no crash" and "it ends" (libFuzzer's -timeout):
// - a preview point that is drawn lies inside the box's margins;
// - a request that reports "Created file" leaves exactly that file, complete
//   for its format, with no "nan" or "inf" in it;
//   (a cycloid's CSV by parameter adds a note to that status, a tiled
//   template its sheet count);
// - any other outcome leaves no file at all (no temporary file either) and
//   says why;
// - MakeCurveFile refuses a value outside its field's range with the field
//   and the range named (request/request_ranges.h), in either unit, and the
//   file the CSV curve was read from (request/own_input.h), and
//   creates every request within the ranges (a catenary page may still be
//   refused for ends too high for it, a page template for needing more than
//   500 sheets, and the cycloid's CSV rows for a search that misses);
// - the requests of each kind, called directly as a front end could, take
//   any value without harm;
// - a batch file of any bytes (NUL, CR, LF, byte-order marks, quotes,
//   backslashes, lines longer than the reader takes) is read into as many
//   lines as it has line ends, numbered in order, none holding a line end or
//   a NUL or more than kMostBatchLineBytes, a refused line holding no text;
//   without refusals the lines give back the bytes (but the first mark and
//   with LF for every end); every line splits and parses without harm, and a
//   job it gives has an output name.
//
// Work per input is bounded: a curve whose frame would be more than a quarter
// of a kilometre wide (some 100 MB a file) is not written; the ranges allow
// 200 m, which the consumer grid writes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "output/file_text.h"
#include "request/curve_requests.h"
#include "app/settings_request.h"
#include "curves/preview_fit.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Values at the edges of what the arithmetic and the bounds handle.
const double kSpecialDoubles[] = {0.0,     -0.0,    -1.0,     1.0,     1e-300,  -1e-300, 1e300,
                                  -1e300,  kInf,    -kInf,    kNaN,    DBL_MIN, 5e-324,  DBL_MAX,
                                  -DBL_MAX, 0.01,   0.03,     0.1,     2.0,     20.0,    31.83,
                                  31.84,   200.0,   268.0,    269.0,   10000.0, 10001.0, 1e6,
                                  0.04,    0.039,   393.7,    393.71};
const int kSpecialPercents[] = {INT_MIN, -1000, -1, 0, 1, 99, 100, 101, 115, 1000, 1001, 100000,
                                INT_MAX};

// Frames wider than this, in file units, are not written (see above).
constexpr double kLargestFrameWritten = 250000.0;

// A value for an input whose window bounds (in mm) are low to high: often
// within them, often not.
double PickDouble(FuzzedDataProvider& data, double low, double high) {
  switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return data.PickValueInArray(kSpecialDoubles);
    case 1: {
      const uint64_t bits = data.ConsumeIntegral<uint64_t>();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case 2: return data.ConsumeFloatingPointInRange(low, high);
    default: return data.ConsumeFloatingPoint<double>();
  }
}


// A field of a request as its range refusal names it.
struct Field {
  const char* name;
  double value;
  double low, high;
  const char* unit;
};

// The refusal the first field outside its range must get, or "".
std::string ExpectedRangeRefusal(const std::vector<Field>& fields) {
  for (const Field& f : fields) {
    if (!(f.value >= f.low && f.value <= f.high))
      return FormatText("%s must be from %g to %g%s", f.name, f.low, f.high, f.unit);
  }
  return "";
}

// The fields of a request of kind in the unit of appState, with its sizes.
std::vector<Field> FieldsOf(int kind, double sizeA, double sizeB) {
  const bool mm = appState.unitIsMm == 1;
  const char* unit = mm ? " mm" : " in";
  std::vector<Field> fields;
  if (kind != CsvCurve) {
    fields.push_back({kind == Cycloid ? "Width" : "Length", sizeA, mm ? 1 : 0.04,
                      mm ? 10000 : 393.7, unit});
    fields.push_back({kind == Cycloid ? "Height" : "Depth", sizeB, mm ? 0.01 : 0.03,
                      mm ? 10000 : 393.7, unit});
    fields.push_back({"Percent", static_cast<double>(appState.percent), 100, 1000, ""});
  }
  fields.push_back({"Scale width", appState.scaleWidth, 0.1, 2, ""});
  fields.push_back({"Scale height", appState.scaleHeight, 0.1, 2, ""});
  return fields;
}

int PickPercent(FuzzedDataProvider& data) {
  int value;
  switch (data.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: value = data.PickValueInArray(kSpecialPercents); break;
    case 1: value = data.ConsumeIntegralInRange<int>(100, 1000); break;
    default: value = data.ConsumeIntegral<int>(); break;
  }
  return value;
}

// A title as it is typed: no NUL, no control characters, at most its
// capacity. The letters n and N are left out so that the title itself can
// never spell a "nan" or "inf" that the file check would take for a broken
// number, and runs of digits are kept short so that it never looks like a
// number out of range.
std::string PickTitle(FuzzedDataProvider& data) {
  std::string title = data.ConsumeRandomLengthString(300);
  int digits = 0;
  for (char& c : title) {
    digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == 'n' || c == 'N' || digits > 8)
      c = '_';
  }
  return CutToCapacity(title, kTitleCapacity);
}

// Coordinates of a CSV curve at the edges of what a file holds: the range of
// a page's single-precision numbers (in mm and in points) and of doubles.
const double kSpecialCoordinates[] = {0.0, -0.0, 1e-300, 3e38, 1.2e38, -1.2e38, 1e39, -1e39,
                                      1e300, -1e300, DBL_MAX, -DBL_MAX};

// A CSV curve as a point file may hold it: any finite doubles, file order,
// and the sizes of their extent (which may overflow). Returns whether every
// coordinate is modest (within ±1e6), so that every format must take it.
bool PickCsvCurve(FuzzedDataProvider& data) {
  const int count = data.ConsumeBool() ? data.ConsumeIntegralInRange<int>(0, 40)
                                       : data.ConsumeIntegralInRange<int>(0, 1000);
  csvPoints.Reserve(static_cast<std::size_t>(count));
  bool modest = true;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < count; ++i) {
    double point[2];
    for (double& v : point) {
      switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: v = data.ConsumeFloatingPoint<double>(); break;
        case 1: v = data.PickValueInArray(kSpecialCoordinates); break;
        default: v = data.ConsumeFloatingPointInRange<double>(-1000.0, 1000.0); break;
      }
      if (!std::isfinite(v)) v = 0.0;
      modest = modest && std::fabs(v) <= 1e6;
    }
    csvPoints.x[i] = point[0];
    csvPoints.y[i] = point[1];
    minX = i == 0 || point[0] < minX ? point[0] : minX;
    maxX = i == 0 || point[0] > maxX ? point[0] : maxX;
    minY = i == 0 || point[1] < minY ? point[1] : minY;
    maxY = i == 0 || point[1] > maxY ? point[1] : maxY;
  }
  csvPoints.count = count;
  ++csvPointsVersion;
  appState.sizeA = maxX - minX;
  appState.sizeB = maxY - minY;
  return modest;
}

// --- Preview -------------------------------------------------------------

// A count of 0, or from fewest to most.
void CheckPreviewPoints(const char* kind, const CurvePoints& points, int fewest, int most, int bx,
                        int by, int bw, int bh) {
  FUZZ_CHECK(points.count == 0 || (points.count >= fewest && points.count <= most),
             "%s preview: %d points, not %d to %d", kind, points.count, fewest, most);
  // Fitting keeps the frame, and so every sample, inside the margins; allow
  // for rounding relative to the box.
  const double slack = 1e-6 * (bw + bh) + 1e-6;
  for (int i = 0; i < points.count; ++i) {
    const double X = points.x[i], Y = points.y[i];
    if (!std::isfinite(X) || !std::isfinite(Y)) continue;  // never drawn
    FUZZ_CHECK(X >= bx + 5 - slack && X <= bx + bw - 5 + slack && Y >= by + 5 - slack &&
                   Y <= by + bh - 5 + slack,
               "%s preview point %d (%g, %g) outside the box %d,%d %dx%d", kind, i, X, Y, bx, by,
               bw, bh);
  }
}

void RunPreviews(FuzzedDataProvider& data, double p) {
  // Mostly the window's own box; sometimes any small box.
  int bx = 110, by = 5, bw = 280, bh = 105;
  if (data.ConsumeBool()) {
    bx = data.ConsumeIntegralInRange<int>(-100, 1000);
    by = data.ConsumeIntegralInRange<int>(-100, 1000);
    bw = data.ConsumeIntegralInRange<int>(0, 1200);
    bh = data.ConsumeIntegralInRange<int>(0, 1200);
  }
  const double A = appState.sizeA, B = appState.sizeB;
  const Scale scale{appState.scaleWidth, appState.scaleHeight};
  CurvePoints screen;
  const int samples = bw / 2 + 1;
  CheckPreviewPoints("cycloid", FitCycloidPreview(A, B, p, scale, bx, by, bw, bh, &screen),
                     samples, samples, bx, by, bw, bh);
  CheckPreviewPoints("catenary", FitCatenaryPreview(A, B, p, scale, bx, by, bw, bh, &screen),
                     samples, samples, bx, by, bw, bh);
  // Each pixel column's run of points is merged into a few.
  CheckPreviewPoints("CSV curve", FitCsvCurvePreview(csvPoints, bx, by, bw, bh, &screen), 2,
                     csvPoints.count, bx, by, bw, bh);
}

// --- Files ---------------------------------------------------------------

bool EndsWith(const std::string& bytes, const std::string& end) {
  return bytes.size() >= end.size() && bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

// Every line a CSV point file holds: two numbers, a comma between them.
std::string CsvFaults(const std::string& bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return "last line without its line end";
    const std::string line = bytes.substr(start, end - start);
    double x, y;
    char rest;
    if (std::sscanf(line.c_str(), "%lf,%lf%c", &x, &y, &rest) != 2)
      return "not a point line: " + line.substr(0, 80);
    start = end + 2;
  }
  return "";
}

// PostScript and PDF readers hold numbers as single-precision reals: a number
// of larger magnitude stops Ghostscript with /limitcheck. Digits inside a
// string literal (a title, a caption) are text, not numbers, and so are those
// of a hex string (a title in the title font, the font's own sfnts strings)
// and of a stream in ASCIIHex (the font file of a PDF).
std::string NumberRangeFaults(const std::string& bytes) {
  static const std::string kHexStream = "/ASCIIHexDecode";
  int stringDepth = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (stringDepth > 0) {
      if (c == '\\') ++at;
      else if (c == '(') ++stringDepth;
      else if (c == ')') --stringDepth;
      continue;
    }
    if (c == '(') {
      stringDepth = 1;
      continue;
    }
    if (c == '<') {
      // "<<" opens a dictionary; a single "<" a hex string, up to its ">".
      if (at + 1 < bytes.size() && bytes[at + 1] == '<') {
        ++at;
      } else {
        at = std::min(bytes.find('>', at), bytes.size());
      }
      continue;
    }
    if (bytes.compare(at, kHexStream.size(), kHexStream) == 0) {
      at = std::min(bytes.find("endstream", at), bytes.size());
      continue;
    }
    if (c < '0' || c > '9') continue;
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    if (end - at >= 39 && std::strtod(bytes.substr(at, end - at).c_str(), nullptr) > FLT_MAX)
      return "a number beyond the range of reals: " + bytes.substr(at, std::min<std::size_t>(end - at, 60));
    at = end - 1;
  }
  return "";
}

bool StartsWith(const std::string& bytes, const std::string& start) {
  return bytes.compare(0, start.size(), start) == 0;
}

// What is wrong with a file reported as created, or "" when it is complete.
std::string FileFaults(const std::string& bytes, int format) {
  for (const char* broken : {"nan", "inf", "NAN", "INF"})
    if (bytes.find(broken) != std::string::npos) return std::string("holds ") + broken;
  std::string faults = pdf_check::CheckLineEnds(bytes);
  if (!faults.empty()) return faults;
  switch (format) {
    case Pdf:
      if (!EndsWith(bytes, "%%EOF\r\n")) return "PDF without %%EOF at its end";
      return pdf_check::CheckStreamLengths(bytes) + pdf_check::CheckCrossReference(bytes) +
             NumberRangeFaults(bytes);
    case Ps:
      if (!StartsWith(bytes, "%!PS-Adobe-2.0\r\n")) return "PostScript without its first line";
      if (!EndsWith(bytes, "%%EOF\r\n")) return "PostScript without %%EOF at its end";
      return NumberRangeFaults(bytes);
    case Dxf:
      if (!StartsWith(bytes, "0\r\nSECTION\r\n")) return "DXF without its first section";
      if (!EndsWith(bytes, "0\r\nEOF\r\n")) return "DXF without EOF at its end";
      return "";
    case Svg:
      if (!StartsWith(bytes, "<?xml")) return "SVG without its XML declaration";
      // Its title and caption are XML text: digits there are not numbers.
      if (!EndsWith(bytes, "</svg>\r\n")) return "SVG without its end tag";
      return "";
    case Hpgl:
      if (!StartsWith(bytes, "IN;\r\n")) return "HPGL without its IN";
      if (!EndsWith(bytes, "PU;\r\nSP0;\r\n")) return "HPGL without its pen put away";
      return "";
    default: return CsvFaults(bytes);
  }
}

// How one request may end, as far as the inputs tell.
enum class Expect {
  Anything,     // any status; a file only when it says "Created file"
  Created,      // must write its file
  CreatedOrTooHigh,  // a catenary page or SVG: its file, or its ends refused as too high
};

// "Created file PATH", or that with the note of a cycloid's CSV by parameter
// or of a tiled template: sheets and their assembly page, or the one page
// cut from a roll ("1 sheet of 914 mm roll, 2650 mm long").
bool SaysCreated(const std::string& status, const std::string& path, int format) {
  const std::string created = "Created file " + path;
  const bool paged = format == Ps || format == Pdf;
  const bool tiled = paged && StartsWith(status, created + ": ") &&
                     EndsWith(status, " and an assembly page");
  const bool rollPage = paged && StartsWith(status, created + ": 1 sheet of ") &&
                        status.find(" roll, ") != std::string::npos && EndsWith(status, " long");
  return status == created || tiled || rollPage ||
         status.rfind(created + " (points by parameter: ", 0) == 0;
}

const char kSvgTooLarge[] =
    "Can't create SVG: the drawing is too large for the readers' single-precision numbers";
const char kHpglTooLarge[] =
    "Can't create HPGL: the drawing is beyond a plotter's reach (8388607 units, 209.7 m)";

// A page template's refusal for more sheets than are written, or than can
// be counted.
bool SheetLimitRefusal(const std::string& status, int format) {
  return (format == Ps || format == Pdf) && StartsWith(status, "This curve ") &&
         EndsWith(status, "; at most 500 are written: choose a larger paper, or DXF or CSV");
}

void CheckRequest(const char* request, const std::string& status, const std::string& path,
                  int format, Expect expect) {
  const std::vector<std::string> left = fuzz_support::FolderEntries(fuzz_support::ScratchFolder());
  if (SaysCreated(status, path, format)) {
    FUZZ_CHECK(left.size() == 1, "%s: %zu entries in the folder after writing one file", request,
               left.size());
    const std::string faults = FileFaults(testing_support::ReadWholeFile(path), format);
    FUZZ_CHECK(faults.empty(), "%s wrote a broken %s file: %s", request, OutputExtension(format),
               faults.c_str());
    std::remove(path.c_str());
    return;
  }
  FUZZ_CHECK(left.empty(), "%s left %zu entries (first %s) with status \"%s\"", request,
             left.size(), left.empty() ? "" : left[0].c_str(), status.c_str());
  FUZZ_CHECK(expect != Expect::Created || SheetLimitRefusal(status, format),
             "%s refused an in-bounds request: \"%s\"", request, status.c_str());
  FUZZ_CHECK(expect != Expect::CreatedOrTooHigh || SheetLimitRefusal(status, format) ||
                 status == "Can't create curve: its ends are too high for a PostScript or PDF page" ||
                 status == kSvgTooLarge || status == kHpglTooLarge,
             "%s refused an in-bounds request: \"%s\"", request, status.c_str());
  FUZZ_CHECK(!status.empty(), "%s refused without saying why", request);
  FUZZ_CHECK(status.rfind("Can't open file", 0) != 0 && status.rfind("Can't write file", 0) != 0,
             "%s could not write into a writable folder: \"%s\"", request, status.c_str());
}

// The status line of a result for path; the outcome and the line must agree
// on whether the file was created.
std::string CheckedStatus(const FileResult& result, const std::string& path) {
  const std::string status = StatusText(result);
  FUZZ_CHECK(Written(result) == (status.rfind("Created file " + path, 0) == 0),
             "outcome and status disagree: \"%s\"", status.c_str());
  return status;
}

// The file of the request as its format's writer makes it, without the range
// check MakeCurveFile makes first: the writers' own bounds lie beyond it.
std::string WrittenWithoutRangeCheck(CurveRequest request, int kind) {
  request.kind = static_cast<CurveKind>(kind);
  if (FormatRowOf(request.format) == nullptr) return std::string();
  return CheckedStatus(WriteRequestFile(request), request.path);
}

// MakeCurveFile of the request: the exact range refusal and no file when a
// value lies outside its field's range, then the refusal of a request for
// the file its curve was read from, else as `expect` says. Returns whether
// it was refused so.
bool CheckRangedRequest(const char* name, CurveRequest request, int kind, Expect expect) {
  request.kind = static_cast<CurveKind>(kind);
  std::string refusal = ExpectedRangeRefusal(FieldsOf(kind, request.sizeA, request.sizeB));
  if (refusal.empty() && request.sourcePath == request.path) {
    refusal = FormatText("Can't write over '%s': the curve was read from it",
                         request.path.c_str());
  }
  const std::string status = CheckedStatus(MakeCurveFile(request), request.path);
  if (refusal.empty()) {
    CheckRequest(name, status, request.path, request.format, expect);
    return false;
  }
  FUZZ_CHECK(status == refusal, "%s: \"%s\" where \"%s\" is due", name, status.c_str(),
             refusal.c_str());
  CheckRequest(name, status, request.path, request.format, Expect::Anything);
  return true;
}

}  // namespace

// A batch file's bytes from the fuzz data: pieces that end, cut or join lines
// and words, words the parser knows, raw bytes, and now and then a line
// about as long as the reader takes.
std::string PickBatch(FuzzedDataProvider& data) {
  static const char* const kPieces[] = {"\n", "\r", "\r\n", "\xEF\xBB\xBF", "'", "\"", "\\",
                                        " ", "\t", "#", "cycloid", "catenary", "csv", "--width",
                                        "-o", "--output=", "--batch", "1e400", "0x10", "-"};
  std::string batch;
  for (int piece = 0; piece < 64 && data.remaining_bytes() > 0; ++piece) {
    const int choice = data.ConsumeIntegralInRange<int>(0, 23);
    if (choice < 20) {
      batch += kPieces[choice];
    } else if (choice == 20) {
      batch += '\0';
    } else if (choice == 21) {
      batch.append(kMostBatchLineBytes - 2 + data.ConsumeIntegralInRange<std::size_t>(0, 4), 'x');
    } else {
      batch += data.ConsumeRandomLengthString(16);
    }
  }
  return batch;
}

// The lines a reader should find: one per LF, CR LF or lone CR, and one for
// bytes after the last end.
std::size_t LineEndsOf(const std::string& bytes) {
  std::size_t lines = 0, since = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      ++since;
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    ++lines;
    since = 0;
  }
  return lines + (since > 0 ? 1 : 0);
}

void CheckBatch(const std::string& bytes) {
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) return;  // fmemopen takes no empty buffer
  std::vector<BatchLine> lines;
  const bool read = ReadBatchLines(file, &lines);
  std::fclose(file);
  FUZZ_CHECK(read, "batch of %zu bytes not read", bytes.size());
  FUZZ_CHECK(lines.size() == LineEndsOf(bytes), "batch: %zu lines for %zu ends", lines.size(),
             LineEndsOf(bytes));
  std::string joined;
  bool refused = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const BatchLine& line = lines[i];
    FUZZ_CHECK(line.number == static_cast<long>(i) + 1, "batch line %zu numbered %ld", i + 1,
               line.number);
    FUZZ_CHECK(line.text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos &&
                   line.text.size() <= kMostBatchLineBytes &&
                   (line.refusal.empty() || line.text.empty()),
               "batch line %ld: %zu bytes, refusal \"%s\"", line.number, line.text.size(),
               line.refusal.c_str());
    refused = refused || !line.refusal.empty();
    joined += line.text + "\n";
    std::vector<std::string> words;
    if (!line.refusal.empty() || !SplitJobLine(line.text, &words).empty() || words.empty())
      continue;
    const ParsedCommandLine parsed = ParseCommandLine(words);
    if (parsed.usageError.empty() && parsed.job.action == CliAction::Write)
      FUZZ_CHECK(!OutputPathOf(parsed.job).empty(), "batch line %ld: no output name",
                 line.number);
  }
  std::string expected;
  for (std::size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    expected += bytes[i] == '\r' ? '\n' : bytes[i];
  }
  if (!expected.empty() && expected.back() != '\n') expected += '\n';
  FUZZ_CHECK(refused || joined == expected, "batch of %zu bytes read back differently",
             bytes.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const double sizeA = PickDouble(data, 1.0, 10000.0);
  const double sizeB = PickDouble(data, 0.01, 10000.0);
  const double scaleWidth = PickDouble(data, 0.1, 2.0);
  const double scaleHeight = PickDouble(data, 0.1, 2.0);
  const int percent = PickPercent(data);
  const auto format = static_cast<OutputFormat>(data.ConsumeIntegralInRange<int>(Ps, Hpgl));
  appState.paper = static_cast<PaperSize>(data.ConsumeIntegralInRange<int>(Letter, ArchE));
  // A sheet's and a roll's sides as typed: within their ranges or not at all.
  appState.paperShape = static_cast<PaperShape>(data.ConsumeIntegralInRange<int>(0, 2));
  appState.sheetWidth = PickDouble(data, 100, 1500);
  appState.sheetHeight = PickDouble(data, 100, 5000);
  appState.rollWidth = PickDouble(data, 200, 1600);
  appState.unitIsMm = data.ConsumeBool() ? 1 : 0;
  appState.captionOn = data.ConsumeBool() ? 1 : 0;
  appState.outputFormat = format;
  appState.scaleWidth = scaleWidth;
  appState.scaleHeight = scaleHeight;
  appState.percent = percent;
  appState.title = PickTitle(data);

  fuzz_support::InputDescription() = FormatText(
      "sizes %.17g, %.17g; scales %.17g, %.17g; percent %d; %s on %s (sides %.17g, %.17g, "
      "roll %.17g); unitIsMm %d; captionOn %d; title of %zu bytes",
      sizeA, sizeB, scaleWidth, scaleHeight, appState.percent, OutputExtension(format),
      RequestOfSettings(appState).paper.name.c_str(), appState.sheetWidth, appState.sheetHeight,
      appState.rollWidth, appState.unitIsMm, appState.captionOn, appState.title.size());
  const std::string path = fuzz_support::ScratchFolder() + "/curve." + OutputExtension(format);
  const double p = appState.percent / 100.0;

  // The two curve families through MakeCurveFile, as "Create Curve" calls
  // it; a request the ranges refuse goes to the requests of its kind too,
  // with the sizes as the window passes them: millimetres for every format
  // but DXF, which keeps the window's unit.
  appState.sizeA = sizeA;
  appState.sizeB = sizeB;
  RunPreviews(data, p);
  CurveRequest request = RequestOfSettings(appState);
  request.path = path;
  const double toFile =
      (appState.unitIsMm == 1 || FormatRowOf(format)->rule.windowUnit) ? 1.0 : kMmPerInch;
  const double A = sizeA * toFile;
  const double roughFrameWidth = std::fabs(A * std::max(std::fabs(p), 1.0) * appState.scaleWidth);
  if (!(roughFrameWidth > kLargestFrameWritten)) {
    // SVG, like a page, holds single-precision numbers only, HPGL 24-bit
    // whole numbers.
    const bool page = format == Ps || format == Pdf || format == Svg || format == Hpgl;
    if (CheckRangedRequest("cycloid request", request, Cycloid, Expect::Created)) {
      CheckRequest("cycloid writer", WrittenWithoutRangeCheck(request, Cycloid), path, format,
                   Expect::Anything);
    }
    if (CheckRangedRequest("catenary request", request, Catenary,
                           page ? Expect::CreatedOrTooHigh : Expect::Created)) {
      CheckRequest("catenary writer", WrittenWithoutRangeCheck(request, Catenary), path, format,
                   Expect::Anything);
    }
  }

  // The CSV curve, in millimetres at 100 percent as its mode keeps it.
  const bool modestPoints = PickCsvCurve(data);
  appState.unitIsMm = 1;
  appState.percent = 100;
  RunPreviews(data, 1.0);
  CurveRequest csvRequest = RequestOfSettings(appState);
  csvRequest.path = path;
  // Sometimes the file asked for is the one the curve was read from.
  if (data.ConsumeBool()) csvRequest.sourcePath = path;
  // Sometimes drawn smooth, which far-flung points may need too many
  // vertices for.
  csvRequest.smooth = data.ConsumeBool();
  const bool writable = format != Ps && csvPoints.count > 0 && modestPoints && !csvRequest.smooth;
  if (CheckRangedRequest("CSV curve request", csvRequest, CsvCurve,
                         writable ? Expect::Created : Expect::Anything)) {
    CheckRequest("CSV curve writer", WrittenWithoutRangeCheck(csvRequest, CsvCurve), path, format,
                 Expect::Anything);
  }
  if (format == Ps) {
    const std::string status = WrittenWithoutRangeCheck(csvRequest, CsvCurve);
    FUZZ_CHECK(status == "PostScript is not written for a CSV curve: choose PDF, DXF, CSV, SVG or HPGL",
               "CSV curve as PS: \"%s\"", status.c_str());
  }
  CheckBatch(PickBatch(data));
  return 0;
}
