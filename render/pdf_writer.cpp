/*
 * Writes a PDF front to back into a sink, noting where each object starts. Objects begin through
 * StartObject, which fills offsets and objectCount; PDFWriteXref turns these into the table at the
 * end. A stream's /Length is patched as soon as its data ends, while that data is still the last
 * thing in the sink. A refused number or an offset that does not fit only sets failed, and writing
 * goes on until PDFClose reports it. The order is therefore open, page size, fixed objects,
 * content streams, table, close.
 */
#include "render/pdf_writer.h"

#include <limits>

#include "output/diagnostics.h"
#include "output/file_text.h"
#include "render/plot_stream.h"

namespace {

// Must equal the number of zeros that PDFBeginStreamWith writes and the width in
// PatchStreamLength's format, since that many bytes are replaced.
constexpr int kLengthDigits = 5;  // digits reserved for every /Length

// The references are fixed numbers, so both document layouts have to write the outlines as object
// 2 and the page tree as object 3.
constexpr const char* kCatalog =
    "<<\n/Type /Catalog\n/Pages 3 0 R\n/Outlines 2 0 R\n>>\n";
constexpr const char* kActualSizeCatalog =
    "<<\n/Type /Catalog\n/Pages 3 0 R\n/Outlines 2 0 R\n"
    "/ViewerPreferences << /PrintScaling /None >>\n>>\n";
constexpr const char* kOutlines = "<<\n/Type /Outlines\n/Count 0\n>>\n";
constexpr const char* kSinglePageTree = "<<\n/Type /Pages\n/Count 1\n/Kids [ 4 0 R ]\n>>\n";
constexpr const char* kFont =
    "<<\n/Type /Font\n/Subtype /Type1\n/Name /F1\n/BaseFont /Helvetica\n"
    "/Encoding /MacRomanEncoding\n>> \n";
constexpr const char* kProcSet = "[\n/PDF /Text\n] \n";
// Fonts, ProcSet object, MediaBox width and height, contents object.
constexpr const char* kPageFormat =
    "<<\n/Type /Page\n/Parent 3 0 R\n/Resources << /Font << %s >> /ProcSet %d 0 R >>\n"
    "/MediaBox [ 0 0 %d %d ]\n/Contents %d 0 R\n>>\n";
// A page's fonts: Helvetica, and the title font where the document has one.
constexpr const char* kFontResource = "/F1 %d 0 R";
constexpr const char* kTitleFontResource = " /F2 %d 0 R";

bool IsOpen(const PdfWriter* writer) { return writer != nullptr && writer->file != nullptr; }

// Offset of the next byte written. The table holds ints: an offset that does
// not fit one fails the document.
int CurrentOffset(PdfWriter* writer) {
  const long long offset = SinkOffset(*writer->file);
  if (offset > std::numeric_limits<int>::max()) {
    writer->failed = true;
    return 0;
  }
  return static_cast<int>(offset);
}

// The range tests come before the lookup, so offsets is indexed only with 1 to 1999. An offset of
// 0 can stand for "not defined" because the header line fills the start of the file and no object
// begins there.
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

// Records object n at the current offset and writes its first line, when
// the writer is open and takes the number; a refused number fails the
// document. False when nothing was started.
bool StartObject(PdfWriter* writer, int n) {
  if (!IsOpen(writer)) return false;
  if (!AcceptObjectNumber(writer, n)) {
    writer->failed = true;
    return false;
  }
  // The table is written as one run from 0 with this count as its size, so a finished document has
  // to use its object numbers without gaps.
  ++writer->objectCount;
  writer->offsets[n] = CurrentOffset(writer);
  // "%d 0 obj": every object starts so, so it skips printf.
  AppendInt(*writer->file, n, 0, false);
  Append(*writer->file, " 0 obj\n");
  return true;
}

void WriteObject(PdfWriter* writer, int n, const std::string& body) {
  PDFBeginObj(writer, n);
  FileWrite(writer->file, body);
  PDFEndObj(writer);
}

// The ProcSet is taken to be the object right after the font: 5 and 6 in a one-page document, 4
// and 5 in a longer one. titleFontObject must be set before this runs, because the page names it.
std::string PageObject(const PdfWriter* writer, int fontObject, int contentsObject,
                       bool upright = false) {
  const int width = upright ? writer->pageHeight : writer->pageWidth;
  const int height = upright ? writer->pageWidth : writer->pageHeight;
  std::string fonts = FormatText(kFontResource, fontObject);
  if (writer->titleFont != nullptr) fonts += FormatText(kTitleFontResource, writer->titleFontObject);
  return FormatText(kPageFormat, fonts.c_str(), fontObject + 1, width, height, contentsObject);
}

const char* CatalogOf(const PdfWriter* writer) {
  return writer->actualSize ? kActualSizeCatalog : kCatalog;
}

// The header names the version the document's entries need: 1.3 for an
// embedded CID-keyed font, 1.6 for the print scaling.
void OpenDocument(PdfWriter* writer, TextSink* sink, bool actualSize, const TitleFont* titleFont) {
  *writer = PdfWriter();
  writer->file = sink;
  writer->objectCount = 1;
  writer->actualSize = actualSize;
  writer->titleFont = titleFont;
  // The print scaling decides first: 1.6 also covers an embedded font.
  FileWrite(writer->file,
            actualSize ? "%PDF-1.6\n" : titleFont != nullptr ? "%PDF-1.3\n" : "%PDF-1.0\n");
}

// The writer lives only while the sink callback runs, so body must not keep the pointer. body also
// has to call PDFWriteXref itself, as PDFClose adds no more than the %%EOF line. A false from
// PDFClose is handed on to WriteSinkFile.
FileResult WriteDocumentFile(const std::string& path, bool actualSize, const TitleFont* titleFont,
                             const std::function<void(PdfWriter*)>& body) {
  return WriteSinkFile(
      path,
      [&](TextSink& sink) {
        PdfWriter writer;
        OpenDocument(&writer, &sink, actualSize, titleFont);
        body(&writer);
        return PDFClose(&writer);
      },
      [&] { Diagnostic(FormatText("PDFOpen: can't open '%s'\n", path.c_str())); });
}

// Fills in the reserved /Length digits; a longer number widens the field,
// moving the stream's bytes, the last thing written, once.
void PatchStreamLength(PdfWriter* writer) {
  // An end offset too large for an int came back from CurrentOffset as 0, which makes this
  // negative and is caught below.
  const int length = writer->streamEnd - writer->streamStart;
  // 1234 bytes give "01234", which fits the reserved digits; 123456 gives six digits and widens
  // the field. Offsets recorded so far stay right, because those objects start before the digits.
  const std::string digits = FormatText("%05d", length);
  if (length < 0 || !ReplaceAppended(*writer->file, writer->lengthPos, kLengthDigits, digits))
    writer->failed = true;
}

// The title font's objects, numbered from titleFontObject.
void WriteTitleFont(PdfWriter* writer) {
  // The objects refer to each other by numbers counted from n, so they must be written in the
  // order given, one number each.
  int n = writer->titleFontObject;
  for (const PdfFontObject& object : PdfTitleFontObjects(*writer->titleFont, n)) {
    if (object.stream) {
      PDFBeginStreamWith(writer, n, object.entries);
      FileWrite(writer->file, object.body);
      PDFEndStream(writer);
    } else {
      WriteObject(writer, n, object.body);
    }
    ++n;
  }
}

}  // namespace

