#include "render/pdf_writer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "output/diagnostics.h"
#include "output/file_text.h"
#include "render/plot_stream.h"

namespace {

PdfWriter pdfWriter;

constexpr int kLengthDigits = 5;  // digits reserved for every /Length

constexpr const char* kCatalog =
    "<<\n/Type /Catalog\n/Pages 3 0 R\n/Outlines 2 0 R\n>>\n";
constexpr const char* kOutlines = "<<\n/Type /Outlines\n/Count 0\n>>\n";
constexpr const char* kSinglePageTree = "<<\n/Type /Pages\n/Count 1\n/Kids [ 4 0 R ]\n>>\n";
constexpr const char* kFont =
    "<<\n/Type /Font\n/Subtype /Type1\n/Name /F1\n/BaseFont /Helvetica\n"
    "/Encoding /MacRomanEncoding\n>> \n";
constexpr const char* kProcSet = "[\n/PDF /Text\n] \n";
// Font object, ProcSet object, MediaBox width and height, contents object.
constexpr const char* kPageFormat =
    "<<\n/Type /Page\n/Parent 3 0 R\n/Resources << /Font << /F1 %d 0 R >> /ProcSet %d 0 R >>\n"
    "/MediaBox [ 0 0 %d %d ]\n/Contents %d 0 R\n>>\n";

bool IsOpen(const PdfWriter* writer) { return writer != nullptr && writer->file != nullptr; }

// Offset of the next byte written. The table holds ints: an offset that
// cannot be taken or does not fit one fails the document.
int CurrentOffset(PdfWriter* writer) {
  const long position = std::ftell(writer->file);
  if (position < 0 || position > std::numeric_limits<int>::max()) {
    writer->failed = true;
    return 0;
  }
  return static_cast<int>(position);
}

bool AcceptObjectNumber(const PdfWriter* writer, int n) {
  if (n >= kPdfMaxObjects) {
    Diagnostic(FormatText("PDFBeginObj: object %d too large.\n", n));
    return false;
  }
  if (n < 0) {
    Diagnostic(FormatText("PDFBeginObj: object %d too small.\n", n));
    return false;
  }
  if (n == 0 || writer->offsets[n] != 0) {
    Diagnostic(FormatText("PDFBeginObj: object %d already defined!\n", n));
    return false;
  }
  return true;
}

// Records object n at the current offset and writes its first line; n has
// been accepted.
void StartObject(PdfWriter* writer, int n) {
  ++writer->objectCount;
  writer->offsets[n] = CurrentOffset(writer);
  FilePrintf(writer->file, "%d 0 obj\n", n);
}

void WriteObject(PdfWriter* writer, int n, const std::string& body) {
  PDFBeginObj(writer, n);
  FileWrite(writer->file, body);
  PDFEndObj(writer);
}

std::string PageObject(const PdfWriter* writer, int fontObject, int contentsObject) {
  return FormatText(kPageFormat, fontObject, fontObject + 1, writer->pageWidth,
                    writer->pageHeight, contentsObject);
}

// Moves the bytes [from, end) of file forward by `by` bytes, last chunk first
// so that nothing is overwritten before it has been read. The bytes were
// already written in their final form, so they are copied raw.
bool MoveBytesForward(std::FILE* file, long from, long end, long by) {
  char chunk[16384];
  long position = end;
  while (position > from) {
    const std::size_t size =
        static_cast<std::size_t>(std::min<long>(static_cast<long>(sizeof chunk), position - from));
    position -= static_cast<long>(size);
    if (std::fseek(file, position, SEEK_SET) != 0) return false;
    if (std::fread(chunk, 1, size, file) != size) return false;
    if (std::fseek(file, position + by, SEEK_SET) != 0) return false;
    if (std::fwrite(chunk, 1, size, file) != size) return false;
  }
  return true;
}

// Widens the reserved /Length field by `extra` digits. The open stream is the
// last thing in the file, so only its own bytes have to move.
bool WidenLengthField(PdfWriter* writer, int extra) {
  if (writer->streamEnd > std::numeric_limits<int>::max() - extra) return false;
  if (!MoveBytesForward(writer->file, writer->lengthPos + kLengthDigits, writer->streamEnd, extra))
    return false;
  writer->streamStart += extra;
  writer->streamEnd += extra;
  return true;
}

void PatchStreamLength(PdfWriter* writer) {
  const int length = writer->streamEnd - writer->streamStart;
  const std::string digits = FormatText("%05d", length);
  const int extra = static_cast<int>(digits.size()) - kLengthDigits;
  const bool placed = length >= 0 && (extra <= 0 || WidenLengthField(writer, extra)) &&
                      std::fseek(writer->file, writer->lengthPos, SEEK_SET) == 0;
  if (placed) FileWrite(writer->file, digits);
  if (!placed || std::fseek(writer->file, 0, SEEK_END) != 0) writer->failed = true;
}

}  // namespace

