// Printer profiles: a printer's measured calibration bars kept under a name
// in the program's preferences (output/preferences_file.h), in the group
// "./printers/NAME" with the entries "x" and "y" (mm, C-locale numbers), so
// that the window reads them with Fl_Preferences as the command line does.
#pragma once

#include <string>

#include "output/file_result.h"
#include "pages/printer_correction.h"

// "" for a name a profile can have (1 to 32 letters, digits, '-' and '_'),
// else "'%s' is not a printer name: use 1 to 32 letters, digits, - and _".
std::string PrinterNameRefusal(const std::string& name);

// The group of profile `name` in the preferences: "./printers/NAME".
std::string PrinterGroup(const std::string& name);

// Stores the lengths (mm, within request/print_options.h's ranges) as
// profile `name` in the preferences file at prefsPath, keeping every other
// entry. Created with that path, or failed as the safe save fails (or
// because the file cannot be read); refused for a bad name.
FileResult SavePrinterProfile(const std::string& prefsPath, const std::string& name,
                              double measuredX, double measuredY);

// Reads profile `name` from the preferences at prefsPath into *correction
// (its profile set to name). "" when found, else why not: "No printer
// profile 'NAME' in PATH", or the read failure.
std::string LoadPrinterProfile(const std::string& prefsPath, const std::string& name,
                               PrinterCorrection* correction);
