#include "request/page_plan.h"

#include <memory>

#include "output/file_result.h"
#include "pages/tiled_template.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "request/page_files.h"
#include "request/template_extras.h"

namespace {

// The sheets the tiled writer would print of the kind's shape in mm and its
// extras, on the grid it lays for the request's paper, correction, overlap
// and orientation.
void PlanSheets(const CurveRequest& request, const CurveKindRow& kind, PagePlan* plan) {
  const std::unique_ptr<CurveShape> shape = kind.shape(request, kTemplateRule, &plan->refusal);
  if (!shape) return;
  TemplateDrawing content;
  plan->refusal = TemplateDrawingOf(request, *shape, &content);
  if (!plan->refusal.empty()) return;
  // The tiled writer's grid covers the extras too.
  const std::vector<CurvePoints> lines = ExtrasPolylines(content.drawing);
  const std::vector<const CurvePoints*> all = CurveAndLines(CurvePiece(content.drawing).points, lines);
  plan->layout = PageLayout::Sheets;
  plan->grid = GridForAll(all, PageSettingsOf(request), &plan->count);
  plan->refusal = SheetCountRefusal(plan->count, plan->grid, request.paper);
}

}  // namespace

PagePlan PlanPages(const CurveRequest& request) {
  PagePlan plan;
  plan.refusal = RequestRefusal(request);
  const FormatRow* format = FormatRowOf(request.format);
  if (!plan.refusal.empty() || format == nullptr) return plan;
  if (!format->paged) {
    plan.layout = PageLayout::Drawing;
    return plan;
  }
  const CurveKindRow& kind = KindRow(request.kind);
  if (kind.layoutPages == nullptr) return plan;
  const int pages = kind.layoutPages(request, format->dialect, &plan.refusal);
  if (!plan.refusal.empty()) return plan;
  if (pages == 0) {
    PlanSheets(request, kind, &plan);
  } else {
    plan.layout = pages == 1 ? PageLayout::OnePage : PageLayout::TwoPages;
  }
  return plan;
}

std::string PagePlanText(const PagePlan& plan) {
  if (!plan.refusal.empty()) return std::string();
  switch (plan.layout) {
    case PageLayout::OnePage:
      return "one page";
    case PageLayout::TwoPages:
      return "two pages";
    case PageLayout::Sheets:
      return SheetsText(static_cast<int>(plan.count.sheets), PaperText(plan.grid.paper),
                        AssemblyPageWritten(plan.grid.paper, plan.count.sheets));
    default:
      return std::string();
  }
}