PdfWriter* PDFOpen(const std::string& path, std::string* refusal) {
  PdfWriter* writer = &pdfWriter;
  DiscardOutputFile(writer->output);
  writer->file = nullptr;
  if (!OpenOutputFile(writer->output, path)) {
    Diagnostic(FormatText("PDFOpen: can't open '%s'\n", path.c_str()));
    if (refusal != nullptr) *refusal = writer->output.refusal;
    return nullptr;
  }
  writer->file = writer->output.file;
  writer->objectCount = 1;
  std::fill(std::begin(writer->offsets), std::end(writer->offsets), 0);
  writer->streamOpen = false;
  writer->failed = false;
  FileWrite(writer->file, "%PDF-1.0\n");
  if (writer->pageWidth == 0) writer->pageWidth = 612;
  if (writer->pageHeight == 0) writer->pageHeight = 792;
  return writer;
}

void PDFSetPageSize(PdfWriter* writer, int width, int height) {
  if (writer == nullptr) return;
  writer->pageWidth = width;
  writer->pageHeight = height;
}

void PDFBeginObj(PdfWriter* writer, int n) {
  if (!IsOpen(writer)) return;
  if (!AcceptObjectNumber(writer, n)) {
    writer->failed = true;
    return;
  }
  StartObject(writer, n);
}

void PDFEndObj(PdfWriter* writer) {
  if (IsOpen(writer)) FileWrite(writer->file, "endobj\n\n");
}

void PDFBeginStream(PdfWriter* writer, int n) {
  if (!IsOpen(writer)) return;
  if (!AcceptObjectNumber(writer, n)) {
    writer->failed = true;
    return;
  }
  StartObject(writer, n);
  FileWrite(writer->file, "<< /Length ");
  writer->lengthPos = CurrentOffset(writer);
  FileWrite(writer->file, "00000 >>\nstream\n");
  writer->streamStart = CurrentOffset(writer);
  writer->streamOpen = true;
}

void PDFEndStream(PdfWriter* writer) {
  if (!IsOpen(writer)) return;
  if (writer->streamOpen) {
    writer->streamEnd = CurrentOffset(writer);
    PatchStreamLength(writer);
    writer->streamOpen = false;
  }
  FileWrite(writer->file, "endstream\n");
  PDFEndObj(writer);
}

void PDFPrint(PdfWriter* writer, const char* text) {
  if (IsOpen(writer) && text != nullptr) FileWrite(writer->file, text);
}

void PDFSinglePageDoc(PdfWriter* writer) {
  if (!IsOpen(writer)) return;
  WriteObject(writer, 1, kCatalog);
  WriteObject(writer, 2, kOutlines);
  WriteObject(writer, 3, kSinglePageTree);
  WriteObject(writer, 4, PageObject(writer, 5, 7));
  WriteObject(writer, 5, kFont);
  WriteObject(writer, 6, kProcSet);
}

void PDFMultiPageDoc(PdfWriter* writer, int n, int contents[]) {
  if (!IsOpen(writer) || contents == nullptr) return;
  if (n < 1 || n > kPdfMaxPages) {
    Diagnostic(FormatText("PDFMultiPageDoc: %d pages out of range.\n", n));
    writer->failed = true;
    return;
  }
  WriteObject(writer, 1, kCatalog);
  WriteObject(writer, 2, kOutlines);
  std::string pageTree = FormatText("<<\n/Type /Pages\n/Count %d\n/Kids [ ", n);
  for (int i = 0; i < n; ++i) pageTree += FormatText("        %d 0 R\n", 6 + i);
  pageTree += "      ]\n>>\n";
  WriteObject(writer, 3, pageTree);
  WriteObject(writer, 4, kFont);
  WriteObject(writer, 5, kProcSet);
  for (int i = 0; i < n; ++i) {
    contents[i] = n + 6 + i;
    WriteObject(writer, 6 + i, PageObject(writer, 4, contents[i]));
  }
}

void PDFPolyline(PdfWriter* writer, int count, const double x[], const double y[]) {
  if (!IsOpen(writer)) return;
  PlotStream path;
  path.file = writer->file;
  path.dialect = PdfDialect;
  PlotPolyline(path, count, x, y, 20);
}

void PDFWriteXref(PdfWriter* writer) {
  if (!IsOpen(writer)) return;
  writer->xrefOffset = CurrentOffset(writer);
  FilePrintf(writer->file, "xref\n0 %d\n0000000000 65535 f\n", writer->objectCount);
  for (int n = 1; n < kPdfMaxObjects; ++n) {
    if (writer->offsets[n] != 0) FilePrintf(writer->file, "%010d 00000 n\n", writer->offsets[n]);
  }
  FilePrintf(writer->file, "trailer\n<<\n/Size %d\n/Root 1 0 R\n>>\nstartxref\n%d\n",
             writer->objectCount, writer->xrefOffset);
}

bool PDFClose(PdfWriter* writer) {
  if (!IsOpen(writer)) return false;
  FileWrite(writer->file, "%%EOF\n");
  bool written = false;
  if (writer->failed) {
    DiscardOutputFile(writer->output);
  } else {
    written = CommitOutputFile(writer->output);
  }
  writer->file = nullptr;
  writer->objectCount = 0;
  return written;
}
