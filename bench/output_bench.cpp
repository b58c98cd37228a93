// Output throughput of the largest in-bounds file of each format (a frame of
// 200 m: 10000 mm at 1000 % and scale 2; the cycloid's CSV rows over the same
// span; a CSV curve of 1000 points; for PostScript and PDF the largest tiled
// template, 190 m on 488 sheets of A3, and the SVG drawings of the arches
// over the same 190 m), each beside two floors that write the
// format's point line over a curve of the same extent until they have as many
// bytes as the writer's file:
//   PrintfFloor:  each line fprintf-formatted into a buffered file;
//   ToCharsFloor: the same bytes formatted with std::to_chars (and the
//                 padding to the width) into one buffer, written with one
//                 fwrite;
// and a third that formats nothing:
//   RawFloor:     the writer's own file, copied with memcpy into a buffer
//                 and written with one fwrite: what any writer of those
//                 bytes pays at least.
// The first two floors must leave the same bytes. Files go to tmpfs (/dev/shm where
// there is one), so that the disk and the writers' fsync add nothing.
// scripts/bench runs the four interleaved, in random order, and prints the
// ratios writer / printf floor and writer / to_chars floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "request/curve_requests.h"

namespace {

// A scratch folder on tmpfs, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern =
        std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/didovavuz-bench-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) path = name.data();
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

// The line that makes up nearly all of a file: two fixed numbers of the same
// width and precision between literal texts, CR LF included.
struct PointLine {
  const char* before;
  const char* between;
  const char* after;
  int width, precision;
};

// The line as a printf format, for the printf floor.
std::string PrintfFormat(const PointLine& line) {
  const std::string number = "%" + std::to_string(line.width) + "." + std::to_string(line.precision) + "f";
  return line.before + number + line.between + number + line.after;
}

struct OutputCase {
  const char* name;
  int format;
  std::function<FileResult(const std::string& path)> write;
  PointLine pointLine;  // the floors write it over a curve of the same extent
  double xExtent, yExtent;
};

// The widest frame the window's bounds allow: 10000 mm at 1000 % and scale 2.
constexpr double kSize = 10000, kHeight = 1000, kScale = 2;
constexpr int kPercent = 1000;

// The request of the largest point files and the CSV curve's template, mm.
CurveRequest LargestRequest(CurveKind kind, int format, const std::string& path) {
  CurveRequest request;
  request.kind = kind;
  request.format = static_cast<OutputFormat>(format);
  request.path = path;
  request.sizeA = kSize;
  request.sizeB = kHeight;
  request.percent = kPercent;
  request.paper = Letter;
  request.scale = Scale{kScale, 1};
  request.title = "Largest template";
  return request;
}

// The largest tiled templates within the window's bounds: 500 sheets are
// written at most, so the widest frame that stays under them, 190 m (10000 mm
// at 1000 % and scale 1.9), 1 mm high, in one row of 488 sheets of A3.
constexpr double kTiledHeight = 1, kTiledScale = 1.9;
CurveRequest LargestTiledRequest(CurveKind kind, int format, const std::string& path) {
  CurveRequest request = LargestRequest(kind, format, path);
  request.sizeB = kTiledHeight;
  request.paper = A3;
  request.scale = Scale{kTiledScale, 1};
  return request;
}

// A lopsided arch of 1000 points, 10 m wide: the largest CSV curve.
std::shared_ptr<const CurvePoints> LargestCsvCurve() {
  static const std::shared_ptr<const CurvePoints> points = [] {
    constexpr int kCount = 1000;
    auto curve = std::make_shared<CurvePoints>();
    curve->Reserve(kCount);
    curve->count = kCount;
    for (int i = 0; i < kCount; ++i) {
      const double s = i / (kCount - 1.0);
      curve->x[i] = static_cast<float>(kSize * (s - 0.5));
      curve->y[i] = static_cast<float>(kHeight * std::sin(3.14159265 * std::pow(s, 0.6)));
    }
    return curve;
  }();
  return points;
}

// The SVG drawing of a kind over the tiled templates' 190 m frame, 1 m high.
std::function<FileResult(const std::string& path)> SvgOf(CurveKind kind) {
  // The request shares the points, as the window's does: no copy per file.
  const auto points = LargestCsvCurve();
  return [kind, points](const std::string& path) {
    CurveRequest request;
    request.kind = kind;
    request.sizeA = kSize;
    request.sizeB = kHeight;
    request.percent = kPercent;
    request.scale = Scale{kTiledScale, 1};
    request.format = Svg;
    request.title = "Largest drawing";
    request.path = path;
    if (kind == CsvCurve) request.points = points;
    return MakeCurveFile(request);
  };
}

