/*
 * Serves an arch from its arc chain or, when that chain is empty, through the form's function
 * pointers. Polyline and single points choose by the same test, so both follow one curve. W, H and
 * the chain are stored unscaled; the scale factors come in at each call.
 */
#include "curves/arch_shape.h"

#include "curves/arch_curve.h"
#include "curves/units.h"
#include "output/file_text.h"

// A form with an empty chain needs both point and sample set: they default to null and are called
// unchecked.
ArchShape::ArchShape(double W, double H, ArchForm form, const Scale& scale, double tolerance,
                     std::string caption)
    : W_(W),
      H_(H),
      form_(std::move(form)),
      scale_(scale),
      tolerance_(tolerance),
      caption_(std::move(caption)) {}

void ArchShape::Vertices(CurvePoints* out) const {
  const bool sampled = form_.chain.arcs.empty()
                           ? form_.sample(W_, H_, scale_, tolerance_, out)
                           : SampleArcChain(form_.chain, scale_, tolerance_, out);
  // Drops whatever a failed sampler left, so failure reads as an empty polyline.
  if (!sampled) out->count = 0;
}

CurveFrame ArchShape::Frame() const { return ArchFrame(W_, scale_); }

std::string ArchShape::Caption() const { return caption_; }

bool ArchShape::Arcs(ArcChain* out) const {
  if (form_.chain.arcs.empty() || !KeepsArcs(scale_)) return false;
  *out = ScaledArcChain(form_.chain, scale_.width);
  return true;
}

bool ArchShape::Parametric(ParametricCurve* out) const {
  // The lambda holds this, so the curve must not outlive the shape.
  out->point = [this](double u, double point[2]) { Point(u, point); };
  out->u0 = -1;
  out->u1 = 1;
  return true;
}

std::vector<double> ArchShape::Corners() const {
  std::vector<double> corners;
  // Maps a fraction of the chain to u: 0.5 gives 0, the crown.
  for (double fraction : ArcChainCorners(form_.chain)) corners.push_back(2 * fraction - 1);
  return corners;
}

void ArchShape::Point(double u, double out[2]) const {
  if (form_.chain.arcs.empty()) {
    form_.point(W_, H_, u, scale_, out);
  } else {
    ArcChainArchPoint(form_.chain, u, scale_, out);
  }
}

std::string ArchCaption(const char* name, double W, double H,
                        const std::vector<NamedRadius>& radii, const Scale& scale, bool unitIsMm) {
  // W and H are printed unscaled; the factors follow at the end.
  std::string caption = FormatText("%s  W=%4.2f,  H=%4.2f", name, InShownUnit(W, unitIsMm),
                                   InShownUnit(H, unitIsMm));
  for (const NamedRadius& radius : radii)
    caption += FormatText("  %s=%4.2f", radius.name, InShownUnit(radius.radius, unitIsMm));
  return caption + FormatText("  scale=%4.3f %4.3f", scale.width, scale.height);
}
