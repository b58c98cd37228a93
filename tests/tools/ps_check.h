// Ghostscript as the consumer of our PostScript: render every page of a file
// to grey images and measure on them. Ghostscript may exit 0 after an error,
// so a file is accepted only when it exits 0 AND prints nothing under -q.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "pages/paper.h"
#include "tests/tools/test_support.h"

namespace ps_check {

// A paper's name for labels: "letter", "a0", "600x900mm".
inline std::string GsPaperName(const Paper& paper) {
  std::string name = MediaName(paper);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// The paper Ghostscript starts from: the four papers it knows by the names
// they have always been rendered with, any other by its sides in points.
inline std::string GsPaperOption(const Paper& paper) {
  for (PaperSize named : {Letter, Legal, A3, A4})
    if (paper == Paper(named)) return "-sPAPERSIZE=" + GsPaperName(paper);
  return "-dDEVICEWIDTHPOINTS=" + std::to_string(paper.widthPt) +
         " -dDEVICEHEIGHTPOINTS=" + std::to_string(paper.heightPt);
}

// An 8-bit grey raster, row 0 at the top; 255 is white.
struct GrayImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  int At(int column, int row) const { return pixels[static_cast<std::size_t>(row) * width + column]; }
};

// Reads a binary PGM (P5, maxval 255) as Ghostscript's pgmraw device writes
// it: the magic, a comment line, width and height, maxval, one blank, pixels.
inline bool ReadPgm(const std::string& path, GrayImage* image) {
  const std::string bytes = testing_support::ReadWholeFile(path);
  std::size_t at = 0;
  std::vector<long> numbers;  // width, height, maxval
  if (bytes.compare(0, 2, "P5") != 0) return false;
  at = 2;
  while (numbers.size() < 3 && at < bytes.size()) {
    const char c = bytes[at];
    if (c == '#') {
      const std::size_t end = bytes.find('\n', at);
      if (end == std::string::npos) return false;
      at = end + 1;
    } else if (c >= '0' && c <= '9') {
      long value = 0;
      while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && value < 1000000) {
        value = value * 10 + (bytes[at++] - '0');
      }
      numbers.push_back(value);
    } else {
      ++at;
    }
  }
  if (numbers.size() < 3 || numbers[2] != 255 || numbers[0] <= 0 || numbers[1] <= 0) return false;
  const std::size_t size = static_cast<std::size_t>(numbers[0]) * numbers[1];
  const std::size_t start = at + 1;
  if (bytes.size() < start + size) return false;
  image->width = static_cast<int>(numbers[0]);
  image->height = static_cast<int>(numbers[1]);
  image->pixels.assign(bytes.begin() + start, bytes.begin() + start + size);
  return true;
}

struct Rendering {
  int exitCode = -1;
  std::string messages;  // everything Ghostscript printed
  std::vector<GrayImage> pages;
  bool Clean() const { return exitCode == 0 && messages.empty(); }
};

// Renders every page of psPath on the given paper at dpi into workDir (which
// the caller creates and removes).
inline Rendering RenderPostScript(const std::string& psPath, const Paper& paper, int dpi,
                                  const std::string& workDir) {
  using testing_support::ShellQuote;
  const std::string pattern = workDir + "/page-%d.pgm";
  Rendering rendering;
  const auto run = testing_support::RunCommand(
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r" + std::to_string(dpi) +
      " " + GsPaperOption(paper) + " -sOutputFile=" + ShellQuote(pattern) + " " +
      ShellQuote(psPath) + " </dev/null");
  rendering.exitCode = run.exitCode;
  rendering.messages = run.output;
  // A tiled template holds up to 500 sheets and its assembly page.
  constexpr int kMostPages = 600;
  for (int page = 1; page <= kMostPages; ++page) {
    const std::string file = workDir + "/page-" + std::to_string(page) + ".pgm";
    GrayImage image;
    if (!testing_support::FileExists(file) || !ReadPgm(file, &image)) break;
    rendering.pages.push_back(image);
    std::remove(file.c_str());
  }
  return rendering;
}

// Renders only page `page` (from 1) of psPath at dpi into *image; false when
// Ghostscript fails, prints anything or leaves no readable image.
inline bool RenderPostScriptPage(const std::string& psPath, const Paper& paper, int dpi, int page,
                                 const std::string& workDir, GrayImage* image) {
  using testing_support::ShellQuote;
  const std::string file = workDir + "/one-page.pgm";
  const std::string number = std::to_string(page);
  const auto run = testing_support::RunCommand(
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r" + std::to_string(dpi) +
      " -dFirstPage=" + number + " -dLastPage=" + number + " " + GsPaperOption(paper) +
      " -sOutputFile=" + ShellQuote(file) + " " + ShellQuote(psPath) + " </dev/null");
  const bool read = run.exitCode == 0 && run.output.empty() && ReadPgm(file, image);
  std::remove(file.c_str());
  return read;
}

// The text Ghostscript finds on the pages, as UTF-8.
inline std::string ExtractText(const std::string& psPath, const Paper& paper) {
  return testing_support::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite " +
                                     GsPaperOption(paper) + " -sOutputFile=- " +
                                     testing_support::ShellQuote(psPath) + " </dev/null")
      .output;
}

// Where a point of the landscape page (mm from its lower left corner, x along
// the long side) lands on the upright raster that Ghostscript renders: the
// landscape x runs up the raster, its y leftward from the right edge. Uses
// the true 72 / 25.4 points per mm, so a drawing that is not full size shows.
struct RasterPoint {
  double column;
  double row;
};
inline RasterPoint LandscapeToRaster(const GrayImage& image, int dpi, double xMm, double yMm) {
  const double pixelsPerMm = dpi / 25.4;
  return {image.width - yMm * pixelsPerMm, image.height - xMm * pixelsPerMm};
}

// The longest run of non-white pixels in one raster column.
struct Run {
  int start = 0;  // first row
  int length = 0;
};
inline Run LongestInkRunInColumn(const GrayImage& image, int column) {
  Run best, current;
  for (int row = 0; row < image.height; ++row) {
    if (image.At(column, row) < 255) {
      if (current.length == 0) current.start = row;
      ++current.length;
      if (current.length > best.length) best = current;
    } else {
      current.length = 0;
    }
  }
  return best;
}

}  // namespace ps_check
