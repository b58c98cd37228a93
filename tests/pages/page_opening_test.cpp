// Every layout opens its pages through OpenPage, which draws the printer's
// correction: no file of pages/ but page_opening.cpp begins a PostScript page
// or a PDF content stream itself, so that a layout cannot forget the
// correction. (That each layout's pages carry it is measured on the files in
// calibration_page_test.cpp.)
#include "pages/page_opening.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/test_support.h"

namespace {

TEST(PageOpening, NoLayoutBeginsAPageButThroughOpenPage) {
  const std::filesystem::path pages = std::filesystem::path(DIDOVAVUZ_SOURCE_DIR) / "pages";
  int sources = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pages)) {
    if (entry.path().extension() != ".cpp") continue;
    ++sources;
    // The opening itself, and the correction it draws.
    const std::string name = entry.path().filename().string();
    if (name == "page_opening.cpp" || name == "printer_correction.cpp") continue;
    const std::string text = testing_support::ReadWholeFile(entry.path().string());
    for (const char* opener : {"WritePSLandscapePage(", "WritePSUprightPage(", "PDFBeginStream(",
                               "WritePSPageHeader(", "WriteCorrectionStart("})
      EXPECT_EQ(text.find(opener), std::string::npos) << entry.path().filename() << ": " << opener;
  }
  EXPECT_GT(sources, 10);
}

}  // namespace
