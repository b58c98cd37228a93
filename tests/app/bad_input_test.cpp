// Bad input as a user would try it: each number field of the window gets 0,
// -1, 1e-300, 1e300, inf, nan and a word typed into it, its bounds and values
// just beyond them, for the cycloid and the catenary, and "Create Curve" is
// pressed in every format. The program must keep running, every callback
// must return, a value outside its field's range must be refused with the
// field and the range named and nothing written, the status line must say
// why when nothing else was written, and whatever was written must open in
// its consumer (tests/grid/consumer_checks.h).
//
// Typing goes through the value input's own text field and its callback, as
// FLTK does on each keystroke, so the text is parsed by FLTK itself (the
// percent, a whole-number field read in base 10, reads "1e300" as 1 and
// "inf" as 0).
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
#include "tests/app/widget_driving.h"
#include "tests/grid/consumer_checks.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::Click;
using testing_support::Type;

// "Created file PATH: N sheets of PAPER and an assembly page", a tiled
// template's status.
bool TiledStatus(const std::string& status, const std::string& path) {
  const std::string start = "Created file " + path + ": ";
  const std::string end = " and an assembly page";
  return status.size() > start.size() + end.size() && status.rfind(start, 0) == 0 &&
         status.compare(status.size() - end.size(), end.size(), end) == 0 &&
         status.find(" sheets of ", start.size()) != std::string::npos;
}

using consumer_checks::FileToCheck;

struct NumberField {
  const char* cycloidName;
  const char* catenaryName;
  Fl_Value_Input* MainWidgets::*input;
  const char* startText;
  const char* range;  // as the refusal names it, in millimetres
  std::vector<const char*> inRange;
  std::vector<const char*> outOfRange;  // besides kBadTexts
};

const NumberField kFields[] = {
    {"Width", "Length", &MainWidgets::sizeAInput, "200", "from 1 to 10000 mm", {"1", "10000"},
     {"0.99", "10000.01"}},
    {"Height", "Depth", &MainWidgets::sizeBInput, "20", "from 0.01 to 10000 mm",
     {"0.01", "10000"}, {"0.009", "10001"}},
    {"Percent", "Percent", &MainWidgets::percentInput, "115", "from 100 to 1000", {"100", "1000"},
     {"99", "1001"}},
    {"Scale width", "Scale width", &MainWidgets::scaleWidthInput, "1", "from 0.1 to 2",
     {"0.1", "2"}, {"0.09", "2.01"}},
    {"Scale height", "Scale height", &MainWidgets::scaleHeightInput, "1", "from 0.1 to 2",
     {"0.1", "2"}, {"0.0999", "2.001"}},
};

// Outside every field's range.
const char* const kBadTexts[] = {"0", "-1", "1e-300", "1e300", "inf", "nan", "abc"};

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

// How a press of Create Curve must end after a text was typed.
struct Expected {
  bool mayCreate;      // a file may be written (and is then checked)
  std::string status;  // when nothing is written: the exact status, or "" for any refusal
};

