/*
 * Builds small PDF documents through the writer's calls and compares bytes, object numbers, status
 * texts and leftover files with what is due. A document is opened, given its page objects and
 * content streams, then its cross-reference table, and closed. WritePdfFile opens and closes
 * around a body, while tests that need PDFClose's result or one writer for two documents go
 * through WriteSinkFile. A refused call prints to stderr and makes the document fail at its end,
 * so the tests of refusals inspect the writer while it is still open. The last test turns to the
 * checker that several others use.
 */
#include "render/pdf_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output/output_file.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// A landscape Letter document of one page whose content stream is `content`.
std::string WriteOnePage(const std::string& path, const std::string& content) {
  const FileResult result = WritePdfFile(path, [&](PdfWriter* pdf) {
    // The size has to be set before the page is defined, since the page's object carries it as its
    // /MediaBox. The content stream is object 7 because the single-page document takes 1 to 6 for
    // itself.
    PDFSetPageSize(pdf, 792, 612);
    PDFSinglePageDoc(pdf);
    PDFBeginStream(pdf, 7);
    PDFPrint(pdf, content.c_str());
    PDFEndStream(pdf);
    PDFWriteXref(pdf);
  });
  // An empty string stands for a document that was not written, which callers can tell from a
  // written one because that has at least its header.
  return Written(result) ? ReadWholeFile(path) : "";
}

// What a document whose refusal failed it leaves: nothing, and the result
// that says the file could not be written.
void ExpectDiscarded(const FileResult& result, const std::string& path) {
  // Holds only for a path that had no file before the attempt; where an older file exists, it is
  // kept instead.
  EXPECT_EQ(result.outcome, Outcome::Failed) << path;
  EXPECT_EQ(StatusText(result), CantWriteStatus(path));
  EXPECT_FALSE(FileExists(path));
}

// Content of exactly `bytes` bytes in the file: comment lines of 100 bytes
// with their CR LF, padded with blanks in front.
std::string ContentOfSize(std::size_t bytes) {
  // The odd bytes go in front as blanks, then come whole lines: 99999 gives 99 blanks and 999
  // lines. A line is 99 characters here, 1 + 97 + 1, and becomes 100 in the file when its "\n" is
  // written as CR LF.
  std::string content(bytes % 100, ' ');
  const std::string line = "%" + std::string(97, '-') + "\n";
  for (std::size_t i = 0; i < bytes / 100; ++i) content += line;
  return content;
}

// What the open document holds so far. A document with a refused call is
// discarded once its body ends, so its bytes can only be read from the
// temporary file it is written to, which may have no name: read it through
// its descriptor.
std::string WrittenSoFar(PdfWriter* pdf) {
  // Text still waiting in a buffer would be missing from what the descriptor shows, so it is
  // flushed first.
  FlushSink(*pdf->file);
  // Opening the descriptor's /proc entry starts a separate read from the beginning of the file and
  // leaves the writer's own position where it was.
  return ReadWholeFile("/proc/self/fd/" + std::to_string(fileno(pdf->file->file)));
}

// The search resumes one character after each hit, so overlapping occurrences would be counted
// too.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(PdfWriter, OnePageLetterDocumentHasItsFixedOffsets) {
  TempDir dir;
  const std::string path = dir.File("one.pdf");
  const std::string bytes = WriteOnePage(path, "Q\n");
  ASSERT_FALSE(bytes.empty());
  // Byte offsets of objects 1 to 7. The first is 10 because the header line "%PDF-1.0" with its CR
  // LF takes 10 bytes; a change in the wording of one object moves the offsets of those after it.
  const int offsets[] = {10, 84, 138, 206, 360, 480, 518};
  for (int n = 1; n <= 7; ++n) {
    const std::string line = std::to_string(n) + " 0 obj\r\n";
    EXPECT_EQ(bytes.compare(offsets[n - 1], line.size(), line), 0) << "object " << n;
  }
  EXPECT_EQ(bytes.compare(0, 10, "%PDF-1.0\r\n"), 0);
  EXPECT_NE(bytes.find("/MediaBox [ 0 0 792 612 ]\r\n"), std::string::npos);
  // The length counts bytes as they stand in the file: "Q\n" is written as Q, CR, LF, which makes
  // 3. It is padded to five digits.
  EXPECT_NE(bytes.find("7 0 obj\r\n<< /Length 00003 >>\r\nstream\r\nQ\r\nendstream\r\n"),
            std::string::npos);
  // Eight entries for seven objects: entry 0 heads the free list, and entry 1 repeats the offset
  // 10 checked above.
  EXPECT_NE(bytes.find("xref\r\n0 8\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("trailer\r\n<<\r\n/Size 8\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n"),
            std::string::npos);
  // A lone Q is no valid page for a renderer: check the structure only.
  EXPECT_EQ(pdf_check::CheckStreamLengths(bytes) + pdf_check::CheckCrossReference(bytes), "");
}

