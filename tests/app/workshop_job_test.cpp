// A whole job done in the workshop window alone, driven through its widgets
// as FLTK drives them on an Xvfb server of this test's own, with a HOME of
// its own: the file written by Return, the main window in step both ways,
// refusals naming the field and how to mend it, the job's values not
// carried to the next start, labels whole and controls explained at every
// size from the smallest, the CSV curve by its file dialog, the preview's
// offsets and marks visible, and the folder chooser taking a typed path as
// typed (typed by xdotool).
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/folder_chooser.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/remembered_settings.h"
#include "app/workshop_preview.h"
#include "app/workshop_job.h"
#include "app/workshop_window.h"
#include "request/curve_kinds.h"
#include "request/output_formats.h"
#include "tests/app/widget_driving.h"
#include "tests/app/workshop_jobs_end.h"
#include "tests/tools/private_xvfb.h"
#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"

// Xlib's macros, reached through fl_draw.H, clash with gtest's names: last.
#include <FL/fl_draw.H>

namespace {

using testing_support::Click;
using testing_support::PrivateXvfb;
using testing_support::ReadWholeFile;
using testing_support::ShellQuote;
using testing_support::TempDir;

WorkshopWidgets& ww = workshopWidgets;

std::string Text(const Fl_Input_* field) {
  // What the workshop shows once it has made its picture of the settings.
  EXPECT_TRUE(SettleWorkshop(60));
  return field->value() ? field->value() : "";
}
std::string WorkshopStatus() { return Text(ww.statusArea); }
std::string MainStatus() { return Text(mainWidgets.statusOutput); }

// Typed as FLTK types: the text changes, then the field's own callback runs
// (for a value input, its inner field's, which reads the number).
void Type(Fl_Value_Input* field, const std::string& text) {
  field->input.value(text.c_str());
  field->input.do_callback();
}
void Type(Fl_Input* field, const std::string& text) {
  field->value(text.c_str());
  field->do_callback();
}
void Choose(Fl_Choice* choice, int item) {
  choice->value(item);
  choice->do_callback();
}
void Toggle(Fl_Check_Button* check, bool on) {
  check->value(on ? 1 : 0);
  check->do_callback();
}
void ChooseKind(CurveKind kind) {
  const std::vector<const CurveKindRow*>& rows = KindRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->kind == kind) ww.kindList->value(static_cast<int>(i) + 1);
  ww.kindList->do_callback();
}
int FormatItem(OutputFormat format) {
  const std::vector<FormatRow>& rows = FormatRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].format == format) return static_cast<int>(i);
  return -1;
}

// The field (or choice) of the settings row labelled `label`.
template <typename Field = Fl_Value_Input>
Field* RowField(Fl_Group* group, const char* label) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (child->label() != nullptr && std::string(child->label()) == label &&
        dynamic_cast<Field*>(child) != nullptr)
      return static_cast<Field*>(child);
    if (Fl_Group* inner = child->as_group()) {
      if (Field* found = RowField<Field>(inner, label)) return found;
    }
  }
  return nullptr;
}
void SetRow(const char* label, const std::string& text) {
  Fl_Value_Input* field = RowField(ww.window, label);
  ASSERT_NE(field, nullptr) << label;
  Type(field, text);
}

std::string chosenFolder;
char* AnswerFolder(const char*, const char*, int) {
  return chosenFolder.empty() ? nullptr : &chosenFolder[0];
}
std::string chosenCsv;
char* AnswerCsv(const char*, const char*, const char*, int) {
  return chosenCsv.empty() ? nullptr : &chosenCsv[0];
}
int AnswerReplace(const char*, const char*, const char*, const char*, ...) { return 2; }

// Return pressed while `field` has the keyboard, as FLTK hands on a key:
// to the focus first, then as a shortcut to the window's widgets.
void PressReturnIn(Fl_Widget* field) {
  Fl::focus(field);
  Fl::e_keysym = FL_Enter;
  static char enter[] = "\r";
  Fl::e_text = enter;
  Fl::e_length = 1;
  Fl::handle(FL_KEYBOARD, ww.window);
}

