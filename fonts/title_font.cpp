/*
 * Cuts a TrueType font down to the characters the given texts show, then tells which glyph a
 * character has and how wide a text runs. LoadTitleFont reads the file, collects the characters,
 * makes the subset and builds two sorted tables: the glyphs, and the characters that point into
 * them. The lookups search those tables by halving, so their order must hold. Loading, the
 * coverage check and the width all split text with TitleCodePoints, so they agree on what a text
 * contains.
 */
#include "fonts/title_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "output/file_text.h"
#include "output/utf8_text.h"

namespace {

// The whole regular file at path, or false. Opened without blocking, so a
// FIFO in its place is refused rather than waited on.
bool ReadFontFile(const std::string& path, std::string* bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  // The checks run on the open descriptor, so they describe the very file that is read, and the
  // size is bounded before memory is taken for it.
  bool read = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              static_cast<unsigned long long>(info.st_size) <= kMostFontFileBytes;
  if (read) {
    bytes->assign(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    // A read may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // until the buffer is full. End of file or another error stops it early, and the short count
    // then makes the result false.
    while (got < bytes->size()) {
      const ssize_t n = ::read(fd, &(*bytes)[got], bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    read = got == bytes->size();
  }
  close(fd);
  return read;
}

// Six capital letters from the characters a subset shows, so that two
// subsets of different characters get different names and the same
// characters always the same one.
std::string SubsetTag(const std::vector<ShownGlyph>& shown) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const ShownGlyph& glyph : shown) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= static_cast<std::uint32_t>(glyph.codePoint >> shift) & 0xFFu;
      hash *= 16777619u;
    }
  }
  // The hash's base-26 digits, lowest first: a hash of 27 would give "BBAAAA".
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag;
}

// The top of the capital H, where the font has one; else its ascent.
int CapHeightOf(const TrueTypeFont& font) {
  std::string_view outline;
  const unsigned glyph = GlyphOfCodePoint(font, 'H');
  // A glyph's outline opens with five 16-bit numbers, the contour count and then xMin, yMin, xMax
  // and yMax; the last, at byte 8, is the top, hence the ten bytes required.
  if (glyph != 0 && GlyphOutline(font, glyph, &outline) && outline.size() >= 10)
    return ReadS16(outline, 8);
  return font.ascent;
}

constexpr unsigned long kSpace = 0x20, kQuestionMark = 0x3F;

}  // namespace

const char* DefaultTitleFontPath() { return DIDOVAVUZ_TITLE_FONT; }

std::vector<unsigned long> TitleCodePoints(const std::string& text) {
  std::vector<unsigned long> codes;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      codes.push_back(byte < 0x20 || byte == 0x7F ? kSpace : byte);
      ++at;
      continue;
    }
    unsigned long code = 0;
    const std::size_t length = DecodeUtf8(text, at, &code);
    // C1 control characters show as the C0 ones do.
    codes.push_back(length == 0 ? kQuestionMark : code < 0xA0 ? kSpace : code);
    // After a malformed sequence only one byte is skipped, so the bytes C3 28 show as "?" followed
    // by "(".
    at += length == 0 ? 1 : length;
  }
  return codes;
}

// Null when the subset lacks the character. The pointer leads into font.shown, so it lasts no
// longer than that table.
const ShownGlyph* ShownGlyphOf(const TitleFont& font, unsigned long code) {
  const auto at = std::lower_bound(
      font.characters.begin(), font.characters.end(), code,
      [](const std::pair<unsigned long, std::size_t>& entry, unsigned long c) { return entry.first < c; });
  if (at == font.characters.end() || at->first != code) return nullptr;
  return &font.shown[at->second];
}

bool TitleFontShows(const TitleFont& font, const std::string& text) {
  for (unsigned long code : TitleCodePoints(text))
    if (ShownGlyphOf(font, code) == nullptr) return false;
  return true;
}

