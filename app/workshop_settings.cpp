/*
 * Builds a panel of FLTK widgets from a table of setting rows and keeps the widgets, the global
 * appState and the remembered settings in step. Each row brings its own get and set functions:
 * ShowValue carries a value from the state to a widget, and OnSettingChanged carries it back,
 * remembers it and lets it take effect. A widget has its row as user data, and its callback's
 * address is the tag by which later walks over the panel recognise it. Values travel as doubles: a
 * choice's index, a mask of flags, or a length in the window's unit. Ranges and remembered lengths
 * stay in millimetres, so MmPerValue stands between them and the state.
 */
#include "app/workshop_settings.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/job_refusal.h"
#include "app/remembered_settings.h"
#include "app/settings_effect.h"
#include "app/value_fields.h"
#include "curves/int_conversion.h"
#include "curves/units.h"
#include "request/print_options.h"

namespace {

// Millimetres in one unit of the row's value: a length is in the window's.
double MmPerValue(const SettingRow& row) {
  // Only a length is scaled: 2 in a length row is 50.8 mm while the window is in inches. A count,
  // an index or a mask gets 1.0 and so passes unchanged through the same sums.
  return row.widget == SettingWidget::Length && !appState.unitIsMm ? kMmPerInch : 1.0;
}

// The flags of a Flags row's menu: bit i for item i turned on.
double FlagsValue(const Fl_Menu_Button* menu) {
  unsigned flags = 0;
  // FLTK's size() counts the terminator that ends the menu, so the last index is left out.
  // Stopping at 31 keeps the mask in bits 0 to 30, below the limit that ShowFlags accepts. Items 0
  // and 2 turned on give 1 + 4 = 5.
  for (int i = 0; i + 1 < menu->size() && i < 31; ++i)
    if (menu->menu()[i].value()) flags |= 1u << static_cast<unsigned>(i);
  return flags;
}

// Turns each item on as the flags say and shows those on ("none" for none).
void ShowFlags(Fl_Menu_Button* menu, double value) {
  unsigned flags = 0;
  // Converting a double outside unsigned's range is undefined in C++, so the range is tested
  // first. A negative, too large or NaN value leaves the mask at 0 and turns every item off.
  if (value >= 0 && value < 2147483648.0) flags = static_cast<unsigned>(value);
  std::string shown, first;
  int on = 0;
  // menu() gives the items as const, but they are the button's own array, filled by add() in
  // SettingWidgetOf, so they are toggled in place.
  auto* items = const_cast<Fl_Menu_Item*>(menu->menu());
  for (int i = 0; i + 1 < menu->size() && i < 31; ++i) {
    if ((flags >> static_cast<unsigned>(i)) & 1u) {
      items[i].set();
      shown += (shown.empty() ? "" : ", ") + std::string(items[i].label());
      if (on++ == 0) first = items[i].label();
    } else {
      items[i].clear();
    }
  }
  // A list wider than the button beside its arrow is shown by its first
  // word and how many more; the menu itself shows them all.
  fl_font(menu->labelfont(), menu->labelsize());
  // The arrow is taken to be as wide as the button is high, with 6 pixels to spare. Three items
  // on, "A, B, C", become "A +2" when too wide; a single item is left as it is, having nothing to
  // count. The font has to be set before fl_width measures.
  const int room = menu->w() - menu->h() - 6;
  if (on > 1 && fl_width(shown.c_str()) > room)
    shown = first + " +" + std::to_string(on - 1);
  // The label is copied because shown is a local string: label() would keep only a pointer to text
  // that is gone after the return.
  menu->copy_label(shown.empty() ? "none" : shown.c_str());
}

// The row's kind alone picks the cast, so the widget must be the one SettingWidgetOf made for that
// same kind. Number and Length share the Fl_Value_Input after the switch; naming them rather than
// writing a default lets a compiler warn when a new kind is not handled.
double WidgetValue(Fl_Widget* widget, const SettingRow& row) {
  switch (row.widget) {
    case SettingWidget::Choice: return static_cast<Fl_Choice*>(widget)->value();
    case SettingWidget::Check: return static_cast<Fl_Check_Button*>(widget)->value();
    case SettingWidget::Flags: return FlagsValue(static_cast<Fl_Menu_Button*>(widget));
    case SettingWidget::Number: case SettingWidget::Length: break;
  }
  return static_cast<Fl_Value_Input*>(widget)->value();
}

// Marks the unit boxes; never called.
void OnSettingUnit(Fl_Widget*, void*) {}

// The widget's user data is its row, which lives as long as the program.
void OnSettingChanged(Fl_Widget* widget, void* data) {
  const SettingRow& row = *static_cast<const SettingRow*>(data);
  // The state is set before anything else because the steps below read the value back through
  // row.get. What is remembered is therefore what the setter made of the value, not the widget's
  // raw number.
  row.set(appState, WidgetValue(widget, row));
  // Toggling an item does not change the button's label, so the label is made anew from the stored
  // mask.
  if (row.widget == SettingWidget::Flags)
    ShowFlags(static_cast<Fl_Menu_Button*>(widget), row.get(appState));
  RememberSetting(row);
  SettingsTakeEffect();
}

// Both ends count as inside. NaN fails both comparisons, which is how a value that is not a number
// is turned away without a test of its own.
bool InRange(double value, const ValueRange& range) {
  return value >= range.low && value <= range.high;
}

// Step and bounds before the value: the input formats its text with as many
// decimals as the step has when the value is set.
void ShowValue(Fl_Widget* widget, const SettingRow& row) {
  // A row without an applies test is always active. An inactive row still gets its value below, so
  // a greyed field shows what it would use.
  if (row.applies == nullptr || row.applies(appState)) {
    widget->activate();
  } else {
    widget->deactivate();
  }
  const double value = row.get(appState);
  switch (row.widget) {
    case SettingWidget::Choice: {
      // The value is a whole index within the row's range: held as a double.
      int index = 0;
      // The range is tested before the conversion, and a failure of either selects the first item.
      if (!InRange(value, row.range) || !TruncateToInt(value, &index)) index = 0;
      static_cast<Fl_Choice*>(widget)->value(index);
      return;
    }
    case SettingWidget::Check:
      // Any value but 0 ticks the box.
      static_cast<Fl_Check_Button*>(widget)->value(value != 0 ? 1 : 0);
      return;
    case SettingWidget::Flags:
      ShowFlags(static_cast<Fl_Menu_Button*>(widget), value);
      return;
    case SettingWidget::Number: case SettingWidget::Length: break;
  }
  auto* input = static_cast<Fl_Value_Input*>(widget);
  const double scale = MmPerValue(row);
  // A scale other than 1.0 means a length shown in inches. Sheet width then steps by 0.01 instead
  // of 1; a row whose inchStep is 0 keeps its ordinary step.
  input->step(scale != 1.0 && row.inchStep > 0 ? row.inchStep : row.step);
  // The range is in millimetres and the field in the window's unit: 100 to 1500 mm becomes about
  // 3.94 to 59.06 in.
  input->bounds(row.range.low / scale, row.range.high / scale);
  FollowValue(input, value);
}

// The unit right of a length's field; its label follows the window's unit.
void UnitBoxOf(const SettingRow& row, Fl_Widget* field, int unitW) {
  if (row.widget != SettingWidget::Length) return;
  auto* unit = new Fl_Box(field->x() + field->w() + 2, field->y(), unitW, field->h());
  unit->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  unit->user_data(field);
  // The callback is only a tag that ShowSettingValues looks for. The box has no label until that
  // function has run over its group, so it must run once after the panel is built.
  unit->callback(OnSettingUnit);
}

// Makes the widget without its value, callback or tooltip, which BuildSettingsPanel adds. A new
// FLTK widget joins the current group, which then owns and deletes it; nothing here frees one. The
// label is kept by pointer, so the row's text must outlive the widget.
Fl_Widget* SettingWidgetOf(const SettingRow& row, int x, int y, int w) {
  const int h = kSettingRowHeight - 5;
  switch (row.widget) {
    case SettingWidget::Choice: {
      auto* choice = new Fl_Choice(x, y, w, h, row.label);
      // FLTK splits this text at each bar: "R12|R2000" makes items 0 and 1, the same indexes that
      // the row's get and set work with.
      choice->add(row.choices);
      return choice;
    }
    case SettingWidget::Check: {
      // The button is a square of the row's height, since its label is drawn outside it on the
      // left; w plays no part.
      auto* check = new Fl_Check_Button(x, y, h, h, row.label);
      check->align(FL_ALIGN_LEFT);
      return check;
    }
    case SettingWidget::Flags: {
      // The button shows what is on; the row's label stands left of it, as
      // every row's does.
      auto* menu = new Fl_Menu_Button(x, y, w, h);
      const std::string choices = row.choices;
      // Items are added one at a time because each needs the toggle flag. For "a|b", at 0 the bar
      // is found at 1 and "a" is added; at 2 none is found, so the end, 3, is used and "b" is
      // added; at is then 4 and the loop ends.
      for (std::size_t at = 0; at <= choices.size();) {
        const std::size_t bar = std::min(choices.find('|', at), choices.size());
        menu->add(choices.substr(at, bar - at).c_str(), 0, nullptr, nullptr, FL_MENU_TOGGLE);
        at = bar + 1;
      }
      // A box of no width serves only to carry the label to the left of x, because the button's
      // own label lists the items that are on.
      auto* label = new Fl_Box(x, y, 0, h, row.label);
      label->align(FL_ALIGN_LEFT);
      return menu;
    }
    case SettingWidget::Number: case SettingWidget::Length: break;
  }
  auto* input = new Fl_Value_Input(x, y, w, h, row.label);
  // Every keystroke counts, as in the main window's fields.
  input->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
  return input;
}

// An offset's field: either way up to the largest offset; 0 draws none.
constexpr ValueRange kOffsetRowRange{-1000, 1000};
const char kOffsetTip[] =
    "A true offset of the curve: outside + (above an arch, below a hanging catenary), "
    "inside - (toward the chord, where the former goes); 0: none";

// Testing from the top down gives every double an enumerator: 1.7 is AsTyped, and a negative index
// or NaN is Unstated. The row's get casts the enumerator straight to a number, so the enum's
// values must keep the order of the choice's items.
DxfUnitChoice DxfUnitsAt(double index) {
  if (index >= 3) return DxfUnitChoice::Inches;
  if (index >= 2) return DxfUnitChoice::Millimetres;
  return index >= 1 ? DxfUnitChoice::AsTyped : DxfUnitChoice::Unstated;
}

// The roles a laser may cut, in the role table's order: the Flags row's
// choices, bit i for the i-th.
std::vector<const RoleRow*> LaserRows() {
  // Roles without a laser word are passed over and take no bit, so a bit's number is a place in
  // this list, not in the role table. The pointers need a table that outlives the list.
  std::vector<const RoleRow*> rows;
  for (const RoleRow& row : RoleRows())
    if (row.laserWord != nullptr) rows.push_back(&row);
  return rows;
}
const char* LaserChoices() {
  // The string is static because the settings row keeps only the pointer returned here.
  static const std::string kChoices = [] {
    std::string choices;
    for (const RoleRow* row : LaserRows()) choices += (choices.empty() ? "" : "|") + std::string(row->laserWord);
    return choices;
  }();
  return kChoices.c_str();
}
double LaserFlagsRange() {
  // The highest mask has every bit on: three laser roles would give 8 - 1 = 7.
  return static_cast<double>((1u << static_cast<unsigned>(LaserRows().size())) - 1);
}
// Repacks the set from role bits into list positions: if only the second laser row's role is in
// it, the result is 2. A role that no laser row names is dropped.
double LaserFlagsOf(RoleSet roles) {
  unsigned flags = 0;
  const std::vector<const RoleRow*> rows = LaserRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (roles & RoleBit(rows[i]->role)) flags |= 1u << i;
  return flags;
}
RoleSet LaserRolesOf(double value) {
  unsigned flags = 0;
  // A mask beyond the known bits, a negative one or NaN counts as no flags, so the result is the
  // empty set.
  if (value >= 0 && value <= LaserFlagsRange()) flags = static_cast<unsigned>(value);
  RoleSet roles = 0;
  const std::vector<const RoleRow*> rows = LaserRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (flags & (1u << i)) roles |= RoleBit(rows[i]->role);
  return roles;
}

// The orientation of the choice "Landscape|Portrait|Auto" at index.
SheetOrientation OrientationAt(double index) {
  // The items' words differ from the enumerators: Portrait is Upright and Auto is Fewest.
  if (index >= 2) return SheetOrientation::Fewest;
  return index >= 1 ? SheetOrientation::Upright : SheetOrientation::Landscape;
}
// The inverse of OrientationAt. The switch ties each enumerator to its menu index, so the menu's
// order does not depend on how the enum is numbered.
double IndexOf(SheetOrientation sheets) {
  switch (sheets) {
    case SheetOrientation::Landscape: return 0;
    case SheetOrientation::Upright: return 1;
    case SheetOrientation::Fewest: return 2;
  }
  return 0;
}

// The series of the choice "None|Arch|Wedge" at index, and back.
RingBricks BricksAt(double index) {
  if (index >= 2) return RingBricks::kWedge;
  return index >= 1 ? RingBricks::kArch : RingBricks::kNone;
}
// Must undo BricksAt for 0, 1 and 2, or the menu would show another item than the one chosen.
int BrickIndexOf(RingBricks bricks) {
  switch (bricks) {
    case RingBricks::kNone: return 0;
    case RingBricks::kArch: return 1;
    case RingBricks::kWedge: return 2;
  }
  return 0;
}

// The paper choice: the named papers in the order of the main window's
// buttons and then the rest of the table, a sheet of any size, a roll.
std::vector<PaperSize> ChoicePapers() {
  std::vector<PaperSize> papers = {Letter, Legal, A4, A3};
  // The enumerator doubles as a row number of the page size table, as it does in PaperChoices. The
  // search leaves out the four papers already placed, so that each is offered once.
  for (int row = 0; row < kNamedPapers; ++row) {
    const auto named = static_cast<PaperSize>(row);
    if (std::find(papers.begin(), papers.end(), named) == papers.end()) papers.push_back(named);
  }
  return papers;
}

// The one order of papers that the menu's text, PaperIndexOf and SetPaperIndex share; an index
// means the same paper in all three because of it.
const std::vector<PaperSize>& PaperItems() {
  static const std::vector<PaperSize> kItems = ChoicePapers();
  return kItems;
}

// Each name is followed by a bar, so Sheet and Roll can be appended directly. They take the two
// indexes after the last named paper. The text is static, as the row keeps only its pointer.
const char* PaperChoices() {
  static const std::string kChoices = [] {
    std::string choices;
    for (PaperSize paper : PaperItems()) choices += std::string(kPageSizes[paper].name) + "|";
    return choices + "Sheet|Roll";
  }();
  return kChoices.c_str();
}

// With n named papers, 0 to n - 1 are names, n is Sheet and n + 1 is Roll. A named paper that is
// not in the list shows as the first item.
double PaperIndexOf(const AppState& s) {
  const std::vector<PaperSize>& items = PaperItems();
  switch (s.paperShape) {
    case PaperShape::Sheet: return static_cast<double>(items.size());
    case PaperShape::Roll: return static_cast<double>(items.size() + 1);
    case PaperShape::Named: break;
  }
  const auto at = std::find(items.begin(), items.end(), s.paper);
  return static_cast<double>(at == items.end() ? 0 : at - items.begin());
}

// The index is one within the row's range, as every widget and remembered
// value it is set from.
void SetPaperIndex(AppState& s, double index) {
  const std::vector<PaperSize>& items = PaperItems();
  const double named = static_cast<double>(items.size());
  if (index >= named) {
    // s.paper is not touched here, so the last named size stays in the state while a sheet or a
    // roll is chosen.
    s.paperShape = index >= named + 1 ? PaperShape::Roll : PaperShape::Sheet;
    return;
  }
  s.paperShape = PaperShape::Named;
  int item = 0;
  // The index is below the number of papers by now, and the test for 0 or more completes the
  // subscript's range. Otherwise the paper stays as it was.
  if (index >= 0 && TruncateToInt(index, &item)) s.paper = items[static_cast<std::size_t>(item)];
}

// IsSheet and IsRoll are the applies tests of the sheet's and the roll's size rows. ShowValue asks
// them each time it runs, so a row greys or wakes when its value is next shown.
bool IsSheet(const AppState& s) { return s.paperShape == PaperShape::Sheet; }
bool IsRoll(const AppState& s) { return s.paperShape == PaperShape::Roll; }

}  // namespace

