// One interface for the three curve kinds as the layouts and writers see
// them: the polyline of the curve, its frame, its caption line and its
// guides. Lengths are in the unit the shape was made in (mm, or the window's
// unit for DXF); x grows to the right, y upward; the scale factors are
// applied to every point.
#pragma once

#include <string>
#include <vector>

#include "curves/arc_chain.h"
#include "curves/curve_frame.h"
#include "curves/curve_measure.h"
#include "curves/curve_points.h"
#include "curves/scale.h"

// The grey guides of a drawing: the chord through the curve's two ends and the
// vertical through the middle between them, from the lowest point of the curve
// to its highest.
struct CurveGuides {
  double chord[4];   // x0, y0, x1, y1
  double middleX;
  double middleY0;
  double middleY1;
};

class CurveShape {
 public:
  virtual ~CurveShape() = default;
  // The polyline through the curve: the vertices a DXF file gets. Grows *out
  // as needed and sets its count.
  virtual void Vertices(CurvePoints* out) const = 0;
  // The vertices themselves where the shape holds them (a curve read from
  // points), so that a measure need not copy a million of them; null for a
  // shape that makes its vertices.
  virtual const CurvePoints* HeldVertices() const { return nullptr; }
  // The two ends on which page fits and extents are measured.
  virtual CurveFrame Frame() const = 0;
  // The caption line of the kind's one-page template: sizes and scale factors
  // in the window's unit.
  virtual std::string Caption() const = 0;
  // A curve made of circular arcs gives them here, exactly, scale factors
  // applied; false for every other curve.
  virtual bool Arcs(ArcChain* out) const {
    (void)out;
    return false;
  }
  // The curve as a point function from its first point to its last, for
  // offsets and measures; false for a curve known by its points alone (its
  // polyline is then the curve).
  virtual bool Parametric(ParametricCurve* out) const {
    (void)out;
    return false;
  }
  // The curve that arcs and lines are fitted to (curves/arc_fit.h): its
  // point function, or the spline of a curve drawn smooth through points;
  // false for a curve whose polyline is the curve itself.
  virtual bool TrueCurve(ParametricCurve* out) const { return Parametric(out); }
  // The parameters of TrueCurve, strictly between its ends, at which the
  // curve has a corner that its fine polyline may not show (one that turns
  // little); none for a smooth curve.
  virtual std::vector<double> Corners() const { return {}; }
  // The arcs as the vertices at their ends with each segment's bulge, for
  // the files that can hold arcs (DXF, SVG); false without Arcs.
  bool ExactArcs(std::vector<BulgeVertex>* out) const {
    ArcChain chain;
    if (!Arcs(&chain)) return false;
    *out = ArcChainBulges(chain);
    return true;
  }
};

// The guides of a polyline of at least one vertex.
CurveGuides GuidesOf(const CurvePoints& vertices);

// The smallest and largest x and y over the vertices (at least one).
struct PointBounds {
  double minX, maxX, minY, maxY;
};
PointBounds BoundsOf(const CurvePoints& vertices);

// An arch W wide and H high at p = percent / 100; mmPerUnit is 1 when the
// lengths are mm, 25.4 when they are inches (for the caption only).
class CycloidShape : public CurveShape {
 public:
  CycloidShape(double W, double H, double p, const Scale& scale, double mmPerUnit, bool unitIsMm);
  void Vertices(CurvePoints* out) const override;
  CurveFrame Frame() const override;
  std::string Caption() const override;
  // t from -kPi·p to kPi·p, as the vertices.
  bool Parametric(ParametricCurve* out) const override;

 private:
  double W_, H_, p_;
  Scale scale_;
  double mmPerUnit_;
  bool unitIsMm_;
};

// The catenary of parameter a (CatenaryParameter), half span w and depth D.
class CatenaryShape : public CurveShape {
 public:
  CatenaryShape(double a, double w, double D, double p, const Scale& scale, double mmPerUnit,
                bool unitIsMm);
  void Vertices(CurvePoints* out) const override;
  CurveFrame Frame() const override;
  std::string Caption() const override;
  // x from -w·p to w·p, as the vertices.
  bool Parametric(ParametricCurve* out) const override;

 private:
  double a_, w_, D_, p_;
  Scale scale_;
  double mmPerUnit_;
  bool unitIsMm_;
};

// A curve read from points (mm), drawn as given, at least one point.
class PointCurveShape : public CurveShape {
 public:
  explicit PointCurveShape(const CurvePoints& points);
  void Vertices(CurvePoints* out) const override;
  const CurvePoints* HeldVertices() const override { return &points_; }
  CurveFrame Frame() const override;
  std::string Caption() const override;

 private:
  const CurvePoints& points_;
};

// Intervals of a computed curve's polyline: half the frame width truncated,
// or 50 when that is below 20. The frame's width must convert to int.
int PolylineIntervals(const CurveFrame& frame);