TEST(PdfWriter, EmptyStreamKeepsLengthZero) {
  TempDir dir;
  const std::string bytes = WriteOnePage(dir.File("empty.pdf"), "");
  // With no content, endstream follows the stream line directly, with no blank line between that
  // the length would have to count.
  EXPECT_NE(bytes.find("<< /Length 00000 >>\r\nstream\r\nendstream\r\n"), std::string::npos);
  EXPECT_EQ(pdf_check::CheckPdf(dir.File("empty.pdf")), "");
}

TEST(PdfWriter, TwoPageDocument) {
  TempDir dir;
  const std::string path = dir.File("two.pdf");
  const FileResult result = WritePdfFile(path, [](PdfWriter* pdf) {
    PDFSetPageSize(pdf, 1190, 842);
    int contents[2] = {0, 0};
    PDFMultiPageDoc(pdf, 2, contents);
    // Two pages shift the contents up: 1 to 5 are shared objects, 6 and 7 the pages, so the
    // streams get 8 and 9. The caller must use the numbers returned here, not the 7 of a single
    // page.
    EXPECT_EQ(contents[0], 8);
    EXPECT_EQ(contents[1], 9);
    for (int object : contents) {
      PDFBeginStream(pdf, object);
      PDFPrint(pdf, "q\n1 w\n10 10 m 100 100 l S\nQ\n");
      PDFEndStream(pdf);
    }
    PDFWriteXref(pdf);
  });
  ASSERT_EQ(result.outcome, Outcome::Created);
  EXPECT_EQ(StatusText(result), CreatedFileStatus(path));
  const std::string bytes = ReadWholeFile(path);
  EXPECT_NE(bytes.find("/Count 2\r\n/Kids [         6 0 R\r\n        7 0 R\r\n      ]\r\n>>\r\n"),
            std::string::npos);
  // Checks the second page's object: it shares font and procedure set with the first, but points
  // to its own stream, 9.
  EXPECT_NE(bytes.find("/Resources << /Font << /F1 4 0 R >> /ProcSet 5 0 R >>\r\n"
                       "/MediaBox [ 0 0 1190 842 ]\r\n/Contents 9 0 R\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("xref\r\n0 10\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Size 10\r\n"), std::string::npos);
  EXPECT_EQ(pdf_check::CheckPdf(path), "");
  EXPECT_EQ(testing_support::RunCommand("qpdf --show-npages " + testing_support::ShellQuote(path))
                .output,
            "2\n");
}

TEST(PdfWriter, RefusedObjectNumbersWriteNothing) {
  const struct {
    int n;
    const char* message;
  } cases[] = {
      {7, "PDFBeginObj: object 7 already defined!\n"},  // begun once already
      {0, "PDFBeginObj: object 0 already defined!\n"},  // entry 0 is the free-list head
      {-1, "PDFBeginObj: object -1 too small.\n"},
      {2000, "PDFBeginObj: object 2000 too large.\n"},
  };
  TempDir dir;
  const std::string path = dir.File("refused.pdf");
  std::string bytes;
  const FileResult result = WritePdfFile(path, [&](PdfWriter* pdf) {
    // This defines objects 1 to 6; number 7 is then used up by hand, so that the first case meets
    // an object that is already there.
    PDFSinglePageDoc(pdf);
    PDFBeginObj(pdf, 7);
    PDFEndObj(pdf);
    for (const auto& c : cases) {
      // Size and count are taken afresh before each refusal, so that a refused call that wrote a
      // byte or entered an object shows up in its own case.
      const long long size = SinkOffset(*pdf->file);
      const int count = pdf->objectCount;
      testing::internal::CaptureStderr();
      PDFBeginObj(pdf, c.n);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
      EXPECT_EQ(SinkOffset(*pdf->file), size) << c.n;
      EXPECT_EQ(pdf->objectCount, count) << c.n;
    }
    testing::internal::CaptureStderr();
    // Numbers need not be consecutive: 1999 follows 7 directly, and the table is expected to hold
    // the defined objects only.
    PDFBeginObj(pdf, 1999);  // the largest number is accepted
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    PDFEndObj(pdf);
    PDFWriteXref(pdf);
    bytes = WrittenSoFar(pdf);
  });
  ExpectDiscarded(result, path);  // the refusals fail the document
  EXPECT_EQ(Count(bytes, "\r\n7 0 obj\r\n"), 1u);
  // The 9 is eight objects plus entry 0, and not 2000: the numbers skipped between 7 and 1999 get
  // no entry.
  EXPECT_NE(bytes.find("xref\r\n0 9\r\n"), std::string::npos) << "objects 1 to 7 and 1999";
  EXPECT_EQ(Count(bytes, " 00000 n\r\n"), 8u);
}

TEST(PdfWriter, PageCountsOutOfRangeWriteNothing) {
  TempDir dir;
  const std::string path = dir.File("pages.pdf");
  const FileResult result = WritePdfFile(path, [](PdfWriter* pdf) {
    for (int n : {0, kPdfMaxPages + 1}) {
      // Two slots are enough even for the count above the maximum, because the refusal must come
      // before any object number is stored.
      int contents[2] = {0, 0};
      const long long size = SinkOffset(*pdf->file);
      testing::internal::CaptureStderr();
      PDFMultiPageDoc(pdf, n, contents);
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                "PDFMultiPageDoc: " + std::to_string(n) + " pages out of range.\n");
      EXPECT_EQ(SinkOffset(*pdf->file), size) << n;
      // The 1 is entry 0 of the table, which exists from the opening on; no page object was added.
      EXPECT_EQ(pdf->objectCount, 1) << n;
    }
  });
  ExpectDiscarded(result, path);
}

TEST(PdfWriter, RefusedStreamLeavesEarlierLengthAlone) {
  TempDir dir;
  const std::string path = dir.File("stream-twice.pdf");
  const FileResult result = WritePdfFile(path, [](PdfWriter* pdf) {
    PDFSinglePageDoc(pdf);
    PDFBeginStream(pdf, 7);
    PDFPrint(pdf, "Q\n");
    PDFEndStream(pdf);
    testing::internal::CaptureStderr();
    // The caller goes on after the refusal as if the stream had begun. The PDFEndStream that
    // follows must then not fill in a length, or it would overwrite that of the first stream.
    PDFBeginStream(pdf, 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "PDFBeginObj: object 7 already defined!\n");
    PDFPrint(pdf, "q Q\n");
    PDFEndStream(pdf);
    PDFWriteXref(pdf);
    EXPECT_NE(WrittenSoFar(pdf).find("<< /Length 00003 >>\r\nstream\r\nQ\r\nendstream\r\n"),
              std::string::npos);
  });
  ExpectDiscarded(result, path);
}

// A refused object number or page count fails the whole document: PDFClose
// returns false, the file is not written, and neither the document nor its temporary file is left; a
// file already at the path stays as it was.
TEST(PdfWriter, RefusalFailsTheDocument) {
  const struct {
    const char* label;
    // Makes the one refused call on a document whose objects 1 to 6 already exist, so number 3 and
    // number 1 are taken.
    std::function<void(PdfWriter*)> refuse;
    const char* message;
  } cases[] = {
      {"object defined twice", [](PdfWriter* pdf) { PDFBeginObj(pdf, 3); },
       "PDFBeginObj: object 3 already defined!\n"},
      {"object 0", [](PdfWriter* pdf) { PDFBeginObj(pdf, 0); },
       "PDFBeginObj: object 0 already defined!\n"},
      {"negative object", [](PdfWriter* pdf) { PDFBeginObj(pdf, -1); },
       "PDFBeginObj: object -1 too small.\n"},
      {"object 2000", [](PdfWriter* pdf) { PDFBeginObj(pdf, 2000); },
       "PDFBeginObj: object 2000 too large.\n"},
      {"stream defined twice",
       [](PdfWriter* pdf) {
         // Ending the stream that was refused must add no message of its own: the text captured
         // has to be that of PDFBeginObj alone.
         PDFBeginStream(pdf, 1);
         PDFEndStream(pdf);
       },
       "PDFBeginObj: object 1 already defined!\n"},
      {"no pages",
       [](PdfWriter* pdf) {
         int contents[1] = {0};
         PDFMultiPageDoc(pdf, 0, contents);
       },
       "PDFMultiPageDoc: 0 pages out of range.\n"},
  };
  for (const auto& c : cases) {
    // Run once with no file at the path and once with an older one, since a failed document must
    // neither create the first nor touch the second.
    for (bool existing : {false, true}) {
      TempDir dir;
      const std::string path = dir.File("refused.pdf");
      if (existing) testing_support::WriteWholeFile(path, "old document");
      // Starts as true so that the check below fails if the body never ran.
      bool closed = true;
      // WriteSinkFile is used here in place of WritePdfFile because the body then calls PDFClose
      // itself and can keep its result.
      const FileResult result = WriteSinkFile(path, [&](TextSink& sink) {
        PdfWriter pdf;
        PDFOpen(&pdf, &sink);
        PDFSinglePageDoc(&pdf);
        testing::internal::CaptureStderr();
        c.refuse(&pdf);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.label;
        // The rest of the document is correct: only the refusal fails it.
        PDFBeginStream(&pdf, 7);
        PDFPrint(&pdf, "q Q\n");
        PDFEndStream(&pdf);
        PDFWriteXref(&pdf);
        closed = PDFClose(&pdf);
        // The refusal reaches WriteSinkFile only through this value; false is what makes it drop
        // the document.
        return closed;
      });
      EXPECT_FALSE(closed) << c.label;
      EXPECT_EQ(result.outcome, Outcome::Failed) << c.label;
      EXPECT_EQ(StatusText(result), CantWriteStatus(path)) << c.label;
      if (existing) {
        EXPECT_EQ(ReadWholeFile(path), "old document") << c.label;
      } else {
        EXPECT_FALSE(FileExists(path)) << c.label;
      }
      // Counting the folder's entries finds a leftover under whatever name it has. Only the older
      // file may be there.
      const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()),
                                         std::filesystem::directory_iterator());
      EXPECT_EQ(entries, existing ? 1 : 0) << "no temporary file is left: " << c.label;
    }
  }
}

