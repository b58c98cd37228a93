#include "request/curve_requests.h"

#include "curves/curve_shape.h"
#include "curves/units.h"
#include "pages/catenary_template.h"
#include "pages/csv_curve_pdf.h"
#include "pages/cycloid_template.h"
#include "pages/page_fit.h"
#include "pages/pdf_templates.h"
#include "pages/tiled_template.h"
#include "render/point_file.h"
#include "request/curve_bounds.h"
#include "request/curve_point_files.h"
#include "request/curve_svg.h"
#include "request/own_input.h"
#include "request/request_ranges.h"

namespace {

const char kNoPostScriptStatus[] =
    "PostScript is not written for a CSV curve: choose PDF, DXF, CSV or SVG";

// The formats the catenary has a writer for here (SVG has its own path).
bool CatenaryHasFile(int format) {
  return format == Ps || format == Pdf || format == Dxf || format == Csv;
}

PlotDialect DialectOf(int format) { return format == Ps ? PsDialect : PdfDialect; }

// Whether the one- or two-page template of the format (Ps or Pdf) shows the
// whole curve; if not, its file is tiled.
bool LayoutShowsCurve(const CurveTemplate& curve, int format, PaperSize paper) {
  return format == Ps ? PsLayoutShowsCurve(curve, paper) : PdfLayoutShowsCurve(curve, paper);
}

}  // namespace

PageSettings PageSettingsOf(const CurveRequest& request) {
  PageSettings settings;
  settings.paper = request.paper;
  settings.title = request.title;
  settings.captionOn = request.captionOn;
  settings.unitIsMm = request.unitIsMm;
  settings.scale = request.scale;
  return settings;
}

std::string RequestRefusal(const CurveRequest& request) {
  const std::string refusal = RangeRefusal(request);
  return refusal.empty() ? OwnInputRefusal(request) : refusal;
}

std::string MakeCurveFile(const CurveRequest& request) {
  const std::string refusal = RequestRefusal(request);
  if (!refusal.empty()) return refusal;
  if (request.format == Svg) return MakeSvgFile(request);
  const PageSettings settings = PageSettingsOf(request);
  if (request.kind == CsvCurve) {
    static const CurvePoints kNoPoints;
    const CurvePoints& points = request.points ? *request.points : kNoPoints;
    return MakeCsvCurveFile(request.path, points, request.sizeA, 1, request.format, settings);
  }
  const double unit = FileUnitsPerWindowUnit(request.unitIsMm, request.format);
  const double a = request.sizeA * unit, b = request.sizeB * unit, p = request.percent / 100.0;
  if (request.kind == Cycloid) return MakeCycloidFile(request.path, a, b, p, request.format, settings);
  return MakeCatenaryFile(request.path, a, b, p, request.format, settings);
}

std::string MakeCycloidFile(const std::string& path, double W, double H, double p, int format,
                            const PageSettings& settings) {
  const std::string refusal =
      CycloidRefusal(W, H, p, settings.scale, settings.unitIsMm, format);
  if (!refusal.empty()) return refusal;
  switch (format) {
    case Ps:
    case Pdf:
      if (!LayoutShowsCurve(CycloidTemplate(W, H, p, settings), format, settings.paper)) {
        const CycloidShape shape(W, H, p, settings.scale, 1, settings.unitIsMm);
        return WriteTiledTemplate(path, shape, settings, DialectOf(format));
      }
      return format == Ps ? WriteCycloidPS(path, W, H, p, settings)
                          : WriteCycloidPDF(path, W, H, p, settings);
    case Dxf:
      return WriteCycloidDxf(path, W, H, p, settings.scale);
    case Csv:
      return WriteCycloidCsv(path, W, H, p, settings.scale, settings.unitIsMm);
    default:
      return std::string();
  }
}

std::string MakeCatenaryFile(const std::string& path, double L, double D, double p, int format,
                             const PageSettings& settings) {
  if (!CatenaryHasFile(format)) return std::string();
  double a = 0;
  const std::string refusal =
      CatenaryRefusal(L, D, p, settings.scale, settings.unitIsMm, format, &a);
  if (!refusal.empty()) return refusal;
  const double w = L / 2;
  switch (format) {
    case Ps:
    case Pdf:
      if (!LayoutShowsCurve(CatenaryTemplate(a, w, D, p, settings), format, settings.paper)) {
        const CatenaryShape shape(a, w, D, p, settings.scale, 1, settings.unitIsMm);
        return WriteTiledTemplate(path, shape, settings, DialectOf(format));
      }
      return format == Ps ? WriteCatenaryPS(path, a, w, D, p, settings)
                          : WriteCatenaryPDF(path, a, w, D, p, settings);
    case Dxf:
      return WriteCatenaryDxf(path, a, w, p, settings.scale);
    default:
      return WriteCatenaryCsv(path, a, w, p, settings.scale, settings.unitIsMm);
  }
}

std::string MakeCsvCurveFile(const std::string& path, const CurvePoints& points, double W,
                             double s, int format, const PageSettings& settings) {
  if (format != Csv && format != Dxf && format != Pdf) return kNoPostScriptStatus;
  const std::string refusal = CsvCurveRefusal(points, format);
  if (!refusal.empty()) return refusal;
  switch (format) {
    case Csv:
    case Dxf: {
      const PointFormat as = format == Dxf ? PointFormat::Dxf : PointFormat::Csv;
      return WritePointFile(path, as, points.count, points.x.data(), points.y.data());
    }
    default:
      // The tiled sheets show the points as read, full size.
      if (!CsvCurvePdfShowsCurve(points, s, settings)) {
        return WriteTiledTemplate(path, PointCurveShape(points), settings, PdfDialect);
      }
      return WriteCsvCurvePDF(path, points, W, s, settings);
  }
}
