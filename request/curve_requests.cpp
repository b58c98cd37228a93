#include "request/curve_requests.h"

#include "app/app_state.h"
#include "pages/pdf_templates.h"
#include "request/curve_bounds.h"
#include "request/curve_point_files.h"
#include "curves/trochoid.h"
#include "pages/catenary_template.h"
#include "pages/cycloid_template.h"

namespace {

// The page margin, in points, that the templates keep along the long side.
constexpr int kPageMargin = 30;

bool TooWide(const CurveFrame& frame) { return CurveTooWide(frame.left[0], frame.right[0]); }

}  // namespace

bool CurveTooWide(double xLeft, double xRight) {
  return (appState.pageSize->height - kPageMargin) / kPointsPerMm < xRight - xLeft;
}

std::string MakeCycloidFile(const std::string& path, double W, double H, double p, int format) {
  const std::string refusal = CycloidRefusal(W, H, p, format);
  if (!refusal.empty()) return refusal;
  const bool tooWide = TooWide(CycloidFrame(TrochoidR(W), Trochoidr(H), p));
  switch (format) {
    case Ps:
      return WriteCycloidPS(path, W, H, p);
    case Pdf:
      return WriteCycloidPDF(path, W, H, p, tooWide);
    case Dxf:
      return WriteCycloidDxf(path, W, H, p);
    default:
      return WriteCycloidCsv(path, W, H, p);
  }
}

std::string MakeCatenaryFile(const std::string& path, double L, double D, double p, int format) {
  if (format != Ps && format != Pdf && format != Dxf) return std::string();
  double a = 0;
  const std::string refusal = CatenaryRefusal(L, D, p, format, &a);
  if (!refusal.empty()) return refusal;
  const double w = L / 2;
  const bool tooWide = TooWide(CatenaryFrame(a, w, p));
  switch (format) {
    case Ps:
      return WriteCatenaryPS(path, a, w, D, p);
    case Pdf:
      return WriteCatenaryPDF(path, a, w, D, p, tooWide);
    default:
      return WriteCatenaryDxf(path, a, w, p);
  }
}
