#include "app/workshop_preview.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/preview.h"
#include "curves/int_conversion.h"
#include "curves/units.h"
#include "output/file_text.h"
#include "request/curve_requests.h"
#include "request/request_drawing.h"

// Xlib's macros, reached through fl_draw.H, clash with names in other
// headers: last.
#include <FL/fl_draw.H>

namespace {

constexpr int kMargin = 10;
constexpr int kBarRoom = 24;
constexpr int kEndMark = 5;  // half the size of the cross at each end, pixels

// The whole grid of sheets, mm: as wide as its columns' steps and one overlap.
SheetWindow GridRegion(const SheetGrid& grid) {
  return {grid.left, grid.bottom, grid.left + grid.columns * grid.StepX() + grid.overlap,
          grid.bottom + grid.rows * grid.StepY() + grid.overlap};
}

bool ShowsSheets(const PagePlan& plan) {
  return plan.layout == PageLayout::Sheets && plan.refusal.empty();
}

SheetWindow RegionOf(const PreviewPicture& picture) {
  if (ShowsSheets(picture.plan)) return GridRegion(picture.plan.grid);
  // The lines' region: the straight marks across them reach no farther than
  // the offsets.
  PointBounds b = BoundsOf(CurvePiece(picture.drawing).points);
  for (const DrawingPiece& piece : picture.drawing.pieces) {
    if (piece.points.count <= 0 || RoleRowOf(piece.role).straight) continue;
    const PointBounds more = BoundsOf(piece.points);
    b = {std::min(b.minX, more.minX), std::max(b.maxX, more.maxX), std::min(b.minY, more.minY),
         std::max(b.maxY, more.maxY)};
  }
  return {b.minX, b.minY, b.maxX, b.maxY};
}

// A polyline of the drawing (mm) on the screen.
void DrawMapped(const CurvePoints& points, const PreviewMapping& m) {
  std::vector<double> xs(static_cast<std::size_t>(std::max(points.count, 0))), ys(xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = m.X(points.x[i]);
    ys[i] = m.Y(points.y[i]);
  }
  DrawPolyline(points.count, xs.data(), ys.data());
}

// The colours of the picture, as its legend names them.
constexpr Fl_Color kCurveColour = FL_BLACK;
constexpr Fl_Color kOffsetColour = FL_BLUE;
constexpr Fl_Color kFormerColour = FL_DARK_RED;
constexpr Fl_Color kMarkColour = FL_DARK_GREEN;
constexpr Fl_Color kVoussoirColour = FL_DARK_MAGENTA;
constexpr Fl_Color kSheetColour = FL_DARK3;
// A joint mark shorter than this on the screen is drawn this long about its
// middle, so that the marks show at any size of the picture.
constexpr double kShortestMark = 10;

// A mark's ends on the screen, at least kShortestMark apart.
CurvePoints MarkOnScreen(const DrawingPiece& mark, const PreviewMapping& m) {
  double x0 = m.X(mark.points.x[0]), y0 = m.Y(mark.points.y[0]);
  double x1 = m.X(mark.points.x[1]), y1 = m.Y(mark.points.y[1]);
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (length > 0 && length < kShortestMark) {
    const double grow = (kShortestMark / length - 1) / 2;
    const double dx = (x1 - x0) * grow, dy = (y1 - y0) * grow;
    x0 -= dx;
    y0 -= dy;
    x1 += dx;
    y1 += dy;
  }
  CurvePoints line;
  line.x = {x0, x1};
  line.y = {y0, y1};
  line.count = 2;
  return line;
}

// The former first and the offsets dashed over it: the former follows the
// farthest offset on its side, which must still show. Then the marks and
// the voussoirs' outlines.
void DrawExtras(const Drawing& d, const PreviewMapping& m) {
  fl_color(kFormerColour);
  fl_line_style(FL_SOLID, 2);
  for (const DrawingPiece* former : PiecesOf(d, Role::Former)) DrawMapped(former->points, m);
  fl_color(kOffsetColour);
  fl_line_style(FL_DASH, 2);
  for (const DrawingPiece* offset : PiecesOf(d, Role::Offset)) DrawMapped(offset->points, m);
  fl_color(kMarkColour);
  fl_line_style(FL_SOLID, 2);
  for (const DrawingPiece* mark : PiecesOf(d, Role::Mark)) {
    if (mark->points.count < 2) continue;
    const CurvePoints line = MarkOnScreen(*mark, m);
    DrawPolyline(2, line.x.data(), line.y.data());
  }
  fl_color(kVoussoirColour);
  fl_line_style(FL_SOLID, 1);
  for (const DrawingPiece* voussoir : PiecesOf(d, Role::Voussoir)) DrawMapped(voussoir->points, m);
  fl_line_style(FL_SOLID, 0);
}

// Text with its lower left corner at the pixel (x, y), when that is an int.
void Text(const std::string& text, double x, double y) {
  if (TruncatesToInt(x) && TruncatesToInt(y))
    fl_draw(text.c_str(), static_cast<int>(x), static_cast<int>(y));
}

constexpr Fl_Fontsize kSheetNameSize = 11;

// Whether every sheet's name fits inside its sheet on the screen: the sheets
// are all of one size, so the widest name decides.
bool NamesFit(const PagePlan& plan, const PreviewMapping& m, int columns, int rows) {
  const SheetWindow s = WindowOf(plan.grid, 0, 0);
  fl_font(FL_HELVETICA, kSheetNameSize);
  const double widest = fl_width(SheetName(plan.grid, columns - 1, rows - 1).c_str());
  return widest + 6 <= (s.right - s.left) * m.pixelsPerMm &&
         fl_height() + 4 <= (s.top - s.bottom) * m.pixelsPerMm;
}

void DrawSheets(const PagePlan& plan, const PreviewMapping& m) {
  int columns = 0, rows = 0;
  if (!TruncateToInt(plan.grid.columns, &columns) || !TruncateToInt(plan.grid.rows, &rows)) return;
  if (columns < 1 || rows < 1) return;
  if (plan.count.holds.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
    return;
  const bool named = NamesFit(plan, m, columns, rows);
  fl_font(FL_HELVETICA, kSheetNameSize);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const SheetWindow s = WindowOf(plan.grid, column, row);
      const bool holds = plan.count.holds[static_cast<std::size_t>(row * columns + column)];
      fl_color(holds ? kSheetColour : FL_LIGHT1);
      const double xs[5] = {m.X(s.left), m.X(s.right), m.X(s.right), m.X(s.left), m.X(s.left)};
      const double ys[5] = {m.Y(s.bottom), m.Y(s.bottom), m.Y(s.top), m.Y(s.top), m.Y(s.bottom)};
      DrawPolyline(5, xs, ys);
      if (holds && named) Text(SheetName(plan.grid, column, row), xs[0] + 3, ys[2] + 13);
    }
  }
}

