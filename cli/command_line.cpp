/*
 * Turns the words of a command line into a job, or into the one usage error that refuses it.
 * ReadWords looks each option up in kOptions and lets the option's function write into a Parse;
 * what depends on the kind, the unit or the format waits there until the words are all read, so an
 * option may stand before or after those it depends on. ParseCommandLine then runs its checks in a
 * fixed order and keeps the first refusal; ParseFitTemplate does likewise for a kind and unit that
 * its caller supplies. AutomaticName and OutputPathOf later derive where the parsed job's file
 * goes.
 */
#include "cli/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <limits>
#include <system_error>

#include "curves/units.h"
#include "drawing/roles.h"
#include "output/file_text.h"
#include "request/arch_ring.h"
#include "request/calibration_file.h"
#include "request/curve_kinds.h"
#include "request/file_name.h"
#include "request/output_formats.h"
#include "request/print_options.h"
#include "request/printer_profiles.h"
#include "request/request_ranges.h"
#include "request/typed_number.h"

namespace {

// The curve kinds an option applies to, as their rows say (request/curve_kinds.h).
enum class Applies {
  Every,    // every kind
  Size,     // the kinds whose sizes it names
  Typed,    // the kinds whose sizes are typed, not read from points
  Percent,  // the kinds the percent applies to
  Points,   // the kinds read from points
  Arch,     // the kinds drawn from springing point to springing point
  Round,    // the kinds whose parts are circular arcs of one radius
};

// What parsing has gathered so far.
struct Parse {
  // Filled in place: the option functions write straight into its request, so a field that no
  // option touches keeps the request's default.
  CliJob job;
  std::vector<std::string> positional;
  // Kept apart from the request's unitIsMm, because SettleRequest sets that field by the kind: a
  // curve read from points is in mm whatever stands here.
  bool unitInch = false;
  // Tell SettleRequest which sizes were typed, and so are already in the chosen unit, and which
  // are start sizes that it must convert to inches.
  bool sizeAGiven = false, sizeBGiven = false;
  // An explicit --format switches off the reading of the format from the output's extension; it
  // also decides which option a refusal of calibrate names.
  bool formatGiven = false;
  // The paper as given: read once the unit of its sides is known.
  std::string paperOption, paperText;
  // The first option whose number no field can hold, that number and the
  // option's field: told with the field's range once kind and unit are known.
  std::string outOfRangeOption, outOfRangeValue;
  // Has a meaning only while outOfRangeOption is not empty.
  RequestField outOfRangeField = RequestField::SizeA;
  // Needed because the lengths themselves can't show whether they were given: PrintOptionsUsage
  // checks the pair by these flags before it looks at any value.
  bool printerXGiven = false, printerYGiven = false;
  // --dxf-units=mm or =inch: a unit to convert the DXF to, which only a DXF
  // takes (the bare --dxf-units is older, and every format accepts it).
  bool dxfUnitsConverted = false;
  // The options used, each with the kinds it applies to, checked once the
  // kind is known.
  std::vector<std::pair<std::string, Applies>> used;
};

using Apply = std::string (*)(Parse&, const std::string& option, const std::string& value);

// A row of the option table. The apply function is also the option's identity: later checks
// compare that pointer and not the name, so -o and --output are one option to them, and --width
// and --length, which share SizeA, are one as well.
struct Option {
  const char* name;       // "--width"
  // ReadWords looks up names of two bytes or more, so the "" of an option without a short form
  // can't match a word of the command line.
  const char* shortName;  // "-o", or "" for none
  bool takesValue;
  Applies kinds;
  // Returns "" or the usage error. It runs while words are still being read, so it must not rely
  // on the kind, the unit or the format being final.
  Apply apply;
  // An option without a value that may have one after "=" (--dxf-units=mm).
  bool inlineValue = false;
};

std::string Shown(const std::string& word) { return CutForMessage(word); }

// what is a noun phrase with its article, e.g. "--divide: 'x' is not a whole number".
std::string NotANumber(const std::string& option, const std::string& value, const char* what) {
  return FormatText("%s: '%s' is not %s", option.c_str(), Shown(value).c_str(), what);
}

// OutOfRange is kept apart from NotRead because its message must give the field's range, which
// depends on a kind and a unit that may come later on the command line.
enum class Reading { Read, NotRead, OutOfRange };

// The whole of value as a T, as std::from_chars reads it: decimal only, no
// locale, a leading "+" taken as the sign it is (an offset's side).
// OutOfRange: a number in the right form that T cannot hold.
template <typename T>
Reading ReadWhole(const std::string& value, T* number) {
  const char* start = value.data();
  const char* end = start + value.size();
  // std::from_chars takes no leading plus, so it is stepped over here, but only before a digit or
  // a point: "+5" and "+.5" are read, while "+-5" and "+inf" keep their plus and are refused.
  if (value.size() > 1 && value[0] == '+' &&
      (std::isdigit(static_cast<unsigned char>(value[1])) || value[1] == '.'))
    ++start;
  // On failure from_chars leaves *number as it was, so a caller that wants a marker for a number
  // out of range must store it itself, as SetNumber does.
  const auto [stop, error] = std::from_chars(start, end, *number);
  // Tested before the range error, so trailing text wins: "12mm" stops after 12 and "1e999x"
  // before the x, and both are NotRead. For a T of int, "2.5" stops at the point and is NotRead
  // too. "1e999" alone is consumed to its end and goes on to the range test.
  if (value.empty() || stop != end) return Reading::NotRead;
  if (error == std::errc::result_out_of_range) return Reading::OutOfRange;
  return error == std::errc() ? Reading::Read : Reading::NotRead;
}

// Reads value into *field (the request's `which`); a number beyond the
// type's range sets *field to beyond, outside every field's range, and is
// told once the range is known.
template <typename T>
std::string SetNumber(Parse& parse, T* field, RequestField which, T beyond,
                      const std::string& option, const std::string& value, const char* what) {
  // Returns "" for a number out of range as well, so parsing goes on: an unknown option or an
  // option that does not fit the kind is then reported ahead of the range.
  const Reading reading = ReadWhole(value, field);
  if (reading == Reading::NotRead) return NotANumber(option, value, what);
  if (reading == Reading::OutOfRange) {
    *field = beyond;
    // The first such option is kept and later ones are passed over, since a single message is
    // printed. The value is stored as typed, because OutOfRange both shows it and parses it again.
    if (parse.outOfRangeOption.empty()) {
      parse.outOfRangeOption = option;
      parse.outOfRangeValue = value;
      parse.outOfRangeField = which;
    }
  }
  return std::string();
}

// NaN compares false with every bound, so a test for lying inside a range fails whatever the
// range. It is not equal to 0 either, so SetOptional does not take it for a typed 0.
constexpr double kBeyondDouble = std::numeric_limits<double>::quiet_NaN();
// An int has no NaN, so its largest value serves instead, far above a limit such as the 999 of
// --divide.
constexpr int kBeyondInt = std::numeric_limits<int>::max();

std::string SetDouble(Parse& parse, double* field, RequestField which, const std::string& option,
                      const std::string& value) {
  const std::string error = SetNumber(parse, field, which, kBeyondDouble, option, value, "a number");
  // Asked only after the plain reading failed: "2,5" stops at the comma after 2, and the general
  // "is not a number" is then replaced by the refusal that speaks of the decimal comma.
  if (!error.empty() && TypedWithDecimalComma(value)) return DecimalCommaRefusal(option, Shown(value));
  return error;
}

// A field whose 0 means "none" in the request: a 0 the user gives is a
// number outside its range like any other, and refused as one.
template <typename T>
std::string SetOptional(Parse& parse, T* field, RequestField which, T beyond,
                        const std::string& option, const std::string& value, const char* what) {
  const std::string error = SetNumber(parse, field, which, beyond, option, value, what);
  // Without this a typed 0 would pass for an option that was not given, and --divide 0 would
  // silently draw no marks. outOfRangeOption stays unset, as the type can hold 0; the marker in
  // the field is left to the range checks.
  if (error.empty() && *field == 0) *field = beyond;
  return error;
}

std::string SizeA(Parse& parse, const std::string& option, const std::string& value) {
  // Serves --width and --length alike. Which of the two names the kind accepts is settled in
  // AppliesTo, from the name as typed.
  parse.sizeAGiven = true;
  return SetDouble(parse, &parse.job.request.sizeA, RequestField::SizeA, option, value);
}

std::string SizeB(Parse& parse, const std::string& option, const std::string& value) {
  parse.sizeBGiven = true;
  return SetDouble(parse, &parse.job.request.sizeB, RequestField::SizeB, option, value);
}

std::string Percent(Parse& parse, const std::string& option, const std::string& value) {
  // Read through an int, so that 97.5 stops at its point and is refused as no whole number. The
  // request changes only when the reading gave no error; a number too large for an int arrives
  // there as kBeyondInt.
  int percent = parse.job.request.percent;
  const std::string error = SetNumber(parse, &percent, RequestField::Percent, kBeyondInt, option,
                                      value, "a whole number");
  if (error.empty()) parse.job.request.percent = percent;
  return error;
}

std::string ScaleWidth(Parse& parse, const std::string& option, const std::string& value) {
  return SetDouble(parse, &parse.job.request.scale.width, RequestField::ScaleWidth, option, value);
}

std::string ScaleHeight(Parse& parse, const std::string& option, const std::string& value) {
  return SetDouble(parse, &parse.job.request.scale.height, RequestField::ScaleHeight, option,
                   value);
}

// value as one of names (same order as values), or an error listing them.
template <typename T, std::size_t N>
std::string Choose(const std::string& option, const std::string& value, const char* const (&names)[N],
                   const T (&values)[N], const char* list, T* chosen) {
  // names and values carry the same N in their types, so lists of different lengths do not
  // compile; their order must still agree by hand. The match is exact, so "MM" is not "mm", and
  // *chosen is left alone when nothing matches.
  for (std::size_t i = 0; i < N; ++i) {
    if (value == names[i]) {
      *chosen = values[i];
      return std::string();
    }
  }
  return FormatText("%s: '%s' is not %s", option.c_str(), Shown(value).c_str(), list);
}

std::string Unit(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"mm", "inch"};
  static const bool kInch[] = {false, true};
  // Goes into the Parse and not into the request: SettleRequest and SettlePaper use it once the
  // words are all read, which lets --unit follow the sizes and the paper it governs.
  return Choose(option, value, kNames, kInch, "mm or inch", &parse.unitInch);
}

