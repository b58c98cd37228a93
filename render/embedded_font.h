// The title font (fonts/title_font.h) as the two page dialects embed and
// show it: in PDF a CID-keyed Type 0 font (CIDFontType2, Identity-H) with
// its widths and a ToUnicode map, in PostScript a Type 42 font whose glyphs
// are named uniXXXX, so that text extraction gives the characters back.
// Texts end lines with "\n", written as CR LF by the sink.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fonts/title_font.h"

// The PDF string of text in the title font: "<" and each glyph's identifier
// as four hex digits, ">"; a character the font lacks shows its missing
// glyph.
std::string PdfTitleFontString(const TitleFont& font, const std::string& text);

// The objects a PDF needs for the font, in their order from object `first`:
// the Type 0 font (the one a page's resources name), its CIDFontType2 font,
// the font descriptor, the font file (a stream in ASCIIHex) and the ToUnicode
// map (a stream).
constexpr int kPdfTitleFontObjects = 5;
struct PdfFontObject {
  bool stream;          // a stream: `entries` go before its /Length, `body` is its data
  std::string entries;  // a stream's dictionary entries other than /Length
  std::string body;     // the object's dictionary, or the stream's data
};
std::vector<PdfFontObject> PdfTitleFontObjects(const TitleFont& font, int first);

// A Type 42 font shows at most this many glyphs, one byte a glyph.
constexpr std::size_t kMostPsTitleGlyphs = 255;

// The PostScript string of text in the title font: "<", each glyph's code as
// two hex digits, ">".
std::string PsTitleFontString(const TitleFont& font, const std::string& text);

// The font's definition for a PostScript document's setup, from
// "%%BeginResource: font NAME" to "%%EndResource": its font file in sfnts
// strings of at most 65534 bytes, each cut at a table or a glyph; defined
// under the font's name. The font shows at most kMostPsTitleGlyphs glyphs.
std::string PsTitleFontResource(const TitleFont& font);