void PDFOpen(PdfWriter* writer, TextSink* sink) { OpenDocument(writer, sink, false, nullptr); }

void PDFOpenActualSize(PdfWriter* writer, TextSink* sink) {
  OpenDocument(writer, sink, true, nullptr);
}

// Opening a document resets the size to 612 by 792, so this belongs after the open and before the
// call that writes the page objects.
void PDFSetPageSize(PdfWriter* writer, int width, int height) {
  if (writer == nullptr) return;
  writer->pageWidth = width;
  writer->pageHeight = height;
}

void PDFBeginObj(PdfWriter* writer, int n) { StartObject(writer, n); }

void PDFEndObj(PdfWriter* writer) {
  if (IsOpen(writer)) FileWrite(writer->file, "endobj\n\n");
}

void PDFBeginStream(PdfWriter* writer, int n) { PDFBeginStreamWith(writer, n, ""); }

void PDFBeginStreamWith(PdfWriter* writer, int n, const std::string& entries) {
  // After a refusal streamOpen stays false, so PDFEndStream patches nothing.
  if (!StartObject(writer, n)) return;
  FileWrite(writer->file, "<< ");
  if (!entries.empty()) FileWrite(writer->file, entries + " ");
  FileWrite(writer->file, "/Length ");
  // Taken just before the digits, and streamStart just after the line end of "stream"; the data is
  // counted from there.
  writer->lengthPos = CurrentOffset(writer);
  FileWrite(writer->file, "00000 >>\nstream\n");
  writer->streamStart = CurrentOffset(writer);
  writer->streamOpen = true;
}