// The table is built once and never changed, because widgets hold pointers to its rows. For a
// choice the range's upper end must be its last index, as {0, 3} is for four DXF units: ShowValue
// replaces anything beyond it with item 0. A length's range is in millimetres, while its get and
// set use the window's unit. The key names the remembered value, so changing a key loses what was
// kept under it.
const std::vector<SettingRow>& WorkshopSettingRows() {
  // The machine's settings first (remembered), then the job's (each start
  // empty); the window places them by their labels.
  static const std::vector<SettingRow> kRows = {
      // Index 1, as typed, is what the check of earlier versions kept as 1.
      {"DXF units", "dxfUnits", SettingWidget::Choice, {0, 3}, 0, "none|as typed|mm|inch",
       [](const AppState& s) { return static_cast<double>(s.dxfUnits); },
       [](AppState& s, double v) { s.dxfUnits = DxfUnitsAt(v); }, true,
       "The unit a DXF file states; mm or inch converts the drawing to it", 0,
       SettingPlace::File},
      {"DXF version", "dxfVersion", SettingWidget::Choice, {0, 1}, 0, "R12|R2000",
       [](const AppState& s) { return s.dxfVersion == DxfVersionChoice::R2000 ? 1.0 : 0.0; },
       [](AppState& s, double v) {
         s.dxfVersion = v >= 1 ? DxfVersionChoice::R2000 : DxfVersionChoice::R12;
       }, true, "R2000 writes LWPOLYLINEs, which some CAM programs need", 0, SettingPlace::File},
      {"Arcs", "arcs", SettingWidget::Check, {0, 1}, 0, nullptr,
       [](const AppState& s) { return s.arcs ? 1.0 : 0.0; },
       [](AppState& s, double v) { s.arcs = v != 0; }, true,
       "DXF and SVG: the curves as arcs and lines within 0.01 mm, not short chords", 0,
       SettingPlace::File},
      {"SVG style", "svgStyle", SettingWidget::Choice, {0, 1}, 0, "Plain|Laser",
       [](const AppState& s) { return s.svgLaser ? 1.0 : 0.0; },
       [](AppState& s, double v) { s.svgLaser = v != 0; }, true,
       "Plain: a black curve; Laser: cut lines red, score lines blue", 0, SettingPlace::File},
      {"Laser cuts", "laserCut", SettingWidget::Flags, {0, LaserFlagsRange()}, 0, LaserChoices(),
       [](const AppState& s) { return LaserFlagsOf(s.laserCut); },
       [](AppState& s, double v) { s.laserCut = LaserRolesOf(v); }, true,
       "The lines a laser cuts (red) in the laser style; the others it scores (blue)", 0,
       SettingPlace::File},
      {"Paper", kPaperSettingKey, SettingWidget::Choice,
       {0, static_cast<double>(PaperItems().size() + 1)}, 0, PaperChoices(), PaperIndexOf,
       SetPaperIndex, true,
       "The paper of a template's pages: a named size, a sheet of any size, or a roll cut as "
       "long as the curve needs",
       0, SettingPlace::Sheets},
      {"Sheet width", "sheetWidth", SettingWidget::Length, {100, 1500}, 1, nullptr,
       [](const AppState& s) { return s.sheetWidth; },
       [](AppState& s, double v) { s.sheetWidth = v; }, true,
       "A sheet's short side, 100 to 1500 mm (4 to 59 in)", 0.01, SettingPlace::Sheets, IsSheet},
      {"Sheet height", "sheetHeight", SettingWidget::Length, {100, 5000}, 1, nullptr,
       [](const AppState& s) { return s.sheetHeight; },
       [](AppState& s, double v) { s.sheetHeight = v; }, true,
       "A sheet's long side, 100 to 5000 mm (4 to 196 in)", 0.01, SettingPlace::Sheets, IsSheet},
      {"Roll width", "rollWidth", SettingWidget::Length, {200, 1600}, 1, nullptr,
       [](const AppState& s) { return s.rollWidth; },
       [](AppState& s, double v) { s.rollWidth = v; }, true,
       "The roll's width, 200 to 1600 mm (8 to 63 in): each page is cut as long as the curve "
       "needs",
       0.01, SettingPlace::Sheets, IsRoll},
      {"Sheets", "sheetOrientation", SettingWidget::Choice, {0, 2}, 0, "Landscape|Portrait|Auto",
       [](const AppState& s) { return IndexOf(s.sheets); },
       [](AppState& s, double v) { s.sheets = OrientationAt(v); }, true,
       "How the tiled sheets stand; Auto takes whichever prints fewer", 0, SettingPlace::Sheets},
      {"Overlap", "overlap", SettingWidget::Length, kOverlapMmRange, 0.1, nullptr,
       [](const AppState& s) {
         // An overlap of 0 in the state stands for the default, which is shown in the window's
         // unit while the state stays 0. RememberSetting reads through this function too, so it
         // would keep the default's length, not 0.
         return s.overlap != 0 ? s.overlap : InShownUnit(kDefaultOverlapMm, s.unitIsMm != 0);
       },
       [](AppState& s, double v) { s.overlap = v; }, true,
       "The strip that neighbouring sheets share", 0.01, SettingPlace::Sheets},
      {"Offset 1", "offset1", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[0]; },
       [](AppState& s, double v) { s.offsets[0] = v; }, false, kOffsetTip, 0.001},
      {"Offset 2", "offset2", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[1]; },
       [](AppState& s, double v) { s.offsets[1] = v; }, false, kOffsetTip, 0.001},
      {"Offset 3", "offset3", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[2]; },
       [](AppState& s, double v) { s.offsets[2] = v; }, false, kOffsetTip, 0.001},
      {"Offset 4", "offset4", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[3]; },
       [](AppState& s, double v) { s.offsets[3] = v; }, false, kOffsetTip, 0.001},
      {"Former base", "formerBase", SettingWidget::Length, {0, 10000}, FormerStep(true), nullptr,
       [](const AppState& s) { return s.formerBase; },
       [](AppState& s, double v) { s.formerBase = v; }, false,
       "A former outline whose base lies this far beyond the curve's ends; 0: none",
       FormerStep(false)},
      {"Divisions", "divisions", SettingWidget::Number, {0, 999}, 1, nullptr,
       [](const AppState& s) { return static_cast<double>(s.divisions); },
       [](AppState& s, double v) {
         int parts = 0;
         // A value that does not convert to an int is stored as 0, which means no marks.
         s.divisions = TruncateToInt(v, &parts) ? parts : 0;
       }, false, "Joint marks at 2 to 999 equal parts of the curve's length; 0: none"},
      {"Stations", "stationSpacing", SettingWidget::Length, {0, 1000}, 1, nullptr,
       [](const AppState& s) { return s.stationSpacing; },
       [](AppState& s, double v) { s.stationSpacing = v; }, false,
       "A table of heights every so far along x; 0: none", 0.01},
      {"Voussoirs", "voussoirs", SettingWidget::Number, {0, 999}, 2, nullptr,
       [](const AppState& s) { return static_cast<double>(s.voussoirs); },
       [](AppState& s, double v) {
         int count = 0;
         s.voussoirs = TruncateToInt(v, &count) ? count : 0;
       }, false,
       "An odd count, 3 to 999, of voussoirs in the ring as deep as the largest offset outside "
       "the curve (+); 0: none"},
      {"Course", "course", SettingWidget::Length, {0, 1000}, 0.1, nullptr,
       [](const AppState& s) { return s.course; }, [](AppState& s, double v) { s.course = v; },
       false,
       "Instead of a count: a voussoir's or brick's thickness along the curve, the count the odd "
       "one whose joint comes nearest Joint; 0: none",
       0.001},
      {"Joint", "joint", SettingWidget::Length, {0, 50}, 0.1, nullptr,
       [](const AppState& s) { return s.joint; }, [](AppState& s, double v) { s.joint = v; },
       false, "The joint along the curve between voussoirs or bricks", 0.001},
      {"Bricks", "bricks", SettingWidget::Choice, {0, 2}, 0, "None|Arch|Wedge",
       [](const AppState& s) { return static_cast<double>(BrickIndexOf(s.bricks)); },
       [](AppState& s, double v) { s.bricks = BricksAt(v); }, false,
       "The firebrick mix of a circular or pointed arch's ring, 9 x 4.5 x 2.5 in: arch bricks "
       "(a ring 4.5 in deep) or wedges (9 in), with joints from Joint/2 to 2 Joint"},
      {"Smooth curve", "smooth", SettingWidget::Check, {0, 1}, 0, nullptr,
       [](const AppState& s) { return s.smooth ? 1.0 : 0.0; },
       [](AppState& s, double v) { s.smooth = v != 0; }, false,
       "CSV curve: a smooth curve through every point, as a batten bends, instead of straight "
       "lines between them", 0, SettingPlace::Shape},
  };
  return kRows;
}