class WorkshopJob : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new PrivateXvfb("1600x900x24");  // room for the whole workshop
    if (!server_->display().empty()) setenv("DISPLAY", server_->display().c_str(), 1);
    setenv("HOME", home_->path().c_str(), 1);
    BuildMainWindow();
    dirChooser = AnswerFolder;
    replaceChoice = AnswerReplace;
    csvChooser = AnswerCsv;
    mainWidgets.mainWindow->show();
    OnMoreButton(nullptr, nullptr);
    ww.window->position(0, 0);
    ww.window->wait_for_expose();
    Fl::check();
  }
  static void TearDownTestSuite() {
    ww.window->hide();
    mainWidgets.mainWindow->hide();
    Fl::check();
    delete server_;
  }
  void SetUp() override {
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
    chosenFolder = out_.path();
    // The cycloid at its start values, in mm, as PDF on Letter, named
    // automatically, with no extras.
    ChooseKind(Cycloid);
    Choose(ww.unitChoice, 0);
    Type(ww.sizeA, "200");
    Type(ww.sizeB, "20");
    Type(ww.percent, "115");
    Choose(ww.formatChoice, FormatItem(Pdf));
    Choose(ww.paperChoice, 0);
    Toggle(ww.autoName, true);
    Toggle(ww.caption, true);
    Type(ww.title, "");
    for (const char* row : {"Offset 1", "Offset 2", "Offset 3", "Offset 4", "Former base",
                            "Divisions", "Stations", "Voussoirs", "Course", "Joint"})
      SetRow(row, "0");
    Choose(RowField<Fl_Choice>(ww.window, "Bricks"), 0);
  }
  static PrivateXvfb* server_;
  static TempDir* home_;
  TempDir out_;
};
PrivateXvfb* WorkshopJob::server_ = nullptr;
TempDir* WorkshopJob::home_ = new TempDir;

TEST_F(WorkshopJob, AWholeJobInTheWorkshopAloneAndReturnCreatesIt) {
  ChooseKind(CircularArch);
  Type(ww.sizeA, "900");
  Type(ww.sizeB, "300");
  Choose(ww.formatChoice, FormatItem(Svg));
  Choose(ww.paperChoice, 2);  // A4
  Type(ww.title, "Kiln arch");
  Toggle(ww.caption, false);
  Toggle(ww.autoName, false);
  Type(ww.fileName, "door.svg");
  SetRow("Offset 1", "-18");
  SetRow("Former base", "100");
  SetRow("Divisions", "9");
  EXPECT_EQ(WorkshopStatus(), "");
  PressReturnIn(ww.title);
  const std::string file = out_.File("door.svg");
  EXPECT_EQ(WorkshopStatus(), "Created file " + file + " with an offset, a former and the marks of 9 parts");
  EXPECT_EQ(MainStatus(), WorkshopStatus()) << "both windows say so";
  EXPECT_EQ(svg_check::SvgFaults(file, out_.File("work.png")), "");
  EXPECT_NE(ReadWholeFile(file).find("Kiln arch"), std::string::npos);

  // The main window shows the same job.
  EXPECT_EQ(appState.curveKind, CircularArch);
  EXPECT_STREQ(mainWidgets.sizeAInput->input.value(), "900");
  EXPECT_EQ(mainWidgets.svgCheck->value(), 1);
  EXPECT_EQ(mainWidgets.pdfCheck->value(), 0);
  EXPECT_EQ(mainWidgets.a4Check->value(), 1);
  EXPECT_EQ(Text(mainWidgets.titleInput), "Kiln arch");
  EXPECT_EQ(mainWidgets.captionCheck->value(), 0);
  EXPECT_EQ(mainWidgets.autoNameCheck->value(), 0);
  EXPECT_EQ(Text(mainWidgets.fileNameInput), "door.svg");
}

