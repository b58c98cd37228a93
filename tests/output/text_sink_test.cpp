#include "output/text_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "output/output_file.h"
#include "tests/tools/small_tmpfs.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::SmallTmpfs;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// The sink is 64 KiB: kept off the test's stack.
std::unique_ptr<TextSink> NewSink() { return std::make_unique<TextSink>(); }

// The bytes a sink leaves in a fresh file after `write` and FlushSink.
std::string SunkBytes(const std::function<void(TextSink&)>& write) {
  TempDir dir;
  const std::string path = dir.File("sunk.txt");
  std::FILE* file = std::fopen(path.c_str(), "w+b");
  auto sink = NewSink();
  StartTextSink(*sink, file);
  write(*sink);
  EXPECT_TRUE(FlushSink(*sink));
  std::fclose(file);
  return ReadWholeFile(path);
}

// The bytes plain stdio leaves in a fresh file: the reference for the sink.
std::string PrintedBytes(const std::function<void(std::FILE*)>& write) {
  TempDir dir;
  const std::string path = dir.File("printed.txt");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  write(file);
  std::fclose(file);
  return ReadWholeFile(path);
}

// text with each "\n" as CR LF, as every file has its line ends.
std::string WithCrLf(const std::string& text) {
  std::string crLf;
  for (char c : text) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crLf;
}

// Bytes that differ from their neighbours, so that a shifted or lost byte
// shows in a comparison.
std::string Pattern(std::size_t size) {
  std::string bytes(size, ' ');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('!' + i % 89);
  return bytes;
}

// Equality of two byte strings that may be large: names the first byte that
// differs instead of printing both.
testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
  if (got == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  return testing::AssertionFailure() << got.size() << " bytes, expected " << expected.size()
                                     << "; first difference at byte " << at << ": \""
                                     << got.substr(at, 20) << "\" instead of \""
                                     << expected.substr(at, 20) << "\"";
}

TEST(TextSink, EveryLineFeedBecomesCrLf) {
  const char* texts[] = {"", "no line end", "a\nb", "\n", "\n\n", "ends with\n",
                         "\nstarts with", "x\n\ny\n", "\r\n stays \r\r\n"};
  for (const char* text : texts) {
    EXPECT_EQ(SunkBytes([&](TextSink& s) { Append(s, text); }),
              PrintedBytes([&](std::FILE* f) { std::fputs(WithCrLf(text).c_str(), f); }))
        << "text \"" << text << "\"";
  }
  EXPECT_EQ(SunkBytes([](TextSink& s) { AppendRaw(s, "a\nb\r\n"); }), "a\nb\r\n")
      << "raw bytes are not converted";
}

// A line end that falls on the last byte of the buffer: its CR ends one
// whole-buffer write and its LF starts the next.
TEST(TextSink, LineEndsSplitAcrossTheBufferBoundary) {
  for (std::size_t filler : {kTextSinkBufferSize - 3, kTextSinkBufferSize - 2,
                             kTextSinkBufferSize - 1, kTextSinkBufferSize, kTextSinkBufferSize + 1}) {
    const std::string before = Pattern(filler);
    EXPECT_TRUE(SameBytes(SunkBytes([&](TextSink& s) {
                            AppendRaw(s, before);
                            Append(s, "ab\ncd\n");
                          }),
                          before + "ab\r\ncd\r\n"))
        << "after " << filler << " bytes";
  }
  std::string longText;
  for (int i = 0; i < 40000; ++i) longText += "line " + std::to_string(i) + "\n";
  ASSERT_GT(longText.size(), 3 * kTextSinkBufferSize);
  EXPECT_TRUE(SameBytes(SunkBytes([&](TextSink& s) { Append(s, longText); }),
                        PrintedBytes([&](std::FILE* f) { std::fputs(WithCrLf(longText).c_str(), f); })))
      << "one text of several buffers";
}

// Each writer's line, written with fprintf (its line ends as CR LF in the
// format) and through the sink, over seeded values of every size the files hold (the
// small ones pad, some are negative, some wider than the format).
struct WriterLine {
  const char* name;
  std::function<void(std::FILE*, double, double, int)> printed;
  std::function<void(TextSink&, double, double, int)> sunk;
};