// Places count rows one below another and returns the y beneath the last, where the caller can go
// on; with no rows that is the y given. The rows must be contiguous and outlive the widgets, and
// the group meant to hold the widgets must be FLTK's current one.
int BuildSettingsPanel(const SettingRow* rows, std::size_t count, int x, int y, int w, int unitW) {
  for (const SettingRow* row = rows; row != rows + count; ++row) {
    Fl_Widget* widget = SettingWidgetOf(*row, x, y, w);
    // FLTK's user data is a plain void pointer, hence the cast; OnSettingChanged takes it back as
    // const and never writes to the row.
    widget->callback(OnSettingChanged, const_cast<SettingRow*>(row));
    widget->tooltip(row->tooltip);
    ShowValue(widget, *row);
    UnitBoxOf(*row, widget, unitW);
    y += kSettingRowHeight;
  }
  return y;
}

// Refreshes a whole panel from the state, going down into nested groups, for use after the state
// or the window's unit changed by another way than these widgets.
void ShowSettingValues(Fl_Group* group) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    // The callback is compared before the user data is cast, since another widget's data need not
    // be a row: a unit box's is its field.
    if (child->callback() == OnSettingChanged)
      ShowValue(child, *static_cast<const SettingRow*>(child->user_data()));
    if (child->callback() == OnSettingUnit) child->label(appState.unitIsMm ? "mm" : "in");
    if (Fl_Group* inner = child->as_group()) ShowSettingValues(inner);
  }
}

