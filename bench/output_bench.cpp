// Output throughput of the largest in-bounds file of each format (a frame of
// 200 m: 10000 mm at 1000 % and scale 2; the cycloid's CSV rows over the same
// span; a CSV curve of 1000 points; for PostScript and PDF the largest tiled
// template, 190 m on 488 sheets of A3), each beside the floor measured in the
// same run on the same number of bytes:
//   Floor: the format's point line, printf-formatted into a buffered file;
//   Raw:   the writer's own bytes, written unchanged into a buffered file.
// Files go to tmpfs (/dev/shm where there is one), so that the disk and the
// writers' fsync add nothing; scripts/bench prints the ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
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

struct OutputCase {
  const char* name;
  int format;
  std::function<std::string(const std::string& path)> write;
  // The line that makes up nearly all of the file, as a printf format of two
  // numbers; the floor writes it over a curve of the same extent.
  const char* pointLine;
  double xExtent, yExtent;
};

// The widest frame the window's bounds allow: 10000 mm at 1000 % and scale 2.
constexpr double kSize = 10000, kHeight = 1000, kPercent = 10, kScale = 2;

// The page settings of the largest point files and the CSV curve's template.
PageSettings LargestSettings() {
  PageSettings settings;
  settings.paper = Letter;
  settings.scale = Scale{kScale, 1};
  settings.title = "Largest template";
  return settings;
}

// The largest tiled templates within the window's bounds: 500 sheets are
// written at most, so the widest frame that stays under them, 190 m (10000 mm
// at 1000 % and scale 1.9), 1 mm high, in one row of 488 sheets of A3.
constexpr double kTiledHeight = 1, kTiledScale = 1.9;
PageSettings LargestTiledSettings() {
  PageSettings settings = LargestSettings();
  settings.paper = A3;
  settings.scale = Scale{kTiledScale, 1};
  return settings;
}

// A lopsided arch of 1000 points, 10 m wide: the largest CSV curve.
const CurvePoints& LargestCsvCurve() {
  static const CurvePoints points = [] {
    constexpr int kCount = 1000;
    CurvePoints curve;
    curve.Reserve(kCount);
    curve.count = kCount;
    for (int i = 0; i < kCount; ++i) {
      const double s = i / (kCount - 1.0);
      curve.x[i] = static_cast<float>(kSize * (s - 0.5));
      curve.y[i] = static_cast<float>(kHeight * std::sin(3.14159265 * std::pow(s, 0.6)));
    }
    return curve;
  }();
  return points;
}

std::vector<OutputCase> Cases() {
  const char* psLine = "%6.3f %6.3f lineto\r\n";
  const char* pdfLine = "%6.3f %6.3f l\r\n";
  const char* dxfLine = "0\r\nVERTEX\r\n8\r\n0\r\n10\r\n%9.7f\r\n20\r\n%9.7f\r\n";
  const char* csvLine = "%5.4f,%5.4f\r\n";
  const double frame = kSize * kPercent * kScale;
  const double tiledFrame = kSize * kPercent * kTiledScale;
  auto onPages = [](int format) { return format == Ps || format == Pdf; };
  auto cycloid = [onPages](int format) {
    return [format, onPages](const std::string& path) {
      if (onPages(format)) {
        return MakeCycloidFile(path, kSize, kTiledHeight, kPercent, format, LargestTiledSettings());
      }
      return MakeCycloidFile(path, kSize, kHeight, kPercent, format, LargestSettings());
    };
  };
  auto catenary = [onPages](int format) {
    return [format, onPages](const std::string& path) {
      if (onPages(format)) {
        return MakeCatenaryFile(path, kSize, kTiledHeight, kPercent, format,
                                LargestTiledSettings());
      }
      return MakeCatenaryFile(path, kSize, kHeight, kPercent, format, LargestSettings());
    };
  };
  auto csvCurve = [](int format) {
    return [format](const std::string& path) {
      return MakeCsvCurveFile(path, LargestCsvCurve(), kSize, 1, format, LargestSettings());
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
    const std::string status = c.write(path);
    if (status.rfind("Created file", 0) != 0) {
      state.SkipWithError(status.c_str());
      break;
    }
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void Floor(benchmark::State& state, OutputCase c) {
  const std::string path = PathFor(c, "floor");
  const std::size_t bytes = WrittenBytes(c).size();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the floor's file");
      break;
    }
    // One point per two millimetres across the frame, as the files hold.
    const long points = static_cast<long>(c.xExtent / 2);
    std::size_t done = 0;
    for (long i = 0; done < bytes; i = (i + 1) % (points + 1)) {
      const double x = c.xExtent * i / points - c.xExtent / 2;
      const double y = c.yExtent * std::sin(3.14159265 * i / points);
      const int written = std::fprintf(file, c.pointLine, x, y);
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void Raw(benchmark::State& state, OutputCase c) {
  const std::string path = PathFor(c, "raw");
  const std::string& bytes = WrittenBytes(c);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the raw file");
      break;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

const bool registered = [] {
  for (const OutputCase& c : Cases()) {
    benchmark::RegisterBenchmark((std::string("Output/Writer/") + c.name).c_str(), Writer, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Output/Floor/") + c.name).c_str(), Floor, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Output/Raw/") + c.name).c_str(), Raw, c)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