// printf's text of a number as the files write it: one that rounds to zero
// without its minus sign ("-0.000" is written " 0.000").
std::string FileNumber(const char* format, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  const std::string printed = text;
  if (printed.find('-') != std::string::npos &&
      printed.find_first_of("123456789ni") == std::string::npos)
    std::snprintf(text, sizeof text, format, 0.0);
  return text;
}

const WriterLine kWriterLines[] = {
    {"PostScript lineto",
     [](std::FILE* f, double x, double y, int) {
       std::fprintf(f, "%s %s lineto\r\n", FileNumber("%6.3f", x).c_str(),
                    FileNumber("%6.3f", y).c_str());
     },
     [](TextSink& s, double x, double y, int) {
       AppendFixed(s, x, 6, 3);
       Append(s, " ");
       AppendFixed(s, y, 6, 3);
       Append(s, " lineto\n");
     }},
    {"PostScript lineto built in place, a whole room asked for",
     [](std::FILE* f, double x, double y, int) { std::fprintf(f, "%6.3f %6.3f lineto\r\n", x, y); },
     [](TextSink& s, double x, double y, int) {
       char* out = BeginInPlace(s, 2 * kMaxNumberChars + 16);
       out = AppendFixed(out, x, 6, 3);
       *out++ = ' ';
       out = AppendFixed(out, y, 6, 3);
       std::memcpy(out, " lineto\r\n", 9);
       EndInPlace(s, out + 9);
     }},
    {"DXF vertex",
     [](std::FILE* f, double x, double y, int) {
       std::fprintf(f, "0\r\nVERTEX\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n",
                    FileNumber("%9.7f", x).c_str(), FileNumber("%9.7f", y).c_str());
     },
     [](TextSink& s, double x, double y, int) {
       Append(s, "0\nVERTEX\n8\n0\n10\n");
       AppendFixed(s, x, 9, 7);
       Append(s, "\n20\n");
       AppendFixed(s, y, 9, 7);
       Append(s, "\n");
     }},
    {"CSV row",
     [](std::FILE* f, double x, double y, int) {
       std::fprintf(f, "%s,%s\r\n", FileNumber("%5.4f", x).c_str(), FileNumber("%5.4f", y).c_str());
     },
     [](TextSink& s, double x, double y, int) {
       AppendFixed(s, x, 5, 4);
       Append(s, ",");
       AppendFixed(s, y, 5, 4);
       Append(s, "\n");
     }},
    {"PDF xref entry",
     [](std::FILE* f, double, double, int n) { std::fprintf(f, "%010d 00000 n\r\n", n); },
     [](TextSink& s, double, double, int n) {
       AppendInt(s, n, 10, true);
       Append(s, " 00000 n\n");
     }},
    {"line width and page",
     [](std::FILE* f, double x, double, int n) { std::fprintf(f, "%g w\r\n%%%%Page: %d %d\r\n", x, n, n); },
     [](TextSink& s, double x, double, int n) {
       AppendGeneral(s, x);
       Append(s, " w\n%%Page: ");
       AppendInt(s, n, 0, false);
       Append(s, " ");
       AppendInt(s, n, 0, false);
       Append(s, "\n");
     }},
};

TEST(TextSink, MatchesPrintfOnTheWritersLines) {
  for (const WriterLine& line : kWriterLines) {
    auto each = [](const std::function<void(double, double, int)>& write) {
      std::mt19937_64 random(16);
      std::uniform_real_distribution<double> unit(-1.0, 1.0);
      std::uniform_int_distribution<int> magnitude(-3, 6);
      for (int i = 0; i < 30000; ++i) {
        const double scale = std::pow(10.0, magnitude(random));
        write(unit(random) * scale, unit(random) * scale, static_cast<int>(random() % 2000000));
      }
    };
    const std::string printed =
        PrintedBytes([&](std::FILE* f) { each([&](double x, double y, int n) { line.printed(f, x, y, n); }); });
    const std::string sunk =
        SunkBytes([&](TextSink& s) { each([&](double x, double y, int n) { line.sunk(s, x, y, n); }); });
    EXPECT_GT(printed.size(), 4 * kTextSinkBufferSize) << line.name;
    EXPECT_TRUE(SameBytes(sunk, printed)) << line.name;
  }
}

