#include "curves/ring_lines.h"

#include <cmath>

namespace {

// A parameter step of this fraction of the range makes chords of about a
// ten-thousandth of an arch's length: short enough that the extrapolation
// leaves an error of the order of its square, long enough that rounding of
// the coordinates stays far below it.
constexpr double kEndStep = 1e-4;

bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The unit chord from a to b; false when it has no length or is not finite.
bool UnitChord(const double a[2], const double b[2], double out[2]) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], length = std::hypot(dx, dy);
  if (!(length > 0) || !std::isfinite(length)) return false;
  out[0] = dx / length;
  out[1] = dy / length;
  return true;
}

// The direction in which the curve leaves point(u) when u moves by `step`
// (either sign): the chords over step and step / 2, extrapolated to a chord
// of no length, then turned to travel from the first point to the last.
bool LeavingDirection(const ParametricCurve& curve, double u, double step, double out[2]) {
  double p[2], half[2], whole[2], d1[2], d2[2];
  curve.point(u, p);
  curve.point(u + step / 2, half);
  curve.point(u + step, whole);
  if (!UnitChord(p, half, d1) || !UnitChord(p, whole, d2)) return false;
  // A chord's direction is the tangent's near its middle: the half chord's
  // middle lies halfway to the whole one's, so the tangent at the end is
  // 2 d1 - d2 to first order.
  const double origin[2] = {0, 0};
  const double sign = step < 0 ? -1 : 1;
  const double tangent[2] = {sign * (2 * d1[0] - d2[0]), sign * (2 * d1[1] - d2[1])};
  return UnitChord(origin, tangent, out);
}

// The springing line: a point on it, the unit normal on the ring's side and
// the distance between the springing points.
struct Line {
  double from[2];
  double up[2];  // unit normal, to the left of from -> to
  double span;
};

// Signed distance above the springing line.
double Height(const Line& line, double x, double y) {
  return (x - line.from[0]) * line.up[0] + (y - line.from[1]) * line.up[1];
}

// The vertices of *line from `first` to `last` (indices), preceded by
// `head` and followed by `tail`.
void Keep(const double head[2], int first, int last, const double tail[2], CurvePoints* line) {
  CurvePoints kept;
  kept.Reserve(static_cast<std::size_t>(last - first + 3));
  int n = 0;
  const auto push = [&](double x, double y) {
    kept.x[n] = x;
    kept.y[n] = y;
    ++n;
  };
  push(head[0], head[1]);
  for (int i = first; i <= last; ++i) push(line->x[i], line->y[i]);
  push(tail[0], tail[1]);
  kept.count = n;
  *line = kept;
}

// The point where the segment from vertex i to vertex j crosses the line
// (their heights have opposite signs, or one is 0).
void Crossing(const Line& line, const CurvePoints& points, int i, int j, double out[2]) {
  const double hi = Height(line, points.x[i], points.y[i]);
  const double hj = Height(line, points.x[j], points.y[j]);
  const double t = hi / (hi - hj);
  out[0] = points.x[i] + t * (points.x[j] - points.x[i]);
  out[1] = points.y[i] + t * (points.y[j] - points.y[i]);
}

// Where the line's end `index` comes to the springing line: the end itself
// when on it; carried down along `way` (the direction leading out of the
// line at that end) when above; else the crossing nearest that end, found
// walking inward by `step`. *keep is the last vertex index kept inward of
// the new end point (the end itself is replaced when carried or cut).
bool EndOnLine(const Line& line, const CurvePoints& points, int index, int step,
               const double way[2], double out[2], int* keep) {
  const double h = Height(line, points.x[index], points.y[index]);
  *keep = index + step;
  if (h == 0) {
    out[0] = points.x[index];
    out[1] = points.y[index];
    return true;
  }
  if (h > 0) {
    const double descent = -(way[0] * line.up[0] + way[1] * line.up[1]);
    if (!(descent > 0)) return false;
    const double run = h / descent;
    if (!(run <= line.span)) return false;
    out[0] = points.x[index] + run * way[0];
    out[1] = points.y[index] + run * way[1];
    *keep = index;
    return true;
  }
  int i = index;
  while (Height(line, points.x[i + step], points.y[i + step]) < 0) i += step;
  Crossing(line, points, i, i + step, out);
  *keep = i + step;
  return true;
}

bool AllFinite(const CurvePoints& points) {
  for (int i = 0; i < points.count; ++i) {
    if (!Finite(points.x[i], points.y[i])) return false;
  }
  return true;
}