// A kiln builder's ring in the workshop alone: the voussoirs in the preview
// and the file, their facts and the brick mix on the ring's line, a ring
// without its depth refused naming what it needs.
TEST_F(WorkshopJob, TheRingsVoussoirsAndBricksShowAndAreWritten) {
  ChooseKind(CircularArch);
  Type(ww.sizeA, "800");
  Type(ww.sizeB, "400");
  Choose(ww.formatChoice, FormatItem(Dxf));
  SetRow("Voussoirs", "15");
  EXPECT_EQ(WorkshopStatus(), "Voussoirs need the ring's depth: an offset outside the curve (+)");
  SetRow("Offset 1", "114");
  EXPECT_EQ(WorkshopStatus(), "");
  std::size_t outlines = 0;
  for (const DrawingPiece& piece : ww.preview->picture().drawing.pieces)
    outlines += piece.role == Role::Voussoir && piece.closed ? 1 : 0;
  EXPECT_EQ(outlines, 15u);
  const std::string ring = Text(ww.ringLine);
  EXPECT_EQ(ring.rfind("voussoirs 15, voussoir course 83.78 mm, voussoir joint 0.00 mm,", 0), 0u)
      << ring;
  SetRow("Joint", "3");
  Choose(RowField<Fl_Choice>(ww.window, "Bricks"), 1);
  EXPECT_NE(Text(ww.ringLine).find("#3 arch bricks of part 1 9"), std::string::npos)
      << Text(ww.ringLine);
  PressReturnIn(ww.sizeA);
  const std::string file = out_.File("circular-w800.00-h400.00.dxf");
  EXPECT_EQ(WorkshopStatus().rfind("Created file " + file, 0), 0u) << WorkshopStatus();
  const std::string dxf = ReadWholeFile(file);
  std::size_t onLayer = 0;
  for (std::size_t at = dxf.find("\r\nVOUSSOIRS\r\n"); at != std::string::npos;
       at = dxf.find("\r\nVOUSSOIRS\r\n", at + 1))
    ++onLayer;
  EXPECT_GT(onLayer, 15u) << "the outlines' polylines and vertices";
}

// Every row of the format table is a choice of the workshop under its
// label, and choosing one turns on its button in the main window (or none,
// for a format without one).
TEST_F(WorkshopJob, EveryFormatRowIsAChoiceAndTheMainWindowFollows) {
  const std::vector<FormatRow>& rows = FormatRows();
  ASSERT_EQ(ww.formatChoice->size() - 1, static_cast<int>(rows.size()));  // and its end mark
  Fl_Check_Button* const buttons[] = {mainWidgets.psCheck, mainWidgets.pdfCheck,
                                      mainWidgets.dxfCheck, mainWidgets.csvCheck,
                                      mainWidgets.svgCheck};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(ww.formatChoice->text(static_cast<int>(i)), rows[i].label);
    Choose(ww.formatChoice, static_cast<int>(i));
    EXPECT_EQ(appState.outputFormat, rows[i].format);
    const std::string extension = std::string(".") + rows[i].extension;
    EXPECT_EQ(appState.fileName.substr(appState.fileName.size() - extension.size()), extension);
    int on = 0;
    for (Fl_Check_Button* button : buttons) on += button->value();
    EXPECT_LE(on, 1);
  }
}

TEST_F(WorkshopJob, MainWindowChangesShowInTheWorkshop) {
  Click(mainWidgets.catenaryCheck);
  testing_support::Type(mainWidgets.sizeAInput, 1200);
  EXPECT_STREQ(ww.sizeA->label(), "Length");
  EXPECT_STREQ(ww.sizeA->input.value(), "1200.00");
  EXPECT_EQ(ww.sizeA->input.position(), 0) << "scrolled home";
  EXPECT_TRUE(ww.percent->active()) << "a catenary runs beyond its span";
  ChooseKind(CircularArch);
  EXPECT_FALSE(ww.percent->active()) << "an arch has no percent";
  EXPECT_EQ(mainWidgets.catenaryCheck->value(), 0);

  // Lengths in inches with the inch's decimals, every unit box following.
  SetRow("Offset 1", "-18");
  SetRow("Former base", "100");
  Click(mainWidgets.inchCheck);
  EXPECT_EQ(ww.unitChoice->value(), 1);
  EXPECT_STREQ(ww.sizeAUnit->label(), "in");
  EXPECT_STREQ(RowField(ww.window, "Offset 1")->input.value(), "-0.709");
  EXPECT_STREQ(RowField(ww.window, "Former base")->input.value(), "3.94");
  Click(mainWidgets.mmCheck);
  EXPECT_STREQ(RowField(ww.window, "Offset 1")->input.value(), "-18.0");
  EXPECT_STREQ(ww.sizeAUnit->label(), "mm");
}

// The offsets' side is on the panel: its heading and each field's tip say
// which sign lies outside.
TEST_F(WorkshopJob, OffsetsAreLabelledOutsideAndInside) {
  for (const char* row : {"Offset 1", "Offset 2", "Offset 3", "Offset 4"}) {
    SCOPED_TRACE(row);
    const Fl_Value_Input* field = RowField(ww.window, row);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->parent(), nullptr);
    for (const char* words : {"outside +", "inside -"}) {
      EXPECT_NE(std::string(field->parent()->label()).find(words), std::string::npos) << words;
      EXPECT_NE(std::string(field->tooltip()).find(words), std::string::npos) << words;
    }
  }
}