void PDFEndStream(PdfWriter* writer) {
  if (!IsOpen(writer)) return;
  if (writer->streamOpen) {
    // Read before "endstream" is written, so that the keyword is not counted in the length.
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
  // Objects 1 to 6 are written here and 7 is the caller's content stream, so the font starts at 8.
  // It is set first because the page object refers to it.
  writer->titleFontObject = 8;
  WriteObject(writer, 1, CatalogOf(writer));
  WriteObject(writer, 2, kOutlines);
  WriteObject(writer, 3, kSinglePageTree);
  WriteObject(writer, 4, PageObject(writer, 5, 7));
  WriteObject(writer, 5, kFont);
  WriteObject(writer, 6, kProcSet);
}

void PDFMultiPageDoc(PdfWriter* writer, int n, int contents[]) {
  PDFMultiPageDocTurned(writer, n, contents, nullptr);
}

void PDFMultiPageDocTurned(PdfWriter* writer, int n, int contents[], const bool upright[]) {
  if (!IsOpen(writer) || contents == nullptr) return;
  // Checked before anything is written. The limit works out as (2000 - 6 - 5) / 2 = 994 pages,
  // whose title font would take objects 1994 to 1998.
  if (n < 1 || n > kPdfMaxPages) {
    Diagnostic(FormatText("PDFMultiPageDoc: %d pages out of range.\n", n));
    writer->failed = true;
    return;
  }
  // With n = 3 the pages are 6 to 8, their contents 9 to 11, and the title font starts at 12.
  writer->titleFontObject = 2 * n + 6;
  WriteObject(writer, 1, CatalogOf(writer));
  WriteObject(writer, 2, kOutlines);
  std::string pageTree = FormatText("<<\n/Type /Pages\n/Count %d\n/Kids [ ", n);
  for (int i = 0; i < n; ++i) pageTree += FormatText("        %d 0 R\n", 6 + i);
  pageTree += "      ]\n>>\n";
  WriteObject(writer, 3, pageTree);
  WriteObject(writer, 4, kFont);
  WriteObject(writer, 5, kProcSet);
  for (int i = 0; i < n; ++i) {
    // Set before the page is written, as the page refers to a content stream that does not exist
    // yet.
    contents[i] = n + 6 + i;
    WriteObject(writer, 6 + i,
                PageObject(writer, 4, contents[i], upright != nullptr && upright[i]));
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
  // The font's objects must come before the table, which lists only what has been recorded by
  // then; an object begun after this call would be missing from it.
  if (writer->titleFont != nullptr) WriteTitleFont(writer);
  writer->xrefOffset = CurrentOffset(writer);
  // Each entry has to be exactly 20 bytes, since readers find entry n by multiplying: ten digits,
  // " 00000 n" and the CR LF.
  FilePrintf(writer->file, "xref\n0 %d\n0000000000 65535 f\n", writer->objectCount);
  for (int n = 1; n < kPdfMaxObjects; ++n) {
    if (writer->offsets[n] == 0) continue;
    // "%010d 00000 n", one line per object.
    AppendInt(*writer->file, writer->offsets[n], 10, true);
    Append(*writer->file, " 00000 n\n");
  }
  FilePrintf(writer->file, "trailer\n<<\n/Size %d\n/Root 1 0 R\n>>\nstartxref\n%d\n",
             writer->objectCount, writer->xrefOffset);
}

// Clearing file makes later calls on this writer do nothing, and a second close return false.
bool PDFClose(PdfWriter* writer) {
  if (!IsOpen(writer)) return false;
  FileWrite(writer->file, "%%EOF\n");
  writer->file = nullptr;
  writer->objectCount = 0;
  return !writer->failed;
}

FileResult WritePdfFile(const std::string& path, const std::function<void(PdfWriter*)>& body,
                        const TitleFont* titleFont) {
  return WriteDocumentFile(path, false, titleFont, body);
}

FileResult WriteActualSizePdfFile(const std::string& path,
                                  const std::function<void(PdfWriter*)>& body,
                                  const TitleFont* titleFont) {
  return WriteDocumentFile(path, true, titleFont, body);
}

// Shares the writer's sink, so what is drawn through it counts towards the open stream's /Length.
// Use it between PDFBeginStream and PDFEndStream; the writer must not be null, and the result must
// not be used after PDFClose.
PlotStream PDFContentStream(const PdfWriter* writer) {
  PlotStream stream;
  stream.file = writer->file;
  stream.dialect = PdfDialect;
  stream.titleFont = writer->titleFont;
  return stream;
}
