#include "render/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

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

// Numbers as printf's "%.4f": a ten-thousandth of a mm.
constexpr int kDecimals = 4;

const char kHeaderStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\"";
const char kInkscapeNamespace[] = " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"";
const char kHeaderSize[] = " version=\"1.1\" width=\"";
const char kLayerMode[] = "inkscape:groupmode=\"layer\" inkscape:label=\"";
const char kGroupStart[] = "<g id=\"";
const char kPathStart[] = "<path id=\"";
const char kIdEnd[] = "\" ";
const char kPathData[] = " d=\"M ";
const char kCurveVertex[] = "\nL ";
const char kCurveArc[] = "\nA ";
const char kCurveEnd[] = "\"/>\n";
const char kGroupEnd[] = "</g>\n";
const char kClosedPathEnd[] = " Z\"/>\n";
const char kTextStart[] = "<text x=\"";
const char kTextStyle[] = "\" font-family=\"sans-serif\" fill=\"#000000\" font-size=\"";
const char kTextEnd[] = "</text>\n";
const char kLabelFont[] = "\" font-family=\"sans-serif\" stroke=\"none\" fill=\"";
const char kSvgEnd[] = "</svg>\n";

// How a style draws: the colour of the lines to cut (the curve) and of the
// lines to score (the guides), the width of both in mm, and whether the
// title and caption line also show as text below the drawing.
struct StyleLook {
  SvgStyle style;
  const char* cutColour;
  const char* scoreColour;
  const char* lineWidth;
  bool textBelow;
};

const StyleLook kLooks[] = {
    // Blue guides apart from the black cut line, both as thin as a laser's kerf.
    {SvgStyle::Plain, "#000000", "#0000ff", "0.1", false},
    // The pure colours and the hairline by which laser cutters' software
    // tells cutting from scoring.
    {SvgStyle::Laser, "#FF0000", "#0000FF", "0.025", true},
};

const StyleLook& LookOf(SvgStyle style) {
  for (const StyleLook& look : kLooks)
    if (look.style == style) return look;
  return kLooks[0];
}

// Text below the drawing, in mm: type this high, its baselines a pitch apart
// from the drawing's lower edge, and room under the last one for descenders.
constexpr double kTextSizeMm = 4;
constexpr double kTextPitchMm = 6;
constexpr double kTextDescentMm = 2;

// The texts shown below the drawing, top down: none, or those of the title
// and the caption line that are not empty.
struct TextLines {
  const std::string* line[2];
  int count;
};

TextLines TextBelow(const SvgDrawing& d) {
  TextLines lines{{nullptr, nullptr}, 0};
  if (!LookOf(d.style).textBelow) return lines;
  for (const std::string* text : {&d.title, &d.description})
    if (!text->empty()) lines.line[lines.count++] = text;
  return lines;
}

// The height of the whole drawing, its text below included, mm.
double DrawnHeight(const SvgDrawing& d, const TextLines& lines) {
  if (lines.count == 0) return d.height;
  return d.height + lines.count * kTextPitchMm + kTextDescentMm;
}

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

// The radius of the arc from `from` to `to` of from's bulge b (not 0): its
// included angle is 4·atan(b), its chord the distance between the two.
double ArcRadius(const BulgeVertex& from, const BulgeVertex& to) {
  const double chord = std::hypot(to.x - from.x, to.y - from.y);
  return chord / (2 * std::sin(std::fabs(2 * std::atan(from.bulge))));
}

// Calls check on every number of arcs, their radii included, until it says
// false.
template <typename Check>
bool EveryArcNumber(const std::vector<BulgeVertex>& arcs, Check check) {
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    const BulgeVertex& from = arcs[i];
    if (!check(from.x) || !check(from.y) || !check(from.bulge)) return false;
    if (i + 1 < arcs.size() && from.bulge != 0 && !check(ArcRadius(from, arcs[i + 1])))
      return false;
  }
  return true;
}

// Calls check on every number of the drawing until it says false.
template <typename Check>
bool EveryNumber(const SvgDrawing& d, Check check) {
  for (double v : {d.left, d.top, d.width, d.height})
    if (!check(v)) return false;
  for (const SvgLayer& layer : d.layers) {
    for (const SvgLine& line : layer.lines) {
      for (int i = 0; i < line.points.count; ++i)
        if (!check(line.points.x[i]) || !check(line.points.y[i])) return false;
      if (!EveryArcNumber(line.arcs, check)) return false;
    }
    for (const SvgLabel& label : layer.labels)
      if (!check(label.x) || !check(label.y) || !check(label.height)) return false;
  }
  return true;
}

bool HasVertex(const SvgDrawing& d) {
  for (const SvgLayer& layer : d.layers)
    for (const SvgLine& line : layer.lines)
      if (line.points.count > 0) return true;
  return false;
}

