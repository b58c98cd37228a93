// Tiled PDF templates as someone laying out the sheets reads them: each
// sheet's window in drawing coordinates from what its margin prints ("x
// -539.1 to -262.0 mm, y 145.0 to 319.9 mm"), its page rendered by poppler,
// and whether points of the curve are inked on some sheet.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace tiled_sheets {

// The text poppler extracts from one page (from 1) of the PDF at path.
inline std::string PdfPageText(const std::string& path, int page) {
  const std::string number = std::to_string(page);
  return testing_support::RunCommand("pdftotext -enc UTF-8 -f " + number + " -l " + number + " " +
                                     testing_support::ShellQuote(path) + " -")
      .output;
}

// A sheet's window in drawing coordinates, as its margin prints it (the first
// one in text, which may hold other pages' text after it).
struct Window {
  double left = 0, right = 0, bottom = 0, top = 0;
  bool found = false;
};
inline Window WindowPrinted(const std::string& text, const char* unit) {
  Window w;
  const std::string form = std::string("x %lf to %lf ") + unit + ", y %lf to %lf " + unit;
  for (std::size_t at = text.find("x "); at != std::string::npos; at = text.find("x ", at + 1)) {
    if (std::sscanf(text.c_str() + at, form.c_str(), &w.left, &w.right, &w.bottom, &w.top) == 4) {
      w.found = true;
      return w;
    }
  }
  return w;
}

// A landscape page's pixels: i along the long side from the left edge, j up
// from the lower edge; 255 is white.
struct Page {
  int length = 0, height = 0;
  std::vector<unsigned char> pixels;
  int At(int i, int j) const { return pixels[static_cast<std::size_t>(j) * length + i]; }
  bool Black(int i, int j) const {
    return i >= 0 && j >= 0 && i < length && j < height && At(i, j) < 64;
  }
};

inline Page FromPdf(const pdf_check::GrayPage& image) {
  Page page{image.width, image.height, {}};
  page.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i)
      page.pixels[static_cast<std::size_t>(j) * page.length + i] =
          static_cast<unsigned char>(image.At(i, image.height - 1 - j));
  return page;
}

inline bool RenderPdf(const std::string& path, int page, int dpi,
                      const testing_support::TempDir& dir, Page* out) {
  pdf_check::GrayPage image;
  if (!pdf_check::RenderPage(path, page, dpi, dir.File("page"), &image)) return false;
  *out = FromPdf(image);
  return true;
}

// The sheets of a tiled PDF (pages 2 to sheets + 1 after the assembly page),
// each with its printed window in mm and its page rendered at 20 dpi.
struct Sheets {
  std::vector<Window> windows;
  std::vector<Page> pages;
  std::string fault;  // "" when every sheet was read and rendered
};
inline Sheets ReadSheets(const std::string& path, int sheets, const testing_support::TempDir& dir) {
  Sheets read;
  for (int page = 2; page <= sheets + 1 && read.fault.empty(); ++page) {
    read.windows.push_back(WindowPrinted(PdfPageText(path, page), "mm"));
    read.pages.emplace_back();
    if (!read.windows.back().found) read.fault = "no window printed on page " + std::to_string(page);
    else if (!RenderPdf(path, page, 20, dir, &read.pages.back()))
      read.fault = "page " + std::to_string(page) + " not rendered";
  }
  return read;
}

// Whether the point (x, y) of the drawing, mm, is inked on some sheet at the
// place its printed window gives: the window's lower left corner lies 10 mm
// from the page's left edge and 25 mm from its lower edge; at 20 dpi a pixel
// is 1.27 mm, and two pixels of slack are allowed.
inline bool InkedOnSomeSheet(const Sheets& sheets, double x, double y) {
  const double pixelsPerMm = 20 / 25.4;
  for (std::size_t s = 0; s < sheets.windows.size(); ++s) {
    const Window& w = sheets.windows[s];
    if (x < w.left || x > w.right || y < w.bottom || y > w.top) continue;
    const int i = static_cast<int>((10 + x - w.left) * pixelsPerMm);
    const int j = static_cast<int>((25 + y - w.bottom) * pixelsPerMm);
    for (int di = -2; di <= 2; ++di)
      for (int dj = -2; dj <= 2; ++dj)
        if (sheets.pages[s].Black(i + di, j + dj)) return true;
  }
  return false;
}

}  // namespace tiled_sheets
