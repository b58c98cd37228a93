/*
 * Turns the bytes of a TrueType file into a TrueTypeFont and answers questions about its glyphs.
 * ReadTrueTypeFont comes first: it takes over the bytes, locates the tables, checks their sizes
 * against the glyph and metric counts, and picks one character map. The lookups after it read
 * through views into those bytes and lean on these checks, so they need a font for which it
 * returned "". A code point goes through GlyphOfCodePoint to a glyph number, which then selects an
 * advance, a bearing or an outline. Glyph 0 stands for "not found" throughout.
 */
#include "fonts/truetype_font.h"

#include <utility>

namespace {

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kAppleTrueType = 0x74727565;  // "true"
constexpr std::uint32_t kHeadMagic = 0x5F0F3CF5;

// bytes[at, at + size) lies within a text of `length` bytes.
bool Within(std::size_t length, std::size_t at, std::size_t size) {
  // Subtracts instead of adding at + size, so a huge size read from the file can't wrap round and
  // pass: with length 100, at 90 and size 20, the test is 20 <= 10, which fails.
  return at <= length && size <= length - at;
}

// Packs four characters with the first one highest, the way ReadU32 reads a tag from the
// directory, so the two compare as plain numbers: "glyf" gives 0x676C7966.
std::uint32_t Tag(const char name[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

// The bytes of a table.
std::string_view TableBytes(const TrueTypeFont& font, const FontTable& table) {
  // A table the directory lacks keeps offset 0 and length 0 and so reads as an empty view; callers
  // test the size to notice it. The view points into font.bytes and lasts no longer than they do.
  return std::string_view(font.bytes).substr(table.offset, table.length);
}

// Finds the tables this reader uses in the table directory.
bool ReadDirectory(TrueTypeFont* font) {
  const std::string_view bytes = font->bytes;
  if (bytes.size() < 12) return false;
  const std::uint32_t version = ReadU32(bytes, 0);
  // Collections and fonts with CFF outlines open with other tags, so they are refused here.
  if (version != kTrueTypeVersion && version != kAppleTrueType) return false;
  const unsigned tables = ReadU16(bytes, 4);
  if (!Within(bytes.size(), 12, std::size_t{16} * tables)) return false;
  const std::pair<const char*, FontTable*> wanted[] = {
      {"head", &font->head}, {"hhea", &font->hhea}, {"maxp", &font->maxp},
      {"hmtx", &font->hmtx}, {"loca", &font->loca}, {"glyf", &font->glyf},
      {"cmap", &font->cmap}, {"name", &font->name}, {"OS/2", &font->os2},
      {"post", &font->post}};
  for (unsigned i = 0; i < tables; ++i) {
    // An entry is 16 bytes: tag, checksum, offset, length. The checksum at entry + 4 is not
    // compared.
    const std::size_t entry = 12 + std::size_t{16} * i;
    const std::uint32_t tag = ReadU32(bytes, entry);
    const FontTable table = {ReadU32(bytes, entry + 8), ReadU32(bytes, entry + 12)};
    // Applies to tables this reader doesn't use as well: one entry that points outside the file
    // refuses the whole font. TableBytes relies on it, since its substr would throw for an offset
    // beyond the bytes.
    if (!Within(bytes.size(), table.offset, table.length)) return false;
    // If a tag occurs twice, the later entry replaces the earlier one.
    for (const auto& [name, place] : wanted)
      if (tag == Tag(name)) *place = table;
  }
  return true;
}

// The Unicode character map: format 12 where the font has one, else 4.
bool FindCharacterMap(TrueTypeFont* font) {
  const std::string_view cmap = TableBytes(*font, font->cmap);
  if (cmap.size() < 4) return false;
  const unsigned count = ReadU16(cmap, 2);
  if (!Within(cmap.size(), 4, std::size_t{8} * count)) return false;
  int best = 0;  // 2: format 12, 1: format 4
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t record = 4 + std::size_t{8} * i;
    const unsigned platform = ReadU16(cmap, record), encoding = ReadU16(cmap, record + 2);
    const std::uint32_t offset = ReadU32(cmap, record + 4);
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    // The 16 bytes cover the fixed fields that both format readers take before they check anything
    // themselves: up to byte 7 for format 4 and up to byte 15 for format 12. A record that fails
    // is passed over, and a later one may still serve.
    if (!unicode || !Within(cmap.size(), offset, 16)) continue;
    const unsigned format = ReadU16(cmap, offset);
    const int rank = format == 12 ? 2 : format == 4 ? 1 : 0;
    // The strict comparison keeps the first of several subtables of the same format, and other
    // formats, at rank 0, are never taken.
    if (rank > best) {
      best = rank;
      font->cmapSubtable = offset;
      font->cmapFormat = format;
    }
  }
  return best > 0;
}

// Format 4 holds four parallel arrays, one entry a segment: end codes, start codes, deltas and
// range offsets. The first segment whose end reaches the code decides; if it starts after the
// code, the character is missing.
unsigned Format4Glyph(std::string_view table, unsigned long code) {
  if (code > 0xFFFF) return 0;
  // The length the subtable claims is cut to the bytes that are there, so the checks below hold
  // for both.
  const std::size_t length = ReadU16(table, 2) < table.size() ? ReadU16(table, 2) : table.size();
  const unsigned segments = ReadU16(table, 6) / 2;
  // The extra 2 skips a padding word between the end and start codes. With 3 segments the arrays
  // begin at 14, 22, 28 and 34.
  const std::size_t ends = 14, starts = ends + 2 * std::size_t{segments} + 2;
  const std::size_t deltas = starts + 2 * std::size_t{segments};
  const std::size_t ranges = deltas + 2 * std::size_t{segments};
  if (!Within(length, ranges, 2 * std::size_t{segments})) return 0;
  for (unsigned i = 0; i < segments; ++i) {
    if (code > ReadU16(table, ends + 2 * i)) continue;
    const unsigned start = ReadU16(table, starts + 2 * i);
    if (code < start) return 0;
    const unsigned delta = ReadU16(table, deltas + 2 * i);
    const unsigned rangeOffset = ReadU16(table, ranges + 2 * i);
    // The delta works modulo 65536, which lets it be negative: code 0x41 with delta 0xFFE3 (-29)
    // gives 0x10024, masked to glyph 0x24.
    if (rangeOffset == 0) return static_cast<unsigned>((code + delta) & 0xFFFF);
    // The range offset counts from its own place in the array, not from the subtable's start. With
    // ranges at 100, segment 2, offset 20 and a code 3 past the start, the glyph is read at 100 +
    // 4 + 20 + 6 = 130.
    const std::size_t at = ranges + 2 * std::size_t{i} + rangeOffset + 2 * (code - start);
    if (!Within(length, at, 2)) return 0;
    const unsigned glyph = ReadU16(table, at);
    // A stored 0 means no glyph and must not have the delta added, or it would turn into some
    // unrelated glyph.
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
  }
  return 0;
}

// Binary search over 12-byte groups of first code, last code and first glyph. A group from 0x4E00
// to 0x4E0F whose first glyph is 500 maps 0x4E05 to 505.
unsigned Format12Glyph(std::string_view table, unsigned long code) {
  const std::size_t length = ReadU32(table, 4) < table.size() ? ReadU32(table, 4) : table.size();
  const std::uint32_t groups = ReadU32(table, 12);
  if (!Within(length, 16, std::size_t{12} * groups)) return 0;
  // The groups are sorted by their first code point.
  std::uint32_t low = 0, high = groups;
  // A group holding the code, if there is one, lies in [low, high); each step shrinks that range,
  // so the loop ends even if a damaged file's groups are unsorted.
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const std::size_t group = 16 + std::size_t{12} * middle;
    const std::uint32_t first = ReadU32(table, group), last = ReadU32(table, group + 4);
    if (code < first) {
      high = middle;
    } else if (code > last) {
      low = middle + 1;
    } else {
      const unsigned long glyph = ReadU32(table, group + 8) + (code - first);
      return glyph > 0xFFFF ? 0 : static_cast<unsigned>(glyph);
    }
  }
  return 0;
}

// The glyph's place in 'glyf', from 'loca'.
bool GlyphPlace(const TrueTypeFont& font, unsigned glyph, std::uint32_t* start,
                std::uint32_t* end) {
  // 'loca' has one entry more than there are glyphs, so the entry after the last glyph exists and
  // gives its end; ReadTrueTypeFont has checked that length. Short entries store half the offset,
  // hence the doubling. Equal start and end mean an empty outline.
  if (glyph >= font.glyphCount) return false;
  const std::string_view loca = TableBytes(font, font.loca);
  if (font.longLoca) {
    *start = ReadU32(loca, 4 * std::size_t{glyph});
    *end = ReadU32(loca, 4 * std::size_t{glyph} + 4);
  } else {
    *start = 2 * ReadU16(loca, 2 * std::size_t{glyph});
    *end = 2 * ReadU16(loca, 2 * std::size_t{glyph} + 2);
  }
  return *start <= *end && *end <= font.glyf.length;
}

bool IsNameCharacter(unsigned c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The most characters of a PostScript name kept.
constexpr std::size_t kLongestName = 63;

}  // namespace

// A refusal can leave *font partly filled, so its fields count only after "" is returned.
std::string ReadTrueTypeFont(std::string bytes, TrueTypeFont* font) {
  const std::string notTrueType = "is not a TrueType font";
  *font = TrueTypeFont();
  font->bytes = std::move(bytes);
  if (!ReadDirectory(font)) return notTrueType;
  const std::string_view head = TableBytes(*font, font->head), hhea = TableBytes(*font, font->hhea);
  const std::string_view maxp = TableBytes(*font, font->maxp);
  // These sizes reach past the last field read from each table below, such as hhea's metric count
  // at byte 34. A missing table has size 0 and fails here too.
  if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || font->glyf.length == 0)
    return notTrueType;
  if (ReadU32(head, 12) != kHeadMagic) return notTrueType;
  font->unitsPerEm = ReadU16(head, 18);
  for (int i = 0; i < 4; ++i) font->box[i] = ReadS16(head, 36 + 2 * static_cast<std::size_t>(i));
  const int locaFormat = ReadS16(head, 50);
  font->longLoca = locaFormat == 1;
  font->glyphCount = ReadU16(maxp, 4);
  font->horizontalMetrics = ReadU16(hhea, 34);
  font->ascent = ReadS16(hhea, 4);
  font->descent = ReadS16(hhea, 6);
  const std::size_t locaEntry = font->longLoca ? 4 : 2;
  // The order matters: the metric count is compared with the glyph count before their difference
  // is taken, which would otherwise wrap. For 100 glyphs with 80 full metrics, 'hmtx' needs 4 * 80
  // + 2 * 20 = 360 bytes and a short 'loca' 2 * 101 = 202.
  if (font->unitsPerEm < 16 || font->unitsPerEm > 16384 || (locaFormat != 0 && locaFormat != 1) ||
      font->glyphCount == 0 || font->horizontalMetrics == 0 ||
      font->horizontalMetrics > font->glyphCount ||
      font->hmtx.length < 4 * std::size_t{font->horizontalMetrics} +
                              2 * std::size_t{font->glyphCount - font->horizontalMetrics} ||
      font->loca.length < locaEntry * (std::size_t{font->glyphCount} + 1))
    return notTrueType;
  if (!FindCharacterMap(font)) return notTrueType;
  // 'OS/2' is optional, and without it the font counts as unrestricted. The low four bits must
  // equal 2 exactly, so 0x0006 doesn't restrict either.
  const std::string_view os2 = TableBytes(*font, font->os2);
  // fsType 2: restricted licence embedding.
  font->restricted = os2.size() >= 10 && (ReadU16(os2, 8) & 0x000F) == 0x0002;
  // Also optional; the angle is a signed 16.16 fixed-point number, so 0xFFF40000 becomes -12.0.
  const std::string_view post = TableBytes(*font, font->post);
  if (post.size() >= 8)
    font->italicAngle = static_cast<std::int32_t>(ReadU32(post, 4)) / 65536.0;
  return "";
}