void DrawEnds(const CurveFrame& frame, const PreviewMapping& m) {
  fl_color(FL_RED);
  for (const double* end : {frame.left, frame.right}) {
    const double x = m.X(end[0]), y = m.Y(end[1]);
    const double across[2] = {x - kEndMark, x + kEndMark}, level[2] = {y, y};
    const double upright[2] = {x, x}, down[2] = {y - kEndMark, y + kEndMark};
    DrawPolyline(2, across, level);
    DrawPolyline(2, upright, down);
  }
}

// The bar at the lower left, at most a quarter of the box wide.
void DrawScaleBar(const PreviewPicture& picture, const PreviewMapping& m, int bx, int by,
                  int bw, int bh) {
  const double mmPerUnit = picture.unitIsMm ? 1.0 : kMmPerInch;
  const double length = ScaleBarLength(bw / 4.0 / (m.pixelsPerMm * mmPerUnit));
  if (length <= 0) return;
  const double x0 = bx + kMargin, y = by + bh - kMargin;
  const double x1 = x0 + length * mmPerUnit * m.pixelsPerMm;
  fl_color(FL_BLACK);
  const double xs[4] = {x0, x0, x1, x1}, ys[4] = {y - 4, y, y, y - 4};
  DrawPolyline(4, xs, ys);
  fl_font(FL_HELVETICA, 12);
  Text(FormatText("%g %s", length, picture.unitIsMm ? "mm" : "in"), x1 + 5, y);
}

// One line of the legend: a short stroke in the colour and style, its name.
void LegendLine(int x, int y, Fl_Color colour, int style, const char* name) {
  fl_color(colour);
  fl_line_style(style, 2);
  fl_line(x, y - 4, x + 18, y - 4);
  fl_line_style(FL_SOLID, 0);
  fl_color(FL_BLACK);
  fl_draw(name, x + 22, y);
}

// The colours in a corner, upper right: what the picture holds.
void DrawLegend(const PreviewPicture& picture, int bx, int by, int bw) {
  struct Entry {
    bool shown;
    Fl_Color colour;
    int style;
    const char* name;
  };
  const Drawing& d = picture.drawing;
  const Entry entries[] = {
      {true, kCurveColour, FL_SOLID, "curve"},
      {!PiecesOf(d, Role::Offset).empty(), kOffsetColour, FL_DASH, "offsets"},
      {!PiecesOf(d, Role::Former).empty(), kFormerColour, FL_SOLID, "former"},
      {!PiecesOf(d, Role::Mark).empty(), kMarkColour, FL_SOLID, "joint marks"},
      {!PiecesOf(d, Role::Voussoir).empty(), kVoussoirColour, FL_SOLID, "voussoirs"},
      {ShowsSheets(picture.plan), kSheetColour, FL_SOLID, "sheets"},
      {true, FL_RED, FL_SOLID, "ends of the span"},
  };
  fl_font(FL_HELVETICA, 11);
  int widest = 0;
  for (const Entry& entry : entries)
    widest = std::max(widest, static_cast<int>(fl_width(entry.name)));
  const int x = bx + bw - kMargin - widest - 22;
  int y = by + kMargin + fl_height();
  for (const Entry& entry : entries) {
    if (!entry.shown) continue;
    LegendLine(x, y, entry.colour, entry.style, entry.name);
    y += fl_height();
  }
}

}  // namespace