TEST(PdfWriter, PolylineStrokesEveryTwentySegments) {
  TempDir dir;
  const std::string path = dir.File("polyline.pdf");
  const FileResult result = WritePdfFile(path, [](PdfWriter* pdf) {
    PDFSinglePageDoc(pdf);
    PDFBeginStream(pdf, 7);
    // A single point has no segment, yet it still gives a move and a stroke.
    const double one[] = {1.5};
    const double oneY[] = {-2.25};
    PDFPolyline(pdf, 1, one, oneY);
    PDFPrint(pdf, "%mark\n");
    std::vector<double> x, y;
    // 21 points make 20 segments, the smallest line that reaches the limit at which the path is
    // stroked and begun again.
    for (int i = 0; i < 21; ++i) {
      x.push_back(10.0 * i);
      y.push_back(123.4567 - i);
    }
    PDFPolyline(pdf, 21, x.data(), y.data());
    PDFEndStream(pdf);
    PDFWriteXref(pdf);
  });
  ASSERT_EQ(result.outcome, Outcome::Created);
  const std::string bytes = ReadWholeFile(path);
  // The 8 skips "stream" and its CR LF, so start is the first byte of the content.
  const std::size_t start = bytes.find("stream\r\n") + 8;
  const std::size_t mark = bytes.find("%mark\r\n");
  // Numbers have three decimals and are padded to six characters, hence the blank before 1.500 and
  // none added to -2.250.
  EXPECT_EQ(bytes.substr(start, mark - start), " 1.500 -2.250 m\r\nS\r\n");
  // The 7 is the length of "%mark" with its CR LF, so this is what the second polyline wrote.
  const std::string many = bytes.substr(mark + 7, bytes.find("endstream") - mark - 7);
  EXPECT_EQ(many.compare(0, 18, " 0.000 123.457 m\r\n"), 0) << many;
  EXPECT_EQ(Count(many, " l\r\n"), 20u);
  // After the 20th segment the path is stroked and a new one starts at the same point, so that a
  // longer line would go on without a gap. Here nothing follows, and the last stroke closes a path
  // of one move. The last y is 123.4567 - 20, rounded to 103.457, and the tail is twice 19 + 3 =
  // 44 bytes.
  EXPECT_EQ(many.substr(many.size() - 44), "200.000 103.457 l\r\nS\r\n200.000 103.457 m\r\nS\r\n");
  EXPECT_EQ(pdf_check::CheckPdf(path), "");
}

