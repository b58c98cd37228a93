// Printer profiles: a printer's measured calibration bars kept under a name
// in the program's preferences (output/preferences_file.h), in the group
// "./printers/NAME" with the entries "x" and "y" (mm, C-locale numbers), the
// same for the window and the command line, and as FLTK's Fl_Preferences
// reads them.
#pragma once

#include <string>
#include <vector>

#include "output/file_result.h"
#include "pages/printer_correction.h"

// "" for a name a profile can have (1 to 32 letters, digits, '-' and '_'),
// else "'%s' is not a printer name: use 1 to 32 letters, digits, - and _",
// the name cut as a message cuts a word (output/file_text.h).
std::string PrinterNameRefusal(const std::string& name);

// The group of profile `name` in the preferences: "./printers/NAME".
std::string PrinterGroup(const std::string& name);

// Stores the lengths (mm) as profile `name` in the preferences file at
// prefsPath, merged under its lock with every other entry and with what
// other processes store meanwhile (UpdatePreferences). Created with that
// path (and the note of lines the file held that were skipped), or failed as
// the update fails; refused for a bad name or a length outside its range
// (request/print_options.h), with nothing written.
FileResult SavePrinterProfile(const std::string& prefsPath, const std::string& name,
                              double measuredX, double measuredY);

// Removes profile `name` from the preferences at prefsPath, merged as
// SavePrinterProfile. Created with that path, or failed.
FileResult RemovePrinterProfile(const std::string& prefsPath, const std::string& name);

// Reads profile `name` from the preferences at prefsPath into *correction
// (its profile set to name). "" when found, else why not: "No printer
// profile 'NAME' in PATH" (followed by "; " and the note of skipped lines,
// which may have held it), "Printer profile 'NAME' in PATH: Printer x must
// be from 237.5 to 262.5 mm" for lengths out of range, or the read failure.
std::string LoadPrinterProfile(const std::string& prefsPath, const std::string& name,
                               PrinterCorrection* correction);

// The names of the profiles stored in the preferences at prefsPath, sorted;
// a group below "./printers" whose name no profile can have is left out.
// "" or the read failure.
std::string StoredPrinterProfiles(const std::string& prefsPath, std::vector<std::string>* names);
