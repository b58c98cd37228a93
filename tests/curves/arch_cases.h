// The arches as the tests drive them: one kind, span and rise per row,
// and the code under test's point function, length and polyline for it.
#pragma once

#include "curves/arc_chain.h"
#include "curves/catenary_arch.h"
#include "curves/circular_arch.h"
#include "curves/elliptical_arch.h"
#include "curves/parabolic_arch.h"
#include "curves/pointed_arch.h"
#include "curves/three_centred_arch.h"
#include "tests/curves/arch_truth.h"

struct ArchCase {
  const char* what;
  ArchKind kind;
  double W, H;
};

// The arc chain of the three kinds made of circular arcs; none for the others.
inline ArcChain ChainOf(const ArchCase& c) {
  switch (c.kind) {
    case ArchKind::kCircular:
      return CircularArchChain(c.W, c.H);
    case ArchKind::kPointed:
      return PointedArchChain(c.W, c.H);
    case ArchKind::kThreeCentred:
      return ThreeCentredArchChain(c.W, c.H);
    case ArchKind::kElliptical:
    case ArchKind::kParabolic:
    case ArchKind::kCatenary:
      break;
  }
  return ArcChain{};
}

inline void PointOf(const ArchCase& c, double u, const Scale& s, double out[2]) {
  switch (c.kind) {
    case ArchKind::kElliptical:
      return EllipticalArchPoint(c.W, c.H, u, s, out);
    case ArchKind::kParabolic:
      return ParabolicArchPoint(c.W, c.H, u, s, out);
    case ArchKind::kCatenary:
      return CatenaryArchPoint(c.W, c.H, u, s, out);
    default:
      return ArcChainArchPoint(ChainOf(c), u, s, out);
  }
}

inline double LengthOf(const ArchCase& c) {
  switch (c.kind) {
    case ArchKind::kElliptical:
      return EllipticalArchLength(c.W, c.H);
    case ArchKind::kParabolic:
      return ParabolicArchLength(c.W, c.H);
    case ArchKind::kCatenary:
      return CatenaryArchLength(c.W, c.H);
    default:
      return ArcChainLength(ChainOf(c));
  }
}

inline bool SampleOf(const ArchCase& c, const Scale& s, double tol, CurvePoints* out) {
  switch (c.kind) {
    case ArchKind::kElliptical:
      return SampleEllipticalArch(c.W, c.H, s, tol, out);
    case ArchKind::kParabolic:
      return SampleParabolicArch(c.W, c.H, s, tol, out);
    case ArchKind::kCatenary:
      return SampleCatenaryArch(c.W, c.H, s, tol, out);
    default:
      return SampleArcChain(ChainOf(c), s, tol, out);
  }
}