// One writer used for two documents in turn: the second keeps nothing of the
// first, neither its objects nor its page size, which is 612 by 792 points
// until it is set.
TEST(PdfWriter, NextDocumentStartsAfreshAtLetterPortrait) {
  TempDir dir;
  PdfWriter pdf;
  const FileResult first = WriteSinkFile(dir.File("first.pdf"), [&](TextSink& sink) {
    PDFOpen(&pdf, &sink);
    PDFSetPageSize(&pdf, 1008, 612);
    PDFSinglePageDoc(&pdf);
    PDFBeginObj(&pdf, 7);
    PDFEndObj(&pdf);
    // A number well beyond 7, so that an entry surviving into the second document would show in
    // its table.
    PDFBeginObj(&pdf, 20);
    PDFEndObj(&pdf);
    PDFWriteXref(&pdf);
    return PDFClose(&pdf);
  });
  ASSERT_EQ(first.outcome, Outcome::Created);
  // Closing resets the writer: it no longer points to the sink, which belongs to WriteSinkFile and
  // not to the writer.
  EXPECT_EQ(pdf.objectCount, 0);
  EXPECT_EQ(pdf.file, nullptr);
  EXPECT_NE(ReadWholeFile(dir.File("first.pdf")).find("/MediaBox [ 0 0 1008 612 ]"),
            std::string::npos);

  const FileResult second = WriteSinkFile(dir.File("second.pdf"), [&](TextSink& sink) {
    PDFOpen(&pdf, &sink);
    // Opening enters object 0 again, so the count goes from 0 to 1 before anything is defined.
    EXPECT_EQ(pdf.objectCount, 1);
    EXPECT_EQ(pdf.pageWidth, 612);
    EXPECT_EQ(pdf.pageHeight, 792);
    PDFSinglePageDoc(&pdf);
    PDFBeginStream(&pdf, 7);
    PDFEndStream(&pdf);
    PDFWriteXref(&pdf);
    return PDFClose(&pdf);
  });
  ASSERT_EQ(second.outcome, Outcome::Created);
  const std::string bytes = ReadWholeFile(dir.File("second.pdf"));
  EXPECT_NE(bytes.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
  // Searching the whole file catches the first document's page width wherever it might turn up.
  EXPECT_EQ(bytes.find("1008"), std::string::npos);
  EXPECT_NE(bytes.find("xref\r\n0 8\r\n"), std::string::npos) << "no entry left from object 20";
  EXPECT_EQ(pdf_check::CheckPdf(dir.File("second.pdf")), "");
}

TEST(PdfWriter, LongStreamsGetTheirWholeLength) {
  const struct {
    std::size_t bytes;
    // The length is known only when the stream ends, so five digits are reserved in front of it. A
    // longer number does not fit, and the content already written has to move to make room.
    const char* length;
  } cases[] = {
      {99999, "/Length 99999 >>"},      // the largest that fits the reserved digits
      {100000, "/Length 100000 >>"},    // one digit more: the stream moves by one byte
      {1234567, "/Length 1234567 >>"},  // many chunks of the move
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.File("long.pdf");
    const std::string content = ContentOfSize(c.bytes);
    const std::string bytes = WriteOnePage(path, content);
    ASSERT_FALSE(bytes.empty()) << c.bytes;
    EXPECT_NE(bytes.find(c.length), std::string::npos) << c.bytes;
    std::string expected;  // the content as it stands in the file, moved or not
    // The same line end conversion as the writer's, so that expected has exactly c.bytes bytes.
    for (char ch : content) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // The search starts at 518, where object 7 begins in a one-page document, and the 12 skips the
    // text found. The start is searched for, not fixed, because a sixth or seventh digit shifts
    // it.
    const std::size_t start = bytes.find(">>\r\nstream\r\n", 518) + 12;
    // The 9 is the length of "endstream": comparing it along with the content shows that the move
    // lost nothing and left nothing over at the end.
    EXPECT_EQ(bytes.compare(start, expected.size() + 9, expected + "endstream"), 0) << c.bytes;
    EXPECT_EQ(pdf_check::CheckPdf(path), "") << c.bytes;
  }
}

TEST(PdfWriter, UnwritableTargets) {
  TempDir dir;
  const std::string missing = dir.File("no-such-folder/x.pdf");
  bool bodyRan = false;
  testing::internal::CaptureStderr();
  // When the file can't be opened the body is not called at all, so a body may rely on a writer
  // that is open.
  const FileResult refused = WritePdfFile(missing, [&](PdfWriter*) { bodyRan = true; });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "PDFOpen: can't open '" + missing + "'\n");
  EXPECT_FALSE(bodyRan);
  EXPECT_EQ(refused.outcome, Outcome::Failed);
  EXPECT_EQ(StatusText(refused), CantOpenStatus(missing, ENOENT));

  // The folder disappears while the document is written: nothing may claim success.
  const std::string folder = dir.File("vanishing");
  std::filesystem::create_directory(folder);
  const FileResult vanished = WritePdfFile(folder + "/x.pdf", [&](PdfWriter* pdf) {
    PDFSinglePageDoc(pdf);
    // An open file outlives its folder on POSIX systems, so the writes after this can still
    // succeed. The failure has to be noticed when the finished document is put in its place.
    std::filesystem::remove_all(folder);
    PDFWriteXref(pdf);
  });
  EXPECT_EQ(vanished.outcome, Outcome::Failed);
  // Unlike the missing folder above, this is reported as a failed write and not a failed opening,
  // though the error is ENOENT in both.
  EXPECT_EQ(StatusText(vanished), CantWriteStatus(folder + "/x.pdf", ENOENT));
  EXPECT_FALSE(FileExists(folder + "/x.pdf"));
}