unsigned GlyphOfCodePoint(const TrueTypeFont& font, unsigned long code) {
  if (font.cmapFormat == 0) return 0;
  const std::string_view table = TableBytes(font, font.cmap).substr(font.cmapSubtable);
  const unsigned glyph =
      font.cmapFormat == 12 ? Format12Glyph(table, code) : Format4Glyph(table, code);
  // The map may name a glyph the font doesn't have; that reads as the missing glyph.
  return glyph < font.glyphCount ? glyph : 0;
}

// Glyphs past the full metrics share the last full entry's advance, as in fonts of one fixed
// width. The metric count is at least 1, so the subtraction can't wrap.
int GlyphAdvance(const TrueTypeFont& font, unsigned glyph) {
  if (glyph >= font.glyphCount) return 0;
  const unsigned entry = glyph < font.horizontalMetrics ? glyph : font.horizontalMetrics - 1;
  return static_cast<int>(ReadU16(TableBytes(font, font.hmtx), 4 * std::size_t{entry}));
}

// Bearings past the full metrics follow in an array of their own, 2 bytes each: with 80 full
// entries, glyph 85 is read at 320 + 10 = 330.
int GlyphLeftBearing(const TrueTypeFont& font, unsigned glyph) {
  if (glyph >= font.glyphCount) return 0;
  const std::string_view hmtx = TableBytes(font, font.hmtx);
  if (glyph < font.horizontalMetrics) return ReadS16(hmtx, 4 * std::size_t{glyph} + 2);
  return ReadS16(hmtx, 4 * std::size_t{font.horizontalMetrics} +
                           2 * std::size_t{glyph - font.horizontalMetrics});
}