// Why the drawing cannot be written, or "".
std::string DrawingRefusal(const SvgDrawing& d) {
  if (!HasVertex(d)) return kNotFiniteStatus;
  if (!EveryNumber(d, [](double v) { return std::isfinite(v); })) return kNotFiniteStatus;
  // The drawn numbers are differences of these: within twice the bound.
  if (!EveryNumber(d, [](double v) { return std::fabs(v) <= kLargestNumberMm / 2; }))
    return kTooLargeStatus;
  return std::string();
}

void AppendNumber(TextSink& sink, double value) { AppendFixed(sink, value, 0, kDecimals); }

// The point (x, y) of the drawing as SVG's "x,y": turned over from its top.
void AppendPoint(TextSink& sink, const SvgDrawing& d, double x, double y) {
  AppendNumber(sink, x - d.left);
  Append(sink, ",");
  AppendNumber(sink, d.top - y);
}

// The root element: the size in mm, one user unit to the mm.
void AppendHeader(TextSink& sink, bool namedLayers, double width, double height) {
  Append(sink, kHeaderStart);
  if (namedLayers) Append(sink, kInkscapeNamespace);
  Append(sink, kHeaderSize);
  AppendNumber(sink, width);
  Append(sink, "mm\" height=\"");
  AppendNumber(sink, height);
  Append(sink, "mm\" viewBox=\"0 0 ");
  AppendNumber(sink, width);
  Append(sink, " ");
  AppendNumber(sink, height);
  Append(sink, "\">\n");
}

// ' fill="none" stroke="colour" stroke-width="width"' of a stroked line.
void AppendStroke(TextSink& sink, const char* colour, const char* width) {
  Append(sink, "fill=\"none\" stroke=\"");
  Append(sink, colour);
  Append(sink, "\" stroke-width=\"");
  Append(sink, width);
  Append(sink, "\"");
}

void AppendLine(TextSink& sink, const SvgDrawing& d, double x0, double y0, double x1, double y1) {
  Append(sink, "<path d=\"M ");
  AppendPoint(sink, d, x0, y0);
  Append(sink, " L ");
  AppendPoint(sink, d, x1, y1);
  Append(sink, "\"/>\n");
}

// The segment from `from` to `to` after the path's point at from: SVG's
// "A r,r 0 large,sweep x,y" for a bulged one, its large-arc flag set beyond
// a half circle (|b| > 1), its sweep flag for a clockwise arc on paper
// (b < 0), which stays clockwise when the drawing is turned over to SVG's
// downward y; "L x,y" for a straight one.
void AppendSegment(TextSink& sink, const SvgDrawing& d, const BulgeVertex& from,
                   const BulgeVertex& to) {
  if (from.bulge == 0) {
    Append(sink, kCurveVertex);
    AppendPoint(sink, d, to.x, to.y);
    return;
  }
  const double radius = ArcRadius(from, to);
  Append(sink, kCurveArc);
  AppendNumber(sink, radius);
  Append(sink, ",");
  AppendNumber(sink, radius);
  Append(sink, std::fabs(from.bulge) > 1 ? " 0 1," : " 0 0,");
  Append(sink, from.bulge < 0 ? "1 " : "0 ");
  AppendPoint(sink, d, to.x, to.y);
}

// Path data after "M " through arcs (at least one vertex).
void AppendArcData(TextSink& sink, const SvgDrawing& d, const std::vector<BulgeVertex>& arcs) {
  AppendPoint(sink, d, arcs[0].x, arcs[0].y);
  for (std::size_t i = 1; i < arcs.size(); ++i) AppendSegment(sink, d, arcs[i - 1], arcs[i]);
}

// ' d="M p0 L p1 ..."' of a line, then the path's end: by its arcs when it
// has them, else through its vertices, a closed line's repeated vertex
// written as the close.
void AppendLineData(TextSink& sink, const SvgDrawing& d, const SvgLine& line) {
  Append(sink, kPathData);
  if (!line.arcs.empty()) {
    AppendArcData(sink, d, line.arcs);
  } else {
    const CurvePoints& points = line.points;
    const int count = line.closed ? points.count - 1 : points.count;
    AppendPoint(sink, d, points.x[0], points.y[0]);
    for (int i = 1; i < count; ++i) {
      Append(sink, kCurveVertex);
      AppendPoint(sink, d, points.x[i], points.y[i]);
    }
  }
  Append(sink, line.closed ? kClosedPathEnd : kCurveEnd);
}

// The vertices a line needs to be drawn: one for the only line of a path
// (a curve of one point), two for a line of a group or a closed outline.
bool Drawable(const SvgLine& line, int least) {
  return line.points.count >= (line.closed ? 2 : least);
}