// The checker the other PDF tests rely on must see each of these faults.
TEST(PdfCheck, CatchesInjectedFaults) {
  const struct {
    const char* fault;
    // The replacements keep the length of the text, apart from the last, which cuts the very end.
    // Offsets and stream lengths elsewhere stay right, so the checker has just the one fault to
    // find.
    std::string from, to;
  } cases[] = {
      {"length two too large", "/Length 00020", "/Length 00022"},
      {"length one too small", "/Length 00020", "/Length 00019"},
      {"xref entry off by one", "0000000084 00000 n", "0000000085 00000 n"},
      {"decimal comma", "10.5 10 l", "10,5 10 l"},
      {"bare LF", "/Type /Outlines\r\n", "/Type /Outlines \n"},
      {"no %%EOF", "%%EOF\r\n", ""},
  };
  TempDir dir;
  // The two lines take 7 and 13 bytes with their CR LF, which gives the /Length 00020 that two of
  // the cases alter.
  const std::string good = WriteOnePage(dir.File("good.pdf"), "0 0 m\n10.5 10 l S\n");
  // The unchanged document must pass first, or a complaint about an altered one would prove
  // nothing.
  ASSERT_EQ(pdf_check::CheckPdf(dir.File("good.pdf")), "");
  for (const auto& c : cases) {
    std::string bad = good;
    const std::size_t at = bad.find(c.from);
    // If the writer's wording changed, the text to replace might not be found; stopping here keeps
    // such a case from being taken for a fault the checker missed.
    ASSERT_NE(at, std::string::npos) << c.fault;
    bad.replace(at, c.from.size(), c.to);
    testing_support::WriteWholeFile(dir.File("bad.pdf"), bad);
    EXPECT_NE(pdf_check::CheckPdf(dir.File("bad.pdf")), "") << c.fault;
  }
}

}  // namespace