std::string PaperOption(Parse& parse, const std::string& option, const std::string& value) {
  // Doubles as the sign that a paper was given, as SettlePaper returns at once while it is empty.
  // A second --paper replaces the first, unread.
  parse.paperOption = option;
  parse.paperText = value;
  return std::string();
}

// "letter, legal, ..., arch-e, WxH or roll:W": every named paper's word.
std::string PaperWords() {
  std::string words;
  // The ", " after the last word is wanted here, as "WxH or roll:W" follows it.
  for (const PageSizeRow& row : kPageSizes) words += std::string(row.word) + ", ";
  return words + "WxH or roll:W";
}

// The paper given (a word, WxH or roll:W with sides in the size unit), or
// the usage error of one that names none or lies out of range.
std::string SettlePaper(Parse* parse) {
  const std::string& text = parse->paperText;
  const std::string& option = parse->paperOption;
  if (option.empty()) return std::string();
  Paper* paper = &parse->job.request.paper;
  // Words are tried before the x split. The row's index in kPageSizes is cast to PaperSize, so the
  // table's rows must stand in the order of the enumerators: a row inserted in one and not in the
  // other would select the wrong paper.
  if (const PageSizeRow* named = NamedPaperOfWord(text)) {
    *paper = static_cast<PaperSize>(named - kPageSizes);
    return std::string();
  }
  const bool roll = text.rfind("roll:", 0) == 0;
  // Not searched after "roll:", which has one side. "210x297" gives cross 3 and the sides "210"
  // and "297"; "210x" leaves an empty second side and "1x2x3" a second side "2x3", and ReadWhole
  // refuses both.
  const std::size_t cross = roll ? std::string::npos : text.find_first_of("xX");
  std::vector<std::string> sides;
  if (roll) sides = {text.substr(5)};
  if (cross != std::string::npos) sides = {text.substr(0, cross), text.substr(cross + 1)};
  double numbers[2] = {0, 0};
  // Text with neither "roll:" nor an x leaves no sides, so the loop is skipped and the refusal
  // below lists the paper words.
  bool read = !sides.empty();
  for (std::size_t i = 0; read && i < sides.size(); ++i) {
    if (TypedWithDecimalComma(sides[i])) return DecimalCommaRefusal(option, Shown(text));
    const Reading reading = ReadWhole(sides[i], &numbers[i]);
    read = reading != Reading::NotRead;
    // A number beyond a double is out of range as any other.
    if (reading == Reading::OutOfRange) numbers[i] = kBeyondDouble;
  }
  if (!read)
    return FormatText("%s: '%s' is not %s", option.c_str(), Shown(text).c_str(),
                      PaperWords().c_str());
  // The sides follow --unit, which is why this function must run after ReadWords has seen the last
  // word.
  const bool inches = parse->unitInch;
  const std::string refusal = roll ? RollPaper(numbers[0], inches, paper)
                                   : SheetPaper(numbers[0], numbers[1], inches, paper);
  // An empty refusal is the good end, with the paper stored through the pointer; else its text
  // becomes the tail of the usage error.
  if (refusal.empty()) return refusal;
  return FormatText("%s: '%s' is out of range: %s", option.c_str(), Shown(text).c_str(),
                    refusal.c_str());
}

// "pdf, ps, dxf, csv or svg": every format's name (or, with a separator,
// "pdf|ps|dxf|csv|svg"), or its extension.
std::string FormatNames(const char* separator = nullptr, bool extensions = false) {
  std::string names;
  const std::vector<FormatRow>& rows = FormatRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // With a separator given it stands between all names; without one, " or " goes before the last
    // name and ", " before the others, so three rows a, b, c give "a, b or c".
    if (i > 0) names += separator != nullptr ? separator : i + 1 == rows.size() ? " or " : ", ";
    names += extensions ? rows[i].extension : rows[i].name;
  }
  return names;
}

std::string Format(Parse& parse, const std::string& option, const std::string& value) {
  parse.formatGiven = true;
  const FormatRow* row = FormatRowOfName(value);
  if (row == nullptr)
    return FormatText("%s: '%s' is not %s", option.c_str(), Shown(value).c_str(),
                      FormatNames().c_str());
  parse.job.request.format = row->format;
  return std::string();
}

std::string DxfUnitsOption(Parse& parse, const std::string& option, const std::string& value) {
  // ReadWords passes an empty value for the bare option, and "--dxf-units=" reads the same way.
  // This branch leaves dxfUnitsConverted alone, which is what lets formats other than DXF accept
  // the bare form.
  if (value.empty()) {
    parse.job.request.dxfUnits = DxfUnitChoice::AsTyped;
    return std::string();
  }
  static const char* const kNames[] = {"mm", "inch"};
  static const DxfUnitChoice kUnits[] = {DxfUnitChoice::Millimetres, DxfUnitChoice::Inches};
  // Once set it stays set, so a later bare --dxf-units changes the unit choice but still counts as
  // a conversion in FormatTakes and InfoRefusal.
  parse.dxfUnitsConverted = true;
  return Choose(option, value, kNames, kUnits, "mm or inch", &parse.job.request.dxfUnits);
}

