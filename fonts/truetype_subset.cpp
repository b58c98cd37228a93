/*
 * Writes a new TrueType file that holds only chosen glyphs. SubsetTrueTypeFont first has
 * GlyphClosure settle the glyph list, because CopyOutline renumbers composite parts by each
 * glyph's position in it. It then builds the outlines, metrics and offsets side by side in that
 * order, patches copies of the remaining source tables to match, and hands them all to
 * AssembleFont. That step lays out the directory and tables, records where the file may be cut,
 * and fills in the file's checksum last.
 */
#include "fonts/truetype_subset.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

const char kDamaged[] = "has damaged outlines";

// The Put functions append, while the Set functions overwrite bytes that must already be there.
// Both write the high byte first, as the format requires.
void PutU16(std::string& out, unsigned value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value >> 16);
  PutU16(out, value & 0xFFFF);
}

void SetU16(std::string& out, std::size_t at, unsigned value) {
  out[at] = static_cast<char>((value >> 8) & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}

void SetU32(std::string& out, std::size_t at, std::uint32_t value) {
  SetU16(out, at, value >> 16);
  SetU16(out, at + 2, value & 0xFFFF);
}

// Table offsets and glyph starts must fall on multiples of four; AssembleFont computes its offsets
// on the assumption that this is done after each table.
void PadToFour(std::string& out) {
  while (out.size() % 4 != 0) out += '\0';
}

// The sum of a table's big-endian 32-bit words, the last one padded with
// zeros.
std::uint32_t Checksum(std::string_view bytes) {
  // The sum wraps modulo 2^32, as the format defines it. The bytes 00 00 00 01 80 give 1 +
  // 0x80000000 = 0x80000001.
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = word << 8 | (at + k < bytes.size() ? static_cast<unsigned char>(bytes[at + k]) : 0u);
    sum += word;
  }
  return sum;
}

// The glyphs asked for and every glyph their composites are made of, with
// glyph 0, ascending. False when an outline is damaged or names a glyph
// beyond the font.
bool GlyphClosure(const TrueTypeFont& font, const std::vector<unsigned>& glyphs,
                  std::vector<unsigned>* closure) {
  // The set removes duplicates and sorts. Asking for glyph 40, made of 12 and 30, yields 0, 12,
  // 30, 40, which become the new glyphs 0 to 3.
  std::set<unsigned> kept;
  std::vector<unsigned> pending(glyphs);
  // Glyph 0 is the lowest number, so adding it here puts the missing glyph first in the subset.
  pending.push_back(0);
  std::vector<unsigned> components;
  // Each glyph enters the set once, so the work is bounded by the font's glyphs.
  while (!pending.empty()) {
    const unsigned glyph = pending.back();
    pending.pop_back();
    if (glyph >= font.glyphCount) return false;
    // Also ends the walk for composites that refer to each other in a circle.
    if (!kept.insert(glyph).second) continue;
    std::string_view outline;
    if (!GlyphOutline(font, glyph, &outline) || !OutlineComponents(outline, &components))
      return false;
    for (unsigned component : components)
      if (kept.count(component) == 0) pending.push_back(component);
  }
  closure->assign(kept.begin(), kept.end());
  return true;
}

// The end of a simple outline's points, whose flags start at `at` (the
// source pads its glyphs: what lies beyond is not copied); 0 when they run
// past the outline.
std::size_t PointsEnd(std::string_view outline, std::size_t at, std::size_t points) {
  // Flags come first, then the x and then the y coordinates, whose sizes only the flags tell. Flag
  // 0x2A (short x, repeat, same y) followed by 3 covers four points: 2 flag bytes, 4 x bytes and
  // no y bytes.
  constexpr unsigned kShortX = 0x02, kShortY = 0x04, kRepeat = 0x08, kSameX = 0x10,
                     kSameY = 0x20;
  std::size_t xBytes = 0, yBytes = 0;
  for (std::size_t point = 0; point < points;) {
    if (at >= outline.size()) return 0;
    const unsigned flags = static_cast<unsigned char>(outline[at++]);
    std::size_t times = 1;
    if (flags & kRepeat) {
      if (at >= outline.size()) return 0;
      times += static_cast<unsigned char>(outline[at++]);
    }
    // A repeat count may run past the last point; the surplus must not add coordinate bytes.
    times = std::min(times, points - point);
    point += times;
    // A short coordinate takes one byte, and the "same" bit is then its sign; otherwise that bit
    // means no bytes at all, and without it the coordinate takes two.
    xBytes += times * ((flags & kShortX) ? 1 : (flags & kSameX) ? 0 : 2);
    yBytes += times * ((flags & kShortY) ? 1 : (flags & kSameY) ? 0 : 2);
  }
  const std::size_t end = at + xBytes + yBytes;
  return end <= outline.size() ? end : 0;
}

