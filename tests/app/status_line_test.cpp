// The status line shortens a status wider than its field in the middle and
// keeps the whole status in value() and in its tooltip (run under Xvfb: the
// text is measured in the field's font).
#include "app/status_line.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Output.H>

#include <string>

#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/middle_shortening.h"

// Xlib's macros, reached through fl_draw.H, clash with gtest's names: last.
#include <FL/fl_draw.H>

namespace {

TEST(StatusHead, IsTheTextBeforeThePath) {
  const struct {
    const char* status;
    const char* head;
  } cases[] = {
      {"Created file /home/ann/naca2412.pdf: 3 sheets", "Created file "},
      {"Can't open file '/tmp/x.pdf'", "Can't open file '"},
      {"Width must be from 1 to 10000 mm", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusHead(c.status), c.head) << c.status;
}

// The main window's own status line.
class StatusLineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    BuildMainWindow();
    mainWidgets.mainWindow->show();
    mainWidgets.mainWindow->wait_for_expose();
  }
  void SetUp() override { line_ = static_cast<StatusLine*>(mainWidgets.statusOutput); }
  // The text as the field draws it, and the status after the drawing.
  std::string Drawn(const std::string& status) {
    line_->value(status.c_str());
    line_->redraw();
    Fl::flush();
    fl_font(line_->textfont(), line_->textsize());
    return ShortenedInMiddle(status, StatusHead(status).size(), FieldTextRoom(*line_));
  }
  StatusLine* line_ = nullptr;
};

TEST_F(StatusLineTest, LongStatusIsShortenedInTheMiddle) {
  const std::string tail = ".pdf: 3 sheets of Letter and an assembly page";
  const std::string status =
      "Created file /home/ann/projects/wings/templates/in/a/long/folder/naca2412" + tail;
  const std::string shown = Drawn(status);
  EXPECT_EQ(shown.rfind("Created file ...", 0), 0u) << shown;
  EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
  EXPECT_LE(fl_width(shown.c_str()), FieldTextRoom(*line_));
  EXPECT_GT(fl_width(status.c_str()), FieldTextRoom(*line_)) << "the case needs shortening";
  EXPECT_EQ(std::string(line_->value()), status) << "readers get the whole status";
  ASSERT_NE(line_->tooltip(), nullptr);
  EXPECT_EQ(std::string(line_->tooltip()), status);
}

TEST_F(StatusLineTest, ShortStatusIsWholeAndEmptyHasNoTooltip) {
  EXPECT_EQ(Drawn("Width must be from 1 to 10000 mm"), "Width must be from 1 to 10000 mm");
  ASSERT_NE(line_->tooltip(), nullptr);
  EXPECT_EQ(std::string(line_->tooltip()), "Width must be from 1 to 10000 mm");
  Drawn("");
  EXPECT_EQ(line_->tooltip(), nullptr);
}

// The end kept never starts inside a character: every byte after "..." is
// the first of a character or follows one.
TEST_F(StatusLineTest, ShorteningKeepsWholeCharacters) {
  std::string status = "Created file /";
  for (int i = 0; i < 60; ++i) status += "\xC3\xA9";  // é
  status += ".pdf";
  const std::string shown = Drawn(status);
  const std::size_t dots = shown.find("...");
  ASSERT_NE(dots, std::string::npos) << shown;
  EXPECT_NE(static_cast<unsigned char>(shown[dots + 3]) & 0xC0, 0x80) << shown;
}

TEST_F(StatusLineTest, TakesNoFocus) {
  EXPECT_FALSE(line_->visible_focus());
  EXPECT_EQ(line_->take_focus(), 0);
}

}  // namespace
