#include "formats/hpgl_file.h"

#include <algorithm>
#include <cmath>

#include "output/text_sink.h"

namespace {

const char kNotFiniteStatus[] = "Can't create HPGL: a number of the drawing is not finite";
const char kTooLargeStatus[] =
    "Can't create HPGL: the drawing is beyond a plotter's reach (8388607 units, 209.7 m)";

// The farthest a plotter's chord may lie from an arc, mm, and the smallest
// chord angle HPGL takes, degrees.
constexpr double kChordToleranceMm = 0.01;
constexpr double kSmallestChordDegrees = 0.5;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The sweep and the chord angle: four decimals of a degree.
constexpr int kAngleDecimals = 4;

// The map from the drawing's unit to plotter units.
struct PlotterMap {
  double originX, originY;  // the box's lower left corner, drawing units
  double unitsPer;          // plotter units per drawing unit
  double X(double x) const { return (x - originX) * unitsPer; }
  double Y(double y) const { return (y - originY) * unitsPer; }
};

bool WithinReach(double units) { return std::fabs(units) <= kHpglReach; }

// Calls check on every plotted point in plotter units until it says false.
template <typename Check>
bool EveryPoint(const Drawing& drawing, const PlotterMap& map, Check check) {
  for (const DrawingPiece& piece : drawing.pieces) {
    if (RoleRowOf(piece.role).hpglPen == 0) continue;
    for (int i = 0; i < piece.points.count; ++i)
      if (!check(map.X(piece.points.x[i]), map.Y(piece.points.y[i]))) return false;
  }
  return true;
}

std::string Refusal(const Drawing& drawing, const PlotterMap& map) {
  const auto finite = [](double x, double y) { return std::isfinite(x) && std::isfinite(y); };
  if (!std::isfinite(map.originX) || !std::isfinite(map.originY) ||
      !EveryPoint(drawing, map, finite))
    return kNotFiniteStatus;
  const auto reached = [](double x, double y) { return WithinReach(x) && WithinReach(y); };
  return EveryPoint(drawing, map, reached) ? std::string() : kTooLargeStatus;
}

// "PU x,y;" or "PD x,y;" of a point within reach, rounded to whole units.
void AppendMove(TextSink& sink, const char* command, double x, double y) {
  Append(sink, command);
  AppendInt(sink, std::llround(x), 0, false);
  Append(sink, ",");
  AppendInt(sink, std::llround(y), 0, false);
  Append(sink, ";\n");
}

void AppendPolyline(TextSink& sink, const PlotterMap& map, const double x[], const double y[],
                    int count) {
  for (int i = 0; i < count; ++i) AppendMove(sink, i == 0 ? "PU " : "PD ", map.X(x[i]), map.Y(y[i]));
}

// The chord angle, degrees, whose chords stay within the tolerance of an arc
// of this radius in mm; below HPGL's smallest for an arc too large for it.
double ChordDegrees(double radiusMm) {
  const double cosine = 1 - kChordToleranceMm / radiusMm;
  const double degrees = cosine > -1 ? 2 * std::acos(cosine) * kDegreesPerRadian : 180.0;
  return std::min(180.0, degrees);
}

// Whether a plotter draws the arc within the tolerance: its chords at HPGL's
// smallest angle lie farther from an arc above about 1 m of radius, which is
// then plotted through the piece's points instead.
bool PlottedWithinTolerance(const Arc& arc, double mmPerUnit) {
  return ChordDegrees(arc.radius * mmPerUnit) >= kSmallestChordDegrees;
}

// Whether every arc's centre lies within reach.
bool CentresWithinReach(const ArcChain& chain, const PlotterMap& map) {
  return std::all_of(chain.arcs.begin(), chain.arcs.end(), [&](const Arc& arc) {
    return WithinReach(map.X(arc.cx)) && WithinReach(map.Y(arc.cy));
  });
}

// The arcs from the piece's first vertex, where the chain starts or its
// straight run does (a point within reach, as every vertex is), and the run
// at its end.
void AppendArcs(TextSink& sink, const PlotterMap& map, const DrawingPiece& piece,
                double mmPerUnit) {
  const CurvePoints& p = piece.points;
  const ArcRuns runs = RunsOf(piece);
  AppendMove(sink, "PU ", map.X(p.x[0]), map.Y(p.y[0]));
  Append(sink, "PD;\n");
  if (runs.head) {
    double start[2];
    ArcPoint(piece.arcs.arcs.front(), 0, start);
    AppendMove(sink, "PD ", map.X(start[0]), map.Y(start[1]));
  }
  for (const Arc& arc : piece.arcs.arcs) {
    Append(sink, "AA ");
    AppendInt(sink, std::llround(map.X(arc.cx)), 0, false);
    Append(sink, ",");
    AppendInt(sink, std::llround(map.Y(arc.cy)), 0, false);
    Append(sink, ",");
    AppendFixed(sink, arc.sweep * kDegreesPerRadian, 0, kAngleDecimals);
    Append(sink, ",");
    AppendFixed(sink, ChordDegrees(arc.radius * mmPerUnit), 0, kAngleDecimals);
    Append(sink, ";\n");
  }
  if (runs.tail) AppendMove(sink, "PD ", map.X(p.x[p.count - 1]), map.Y(p.y[p.count - 1]));
}

void AppendPiece(TextSink& sink, const PlotterMap& map, const DrawingPiece& piece,
                 double mmPerUnit) {
  const bool arcs = !piece.arcs.arcs.empty() && CentresWithinReach(piece.arcs, map) &&
                    std::all_of(piece.arcs.arcs.begin(), piece.arcs.arcs.end(),
                                [mmPerUnit](const Arc& arc) {
                                  return std::isfinite(arc.radius) && arc.radius > 0 &&
                                         std::isfinite(arc.sweep) && std::isfinite(arc.start) &&
                                         PlottedWithinTolerance(arc, mmPerUnit);
                                });
  if (arcs) {
    AppendArcs(sink, map, piece, mmPerUnit);
  } else {
    AppendPolyline(sink, map, piece.points.x.data(), piece.points.y.data(), piece.points.count);
  }
}

// The lines of one pen, in the drawing's order.
void AppendPen(TextSink& sink, const Drawing& drawing, const PlotterMap& map, int pen) {
  bool selected = false;
  const auto select = [&] {
    if (selected) return;
    Append(sink, "SP");
    AppendInt(sink, pen, 0, false);
    Append(sink, ";\n");
    selected = true;
  };
  for (const DrawingPiece& piece : drawing.pieces) {
    if (RoleRowOf(piece.role).hpglPen != pen || piece.points.count == 0) continue;
    select();
    AppendPiece(sink, map, piece, drawing.mmPerUnit);
  }
}

}  // namespace

FileResult WriteDrawingHpgl(const std::string& path, const Drawing& drawing, const FileOptions&) {
  const PointBounds box = DrawingBox(drawing);
  const PlotterMap map{box.minX, box.minY, drawing.mmPerUnit * kHpglUnitsPerMm};
  const std::string refusal = Refusal(drawing, map);
  if (!refusal.empty()) return RefusedFile(refusal);
  int mostPen = 0;
  for (const RoleRow& row : RoleRows()) mostPen = std::max(mostPen, row.hpglPen);
  return WriteSinkFile(path, [&](TextSink& sink) {
    Append(sink, "IN;\n");
    for (int pen = 1; pen <= mostPen; ++pen) AppendPen(sink, drawing, map, pen);
    Append(sink, "PU;\nSP0;\n");
    return true;
  });
}