bool GlyphOutline(const TrueTypeFont& font, unsigned glyph, std::string_view* outline) {
  std::uint32_t start = 0, end = 0;
  if (!GlyphPlace(font, glyph, &start, &end)) return false;
  *outline = TableBytes(font, font.glyf).substr(start, end - start);
  return true;
}

// A negative contour count marks a composite, whose component records start after the 10-byte
// header. A record's length depends on its flags: 0x0029 (word arguments, a scale, more to come)
// takes 4 + 4 + 2 = 10 bytes.
bool OutlineComponents(std::string_view outline, std::vector<unsigned>* components) {
  components->clear();
  if (outline.empty()) return true;
  if (outline.size() < 10) return false;
  if (ReadS16(outline, 0) >= 0) return true;
  constexpr unsigned kWordArguments = 0x0001, kScale = 0x0008, kMore = 0x0020,
                     kXYScale = 0x0040, kTwoByTwo = 0x0080;
  std::size_t at = 10;
  for (;;) {
    if (!Within(outline.size(), at, 4)) return false;
    const unsigned flags = ReadU16(outline, at);
    components->push_back(ReadU16(outline, at + 2));
    at += 4 + ((flags & kWordArguments) ? 4 : 2);
    if (flags & kScale) at += 2;
    if (flags & kXYScale) at += 4;
    if (flags & kTwoByTwo) at += 8;
    // CopyOutline walks the same records without checks of its own and depends on this one.
    if (at > outline.size()) return false;
    if (!(flags & kMore)) return true;
  }
}

