// Ends the workshop worker's thread when a test program's tests are done,
// as the program does when its window closes: the core's tables the worker
// reads are gone once main returns. A test program that builds the
// workshop window includes it once.
#pragma once

#include <gtest/gtest.h>

#include "app/workshop_job.h"

namespace testing_support {

class WorkshopJobsEnd : public ::testing::Environment {
 public:
  void TearDown() override { StopWorkshopJobs(); }
};

inline ::testing::Environment* const kWorkshopJobsEnd =
    ::testing::AddGlobalTestEnvironment(new WorkshopJobsEnd);

}  // namespace testing_support