// Each refusal names its field; a former too near the curve says the least
// base that is drawn, which is drawn, while one step less is not.
TEST_F(WorkshopJob, RefusalsNameTheFieldAndHowToMendIt) {
  ChooseKind(CircularArch);
  Type(ww.sizeA, "900");
  Type(ww.sizeB, "300");
  const struct {
    const char* row;
    const char* value;
    const char* status;
  } cases[] = {
      {"Offset 2", "1500", "Offset 2 must be from 0.1 to 1000 mm either way"},
      {"Offset 3", "0.05", "Offset 3 must be from 0.1 to 1000 mm either way"},
      {"Divisions", "1", "Divisions must be from 2 to 999"},
  };
  for (const auto& c : cases) {
    SetRow(c.row, c.value);
    EXPECT_EQ(WorkshopStatus(), c.status) << c.row;
    EXPECT_EQ(MainStatus(), c.status) << c.row;
    SetRow(c.row, "0");
    EXPECT_EQ(WorkshopStatus(), "");
  }

  // An arch's rings stand on its springing line; the inner line of a
  // hanging catenary ends beyond its chord, where the former goes.
  ChooseKind(Catenary);
  for (const bool mm : {true, false}) {
    SCOPED_TRACE(mm ? "mm" : "inch");
    Choose(ww.unitChoice, mm ? 0 : 1);
    SetRow("Offset 1", mm ? "-18" : "-0.7");
    SetRow("Former base", mm ? "5" : "0.2");
    const std::string status = WorkshopStatus();
    SCOPED_TRACE(status);
    const std::string start = "Former base must lie beyond the curve: at least ";
    ASSERT_EQ(status.rfind(start, 0), 0u) << status;
    const std::string least = status.substr(start.size(), status.find(' ', start.size()) - start.size());
    EXPECT_EQ(status, start + least + (mm ? " mm" : " in"));
    SetRow("Former base", least);
    EXPECT_EQ(WorkshopStatus(), "") << "the base said is drawn";
    const double step = mm ? 0.1 : 0.01;
    SetRow("Former base", std::to_string(std::atof(least.c_str()) - step));
    EXPECT_EQ(WorkshopStatus(), status) << "one step less is not";
    SetRow("Former base", "0");
    SetRow("Offset 1", "0");
  }
  Choose(ww.unitChoice, 0);
}

// The machine's settings come back at the next start; the job's values
// start empty, as the sizes do.
TEST_F(WorkshopJob, JobValuesAreNotCarriedToTheNextStart) {
  SetRow("Offset 1", "12");
  SetRow("Offset 4", "-6");
  SetRow("Former base", "60");
  SetRow("Divisions", "7");
  SetRow("Stations", "50");
  SetRow("Overlap", "20");
  const AppState before = appState;
  appState = AppState();
  TakeRememberedSettings(WorkshopSettingRows());
  EXPECT_EQ(appState.overlap, 20) << "the machine's setting is kept";
  for (double offset : appState.offsets) EXPECT_EQ(offset, 0);
  EXPECT_EQ(appState.formerBase, 0);
  EXPECT_EQ(appState.divisions, 0);
  EXPECT_EQ(appState.stationSpacing, 0);
  const std::string prefs = ReadWholeFile(home_->File(".fltk/didovavuz/didovavuz.prefs"));
  EXPECT_NE(prefs.find("overlap:20"), std::string::npos) << prefs;
  EXPECT_EQ(prefs.find("offset1"), std::string::npos) << prefs;
  EXPECT_EQ(prefs.find("formerBase"), std::string::npos) << prefs;
  appState = before;
  SetRow("Overlap", "10");
}

// Where FLTK 1.3 draws a label left of its widget: right-aligned, 3 pixels
// short of the widget, its line centred in the widget's height.
struct Box {
  int left, top, right, bottom;
};
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
Box LeftLabelBox(const Fl_Widget* w) {
  fl_font(w->labelfont(), w->labelsize());
  const int width = static_cast<int>(std::ceil(fl_width(w->label())));
  const int top = w->y() + (w->h() - fl_height()) / 2;
  return {w->x() - 3 - width, top, w->x() - 3, top + fl_height()};
}
Box Rect(const Fl_Widget* w) { return {w->x(), w->y(), w->x() + w->w(), w->y() + w->h()}; }