std::string DxfVersion(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"r12", "r2000"};
  static const DxfVersionChoice kVersions[] = {DxfVersionChoice::R12, DxfVersionChoice::R2000};
  return Choose(option, value, kNames, kVersions, "r12 or r2000", &parse.job.request.dxfVersion);
}

std::string Arcs(Parse& parse, const std::string&, const std::string&) {
  parse.job.request.arcs = true;
  return std::string();
}

// "curve, offsets, former or marks": the words of the roles a laser may cut.
std::string LaserWords() {
  // Roles without a laser word are dropped first, so that " or " lands before the last word listed
  // and not before the last row of the table.
  std::vector<const char*> words;
  for (const RoleRow& row : RoleRows())
    if (row.laserWord != nullptr) words.push_back(row.laserWord);
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i)
    list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i]);
  return list;
}

// A comma list of role words, each once at most.
std::string LaserCut(Parse& parse, const std::string& option, const std::string& value) {
  RoleSet roles = 0;
  std::size_t start = 0;
  // The bound is <= so that an empty list and the empty word after a trailing comma are looked at
  // too, and refused. "curve,former" (12 bytes) gives "curve" with the comma at 5, then from 6
  // "former" with the end at 12; start becomes 13 and the loop ends.
  while (start <= value.size()) {
    const std::size_t comma = std::min(value.find(',', start), value.size());
    const std::string word = value.substr(start, comma - start);
    const RoleRow* named = nullptr;
    for (const RoleRow& row : RoleRows())
      if (row.laserWord != nullptr && word == row.laserWord) named = &row;
    if (named == nullptr)
      return FormatText("%s: '%s' is not %s", option.c_str(), Shown(word).c_str(),
                        LaserWords().c_str());
    // A word given twice sets the same bit again and changes nothing.
    roles |= RoleBit(named->role);
    start = comma + 1;
  }
  // Stored only after every word was known, and in place of an earlier --laser-cut, not added to
  // it.
  parse.job.request.laserCut = roles;
  return std::string();
}

std::string SvgStyle(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"plain", "laser"};
  static const bool kLaser[] = {false, true};
  return Choose(option, value, kNames, kLaser, "plain or laser", &parse.job.request.svgLaser);
}

// What is drawn beside the curve: offsets (repeatable), the former, the
// division marks and the station table.
std::string Offset(Parse& parse, const std::string& option, const std::string& value) {
  // Read into a local first, so that a failed reading adds nothing to the list. A number out of
  // range is no failure here: it is added as NaN. A typed 0 is added as 0, since an offset has no
  // "none" value to confuse it with.
  double offset = 0;
  const std::string error = SetDouble(parse, &offset, RequestField::Offsets, option, value);
  if (error.empty()) parse.job.request.offsets.push_back(offset);
  return error;
}

std::string Former(Parse& parse, const std::string& option, const std::string& value) {
  return SetOptional(parse, &parse.job.request.formerBase, RequestField::Former, kBeyondDouble,
                     option, value, "a number");
}

std::string Divide(Parse& parse, const std::string& option, const std::string& value) {
  return SetOptional(parse, &parse.job.request.divisions, RequestField::Divisions, kBeyondInt,
                     option, value, "a whole number");
}

std::string Stations(Parse& parse, const std::string& option, const std::string& value) {
  return SetOptional(parse, &parse.job.request.stationSpacing, RequestField::Stations,
                     kBeyondDouble, option, value, "a number");
}

// The arch ring: its voussoirs, counted or from their course and joint,
// and info's brick mix.
std::string Voussoirs(Parse& parse, const std::string& option, const std::string& value) {
  return SetOptional(parse, &parse.job.request.voussoirs, RequestField::Voussoirs, kBeyondInt,
                     option, value, "a whole number");
}

std::string Course(Parse& parse, const std::string& option, const std::string& value) {
  return SetOptional(parse, &parse.job.request.course, RequestField::Course, kBeyondDouble,
                     option, value, "a number");
}

std::string Joint(Parse& parse, const std::string& option, const std::string& value) {
  // Uses SetDouble and not SetOptional, because 0 is a real joint: voussoirs cut to the marks.
  return SetDouble(parse, &parse.job.request.joint, RequestField::Joint, option, value);
}

std::string Bricks(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"arch", "wedge"};
  static const RingBricks kBricks[] = {RingBricks::kArch, RingBricks::kWedge};
  return Choose(option, value, kNames, kBricks, "arch or wedge", &parse.job.request.bricks);
}

std::string Json(Parse& parse, const std::string&, const std::string&) {
  parse.job.json = true;
  return std::string();
}

std::string Smooth(Parse& parse, const std::string&, const std::string&) {
  parse.job.request.smooth = true;
  return std::string();
}

std::string NoClobber(Parse& parse, const std::string&, const std::string&) {
  parse.job.noClobber = true;
  return std::string();
}

std::string Title(Parse& parse, const std::string& option, const std::string& value) {
  // Counts bytes, so a letter outside ASCII takes two or more of them in UTF-8. A longer title is
  // refused whole, not cut.
  if (value.size() > kMostTitleBytes)
    return FormatText("%s: the title is longer than %zu bytes", option.c_str(), kMostTitleBytes);
  parse.job.request.title = value;
  return std::string();
}

std::string NoCaption(Parse& parse, const std::string&, const std::string&) {
  parse.job.request.captionOn = false;
  return std::string();
}

std::string Output(Parse& parse, const std::string& option, const std::string& value) {
  // An empty name would give the automatic one, and write over that file.
  if (value.empty()) return FormatText("%s: the file name is empty", option.c_str());
  // "-" is stored like a path; the code that settles the format and the output tests for it before
  // treating the value as a file name.
  parse.job.output = value;
  return std::string();
}

std::string Quiet(Parse& parse, const std::string&, const std::string&) {
  parse.job.quiet = true;
  return std::string();
}

std::string Verbose(Parse& parse, const std::string&, const std::string&) {
  parse.job.verbose = true;
  return std::string();
}

std::string Batch(Parse& parse, const std::string&, const std::string& value) {
  parse.job.action = CliAction::Batch;
  parse.job.batchPath = value;
  return std::string();
}

std::string Help(Parse& parse, const std::string&, const std::string&) {
  parse.job.action = CliAction::Help;
  return std::string();
}

std::string Version(Parse& parse, const std::string&, const std::string&) {
  // Help wins over version in either order: Help overwrites the action without asking, and this
  // leaves a Help already set in place.
  if (parse.job.action != CliAction::Help) parse.job.action = CliAction::Version;
  return std::string();
}

// The printing options: the printer correction and its profiles, and the
// tiled sheets' layout.
std::string PrinterX(Parse& parse, const std::string& option, const std::string& value) {
  parse.printerXGiven = true;
  // The flag above is set even when the reading fails, which does no harm, since the error ends
  // the parse.
  return SetOptional(parse, &parse.job.request.correction.measuredX, RequestField::PrinterX,
                     kBeyondDouble, option, value, "a number");
}

std::string PrinterY(Parse& parse, const std::string& option, const std::string& value) {
  parse.printerYGiven = true;
  return SetOptional(parse, &parse.job.request.correction.measuredY, RequestField::PrinterY,
                     kBeyondDouble, option, value, "a number");
}

// Shared by --printer and --save-printer, so that a name which can be stored can also be asked
// for. *name changes only when the name is accepted.
std::string PrinterName(const std::string& option, const std::string& value, std::string* name) {
  const std::string refusal = PrinterNameRefusal(value);
  if (!refusal.empty()) return option + ": " + refusal;
  *name = value;
  return std::string();
}