std::vector<OutputCase> Cases() {
  const PointLine psLine = {"", " ", " lineto\r\n", 6, 3};
  const PointLine pdfLine = {"", " ", " l\r\n", 6, 3};
  const PointLine dxfLine = {"0\r\nVERTEX\r\n8\r\n0\r\n10\r\n", "\r\n20\r\n", "\r\n", 9, 7};
  const PointLine csvLine = {"", ",", "\r\n", 5, 4};
  const PointLine svgLine = {"\r\nL ", ",", "", 0, 4};
  const double frame = kSize * (kPercent / 100.0) * kScale;
  const double tiledFrame = kSize * (kPercent / 100.0) * kTiledScale;
  auto onPages = [](int format) { return format == Ps || format == Pdf; };
  auto computed = [onPages](CurveKind kind, int format) {
    return [kind, format, onPages](const std::string& path) {
      return MakeCurveFile(onPages(format) ? LargestTiledRequest(kind, format, path)
                                           : LargestRequest(kind, format, path));
    };
  };
  auto cycloid = [computed](int format) { return computed(Cycloid, format); };
  auto catenary = [computed](int format) { return computed(Catenary, format); };
  auto csvCurve = [](int format) {
    return [format](const std::string& path) {
      CurveRequest request = LargestRequest(CsvCurve, format, path);
      request.points = LargestCsvCurve();
      return MakeCurveFile(request);
    };
  };
  return {
      {"Cycloid/PS", Ps, cycloid(Ps), psLine, tiledFrame, kTiledHeight},
      {"Cycloid/PDF", Pdf, cycloid(Pdf), pdfLine, tiledFrame, kTiledHeight},
      {"Cycloid/DXF", Dxf, cycloid(Dxf), dxfLine, frame, kHeight},
      {"Cycloid/CSV", Csv, cycloid(Csv), csvLine, frame, kHeight},
      {"Catenary/PS", Ps, catenary(Ps), psLine, tiledFrame, kTiledHeight},
      {"Catenary/PDF", Pdf, catenary(Pdf), pdfLine, tiledFrame, kTiledHeight},
      {"Catenary/DXF", Dxf, catenary(Dxf), dxfLine, frame, kHeight},
      {"CsvCurve/PDF", Pdf, csvCurve(Pdf), pdfLine, kSize, kHeight},
      {"CsvCurve/DXF", Dxf, csvCurve(Dxf), dxfLine, kSize, kHeight},
      {"CsvCurve/CSV", Csv, csvCurve(Csv), csvLine, kSize, kHeight},
      {"Cycloid/SVG", Svg, SvgOf(Cycloid), svgLine, tiledFrame, kHeight},
      {"Catenary/SVG", Svg, SvgOf(Catenary), svgLine, tiledFrame, kHeight},
      {"CsvCurve/SVG", Svg, SvgOf(CsvCurve), svgLine, kSize, kHeight},
  };
}

