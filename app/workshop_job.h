// What the workshop shows of the settings, made once per change: each
// request's picture (its drawing with the extras, its page plan, its
// refusal) is made on the worker's thread (job_worker.h) and kept by the
// request's value, the last few of them, for the preview, the plan line and
// the status alike. A change shows its picture at once when it is kept;
// otherwise the window waits at most a part of a frame for it (the curve
// alone comes first where extras follow it), the plan line says what is
// being worked out, and what comes later is taken on the window's thread by
// a timeout. A newer change cancels an older one, whose picture never shows.
#pragma once

#include <string>

#include "app/app_state.h"

// How long a change waits for its picture before the window answers again.
constexpr double kFirstFrameWaitMs = 12;
// How often the window looks for a picture that is still being made.
constexpr double kPollSeconds = 0.01;
// The plan line while the extras and the pages are worked out.
extern const char kWorkingText[];

// Shows the picture of the settings in the workshop window, once it is
// built (else nothing).
void ShowWorkshopPicture(const AppState& settings);

// Takes what the worker hands on until the whole picture of the settings
// shown last is shown, for at most `seconds`; false when it did not come.
bool SettleWorkshop(double seconds);

// The refusal that JobRefusal(settings, true) gives, from the kept picture
// of the settings where there is one; "" also when the ranges refuse none
// and the picture is still being made.
std::string KnownJobRefusal(const AppState& settings);

// JobRefusal(settings, true), from the kept picture where there is one.
std::string WholeJobRefusal(const AppState& settings);

// Cancels the worker's job and ends its thread, which reads the core's
// tables: the program calls it before it ends (they are gone once main
// returns). A later change starts the thread again.
void StopWorkshopJobs();

// Whole pictures made on the worker since the start.
long WorkshopPicturesMade();