// Offsets as a PDF writer takes them: the start of every line, before it is
// appended, over several buffers and with CR LF counting two.
TEST(TextSink, OffsetCountsEveryByteAppended) {
  std::vector<long long> offsets;
  std::vector<std::string> lines;
  const std::string bytes = SunkBytes([&](TextSink& s) {
    EXPECT_EQ(SinkOffset(s), 0);
    for (int n = 0; n < 20000; ++n) {
      offsets.push_back(SinkOffset(s));
      lines.push_back(std::to_string(n) + " 0 obj\r\n");
      AppendInt(s, n, 0, false);
      Append(s, " 0 obj\n");
    }
    offsets.push_back(SinkOffset(s));
  });
  ASSERT_GT(bytes.size(), 2 * kTextSinkBufferSize);
  EXPECT_EQ(offsets.back(), static_cast<long long>(bytes.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(bytes.substr(static_cast<std::size_t>(offsets[i]), lines[i].size()), lines[i])
        << "line " << i;
  }
}

// Each case appends `before` pattern bytes, then `size` more with a line end
// in them, and asks for the bytes since the offset between the two.
struct Readback {
  const char* shows;
  std::size_t before, size;
  long long offsetChange;  // added to the offset asked for
  bool held;               // whether the bytes come back
};

TEST(TextSink, GivesBackTheBytesAppendedWhileTheyAreInTheBuffer) {
  const std::size_t B = kTextSinkBufferSize;
  const Readback cases[] = {
      {"in the buffer, line end as CR LF", 100, 50, 0, true},
      {"from the start of the sink", 0, 50, 0, true},
      {"nothing appended since", 100, 0, 0, true},
      {"after the buffer was drained once", B + 100, 50, 0, true},
      {"part of them drained to the file", B - 20, 50, 0, false},
      {"an offset past the end", 100, 50, 100, false},
      {"an offset before the buffer", B + 100, 50, -200, false},
  };
  for (const Readback& c : cases) {
    SunkBytes([&](TextSink& s) {
      AppendRaw(s, Pattern(c.before));
      const long long offset = SinkOffset(s);
      const std::string text = Pattern(c.size / 2) + "\n" + Pattern(c.size - c.size / 2);
      if (c.size > 0) Append(s, text);
      const std::string_view back = AppendedSince(s, offset + c.offsetChange);
      EXPECT_EQ(std::string(back), c.held && c.size > 0 ? WithCrLf(text) : "") << c.shows;
    });
  }
}

// Each case appends `before` pattern bytes, `after` more, then replaces
// [offset, offset + length) by `bytes`; the file must equal the same edit
// made on a string. Sizes put the range in the buffer, in the file, or
// across the two, and move tails of several buffers.
struct Replacement {
  const char* shows;
  std::size_t before, after;
  long long offset;
  std::size_t length;
  std::string bytes;
};

TEST(TextSink, ReplacesAppendedBytesWhereverTheyAre) {
  const std::size_t B = kTextSinkBufferSize;
  const Replacement cases[] = {
      {"same length in the buffer", 100, 100, 50, 5, "12345"},
      {"widened in the buffer", 100, 100, 50, 5, "123456"},
      {"at the very end", 100, 0, 95, 5, "1234567"},
      {"same length in the file", 3 * B, 100, 70000, 5, "54321"},
      {"widened in the file, tail of three buffers", 3 * B, 100, 1000, 5, "654321"},
      {"widened where the buffer has no room", B - 10, 0, 20, 5, "1234567890123456"},
      {"across the file and the buffer", B + 10, 100, B - 2, 8, "abcdefgh"},
      {"nothing replaced by something", 200, 0, 100, 0, "inserted"},
  };
  for (const Replacement& c : cases) {
    std::string expected = Pattern(c.before + c.after);
    expected.replace(static_cast<std::size_t>(c.offset), c.length, c.bytes);
    long long offset = -1;
    const std::string bytes = SunkBytes([&](TextSink& s) {
      const std::string all = Pattern(c.before + c.after);
      AppendRaw(s, all.substr(0, c.before));
      AppendRaw(s, all.substr(c.before));
      EXPECT_TRUE(ReplaceAppended(s, c.offset, c.length, c.bytes)) << c.shows;
      offset = SinkOffset(s);
    });
    EXPECT_TRUE(SameBytes(bytes, expected)) << c.shows;
    EXPECT_EQ(offset, static_cast<long long>(expected.size())) << c.shows;
  }
}

// The PDF writer's use: a /Length reserved as five digits, filled in after a
// stream of more than a buffer, widened to six, and written through the
// safe save; offsets taken afterwards count the wider field.
TEST(TextSink, FillsInAStreamLengthThroughTheSafeSave) {
  TempDir dir;
  const std::string path = dir.File("stream.pdf");
  OutputFile out;
  ASSERT_TRUE(OpenOutputFile(out, path));
  auto sink = NewSink();
  StartTextSink(*sink, out.file);
  Append(*sink, "7 0 obj\n<< /Length ");
  const long long lengthAt = SinkOffset(*sink);
  Append(*sink, "00000 >>\nstream\n");
  const long long start = SinkOffset(*sink);
  for (int i = 0; i < 10000; ++i) Append(*sink, "10.000 20.000 l\n");
  const long long length = SinkOffset(*sink) - start;
  ASSERT_EQ(length, 170000);
  EXPECT_TRUE(ReplaceAppended(*sink, lengthAt, 5, "170000"));
  const long long endAt = SinkOffset(*sink);
  Append(*sink, "endstream\n");
  ASSERT_TRUE(FlushSink(*sink));
  ASSERT_TRUE(CommitOutputFile(out));
  std::string expected = "7 0 obj\r\n<< /Length 170000 >>\r\nstream\r\n";
  for (int i = 0; i < 10000; ++i) expected += "10.000 20.000 l\r\n";
  EXPECT_EQ(endAt, static_cast<long long>(expected.size()));
  expected += "endstream\r\n";
  EXPECT_TRUE(SameBytes(ReadWholeFile(path), expected));
}

TEST(TextSink, RefusesReplacementsItCannotMake) {
  struct Refusal {
    const char* shows;
    long long offset;
    std::size_t length;
    const char* bytes;
  } refusals[] = {
      {"a negative offset", -1, 1, "x"},
      {"an offset beyond the end", 11, 0, "x"},
      {"a range beyond the end", 8, 3, "xyz"},
      {"shorter bytes: the file would have to shrink", 2, 3, "xy"},
  };
  for (const Refusal& r : refusals) {
    auto sink = NewSink();
    TempDir dir;
    std::FILE* file = std::fopen(dir.File("refused.txt").c_str(), "w+b");
    StartTextSink(*sink, file);
    AppendRaw(*sink, "0123456789");
    EXPECT_FALSE(ReplaceAppended(*sink, r.offset, r.length, r.bytes)) << r.shows;
    EXPECT_FALSE(FlushSink(*sink)) << r.shows << ": the sink has failed";
    std::fclose(file);
  }
  // Widening bytes already in the file reads them back: a file opened for
  // writing only cannot be widened.
  TempDir dir;
  std::FILE* file = std::fopen(dir.File("write-only.txt").c_str(), "wb");
  auto sink = NewSink();
  StartTextSink(*sink, file);
  AppendRaw(*sink, Pattern(2 * kTextSinkBufferSize));
  EXPECT_FALSE(ReplaceAppended(*sink, 10, 5, "123456"));
  EXPECT_FALSE(FlushSink(*sink));
  std::fclose(file);
}

TEST(TextSink, ReportsAFullDiskAndTheOldFileStays) {
  SmallTmpfs disk;
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a tmpfs";
  const std::string path = disk.File("full.ps");
  WriteWholeFile(path, "old");
  OutputFile out;
  ASSERT_TRUE(OpenOutputFile(out, path));
  auto sink = NewSink();
  StartTextSink(*sink, out.file);
  for (int i = 0; i < 20000; ++i) {
    AppendFixed(*sink, i * 0.5, 6, 3);
    Append(*sink, " 20.000 lineto\n");
  }
  EXPECT_GT(SinkOffset(*sink), 64 * 1024) << "more than the disk holds, all counted";
  EXPECT_FALSE(FlushSink(*sink));
  Append(*sink, "more\n");
  EXPECT_FALSE(FlushSink(*sink)) << "the error is sticky";
  DiscardOutputFile(out);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(disk.Entries(), 1) << "no temporary file is left";
}

TEST(TextSink, ANullFileHasFailed) {
  auto sink = NewSink();
  StartTextSink(*sink, nullptr);
  Append(*sink, "line\n");
  EXPECT_EQ(SinkOffset(*sink), 6);
  EXPECT_FALSE(FlushSink(*sink));
  auto unstarted = NewSink();
  Append(*unstarted, "line\n");
  EXPECT_FALSE(FlushSink(*unstarted)) << "a sink never started has no file";
}

}  // namespace