void RememberSetting(const SettingRow& row) {
  // Lengths are kept in millimetres whatever the window shows, so 2 in is stored as 50.8 and reads
  // correctly after a change of unit. A row of the job's settings is not remembered, and nothing
  // happens for it.
  if (row.remembered) RememberNumber(row.key, row.get(appState) * MmPerValue(row));
}

// Looks at the group's direct children only, unlike ShowSettingValues, so the caller must pass the
// group that holds the row itself. Null means no such key there.
Fl_Widget* SettingWidgetOf(Fl_Group* group, const char* key) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (child->callback() == OnSettingChanged &&
        std::string(static_cast<const SettingRow*>(child->user_data())->key) == key)
      return child;
  }
  return nullptr;
}

// Keys are compared as text, not as pointers. A key that no row has does nothing.
void RememberSettingOf(const char* key) {
  for (const SettingRow& row : WorkshopSettingRows())
    if (std::string(row.key) == key) RememberSetting(row);
}

// The window's unit must be settled in appState before this runs, since the lengths are converted
// to it. Only the state is set: a panel already built needs ShowSettingValues afterwards.
void TakeRememberedSettings(const std::vector<SettingRow>& rows) {
  const Preferences kept = RememberedNow();
  for (const SettingRow& row : rows) {
    if (!row.remembered) continue;
    // Nothing kept reads as NaN, which no range holds: the start value stays
    // as it is, not set again as what it shows.
    const double value = RememberedNumber(kept, row.key, std::numeric_limits<double>::quiet_NaN());
    // The range is checked in millimetres, before the division: a kept 50.8 passes as such and is
    // set as 2 when the window is in inches. A value out of range is ignored, not clamped.
    if (std::isfinite(value) && InRange(value, row.range)) row.set(appState, value / MmPerValue(row));
  }
}