// Takes the first name 6 record that still has characters after filtering; one that lies outside
// the table or is left empty gives way to the next.
std::string PostScriptNameOf(const TrueTypeFont& font) {
  const std::string_view name = TableBytes(font, font.name);
  if (name.size() < 6) return "";
  const unsigned count = ReadU16(name, 2);
  const std::size_t strings = ReadU16(name, 4);
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t record = 6 + std::size_t{12} * i;
    if (!Within(name.size(), record, 12)) return "";
    const unsigned platform = ReadU16(name, record), id = ReadU16(name, record + 6);
    const std::size_t length = ReadU16(name, record + 8), offset = ReadU16(name, record + 10);
    if (id != 6 || (platform != 1 && platform != 3) || !Within(name.size(), strings + offset, length))
      continue;
    // Windows names are UTF-16BE, Macintosh ones one byte a character.
    const std::size_t step = platform == 3 ? 2 : 1;
    std::string text;
    // Stepping by whole characters ignores an odd last byte of a UTF-16 name. The limit counts the
    // characters kept, not those read.
    for (std::size_t k = 0; k + step <= length && text.size() < kLongestName; k += step) {
      const std::size_t at = strings + offset + k;
      const unsigned c = step == 2 ? ReadU16(name, at) : static_cast<unsigned char>(name[at]);
      if (IsNameCharacter(c)) text += static_cast<char>(c);
    }
    if (!text.empty()) return text;
  }
  return "";
}