std::string Printer(Parse& parse, const std::string& option, const std::string& value) {
  return PrinterName(option, value, &parse.job.printerName);
}

std::string SavePrinter(Parse& parse, const std::string& option, const std::string& value) {
  return PrinterName(option, value, &parse.job.savePrinter);
}

std::string Sheets(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"landscape", "portrait", "auto"};
  static const SheetOrientation kOrientations[] = {
      SheetOrientation::Landscape, SheetOrientation::Upright, SheetOrientation::Fewest};
  return Choose(option, value, kNames, kOrientations, "auto, landscape or portrait",
                &parse.job.request.sheets);
}

std::string Overlap(Parse& parse, const std::string& option, const std::string& value) {
  return SetOptional(parse, &parse.job.request.overlap, RequestField::Overlap, kBeyondDouble,
                     option, value, "a number");
}

// Adding a row takes more than the row. BatchRefusal and ReadCalibrate list what they accept, so a
// new option is refused there until it is added; InfoRefusal and FormatTakes list what they
// restrict, so it is accepted there until it is named. FitTemplateRefusal accepts a new option if
// its kinds are Applies::Every and its function is not in the list there.
const Option kOptions[] = {
    {"--width", "", true, Applies::Size, SizeA},
    {"--height", "", true, Applies::Size, SizeB},
    {"--length", "", true, Applies::Size, SizeA},
    {"--depth", "", true, Applies::Size, SizeB},
    {"--unit", "", true, Applies::Typed, Unit},
    {"--percent", "", true, Applies::Percent, Percent},
    {"--scale-width", "", true, Applies::Every, ScaleWidth},
    {"--scale-height", "", true, Applies::Every, ScaleHeight},
    {"--paper", "", true, Applies::Every, PaperOption},
    {"--format", "", true, Applies::Every, Format},
    {"--title", "", true, Applies::Every, Title},
    {"--no-caption", "", false, Applies::Every, NoCaption},
    {"--dxf-units", "", false, Applies::Every, DxfUnitsOption, true},
    {"--dxf-version", "", true, Applies::Every, DxfVersion},
    {"--arcs", "", false, Applies::Every, Arcs},
    {"--svg-style", "", true, Applies::Every, SvgStyle},
    {"--laser-cut", "", true, Applies::Every, LaserCut},
    {"--output", "-o", true, Applies::Every, Output},
    {"--no-clobber", "-n", false, Applies::Every, NoClobber},
    {"--offset", "", true, Applies::Every, Offset},
    {"--former", "", true, Applies::Every, Former},
    {"--divide", "", true, Applies::Every, Divide},
    {"--stations", "", true, Applies::Every, Stations},
    {"--voussoirs", "", true, Applies::Arch, Voussoirs},
    {"--course", "", true, Applies::Arch, Course},
    {"--joint", "", true, Applies::Arch, Joint},
    {"--bricks", "", true, Applies::Round, Bricks},
    {"--json", "", false, Applies::Every, Json},
    {"--smooth", "", false, Applies::Points, Smooth},
    {"--quiet", "-q", false, Applies::Every, Quiet},
    {"--verbose", "-v", false, Applies::Every, Verbose},
    {"--batch", "", true, Applies::Every, Batch},
    {"--help", "-h", false, Applies::Every, Help},
    {"--version", "", false, Applies::Every, Version},
    // The printing options.
    {"--printer-x", "", true, Applies::Every, PrinterX},
    {"--printer-y", "", true, Applies::Every, PrinterY},
    {"--printer", "", true, Applies::Every, Printer},
    {"--save-printer", "", true, Applies::Every, SavePrinter},
    {"--sheets", "", true, Applies::Every, Sheets},
    {"--overlap", "", true, Applies::Every, Overlap},
};

// Returns a pointer into the static table, which stays valid for the whole run, or null for an
// unknown name. Checks that go through Parse::used follow the result without a test, because
// ReadWords records a name only after finding it here.
const Option* FindOption(const std::string& name) {
  for (const Option& option : kOptions)
    if (name == option.name || name == option.shortName) return &option;
  return nullptr;
}

bool AppliesTo(const std::string& option, Applies applies, const CurveKindRow& kind) {
  switch (applies) {
    case Applies::Size:
      // Compares the name as typed with the names in the kind's row, so --length is refused for a
      // kind whose row says --width, although both fill sizeA.
      return option == kind.sizeA.option || option == kind.sizeB.option;
    case Applies::Typed:
      return !kind.sizesFromPoints;
    case Applies::Percent:
      return kind.percentApplies;
    case Applies::Points:
      return kind.sizesFromPoints;
    case Applies::Arch:
      return kind.springsFromEnds;
    case Applies::Round:
      return kind.roundParts;
    // Covers Applies::Every.
    default:
      return true;
  }
}

// "cycloid, catenary, ... or csv": every kind's word.
std::string KindWords() {
  std::string words;
  const std::vector<const CurveKindRow*>& rows = KindRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The last word follows " or ", the others ", ", as in FormatNames.
    if (i > 0) words += i + 1 == rows.size() ? " or " : ", ";
    words += rows[i]->word;
  }
  return words;
}

// The extension of an output path's file name, lower case: "" when its name
// has no dot after its first byte (".profile" has none).
std::string ExtensionOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: in "out.d/plan" the dot is at 3 and the name
  // starts at 6, so there is no extension. The dot of ".profile" stands at the start itself and is
  // no extension either.
  if (dot == std::string::npos || dot <= start) return std::string();
  std::string extension = path.substr(dot + 1);
  // Folds ASCII letters alone and by hand, so the result does not depend on the locale: "plan.PDF"
  // gives "pdf".
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

// Reads the options and the positional words into *parse.
std::string ReadWords(const std::vector<std::string>& args, Parse* parse) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word and a lone "-" count as positional words. Any other word that begins with "-"
    // is an option here, so a negative number is accepted only as the value of the option before
    // it.
    if (arg.size() < 2 || arg[0] != '-') {
      parse->positional.push_back(arg);
      continue;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    const std::size_t equals = arg.find('=');
    // Only long options split at "=": "-o=plan.pdf" is looked up whole and found unknown. The
    // first "=" counts, so --title=a=b has the value "a=b".
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      inlineValue = true;
    }
    const Option* option = FindOption(name);
    if (option == nullptr) return FormatText("unknown option '%s'", Shown(name).c_str());
    // Takes the next word whatever it looks like, also one with a leading "-"; "--offset -5" and
    // "-o -" rely on that. The step of i keeps the value from being read again as an option.
    if (option->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) return FormatText("%s needs a value", name.c_str());
      value = args[++i];
    } else if (!option->takesValue && inlineValue && !option->inlineValue) {
      return FormatText("%s takes no value", name.c_str());
    }
    // Stops at the first error, so what *parse holds then reflects the words up to that point.
    const std::string error = option->apply(*parse, name, value);
    if (!error.empty()) return error;
    // The name is kept as typed, so later messages speak of -o or --output as the user wrote it.
    parse->used.emplace_back(name, option->kinds);
  }
  return std::string();
}

