// A small PDF 1.0 writer: numbered objects with their byte offsets, content
// streams whose /Length is patched in after the data, the fixed objects of a
// one-page and of an n-page document, and the cross-reference table. Every
// line ends with CR LF and every offset counts it as two bytes.
//
// A PdfWriter is one document, a value of its caller's: PDFOpen on a sink,
// PDFSetPageSize, the fixed objects (PDFSinglePageDoc or PDFMultiPageDoc), one
// content stream per page (PDFBeginStream, the page's operators written
// straight into the sink `file`, PDFEndStream), PDFWriteXref, PDFClose.
// Offsets are the sink's (output/text_sink.h), and a /Length is filled in
// through it. WritePdfFile puts a document through the safe save.
#pragma once

#include <string>

#include <functional>

#include "fonts/title_font.h"
#include "output/file_result.h"
#include "output/text_sink.h"
#include "render/embedded_font.h"
#include "render/plot_stream.h"

constexpr int kPdfMaxObjects = 2000;  // object numbers 1 to 1999; entry 0 is the free-list head
// Pages of one PDFMultiPageDoc: pages 6 .. 5 + n, their contents up to
// 2n + 5 and a title font's objects after them stay below 2000.
constexpr int kPdfMaxPages = (kPdfMaxObjects - 6 - kPdfTitleFontObjects) / 2;

struct PdfWriter {
  TextSink* file = nullptr;  // &sink while a document is open, else null
  int objectCount = 0;        // xref entries so far, entry 0 included
  int offsets[kPdfMaxObjects] = {};  // byte offset of object n; 0: not defined
  int xrefOffset = 0;
  int pageWidth = 612;  // MediaBox, points
  int pageHeight = 792;
  int lengthPos = 0;  // offset of the open stream's reserved /Length digits
  int streamStart = 0;
  int streamEnd = 0;
  bool streamOpen = false;  // a PDFBeginStream waits for its PDFEndStream
  // An offset did not fit the table, a stream's length could not be filled
  // in, or an object number or page count was refused: PDFClose then
  // says the document must not be kept.
  bool failed = false;
  // The catalog asks viewers to print at actual size (a PDF 1.6 entry).
  bool actualSize = false;
  // The embedded font of the titles beyond MacRoman, or null; its objects
  // follow the last page's content, from titleFontObject on, and every page
  // names it as font F2.
  const TitleFont* titleFont = nullptr;
  int titleFontObject = 0;
};

// Starts the document on sink (not null) and writes the header line
// "%PDF-1.0".
void PDFOpen(PdfWriter* writer, TextSink* sink);

// PDFOpen for a document meant to be printed at 100 %: the header line
// "%PDF-1.6", and a catalog that says /ViewerPreferences << /PrintScaling
// /None >>, so that viewers offer actual size rather than fit to page.
void PDFOpenActualSize(PdfWriter* writer, TextSink* sink);

// MediaBox of the pages written from now on, in points; nothing is written.
void PDFSetPageSize(PdfWriter* writer, int width, int height);

// Begins object n ("n 0 obj") and records its offset. Refused, with nothing
// written or recorded, one line on stderr, and the document marked failed so
// that PDFClose discards it:
//   n >= 2000: "PDFBeginObj: object %d too large."
//   n < 0:     "PDFBeginObj: object %d too small."
//   n == 0 or n already in this document: "PDFBeginObj: object %d already defined!"
void PDFBeginObj(PdfWriter* writer, int n);
// Writes "endobj" and an empty line.
void PDFEndObj(PdfWriter* writer);

// Begins object n as a content stream, with the checks of PDFBeginObj; the
// /Length is reserved as five digits.
void PDFBeginStream(PdfWriter* writer, int n);
// The same with more entries in the stream's dictionary, before its /Length
// ("/Filter /ASCIIHexDecode").
void PDFBeginStreamWith(PdfWriter* writer, int n, const std::string& entries);
// Ends the stream and its object. The /Length is the exact byte count of the
// data (CR LF counting two), written "%05d". A stream of 100000 bytes or more
// gets its longer number: the field is widened by moving the stream's bytes
// once. After a refused PDFBeginStream no earlier length is touched.
void PDFEndStream(PdfWriter* writer);

// Writes text as it is (each "\n" as CR LF).
void PDFPrint(PdfWriter* writer, const char* text);

// Objects 1 to 6 of a one-page document (catalog, outlines, page tree, the
// page, the Helvetica font F1 in MacRoman, the ProcSet); the caller writes
// object 7, the page's content stream. A title font's objects are 8 on.
void PDFSinglePageDoc(PdfWriter* writer);
// Objects 1 to 5 + n of an n-page document; contents[i] receives the object
// number (n + 6 + i) of page i's content stream, which the caller writes in
// that order. A title font's objects are 2n + 6 on. n from 1 to kPdfMaxPages; another n writes nothing, puts
// "PDFMultiPageDoc: %d pages out of range." on stderr and fails the document.
void PDFMultiPageDoc(PdfWriter* writer, int n, int contents[]);
// The same with page i upright where upright[i] is true: its MediaBox has
// the page size's width and height swapped. upright holds n flags, or is
// null for none.
void PDFMultiPageDocTurned(PdfWriter* writer, int n, int contents[], const bool upright[]);

// One stroked path through count points (x, y in the current user space),
// stroked and restarted every 20 segments at the shared point. Nothing for a
// count below 1.
void PDFPolyline(PdfWriter* writer, int count, const double x[], const double y[]);

// The title font's objects, when the document has one, then the
// cross-reference table (one subsection from 0) and the trailer.
void PDFWriteXref(PdfWriter* writer);

// Writes %%EOF and ends the document. Returns false when it must not be kept:
// an object or page count was refused or an offset or length did not fit.
bool PDFClose(PdfWriter* writer);

// Writes path (output/file_result.h WriteSinkFile): a document opened on the
// file, `body` writing everything between the header and %%EOF. When the file
// cannot be opened, "PDFOpen: can't open '%s'" goes to stderr. With a title
// font the document embeds it and declares PDF 1.3 ("%PDF-1.3").
FileResult WritePdfFile(const std::string& path, const std::function<void(PdfWriter*)>& body,
                        const TitleFont* titleFont = nullptr);
// WritePdfFile for a document opened with PDFOpenActualSize.
FileResult WriteActualSizePdfFile(const std::string& path,
                                  const std::function<void(PdfWriter*)>& body,
                                  const TitleFont* titleFont = nullptr);

// The stream through which a page's content is written into the open
// document: its sink, the PDF dialect and its title font.
PlotStream PDFContentStream(const PdfWriter* writer);
