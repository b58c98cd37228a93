// The command line's printing options and its calibrate action: what they
// put in the request, and the usage errors that name the option at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

using Words = std::vector<std::string>;

// The word lists hold no program name. The lengths 251.5 and 178.25 and the overlap 0.5 are exact
// binary fractions, so comparing them with EXPECT_EQ needs no tolerance.
TEST(PrintingOptions, ReachTheRequest) {
  const ParsedCommandLine parsed =
      ParseCommandLine({"cycloid", "--printer-x", "251.5", "--printer-y", "178.25", "--sheets",
                        "portrait", "--overlap", "0.5", "--unit", "inch"});
  // A refused command line ends the test here, before any field of its job is read.
  ASSERT_EQ(parsed.usageError, "");
  const CurveRequest& request = parsed.job.request;
  EXPECT_EQ(request.correction.measuredX, 251.5);
  EXPECT_EQ(request.correction.measuredY, 178.25);
  // The option's words and the enum differ in name: portrait arrives as Upright and auto as
  // Fewest.
  EXPECT_EQ(request.sheets, SheetOrientation::Upright);
  // The value stays as typed, not turned into 12.7 mm. It also passes the range check only by the
  // inch limits of 0.2 to 1.2: taken as mm, 0.5 would fall below the least overlap of 5.
  EXPECT_EQ(request.overlap, 0.5) << "in the unit of --unit";
  const ParsedCommandLine fewest = ParseCommandLine({"csv", "a.csv", "--sheets", "auto"});
  EXPECT_EQ(fewest.job.request.sheets, SheetOrientation::Fewest);
  // Without --sheets the request holds Landscape, not Fewest, so auto has to be asked for.
  EXPECT_EQ(ParseCommandLine({"cycloid"}).job.request.sheets, SheetOrientation::Landscape);
}

TEST(PrintingOptions, ProfilesSaveAloneOrBeforeACurve) {
  const ParsedCommandLine alone =
      ParseCommandLine({"--save-printer", "office-2", "--printer-x", "250", "--printer-y", "180"});
  ASSERT_EQ(alone.usageError, "");
  // With no curve among the words, storing the profile is the whole job and has an action of its
  // own.
  EXPECT_EQ(alone.job.action, CliAction::SavePrinter);
  EXPECT_EQ(alone.job.savePrinter, "office-2");
  const ParsedCommandLine withCurve = ParseCommandLine(
      {"cycloid", "--save-printer", "a", "--printer-x", "250", "--printer-y", "180"});
  ASSERT_EQ(withCurve.usageError, "");
  // A curve beside --save-printer keeps the action at Write, so the action alone does not tell
  // whether a profile is to be stored; savePrinter does.
  EXPECT_EQ(withCurve.job.action, CliAction::Write);
  // The hyphen in the name above and the underscore here are the two marks a printer name may hold
  // besides letters and digits.
  const ParsedCommandLine used = ParseCommandLine({"catenary", "--printer", "office_2"});
  ASSERT_EQ(used.usageError, "");
  EXPECT_EQ(used.job.printerName, "office_2");
}

TEST(PrintingOptions, CalibrateNamesItsFileAfterPaperAndFormat) {
  // The rows go from the default name (letter paper, pdf) to one built from --paper and --format,
  // and end with an -o path, which replaces the built name and keeps its capitals.
  const struct {
    Words words;
    const char* path;
  } cases[] = {
      {{"calibrate"}, "calibration-letter.pdf"},
      {{"calibrate", "--paper", "a4", "--format", "ps"}, "calibration-a4.ps"},
      {{"calibrate", "--paper", "legal", "-q"}, "calibration-legal.pdf"},
      {{"calibrate", "-o", "mine.PS"}, "mine.PS"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.words);
    ASSERT_EQ(parsed.usageError, "") << c.path;
    EXPECT_EQ(parsed.job.action, CliAction::Calibrate);
    EXPECT_EQ(OutputPathOf(parsed.job), c.path);
  }
  // The extension is matched whatever its case: .PS selects Ps although pdf is the default for
  // calibrate.
  EXPECT_EQ(ParseCommandLine({"calibrate", "-o", "mine.PS"}).job.request.format, Ps)
      << "the format from the output's extension";
}