Expected ExpectedOutcome(const NumberField& field, bool catenary, bool inRange) {
  if (!inRange)
    return {false, std::string(catenary ? field.catenaryName : field.cycloidName) + " must be " +
                       field.range};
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
      std::vector<std::pair<const char*, bool>> typed;  // the text, and whether it is in range
      for (const char* text : kBadTexts) typed.push_back({text, false});
      for (const char* text : field.outOfRange) typed.push_back({text, false});
      for (const char* text : field.inRange) typed.push_back({text, true});
      for (const auto& [text, inRange] : typed) {
        // Start each row from the start values, then type the bad text.
        if (!(mainWidgets.*kind)->value()) Click(mainWidgets.*kind);
        for (const NumberField& reset : kFields) Type(mainWidgets.*reset.input, reset.startText);
        Type(mainWidgets.*field.input, text);
        const std::string row = std::string(catenary ? "catenary, " : "cycloid, ") +
                                (catenary ? field.catenaryName : field.cycloidName) +
                                " typed as \"" + text + "\"";
        // A value out of range is refused as soon as it is typed, with the
        // very text Create Curve then gives; any other change clears the line.
        const std::string early = Status();
        if (inRange) {
          EXPECT_EQ(early, "") << row << ": a handled change clears the status line";
        }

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
          if (!early.empty()) {
            EXPECT_EQ(status, early) << label << ": the early refusal";
          }
          const Expected expected = ExpectedOutcome(field, catenary, inRange);
          // A cycloid's CSV whose rows at even x are not found is written by
          // parameter and says so after the usual text; a tiled template
          // gives its sheet count there.
          const std::string created = "Created file " + path;
          if (status == created || status == created + kByParameterNote ||
              TiledStatus(status, path)) {
            EXPECT_TRUE(expected.mayCreate) << label << ": written, but no page or file holds it";
            written.push_back({path, format.value, Letter, label});
            continue;
          }
          ++refused;
          // Nothing written: the folder holds no file, not even a temporary one.
          EXPECT_TRUE(std::filesystem::is_empty(chosenFolder)) << label << ": " << status;
          if (!expected.status.empty()) {
            EXPECT_EQ(status, expected.status) << label;
          } else if (catenary && format.value == Csv) {
            EXPECT_EQ(status, "") << label;
          } else {
            EXPECT_NE(status, "") << label << ": refused without a word";
            EXPECT_EQ(status.find(" must be from "), std::string::npos) << label << ": " << status;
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

// In inches the sizes' ranges are the millimetre ones as the inch fields
// show them: 0.04 to 393.7 in for the width, 0.03 to 393.7 in for the height.
TEST(BadInput, SizesTypedInInchesAreCheckedInInches) {
  BuildMainWindow();
  testing_support::TempDir out;
  dirChooser = AnswerChooser;
  if (!mainWidgets.cycloidCheck->value()) Click(mainWidgets.cycloidCheck);
  if (!mainWidgets.pdfCheck->value()) Click(mainWidgets.pdfCheck);
  if (!mainWidgets.inchCheck->value()) Click(mainWidgets.inchCheck);
  ASSERT_EQ(appState.unitIsMm, 0);
  const std::string width = "Width must be from 0.04 to 393.7 in";
  const std::string height = "Height must be from 0.03 to 393.7 in";
  const struct {
    Fl_Value_Input* MainWidgets::*input;
    const char* text;
    std::string refusal;  // "" when the file is written
  } cases[] = {
      {&MainWidgets::sizeAInput, "0.04", ""},      {&MainWidgets::sizeAInput, "393.7", ""},
      {&MainWidgets::sizeAInput, "0.039", width},  {&MainWidgets::sizeAInput, "393.71", width},
      {&MainWidgets::sizeAInput, "10000", width},  {&MainWidgets::sizeBInput, "0.03", ""},
      {&MainWidgets::sizeBInput, "393.7", ""},     {&MainWidgets::sizeBInput, "0.029", height},
      {&MainWidgets::sizeBInput, "394", height},
  };
  int row = 0;
  for (const auto& c : cases) {
    Type(mainWidgets.sizeAInput, "7.87");
    Type(mainWidgets.sizeBInput, "0.79");
    Type(mainWidgets.*c.input, c.text);
    // A folder per row: 0.039 and 0.04 give the same file name.
    chosenFolder = out.File("row-" + std::to_string(++row));
    std::filesystem::create_directory(chosenFolder);
    const std::string path = chosenFolder + "/" + appState.fileName;
    mainWidgets.createButton->do_callback();
    if (c.refusal.empty()) {
      EXPECT_TRUE(Status() == "Created file " + path || TiledStatus(Status(), path))
          << c.text << ": " << Status();
      EXPECT_EQ(pdf_check::CheckPdf(path), "") << c.text;
    } else {
      EXPECT_EQ(Status(), c.refusal) << c.text;
      EXPECT_FALSE(testing_support::FileExists(path)) << c.text;
    }
  }
  Click(mainWidgets.mmCheck);
}

}  // namespace