void Collect(Fl_Group* group, std::vector<Fl_Widget*>* widgets) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (Fl_Group* inner = child->as_group()) {
      if (dynamic_cast<Fl_Browser_*>(child) == nullptr && dynamic_cast<Fl_Value_Input*>(child) == nullptr) {
        Collect(inner, widgets);
        if (inner->box() != FL_NO_BOX) widgets->push_back(child);
        continue;
      }
    }
    widgets->push_back(child);
  }
}

// A label left of its field lies inside its framed group and clear of
// every other widget; a button's and a choice item's text fits inside it.
void ExpectEveryLabelWhole() {
  std::vector<Fl_Widget*> widgets;
  Collect(ww.window, &widgets);
  for (Fl_Widget* w : widgets) {
    if (w->label() == nullptr || w->as_group() != nullptr) continue;
    SCOPED_TRACE(w->label());
    if (dynamic_cast<const Fl_Button*>(w) != nullptr && dynamic_cast<const Fl_Check_Button*>(w) == nullptr) {
      fl_font(w->labelfont(), w->labelsize());
      EXPECT_LE(fl_width(w->label()) + 2 * Fl::box_dx(w->box()), w->w()) << "inside its button";
      continue;
    }
    if ((w->align() & FL_ALIGN_INSIDE) || !(w->align() & FL_ALIGN_LEFT)) continue;
    const Box label = LeftLabelBox(w);
    const Fl_Group* frame = w->parent();
    EXPECT_GE(label.left, frame->x() + Fl::box_dx(frame->box())) << "inside its group";
    for (Fl_Widget* other : widgets) {
      if (other == w || other->as_group() != nullptr) continue;
      EXPECT_FALSE(Overlap(label, Rect(other))) << "under " << (other->label() ? other->label() : "a widget");
    }
  }
  for (const Fl_Widget* w : widgets) {
    const auto* choice = dynamic_cast<const Fl_Choice*>(w);
    if (choice == nullptr) continue;
    fl_font(choice->textfont(), choice->textsize());
    for (int i = 0; i < choice->size() - 1; ++i) {
      const char* item = choice->menu()[i].label();
      if (item == nullptr) continue;
      // Its box's edges and the arrow's room, as Fl_Choice draws them.
      EXPECT_LE(fl_width(item) + 2 * Fl::box_dx(choice->box()) + 20, choice->w()) << item;
    }
  }
}

TEST_F(WorkshopJob, LabelsWholeFromTheSmallestSizeUpAndEveryKindShows) {
  const int w = ww.window->w(), h = ww.window->h();
  for (const int grow : {0, 400}) {
    SCOPED_TRACE(grow);
    // The smallest size is the window's size_range; FLTK keeps it there.
    ww.window->size(ww.window->w() - w + grow, ww.window->h() - h + grow);
    Fl::check();
    for (CurveKind kind : {Cycloid, Catenary, CircularArch}) {
      ChooseKind(kind);
      ExpectEveryLabelWhole();
    }
  }
  ww.window->size(w, h);
  Fl::check();
  EXPECT_TRUE(ww.kindList->displayed(1));
  EXPECT_TRUE(ww.kindList->displayed(ww.kindList->size())) << "the last kind shows too";
  EXPECT_EQ(ww.kindList->size(), static_cast<int>(KindRows().size()));
}

TEST_F(WorkshopJob, EveryControlExplainsItself) {
  std::vector<Fl_Widget*> widgets;
  Collect(ww.window, &widgets);
  int controls = 0;
  for (const Fl_Widget* w : widgets) {
    const bool control = dynamic_cast<const Fl_Input_*>(w) || dynamic_cast<const Fl_Button*>(w) ||
                         dynamic_cast<const Fl_Choice*>(w) || dynamic_cast<const Fl_Browser_*>(w) ||
                         dynamic_cast<const Fl_Valuator*>(w);
    if (!control) continue;
    ++controls;
    EXPECT_TRUE(w->tooltip() != nullptr && w->tooltip()[0] != '\0')
        << (w->label() ? w->label() : "a control without a label");
  }
  EXPECT_GT(controls, 30);
}