// The colour a layer's lines and texts are drawn in: in the plain style its
// own where it has one, else the style's cut or score colour.
const char* ColourOf(const SvgLayer& layer, const StyleLook& look) {
  if (look.style == SvgStyle::Plain && !layer.colour.empty()) return layer.colour.c_str();
  return layer.cut ? look.cutColour : look.scoreColour;
}

// ' id="ID" fill="none" stroke=... ' of a layer's element.
void AppendIdAndStroke(TextSink& sink, const char* start, const SvgLayer& layer,
                       const StyleLook& look) {
  Append(sink, start);
  Append(sink, layer.id);
  Append(sink, kIdEnd);
  if (!layer.label.empty()) {
    Append(sink, kLayerMode);
    Append(sink, XmlText(layer.label));
    Append(sink, kIdEnd);
  }
  AppendStroke(sink, ColourOf(layer, look), look.lineWidth);
}

// A layer's text, filled in the layer's colour and not stroked, which its
// group's stroke would otherwise give it; a centred one is anchored at its
// middle both ways.
void AppendLabel(TextSink& sink, const SvgDrawing& d, const SvgLabel& label, const char* colour) {
  Append(sink, kTextStart);
  AppendNumber(sink, label.x - d.left);
  Append(sink, "\" y=\"");
  AppendNumber(sink, d.top - label.y);
  if (label.centred) {
    Append(sink, kLabelFont);
    Append(sink, colour);
    Append(sink, "\" font-size=\"");
    AppendGeneral(sink, label.height);
    Append(sink, "\" text-anchor=\"middle\" dominant-baseline=\"central\">");
  } else {
    Append(sink, "\" font-size=\"");
    AppendNumber(sink, label.height);
    Append(sink, kLabelFont);
    Append(sink, colour);
    Append(sink, "\">");
  }
  Append(sink, XmlText(label.text));
  Append(sink, kTextEnd);
}

void AppendLayer(TextSink& sink, const SvgDrawing& d, const SvgLayer& layer,
                 const StyleLook& look) {
  if (layer.form == LayerForm::Path && layer.lines.size() == 1) {
    if (!Drawable(layer.lines[0], 1)) return;
    AppendIdAndStroke(sink, kPathStart, layer, look);
    AppendLineData(sink, d, layer.lines[0]);
    return;
  }
  const bool segments = layer.form == LayerForm::Segments;
  if (std::none_of(layer.lines.begin(), layer.lines.end(),
                   [](const SvgLine& line) { return Drawable(line, 2); }))
    return;
  AppendIdAndStroke(sink, kGroupStart, layer, look);
  Append(sink, ">\n");
  for (const SvgLine& line : layer.lines) {
    if (!Drawable(line, 2)) continue;
    if (segments) {
      const CurvePoints& p = line.points;
      AppendLine(sink, d, p.x[0], p.y[0], p.x[1], p.y[1]);
    } else {
      Append(sink, "<path");
      AppendLineData(sink, d, line);
    }
  }
  for (const SvgLabel& label : layer.labels) AppendLabel(sink, d, label, ColourOf(layer, look));
  Append(sink, kGroupEnd);
}

// One line of black text, its baseline y mm below the drawing's top edge.
void AppendText(TextSink& sink, double y, const std::string& text) {
  Append(sink, kTextStart);
  AppendNumber(sink, kTextSizeMm);
  Append(sink, "\" y=\"");
  AppendNumber(sink, y);
  Append(sink, kTextStyle);
  AppendGeneral(sink, kTextSizeMm);
  Append(sink, "\">");
  Append(sink, XmlText(text));
  Append(sink, kTextEnd);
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

bool HasNamedLayers(const SvgDrawing& drawing) {
  return std::any_of(drawing.layers.begin(), drawing.layers.end(),
                     [](const SvgLayer& layer) { return !layer.label.empty(); });
}

FileResult WriteSvgFile(const std::string& path, const SvgDrawing& d) {
  const std::string refusal = DrawingRefusal(d);
  if (!refusal.empty()) return RefusedFile(refusal);
  return WriteSinkFile(path, [&](TextSink& file) {
    const StyleLook& look = LookOf(d.style);
    const TextLines lines = TextBelow(d);
    AppendHeader(file, HasNamedLayers(d), d.width, DrawnHeight(d, lines));
    Append(file, "<title>" + XmlText(d.title) + "</title>\n");
    if (!d.description.empty()) Append(file, "<desc>" + XmlText(d.description) + "</desc>\n");
    for (const SvgLayer& layer : d.layers) AppendLayer(file, d, layer, look);
    for (int i = 0; i < lines.count; ++i)
      AppendText(file, d.height + (i + 1) * kTextPitchMm, *lines.line[i]);
    Append(file, kSvgEnd);
    return true;
  });
}
