// The command line parsed into a request, its output and its switches, or a
// usage error that names the option at fault.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "curves/units.h"

namespace {

using Words = std::vector<std::string>;

// EXPECT rather than ASSERT, because an ASSERT can only return from a void function. After a usage
// error the test is marked as failed, but the job is still returned and the caller's checks go on
// running. The label reads words[0], so callers pass at least one word.
CliJob Parsed(const Words& words) {
  const ParsedCommandLine parsed = ParseCommandLine(words);
  EXPECT_EQ(parsed.usageError, "") << words[0];
  return parsed.job;
}

// The numbers differ from one another, so two fields filled the wrong way round would fail: width
// scale 0.5 against height scale 1.75, length 1200 against depth 900.5. A value may follow its
// option as the next word or after an equals sign, and both spellings are used here.
TEST(CommandLine, EveryOptionReachesTheRequest) {
  const CliJob job = Parsed({"catenary", "--length", "1200", "--depth=900.5", "--unit", "inch",
                             "--percent", "250", "--scale-width", "0.5", "--scale-height", "1.75",
                             "--paper", "a3", "--format", "dxf", "--title", "Kiln arch",
                             "--no-caption", "-o", "kiln.pdf", "-q", "-v"});
  // A reference into job, which outlives it in this test, so nothing is copied.
  const CurveRequest& r = job.request;
  EXPECT_EQ(job.action, CliAction::Write);
  EXPECT_EQ(r.kind, Catenary);
  // The two sizes have no names of their own in the request. For a catenary the length lands in
  // sizeA and the depth in sizeB, while for a cycloid sizeA is the width.
  EXPECT_EQ(r.sizeA, 1200);
  EXPECT_EQ(r.sizeB, 900.5);
  EXPECT_FALSE(r.unitIsMm);
  EXPECT_EQ(r.percent, 250);
  EXPECT_EQ(r.scale.width, 0.5);
  EXPECT_EQ(r.scale.height, 1.75);
  EXPECT_EQ(r.paper, A3);
  EXPECT_EQ(r.format, Dxf) << "--format wins over the output's extension";
  EXPECT_EQ(r.title, "Kiln arch");
  EXPECT_FALSE(r.captionOn);
  EXPECT_EQ(job.output, "kiln.pdf");
  // The two switches are held apart: giving both is no usage error, and neither clears the other.
  EXPECT_TRUE(job.quiet);
  EXPECT_TRUE(job.verbose);
}

// The machine options of a DXF and a laser's SVG reach the request; a bare
// --dxf-units states the unit typed.
TEST(CommandLine, TheCuttingOptionsReachTheRequest) {
  // The request is copied out of the job that Parsed returns, as that temporary is gone at the end
  // of the statement. A reference to the result of a member call on it would be easier to get
  // wrong.
  const CurveRequest dxf = Parsed({"elliptical", "--width", "1000", "--height", "350", "--format",
                                   "dxf", "--arcs", "--dxf-version", "r2000", "--dxf-units=inch"})
                               .request;
  EXPECT_TRUE(dxf.arcs);
  EXPECT_EQ(dxf.dxfVersion, DxfVersionChoice::R2000);
  EXPECT_EQ(dxf.dxfUnits, DxfUnitChoice::Inches);
  // The unit typed here is the default mm, so this tells a unit given by name (Millimetres) from
  // the bare option in the next check (AsTyped), even though both mean millimetres for this curve.
  EXPECT_EQ(Parsed({"cycloid", "--format", "dxf", "--dxf-units=mm"}).request.dxfUnits,
            DxfUnitChoice::Millimetres);
  // The value is optional and is only read after an equals sign. A bare option can therefore end
  // the line, or stand before another option without swallowing it as its value.
  EXPECT_EQ(Parsed({"cycloid", "--format", "dxf", "--dxf-units"}).request.dxfUnits,
            DxfUnitChoice::AsTyped);
  // The same command with none of the machine options pins the defaults. Unstated is a third state
  // beside a named unit and AsTyped: without the option the request records that no unit was asked
  // for.
  const CurveRequest plain = Parsed({"cycloid", "--format", "dxf"}).request;
  EXPECT_FALSE(plain.arcs);
  EXPECT_EQ(plain.dxfVersion, DxfVersionChoice::R12);
  EXPECT_EQ(plain.dxfUnits, DxfUnitChoice::Unstated);
  const CurveRequest laser = Parsed({"cycloid", "--format", "svg", "--svg-style", "laser",
                                     "--laser-cut", "offsets,marks"})
                                 .request;
  // The comma list becomes a set of bits, one for each role. The exact comparison also shows that
  // the list replaces the default set instead of adding to it: a role not listed must not be set.
  EXPECT_EQ(laser.laserCut, RoleBit(Role::Offset) | RoleBit(Role::Mark));
  EXPECT_EQ(Parsed({"cycloid", "--format", "svg"}).request.laserCut, DefaultCutRoles());
}

TEST(CommandLine, DefaultsAndNamesAsTheWindowComposesThem) {
  // The sizes are in the unit of the request, not in mm. With --unit inch the start width is 200 /
  // 25.4 = 7.874 and the start height 20 / 25.4 = 0.787, which the file name rounds to 7.87 and
  // 0.79 while the request keeps the unrounded values.
  const struct {
    const char* what;
    Words words;
    OutputFormat format;
    double sizeA, sizeB;
    // What OutputPathOf gives back. A name given with -o is kept as typed, folder and capitals
    // included, though its extension is matched without regard to case. A composed name for a
    // point file drops the folder and replaces only the last extension: data/arch.points.csv
    // becomes arch.points.svg.
    std::string path;
  } cases[] = {
      {"start values", {"cycloid"}, Pdf, 200, 20, "cycloid-w200.00-h20.00.pdf"},
      {"format from the output's extension", {"cycloid", "-o", "out/Arch.SVG"}, Svg, 200, 20,
       "out/Arch.SVG"},
      {"an unknown extension with --format keeps its name",
       {"cycloid", "-o", "arch.txt", "--format", "pdf"}, Pdf, 200, 20, "arch.txt"},
      {"the catenary's letters", {"catenary", "--length", "1000", "--depth", "50", "--format", "dxf"},
       Dxf, 1000, 50, "catenary-L1000.00-D50.00.dxf"},
      {"inches: the start sizes converted as the window shows them", {"cycloid", "--unit", "inch"},
       Pdf, 200 / kMmPerInch, 20 / kMmPerInch, "cycloid-w7.87-h0.79.pdf"},
      {"the CSV curve: the point file's name with the format's extension",
       {"csv", "data/arch.points.csv", "--format", "svg"}, Svg, 200, 20, "arch.points.svg"},
  };
  for (const auto& c : cases) {
    const CliJob job = Parsed(c.words);
    EXPECT_EQ(job.request.format, c.format) << c.what;
    // Compared to within a few units in the last place, as the converted inch sizes are quotients
    // with no exact binary value.
    EXPECT_DOUBLE_EQ(job.request.sizeA, c.sizeA) << c.what;
    EXPECT_DOUBLE_EQ(job.request.sizeB, c.sizeB) << c.what;
    EXPECT_EQ(OutputPathOf(job), c.path) << c.what;
  }
  // The word after csv is the point file and is kept as typed. The curve takes no --unit and no
  // --percent, so the values checked below are fixed ones that the user cannot change.
  const CliJob csv = Parsed({"csv", "arch.csv"});
  EXPECT_EQ(csv.pointsPath, "arch.csv");
  EXPECT_TRUE(csv.request.unitIsMm);
  EXPECT_EQ(csv.request.percent, 100) << "the CSV curve is drawn at its base span";
}

// Every paper a copy shop prints: its sides in whole points (72 to the inch,
// the named papers as their standards give them in mm or inches), its name
// as the status and the pages say it, and the calibration page's file.
TEST(CommandLine, EveryPaperReachesTheRequest) {
  // A row holds the words without the command, which the loop below puts in front. A sheet's
  // shorter side is its width whichever way round it was typed, so 900x600 and 600x900 are the
  // same paper with the same name and file. A roll is exempt: its width stays the width, though
  // 2591 is more than the 792 of its page.
  const struct {
    Words words;
    // Rounded to the nearest point, not cut off: 914 mm is 914 / 25.4 * 72 = 2590.9 points and
    // gives 2591, while a 36 in roll is exactly 2592. The two nearly equal rolls thus stay one
    // point apart.
    int widthPt, heightPt;
    const char* name;
    bool roll;
    // The paper's name in lower case with its spaces taken out: "ANSI C" gives ansic and "24 x 36
    // in" gives 24x36in.
    const char* calibration;
  } cases[] = {
      {{"--paper", "tabloid"}, 792, 1224, "Tabloid", false, "calibration-tabloid.pdf"},
      {{"--paper", "a2"}, 1191, 1684, "A2", false, "calibration-a2.pdf"},
      {{"--paper", "a1"}, 1684, 2384, "A1", false, "calibration-a1.pdf"},
      {{"--paper", "a0"}, 2384, 3370, "A0", false, "calibration-a0.pdf"},
      {{"--paper", "ansi-c"}, 1224, 1584, "ANSI C", false, "calibration-ansic.pdf"},
      {{"--paper", "ansi-d"}, 1584, 2448, "ANSI D", false, "calibration-ansid.pdf"},
      {{"--paper", "ansi-e"}, 2448, 3168, "ANSI E", false, "calibration-ansie.pdf"},
      {{"--paper", "arch-c"}, 1296, 1728, "ARCH C", false, "calibration-archc.pdf"},
      {{"--paper", "arch-d"}, 1728, 2592, "ARCH D", false, "calibration-archd.pdf"},
      {{"--paper", "arch-e"}, 2592, 3456, "ARCH E", false, "calibration-arche.pdf"},
      // 600 mm is 1700.8 points, 900 mm 2551.2.
      {{"--paper", "600x900"}, 1701, 2551, "600 x 900 mm", false, "calibration-600x900mm.pdf"},
      {{"--paper", "900x600"}, 1701, 2551, "600 x 900 mm", false, "calibration-600x900mm.pdf"},
      {{"--paper", "24X36", "--unit", "inch"}, 1728, 2592, "24 x 36 in", false,
       "calibration-24x36in.pdf"},
      {{"--paper", "100x5000"}, 283, 14173, "100 x 5000 mm", false,
       "calibration-100x5000mm.pdf"},
      // A roll's page is Letter's long side until a file cuts it to its curve.
      {{"--paper", "roll:914"}, 2591, 792, "914 mm roll", true, "calibration-914mmroll.pdf"},
      {{"--unit", "inch", "--paper", "roll:36"}, 2592, 792, "36 in roll", true,
       "calibration-36inroll.pdf"},
  };
  for (const auto& c : cases) {
    // The paper is read the same way for a curve and for the calibration page, so each row runs
    // once with each command.
    for (const char* command : {"cycloid", "calibrate"}) {
      // A copy, since the row is const and must stay without a command for the second pass. The
      // unit comes after the paper in one row and before it in another, so the sides of a sheet or
      // roll can only be settled once all the words have been read.
      Words words = c.words;
      words.insert(words.begin(), command);
      const CliJob job = Parsed(words);
      const Paper& paper = job.request.paper;
      // c.words is the row before the command went in, so index 1 is the value of the row's first
      // option: the paper, or the unit where that comes first.
      const std::string label = std::string(command) + " " + c.words[1];
      EXPECT_EQ(paper.widthPt, c.widthPt) << label;
      EXPECT_EQ(paper.heightPt, c.heightPt) << label;
      EXPECT_EQ(paper.name, c.name) << label;
      EXPECT_EQ(paper.roll, c.roll) << label;
      // Only the calibration page is named after its paper; a curve's file is named after its kind
      // and sizes.
      if (job.action == CliAction::Calibrate) {
        EXPECT_EQ(OutputPathOf(job), c.calibration) << label;
      }
    }
  }
}

TEST(CommandLine, NumbersInTheCLocaleWhateverTheProcessLocale) {
  // A comma-decimal locale for the whole process (scripts/install-deps makes it).
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // The name of the old locale was copied into a string first, because a later setlocale call may
  // overwrite the text its pointer refers to. A null result means the locale is not installed. The
  // test then stops here, as the checks would prove nothing in the old locale, which a failed call
  // leaves in force.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  // In this locale strtod would stop at the point and read 200.25 as 200, and would take 200,25 as
  // a valid number. Both words are parsed while it is in force, so each would show a parser that
  // follows the process locale.
  const ParsedCommandLine parsed = ParseCommandLine({"cycloid", "--width", "200.25"});
  const ParsedCommandLine comma = ParseCommandLine({"cycloid", "--width", "200,25"});
  // Restored before the checks, so that a failure cannot leave the comma locale on for the other
  // tests of the process.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(parsed.usageError, "");
  EXPECT_EQ(parsed.job.request.sizeA, 200.25);
  EXPECT_EQ(comma.usageError, "--width: '200,25' is not a number: type a decimal point");
}

// Shared by the rows that expect a refused paper word, so a new paper name is added to the
// expected text once. A std::string, as the rows join it to literals with +.
const std::string kPaperWords =
    "letter, legal, a3, a4, tabloid, a2, a1, a0, ansi-c, ansi-d, ansi-e, arch-c, arch-d, arch-e, WxH or roll:W";
// The range in mm only. With --unit inch the message gives the limits in inches, so that row
// spells out its own text.
const std::string kSheetRange = "A sheet must be from 100 x 100 mm to 1500 x 5000 mm";

TEST(CommandLine, UsageErrorsNameTheirCause) {
  // The whole message is compared, not just the option's name. A word must be a number to its last
  // character: 12abc is not read as 12, and 0x10 is refused although strtod would take it as
  // hexadecimal. A word that is a number but does not fit, such as 1e400 for a double or
  // 99999999999 for a 32-bit int, gets the field's range instead, in the unit chosen anywhere on
  // the line.
  const struct {
    // A long word is quoted up to 80 bytes, followed by dots, and never cut inside a UTF-8
    // character. With 79 letters and a two-byte character the limit would fall between its bytes,
    // so only the 79 letters are quoted.
    Words words;
    // A sheet's shorter side is held to 1500 mm and its longer one to 5000, so 1501X1600 and
    // 600x5001 both fail by one. In inches, 24x200 fails because 200 in is 5080 mm. The word nan
    // is read as a number and refused by the range; as every ordering comparison with it is false,
    // a test for "below the least or above the most" alone would let it through.
    std::string error;
  } cases[] = {
      {{}, "no curve kind given: cycloid, catenary, circular, elliptical, parabolic, pointed, three-centred, catenary-arch or csv (see --help)"},
      {{"spiral"}, "unknown curve kind 'spiral': cycloid, catenary, circular, elliptical, parabolic, pointed, three-centred, catenary-arch or csv"},
      {{"cycloid", "--width", "abc"}, "--width: 'abc' is not a number"},
      {{"cycloid", "--width", "12abc"}, "--width: '12abc' is not a number"},
      // A decimal comma gets a hint; a comma that no point mends does not.
      {{"cycloid", "--height", "-0,5"}, "--height: '-0,5' is not a number: type a decimal point"},
      {{"cycloid", "--scale-width", "0,5"},
       "--scale-width: '0,5' is not a number: type a decimal point"},
      {{"cycloid", "--width", "1,5,5"}, "--width: '1,5,5' is not a number"},
      {{"cycloid", "--width", ""}, "--width: '' is not a number"},
      {{"cycloid", "--width"}, "--width needs a value"},
      {{"cycloid", "--percent", "1.5"}, "--percent: '1.5' is not a whole number"},
      {{"cycloid", "--percent", "99999999999"},
       "--percent: '99999999999' is out of range: Percent must be from 100 to 1000"},
      {{"cycloid", "--width", "1e400"},
       "--width: '1e400' is out of range: Width must be from 1 to 10000 mm"},
      {{"catenary", "--depth", "-1e400", "--unit", "inch"},
       "--depth: '-1e400' is out of range: Depth must be from 0.03 to 393.7 in"},
      {{"csv", "a.csv", "--scale-height", "1e-400"},
       "--scale-height: '1e-400' is out of range: Scale height must be from 0.1 to 2"},
      {{"cycloid", "--width", "0x10"}, "--width: '0x10' is not a number"},
      {{"cycloid", "--width", std::string(100, '9') + "x"},
       "--width: '" + std::string(80, '9') + "...' is not a number"},
      {{"cycloid", "--paper", std::string(79, 'a') + "\xC3\xA9"},
       "--paper: '" + std::string(79, 'a') + "...' is not " + kPaperWords},
      {{"cycloid", "-o", ""}, "-o: the file name is empty"},
      {{"cycloid", "--output="}, "--output: the file name is empty"},
      {{"cycloid", "--title", std::string(200, 't')},
       "--title: the title is longer than 199 bytes"},
      {{"cycloid", "--paper", "b5"}, "--paper: 'b5' is not " + kPaperWords},
      // A sheet's and a roll's sides are checked before they become points.
      {{"cycloid", "--paper", "1e300x5"},
       "--paper: '1e300x5' is out of range: " + kSheetRange},
      {{"cycloid", "--paper", "1e400x600"},
       "--paper: '1e400x600' is out of range: " + kSheetRange},
      {{"cycloid", "--paper", "nanx600"}, "--paper: 'nanx600' is out of range: " + kSheetRange},
      {{"cycloid", "--paper", "99x600"}, "--paper: '99x600' is out of range: " + kSheetRange},
      {{"cycloid", "--paper", "1501X1600"},
       "--paper: '1501X1600' is out of range: " + kSheetRange},
      {{"cycloid", "--paper", "600x5001"}, "--paper: '600x5001' is out of range: " + kSheetRange},
      {{"cycloid", "--paper", "24x200", "--unit", "inch"},
       "--paper: '24x200' is out of range: A sheet must be from 4 x 4 in to 59 x 196 in"},
      {{"cycloid", "--paper", "roll:1601"},
       "--paper: 'roll:1601' is out of range: A roll must be from 200 to 1600 mm wide"},
      {{"cycloid", "--unit", "inch", "--paper", "roll:914"},
       "--paper: 'roll:914' is out of range: A roll must be from 8 to 63 in wide"},
      {{"calibrate", "--paper", "roll:-inf"},
       "--paper: 'roll:-inf' is out of range: A roll must be from 200 to 1600 mm wide"},
      {{"cycloid", "--paper", "600,5x900"},
       "--paper: '600,5x900' is not a number: type a decimal point"},
      {{"cycloid", "--paper", "600x"}, "--paper: '600x' is not " + kPaperWords},
      {{"cycloid", "--paper", "roll:"}, "--paper: 'roll:' is not " + kPaperWords},
      {{"cycloid", "--paper", "600x900x5"}, "--paper: '600x900x5' is not " + kPaperWords},
      {{"cycloid", "--paper", "A4"}, "--paper: 'A4' is not " + kPaperWords},
      {{"cycloid", "--format", "png"}, "--format: 'png' is not pdf, ps, dxf, csv, svg or hpgl"},
      {{"cycloid", "--unit", "cm"}, "--unit: 'cm' is not mm or inch"},
      {{"cycloid", "--format", "dxf", "--dxf-units=cm"}, "--dxf-units: 'cm' is not mm or inch"},
      {{"cycloid", "--format", "dxf", "--dxf-version", "r14"},
       "--dxf-version: 'r14' is not r12 or r2000"},
      {{"cycloid", "--format", "svg", "--svg-style", "laser", "--laser-cut", "curve,guides"},
       "--laser-cut: 'guides' is not curve, offsets, former, marks or voussoirs"},
      {{"cycloid", "--arcs=yes"}, "--arcs takes no value"},
      {{"cycloid", "--colour", "red"}, "unknown option '--colour'"},
      {{"cycloid", "-x"}, "unknown option '-x'"},
      {{"cycloid", "--no-caption=yes"}, "--no-caption takes no value"},
      {{"cycloid", "--length", "5"}, "--length does not apply to cycloid"},
      {{"catenary", "--height", "5"}, "--height does not apply to catenary"},
      {{"csv", "a.csv", "--percent", "120"}, "--percent does not apply to csv"},
      {{"csv", "a.csv", "--unit", "inch"}, "--unit does not apply to csv"},
      {{"csv"}, "csv needs the point file: csv POINTS.csv"},
      {{"cycloid", "extra"}, "unexpected argument 'extra'"},
      {{"--batch", "jobs.txt", "cycloid"}, "--batch takes no curve: 'cycloid'"},
      {{"--batch", "jobs.txt", "--title", "x"}, "--title does not apply to --batch"},
  };
  for (const auto& c : cases) {
    // The label is the row's last word, usually the one at fault. The first row has no words, and
    // back() on an empty vector is undefined, hence the check.
    EXPECT_EQ(ParseCommandLine(c.words).usageError, c.error)
        << (c.words.empty() ? std::string("(none)") : c.words.back());
  }
}

// A number no field can hold names its own field and range, whatever the
// other values are: the start sizes are no pointed or three-centred arch,
// and that refusal came first.
TEST(CommandLine, AnOutOfRangeNumberNamesItsOwnField) {
  // One number in each row is out of range and the others can be held. The start sizes of 200 by
  // 20 have a rise far below half the span, so a row that leaves them alone would be refused as an
  // arch if the shape were checked before the number.
  const struct {
    Words words;
    // The printer's range is 5 per cent either side of its nominal size, not of the value typed:
    // 250 gives 237.5 to 262.5 and 180 gives 171 to 189.
    std::string error;
  } cases[] = {
      {{"pointed", "--width", "1000", "--height", "900", "--divide", "9999999999"},
       "--divide: '9999999999' is out of range: Divisions must be from 2 to 999"},
      {{"pointed", "--offset", "1e400"},
       "--offset: '1e400' is out of range: An offset must be from 0.1 to 1000 mm either way"},
      {{"three-centred", "--former", "1e400"},
       "--former: '1e400' is out of range: Former base must be from 1 to 10000 mm"},
      {{"pointed", "--stations", "-1e400"},
       "--stations: '-1e400' is out of range: Station spacing must be from 1 to 1000 mm"},
      {{"three-centred", "--unit", "inch", "--overlap", "1e400"},
       "--overlap: '1e400' is out of range: Overlap must be from 0.2 to 1.2 in"},
      {{"pointed", "--printer-x", "1e400", "--printer-y", "180"},
       "--printer-x: '1e400' is out of range: Printer x must be from 237.5 to 262.5 mm"},
      {{"pointed", "--printer-x", "250", "--printer-y", "1e400"},
       "--printer-y: '1e400' is out of range: Printer y must be from 171 to 189 mm"},
      {{"pointed", "--scale-width", "1e400"},
       "--scale-width: '1e400' is out of range: Scale width must be from 0.1 to 2"},
      {{"pointed", "--width", "1000", "--height", "1e400"},
       "--height: '1e400' is out of range: Height must be from 0.01 to 10000 mm"},
      {{"pointed", "--width", "1e400", "--height", "500"},
       "--width: '1e400' is out of range: Width must be from 1 to 10000 mm"},
  };
  // The expected message serves as the label, since it already names the option and the value.
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.words).usageError, c.error) << c.error;
}

