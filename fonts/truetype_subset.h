// A subset of a TrueType font: a new, smaller font file holding only the
// glyphs a document shows, as PDF and PostScript embed it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/truetype_font.h"

// The most bytes between two breaks of a subset: a PostScript string holds
// at most 65535, and each piece keeps an even length.
constexpr std::uint32_t kMostPieceBytes = 65532;

struct FontSubset {
  std::string bytes;               // the subset's font file
  std::vector<unsigned> oldGlyph;  // the source font's glyph of each new glyph; [0] is 0
  // Offsets in bytes where the file may be cut into pieces for PostScript:
  // the start of each table and of each glyph in 'glyf', ascending, from 0,
  // the file's size last.
  std::vector<std::uint32_t> breaks;
};

// Builds the subset of `glyphs` (the source font's numbers) into *subset.
// The subset holds the missing glyph 0 first, then the glyphs asked for and
// those their composite outlines are made of, in the source's order; its
// glyphs keep their outlines and metrics, without hinting instructions; its
// tables are 'glyf', 'head', 'hhea', 'hmtx', 'loca' and 'maxp', with the
// checksums the format asks for. "" when built, else why not: "has damaged
// outlines", or "has a glyph or table too large to embed" (more than
// kMostPieceBytes between two breaks).
std::string SubsetTrueTypeFont(const TrueTypeFont& font, const std::vector<unsigned>& glyphs,
                               FontSubset* subset);

// The new glyph of the source's glyph `old`; 0 when the subset lacks it.
unsigned NewGlyphOf(const FontSubset& subset, unsigned old);
