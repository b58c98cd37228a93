// What follows a change of a setting, in either window, and the one status
// both windows show.
#pragma once

#include <string>

// Why "Create Curve" would write nothing for the settings as they stand, ""
// when it would (JobRefusal, job_refusal.h): the ranges alone while the
// workshop window is not built, its page plan and extras too once it is.
std::string EarlyRefusal();

// What brings the workshop window in step with the settings once it is
// built (workshop_window.h FollowSettings); null before.
extern void (*workshopFollower)();
// Calls the follower, if there is one.
void FollowWorkshop();

// Where the workshop window shows the status too, once it is built; null
// before.
extern void (*statusFollower)(const std::string& text);
// Shows text in the main window's status line and the workshop's status
// area.
void ShowBothStatus(const std::string& text);

// The main window's four paper buttons as the paper stands: the one it
// names on, or none for a paper they do not name.
void ShowPaperButtons();

// After a change made in the workshop window: the main window's paper
// buttons follow (ShowPaperButtons), its preview is
// redrawn (when Redraw is on), both windows show the early refusal (or
// nothing), and the workshop window follows.
void SettingsTakeEffect();