// An option the command or the format cannot use is refused, naming both;
// the older options that a format ignores stay accepted, as batch files
// written for every format rely on that.
TEST(CommandLine, OptionsAreRefusedWhereTheyCannotApply) {
  // An empty error means that the line is accepted. Those rows matter as much as the refusals:
  // they keep a new check from catching options that a format merely ignores, such as --paper and
  // --title for dxf.
  const struct {
    Words words;
    // The message names the format and not the extension it came from: -o a.plt is reported as
    // hpgl. An offset goes into a csv file only together with --stations, so the same option is
    // refused alone and accepted beside it.
    std::string error;
  } cases[] = {
      {{"info", "cycloid", "-o", "facts.txt"}, "-o does not apply to info"},
      {{"info", "cycloid", "-n"}, "-n does not apply to info"},
      {{"info", "cycloid", "--former", "50"}, "--former does not apply to info"},
      {{"info", "cycloid", "--divide", "9"}, "--divide does not apply to info"},
      {{"info", "cycloid", "--stations", "25"}, "--stations does not apply to info"},
      {{"info", "cycloid", "--save-printer", "a", "--printer-x", "250", "--printer-y", "180"},
       "--save-printer does not apply to info"},
      {{"cycloid", "--format", "dxf", "--stations", "25"}, "--stations does not apply to dxf"},
      {{"cycloid", "-o", "a.svg", "--stations", "25"}, "--stations does not apply to svg"},
      {{"cycloid", "-o", "a.plt", "--stations", "25"}, "--stations does not apply to hpgl"},
      {{"cycloid", "--format", "csv", "--former", "50"}, "--former does not apply to csv"},
      {{"cycloid", "--format", "csv", "--divide", "5"}, "--divide does not apply to csv"},
      {{"cycloid", "--format", "csv", "--offset", "18"},
       "--offset does not apply to csv without --stations"},
      {{"info", "cycloid", "--offset", "18", "--json", "--paper", "a4"}, ""},
      {{"cycloid", "--format", "csv", "--offset", "18", "--stations", "25"}, ""},
      {{"cycloid", "--format", "dxf", "--paper", "a3", "--title", "T", "--svg-style", "laser"}, ""},
      {{"cycloid", "--format", "svg", "--dxf-units", "--no-caption", "--offset", "5"}, ""},
      {{"cycloid", "--format", "hpgl", "--offset", "5", "--former", "40", "--divide", "3"}, ""},
      {{"cycloid", "--format", "pdf", "--arcs"}, "--arcs does not apply to pdf"},
      {{"cycloid", "--format", "hpgl", "--arcs"}, "--arcs does not apply to hpgl"},
      {{"cycloid", "--format", "svg", "--dxf-version", "r2000"},
       "--dxf-version does not apply to svg"},
      {{"cycloid", "--format", "pdf", "--dxf-units=inch"}, "--dxf-units does not apply to pdf"},
      {{"cycloid", "--format", "dxf", "--laser-cut", "curve"},
       "--laser-cut does not apply to dxf"},
      {{"cycloid", "--format", "svg", "--laser-cut", "curve"},
       "--laser-cut applies to --svg-style laser"},
      {{"cycloid", "--format", "svg", "--arcs", "--svg-style", "laser", "--laser-cut", "former"},
       ""},
      {{"cycloid", "--format", "dxf", "--arcs", "--dxf-version", "r2000", "--dxf-units=mm"}, ""},
  };
  for (const auto& c : cases) {
    // The label reads three words, so a new row needs at least three.
    EXPECT_EQ(ParseCommandLine(c.words).usageError, c.error)
        << c.words[0] << " " << c.words[1] << " " << c.words[2];
  }
}

