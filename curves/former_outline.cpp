#include "curves/former_outline.h"

#include <algorithm>
#include <cmath>

#include "curves/curve_measure.h"

namespace {

// Twice the signed area the curve encloses with its chord, positive when the
// curve runs counter-clockwise round it (the curve then lies to the right of
// the chord's direction from first point to last).
double EnclosedArea(const CurvePoints& curve) {
  double twice = 0;
  for (int i = 0; i < curve.count; ++i) {
    const int next = i + 1 == curve.count ? 0 : i + 1;
    twice += (curve.x[i] - curve.x[0]) * (curve.y[next] - curve.y[0]) -
             (curve.x[next] - curve.x[0]) * (curve.y[i] - curve.y[0]);
  }
  return twice;
}

// Distance of (x, y) beyond the chord line toward the former's side.
double Beyond(const FormerChord& chord, double x, double y) {
  return (x - chord.start[0]) * chord.side[0] + (y - chord.start[1]) * chord.side[1];
}

void Append(CurvePoints* out, double x, double y) {
  out->Reserve(static_cast<std::size_t>(out->count) + 1);
  out->x[out->count] = x;
  out->y[out->count++] = y;
}

// Whether the segment ab meets a segment of the curve other than those that
// end at the curve's vertex `skip`.
// How near the leg's start a segment of the followed curve may pass without
// counting as crossed: the offsets' own tolerance.
constexpr double kLegFootTolerance = 0.02;

bool MeetsCurve(const CurvePoints& curve, const double a[2], const double b[2], int skip) {
  for (int i = 1; i < curve.count; ++i) {
    if (i == skip || i - 1 == skip) continue;
    // The segments at the leg's own foot on the curve meet it there: an
    // offset's end may turn back within its tolerance before it goes on.
    if (PointSegmentDistance(a[0], a[1], curve.x[i - 1], curve.y[i - 1], curve.x[i], curve.y[i]) <
        kLegFootTolerance)
      continue;
    const double c[2] = {curve.x[i - 1], curve.y[i - 1]}, d[2] = {curve.x[i], curve.y[i]};
    if (SegmentsMeet(a, b, c, d)) return true;
  }
  return false;
}

}  // namespace

FormerStatus ChordOf(const CurvePoints& original, FormerChord* chord) {
  if (original.count < 2) return FormerStatus::kNoChord;
  for (int i = 0; i < original.count; ++i) {
    if (!std::isfinite(original.x[i]) || !std::isfinite(original.y[i]))
      return FormerStatus::kNoChord;
  }
  const int last = original.count - 1;
  const double dx = original.x[last] - original.x[0], dy = original.y[last] - original.y[0];
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return FormerStatus::kNoChord;
  const double area = EnclosedArea(original);
  if (area == 0) return FormerStatus::kNoBulge;
  // The left normal of the chord; a clockwise curve bulges to the chord's
  // left, so its former lies to the right.
  const double sign = area < 0 ? -1 : 1;
  *chord = {{original.x[0], original.y[0]},
            {original.x[last], original.y[last]},
            {-dy / length * sign, dx / length * sign}};
  return FormerStatus::kDone;
}

FormerOutline MakeFormerOutline(const CurvePoints& followed, const FormerChord& chord,
                                double base) {
  FormerOutline outline;
  if (followed.count < 1) return outline;
  outline.reach = -HUGE_VAL;
  for (int i = 0; i < followed.count; ++i) {
    outline.reach = std::max(outline.reach, Beyond(chord, followed.x[i], followed.y[i]));
  }
  if (!std::isfinite(outline.reach)) return outline;
  if (!(base > outline.reach)) {
    outline.status = FormerStatus::kBaseTooNear;
    return outline;
  }
  const int last = followed.count - 1;
  const double first[2] = {followed.x[0], followed.y[0]},
               end[2] = {followed.x[last], followed.y[last]};
  const auto foot = [&](const double p[2], double out[2]) {
    const double along = base - Beyond(chord, p[0], p[1]);
    out[0] = p[0] + along * chord.side[0];
    out[1] = p[1] + along * chord.side[1];
  };
  double firstFoot[2], endFoot[2];
  foot(first, firstFoot);
  foot(end, endFoot);
  if (MeetsCurve(followed, first, firstFoot, 0) || MeetsCurve(followed, end, endFoot, last)) {
    outline.status = FormerStatus::kLegsCross;
    return outline;
  }
  outline.points.Reserve(static_cast<std::size_t>(followed.count) + 3);
  for (int i = 0; i < followed.count; ++i) Append(&outline.points, followed.x[i], followed.y[i]);
  Append(&outline.points, endFoot[0], endFoot[1]);
  Append(&outline.points, firstFoot[0], firstFoot[1]);
  Append(&outline.points, first[0], first[1]);
  outline.status = FormerStatus::kDone;
  return outline;
}
