// Checks of a written PDF by its real consumers and by its own bytes, and the
// page rendering and text extraction that tests measure with.
//
// No single tool catches every fault: qpdf misses a /Length one or two bytes
// too long, pdftoppm and gs print complaints but exit 0. A file is accepted
// only when qpdf --check passes without warnings, Ghostscript renders it with
// PDFSTOPONERROR and prints nothing, pdftoppm prints nothing, and the /Length
// of every stream and every cross-reference entry are exact.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace pdf_check {

// Every line of this program's files ends with CR LF.
inline std::string CheckLineEnds(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
      return "bare LF at byte " + std::to_string(i) + "\n";
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
      return "bare CR at byte " + std::to_string(i) + "\n";
  }
  return "";
}

// Reads the decimal digits at bytes[at]; false when there are none (or too many).
inline bool ReadNumber(const std::string& bytes, std::size_t at, long* value, std::size_t* end) {
  std::size_t i = at;
  while (i < bytes.size() && i - at < 12 && bytes[i] >= '0' && bytes[i] <= '9') ++i;
  if (i == at || i - at >= 12) return false;
  *value = std::strtol(bytes.substr(at, i - at).c_str(), nullptr, 10);
  *end = i;
  return true;
}

inline bool HasAt(const std::string& bytes, long at, const std::string& text) {
  return at >= 0 && static_cast<std::size_t>(at) <= bytes.size() &&
         bytes.compare(static_cast<std::size_t>(at), text.size(), text) == 0;
}

// Each "/Length N >>" stream holds exactly N bytes between the line end after
// "stream" and "endstream".
inline std::string CheckStreamLengths(const std::string& bytes) {
  std::string faults;
  int streams = 0;
  for (std::size_t at = bytes.find("/Length "); at != std::string::npos;
       at = bytes.find("/Length ", at + 1)) {
    long length = 0;
    std::size_t end = 0;
    if (!ReadNumber(bytes, at + 8, &length, &end)) {
      faults += "unreadable /Length at byte " + std::to_string(at) + "\n";
      continue;
    }
    ++streams;
    const std::string opening = " >>\r\nstream\r\n";
    if (!HasAt(bytes, static_cast<long>(end), opening)) {
      faults += "no stream after /Length at byte " + std::to_string(at) + "\n";
      continue;
    }
    const long start = static_cast<long>(end + opening.size());
    if (!HasAt(bytes, start + length, "endstream\r\nendobj\r\n"))
      faults += "/Length " + std::to_string(length) + " at byte " + std::to_string(at) +
                " is not the stream's byte count\n";
  }
  if (streams == 0) faults += "no content stream\n";
  return faults;
}

// The cross-reference table: found through startxref, one subsection from 0
// whose count equals /Size and the number of objects in the file, every entry
// 20 bytes and pointing at "n 0 obj".
inline std::string CheckCrossReference(const std::string& bytes) {
  const std::size_t startxref = bytes.rfind("\r\nstartxref\r\n");
  if (startxref == std::string::npos) return "no startxref\n";
  long xref = 0;
  std::size_t end = 0;
  if (!ReadNumber(bytes, startxref + 13, &xref, &end)) return "unreadable startxref\n";
  if (bytes.compare(end, std::string::npos, "\r\n%%EOF\r\n") != 0)
    return "the file does not end with startxref and %%EOF\n";
  if (!HasAt(bytes, xref, "xref\r\n0 ")) return "startxref does not point at xref\n";
  long count = 0;
  if (!ReadNumber(bytes, static_cast<std::size_t>(xref) + 8, &count, &end) ||
      !HasAt(bytes, static_cast<long>(end), "\r\n"))
    return "unreadable xref subsection\n";
  const std::size_t entries = end + 2;
  if (!HasAt(bytes, static_cast<long>(entries), "0000000000 65535 f\r\n"))
    return "entry 0 is not the free-list head\n";
  std::string faults;
  for (long n = 1; n < count; ++n) {
    const std::size_t at = entries + static_cast<std::size_t>(n) * 20;
    long offset = 0;
    std::size_t digitsEnd = 0;
    if (!ReadNumber(bytes, at, &offset, &digitsEnd) || digitsEnd != at + 10 ||
        !HasAt(bytes, static_cast<long>(digitsEnd), " 00000 n\r\n")) {
      faults += "entry " + std::to_string(n) + " is not a 20-byte in-use entry\n";
      continue;
    }
    if (!HasAt(bytes, offset, std::to_string(n) + " 0 obj\r\n"))
      faults += "entry " + std::to_string(n) + " does not point at its object\n";
  }
  const std::size_t trailer = entries + static_cast<std::size_t>(count) * 20;
  if (!HasAt(bytes, static_cast<long>(trailer),
             "trailer\r\n<<\r\n/Size " + std::to_string(count) + "\r\n"))
    faults += "no trailer with /Size " + std::to_string(count) + " after the entries\n";
  long objects = 0;
  for (std::size_t at = bytes.find(" 0 obj\r\n"); at != std::string::npos;
       at = bytes.find(" 0 obj\r\n", at + 1))
    ++objects;
  if (objects != count - 1)
    faults += std::to_string(objects) + " objects but " + std::to_string(count) + " entries\n";
  return faults;
}

