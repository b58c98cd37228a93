// The status line shortens a status wider than its field, keeping the file's
// name whole and the start of a message without a path, and keeps the whole
// status in value() and in its tooltip (run under Xvfb: the text is measured
// in the field's font).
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
    return ShortenedStatus(status, FieldTextRoom(*line_));
  }
  StatusLine* line_ = nullptr;
};

TEST_F(StatusLineTest, LongStatusIsShortenedInTheMiddle) {
  const std::string tail = "/naca2412.pdf: 3 sheets";
  const std::string status =
      "Created file /home/ann/projects/wings/templates/in/a/long/folder" + tail;
  const std::string shown = Drawn(status);
  EXPECT_EQ(shown.rfind("Created file ...", 0), 0u) << shown;
  EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
  EXPECT_LE(fl_width(shown.c_str()), FieldTextRoom(*line_));
  EXPECT_GT(fl_width(status.c_str()), FieldTextRoom(*line_)) << "the case needs shortening";
  EXPECT_EQ(std::string(line_->value()), status) << "readers get the whole status";
  ASSERT_NE(line_->tooltip(), nullptr);
  EXPECT_EQ(std::string(line_->tooltip()), status);
}

// What goes first when a status is too wide: the folder's start, then the
// words before the path; the file's name and what follows stay whole. A
// status without a path keeps the field it names.
TEST_F(StatusLineTest, FileNameStaysWholeAndMessagesKeepTheirStart) {
  const std::string name = "/cycloid-w1200.00-h150.00.pdf";
  const std::string sheets = ": 6 sheets of Letter and an assembly page";
  const std::string folder = "/home/ann/projects/wings/templates/in/a/long/folder";
  const struct {
    const char* what;
    std::string status;
    std::string start, end;  // of what is shown
  } cases[] = {
      {"a long folder", "Created file " + folder + name, "Created file ...", name},
      {"and its sheets", "Created file " + folder + name + sheets, "Created file ...", name},
      {"a failure keeps its verb", "Can't open file '" + folder + name + "': Permission denied",
       "Can't open file '...", name},
      {"a message naming its field",
       "Offset 2 must be from 0.1 to 1000 mm either way, or 0 for none of the four offsets",
       "Offset 2 must be from 0.1", "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = Drawn(c.status);
    EXPECT_GT(fl_width(c.status.c_str()), FieldTextRoom(*line_)) << "the case needs shortening";
    EXPECT_LE(fl_width(shown.c_str()), FieldTextRoom(*line_)) << shown;
    EXPECT_EQ(shown.rfind(c.start, 0), 0u) << shown;
    if (c.end == name) {
      EXPECT_NE(shown.find(c.end), std::string::npos) << "the name whole: " << shown;
    } else {
      ASSERT_GE(shown.size(), c.end.size()) << shown;
      EXPECT_EQ(shown.substr(shown.size() - c.end.size()), c.end) << shown;
    }
  }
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
