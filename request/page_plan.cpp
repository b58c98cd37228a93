#include "request/page_plan.h"

#include "output/file_result.h"
#include "output/file_text.h"
#include "pages/tiled_template.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "request/page_files.h"

namespace {

// The sheets the tiled writer would print of the template's drawing, on the
// grid it lays for the request's paper, correction, overlap and orientation.
void PlanSheets(const CurveRequest& request, const TemplateDrawing& content, PagePlan* plan) {
  // The tiled writer's grid covers the extras too.
  const std::vector<CurvePoints> lines = ExtrasPolylines(content.drawing);
  const std::vector<const CurvePoints*> all = CurveAndLines(CurvePiece(content.drawing).points, lines);
  plan->layout = PageLayout::Sheets;
  plan->grid = GridForAll(all, PageSettingsOf(request), &plan->count);
  plan->refusal = SheetCountRefusal(plan->count, plan->grid, request.paper);
}

// The words of one kind of table's pages: "a station table page", "3
// voussoir table pages".
std::string PagesOfTableText(int pages, const char* table) {
  return pages == 1 ? FormatText("a %s page", table) : FormatText("%d %s pages", pages, table);
}

// The words of the tables' pages: the station table's and the measured
// points', then the voussoirs'.
std::string TablePagesText(const PagePlan& plan) {
  const int otherPages = plan.tablePages - plan.voussoirPages;
  const std::string others =
      otherPages > 0 ? PagesOfTableText(otherPages, plan.measuredTable ? "table" : "station table")
                     : "";
  if (plan.voussoirPages == 0) return others;
  const std::string voussoirs = PagesOfTableText(plan.voussoirPages, "voussoir table");
  return others.empty() ? voussoirs : others + " and " + voussoirs;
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
  // The count is made on the drawing the writer takes: the sheets and the
  // table pages are counted on that same drawing.
  TemplateDrawing content;
  const int pages = kind.layoutPages(request, format->dialect, &content, &plan.refusal);
  if (!plan.refusal.empty()) return plan;
  if (pages == 0) {
    PlanSheets(request, content, &plan);
  } else {
    plan.layout = pages == 1 ? PageLayout::OnePage : PageLayout::TwoPages;
  }
  // The table is printed on the sheets' paper: a roll's, as cut for them.
  const Paper& tablePaper = plan.layout == PageLayout::Sheets ? plan.grid.paper : request.paper;
  plan.tablePages = TablePageCount(content.tables, tablePaper);
  plan.measuredTable = request.measured != nullptr && !request.measured->empty();
  // The voussoirs' table, where there is one, is the last.
  if (!content.drawing.voussoirs.Empty() && !content.tables.empty())
    plan.voussoirPages = StationPageCount(content.tables.back(), tablePaper);
  return plan;
}

int PlannedPageCount(const PagePlan& plan) {
  if (!plan.refusal.empty()) return 0;
  switch (plan.layout) {
    case PageLayout::OnePage:
      return 1 + plan.tablePages;
    case PageLayout::TwoPages:
      return 2 + plan.tablePages;
    case PageLayout::Sheets: {
      const int assembly = AssemblyPageWritten(plan.grid.paper, plan.count.sheets) ? 1 : 0;
      return static_cast<int>(plan.count.sheets) + assembly + plan.tablePages;
    }
    default:
      return 0;
  }
}

std::string PagePlanText(const PagePlan& plan) {
  if (PlannedPageCount(plan) == 0) return std::string();
  std::string layout = plan.layout == PageLayout::OnePage ? "one page" : "two pages";
  if (plan.layout == PageLayout::Sheets) {
    const Paper& paper = plan.grid.paper;
    layout = SheetsText(static_cast<int>(plan.count.sheets), PaperText(paper),
                        AssemblyPageWritten(paper, plan.count.sheets));
  }
  return plan.tablePages > 0 ? layout + ", then " + TablePagesText(plan) : layout;
}
