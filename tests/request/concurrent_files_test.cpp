// Requests share no state: every kind in every format written on eight
// threads at once gives each file the bytes it has when written alone. Run
// it in the ThreadSanitizer build (make test-tsan) to see races, not only
// wrong bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "output/diagnostics.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;

constexpr int kThreads = 8;

// A lopsided point curve, so that a mirrored or swapped file shows.
std::shared_ptr<const CurvePoints> LopsidedPoints() {
  auto points = std::make_shared<CurvePoints>();
  const double xs[] = {-80, -35, 0, 20, 95}, ys[] = {0, 42, 50, 31, 3};
  points->Reserve(5);
  for (int i = 0; i < 5; ++i) {
    points->x[i] = xs[i];
    points->y[i] = ys[i];
  }
  points->count = 5;
  return points;
}

// Every kind in every format, once on one or two pages and once tiled.
std::vector<CurveRequest> EveryRequest() {
  std::vector<CurveRequest> requests;
  for (const CurveKindRow* kind : KindRows()) {
    for (const FormatRow& format : FormatRows()) {
      for (const double size : {200.0, 900.0}) {
        CurveRequest request;
        request.kind = kind->kind;
        request.format = format.format;
        request.sizeA = size;
        request.sizeB = size / 3;
        request.title = "Arch";
        if (kind->sizesFromPoints) {
          if (size > 200) continue;
          request.points = LopsidedPoints();
          request.percent = 100;
        }
        requests.push_back(request);
      }
    }
  }
  return requests;
}

std::string NameOf(std::size_t i, const CurveRequest& request) {
  return std::to_string(i) + "." + OutputExtension(request.format);
}

TEST(ConcurrentFiles, EveryKindAndFormatOnEightThreadsAsAlone) {
  SetDiagnosticsOn(false);
  const std::vector<CurveRequest> requests = EveryRequest();
  TempDir alone;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    CurveRequest request = requests[i];
    request.path = alone.File(NameOf(i, request));
    const FileResult result = MakeCurveFile(request);
    expected.push_back(Written(result) ? ReadWholeFile(request.path) : StatusText(result));
  }
  TempDir together;
  std::vector<std::vector<std::string>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread starts at another request, so that different kinds and
      // formats overlap.
      for (std::size_t k = 0; k < requests.size(); ++k) {
        const std::size_t i = (k + static_cast<std::size_t>(t) * 3) % requests.size();
        CurveRequest request = requests[i];
        request.path = together.File(std::to_string(t) + "-" + NameOf(i, request));
        const FileResult result = MakeCurveFile(request);
        got[static_cast<std::size_t>(t)].push_back(
            std::to_string(i) + ":" +
            (Written(result) ? ReadWholeFile(request.path) : StatusText(result)));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (const std::string& file : got[static_cast<std::size_t>(t)]) {
      const std::size_t colon = file.find(':');
      const std::size_t i = std::stoul(file.substr(0, colon));
      EXPECT_EQ(file.substr(colon + 1), expected[i])
          << "thread " << t << ", request " << i << " (" << NameOf(i, requests[i]) << ")";
    }
  }
  EXPECT_GT(requests.size(), 20u);
}

}  // namespace
