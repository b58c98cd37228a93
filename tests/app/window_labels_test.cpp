// Every label of the main window whole at FLTK's default font: each label's
// text, measured with fl_width at its font, lies inside the window and clear
// of every other widget and label, for the labels of both curve families; the
// help address fits its field; and the shown window's outer columns hold no
// drawn text. The window is shown on an Xvfb server of this test's own, so
// that no other test's window covers the pixels read back.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/help_page.h"
#include "app/main_widgets.h"
#include "app/input_handling.h"
#include "app/main_window.h"
#include "tests/tools/private_xvfb.h"

// Xlib's macros (None, Bool, Status), reached through fl_draw.H, clash with
// names in other headers: last.
#include <FL/fl_draw.H>

namespace {

using testing_support::PrivateXvfb;

// Text closer than this to the window's edge reads as cut off.
constexpr int kEdgeMargin = 2;
// The smallest label size that stays readable.
constexpr int kSmallestLabelSize = 12;

// A pixel rectangle, right and bottom excluded.
struct Box {
  int left, top, right, bottom;
};

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Box& b) {
  return "[" + std::to_string(b.left) + ", " + std::to_string(b.right) + ") x [" +
         std::to_string(b.top) + ", " + std::to_string(b.bottom) + ")";
}

bool IsCheckButton(const Fl_Widget* w) { return dynamic_cast<const Fl_Check_Button*>(w); }

int TextWidth(const char* text, Fl_Font font, Fl_Fontsize size) {
  fl_font(font, size);
  return static_cast<int>(std::ceil(fl_width(text)));
}

// Where FLTK 1.3 draws a label, its line centred in the widget's height:
// a label left of its widget is right-aligned in the room between the
// window's edge and 3 pixels short of the widget (Fl_Group's outside label);
// a check button's label starts 2 pixels after its check box, a square of
// the label size 2 pixels in from the widget's left (Fl_Light_Button); a
// button's label is centred in the button.
Box LabelBox(const Fl_Widget* w) {
  const int width = TextWidth(w->label(), w->labelfont(), w->labelsize());
  fl_font(w->labelfont(), w->labelsize());
  const int top = w->y() + (w->h() - fl_height()) / 2;
  const int bottom = top + fl_height();
  if (IsCheckButton(w)) {
    const int left = w->x() + 2 + w->labelsize() + 2;
    return {left, top, left + width, bottom};
  }
  if ((w->align() & FL_ALIGN_LEFT) && !(w->align() & FL_ALIGN_INSIDE)) {
    const int right = w->x() - 3;
    return {right - width, top, right, bottom};
  }
  const int left = w->x() + (w->w() - width) / 2;
  return {left, top, left + width, bottom};
}

// What a widget paints over: a check button only its check box (it has no
// box of its own), every other widget its whole rectangle.
Box PaintedBox(const Fl_Widget* w) {
  if (IsCheckButton(w)) {
    const int top = w->y() + (w->h() - w->labelsize()) / 2;
    return {w->x() + 2, top, w->x() + 2 + w->labelsize(), top + w->labelsize()};
  }
  return {w->x(), w->y(), w->x() + w->w(), w->y() + w->h()};
}

std::vector<Fl_Widget*> Widgets() {
  std::vector<Fl_Widget*> widgets;
  for (int i = 0; i < mainWidgets.mainWindow->children(); ++i)
    widgets.push_back(mainWidgets.mainWindow->child(i));
  return widgets;
}

// Every labelled widget's label checked against the window and the others.
void ExpectEveryLabelWhole() {
  const Fl_Window* window = mainWidgets.mainWindow;
  const std::vector<Fl_Widget*> widgets = Widgets();
  for (const Fl_Widget* w : widgets) {
    if (w->label() == nullptr) continue;
    SCOPED_TRACE(w->label());
    EXPECT_EQ(w->labelfont(), FL_HELVETICA) << "FLTK's default font";
    EXPECT_GE(w->labelsize(), kSmallestLabelSize);
    const Box text = LabelBox(w);
    EXPECT_GE(text.left, kEdgeMargin) << Describe(text);
    EXPECT_LE(text.right, window->w() - kEdgeMargin) << Describe(text);
    EXPECT_GE(text.top, 0) << Describe(text);
    EXPECT_LE(text.bottom, window->h()) << Describe(text);
    if (dynamic_cast<const Fl_Button*>(w) != nullptr && !IsCheckButton(w)) {
      EXPECT_GE(text.left, w->x() + Fl::box_dx(w->box())) << "inside its button";
      EXPECT_LE(text.right, w->x() + w->w() - Fl::box_dx(w->box())) << "inside its button";
    }
    for (const Fl_Widget* other : widgets) {
      if (other == w) continue;
      EXPECT_FALSE(Overlap(text, PaintedBox(other)))
          << Describe(text) << " under widget at " << Describe(PaintedBox(other));
      if (other->label() != nullptr) {
        EXPECT_FALSE(Overlap(text, LabelBox(other)))
            << Describe(text) << " meets label " << other->label();
      }
    }
  }
}

