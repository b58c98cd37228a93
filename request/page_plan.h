// The pages a request's template gets, known before anything is written: the
// one- or two-page layout, or the tiled sheets with their grid and names. It
// asks the very functions the writers decide with (the kind's layout count,
// pages/sheet_grid.h on the kind's shape), so the sheets it counts are the
// sheets "Create Curve" reports.
#pragma once

#include <string>

#include "pages/sheet_grid.h"
#include "request/curve_request.h"

enum class PageLayout {
  Unknown,   // no layout: refused, or a kind whose row does not tell
  Drawing,   // a file of the curve alone (DXF, SVG, CSV): no pages
  OnePage,
  TwoPages,
  Sheets,    // tiled sheets and an assembly page (pages/tiled_template.h)
};

struct PagePlan {
  PageLayout layout = PageLayout::Unknown;
  // Why no file would be written: RequestRefusal, the writer's refusal of
  // the sizes, or too many sheets; "" when one would.
  std::string refusal;
  // For Sheets: the grid over the curve (mm, y upward) and the sheets that
  // hold part of it, as the tiled template prints them.
  SheetGrid grid{};
  SheetCount count;
  // The pages of the tables the template ends with (its station table, its
  // measured points', its voussoirs'), after the layout's or the sheets';
  // voussoirPages of them are the voussoirs', which come last.
  // Whether those tables list measured points (not the station table alone).
  bool measuredTable = false;
  int tablePages = 0;
  int voussoirPages = 0;
};

// The plan of the request as MakeCurveFile would write it.
PagePlan PlanPages(const CurveRequest& request);

// Every page of the planned file: its layout's one or two pages, or its
// printed sheets and the assembly page, if it has one (a roll's single
// page has none), and its tables' pages; 0
// for a drawing, an unknown layout or a refusal.
int PlannedPageCount(const PagePlan& plan);

// The plan in a line: "one page", "two pages", "6 sheets of A4 and an
// assembly page" (SheetsText of the grid's paper), followed by ", then a
// station table page" or ", then 3 station table pages" where the file ends
// with its station table (", then 2 table pages" where it lists measured
// points too), and " and a voussoir table page" (or "2 voussoir table
// pages", alone where there is no other table) for the voussoirs'; "" for a
// drawing, an unknown layout or a refusal.
std::string PagePlanText(const PagePlan& plan);
