// Linked into every test program of the window: the window keeps the
// machine's settings (the paper among them) in $HOME for the next run, so a
// test process that clicks a paper must not hand it to every other test
// that starts after it. Each process gets a home of its own, made before
// any test runs and removed with the process.
#include <cstdlib>

#include "tests/tools/test_support.h"

namespace {

const testing_support::TempDir& PrivateHome() {
  static const testing_support::TempDir kHome;
  return kHome;
}

const bool kHomeSet = [] {
  return !PrivateHome().path().empty() && setenv("HOME", PrivateHome().path().c_str(), 1) == 0;
}();

}  // namespace