// The arch ring's options: where they apply, what each needs beside it,
// and one table to a CSV file.
TEST(CommandLine, TheRingsOptionsNeedTheirDepthTheirJointAndAnArch) {
  // Only a positive offset gives the ring its depth, so -18 is answered as if no depth had been
  // given. --voussoirs states the count and can do without a joint; --course has the count worked
  // out from a height and needs one. Giving both is refused, as they could disagree.
  const struct {
    Words words;
    // A csv file holds one table, either the stations or the voussoirs, so the pair is refused
    // there but accepted for pdf. Bricks are counted by info alone, and the rows refuse them for
    // the elliptical and three-centred arches while the pointed one takes them.
    std::string error;
  } cases[] = {
      {{"circular", "--voussoirs", "15"},
       "--voussoirs needs the ring's depth: --offset +D, outside the curve"},
      {{"circular", "--offset", "-18", "--course", "60", "--joint", "3"},
       "--course needs the ring's depth: --offset +D, outside the curve"},
      {{"circular", "--offset", "18", "--course", "60"}, "--course needs --joint"},
      {{"circular", "--offset", "18", "--joint", "3"},
       "--joint needs --voussoirs, --course or --bricks"},
      {{"circular", "--offset", "18", "--voussoirs", "15", "--course", "60", "--joint", "3"},
       "--voussoirs and --course both count the voussoirs: give one"},
      {{"cycloid", "--offset", "18", "--voussoirs", "15"}, "--voussoirs does not apply to cycloid"},
      {{"catenary", "--offset", "18", "--voussoirs", "15"},
       "--voussoirs does not apply to catenary"},
      {{"info", "elliptical", "--bricks", "arch", "--joint", "3"},
       "--bricks does not apply to elliptical"},
      {{"info", "three-centred", "--bricks", "wedge", "--joint", "3"},
       "--bricks does not apply to three-centred"},
      {{"pointed", "--bricks", "arch", "--joint", "3"}, "--bricks applies to info only"},
      {{"info", "pointed", "--bricks", "arch"}, "--bricks needs --joint"},
      {{"info", "pointed", "--bricks", "brick", "--joint", "3"},
       "--bricks: 'brick' is not arch or wedge"},
      {{"circular", "--format", "csv", "--offset", "18", "--voussoirs", "15", "--stations", "25"},
       "--stations does not apply to csv with --voussoirs"},
      {{"circular", "--format", "csv", "--offset", "18", "--voussoirs", "15"}, ""},
      {{"circular", "--format", "pdf", "--offset", "18", "--voussoirs", "15", "--stations", "25"},
       ""},
      {{"catenary-arch", "--offset", "114", "--course", "63.5", "--joint", "3", "-o", "a.dxf"}, ""},
      {{"info", "pointed", "--offset", "114", "--voussoirs", "9", "--bricks", "wedge", "--joint",
        "2"},
       ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.words).usageError, c.error)
        << c.words[0] << " " << c.words[1] << " " << c.words[2];
  }
}