// The kind and its positional words; the options checked against it.
std::string ReadKind(Parse* parse) {
  CliJob& job = parse->job;
  const std::vector<std::string>& words = parse->positional;
  // The word "info" has been removed by now, so words[0] is the kind in both forms of the command.
  if (words.empty()) return "no curve kind given: " + KindWords() + " (see --help)";
  const CurveKindRow* kind = KindRowOfWord(words[0]);
  if (kind == nullptr)
    return FormatText("unknown curve kind '%s': %s", Shown(words[0]).c_str(), KindWords().c_str());
  // Set before the checks below, as SettleRequest, FormatRefusal and OutOfRange go by the kind in
  // the request.
  job.request.kind = kind->kind;
  // A curve read from points names its point file.
  const std::size_t wanted = kind->sizesFromPoints ? 2 : 1;
  // Comes before the test for surplus words. With two words wanted, "csv" alone stops here and
  // "csv a.csv b.csv" stops below at b.csv.
  if (kind->sizesFromPoints && words.size() < 2)
    return FormatText("%s needs the point file: %s POINTS.csv", kind->word, kind->word);
  if (words.size() > wanted)
    return FormatText("unexpected argument '%s'", Shown(words[wanted]).c_str());
  if (kind->sizesFromPoints) job.pointsPath = words[1];
  // Reports the first misfit in the order typed; words[0] is known to be a kind's word by now, so
  // it is shown uncut.
  for (const auto& [name, applies] : parse->used)
    if (!AppliesTo(name, applies, *kind))
      return FormatText("%s does not apply to %s", name.c_str(), words[0].c_str());
  return std::string();
}

// The format from the output's extension when --format does not give it.
// Returns the usage error of an extension that names no format.
std::string FormatOfOutput(Parse* parse) {
  // A given --format settles the matter, and standard output has no extension to read.
  if (parse->formatGiven || parse->job.output == "-") return std::string();
  const std::string extension = ExtensionOf(parse->job.output);
  // A folder's name may hold a dot without naming a format: -o plots.v2 keeps the default format
  // when plots.v2 is an existing folder, and is refused for ".v2" when it is not.
  if (extension.empty() || IsFolder(parse->job.output)) return std::string();
  const FormatRow* row = FormatRowOfExtension(extension);
  if (row == nullptr)
    return FormatText("-o: '.%s' names no format (%s): give --format to write '%s' anyway",
                      Shown(extension).c_str(), FormatNames(nullptr, true).c_str(),
                      Shown(parse->job.output).c_str());
  parse->job.request.format = row->format;
  return std::string();
}

// Sizes, unit and percent as the window holds them for the kind; the format
// as FormatOfOutput settles it.
std::string SettleRequest(Parse* parse) {
  CurveRequest& request = parse->job.request;
  // A fresh request, read for its start sizes.
  const CurveRequest start;
  if (KindRow(request.kind).sizesFromPoints) {
    request.unitIsMm = true;
    request.percent = 100;
  } else if (parse->unitInch) {
    // In inches a start size that was not typed has to be converted, or the help's 200 mm by 20 mm
    // would be read as 200 in by 20 in; it becomes about 7.874 by 0.787. A typed size is in inches
    // already and stays as it is.
    request.unitIsMm = false;
    // The start sizes as the window shows them after a switch to inches.
    if (!parse->sizeAGiven) request.sizeA = start.sizeA / kMmPerInch;
    if (!parse->sizeBGiven) request.sizeB = start.sizeB / kMmPerInch;
  }
  // The paper's error comes before the format's; both wait for ReadWords, the paper because its
  // sides are in the size unit.
  const std::string paper = SettlePaper(parse);
  if (!paper.empty()) return paper;
  return FormatOfOutput(parse);
}

// A batch takes its curves from its lines: beside it only -q and -v.
std::string BatchRefusal(const Parse& parse) {
  if (!parse.positional.empty())
    return FormatText("--batch takes no curve: '%s'", Shown(parse.positional[0]).c_str());
  for (const auto& used : parse.used) {
    const Option* option = FindOption(used.first);
    // Lists what may stand beside --batch, so any other option is refused, a newly added one too.
    // Comparing functions covers -q and --quiet at once.
    if (option->apply != Batch && option->apply != Quiet && option->apply != Verbose)
      return FormatText("%s does not apply to --batch", used.first.c_str());
  }
  return std::string();
}

// The number no field can hold, with the range of the option's field for
// the kind and unit parsed: the field's refusal for that number alone.
std::string OutOfRange(const Parse& parse) {
  // An empty parse with the same kind and unit, so that the number under report is the one unusual
  // value in it and other fields can't influence the refusal.
  Parse alone;
  alone.job.request.kind = parse.job.request.kind;
  alone.unitInch = parse.unitInch;
  const std::string& option = parse.outOfRangeOption;
  // The result can be dropped: the same option and value gave no error the first time, and they
  // store the same marker again.
  FindOption(option)->apply(alone, option, parse.outOfRangeValue);
  // Makes FormatOfOutput return at once. As this parse has no paper either, SettleRequest can't
  // fail here; it is called for the unit, so that the range is told in the unit the user chose.
  alone.formatGiven = true;
  SettleRequest(&alone);
  return FormatText("%s: '%s' is out of range: %s", option.c_str(),
                    Shown(parse.outOfRangeValue).c_str(),
                    FieldRefusal(alone.job.request, parse.outOfRangeField).c_str());
}

// The printing options together: lengths in pairs, a profile's lengths not
// given twice, then their ranges, named as the options.
std::string PrintOptionsUsage(const Parse& parse) {
  const CliJob& job = parse.job;
  // Must come first: once the two flags are known to agree, the tests below ask about X and mean
  // both lengths.
  if (parse.printerXGiven != parse.printerYGiven)
    return parse.printerXGiven ? "--printer-x needs --printer-y" : "--printer-y needs --printer-x";
  if (!job.printerName.empty() && parse.printerXGiven)
    return "--printer takes its profile's lengths: leave out --printer-x and --printer-y";
  if (!job.savePrinter.empty() && !parse.printerXGiven)
    return "--save-printer needs the lengths: --printer-x X --printer-y Y";
  // The names go in the order X, Y, overlap, so that a range error speaks of options. This runs
  // for jobs without any printing option too, on the request's defaults.
  return PrintOptionsRefusal(job.request, {"--printer-x", "--printer-y", "--overlap"});
}

// `calibrate`: no other word, and of the options only the paper, a paged
// format and the output's.
std::string ReadCalibrate(Parse* parse) {
  // The word "calibrate" is still at position 0, unlike "info", which its caller removes.
  if (parse->positional.size() > 1)
    return FormatText("unexpected argument '%s'", Shown(parse->positional[1]).c_str());
  // Unit is accepted for the sides of a WxH or roll:W paper. SettleRequest is not called here:
  // there is no kind and there are no sizes, so the paper and the format are settled directly.
  static const Apply kApplies[] = {PaperOption, Unit, Format, Output, Quiet, Verbose};
  for (const auto& used : parse->used) {
    const Option* option = FindOption(used.first);
    bool applies = false;
    for (Apply apply : kApplies) applies = applies || option->apply == apply;
    if (!applies) return FormatText("%s does not apply to calibrate", used.first.c_str());
  }
  const std::string paper = SettlePaper(parse);
  if (!paper.empty()) return paper;
  const std::string unnamed = FormatOfOutput(parse);
  if (!unnamed.empty()) return unnamed;
  const FormatRow* row = FormatRowOf(parse->job.request.format);
  // The format may have come from --format or from the extension, and the message names the option
  // that chose it: "-o plan.dxf" is refused under -o.
  if (row == nullptr || !row->paged)
    return parse->formatGiven ? "--format: calibrate writes pdf or ps"
                              : "-o: calibrate writes pdf or ps";
  parse->job.action = CliAction::Calibrate;
  return std::string();
}

// Whether the option was given.
bool Used(const Parse& parse, Apply apply) {
  // Compares functions, so it can't tell apart two options that share one, such as --width and
  // --length. It is asked about options with a function of their own.
  for (const auto& used : parse.used)
    if (FindOption(used.first)->apply == apply) return true;
  return false;
}

