#include "render/svg_writer.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "output/file_text.h"
#include "output/output_file.h"
#include "output/text_sink.h"

namespace {

const char kNotFiniteStatus[] = "Can't create SVG: a number of the drawing is not finite";
const char kTooLargeStatus[] =
    "Can't create SVG: the drawing is too large for the readers' single-precision numbers";

// SVG readers hold lengths in single precision once they are device pixels
// (Inkscape and librsvg give up beyond FLT_MAX): numbers up to this many mm
// still fit at 2540 dpi, 100 pixels to the mm.
constexpr double kLargestNumberMm = std::numeric_limits<float>::max() / 100.0;
const char kReplacementCharacter[] = "\xEF\xBF\xBD";

// Blue guides apart from the black cut line, both as thin as a laser's kerf.
const char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
    "width=\"%.4fmm\" height=\"%.4fmm\" viewBox=\"0 0 %.4f %.4f\">\n";
const char kGuidesStart[] =
    "<g id=\"guides\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"0.1\">\n";
const char kLine[] = "<path d=\"M %.4f,%.4f L %.4f,%.4f\"/>\n";
const char kGuidesEnd[] = "</g>\n";
const char kCurveStart[] =
    "<path id=\"curve\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.1\" d=\"M %.4f,%.4f";
const char kCurveVertex[] = "\nL %.4f,%.4f";
const char kCurveEnd[] = "\"/>\n</svg>\n";

// The length of the well-formed UTF-8 character at text[i], or 0.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  // No overlong forms, no surrogates, nothing beyond U+10FFFF.
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  // U+FFFE and U+FFFF are no XML characters.
  if (lead == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE) return 0;
  return length;
}

// Calls check on every number of the drawing until it says false.
template <typename Check>
bool EveryNumber(const SvgDrawing& d, Check check) {
  const CurveGuides& g = d.guides;
  for (double v : {d.left, d.top, d.width, d.height, g.chord[0], g.chord[1], g.chord[2],
                   g.chord[3], g.middleX, g.middleY0, g.middleY1})
    if (!check(v)) return false;
  for (int i = 0; i < d.curve->count; ++i)
    if (!check(d.curve->x[i]) || !check(d.curve->y[i])) return false;
  return true;
}

// Why the drawing cannot be written, or "".
std::string DrawingRefusal(const SvgDrawing& d) {
  if (d.curve == nullptr || d.curve->count <= 0) return kNotFiniteStatus;
  if (!EveryNumber(d, [](double v) { return std::isfinite(v); })) return kNotFiniteStatus;
  // The drawn numbers are differences of these: within twice the bound.
  if (!EveryNumber(d, [](double v) { return std::fabs(v) <= kLargestNumberMm / 2; }))
    return kTooLargeStatus;
  return std::string();
}

void WriteLine(TextSink* file, const SvgDrawing& d, double x0, double y0, double x1, double y1) {
  FilePrintf(file, kLine, x0 - d.left, d.top - y0, x1 - d.left, d.top - y1);
}

}  // namespace

std::string XmlText(const std::string& text) {
  std::string xml;
  xml.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      xml += kReplacementCharacter;
      ++i;
      continue;
    }
    if (c == '&') xml += "&amp;";
    else if (c == '<') xml += "&lt;";
    else if (c == '>') xml += "&gt;";
    else if (c == '"') xml += "&quot;";
    else if (c == '\'') xml += "&apos;";
    else if (static_cast<unsigned char>(c) < 0x20) xml += ' ';
    else xml.append(text, i, length);
    i += length;
  }
  return xml;
}

std::string WriteSvgFile(const std::string& path, const SvgDrawing& d) {
  const std::string refusal = DrawingRefusal(d);
  if (!refusal.empty()) return refusal;
  OutputFile out;
  if (!OpenOutputFile(out, path)) return out.refusal;
  const auto sink = NewTextSink(out.file);
  TextSink* file = sink.get();
  FilePrintf(file, kHeader, d.width, d.height, d.width, d.height);
  FileWrite(file, "<title>" + XmlText(d.title) + "</title>\n");
  if (!d.description.empty()) FileWrite(file, "<desc>" + XmlText(d.description) + "</desc>\n");
  FileWrite(file, kGuidesStart);
  const CurveGuides& g = d.guides;
  WriteLine(file, d, g.chord[0], g.chord[1], g.chord[2], g.chord[3]);
  WriteLine(file, d, g.middleX, g.middleY0, g.middleX, g.middleY1);
  FileWrite(file, kGuidesEnd);
  const CurvePoints& curve = *d.curve;
  FilePrintf(file, kCurveStart, curve.x[0] - d.left, d.top - curve.y[0]);
  for (int i = 1; i < curve.count; ++i)
    FilePrintf(file, kCurveVertex, curve.x[i] - d.left, d.top - curve.y[i]);
  FileWrite(file, kCurveEnd);
  return CommitOutputFile(out, *sink) ? CreatedFileStatus(path) : CantWriteStatus(path, out.error);
}
