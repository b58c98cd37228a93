// One CurveShape for every arch shape of span W and rise H (arch_curve.h):
// the circular-arc shapes by their arc chain, exact, the smooth ones by
// their point function and sampler. Lengths in the unit the shape was made
// in, x to the right, y upward from the springing line, x = 0 at the crown;
// the scale factors are applied to every point.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "curves/arc_chain.h"
#include "curves/curve_shape.h"

// How a shape is drawn: its arc chain, or (an empty chain) its point
// function over u in [-1, 1] and its sampler within a chord tolerance.
struct ArchForm {
  ArcChain chain;
  void (*point)(double W, double H, double u, const Scale& scale, double out[2]) = nullptr;
  bool (*sample)(double W, double H, const Scale& scale, double tol, CurvePoints* out) = nullptr;
};

// A radius of a shape's circular part as its caption names it: "R", "r1".
struct NamedRadius {
  const char* name;
  double radius;
};

class ArchShape : public CurveShape {
 public:
  // tolerance: the farthest a chord may lie from the curve, in the shape's
  // unit. caption: the finished caption line.
  ArchShape(double W, double H, ArchForm form, const Scale& scale, double tolerance,
            std::string caption);
  // Points on the curve from springing point to springing point, no chord
  // farther than the tolerance from it (the sampling never fails for sizes
  // within the kinds' ranges; a failure gives no vertex).
  void Vertices(CurvePoints* out) const override;
  CurveFrame Frame() const override;
  std::string Caption() const override;
  // The chain, while the scale factors keep its arcs circular.
  bool Arcs(ArcChain* out) const override;
  // u from -1 to 1 (Point).
  bool Parametric(ParametricCurve* out) const override;
  // Where the chain's arcs meet at an angle (a pointed crown), in u.
  std::vector<double> Corners() const override;
  // The point at u in [-1, 1], u = 0 the crown.
  void Point(double u, double out[2]) const;

 private:
  double W_, H_;
  ArchForm form_;
  Scale scale_;
  double tolerance_;
  std::string caption_;
};

// "%s  W=%4.2f,  H=%4.2f  R=%4.2f  scale=%4.3f %4.3f": the shape's name, its
// span and rise and the radii of its circular parts (mm, shown in the
// window's unit), and the scale factors.
std::string ArchCaption(const char* name, double W, double H,
                        const std::vector<NamedRadius>& radii, const Scale& scale, bool unitIsMm);
