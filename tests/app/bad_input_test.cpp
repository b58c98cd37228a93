// Bad input as a user would try it: each number field of the window gets 0,
// -1, 1e-300, 1e300, inf, nan and a word typed into it, for the cycloid and
// the catenary, and "Create Curve" is pressed in every format. The program
// must keep running, every callback must return, the status line must say
// when nothing was written, and whatever was written must open in its
// consumer (tests/grid/consumer_checks.h).
//
// Typing goes through the value input's own text field and its callback, as
// FLTK does on each keystroke, so the text is parsed by FLTK itself (the
// percent, a whole-number field, reads "1e300" as 1 and "inf" as 0).
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/create_curve.h"
#include "app/main_window.h"
#include "tests/grid/consumer_checks.h"
#include "tests/tools/test_support.h"

namespace {

using consumer_checks::FileToCheck;

struct NumberField {
  const char* name;
  Fl_Value_Input* MainWidgets::*input;
  const char* startText;
  bool isScale;
};

const NumberField kFields[] = {
    {"Width/Length", &MainWidgets::sizeAInput, "200", false},
    {"Height/Depth", &MainWidgets::sizeBInput, "20", false},
    {"Percent", &MainWidgets::percentInput, "115", false},
    {"Scale width", &MainWidgets::scaleWidthInput, "1", true},
    {"Scale height", &MainWidgets::scaleHeightInput, "1", true},
};

const char* const kTypedTexts[] = {"0", "-1", "1e-300", "1e300", "inf", "nan", "abc"};

struct Format {
  int value;
  Fl_Check_Button* MainWidgets::*button;
};
const Format kFormats[] = {{Ps, &MainWidgets::psCheck},
                           {Pdf, &MainWidgets::pdfCheck},
                           {Dxf, &MainWidgets::dxfCheck},
                           {Csv, &MainWidgets::csvCheck},
                           {Svg, &MainWidgets::svgCheck}};

// A click on a check button: FLTK flips it, then calls back.
void Click(Fl_Check_Button* button) {
  button->value(!button->value());
  button->do_callback();
}

// Typing a whole text into a value input's field, ending as FLTK's own
// keystroke handling does: the field's callback parses it and calls back.
void Type(Fl_Value_Input* input, const char* text) {
  input->input.value(text);
  input->input.do_callback();
}

// Every callback must come back; a hang stops the test with the case named.
char currentCase[256];
void ReportHang(int) {
  const char prefix[] = "callback did not return: ";
  (void)!write(2, prefix, sizeof prefix - 1);
  (void)!write(2, currentCase, std::strlen(currentCase));
  (void)!write(2, "\n", 1);
  _exit(1);
}
constexpr unsigned kCallbackSeconds = 120;  // generous: the largest file takes about a second

std::string chosenFolder;
char* AnswerChooser(const char*, const char*, int) { return const_cast<char*>(chosenFolder.c_str()); }

std::string Status() {
  const char* text = mainWidgets.statusOutput->value();
  return text ? text : "";
}

const char kByParameterNote[] = " (points by parameter: no rows at even x for this arch)";

// How a press of Create Curve must end after a bad text was typed.
struct Expected {
  bool mayCreate;      // a file may be written (and is then checked)
  std::string status;  // when nothing is written: the exact status, or "" for any refusal
};

Expected ExpectedOutcome(const NumberField& field, bool catenary, int format) {
  const double value = (mainWidgets.*field.input)->value();
  const bool percent = field.input == &MainWidgets::percentInput;
  if (!percent && !std::isfinite(value))
    return {false, "Can't create curve: sizes and scale factors must be finite numbers"};
  if (catenary && !percent && !field.isScale && !(value > 0))
    return {false, "Can't create catenary: length and depth must be above 0"};
  // Pages and SVG readers hold single-precision numbers; DXF and CSV files
  // hold doubles.
  if (!percent && std::fabs(value) > 1e36 && (format == Ps || format == Pdf || format == Svg))
    return {false, ""};
  return {true, ""};
}

TEST(BadInput, EveryNumberFieldTypedBadlyThenCreateCurveInEveryFormat) {
  struct sigaction onAlarm = {};
  onAlarm.sa_handler = ReportHang;
  sigaction(SIGALRM, &onAlarm, nullptr);

  BuildMainWindow();
  testing_support::TempDir out;
  testing_support::TempDir work;
  ASSERT_FALSE(out.path().empty());
  dirChooser = AnswerChooser;

  std::vector<FileToCheck> written;
  int refused = 0, rowNumber = 0;
  for (Fl_Check_Button* MainWidgets::*kind : {&MainWidgets::cycloidCheck, &MainWidgets::catenaryCheck}) {
    const bool catenary = kind == &MainWidgets::catenaryCheck;
    for (const NumberField& field : kFields) {
      for (const char* text : kTypedTexts) {
        // Start each row from the start values, then type the bad text.
        if (!(mainWidgets.*kind)->value()) Click(mainWidgets.*kind);
        for (const NumberField& reset : kFields) Type(mainWidgets.*reset.input, reset.startText);
        Type(mainWidgets.*field.input, text);
        const std::string row = std::string(catenary ? "catenary, " : "cycloid, ") + field.name +
                                " typed as \"" + text + "\"";
        EXPECT_EQ(Status(), "") << row << ": a handled change clears the status line";

        for (const Format& format : kFormats) {
          if (!(mainWidgets.*format.button)->value()) Click(mainWidgets.*format.button);
          ASSERT_EQ(appState.outputFormat, format.value);
          const std::string label = row + ", " + OutputExtension(format.value);
          chosenFolder = out.File("row-" + std::to_string(++rowNumber));
          std::filesystem::create_directory(chosenFolder);
          const std::string path = chosenFolder + "/" + appState.fileName;

          std::snprintf(currentCase, sizeof currentCase, "%s", label.c_str());
          alarm(kCallbackSeconds);
          mainWidgets.createButton->do_callback();
          alarm(0);

          const std::string status = Status();
          const Expected expected = ExpectedOutcome(field, catenary, format.value);
          // A cycloid's CSV whose rows at even x are not found is written by
          // parameter and says so after the usual text.
          const std::string created = "Created file " + path;
          if (status == created || status == created + kByParameterNote) {
            EXPECT_TRUE(expected.mayCreate) << label << ": written, but no page or file holds it";
            written.push_back({path, format.value, Letter, label});
            continue;
          }
          ++refused;
          // Nothing written: the folder holds no file, not even a temporary one.
          EXPECT_TRUE(std::filesystem::is_empty(chosenFolder)) << label << ": " << status;
          if (!expected.status.empty()) {
            EXPECT_EQ(status, expected.status) << label;
          } else {
            EXPECT_NE(status, "") << label << ": refused without a word";
            EXPECT_EQ(status.rfind("Created file", 0), std::string::npos) << label << ": " << status;
            EXPECT_EQ(status.rfind("Can't open file", 0), std::string::npos) << label << ": " << status;
            EXPECT_EQ(status.rfind("Can't write file", 0), std::string::npos) << label << ": " << status;
          }
        }
      }
    }
  }

  consumer_checks::Tally tally;
  consumer_checks::CheckFilesInParallel(written, work.path(), &tally);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
  std::printf("bad input: %d presses of Create Curve, %zu files written and checked, %d refused, "
              "%zu rejected by a consumer\n",
              rowNumber, written.size(), refused, tally.faults.size());
}

}  // namespace