// A "+" is the side of an offset, as the help writes it; one sign only.
TEST(CommandLine, ALeadingPlusIsASign) {
  // Repeated offsets are collected in the order typed, not replaced by the last one. A word such
  // as -6 that follows an option expecting a value is that value, not an unknown option.
  EXPECT_EQ(Parsed({"cycloid", "--offset", "+18", "--offset", "-6"}).request.offsets,
            (std::vector<double>{18, -6}));
  // A number needs no digit before its point: +.5e3 is 0.5 * 1000 = 500. The whole-number reader
  // has to take the plus as well, or Parsed would report an error for --percent.
  EXPECT_EQ(Parsed({"cycloid", "--width", "+.5e3", "--percent", "+120"}).request.sizeA, 500);
  // Merely dropping a leading plus before strtod would not do: +-18 would turn into -18, and "+
  // 18" into 18, since strtod skips leading white space.
  for (const char* bad : {"+-18", "++18", "+", "-+18", "+ 18"})
    EXPECT_EQ(ParseCommandLine({"cycloid", "--offset", bad}).usageError,
              std::string("--offset: '") + bad + "' is not a number");
}

TEST(CommandLine, ATitleOfTheWindowsLengthIsTaken) {
  // The longest title that fits; the table of usage errors holds the other side of the limit, 200
  // bytes. The length is spelled out as 199 so that a change of the constant shows up here.
  EXPECT_EQ(Parsed({"cycloid", "--title", std::string(kMostTitleBytes, 't')}).request.title.size(),
            199u);
}

TEST(CommandLine, HelpVersionAndBatch) {
  // Help wins over a curve that is otherwise complete, even when it is asked for last.
  EXPECT_EQ(Parsed({"cycloid", "--width", "5", "-h"}).action, CliAction::Help);
  EXPECT_EQ(Parsed({"--version"}).action, CliAction::Version);
  // A lone dash is taken as the value of --batch and not as an option. A switch may also come
  // before --batch, which needs no curve kind.
  const CliJob batch = Parsed({"-q", "--batch", "-"});
  EXPECT_EQ(batch.action, CliAction::Batch);
  EXPECT_EQ(batch.batchPath, "-");
  EXPECT_TRUE(batch.quiet);
}

}  // namespace