// `info` prints the facts of the curve and its offsets: the options of a
// file, of what else is drawn and of printing do not apply to it.
std::string InfoRefusal(const Parse& parse) {
  static const Apply kFileOptions[] = {Output,   NoClobber, Former,      Divide, Stations,
                                       PrinterX, PrinterY,  Printer,     SavePrinter, Sheets,
                                       Overlap,  DxfVersion, LaserCut};
  for (const auto& used : parse.used) {
    // Whatever is not in the list passes, e.g. --format, --paper and --title, if the kind takes
    // it. Of --dxf-units, the bare form passes and a conversion is refused.
    const Apply applied = FindOption(used.first)->apply;
    const bool refused =
        std::find(std::begin(kFileOptions), std::end(kFileOptions), applied) !=
            std::end(kFileOptions) ||
        (applied == DxfUnitsOption && parse.dxfUnitsConverted);
    if (refused) return FormatText("%s does not apply to info", used.first.c_str());
  }
  return std::string();
}

// Whether the format takes what the option asks for, by its row's file rule
// (request/file_rule.h). The older options that a format ignores (--paper
// for a DXF, --dxf-units for a PDF) stay accepted: batch files written for
// every format rely on that.
bool FormatTakes(const Parse& parse, Apply apply, const FormatRow& row) {
  // --course counts as asking for voussoirs, as it is the other way to give their number.
  const bool voussoirs = Used(parse, Voussoirs) || Used(parse, Course);
  // A point file is one table: the stations' or the voussoirs'.
  if (apply == Stations) return row.rule.stations && !(voussoirs && row.rule.pointRows);
  // Options for extras need a format that draws them. Stations were answered just above, since a
  // format may list them as a table without drawing.
  if (apply == Former || apply == Divide) return row.rule.drawsExtras;
  // A point file lists the offsets' heights in its station table only, and
  // takes the ring's depth for its voussoirs.
  if (apply == Offset) return row.rule.drawsExtras || Used(parse, Stations) || voussoirs;
  // A profile is stored whatever the curve's format.
  if (apply == PrinterX || apply == PrinterY) return row.paged || !parse.job.savePrinter.empty();
  if (apply == Printer || apply == Sheets || apply == Overlap) return row.paged;
  if (apply == Arcs) return row.rule.arcs;
  if (apply == DxfVersion) return row.dxfOptions;
  // Tells the two forms of one option apart by the flag that DxfUnitsOption set.
  if (apply == DxfUnitsOption) return row.dxfOptions || !parse.dxfUnitsConverted;
  if (apply == LaserCut) return row.laserRoles;
  // Options not named above pass for every format, so a new option that suits some formats only
  // needs its own line here.
  return true;
}

// The options the job's format cannot use, e.g. "--stations does not apply
// to dxf" or "--offset does not apply to csv without --stations".
std::string FormatRefusal(const Parse& parse) {
  // Must run after SettleRequest: before that the format may still be the default and not the one
  // the output's extension names.
  const FormatRow* row = FormatRowOf(parse.job.request.format);
  if (row == nullptr) return std::string();
  for (const auto& used : parse.used) {
    const Apply apply = FindOption(used.first)->apply;
    // The words at the end name the way out. An offset is refused when the format draws no extras
    // and neither stations nor voussoirs are asked for. Stations refused by a format that has them
    // can only be clashing with voussoirs in a point file, hence " with --voussoirs".
    if (!FormatTakes(parse, apply, *row))
      return FormatText("%s does not apply to %s%s", used.first.c_str(), row->name,
                        apply == Offset     ? " without --stations"
                        : apply == Stations && row->rule.stations ? " with --voussoirs"
                                            : "");
    // Comes after the format test, so --laser-cut with pdf is told that it does not apply to pdf,
    // and with a plain svg that it needs the laser style.
    if (apply == LaserCut && !parse.job.request.svgLaser)
      return FormatText("%s applies to --svg-style laser", used.first.c_str());
  }
  return std::string();
}

// The ring's options together: a count or a course, the course with its
// joint, a joint with what it joins, the ring's depth for the voussoirs,
// and the brick mix for info alone, with its joint.
std::string RingUsage(const Parse& parse, bool info) {
  // Asks which options were given and not what their values are, so a --joint 0 counts as a joint.
  const bool count = Used(parse, Voussoirs), course = Used(parse, Course);
  const bool joint = Used(parse, Joint), bricks = Used(parse, Bricks);
  if (count && course) return "--voussoirs and --course both count the voussoirs: give one";
  if (course && !joint) return "--course needs --joint";
  if (joint && !count && !course && !bricks) return "--joint needs --voussoirs, --course or --bricks";
  // Placed before the test for the joint, so that --bricks outside info is told so at once and is
  // not first sent to look for a --joint.
  if (bricks && !info) return "--bricks applies to info only";
  if (bricks && !joint) return "--bricks needs --joint";
  // Written as !(depth > 0), which also holds for a NaN, so such a depth counts as none. This runs
  // before the unit is settled, which is enough here: the sign of a length is the same in mm and
  // in inches.
  if ((count || course) && !(RingDepth(parse.job.request) > 0))
    return FormatText("%s needs the ring's depth: --offset +D, outside the curve",
                      count ? "--voussoirs" : "--course");
  return std::string();
}

// `fit --write`: what the fit settles and what belongs to another command.
std::string FitTemplateRefusal(const Parse& parse) {
  static const Apply kNotForFit[] = {ScaleWidth, ScaleHeight, Json, Batch, Help, Version};
  if (!parse.positional.empty())
    return FormatText("unexpected argument '%s'", Shown(parse.positional[0]).c_str());
  for (const auto& [name, applies] : parse.used) {
    // Refuses every option tied to certain kinds: the sizes, --unit, --percent, --smooth and the
    // ring's options. kNotForFit adds those that apply to every kind and still do not belong to a
    // fit.
    bool refused = applies != Applies::Every;
    for (Apply apply : kNotForFit) refused = refused || FindOption(name)->apply == apply;
    if (refused) return FormatText("%s does not apply to fit", name.c_str());
  }
  return std::string();
}

// A point file of a fit lists its measured points, in place of the station
// table it would list for a curve.
std::string FitPointFileRefusal(const Parse& parse) {
  // Needs the settled format, and is needed beside FormatRefusal, which accepts --stations for a
  // point file that has a station table.
  const FormatRow* row = FormatRowOf(parse.job.request.format);
  if (row == nullptr || !row->rule.pointRows || !Used(parse, Stations)) return std::string();
  return FormatText("--stations does not apply to %s of a fit: its rows are the measured points",
                    row->name);
}

// `info KIND ...`: the facts of the curve instead of its file.
bool NamesInfo(const Parse& parse) {
  // Looks at the first positional word only, so options may stand before it, as in "-v info
  // cycloid".
  return !parse.positional.empty() && parse.positional[0] == "info";
}

