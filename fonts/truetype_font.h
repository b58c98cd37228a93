// Reading a TrueType font file (outlines in 'glyf'): the glyph of a code
// point, a glyph's advance and outline, the font's metrics and names. Every
// read is checked against the file's bytes, so a damaged or hostile file is
// refused or reads as "no glyph", never out of bounds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A table of the file: its place in the file's bytes.
struct FontTable {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// The most bytes a font file is read with.
constexpr std::size_t kMostFontFileBytes = 64u << 20;

struct TrueTypeFont {
  std::string bytes;  // the whole file
  FontTable head, hhea, maxp, hmtx, loca, glyf, cmap, name, os2, post;
  std::uint32_t cmapSubtable = 0;  // offset in bytes of the Unicode subtable
  unsigned cmapFormat = 0;         // 4 (BMP) or 12 (all planes)
  unsigned unitsPerEm = 0;
  unsigned glyphCount = 0;
  unsigned horizontalMetrics = 0;  // hmtx's full entries (numberOfHMetrics)
  bool longLoca = false;
  int box[4] = {0, 0, 0, 0};  // xMin, yMin, xMax, yMax of every glyph, font units
  int ascent = 0;             // hhea's, font units above the baseline
  int descent = 0;            // below it, negative
  double italicAngle = 0;     // degrees counter-clockwise from upright
  bool restricted = false;    // its licence forbids embedding it
};

// Reads the TrueType font in bytes into *font. "" when it is one, else why
// not: "is not a TrueType font" (no 'glyf' outlines, a collection, too short
// or damaged tables, no Unicode character map), in words that follow the
// font's name.
std::string ReadTrueTypeFont(std::string bytes, TrueTypeFont* font);

// The glyph that shows code point `code`; 0 (the missing glyph) when none.
unsigned GlyphOfCodePoint(const TrueTypeFont& font, unsigned long code);

// A glyph's advance and left side bearing, font units; 0 for a glyph out of
// range.
int GlyphAdvance(const TrueTypeFont& font, unsigned glyph);
int GlyphLeftBearing(const TrueTypeFont& font, unsigned glyph);

// The bytes of a glyph's outline in 'glyf' (empty for a glyph without one,
// such as a space); false when its place in 'loca' lies outside 'glyf'.
bool GlyphOutline(const TrueTypeFont& font, unsigned glyph, std::string_view* outline);

// The glyphs a composite outline is made of, in order; none for a simple
// one. False when the outline is cut short.
bool OutlineComponents(std::string_view outline, std::vector<unsigned>* components);

// The font's PostScript name (name 6), letters, digits, "-" and "_" only;
// "" when it has none.
std::string PostScriptNameOf(const TrueTypeFont& font);

// Big-endian numbers at bytes[at]; the caller has checked that they lie
// within bytes.
inline unsigned ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) << 8 |
                               static_cast<unsigned char>(bytes[at + 1]));
}
inline int ReadS16(std::string_view bytes, std::size_t at) {
  const unsigned value = ReadU16(bytes, at);
  return value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}
inline std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(bytes, at)) << 16 | ReadU16(bytes, at + 2);
}
