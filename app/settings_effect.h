// What follows a change of a setting, in either window.
#pragma once

#include <string>

// The refusal RequestRefusal gives the settings as they stand, "" when none:
// the text "Create Curve" would show instead of writing.
std::string EarlyRefusal();

// What brings the workshop window in step with the settings once it is
// built (workshop_window.h FollowSettings); null before.
extern void (*workshopFollower)();
// Calls the follower, if there is one.
void FollowWorkshop();

// After a change made in the workshop window: the main window's preview is
// redrawn (when Redraw is on), its status line shows the early refusal (or
// nothing), and the workshop window follows.
void SettingsTakeEffect();
