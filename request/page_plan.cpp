#include "request/page_plan.h"

#include <memory>

#include "output/file_result.h"
#include "output/file_text.h"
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
void PlanSheets(const CurveRequest& request, const TemplateDrawing& content, PagePlan* plan) {
  // The tiled writer's grid covers the extras too.
  const std::vector<CurvePoints> lines = ExtrasPolylines(content.drawing);
  const std::vector<const CurvePoints*> all = CurveAndLines(CurvePiece(content.drawing).points, lines);
  plan->layout = PageLayout::Sheets;
  plan->grid = GridForAll(all, PageSettingsOf(request), &plan->count);
  plan->refusal = SheetCountRefusal(plan->count, plan->grid, request.paper);
}

// What the template of the kind's shape in mm shows: its drawing and tables.
std::string ContentOf(const CurveRequest& request, const CurveKindRow& kind,
                      TemplateDrawing* content) {
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = kind.shape(request, kTemplateRule, &refusal);
  return shape ? TemplateDrawingOf(request, *shape, content) : refusal;
}

// Whether the request's template ends with a table.
bool HasTables(const CurveRequest& request) {
  return request.stationSpacing != 0 || (request.measured && !request.measured->empty());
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
  if (pages != 0) plan.layout = pages == 1 ? PageLayout::OnePage : PageLayout::TwoPages;
  // The drawing is made again only where the layout's count does not tell
  // all: for the sheets and the tables.
  if (pages != 0 && !HasTables(request)) return plan;
  TemplateDrawing content;
  plan.refusal = ContentOf(request, kind, &content);
  if (!plan.refusal.empty()) {
    plan.layout = PageLayout::Unknown;
    return plan;
  }
  if (pages == 0) PlanSheets(request, content, &plan);
  plan.tablePages = TablePageCount(content.tables, request.paper);
  return plan;
}

namespace {

std::string LayoutText(const PagePlan& plan, PaperSize paper) {
  switch (plan.layout) {
    case PageLayout::OnePage:
      return "one page";
    case PageLayout::TwoPages:
      return "two pages";
    case PageLayout::Sheets:
      return SheetsText(static_cast<int>(plan.count.sheets), PaperName(paper));
    default:
      return std::string();
  }
}

}  // namespace

std::string PagePlanText(const PagePlan& plan, PaperSize paper) {
  if (!plan.refusal.empty()) return std::string();
  const std::string layout = LayoutText(plan, paper);
  if (layout.empty() || plan.tablePages == 0) return layout;
  return layout + FormatText("%s and %d table page%s", plan.layout == PageLayout::Sheets ? "," : "",
                             plan.tablePages, plan.tablePages == 1 ? "" : "s");
}