// The outline without its hinting instructions and with its components
// renumbered; false when it is cut short.
bool CopyOutline(std::string_view outline, const FontSubset& subset, std::string* out) {
  out->clear();
  if (outline.empty()) return true;
  if (outline.size() < 10) return false;
  const int contours = ReadS16(outline, 0);
  if (contours >= 0) {
    // After the 10-byte header come the contours' last point numbers, 2 bytes each, then the
    // instruction length. With 2 contours and 30 instruction bytes, the length is at 14 and the
    // flags start at 46.
    const std::size_t lengthAt = 10 + 2 * static_cast<std::size_t>(contours);
    if (lengthAt + 2 > outline.size()) return false;
    const std::size_t flags = lengthAt + 2 + ReadU16(outline, lengthAt);
    // The last contour's end is the highest point number, so the count is one more.
    const std::size_t points = contours == 0 ? 0 : ReadU16(outline, lengthAt - 2) + std::size_t{1};
    const std::size_t end = PointsEnd(outline, flags, points);
    if (flags > outline.size() || (points > 0 && end == 0)) return false;
    out->assign(outline.substr(0, lengthAt));
    // A zero length takes the place of the old one, and the copy resumes at the flags, past the
    // instructions.
    PutU16(*out, 0);
    out->append(outline.substr(flags, end - flags));
    return true;
  }
  std::vector<unsigned> components;
  // The list itself isn't used here; the call proves that the records fit in the outline, which
  // the loop below takes for granted.
  if (!OutlineComponents(outline, &components)) return false;
  constexpr unsigned kWordArguments = 0x0001, kScale = 0x0008, kMore = 0x0020,
                     kXYScale = 0x0040, kTwoByTwo = 0x0080, kInstructions = 0x0100;
  out->assign(outline.substr(0, 10));
  // OutlineComponents has checked every component's bytes.
  std::size_t at = 10;
  for (;;) {
    const unsigned flags = ReadU16(outline, at);
    std::size_t size = 4 + ((flags & kWordArguments) ? 4 : 2);
    if (flags & kScale) size += 2;
    if (flags & kXYScale) size += 4;
    if (flags & kTwoByTwo) size += 8;
    const std::size_t start = out->size();
    out->append(outline.substr(at, size));
    // The instructions after the last component aren't copied, so the flag announcing them has to
    // go, or a reader would look for them.
    SetU16(*out, start, flags & ~kInstructions);
    // GlyphClosure put each component into the subset, so the lookup finds it; the other order of
    // calls would turn parts into glyph 0.
    SetU16(*out, start + 2, NewGlyphOf(subset, ReadU16(outline, at + 2)));
    at += size;
    if (!(flags & kMore)) return true;
  }
}

struct Table {
  const char* tag;
  std::string bytes;
};

