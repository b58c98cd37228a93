#include "app/workshop_preview.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/preview.h"
#include "curves/int_conversion.h"
#include "curves/units.h"
#include "drawing/roles.h"
#include "output/file_text.h"

// Xlib's macros, reached through fl_draw.H, clash with names in other
// headers: last.
#include <FL/fl_draw.H>

namespace {

constexpr int kMargin = kPictureMargin;
constexpr int kEndMark = 5;  // half the size of the cross at each end, pixels

void DrawScreen(const CurvePoints& screen) {
  DrawPolyline(screen.count, screen.x.data(), screen.y.data());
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
void DrawMark(const DrawingPiece& mark, const PreviewMapping& m) {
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
  const double xs[2] = {x0, x1}, ys[2] = {y0, y1};
  DrawPolyline(2, xs, ys);
}

bool Holds(const Drawing& d, Role role) {
  for (const DrawingPiece& piece : d.pieces)
    if (piece.role == role) return true;
  return false;
}

// The kept screen lines of the pieces of one role.
void DrawRole(const Drawing& d, const std::vector<CurvePoints>& screen, Role role) {
  for (std::size_t i = 0; i < d.pieces.size() && i < screen.size(); ++i)
    if (d.pieces[i].role == role) DrawScreen(screen[i]);
}

// The former first and the offsets dashed over it: the former follows the
// farthest offset on its side, which must still show. Then the marks and
// the voussoirs' outlines.
void DrawExtras(const Drawing& d, const std::vector<CurvePoints>& screen,
                const PreviewMapping& m) {
  fl_color(kFormerColour);
  fl_line_style(FL_SOLID, 2);
  DrawRole(d, screen, Role::Former);
  fl_color(kOffsetColour);
  fl_line_style(FL_DASH, 2);
  DrawRole(d, screen, Role::Offset);
  fl_color(kMarkColour);
  fl_line_style(FL_SOLID, 2);
  for (const DrawingPiece& piece : d.pieces)
    if (piece.role == Role::Mark && piece.points.count >= 2) DrawMark(piece, m);
  fl_color(kVoussoirColour);
  fl_line_style(FL_SOLID, 1);
  DrawRole(d, screen, Role::Voussoir);
  fl_line_style(FL_SOLID, 0);
}

// Text with its lower left corner at the pixel (x, y), when that is an int.
void Text(const std::string& text, double x, double y) {
  // Casting a double outside int's range is undefined, so text mapped that far off is dropped.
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

// The grid's columns and rows; false when it shows no sheets.
bool GridSize(const PagePlan& plan, int* columns, int* rows) {
  if (!ShowsSheets(plan) || !TruncateToInt(plan.grid.columns, columns) ||
      !TruncateToInt(plan.grid.rows, rows) || *columns < 1 || *rows < 1)
    return false;
  return plan.count.holds.size() ==
         static_cast<std::size_t>(*columns) * static_cast<std::size_t>(*rows);
}

// Each sheet's name, row by row, where they fit on the screen; else none.
std::vector<std::string> SheetNames(const PagePlan& plan, const PreviewMapping& m) {
  std::vector<std::string> names;
  int columns = 0, rows = 0;
  if (!GridSize(plan, &columns, &rows) || !NamesFit(plan, m, columns, rows)) return names;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      names.push_back(SheetName(plan.grid, column, row));
  return names;
}

void DrawSheets(const PagePlan& plan, const PreviewMapping& m,
                const std::vector<std::string>& names) {
  int columns = 0, rows = 0;
  if (!GridSize(plan, &columns, &rows)) return;
  fl_font(FL_HELVETICA, kSheetNameSize);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const SheetWindow s = WindowOf(plan.grid, column, row);
      const std::size_t at = static_cast<std::size_t>(row * columns + column);
      const bool holds = plan.count.holds[at];
      fl_color(holds ? kSheetColour : FL_LIGHT1);
      const double xs[5] = {m.X(s.left), m.X(s.right), m.X(s.right), m.X(s.left), m.X(s.left)};
      const double ys[5] = {m.Y(s.bottom), m.Y(s.bottom), m.Y(s.top), m.Y(s.top), m.Y(s.bottom)};
      DrawPolyline(5, xs, ys);
      if (holds && at < names.size()) Text(names[at], xs[0] + 3, ys[2] + 13);
    }
  }
}

// The crosses are sized in pixels, after mapping, so they look the same at whatever scale the
// curve is fitted.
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

// The bar's length in the picture's unit: at most a quarter of the box wide.
double BarLength(const PreviewPicture& picture, const PreviewMapping& m, int bw) {
  const double mmPerUnit = picture.unitIsMm ? 1.0 : kMmPerInch;
  return ScaleBarLength(bw / 4.0 / (m.pixelsPerMm * mmPerUnit));
}

// The bar at the lower left with its label.
void DrawScaleBar(const PreviewPicture& picture, const PreviewMapping& m, double length,
                  const std::string& label, int bx, int by, int bh) {
  if (length <= 0) return;
  const double mmPerUnit = picture.unitIsMm ? 1.0 : kMmPerInch;
  const double x0 = bx + kMargin, y = by + bh - kMargin;
  const double x1 = x0 + length * mmPerUnit * m.pixelsPerMm;
  fl_color(FL_BLACK);
  const double xs[4] = {x0, x0, x1, x1}, ys[4] = {y - 4, y, y, y - 4};
  DrawPolyline(4, xs, ys);
  fl_font(FL_HELVETICA, 12);
  Text(label, x1 + 5, y);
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
      {Holds(d, Role::Offset), kOffsetColour, FL_DASH, "offsets"},
      {Holds(d, Role::Former), kFormerColour, FL_SOLID, "former"},
      {Holds(d, Role::Mark), kMarkColour, FL_SOLID, "joint marks"},
      {Holds(d, Role::Voussoir), kVoussoirColour, FL_SOLID, "voussoirs"},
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

double ScaleBarLength(double longest) {
  if (!std::isfinite(longest) || longest <= 0) return 0;
  // The power of ten at or below longest: 37 gives 10, and of 50, 20 and 10 the first that fits is
  // 20; 0.7 gives 0.1 and so 0.5.
  const double power = std::pow(10.0, std::floor(std::log10(longest)));
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= longest) return step * power;
  // Reached only when rounding leaves power itself a little above longest.
  return power;
}

// The offscreen image a picture was painted into, and its size.
struct WorkshopPreview::Painted {
  Fl_Offscreen image = 0;
  int w = 0, h = 0;
  bool valid = false;
  ~Painted() {
    if (image) fl_delete_offscreen(image);
  }
};

WorkshopPreview::WorkshopPreview(int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h), painted_(std::make_unique<Painted>()) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
}

