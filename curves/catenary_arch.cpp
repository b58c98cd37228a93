#include "curves/catenary_arch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

thread_local int lastSteps = 0;

// The rise over the half span of the catenary whose half span is k times its
// parameter: (cosh k − 1)/k, written so that it keeps its digits for small k.
double RiseOverHalfSpan(double k) {
  const double s = std::sinh(k / 2);
  return 2 * s * s / k;
}

// The stopping rule: the bracket [lo, hi] cannot be halved any further.
bool Settled(double lo, double hi) {
  const double mid = lo + (hi - lo) / 2;
  return mid <= lo || mid >= hi;
}

// k = W/(2a) of the arch, or NaN.
double HalfSpanOverParameter(double W, double H) {
  lastSteps = 0;
  if (!ValidCatenaryArch(W, H)) return std::numeric_limits<double>::quiet_NaN();
  const double target = 2 * H / W;
  if (!std::isfinite(target) || target <= 0) return std::numeric_limits<double>::quiet_NaN();
  // (cosh k − 1)/k is at least k/2, and above target at 2·ln(1 + target) + 2.
  double lo = 0, hi = std::min(2 * target, 2 * std::log1p(target) + 2);
  while (!Settled(lo, hi) && lastSteps < kMaxCatenaryArchSteps) {
    ++lastSteps;
    const double mid = lo + (hi - lo) / 2;
    if (RiseOverHalfSpan(mid) < target) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo + (hi - lo) / 2;
}

// The arch by ξ = 2x/W from 0 (the crown) to 1 (the right springing point):
// y = H·(1 − sinh²(ξk/2)/sinh²(k/2)), which is H − a·(cosh(x/a) − 1) and is
// exactly H at the crown and 0 at the springing points whatever k's last bit.
struct Arch {
  double halfSpan, rise, k, sinhHalfK;
};

Arch ArchOf(double W, double H) {
  const double k = HalfSpanOverParameter(W, H);
  return Arch{W / 2, H, k, std::sinh(k / 2)};
}

void ArchPoint(const Arch& c, double xi, double out[2]) {
  const double ratio = std::sinh(xi * c.k / 2) / c.sinhHalfK;
  out[0] = xi * c.halfSpan;
  out[1] = c.rise * (1 - ratio * ratio);
}

// Where the arch between ξa and ξb runs parallel to its chord, which an
// affine map (the scale factors) keeps: sinh(ξk) = sinh(mk)·sinh(hk)/(hk),
// m the mean of ξa and ξb and h half their difference.
double FarthestFromChord(const Arch& c, double xa, double xb) {
  const double m = (xa + xb) / 2, hk = std::fabs(xb - xa) / 2 * c.k;
  const double shrink = hk == 0 ? 1 : std::sinh(hk) / hk;
  const double xi = std::asinh(std::sinh(m * c.k) * shrink) / c.k;
  return std::clamp(xi, std::min(xa, xb), std::max(xa, xb));
}

}  // namespace

HeightRange CatenaryArchHeights(double /*W*/) {
  return HeightRange{0, std::numeric_limits<double>::infinity(), true};
}

bool ValidCatenaryArch(double W, double H) { return ValidArch(W, CatenaryArchHeights(W), H); }

double CatenaryArchParameter(double W, double H) { return W / 2 / HalfSpanOverParameter(W, H); }

int LastCatenaryArchSteps() { return lastSteps; }

void CatenaryArchPoint(double W, double H, double u, const Scale& scale, double out[2]) {
  const Arch c = ArchOf(W, H);
  const double along = std::fabs(u);
  const double xi = along >= 1 ? 1 : std::min(1.0, std::asinh(along * std::sinh(c.k)) / c.k);
  ArchPoint(c, xi, out);
  out[0] *= std::copysign(scale.width, u);
  out[1] *= scale.height;
}

double CatenaryArchLength(double W, double H) {
  const double k = HalfSpanOverParameter(W, H);
  return W * std::sinh(k) / k;
}

SmallestRadius CatenaryArchSmallestRadius(double W, double H) {
  return SmallestRadius{CatenaryArchParameter(W, H), 0, 0};
}

bool SampleCatenaryArch(double W, double H, const Scale& scale, double tol, CurvePoints* out) {
  out->count = 0;
  const Arch c = ArchOf(W, H);
  if (!std::isfinite(c.k)) return false;
  const CurveAt point = [&c, &scale](double xi, double p[2]) {
    ArchPoint(c, xi, p);
    p[0] *= scale.width;
    p[1] *= scale.height;
  };
  const ChordMiss miss = [&c, &point](double xa, double xb) {
    return ChordMissAt(point, xa, xb, FarthestFromChord(c, xa, xb));
  };
  return SampleMirroredArch(point, 1, tol, out, miss);
}