PreviewPicture PictureOf(const CurveRequest& request) {
  PreviewPicture picture;
  picture.unitIsMm = request.unitIsMm;
  picture.plan = PlanPages(request);
  if (!RequestRefusal(request).empty()) return picture;
  // The template's drawing is in mm for every kind.
  Drawing drawing;
  picture.refusal = DrawingOf(request, kTemplateRule, &drawing);
  if (picture.refusal.empty()) picture.drawing = std::move(drawing);
  return picture;
}

double ScaleBarLength(double longest) {
  if (!std::isfinite(longest) || longest <= 0) return 0;
  const double power = std::pow(10.0, std::floor(std::log10(longest)));
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= longest) return step * power;
  return power;
}

PreviewMapping MappingOf(const PreviewPicture& picture, int bx, int by, int bw, int bh,
                         int margin, int barRoom) {
  PreviewMapping m{0, 0, 0, 0, 0};
  if (picture.drawing.pieces.empty()) return m;
  const SheetWindow region = RegionOf(picture);
  const double roomW = bw - 2.0 * margin, roomH = bh - 2.0 * margin - barRoom;
  const double width = region.right - region.left, height = region.top - region.bottom;
  // A curve without extent one way is fitted by the other.
  const double kx = width > 0 ? roomW / width : INFINITY;
  const double ky = height > 0 ? roomH / height : INFINITY;
  const double k = std::min(kx, ky);
  if (!std::isfinite(k) || k <= 0 || roomW <= 0 || roomH <= 0) return m;
  m.left = region.left;
  m.bottom = region.bottom;
  m.x0 = bx + margin + (roomW - width * k) / 2;
  m.y0 = by + margin + roomH - (roomH - height * k) / 2;
  m.pixelsPerMm = k;
  return m;
}

WorkshopPreview::WorkshopPreview(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
}

void WorkshopPreview::Show(PreviewPicture picture) {
  picture_ = std::move(picture);
  redraw();
}

PreviewMapping WorkshopPreview::Mapping() const {
  return MappingOf(picture_, x(), y(), w(), h(), kMargin, kBarRoom);
}

void WorkshopPreview::draw() {
  draw_box();
  const PreviewMapping m = Mapping();
  if (m.pixelsPerMm <= 0) return;
  fl_push_clip(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
               h() - Fl::box_dh(box()));
  if (ShowsSheets(picture_.plan)) DrawSheets(picture_.plan, m);
  DrawExtras(picture_.drawing, m);
  fl_color(kCurveColour);
  fl_line_style(FL_SOLID, 2);
  DrawMapped(CurvePiece(picture_.drawing).points, m);
  fl_line_style(FL_SOLID, 0);
  DrawEnds(picture_.drawing.span, m);
  DrawScaleBar(picture_, m, x(), y(), w(), h());
  DrawLegend(picture_, x(), y(), w());
  fl_pop_clip();
}

std::string WorkshopPreview::SheetAt(int px, int py) const {
  const PagePlan& plan = picture_.plan;
  const PreviewMapping m = Mapping();
  int columns = 0, rows = 0;
  if (!ShowsSheets(plan) || m.pixelsPerMm <= 0 || !TruncateToInt(plan.grid.columns, &columns) ||
      !TruncateToInt(plan.grid.rows, &rows))
    return std::string();
  const double xMm = m.left + (px - m.x0) / m.pixelsPerMm;
  const double yMm = m.bottom + (m.y0 - py) / m.pixelsPerMm;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const SheetWindow s = WindowOf(plan.grid, column, row);
      if (xMm >= s.left && xMm < s.right && yMm >= s.bottom && yMm < s.top)
        return "Sheet " + SheetName(plan.grid, column, row);
    }
  }
  return std::string();
}

int WorkshopPreview::handle(int event) {
  if (event != FL_ENTER && event != FL_MOVE) return Fl_Widget::handle(event);
  // The sheet under the pointer names itself in a tooltip of its own area.
  const std::string sheet = SheetAt(Fl::event_x(), Fl::event_y());
  if (sheet != hovered_) {
    hovered_ = sheet;
    if (hovered_.empty()) {
      Fl_Tooltip::enter_area(this, 0, 0, 0, 0, nullptr);
    } else {
      Fl_Tooltip::enter_area(this, Fl::event_x() - x(), Fl::event_y() - y(), 1, 1,
                             hovered_.c_str());
    }
  }
  return 1;
}
