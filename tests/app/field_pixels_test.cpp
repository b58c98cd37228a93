// What the main window's fields paint, read back as pixels on an Xvfb server
// of this test's own (no other test's window can cover them): the status
// line leaves nothing of a longer status under a shorter one, and a size
// field too narrow for its value shows the value's leading digit.
#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "tests/app/widget_driving.h"
#include "tests/tools/private_xvfb.h"

// Xlib's macros, reached through fl_draw.H, clash with gtest's names: last.
#include <FL/fl_draw.H>

namespace {

using testing_support::Click;
using testing_support::PrivateXvfb;
using testing_support::Type;

struct Pixels {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
  }
};

// The window's pixels in the rectangle (window coordinates) as drawn now.
Pixels Read(Fl_Window* window, int x, int y, int w, int h) {
  window->redraw();
  Fl::flush();
  window->make_current();
  Pixels p;
  p.w = w;
  p.h = h;
  p.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  fl_read_image(p.rgb.data(), x, y, w, h);
  return p;
}

class FieldPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new PrivateXvfb();
    if (!server_->display().empty()) setenv("DISPLAY", server_->display().c_str(), 1);
    BuildMainWindow();
    mainWidgets.mainWindow->position(0, 0);
    mainWidgets.mainWindow->show();
    mainWidgets.mainWindow->wait_for_expose();
  }
  static void TearDownTestSuite() {
    mainWidgets.mainWindow->hide();
    Fl::check();
    delete server_;
  }
  void SetUp() override { ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start"; }
  static PrivateXvfb* server_;
};
PrivateXvfb* FieldPixels::server_ = nullptr;

// Each status is set as the callbacks set it, with value() alone; right of
// the short status's text the field is the window's colour again.
TEST_F(FieldPixels, StatusLineRepaintsItsWholeFieldAfterAShorterStatus) {
  Fl_Output* status = mainWidgets.statusOutput;
  Fl_Window* window = mainWidgets.mainWindow;
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(window->color(), r, g, b);
  const int inX = status->x() + Fl::box_dx(status->box());
  const int inY = status->y() + Fl::box_dy(status->box());
  const int inW = status->w() - Fl::box_dw(status->box());
  const int inH = status->h() - Fl::box_dh(status->box());
  status->value("Pencgt must be from 1 to 1000 and Height must be from 0.01 to 10000 mm");
  Fl::flush();
  const Pixels before = Read(window, inX, inY, inW, inH);
  status->value("Read");
  Fl::flush();
  window->make_current();
  Pixels after;
  after.w = inW;
  after.h = inH;
  after.rgb.resize(static_cast<std::size_t>(inW) * static_cast<std::size_t>(inH) * 3);
  fl_read_image(after.rgb.data(), inX, inY, inW, inH);
  fl_font(status->textfont(), status->textsize());
  const int textEnd = 3 + static_cast<int>(std::ceil(fl_width("Read"))) + 2;
  int oldInk = 0, leftOver = 0;
  for (int y = 0; y < inH; ++y) {
    for (int x = textEnd; x < inW; ++x) {
      const unsigned char* p = before.At(x, y);
      const unsigned char* q = after.At(x, y);
      if (p[0] != r || p[1] != g || p[2] != b) ++oldInk;
      if (q[0] != r || q[1] != g || q[2] != b) ++leftOver;
    }
  }
  EXPECT_GT(oldInk, 100) << "the long status was drawn there";
  EXPECT_EQ(leftOver, 0) << "pixels of the long status left after the short one";
  status->value("");
}

// The field's first glyph is the 1 that a field showing "1" draws.
TEST_F(FieldPixels, SizeFieldShowsTheLeadingDigitOf1200) {
  Fl_Value_Input* size = mainWidgets.sizeAInput;
  Type(size, 1200);
  Click(mainWidgets.inchCheck);
  Click(mainWidgets.mmCheck);
  ASSERT_DOUBLE_EQ(appState.sizeA, 1200);
  ASSERT_STREQ(size->input.value(), "1200.00");

  Fl_Window reference(520, 350, 100, 40);
  auto* one = new Fl_Value_Input(10, 5, size->w(), size->h());
  one->step(1);  // "1" alone: no glyph follows the 1
  one->value(1);
  one->textsize(size->textsize());
  reference.end();
  reference.show();
  reference.wait_for_expose();
  fl_font(size->textfont(), size->textsize());
  // The 1's own advance: the next glyph differs.
  const int glyph = static_cast<int>(fl_width("1"));
  const int dx = Fl::box_dx(size->box()) + 3, dy = Fl::box_dy(size->box());
  const int h = size->h() - Fl::box_dh(size->box());
  const Pixels shown = Read(mainWidgets.mainWindow, size->x() + dx, size->y() + dy, glyph, h);
  const Pixels expected = Read(&reference, one->x() + dx, one->y() + dy, glyph, h);
  // Compared up to the last column of the reference's 1: the next glyph
  // may start inside the 1's advance.
  int inkEnd = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < glyph; ++x)
      if (expected.At(x, y)[0] < 128) inkEnd = std::max(inkEnd, x + 1);
  std::string shownInk, expectedInk;  // a row of '#' and '.' per pixel row
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < inkEnd; ++x) {
      shownInk += shown.At(x, y)[0] < 128 ? '#' : '.';
      expectedInk += expected.At(x, y)[0] < 128 ? '#' : '.';
    }
    shownInk += '\n';
    expectedInk += '\n';
  }
  ASSERT_NE(expectedInk.find('#'), std::string::npos) << "the reference draws its 1";
  EXPECT_EQ(shownInk, expectedInk) << "the field's text starts with 1";
  reference.hide();
  Type(size, 200);
}

}  // namespace