bool NamesCalibrate(const Parse& parse) {
  return !parse.positional.empty() && parse.positional[0] == "calibrate";
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  Parse parse;
  ParsedCommandLine parsed;
  // An unknown option or a missing value is reported even beside --help, because the words are all
  // read before the action is looked at.
  parsed.usageError = ReadWords(args, &parse);
  // Copied now so that the early returns carry what the words set, e.g. quiet and verbose, which a
  // batch merges with its own. A path that changes parse later copies it again before it returns.
  parsed.job = parse.job;
  if (!parsed.usageError.empty()) return parsed;
  // Returns before any check of the kind, so --help works without a curve and beside surplus
  // positional words.
  if (parse.job.action == CliAction::Help || parse.job.action == CliAction::Version) return parsed;
  if (parse.job.action == CliAction::Batch) {
    parsed.usageError = BatchRefusal(parse);
    return parsed;
  }
  if (NamesCalibrate(parse)) {
    parsed.usageError = ReadCalibrate(&parse);
    parsed.job = parse.job;
    return parsed;
  }
  const bool info = NamesInfo(parse);
  // Leaves the kind as the first positional word, where ReadKind expects it.
  if (info) parse.positional.erase(parse.positional.begin());
  if (parse.job.json && !info) {
    parsed.usageError = "--json applies to info only";
    return parsed;
  }
  // Without a curve, --save-printer is the whole job. With one, the action stays as it is and the
  // file is written too; RunJob then stores the profile before it draws.
  if (!info && parse.positional.empty() && !parse.job.savePrinter.empty()) {
    parse.job.action = CliAction::SavePrinter;
  } else {
    // The order below matters. ReadKind sets the kind the later steps go by, SettleRequest fixes
    // the unit and the format, FormatRefusal needs that format, and OutOfRange comes after them
    // because its message gives a range for the kind and unit.
    parsed.usageError = ReadKind(&parse);
    if (parsed.usageError.empty() && info) parsed.usageError = InfoRefusal(parse);
    if (parsed.usageError.empty()) parsed.usageError = RingUsage(parse, info);
    if (parsed.usageError.empty()) parsed.usageError = SettleRequest(&parse);
    // Info writes no file, so the format's limits do not concern it.
    if (parsed.usageError.empty() && !info) parsed.usageError = FormatRefusal(parse);
    if (parsed.usageError.empty() && !parse.outOfRangeOption.empty())
      parsed.usageError = OutOfRange(parse);
  }
  // Also runs for a job that just stores a profile, which skipped the checks above: here it is
  // refused if one of its two lengths is missing.
  if (parsed.usageError.empty()) parsed.usageError = PrintOptionsUsage(parse);
  // Set even when there is an error; callers must look at usageError before they act on the job.
  if (info) parse.job.action = CliAction::Info;
  parsed.job = parse.job;
  return parsed;
}

// *takesValue is written only when the option is found, so the caller must not read it after
// false. The name is matched whole: "--width=200" is not found until it is cut at the "=".
bool IsCurveOption(const std::string& name, bool* takesValue) {
  const Option* option = FindOption(name);
  if (option != nullptr) *takesValue = option->takesValue;
  return option != nullptr;
}

// Reads the options of a fit's template. Kind and unit come from the caller and are set after the
// words are read but before SettleRequest, which goes by both. Options for sizes are refused, so
// the job returned holds the start sizes in the caller's unit, not sizes from the words. The
// checks keep the order of ParseCommandLine, with those of the fit added, and RingUsage is left
// out because the ring's options are already refused.
ParsedCommandLine ParseFitTemplate(const std::vector<std::string>& words, CurveKind kind,
                                   bool unitIsMm) {
  Parse parse;
  ParsedCommandLine parsed;
  parsed.usageError = ReadWords(words, &parse);
  if (parsed.usageError.empty()) parsed.usageError = FitTemplateRefusal(parse);
  parse.job.request.kind = kind;
  parse.unitInch = !unitIsMm;
  if (parsed.usageError.empty()) parsed.usageError = SettleRequest(&parse);
  if (parsed.usageError.empty()) parsed.usageError = FitPointFileRefusal(parse);
  if (parsed.usageError.empty()) parsed.usageError = FormatRefusal(parse);
  if (parsed.usageError.empty() && !parse.outOfRangeOption.empty())
    parsed.usageError = OutOfRange(parse);
  if (parsed.usageError.empty()) parsed.usageError = PrintOptionsUsage(parse);
  parsed.job = parse.job;
  return parsed;
}

// The name without any folder. For a curve read from points the folder of the point file is
// dropped, so "data/arch.csv" starts from "arch.csv" before its extension is replaced, and the
// result lands in the current folder or the one -o names, not beside the points. A file bound for
// standard output uses this name inside its scratch folder.
std::string AutomaticName(const CliJob& job) {
  const CurveRequest& request = job.request;
  if (job.action == CliAction::Calibrate) return CalibrationFileName(request.paper, request.format);
  if (!KindRow(request.kind).sizesFromPoints)
    return CurveFileName(request.kind, request.sizeA, request.sizeB, request.format);
  const std::size_t slash = job.pointsPath.rfind('/');
  std::string name = slash == std::string::npos ? job.pointsPath : job.pointsPath.substr(slash + 1);
  ReplaceFileExtension(&name, OutputExtension(request.format));
  return name;
}

// An empty output gives the automatic name, an existing folder that name inside it, anything else
// is the path itself. "plots" and "plots/" both lead to "plots/" plus the name. The call back()
// needs a string that is not empty, which the first line ensures. "-" comes back unchanged, so
// callers test for it first.
std::string OutputPathOf(const CliJob& job) {
  if (job.output.empty()) return AutomaticName(job);
  if (!IsFolder(job.output)) return job.output;
  const std::string& folder = job.output;
  return folder + (folder.back() == '/' ? "" : "/") + AutomaticName(job);
}

std::string ShownWord(const std::string& word) { return Shown(word); }

