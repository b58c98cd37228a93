// The font through which the templates print a title that their own one-byte
// encodings cannot: a subset of DejaVu Sans (or of the TrueType font the
// build names instead) holding the glyphs of the texts that show the title.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fonts/truetype_subset.h"

// The font file read when a request names none: Debian's fonts-dejavu-core
// DejaVu Sans, unless the build was told of another.
const char* DefaultTitleFontPath();

// The characters a text shows through the title font, in order: its code
// points, each control character (a pasted tab or line end) as a space and
// each byte that is not part of valid UTF-8 as "?", as the one-byte
// encodings show such a byte.
std::vector<unsigned long> TitleCodePoints(const std::string& text);

struct ShownGlyph {
  unsigned glyph;           // in the subset: the PDF's character identifier too
  unsigned long codePoint;  // the first character it shows, for text extraction
  int advance;              // font units
};

struct TitleFont {
  std::string name;     // "ABCDEF+DejaVuSans": a subset's name, its tag made from its characters
  FontSubset program;   // the font file embedded
  unsigned unitsPerEm = 0;
  int box[4] = {0, 0, 0, 0};  // font units
  int ascent = 0, descent = 0, capHeight = 0;
  double italicAngle = 0;
  std::vector<ShownGlyph> shown;  // every glyph the texts show, by glyph, ascending
  // Each character the texts show and its glyph's index in `shown`, by code point.
  std::vector<std::pair<unsigned long, std::size_t>> characters;
};

// The glyph that shows code point `code`, or null when the font was not made
// for that character.
const ShownGlyph* ShownGlyphOf(const TitleFont& font, unsigned long code);
// True when the font shows every character of text.
bool TitleFontShows(const TitleFont& font, const std::string& text);
// The advance of text, in the units of `size` (the type's size).
double TitleTextWidth(const TitleFont& font, const std::string& text, double size);

struct TitleFontLoad {
  std::shared_ptr<const TitleFont> font;  // null when refused
  std::string refusal;
};

// Reads the font file at path (DefaultTitleFontPath() when path is empty) and
// makes its subset for every character of texts. Refused, with the first
// reason in this order:
//   "the title needs the template font, which can't be read from 'PATH'"
//   "the template font 'PATH' is not a TrueType font"
//   "the template font 'PATH' does not allow embedding"
//   "the title's U+4E2D has no glyph in the template font" (the first
//     character, in the texts' order, that the font lacks)
//   "the template font 'PATH' has damaged outlines", or "... has a glyph or
//     table too large to embed"
TitleFontLoad LoadTitleFont(const std::string& path, const std::vector<std::string>& texts);
