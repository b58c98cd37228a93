// A small PDF 1.0 writer: numbered objects with their byte offsets, content
// streams whose /Length is patched in after the data, the fixed objects of a
// one-page and of an n-page document, and the cross-reference table. Every
// line ends with CR LF and every offset counts it as two bytes.
#pragma once

#include <string>

#include "files/output_file.h"

constexpr int kPdfMaxObjects = 2000;

struct PdfWriter {
  std::FILE* file = nullptr;  // null when no document is open
  int objectCount = 0;        // xref entries so far, entry 0 included
  int offsets[kPdfMaxObjects] = {};
  int xrefOffset = 0;
  int pageWidth = 0;  // MediaBox, points; kept from one document to the next
  int pageHeight = 0;
  int lengthPos = 0;  // offset of the open stream's reserved /Length digits
  int streamStart = 0;
  int streamEnd = 0;
  OutputFile output;  // the safe-writing state behind `file`
};

// Opens path and writes the header line; null, with a line on stderr, when the
// file cannot be created.
PdfWriter* PDFOpen(const std::string& path);
void PDFSetPageSize(PdfWriter* writer, int width, int height);
void PDFBeginObj(PdfWriter* writer, int n);
void PDFEndObj(PdfWriter* writer);
void PDFBeginStream(PdfWriter* writer, int n);
void PDFEndStream(PdfWriter* writer);
void PDFPrint(PdfWriter* writer, const char* text);
void PDFSinglePageDoc(PdfWriter* writer);
void PDFMultiPageDoc(PdfWriter* writer, int n, int contents[]);
void PDFPolyline(PdfWriter* writer, int count, const double x[], const double y[]);
void PDFWriteXref(PdfWriter* writer);
// Writes %%EOF and closes the document. Returns true when the whole file was
// written and put in place; false after any write error (nothing is left).
bool PDFClose(PdfWriter* writer);