TEST_F(WorkshopJob, CsvCurveIsChosenWithAFileDialog) {
  chosenCsv = DIDOVAVUZ_SOURCE_DIR "/tests/fixtures/csv/three_points.csv";
  ww.csvButton->do_callback();
  EXPECT_EQ(appState.curveKind, CsvCurve);
  EXPECT_EQ(WorkshopStatus(), "Read 3 points from '" + chosenCsv + "'");
  EXPECT_EQ(appState.fileName, "three_points.csv") << "named after the file read, in the format's extension";
  EXPECT_FALSE(ww.sizeA->active()) << "its sizes come from its points";
  chosenCsv.clear();
  ww.csvButton->do_callback();
  EXPECT_EQ(WorkshopStatus(), "Read 3 points from '" DIDOVAVUZ_SOURCE_DIR "/tests/fixtures/csv/three_points.csv'")
      << "a cancelled dialog changes nothing";
}

// Pixels of one colour inside the preview, as drawn now.
long PixelsOf(Fl_Color colour) {
  ww.window->redraw();
  Fl::flush();
  ww.window->make_current();
  const WorkshopPreview* p = ww.preview;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(p->w()) * static_cast<std::size_t>(p->h()) * 3);
  fl_read_image(rgb.data(), p->x(), p->y(), p->w(), p->h());
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(colour, r, g, b);
  long count = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) count += rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
  return count;
}

// The former follows the offset below the arch, and both show; so do the
// joint marks at the window's first size; tiled sheets too small for their
// names name themselves under the pointer instead.
TEST_F(WorkshopJob, PreviewShowsOffsetsUnderTheFormerMarksAndSheets) {
  ChooseKind(CircularArch);
  Type(ww.sizeA, "900");
  Type(ww.sizeB, "300");
  SetRow("Offset 1", "-18");
  SetRow("Former base", "100");
  SetRow("Divisions", "9");
  ASSERT_EQ(WorkshopStatus(), "");
  EXPECT_GT(PixelsOf(FL_BLUE), 200) << "the offset the former follows";
  EXPECT_GT(PixelsOf(FL_DARK_GREEN), 8 * 10) << "eight marks of 10 pixels at least";
  SetRow("Former base", "0");
  SetRow("Divisions", "0");
  SetRow("Offset 1", "0");

  ChooseKind(Cycloid);
  Choose(ww.paperChoice, 0);
  Type(ww.sizeA, "10000");
  Type(ww.sizeB, "3000");
  ASSERT_TRUE(SettleWorkshop(60));
  const PreviewPicture& picture = ww.preview->picture();
  ASSERT_GT(picture.plan.count.sheets, 50);
  const PreviewMapping m = ww.preview->Mapping();
  const SheetWindow a1 = WindowOf(picture.plan.grid, 0, 0);
  const int px = static_cast<int>(m.X((a1.left + a1.right) / 2));
  const int py = static_cast<int>(m.Y((a1.bottom + a1.top) / 2));
  EXPECT_EQ(ww.preview->SheetAt(px, py), "Sheet " + SheetName(picture.plan.grid, 0, 0));
  EXPECT_EQ(ww.preview->SheetAt(ww.preview->x() + 1, ww.preview->y() + 1), "");
}

// xdotool types the path into the chooser while this test waits in it: the
// path comes back as typed; a missing folder keeps the chooser open.
TEST_F(WorkshopJob, FolderChooserTakesATypedPathAsTyped) {
  const std::string target = out_.File("srv") + "/jobs/out";
  std::filesystem::create_directories(target);
  const std::string missing = out_.File("srv") + "/jobs/none";
  const std::string display = server_->display();
  const std::string keys =
      "DISPLAY=" + display + " sh -c " +
      ShellQuote("w=$(timeout 10 xdotool search --sync --onlyvisible --name '^Select save to folder$' | head -1); "
                 "xdotool mousemove --window $w 200 20; sleep 0.3; "
                 "xdotool key ctrl+a BackSpace; xdotool type --delay 20 -- " + ShellQuote(missing) +
                 "; xdotool key Return; sleep 0.5; "
                 "xdotool key ctrl+a BackSpace; xdotool type --delay 20 -- " + ShellQuote(target) +
                 "; xdotool key Return") +
      " >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(keys.c_str()), 0);
  const char* chosen = ChooseFolder("Select save to folder", out_.path().c_str(), 0);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(std::string(chosen), target);
  EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing is made of the missing folder";
}

}  // namespace