void Choose(Fl_Widget* kindButton) {
  static_cast<Fl_Check_Button*>(kindButton)->value(1);
  OnInputChanged(kindButton, nullptr);
}

class WindowLabels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new PrivateXvfb();
    if (!server_->display().empty()) setenv("DISPLAY", server_->display().c_str(), 1);
    BuildMainWindow();
  }
  static void TearDownTestSuite() {
    mainWidgets.mainWindow->hide();
    Fl::check();
    delete server_;
  }
  void SetUp() override { ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start"; }
  static PrivateXvfb* server_;
};

PrivateXvfb* WindowLabels::server_ = nullptr;

TEST_F(WindowLabels, EveryLabelWholeForBothCurveFamilies) {
  {
    SCOPED_TRACE("cycloid: Width, Height");
    ExpectEveryLabelWhole();
  }
  Choose(mainWidgets.catenaryCheck);
  ASSERT_STREQ(mainWidgets.sizeAInput->label(), "Length");
  ASSERT_STREQ(mainWidgets.sizeBInput->label(), "Depth");
  {
    SCOPED_TRACE("catenary: Length, Depth");
    ExpectEveryLabelWhole();
  }
  Choose(mainWidgets.cycloidCheck);
  ASSERT_STREQ(mainWidgets.sizeAInput->label(), "Width");
}

// The help line shows the address of a page in the build folder here, which
// may lie deep in a long folder; installed places are short. Every address is
// drawn whole when it fits and else shortened in its middle, never cut at the
// field's edge, and the tooltip and a click keep the whole address.
TEST_F(WindowLabels, HelpAddressesFitTheirField) {
  auto* help = static_cast<HelpLink*>(mainWidgets.helpOutput);
  const int room = help->w() - Fl::box_dw(help->box()) - 6;  // Fl_Input_'s margins
  const std::string built = help->address();
  const std::string deep = "file:///home/maker/projects/workshop/tools/didovavuz-3.4.3/build-release/"
                           "docs/help.html";
  const struct {
    std::string address;
    bool whole;
  } cases[] = {
      {"file:///usr/share/doc/didovavuz/help.html", true},
      {"file:///usr/local/share/doc/didovavuz/help.html", true},
      {deep, false},
      {"file:///" + std::string(400, 'd') + "/help.html", false},
      {built, TextWidth(built.c_str(), help->textfont(), help->textsize()) <= room},
  };
  Fl_Window* window = mainWidgets.mainWindow;
  window->show();
  window->wait_for_expose();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    help->ShowAddress(c.address.c_str());
    help->redraw();
    Fl::flush();
    const std::string shown = help->value();
    EXPECT_LE(TextWidth(shown.c_str(), help->textfont(), help->textsize()), room) << shown;
    EXPECT_EQ(std::string(help->tooltip()), c.address);
    if (c.whole) {
      EXPECT_EQ(shown, c.address);
    } else {
      EXPECT_EQ(shown.substr(0, 11), "file:///...") << shown;
      EXPECT_EQ(c.address.substr(c.address.size() - (shown.size() - 11)), shown.substr(11)) << shown;
    }
  }

  // A click on the shortened address opens the whole one.
  static std::string opened;
  const UriOpener browser = uriOpener;
  uriOpener = [](const char* uri, char*, int) {
    opened = uri;
    return 1;
  };
  help->ShowAddress(deep.c_str());
  help->redraw();
  Fl::flush();
  ASSERT_NE(std::string(help->value()), deep);
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  help->handle(FL_PUSH);
  EXPECT_EQ(opened, deep);
  uriOpener = browser;
  help->ShowAddress(built.c_str());
}

// Text cut at the window's edge leaves dark pixels in its outer columns;
// FLTK paints them its grey background when nothing is cut.
TEST_F(WindowLabels, ShownWindowsOuterColumnsAreBackground) {
  Fl_Window* window = mainWidgets.mainWindow;
  window->show();
  window->wait_for_expose();
  Fl::flush();
  window->make_current();
  const int w = window->w(), h = window->h();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
  ASSERT_NE(fl_read_image(pixels.data(), 0, 0, w, h), nullptr);
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(FL_BACKGROUND_COLOR, r, g, b);
  const int columns[] = {0, 1, w - 2, w - 1};
  for (const int x : columns) {
    int foreign = 0;
    for (int y = 0; y < h; ++y) {
      const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 3];
      if (p[0] != r || p[1] != g || p[2] != b) ++foreign;
    }
    EXPECT_EQ(foreign, 0) << "pixels other than the background in column " << x;
  }
}

}  // namespace
