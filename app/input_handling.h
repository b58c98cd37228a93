// The one change callback behind every control but "Create Curve", "exit"
// and the preview.
#pragma once

#include <string>

#include "pages/paper.h"
#include "request/curve_request.h"

class Fl_Widget;

// Updates appState from the calling widget, keeps the check-button rows
// behaving as radio groups, converts sizes on a unit change (by 25.4), enters
// CSV mode and reads its point file, refuses what CSV mode does not allow
// (with a message in the status line), asks for preview redraws, recomposes
// the file name and shows the early refusal in the status line. The user
// data is not read.
//
// A click on the unit already in force leaves that unit's button on. Leaving
// CSV mode shows again the sizes, percent and unit the window had before it
// entered it. The percent is the field's text read as a decimal whole number
// ("0150" is 150, "08" is 8; no digits 0, beyond int the nearest int); sizes
// and scale factors are read in decimal too, as the command line reads them
// ("0x10" is 0, not 16). File name and title
// are cut at their capacities (kFileNameCapacity, kTitleCapacity bytes),
// never inside a UTF-8 character, and the input then shows the text that was
// kept. The status line then shows the early refusal (settings_effect.h),
// or nothing, and the workshop window follows (FollowSettings).
void OnInputChanged(Fl_Widget* widget, void* data);

// The workshop window's changes, each as the same change in the main window
// would be made (its field or button set, then its reaction), so that both
// windows stay in step: a size, the percent or a scale factor typed as text
// (first: Width or Length; width: Scale width), a unit, a format (one
// without a button of its own turns every format button off), the
// caption, the automatic name, the title and the file name.
void TypeSize(bool first, const std::string& text);
void TypePercent(const std::string& text);
void TypeScale(bool width, const std::string& text);
void ChooseUnit(bool mm);
void ChooseOutputFormat(OutputFormat format);
void SetCaption(bool on);
void SetAutoFileName(bool on);
void TypeTitle(const std::string& text);
void TypeFileName(const std::string& text);

// Reads the CSV curve from path (entering CSV mode first when needed), shows
// the reader's status, and names the file to write after the file read,
// with the format's extension when the name is automatic.
void ReadCsvCurveFile(const std::string& path);

// The kind chosen as its button in the main window chooses it: the CSV curve
// enters CSV mode (reading no file when already in it); a computed kind sets
// the size labels of its row and turns on its button, or all three off for a
// kind without one. The workshop window follows.
void ChooseCurveKind(CurveKind kind);
