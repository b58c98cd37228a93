// The Type 42 font's sfnts strings: a font file larger than one PostScript
// string is cut only where the subset may be cut, each piece at most 65534
// bytes, and the pieces together are the file.
#include "render/embedded_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bytes of each "<...>" string of the resource's sfnts array.
std::vector<std::string> SfntsStrings(const std::string& resource) {
  std::vector<std::string> strings;
  std::size_t at = resource.find("/sfnts [");
  for (at = resource.find('<', at); at != std::string::npos; at = resource.find('<', at + 1)) {
    const std::size_t close = resource.find('>', at);
    std::string hex;
    for (std::size_t k = at + 1; k < close; ++k)
      if (resource[k] != '\n') hex += resource[k];
    std::string bytes;
    for (std::size_t k = 0; k + 1 < hex.size(); k += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    strings.push_back(bytes);
    at = close;
  }
  return strings;
}

TEST(EmbeddedFont, SfntsStringsAreCutAtBreaksWithinAPostScriptString) {
  TitleFont font;
  font.name = "ABCDEF+Test";
  font.unitsPerEm = 1000;
  // 200000 bytes, breaks 4000 bytes apart but for one stretch of 60000.
  for (std::size_t i = 0; i < 200000; ++i) font.program.bytes += static_cast<char>(i * 7 % 251);
  for (std::uint32_t b = 0; b < 200000; b += b == 40000 ? 60000 : 4000) font.program.breaks.push_back(b);
  font.program.breaks.push_back(200000);
  const std::vector<std::string> strings = SfntsStrings(PsTitleFontResource(font));
  ASSERT_GE(strings.size(), 4u);
  std::string joined;
  for (const std::string& piece : strings) {
    EXPECT_LE(piece.size(), 65534u);
    const std::uint32_t start = static_cast<std::uint32_t>(joined.size());
    EXPECT_NE(std::find(font.program.breaks.begin(), font.program.breaks.end(), start),
              font.program.breaks.end())
        << "a piece starts at " << start;
    joined += piece;
  }
  EXPECT_EQ(joined, font.program.bytes);
}

}  // namespace
