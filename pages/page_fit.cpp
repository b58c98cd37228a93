#include "pages/page_fit.h"

#include "pages/pdf_templates.h"
#include "pages/template_document.h"

// The samples are the very points PlotCurvePath writes: the same count and
// the same parameters. The page is convex, so a polyline whose vertices all
// lie on it lies on it wholly: the test is exact for what the layout draws.
// A denser sampling would only ask about the true curve between the
// vertices, which strays from a path of about one segment per mm by far
// less than the line's width; a sparser one (the DXF polyline of
// curve_shape.h, one vertex per 2 mm, and for the catenary over the
// extent, not the span that the templates draw) could miss a corner that
// the layout cuts off, and keep a curve on pages that lose part of it.
bool PathShownOnPages(const CurveTemplate& curve, const std::vector<PathPage>& pages,
                      const Paper& paper) {
  // A roll's pages are cut to the curve: its sheets, never these pages.
  if (paper.roll) return false;
  const TemplatePath path = curve.Path();
  for (const PathPage& page : pages) {
    const double segments = PathSegments(page.segments);
    double point[2];
    for (int i = 0; i <= segments; ++i) {
      path.point(PathParameter(path.halfRange, segments, i, page.mode), point);
      if (!OnLandscapePage(paper, page.originX + point[0], page.originY + point[1])) return false;
    }
  }
  return true;
}

bool PsLayoutShowsCurve(const CurveTemplate& curve, const Paper& paper) {
  return PathShownOnPages(curve, PsLayoutPages(curve, paper), paper);
}

bool PdfLayoutShowsCurve(const CurveTemplate& curve, const Paper& paper) {
  return PathShownOnPages(curve, PdfTemplatePages(curve, paper), paper);
}