WorkshopPreview::~WorkshopPreview() = default;

void WorkshopPreview::Show(SharedPicture picture) {
  shown_ = std::move(picture);
  fitted_ = false;
  redraw();
}

const PreviewPicture& WorkshopPreview::picture() const {
  static const PreviewPicture kNothing;
  return shown_ ? shown_->picture : kNothing;
}

bool WorkshopPreview::Whole() const { return shown_ && shown_->whole; }

PreviewMapping WorkshopPreview::Mapping() const {
  return MappingIn(picture(), PreviewBox{x(), y(), w(), h()});
}

void WorkshopPreview::Refit() {
  const PreviewBox box{x(), y(), w(), h()};
  if (fitted_ && box == fitBox_) return;
  fitted_ = true;
  fitBox_ = box;
  painted_->valid = false;
  const PreviewPicture& p = picture();
  mapping_ = Mapping();
  // The worker merged the lines for the box it was asked with; another
  // box merges them here.
  if (shown_ && shown_->box == box) {
    lines_ = &shown_->screen;
  } else {
    MergeLines(p, box, &screen_);
    lines_ = &screen_;
  }
  sheetNames_.clear();
  barLength_ = 0;
  if (mapping_.pixelsPerMm <= 0) return;
  sheetNames_ = SheetNames(p.plan, mapping_);
  barLength_ = BarLength(p, mapping_, w());
  barLabel_ = FormatText("%g %s", barLength_, p.unitIsMm ? "mm" : "in");
}

void WorkshopPreview::draw() {
  Refit();
  // The image spans the window from its corner, so that the picture is
  // painted at the coordinates it is drawn at.
  const int imageW = x() + w(), imageH = y() + h();
  Painted& p = *painted_;
  if (!p.image || p.w != imageW || p.h != imageH) {
    if (p.image) fl_delete_offscreen(p.image);
    p.image = fl_create_offscreen(imageW, imageH);
    p.w = imageW, p.h = imageH;
    p.valid = false;
  }
  if (!p.valid) {
    fl_begin_offscreen(p.image);
    Paint();
    fl_end_offscreen();
    p.valid = true;
  }
  fl_copy_offscreen(x(), y(), w(), h(), p.image, x(), y());
}

void WorkshopPreview::Paint() {
  draw_box();
  const PreviewMapping& m = mapping_;
  if (m.pixelsPerMm <= 0) return;
  const PreviewPicture& p = picture();
  fl_push_clip(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
               h() - Fl::box_dh(box()));
  DrawSheets(p.plan, m, sheetNames_);
  DrawExtras(p.drawing, *lines_, m);
  fl_color(kCurveColour);
  fl_line_style(FL_SOLID, 2);
  DrawRole(p.drawing, *lines_, Role::Curve);
  fl_line_style(FL_SOLID, 0);
  DrawEnds(p.drawing.span, m);
  DrawScaleBar(p, m, barLength_, barLabel_, x(), y(), h());
  DrawLegend(p, x(), y(), w());
  fl_pop_clip();
}

std::string WorkshopPreview::SheetAt(int px, int py) const {
  const PagePlan& plan = picture().plan;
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
