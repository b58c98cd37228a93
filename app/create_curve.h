// The "Create Curve" command.
#pragma once

#include <functional>
#include <string>

#include "output/file_result.h"
#include "request/curve_request.h"

class Fl_Widget;

// The folder chooser: ChooseFolder (folder_chooser.h) by default, which
// takes a typed path as typed; tests answer it. Returns the chosen folder
// (text owned by the chooser) or null on cancel.
using DirChooser = char* (*)(const char* message, const char* folder, int relative);
extern DirChooser dirChooser;

// The question before an existing file is replaced: FLTK's fl_choice by
// default; tests answer it. The question is a printf format; the buttons
// are given right to left. Returns the number of the button pressed: 0 for
// the first, also when the dialog is closed or Escape pressed.
using ChoiceDialog = int (*)(const char* question, const char* b0, const char* b1, const char* b2,
                             ...);
extern ChoiceDialog replaceChoice;

// Asks for a folder with dirChooser, "Select save to folder", starting in
// appState.outputFolder: true with outputFolder now the chosen folder, false
// (nothing changed) when cancelled.
bool ChooseOutputFolder();

// What write returns when path may be written: no regular file is there
// (nor one that a symbolic link names), or the user answers "'%s' already
// exists. Replace it?" in a dialog "Replace file" with the buttons "Cancel"
// (also Escape) and "Replace" (Alt+R; Return presses neither) by Replace.
// After Cancel nothing is written: refused, "Not replaced: '%s'".
FileResult WriteUnlessKept(const std::string& path, const std::function<FileResult()>& write);

// Shows the status text of result in both windows (ShowBothStatus); a
// folder written to is remembered for the next run.
void ShowWriteResult(const FileResult& result);

// What the request's file holds beside its curve, for its status: what its
// format's rule draws (request/file_rule.h), so that a DXF names no station
// table and a CSV of points no offsets.
ExtrasCount ExtrasOf(const CurveRequest& request);

// Asks for a folder (ChooseOutputFolder), writes the current curve there as
// fileName in outputFolder and shows the returned status text
// (ShowWriteResult). Inch sizes are converted to mm for every format but
// DXF. A cancelled chooser changes nothing. An existing file is replaced
// only as WriteUnlessKept allows. A request refused before any writer
// (EarlyRefusal: a value out of range, the file the curve was read from)
// shows its refusal without asking. A file written with extras says so
// ("... with 2 offsets and a former"). Neither argument is read.
void OnCreateCurve(Fl_Widget* widget, void* data);