// The offset at depth, then its ends brought down when asked to the line
// through the inner curve's ends `from` and `to`.
OuterLine Finish(const OffsetResult& offset, const double from[2], const double to[2],
                 const EndDirections& ways, RingEnds where) {
  OuterLine out;
  out.offset = offset.status;
  if (offset.status != OffsetStatus::kDone || offset.pieces.size() != 1) {
    out.status = OuterLineStatus::kOffset;
    return out;
  }
  out.points = offset.pieces.front();
  if (where == RingEnds::kSpringingLine) {
    out.springing = ReachSpringingLine(from, to, ways, &out.points);
    if (out.springing.status != SpringingStatus::kDone) {
      out.status = OuterLineStatus::kSpringing;
      out.points = CurvePoints{};
      return out;
    }
  }
  out.status = OuterLineStatus::kDone;
  return out;
}

bool ValidDepth(double depth) { return std::isfinite(depth) && depth > 0; }

}  // namespace

bool EndDirectionsOf(const ParametricCurve& curve, EndDirections* out) {
  if (!std::isfinite(curve.u0) || !std::isfinite(curve.u1) || !(curve.u0 < curve.u1)) return false;
  const double step = (curve.u1 - curve.u0) * kEndStep;
  return LeavingDirection(curve, curve.u0, step, out->start) &&
         LeavingDirection(curve, curve.u1, -step, out->end);
}

bool EndDirectionsOf(const CurvePoints& curve, EndDirections* out) {
  if (!AllFinite(curve)) return false;
  for (int i = 1; i < curve.count; ++i) {
    const double a[2] = {curve.x[i - 1], curve.y[i - 1]}, b[2] = {curve.x[i], curve.y[i]};
    if (UnitChord(a, b, out->start)) {
      for (int j = curve.count - 1; j >= i; --j) {
        const double c[2] = {curve.x[j - 1], curve.y[j - 1]}, d[2] = {curve.x[j], curve.y[j]};
        if (UnitChord(c, d, out->end)) return true;
      }
    }
  }
  return false;
}

SpringingResult ReachSpringingLine(const double from[2], const double to[2],
                                   const EndDirections& directions, CurvePoints* line) {
  SpringingResult result;
  double along[2];
  if (!Finite(from[0], from[1]) || !Finite(to[0], to[1]) || !UnitChord(from, to, along) ||
      line->count < 2 || !AllFinite(*line)) {
    return result;
  }
  const Line springing{
      {from[0], from[1]}, {-along[1], along[0]}, std::hypot(to[0] - from[0], to[1] - from[1])};
  bool above = false;
  for (int i = 0; i < line->count && !above; ++i)
    above = Height(springing, line->x[i], line->y[i]) > 0;
  if (!above) {
    result.status = SpringingStatus::kNothingAbove;
    return result;
  }
  // Leaving the line at its first point is travelling backward along it.
  const double backward[2] = {-directions.start[0], -directions.start[1]};
  double head[2], tail[2];
  int first = 0, last = 0;
  if (!EndOnLine(springing, *line, 0, 1, backward, head, &first)) {
    result.status = SpringingStatus::kNotDown;
    return result;
  }
  if (!EndOnLine(springing, *line, line->count - 1, -1, directions.end, tail, &last)) {
    result.status = SpringingStatus::kNotDown;
    result.end = 1;
    return result;
  }
  Keep(head, first, last, tail, line);
  result.status = SpringingStatus::kDone;
  return result;
}

OuterLine RingOuterLine(const ParametricCurve& inner, double depth, RingEnds ends) {
  OuterLine out;
  if (!ValidDepth(depth)) return out;
  EndDirections ways;
  if (!EndDirectionsOf(inner, &ways)) {
    out.status = OuterLineStatus::kBadCurve;
    return out;
  }
  double from[2], to[2];
  inner.point(inner.u0, from);
  inner.point(inner.u1, to);
  return Finish(OffsetOf(inner, depth), from, to, ways, ends);
}

OuterLine RingOuterLine(const CurvePoints& inner, double depth, RingEnds ends) {
  OuterLine out;
  if (!ValidDepth(depth)) return out;
  EndDirections ways;
  if (!EndDirectionsOf(inner, &ways)) {
    out.status = OuterLineStatus::kBadCurve;
    return out;
  }
  const double from[2] = {inner.x[0], inner.y[0]};
  const double to[2] = {inner.x[inner.count - 1], inner.y[inner.count - 1]};
  return Finish(OffsetOf(inner, depth), from, to, ways, ends);
}
