/*
 * Writes a title font's subset into PDF and PostScript as plain hex text, and turns titles into
 * the hex strings that pick glyphs from it. In PDF a string carries two-byte glyph identifiers,
 * while in PostScript it carries one-byte codes numbered by position in font.shown. The resource
 * and the strings must therefore come from the same TitleFont with font.shown in the same order,
 * or a title shows the wrong glyphs. Characters the font does not show fall back to .notdef in
 * both.
 */
#include "render/embedded_font.h"

#include <algorithm>

#include "output/file_text.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Bytes as hex digits, a line end after every kHexLineBytes of them.
constexpr std::size_t kHexLineBytes = 32;
// Takes the half-open range from..to. The last byte always gets a line end, but only one: 64 bytes
// give two lines and no blank one, and an empty range gives an empty string.
std::string HexLines(const std::string& bytes, std::size_t from, std::size_t to) {
  std::string hex;
  hex.reserve((to - from) * 2 + (to - from) / kHexLineBytes + 1);
  for (std::size_t at = from; at < to; ++at) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0x0F];
    if ((at - from) % kHexLineBytes == kHexLineBytes - 1 || at + 1 == to) hex += '\n';
  }
  return hex;
}

// Appends exactly `digits` digits, highest first, padded with zeros: 0x1F in 4 digits is 001F.
// Higher bits are dropped silently, so the value must fit.
void AppendHex(std::string& out, unsigned long value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

// A length of the font's units in the thousandths of an em that PDF and
// PostScript font metrics use.
double Thousandths(const TitleFont& font, int units) {
  // 1024 units of a 2048-unit em give 500. The 1000.0 keeps the division in floating point;
  // unitsPerEm must not be 0.
  return units * 1000.0 / font.unitsPerEm;
}

// The glyph's identifier in UTF-16, as ToUnicode maps to it.
std::string Utf16Hex(unsigned long code) {
  std::string hex;
  if (code < 0x10000) {
    AppendHex(hex, code, 4);
  } else {
    // Beyond U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper bits 0x3D and
    // lower ten bits 0x200 give D83DDE00.
    const unsigned long value = code - 0x10000;
    AppendHex(hex, 0xD800 + (value >> 10), 4);
    AppendHex(hex, 0xDC00 + (value & 0x3FF), 4);
  }
  return hex;
}

// ToUnicode lists at most 100 characters in each of its blocks.
constexpr std::size_t kMostBfChars = 100;

std::string ToUnicodeMap(const TitleFont& font) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // 250 characters make blocks of 100, 100 and 50. Each block states its own count, so it is
  // worked out before the entries are written; an empty font.shown writes no block.
  for (std::size_t first = 0; first < font.shown.size(); first += kMostBfChars) {
    const std::size_t last = std::min(font.shown.size(), first + kMostBfChars);
    map += FormatText("%zu beginbfchar\n", last - first);
    for (std::size_t i = first; i < last; ++i) {
      map += "<";
      AppendHex(map, font.shown[i].glyph, 4);
      map += "> <" + Utf16Hex(font.shown[i].codePoint) + ">\n";
    }
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The /W array lists each glyph by its identifier with its own one-element width list, so the
// glyphs need not be consecutive or sorted.
std::string GlyphWidths(const TitleFont& font) {
  std::string widths = "/W [\n";
  for (const ShownGlyph& glyph : font.shown)
    widths += FormatText("%u [ %g ]\n", glyph.glyph, Thousandths(font, glyph.advance));
  return widths + "]\n";
}

// The PostScript name of a glyph, from the character it shows.
std::string GlyphName(unsigned long code) {
  // U+0041 becomes uni0041 and U+1F600 becomes u1F600. The Encoding and the CharStrings both take
  // their names from here and so agree.
  return code < 0x10000 ? FormatText("uni%04lX", code) : FormatText("u%lX", code);
}

// The index in font.shown of the glyph that shows code, or font.shown.size().
std::size_t ShownIndex(const TitleFont& font, unsigned long code) {
  // The subtraction below holds only while ShownGlyphOf returns a pointer into font.shown itself.
  const ShownGlyph* glyph = ShownGlyphOf(font, code);
  return glyph == nullptr ? font.shown.size() : static_cast<std::size_t>(glyph - font.shown.data());
}

// The sfnts strings: each as long as it can be, up to the largest break
// within 65534 bytes of its start (the subset's breaks lie closer).
constexpr std::size_t kMostSfntsString = 65534;
std::string SfntsStrings(const FontSubset& program) {
  std::string strings;
  const std::vector<std::uint32_t>& breaks = program.breaks;
  std::size_t start = 0;
  while (start + 1 < breaks.size()) {
    // The first piece is taken unconditionally, so the loop always advances. Breaks at 0, 40000,
    // 60000 and 90000 give the strings 0 to 60000 and 60000 to 90000. The breaks must ascend, as
    // the differences are unsigned.
    std::size_t end = start + 1;
    while (end + 1 < breaks.size() && breaks[end + 1] - breaks[start] <= kMostSfntsString) ++end;
    strings += "<\n" + HexLines(program.bytes, breaks[start], breaks[end]) + ">\n";
    start = end;
  }
  return strings;
}

}  // namespace

std::string PdfTitleFontString(const TitleFont& font, const std::string& text) {
  std::string shown = "<";
  for (unsigned long code : TitleCodePoints(text)) {
    const ShownGlyph* glyph = ShownGlyphOf(font, code);
    AppendHex(shown, glyph == nullptr ? 0 : glyph->glyph, 4);
  }
  return shown + ">";
}

// The five objects refer to each other as first to first + 4, so the caller must number them
// consecutively in the order returned: font, descendant font, descriptor, font program, ToUnicode
// map.
std::vector<PdfFontObject> PdfTitleFontObjects(const TitleFont& font, int first) {
  const char* name = font.name.c_str();
  std::vector<PdfFontObject> objects;
  objects.push_back(
      {false, "",
       FormatText("<<\n/Type /Font\n/Subtype /Type0\n/BaseFont /%s\n/Encoding /Identity-H\n"
                  "/DescendantFonts [ %d 0 R ]\n/ToUnicode %d 0 R\n>>\n",
                  name, first + 1, first + 4)});
  objects.push_back(
      {false, "",
       FormatText("<<\n/Type /Font\n/Subtype /CIDFontType2\n/BaseFont /%s\n"
                  "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>\n"
                  "/FontDescriptor %d 0 R\n/CIDToGIDMap /Identity\n",
                  name, first + 2) +
           GlyphWidths(font) + ">>\n"});
  // Flags 4: symbolic, as the glyphs are reached by identifier, not by a
  // standard encoding. PDF asks for a stem width the font does not state.
  objects.push_back(
      {false, "",
       FormatText("<<\n/Type /FontDescriptor\n/FontName /%s\n/Flags 4\n"
                  "/FontBBox [ %g %g %g %g ]\n/ItalicAngle %g\n/Ascent %g\n/Descent %g\n"
                  "/CapHeight %g\n/StemV 80\n/FontFile2 %d 0 R\n>>\n",
                  name, Thousandths(font, font.box[0]), Thousandths(font, font.box[1]),
                  Thousandths(font, font.box[2]), Thousandths(font, font.box[3]),
                  font.italicAngle, Thousandths(font, font.ascent),
                  Thousandths(font, font.descent), Thousandths(font, font.capHeight),
                  first + 3)});
  const std::string& bytes = font.program.bytes;
  // Length1 is the size of the program once decoded, not of the hex text; the closing ">" is the
  // end mark of ASCIIHexDecode.
  objects.push_back({true, FormatText("/Filter /ASCIIHexDecode /Length1 %zu", bytes.size()),
                     HexLines(bytes, 0, bytes.size()) + ">\n"});
  objects.push_back({true, "", ToUnicodeMap(font)});
  return objects;
}

std::string PsTitleFontString(const TitleFont& font, const std::string& text) {
  std::string shown = "<";
  for (unsigned long code : TitleCodePoints(text)) {
    const std::size_t index = ShownIndex(font, code);
    // Code 0 is .notdef, so glyph i takes code i + 1, which must fit two hex digits. With 3 glyphs
    // shown, a missing character has index 3 and may get code 04, which the Encoding also leaves
    // at .notdef.
    AppendHex(shown, index < kMostPsTitleGlyphs ? index + 1 : 0, 2);
  }
  return shown + ">";
}

// Builds a Type 42 font in which a code leads through Encoding to a glyph name, and through
// CharStrings to the glyph identifier in the sfnts data. The box is divided by unitsPerEm because
// the FontMatrix is the identity, so the font's space is one em.
std::string PsTitleFontResource(const TitleFont& font) {
  const char* name = font.name.c_str();
  std::string resource = FormatText(
      "%%%%BeginResource: font %s\n10 dict begin\n/FontName /%s def\n/FontType 42 def\n"
      "/PaintType 0 def\n/FontMatrix [1 0 0 1 0 0] def\n/FontBBox [%g %g %g %g] def\n"
      "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n",
      name, name, font.box[0] / static_cast<double>(font.unitsPerEm),
      font.box[1] / static_cast<double>(font.unitsPerEm),
      font.box[2] / static_cast<double>(font.unitsPerEm),
      font.box[3] / static_cast<double>(font.unitsPerEm));
  // The same limit as in PsTitleFontString: glyphs past it get neither a code nor a name.
  // CharStrings is sized one larger for .notdef.
  const std::size_t glyphs = std::min(font.shown.size(), kMostPsTitleGlyphs);
  for (std::size_t i = 0; i < glyphs; ++i)
    resource += FormatText("dup %zu /%s put\n", i + 1, GlyphName(font.shown[i].codePoint).c_str());
  resource += FormatText("readonly def\n/CharStrings %zu dict dup begin\n/.notdef 0 def\n", glyphs + 1);
  for (std::size_t i = 0; i < glyphs; ++i)
    resource += FormatText("/%s %u def\n", GlyphName(font.shown[i].codePoint).c_str(),
                           font.shown[i].glyph);
  // These literals do not pass through FormatText, so their percent signs are not doubled as in
  // BeginResource above.
  return resource + "end readonly def\n/sfnts [\n" + SfntsStrings(font.program) +
         "] def\nFontName currentdict end definefont pop\n%%EndResource\n";
}