// Asks the file system at each call. stat follows symbolic links, so a link to a folder counts as
// one; a path that does not exist gives false and is then taken as a file name. "-" is excluded
// even if a folder has that name, because it stands for standard output.
bool IsFolder(const std::string& path) {
  struct stat info;
  return path != "-" && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

const char* UsageTemplate() {
  // ARCHES and FORMATS are slots that UsageText fills; ARCHES has no line end after it because
  // ArchLines ends each of its lines itself. The other words, ranges and defaults, the paper names
  // among them, are typed out here and must be changed by hand along with the tables. The text is
  // printed with fputs, so a percent sign stands single.
  return "Usage: didovavuz-cli cycloid  [--width W] [--height H] [options]\n"
         "       didovavuz-cli catenary [--length L] [--depth D] [options]\n"
         "       didovavuz-cli ARCH --width W --height H [options]\n"
         "       didovavuz-cli csv POINTS.csv [options]\n"
         "       didovavuz-cli info KIND [sizes] [--offset D]... [--json]\n"
         "       didovavuz-cli fit POINTS.csv [--kind K]... [--json] [--unit mm|inch]\n"
         "       didovavuz-cli fit POINTS.csv --write [--kind K]... [options]\n"
         "       didovavuz-cli --batch JOBS.txt\n"
         "       didovavuz-cli calibrate [--paper P] [--unit mm|inch] [--format pdf|ps] [-o FILE]\n"
         "       didovavuz-cli --save-printer NAME --printer-x X --printer-y Y\n"
         "Writes a curve at full size as the Didovavuz window does: a PDF or PostScript\n"
         "template, a DXF polyline, CSV points, an SVG drawing or HPGL commands for\n"
         "plotters and cutters (.plt). POINTS.csv holds the CSV curve as x,y rows in mm,\n"
         "at most 1,000,000 points. ARCH, drawn from springing point to springing point\n"
         "(the percent does not apply to it), is one of:\n"
         "ARCHES"
         "fit fits every arch kind to measured points (3 to 100,000, in order along the\n"
         "curve, the first and last on the springing line) by least squares, and\n"
         "prints one line per kind, best first: its sizes, the points' rms and largest\n"
         "distance from it, the farthest point (from 1) and the springing line's tilt\n"
         "in degrees. With --write it writes the best kind's template too (or that of\n"
         "the --kind given) at the fitted sizes, levelled and centred, the points drawn\n"
         "on it as numbered crosses, their distances on a table page (PDF, PostScript)\n"
         "or as the file's rows (CSV), in the unit of the points; the fit settles the\n"
         "sizes and the percent.\n"
         "\n"
         "Sizes, in the unit of --unit (default 200 mm by 20 mm):\n"
         "  --width W              width (span) of the cycloid-family arch or an ARCH\n"
         "  --height H             height (rise) of the arch\n"
         "  --length L             length (span) of the catenary\n"
         "  --depth D              depth (sag) of the catenary\n"
         "Options:\n"
         "  --unit mm|inch         unit of the sizes (default mm; csv: always mm; fit:\n"
         "                         the unit of the points and of the table)\n"
         "  --percent N            extent in percent of the base span (default 115;\n"
         "                         csv: always 100)\n"
         "  --scale-width X        factor on every x (default 1)\n"
         "  --scale-height X       factor on every y (default 1)\n"
         "  --paper P              paper of the PDF and PostScript pages (default letter):\n"
         "                         letter, legal, a4, a3, tabloid (11 x 17 in), a2, a1,\n"
         "                         a0, ansi-c, ansi-d, ansi-e, arch-c, arch-d, arch-e;\n"
         "                         WxH: a sheet W by H in the unit of --unit (100 x 100\n"
         "                         to 1500 x 5000 mm, 4 x 4 to 59 x 196 in); roll:W: a\n"
         "                         roll W wide (200 to 1600 mm, 8 to 63 in), each page\n"
         "                         cut as long as the curve needs, at most 5000 mm\n"
         "  --format FORMATS\n"
         "                         the file's format (default: from the output's\n"
         "                         extension, else pdf)\n"
         "  --title TEXT           title on the pages and in the SVG (default none; at\n"
         "                         most 199 bytes, as the window's title field)\n"
         "  --no-caption           leave out the caption line of sizes and scale factors\n"
         "  --dxf-units            state the unit (mm or inch) in the DXF's header\n"
         "  --dxf-units=mm|inch    dxf: the DXF in that unit whatever the sizes' unit,\n"
         "                         converted exactly (25.4) and stated in its header\n"
         "  --dxf-version r12|r2000\n"
         "                         dxf: R12 POLYLINEs (default) or R2000 LWPOLYLINEs\n"
         "  --arcs                 dxf, svg: every sampled line as arcs and lines within\n"
         "                         0.01 mm of the true curve (DXF bulges, SVG A); info\n"
         "                         counts them\n"
         "  --svg-style plain|laser\n"
         "                         laser: cut lines red, score lines blue, hairlines, the\n"
         "                         title and caption as text below (default plain)\n"
         "  --laser-cut ROLES      with --svg-style laser: the roles cut, a comma list of\n"
         "                         curve, offsets, former, marks, voussoirs (default\n"
         "                         curve,former); the others are scored\n"
         "  -o, --output PATH      the file to write (default: the automatic name, e.g.\n"
         "                         cycloid-w200.00-h20.00.pdf, in the current folder,\n"
         "                         or in the folder PATH names); - writes the file to\n"
         "                         standard output; an extension that names no format\n"
         "                         needs --format\n"
         "  -n, --no-clobber       do not replace an existing file (exit status 1)\n"
         "Beside the curve, lengths in the unit of --unit:\n"
         "  --offset D             a true offset D from the curve, + outside (above an\n"
         "                         arch, below a catenary's U; a CSV curve: left of its\n"
         "                         direction, outward when closed), - inside, 0.1 to\n"
         "                         1000 mm either way; up to four times\n"
         "  --former B             a closed former outline, its base line B beyond the\n"
         "                         curve's ends on its chord's side (1 to 10000 mm)\n"
         "  --divide N             N equal parts of the arc length (2 to 999): joint\n"
         "                         marks along the normal, numbered; an odd N puts a\n"
         "                         part's middle (a key) on a symmetric arch's crown\n"
         "  --stations S           the heights at x = 0, +-S, +-2S, ... (1 to 1000 mm):\n"
         "                         with --format csv the file is that table\n"
         "  --voussoirs N          an ARCH's ring of N voussoirs (odd, 3 to 999, the key\n"
         "                         K at the crown), as deep as the largest + offset\n"
         "                         (required): joints normal to the curve, half a\n"
         "                         joint at each skewback; outlines on their own layer,\n"
         "                         a table page (pdf, ps) or the table (csv), and the\n"
         "                         count, joint, arc lengths and skewbacks in info\n"
         "  --course C             instead of N: a voussoir's thickness C along the\n"
         "                         curve (1 to 1000 mm), N the odd count whose joint\n"
         "                         comes nearest --joint\n"
         "  --joint J              the joint along the curve (0 to 50 mm; with\n"
         "                         --voussoirs alone 0, cut to the marks)\n"
         "  --bricks arch|wedge    info on a circular or pointed arch: the mix of two\n"
         "                         9 x 4.5 x 2.5 in firebrick shapes closing each part\n"
         "                         with joints from J/2 to 2J (arch: ring 4.5 in,\n"
         "                         wedge: ring 9 in), with the joints that result\n"
         "  --json                 info: the facts as one JSON object; fit: the table\n"
         "  --kind K               fit: only kind K (repeatable), one of cycloid (at\n"
         "                         100 %), circular, elliptical, parabolic, pointed,\n"
         "                         three-centred or catenary-arch (default: all)\n"
         "  --write                fit: write the template of the best kind too\n"
         "  --smooth               csv: a smooth curve through every point (a centripetal\n"
         "                         Catmull-Rom spline; closed when the first point is\n"
         "                         the last) instead of straight segments\n"
         "  -q, --quiet            print nothing when the file is written\n"
         "  -v, --verbose          print the writers' diagnostic lines on standard error\n"
         "  --batch FILE           run one job per line of FILE, written as the arguments\n"
         "                         after the program's name (- reads standard input);\n"
         "                         while any job writes to standard output, every\n"
         "                         status goes to standard error; ends with \"N of M\n"
         "                         jobs written\"\n"
         "Printing (PDF and PostScript templates):\n"
         "  --printer-x X          the calibration page's 250 mm bar as printed, mm\n"
         "                         (237.5 to 262.5); with --printer-y the pages are\n"
         "                         drawn so that this printer prints them true\n"
         "  --printer-y Y          its 180 mm bar as printed, mm (171 to 189)\n"
         "  --save-printer NAME    keep the two lengths as printer NAME in the\n"
         "                         preferences (~/.fltk/didovavuz/didovavuz.prefs)\n"
         "  --printer NAME         use the lengths kept as printer NAME\n"
         "  --sheets auto|landscape|portrait\n"
         "                         how tiled sheets stand (default landscape; auto:\n"
         "                         the one that prints fewer sheets)\n"
         "  --overlap D            the strip tiled sheets share, in the unit of --unit\n"
         "                         (5 to 30 mm, 0.2 to 1.2 in; default 10 mm)\n"
         "  -h, --help             show this help and exit\n"
         "  --version              show the version and exit\n"
         "\n"
         "Exit status: 0 written, 1 refused or failed, 2 usage error.\n";
}

// One line for each arch shape of the kind table (the kinds whose percent
// does not apply and whose sizes are typed): its word and its rises.
std::string ArchLines() {
  std::string lines;
  for (const CurveKindRow* kind : KindRows()) {
    if (kind->percentApplies || kind->sizesFromPoints) continue;
    // Two blanks and a field of 23 put the rises in column 25, where the descriptions of the
    // options start. The temporary string behind c_str() lives until the whole statement ends, so
    // FormatText can still read it.
    lines += FormatText("  %-23s%s\n", kind->word,
                        kind->rises != nullptr ? (std::string("rise ") + kind->rises).c_str()
                                               : "any rise");
  }
  return lines;
}

}  // namespace

// The text is built at the first call and kept, so the pointer stays valid until the program ends
// and callers must not free it.
const char* UsageText() {
  // The formats' names and the arch shapes from their tables.
  static const std::string kText = [] {
    std::string text = UsageTemplate();
    // Replaces the first occurrence only, so a slot's word must not appear earlier in the text.
    // The slot must be present: with find returning npos, replace would throw std::out_of_range.
    const auto fill = [&text](const std::string& slot, const std::string& with) {
      text.replace(text.find(slot), slot.size(), with);
    };
    fill("FORMATS", FormatNames("|"));
    fill("ARCHES", ArchLines());
    return text;
  }();
  return kText.c_str();
}