std::string PathFor(const OutputCase& c, const char* what) {
  std::string name = std::string(what) + "-" + c.name;
  for (char& ch : name)
    if (ch == '/') ch = '-';
  return ScratchFolder() + "/" + name + "." + OutputExtension(c.format);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The writer's own file, written once, for its size and its bytes.
const std::string& WrittenBytes(const OutputCase& c) {
  static std::vector<std::pair<std::string, std::string>> written;
  for (const auto& entry : written)
    if (entry.first == c.name) return entry.second;
  const std::string path = PathFor(c, "sample");
  c.write(path);
  written.emplace_back(c.name, ReadFile(path));
  std::remove(path.c_str());
  return written.back().second;
}

void Writer(benchmark::State& state, OutputCase c) {
  const std::string path = PathFor(c, "writer");
  const std::size_t bytes = WrittenBytes(c).size();
  for (auto _ : state) {
    const FileResult result = c.write(path);
    if (!Written(result)) {
      state.SkipWithError(StatusText(result).c_str());
      break;
    }
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The floors' curve: one point per two millimetres across the frame, as the
// files hold, from the left end to the right and round again.
class FloorCurve {
 public:
  explicit FloorCurve(const OutputCase& c)
      : c_(c), points_(static_cast<long>(c.xExtent / 2)) {}
  void Next(double* x, double* y) {
    *x = c_.xExtent * i_ / points_ - c_.xExtent / 2;
    *y = c_.yExtent * std::sin(3.14159265 * i_ / points_);
    i_ = (i_ + 1) % (points_ + 1);
  }

 private:
  const OutputCase& c_;
  long points_;
  long i_ = 0;
};

// The printf floor's lines into file until they hold `bytes` bytes.
void PrintLines(std::FILE* file, const OutputCase& c, std::size_t bytes) {
  const std::string format = PrintfFormat(c.pointLine);
  FloorCurve curve(c);
  for (std::size_t done = 0; done < bytes;) {
    double x, y;
    curve.Next(&x, &y);
    const int written = std::fprintf(file, format.c_str(), x, y);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
}

void PrintfFloor(benchmark::State& state, OutputCase c) {
  const std::string path = PathFor(c, "printf-floor");
  const std::size_t bytes = WrittenBytes(c).size();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the printf floor's file");
      break;
    }
    PrintLines(file, c, bytes);
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Room past the file's size in the to_chars floor's buffer: the last line
// may pass the size, and to_chars is handed up to 400 bytes of room.
constexpr std::size_t kLineRoom = 1024;

char* Literal(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// std::to_chars in fixed notation, then the padding to the width.
char* Number(char* out, double value, int width, int precision) {
  char* end = std::to_chars(out, out + 400, value, std::chars_format::fixed, precision).ptr;
  const int length = static_cast<int>(end - out);
  if (length >= width) return end;
  std::memmove(out + (width - length), out, static_cast<std::size_t>(length));
  std::memset(out, ' ', static_cast<std::size_t>(width - length));
  return out + width;
}

// The to_chars floor's lines, the same count as the printf floor's.
std::size_t FormatToChars(const OutputCase& c, std::size_t bytes, std::vector<char>& buffer) {
  const PointLine& line = c.pointLine;
  FloorCurve curve(c);
  char* const start = buffer.data();
  char* out = start;
  while (static_cast<std::size_t>(out - start) < bytes) {
    double x, y;
    curve.Next(&x, &y);
    out = Literal(out, line.before);
    out = Number(out, x, line.width, line.precision);
    out = Literal(out, line.between);
    out = Number(out, y, line.width, line.precision);
    out = Literal(out, line.after);
  }
  return static_cast<std::size_t>(out - start);
}

// Whether the two floors leave the same bytes (or their ratio says nothing),
// checked once for each case.
bool FloorsAgree(const OutputCase& c) {
  static std::vector<std::pair<std::string, bool>> checked;
  for (const auto& entry : checked)
    if (entry.first == c.name) return entry.second;
  const std::size_t bytes = WrittenBytes(c).size();
  std::vector<char> buffer(bytes + kLineRoom);
  const std::string toChars(buffer.data(), FormatToChars(c, bytes, buffer));
  const std::string path = PathFor(c, "printf-check");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool same = false;
  if (file != nullptr) {
    PrintLines(file, c, bytes);
    std::fclose(file);
    same = ReadFile(path) == toChars;
    std::remove(path.c_str());
  }
  checked.emplace_back(c.name, same);
  return same;
}

void ToCharsFloor(benchmark::State& state, OutputCase c) {
  if (!FloorsAgree(c)) {
    state.SkipWithError("the to_chars floor's bytes differ from the printf floor's");
    return;
  }
  const std::string path = PathFor(c, "to-chars-floor");
  const std::size_t bytes = WrittenBytes(c).size();
  std::vector<char> buffer(bytes + kLineRoom);
  for (auto _ : state) {
    const std::size_t size = FormatToChars(c, bytes, buffer);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(buffer.data(), 1, size, file) != size) {
      state.SkipWithError("cannot write the to_chars floor's file");
      if (file != nullptr) std::fclose(file);
      break;
    }
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void RawFloor(benchmark::State& state, OutputCase c) {
  const std::string path = PathFor(c, "raw-floor");
  const std::string& bytes = WrittenBytes(c);
  std::vector<char> buffer(bytes.size());
  for (auto _ : state) {
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(buffer.data());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
      state.SkipWithError("cannot write the raw floor's file");
      if (file != nullptr) std::fclose(file);
      break;
    }
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

const bool registered = [] {
  for (const OutputCase& c : Cases()) {
    benchmark::RegisterBenchmark((std::string("Output/Writer/") + c.name).c_str(), Writer, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Output/PrintfFloor/") + c.name).c_str(),
                                 PrintfFloor, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Output/ToCharsFloor/") + c.name).c_str(),
                                 ToCharsFloor, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Output/RawFloor/") + c.name).c_str(), RawFloor, c)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