TEST(PrintingOptions, UsageErrorsNameTheOption) {
  // The length limits lie 5 percent either side of 250 and 180 mm: 250 - 12.5 = 237.5 and 180 + 9
  // = 189. The inch overlap limits are round figures, not exact conversions, as 0.2 in is 5.08 mm.
  // Some rows also fix which error wins: a bad profile name comes before missing lengths, and
  // calibrate refuses a lone --printer-x as not applying, not as lacking --printer-y. The word nan
  // reads as a number and fails the range, while 25O, with a letter O, is no number at all.
  const struct {
    Words words;
    // A std::string, not a pointer, because the row with the 10000-character name joins its
    // message at run time; that message quotes only the first 80 characters.
    std::string error;
  } cases[] = {
      {{"cycloid", "--printer-x", "237.4", "--printer-y", "180"},
       "--printer-x must be from 237.5 to 262.5 mm"},
      {{"cycloid", "--printer-x", "262.6", "--printer-y", "180"},
       "--printer-x must be from 237.5 to 262.5 mm"},
      {{"cycloid", "--printer-x", "250", "--printer-y", "170.9"},
       "--printer-y must be from 171 to 189 mm"},
      {{"cycloid", "--printer-x", "250", "--printer-y", "nan"},
       "--printer-y must be from 171 to 189 mm"},
      {{"cycloid", "--printer-x", "250"}, "--printer-x needs --printer-y"},
      {{"cycloid", "--printer-y", "180"}, "--printer-y needs --printer-x"},
      {{"cycloid", "--printer-x", "25O", "--printer-y", "180"}, "--printer-x: '25O' is not a number"},
      {{"cycloid", "--printer", "a", "--printer-x", "250", "--printer-y", "180"},
       "--printer takes its profile's lengths: leave out --printer-x and --printer-y"},
      {{"--save-printer", "a"}, "--save-printer needs the lengths: --printer-x X --printer-y Y"},
      {{"--save-printer", "my printer"},
       "--save-printer: 'my printer' is not a printer name: use 1 to 32 letters, digits, - and _"},
      {{"cycloid", "--printer", "../x"},
       "--printer: '../x' is not a printer name: use 1 to 32 letters, digits, - and _"},
      {{"cycloid", "--sheets", "square"}, "--sheets: 'square' is not auto, landscape or portrait"},
      {{"cycloid", "--overlap", "4.9"}, "--overlap must be from 5 to 30 mm"},
      {{"cycloid", "--overlap", "31"}, "--overlap must be from 5 to 30 mm"},
      {{"cycloid", "--unit", "inch", "--overlap", "1.3"}, "--overlap must be from 0.2 to 1.2 in"},
      {{"cycloid", "--unit", "inch", "--overlap", "5"}, "--overlap must be from 0.2 to 1.2 in"},
      {{"calibrate", "--width", "5"}, "--width does not apply to calibrate"},
      {{"calibrate", "--printer-x", "250"}, "--printer-x does not apply to calibrate"},
      {{"calibrate", "--format", "svg"}, "--format: calibrate writes pdf or ps"},
      {{"calibrate", "-o", "page.dxf"}, "-o: calibrate writes pdf or ps"},
      {{"calibrate", "-o", "page.txt"},
       "-o: '.txt' names no format (pdf, ps, dxf, csv, svg or plt): give --format to write "
       "'page.txt' anyway"},
      {{"calibrate", "extra"}, "unexpected argument 'extra'"},
      // A 0 is the request's "none": given, it is out of range as any other.
      {{"--save-printer", "z0", "--printer-x", "0", "--printer-y", "0"},
       "--printer-x must be from 237.5 to 262.5 mm"},
      {{"cycloid", "--printer-x", "250", "--printer-y", "-0"}, "--printer-y must be from 171 to 189 mm"},
      {{"cycloid", "--overlap", "0"}, "--overlap must be from 5 to 30 mm"},
      {{"cycloid", "--printer", std::string(10000, 'x')},
       "--printer: '" + std::string(80, 'x') +
           "...' is not a printer name: use 1 to 32 letters, digits, - and _"},
      // Where the format has no pages, the printing options do nothing.
      {{"cycloid", "--format", "dxf", "--printer", "office"}, "--printer does not apply to dxf"},
      {{"cycloid", "-o", "a.svg", "--printer-x", "250", "--printer-y", "180"},
       "--printer-x does not apply to svg"},
      {{"cycloid", "--format", "csv", "--sheets", "auto"}, "--sheets does not apply to csv"},
      {{"cycloid", "--format", "svg", "--overlap", "12"}, "--overlap does not apply to svg"},
      {{"cycloid", "-o", "a.plt", "--printer", "office"}, "--printer does not apply to hpgl"},
      {{"cycloid", "--format", "hpgl", "--sheets", "auto"}, "--sheets does not apply to hpgl"},
      {{"info", "cycloid", "--printer", "office"}, "--printer does not apply to info"},
      {{"info", "cycloid", "--sheets", "auto"}, "--sheets does not apply to info"},
  };
  // EXPECT, not ASSERT, lets the remaining rows run after a mismatch. The whole message is
  // compared, so any change of wording must be made in the table too.
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.words).usageError, c.error);
}

// Stored with a drawing format, the lengths are the profile's, not the
// file's; the calibration page goes to standard output as a curve does.
TEST(PrintingOptions, WhatAFormatOrStandardOutputTakes) {
  // Without --save-printer, a drawing format refuses these lengths, as the svg row of the table
  // above shows.
  const ParsedCommandLine saved = ParseCommandLine(
      {"cycloid", "--format", "dxf", "--save-printer", "shop", "--printer-x", "250", "--printer-y", "180"});
  EXPECT_EQ(saved.usageError, "");
  EXPECT_EQ(saved.job.savePrinter, "shop");
  // A lone dash has no extension to name a format, yet it is no usage error as page.txt is; the
  // format falls back to pdf.
  const ParsedCommandLine page = ParseCommandLine({"calibrate", "-o", "-"});
  EXPECT_EQ(page.usageError, "");
  EXPECT_EQ(page.job.action, CliAction::Calibrate);
  EXPECT_EQ(page.job.request.format, Pdf);
  EXPECT_EQ(ParseCommandLine({"calibrate", "-o", "page", "--format", "ps"}).job.request.format, Ps)
      << "no extension: the format given";
}

}  // namespace