double TitleTextWidth(const TitleFont& font, const std::string& text, double size) {
  long long units = 0;
  for (unsigned long code : TitleCodePoints(text)) {
    const ShownGlyph* glyph = ShownGlyphOf(font, code);
    // A character without a glyph adds no width; TitleFontShows tells beforehand whether there are
    // such.
    if (glyph != nullptr) units += glyph->advance;
  }
  // Advances are summed in whole font units and scaled once: 1500 units at size 12 with 1000 units
  // per em give 18.
  return static_cast<double>(units) * size / font.unitsPerEm;
}

TitleFontLoad LoadTitleFont(const std::string& path, const std::vector<std::string>& texts) {
  const std::string file = path.empty() ? std::string(DefaultTitleFontPath()) : path;
  // A refusal carries a null font and its reason; success carries the font and an empty reason.
  const auto refused = [](std::string why) { return TitleFontLoad{nullptr, std::move(why)}; };
  std::string bytes;
  if (!ReadFontFile(file, &bytes))
    return refused(FormatText("the title needs the template font, which can't be read from '%s'",
                              file.c_str()));
  TrueTypeFont source;
  const std::string notRead = ReadTrueTypeFont(std::move(bytes), &source);
  const std::string named = FormatText("the template font '%s' ", file.c_str());
  if (!notRead.empty()) return refused(named + notRead);
  if (source.restricted) return refused(named + "does not allow embedding");

  // Each character once, in the order the texts first show it.
  std::vector<unsigned long> codes;
  // Runs parallel to codes: glyphs[i] is the source font's glyph for codes[i].
  std::vector<unsigned> glyphs;
  for (const std::string& text : texts) {
    for (unsigned long code : TitleCodePoints(text)) {
      if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
      const unsigned glyph = GlyphOfCodePoint(source, code);
      if (glyph == 0)
        return refused(FormatText("the title's U+%04lX has no glyph in the template font", code));
      codes.push_back(code);
      glyphs.push_back(glyph);
    }
  }
  auto font = std::make_shared<TitleFont>();
  const std::string notSubset = SubsetTrueTypeFont(source, glyphs, &font->program);
  if (!notSubset.empty()) return refused(named + notSubset);

  for (std::size_t i = 0; i < codes.size(); ++i) {
    const unsigned glyph = NewGlyphOf(font->program, glyphs[i]);
    // Two characters may share one glyph. It is then listed once, under the character met first,
    // with its advance taken from the source font by the old glyph number.
    auto shown = std::find_if(font->shown.begin(), font->shown.end(),
                              [glyph](const ShownGlyph& g) { return g.glyph == glyph; });
    if (shown == font->shown.end())
      font->shown.push_back({glyph, codes[i], GlyphAdvance(source, glyphs[i])});
  }
  // This sort must come before the next loop, which stores positions in shown; sorting later would
  // leave them pointing at other glyphs.
  std::sort(font->shown.begin(), font->shown.end(),
            [](const ShownGlyph& a, const ShownGlyph& b) { return a.glyph < b.glyph; });
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const unsigned glyph = NewGlyphOf(font->program, glyphs[i]);
    // The search always finds its glyph, since the loop above listed the glyph of every code.
    const auto shown = std::lower_bound(
        font->shown.begin(), font->shown.end(), glyph,
        [](const ShownGlyph& g, unsigned value) { return g.glyph < value; });
    font->characters.emplace_back(codes[i], static_cast<std::size_t>(shown - font->shown.begin()));
  }
  // Ordered by code point, as the binary search in ShownGlyphOf requires.
  std::sort(font->characters.begin(), font->characters.end());

  const std::string family = PostScriptNameOf(source);
  // A subset's name is its six-letter tag, a plus sign and the font's own name, the form PDF uses
  // for embedded subsets.
  font->name = SubsetTag(font->shown) + "+" + (family.empty() ? "TitleFont" : family);
  font->unitsPerEm = source.unitsPerEm;
  std::copy(source.box, source.box + 4, font->box);
  font->ascent = source.ascent;
  font->descent = source.descent;
  font->capHeight = CapHeightOf(source);
  font->italicAngle = source.italicAngle;
  return TitleFontLoad{std::move(font), ""};
}