// Runs a consumer; a fault when it exits non-zero or prints anything.
inline std::string QuietConsumer(const std::string& name, const std::string& command) {
  const testing_support::CommandResult run = testing_support::RunCommand(command);
  if (run.exitCode == 0 && run.output.empty()) return "";
  return name + " (exit " + std::to_string(run.exitCode) + "): " + run.output + "\n";
}

// Every fault found in the PDF at path, one per line; empty when it is good.
inline std::string CheckPdf(const std::string& path) {
  const std::string bytes = testing_support::ReadWholeFile(path);
  if (bytes.empty()) return "no file or empty file " + path + "\n";
  std::string faults;
  // 1.3 for an embedded title font, 1.6 for the pages meant to be printed
  // at actual size (/PrintScaling).
  if (bytes.compare(0, 10, "%PDF-1.0\r\n") != 0 && bytes.compare(0, 10, "%PDF-1.3\r\n") != 0 &&
      bytes.compare(0, 10, "%PDF-1.6\r\n") != 0)
    faults += "no %PDF-1.0, %PDF-1.3 or %PDF-1.6 header line\n";
  faults += CheckLineEnds(bytes) + CheckStreamLengths(bytes) + CheckCrossReference(bytes);
  const std::string file = testing_support::ShellQuote(path);
  const testing_support::CommandResult qpdf = testing_support::RunCommand("qpdf --check " + file);
  if (qpdf.exitCode != 0)
    faults += "qpdf (exit " + std::to_string(qpdf.exitCode) + "): " + qpdf.output + "\n";
  faults += QuietConsumer(
      "gs", "gs -q -dSAFER -dBATCH -dNOPAUSE -dPDFSTOPONERROR -sDEVICE=nullpage " + file);
  // Only pdftoppm's stderr: the rendered pages go to /dev/null.
  faults += QuietConsumer("pdftoppm", "{ pdftoppm -r 20 " + file + " 2>&1 >/dev/null; }");
  return faults;
}

// A page rendered as 8-bit gray, row by row from the top; 255 is white.
struct GrayPage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Renders one page (from 1) at dpi without anti-aliasing, through a PGM file
// at outputRoot + ".pgm". False when pdftoppm fails or the image is unreadable.
inline bool RenderPage(const std::string& path, int page, int dpi, const std::string& outputRoot,
                       GrayPage* image) {
  const std::string number = std::to_string(page);
  const testing_support::CommandResult run = testing_support::RunCommand(
      "pdftoppm -gray -aa no -aaVector no -singlefile -r " + std::to_string(dpi) + " -f " +
      number + " -l " + number + " " + testing_support::ShellQuote(path) + " " +
      testing_support::ShellQuote(outputRoot));
  if (run.exitCode != 0) return false;
  const std::string pgm = testing_support::ReadWholeFile(outputRoot + ".pgm");
  // Header as pdftoppm writes it: "P5\n<width> <height>\n255\n".
  int width = 0, height = 0, maximum = 0, headerLength = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &maximum, &headerLength) != 3 ||
      maximum != 255 || width <= 0 || height <= 0)
    return false;
  const std::size_t start = static_cast<std::size_t>(headerLength) + 1;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (pgm.size() < start + size) return false;
  image->width = width;
  image->height = height;
  image->pixels.assign(pgm.begin() + static_cast<long>(start),
                       pgm.begin() + static_cast<long>(start + size));
  return true;
}

// The text of every page as poppler extracts it, in UTF-8.
inline std::string PageText(const std::string& path) {
  return testing_support::RunCommand("pdftotext -enc UTF-8 " + testing_support::ShellQuote(path) +
                                     " -")
      .output;
}

}  // namespace pdf_check
