// Helpers for the template tests: capture what a plot stream writes and split
// it into CR LF lines. The pages' settings are plain PageSettings values: a
// default one is Letter, no title, the caption on, mm and scale 1.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "output/file_result.h"
#include "output/text_sink.h"
#include "render/plot_stream.h"
#include "tests/tools/test_support.h"

namespace template_text {

// The bytes that write() puts on a fresh stream of the given dialect.
inline std::string Capture(PlotDialect dialect, const std::function<void(PlotStream&)>& write) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  const auto sink = NewTextSink(file);
  PlotStream stream;
  stream.file = sink.get();
  stream.dialect = dialect;
  write(stream);
  EXPECT_TRUE(FlushSink(*sink));
  std::fclose(file);
  std::string bytes(buffer, size);
  std::free(buffer);
  return bytes;
}

// Lines without their ends; a line that does not end in CR LF fails the test.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated last line: " << bytes.substr(start);
      break;
    }
    std::string line = bytes.substr(start, end - start);
    if (line.empty() || line.back() != '\r') {
      ADD_FAILURE() << "line without CR LF: " << line;
    } else {
      line.pop_back();
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// What a template writer gave: its result and that result's status line,
// what it printed on stderr, and the file's lines.
struct Written {
  FileResult result;
  std::string status;
  std::string console;
  std::vector<std::string> lines;
};

// Runs write(), which writes the file at path and returns its result, with
// stderr captured, and reads the file back.
inline Written WriteCaptured(const std::string& path, const std::function<FileResult()>& write) {
  Written written;
  testing::internal::CaptureStderr();
  written.result = write();
  written.status = StatusText(written.result);
  written.console = testing::internal::GetCapturedStderr();
  written.lines = Lines(testing_support::ReadWholeFile(path));
  return written;
}

inline bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

inline int CountEnding(const std::vector<std::string>& lines, const std::string& tail) {
  int count = 0;
  for (const auto& line : lines) count += EndsWith(line, tail) ? 1 : 0;
  return count;
}

inline int CountEqual(const std::vector<std::string>& lines, const std::string& text) {
  int count = 0;
  for (const auto& line : lines) count += line == text ? 1 : 0;
  return count;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return CountEqual(lines, text) > 0;
}

// The lines of each curve drawing: from a line width of 0.1 mm to the
// grestore that ends it.
inline std::vector<std::vector<std::string>> CurveBlocks(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> blocks;
  bool inside = false;
  for (const auto& line : lines) {
    if (line == ".1 setlinewidth" || line == "0.1 setlinewidth") {
      blocks.emplace_back();
      inside = true;
    } else if (inside && line == "grestore") {
      inside = false;
    } else if (inside) {
      blocks.back().push_back(line);
    }
  }
  return blocks;
}

// Index of the first line equal to text, or -1.
inline int IndexOf(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i) {
    if (lines[i] == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace template_text
