// The workshop's chooser of a CSV point file, a seam that tests answer: the
// CSV curve's "Read CSV file..." and the fit's "Fit to points..." ask it.
#pragma once

// FLTK's fl_file_chooser by default. Returns the chosen file (text owned by
// the chooser) or null on cancel.
using FileChooser = char* (*)(const char* message, const char* pattern, const char* start,
                              int relative);
extern FileChooser csvChooser;
