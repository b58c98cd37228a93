// The text sink against the two ends it sits between, on the lines that make
// up nearly all of the large files: 200000 PostScript "lineto" lines and
// 200000 DXF vertices over a 200 m curve. Each line kind is written four ways
// into a file in /tmp, and every way must leave the same bytes:
//   Printf:         FilePrintf per line (snprintf, then CR LF by fwrite);
//   Sink:           the text sink over the FILE as fopen buffers it;
//   SinkUnbuffered: the same with setvbuf(_IONBF), each whole buffer one write();
//   Floor:          std::to_chars into one buffer of the whole file, one fwrite.
// The ratios Printf/Sink and Sink/Floor are what matters; run interleaved,
// e.g. didovavuz_bench --benchmark_filter='^TextSink/'
//   --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "output/file_text.h"
#include "output/text_sink.h"

namespace {

constexpr int kLines = 200000;

// A 200 m arch in millimetres, one point per millimetre.
struct Curve {
  std::vector<double> x, y;
};

const Curve& Arch() {
  static const Curve curve = [] {
    Curve c;
    for (int i = 0; i < kLines; ++i) {
      const double s = i / (kLines - 1.0);
      c.x.push_back(200000.0 * (s - 0.5));
      c.y.push_back(1000.0 * std::sin(3.14159265 * s));
    }
    return c;
  }();
  return curve;
}

// The floor's number: to_chars and its padding, nothing else.
char* FloorFixed(char* out, double value, int width, int precision) {
  char* end = std::to_chars(out, out + 400, value, std::chars_format::fixed, precision).ptr;
  const int length = static_cast<int>(end - out);
  if (length >= width) return end;
  std::memmove(out + (width - length), out, static_cast<std::size_t>(length));
  std::memset(out, ' ', static_cast<std::size_t>(width - length));
  return out + width;
}

char* FloorLiteral(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

struct LineKind {
  const char* name;
  void (*printed)(std::FILE*, double, double);
  void (*sunk)(TextSink&, double, double);
  char* (*floor)(char*, double, double);
  std::size_t maxLineBytes;  // for the floor's buffer
};

const LineKind kPsLineto = {
    "PsLineto",
    [](std::FILE* f, double x, double y) { FilePrintf(f, "%6.3f %6.3f lineto\n", x, y); },
    [](TextSink& s, double x, double y) {
      AppendFixed(s, x, 6, 3);
      Append(s, " ");
      AppendFixed(s, y, 6, 3);
      Append(s, " lineto\n");
    },
    [](char* out, double x, double y) {
      out = FloorFixed(out, x, 6, 3);
      *out++ = ' ';
      out = FloorFixed(out, y, 6, 3);
      return FloorLiteral(out, " lineto\r\n");
    },
    64};

const LineKind kDxfVertex = {
    "DxfVertex",
    [](std::FILE* f, double x, double y) {
      FilePrintf(f, "0\nVERTEX\n8\n0\n10\n%9.7f\n20\n%9.7f\n", x, y);
    },
    [](TextSink& s, double x, double y) {
      Append(s, "0\nVERTEX\n8\n0\n10\n");
      AppendFixed(s, x, 9, 7);
      Append(s, "\n20\n");
      AppendFixed(s, y, 9, 7);
      Append(s, "\n");
    },
    [](char* out, double x, double y) {
      out = FloorLiteral(out, "0\r\nVERTEX\r\n8\r\n0\r\n10\r\n");
      out = FloorFixed(out, x, 9, 7);
      out = FloorLiteral(out, "\r\n20\r\n");
      out = FloorFixed(out, y, 9, 7);
      return FloorLiteral(out, "\r\n");
    },
    96};

std::string PathFor(const LineKind& kind, const char* way) {
  return "/tmp/didovavuz-text-sink-bench-" + std::to_string(getpid()) + "-" + kind.name + "-" +
         way + ".txt";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each way of writing returns false when a write failed.
bool WritePrinted(const LineKind& kind, std::FILE* file) {
  const Curve& c = Arch();
  for (int i = 0; i < kLines; ++i) kind.printed(file, c.x[i], c.y[i]);
  return std::fflush(file) == 0 && std::ferror(file) == 0;
}

// The reference bytes, from the printf path; empty when they could not be
// written.
const std::string& PrintedBytes(const LineKind& kind) {
  static std::map<std::string, std::string> references;
  std::string& bytes = references[kind.name];
  if (bytes.empty()) {
    const std::string path = PathFor(kind, "reference");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return bytes;
    const bool written = WritePrinted(kind, file);
    std::fclose(file);
    if (written) bytes = ReadFile(path);
    std::remove(path.c_str());
  }
  return bytes;
}

// Runs `write` on a fresh file per iteration, then checks the bytes.
template <typename Write>
void Measure(benchmark::State& state, const LineKind& kind, const char* way, Write write) {
  const std::string path = PathFor(kind, way);
  const std::string& reference = PrintedBytes(kind);
  if (reference.empty()) {
    state.SkipWithError("cannot write the reference file in /tmp");
    return;
  }
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && write(file);
    if (file != nullptr) std::fclose(file);
    if (!written) {
      state.SkipWithError("cannot write the file in /tmp");
      return;
    }
  }
  if (ReadFile(path) != reference) state.SkipWithError("bytes differ from the printf path");
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reference.size()));
}

void Printf(benchmark::State& state, const LineKind* kind) {
  Measure(state, *kind, "printf", [&](std::FILE* file) { return WritePrinted(*kind, file); });
}

bool WriteSunk(const LineKind& kind, std::FILE* file) {
  static const std::unique_ptr<TextSink> sink = std::make_unique<TextSink>();
  const Curve& c = Arch();
  StartTextSink(*sink, file);
  for (int i = 0; i < kLines; ++i) kind.sunk(*sink, c.x[i], c.y[i]);
  return FlushSink(*sink);
}

void Sink(benchmark::State& state, const LineKind* kind) {
  Measure(state, *kind, "sink", [&](std::FILE* file) { return WriteSunk(*kind, file); });
}

void SinkUnbuffered(benchmark::State& state, const LineKind* kind) {
  Measure(state, *kind, "sink-unbuffered", [&](std::FILE* file) {
    std::setvbuf(file, nullptr, _IONBF, 0);
    return WriteSunk(*kind, file);
  });
}

void Floor(benchmark::State& state, const LineKind* kind) {
  std::vector<char> whole(kind->maxLineBytes * kLines);
  const Curve& c = Arch();
  Measure(state, *kind, "floor", [&](std::FILE* file) {
    char* end = whole.data();
    for (int i = 0; i < kLines; ++i) end = kind->floor(end, c.x[i], c.y[i]);
    const std::size_t size = static_cast<std::size_t>(end - whole.data());
    return std::fwrite(whole.data(), 1, size, file) == size && std::fflush(file) == 0;
  });
}

const bool registered = [] {
  for (const LineKind* kind : {&kPsLineto, &kDxfVertex}) {
    const std::string prefix = std::string("TextSink/") + kind->name + "/";
    benchmark::RegisterBenchmark((prefix + "Printf").c_str(), Printf, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "Sink").c_str(), Sink, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "SinkUnbuffered").c_str(), SinkUnbuffered, kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "Floor").c_str(), Floor, kind)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