// The file of the tables, in tag order, with the offset table and directory
// before them and head's checksum adjustment filled in; the breaks at each
// table and at each glyph of 'glyf' (glyphStarts, from its start). False
// when two breaks lie more than kMostPieceBytes apart.
bool AssembleFont(std::vector<Table>& tables, const std::vector<std::uint32_t>& glyphStarts,
                  FontSubset* subset) {
  std::string& out = subset->bytes;
  out.clear();
  const unsigned count = static_cast<unsigned>(tables.size());
  // The header repeats the table count in forms meant for a binary search, based on the largest
  // power of two within it. Six tables give power 4 and selector 2, so the fields are 64, 2 and 96
  // - 64 = 32.
  unsigned power = 1;
  while (power * 2 <= count) power *= 2;
  unsigned selector = 0;
  while ((1u << (selector + 1)) <= power) ++selector;
  PutU32(out, 0x00010000);
  PutU16(out, count);
  PutU16(out, power * 16);
  PutU16(out, selector);
  PutU16(out, count * 16 - power * 16);
  // The first table follows the header and directory: at 12 + 16 * 6 = 108 for six tables.
  std::uint32_t offset = 12 + 16 * count;
  std::size_t headAt = 0;
  for (const Table& table : tables) {
    for (int k = 0; k < 4; ++k) out += table.tag[k];
    // head's checksum has to be taken with its adjustment field at zero; SubsetTrueTypeFont clears
    // it beforehand.
    PutU32(out, Checksum(table.bytes));
    PutU32(out, offset);
    PutU32(out, static_cast<std::uint32_t>(table.bytes.size()));
    if (std::string_view(table.tag) == "head") headAt = offset;
    // The directory records the bare length, but the next offset is rounded up to match PadToFour
    // in the second pass: a table of 10 bytes moves it by 12.
    offset += static_cast<std::uint32_t>((table.bytes.size() + 3) / 4 * 4);
  }
  subset->breaks = {0};
  for (const Table& table : tables) {
    const std::uint32_t start = static_cast<std::uint32_t>(out.size());
    subset->breaks.push_back(start);
    if (std::string_view(table.tag) == "glyf")
      for (std::uint32_t glyph : glyphStarts)
        if (glyph > 0) subset->breaks.push_back(start + glyph);
    out += table.bytes;
    PadToFour(out);
  }
  subset->breaks.push_back(static_cast<std::uint32_t>(out.size()));
  // A glyph without an outline starts where the next glyph or table does, giving equal neighbours.
  // Removing them works because the breaks are pushed in ascending order.
  subset->breaks.erase(std::unique(subset->breaks.begin(), subset->breaks.end()),
                       subset->breaks.end());
  // Must come after the last byte is in place and while the field is still zero: adding this value
  // makes the whole file sum to 0xB1B0AFBA.
  SetU32(out, headAt + 8, 0xB1B0AFBAu - Checksum(out));
  for (std::size_t i = 1; i < subset->breaks.size(); ++i)
    if (subset->breaks[i] - subset->breaks[i - 1] > kMostPieceBytes) return false;
  return true;
}

}  // namespace

unsigned NewGlyphOf(const FontSubset& subset, unsigned old) {
  // The binary search relies on oldGlyph being ascending. A result of 0 can mean glyph 0 itself or
  // a glyph that isn't there.
  const auto at = std::lower_bound(subset.oldGlyph.begin(), subset.oldGlyph.end(), old);
  if (at == subset.oldGlyph.end() || *at != old) return 0;
  return static_cast<unsigned>(at - subset.oldGlyph.begin());
}

std::string SubsetTrueTypeFont(const TrueTypeFont& font, const std::vector<unsigned>& glyphs,
                               FontSubset* subset) {
  *subset = FontSubset();
  if (!GlyphClosure(font, glyphs, &subset->oldGlyph)) return kDamaged;
  const unsigned count = static_cast<unsigned>(subset->oldGlyph.size());
  std::string glyf, hmtx, loca, outline;
  std::vector<std::uint32_t> glyphStarts;
  // The position in oldGlyph is the new glyph number, so each pass must add exactly one entry to
  // 'loca' and to 'hmtx', even for an empty outline.
  for (unsigned old : subset->oldGlyph) {
    std::string_view source;
    if (!GlyphOutline(font, old, &source) || !CopyOutline(source, *subset, &outline))
      return kDamaged;
    glyphStarts.push_back(static_cast<std::uint32_t>(glyf.size()));
    PutU32(loca, static_cast<std::uint32_t>(glyf.size()));
    glyf += outline;
    PadToFour(glyf);
    PutU16(hmtx, static_cast<unsigned>(GlyphAdvance(font, old)));
    // The mask keeps the low 16 bits of a negative bearing: -3 is stored as 0xFFFD.
    PutU16(hmtx, static_cast<unsigned>(GlyphLeftBearing(font, old)) & 0xFFFF);
  }
  // The extra entry marks where the last glyph ends.
  PutU32(loca, static_cast<std::uint32_t>(glyf.size()));
  const std::string_view bytes = font.bytes;
  std::string head(bytes.substr(font.head.offset, font.head.length));
  SetU32(head, 8, 0);
  SetU16(head, 50, 1);  // long 'loca' offsets
  std::string hhea(bytes.substr(font.hhea.offset, font.hhea.length));
  // Each glyph was given a full advance and bearing pair above, so the metric count equals the
  // glyph count.
  SetU16(hhea, 34, count);
  std::string maxp(bytes.substr(font.maxp.offset, font.maxp.length));
  SetU16(maxp, 4, count);
  // Listed in ascending tag order, which the directory needs; AssembleFont doesn't sort.
  std::vector<Table> tables = {{"glyf", glyf}, {"head", head}, {"hhea", hhea},
                               {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
  if (!AssembleFont(tables, glyphStarts, subset)) return "has a glyph or table too large to embed";
  return "";
}
