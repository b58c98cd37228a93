#include "curves/trochoid.h"

#include <algorithm>
#include <cmath>

#include "output/diagnostics.h"

namespace {

constexpr double kFPlayfairTolerance = 1e-6;
constexpr int kFPlayfairMaxSteps = 1000;

// Unscaled x of the curve at the rolled distance s = R·t.
double RolledX(double R, double r, double s) { return s - r * std::cos(s / R + kTrochoidPhase); }

bool MeetsTolerance(double X, double target) {
  return std::fabs(X - target) <= kFPlayfairTolerance;
}

// One false-position search for the rolled distance whose unscaled x is
// `target`: the bracket [sLo, sHi] with the x of each end.
struct Search {
  enum State { Running, Found, MissedBracket, TooSlow };
  double target, sLo, XLo, sHi, XHi;
  int steps;
  State state;
};

Search::State Settled(const Search& search) {
  const bool met = MeetsTolerance(search.XLo, search.target) || MeetsTolerance(search.XHi, search.target);
  return met ? Search::Found : Search::Running;
}

// The half-radian bracket around t = k that holds the target; the upper
// half's end is needed only when the lower half misses.
Search StartSearch(double R, double r, double k) {
  Search search{k * R, 0, 0, 0, 0, 0, Search::MissedBracket};
  const double target = search.target;
  const double s0 = (k - 0.5) * R, s1 = k * R, s2 = (k + 0.5) * R;
  const double X0 = RolledX(R, r, s0), X1 = RolledX(R, r, s1);
  if (X0 < target && target < X1) {
    search.sLo = s0, search.XLo = X0, search.sHi = s1, search.XHi = X1;
  } else if (const double X2 = RolledX(R, r, s2); X1 < target && target < X2) {
    search.sLo = s1, search.XLo = X1, search.sHi = s2, search.XHi = X2;
  } else {
    return search;
  }
  search.state = Settled(search);
  return search;
}

// One step of a running search: the chord's root replaces the bracket end
// on its side. The step past kFPlayfairMaxSteps fails the search.
void Step(double R, double r, Search& search) {
  const double target = search.target, XLo = search.XLo, XHi = search.XHi;
  const double sNew =
      (target - XLo) / (XHi - XLo) * search.sHi + (XHi - target) / (XHi - XLo) * search.sLo;
  const double XNew = RolledX(R, r, sNew);
  if (target < XNew) {
    search.sHi = sNew, search.XHi = XNew;
  } else {
    search.sLo = sNew, search.XLo = XNew;
  }
  search.state = ++search.steps > kFPlayfairMaxSteps ? Search::TooSlow : Settled(search);
}

// The found point, scaled; the end that met the tolerance keeps its x. A
// failed search puts its line on stderr and gives false.
bool Finish(double R, double r, const Search& search, const Scale& scale, double* x, double* y) {
  if (search.state == Search::MissedBracket) Diagnostic("FPlayfair: numerical error.\n");
  if (search.state == Search::TooSlow) Diagnostic("Convergence too slow.\n");
  if (search.state != Search::Found) return false;
  const bool low = MeetsTolerance(search.XLo, search.target);
  const double s = low ? search.sLo : search.sHi;
  *x = (low ? search.XLo : search.XHi) * scale.width;
  *y = (r * std::sin(s / R + kTrochoidPhase) + r) * scale.height;
  return true;
}

}  // namespace

void TrochoidPoint(double R, double r, double t, const Scale& scale, double out[2]) {
  const double rolled = R * t;
  out[0] = (rolled - r * std::cos(t + kTrochoidPhase)) * scale.width;
  out[1] = (r * std::sin(t + kTrochoidPhase) + r) * scale.height;
}

int FPlayfair(double R, double r, double k, const Scale& scale, double out[2]) {
  Search search = StartSearch(R, r, k);
  while (search.state == Search::Running) Step(R, r, search);
  return Finish(R, r, search, scale, &out[0], &out[1]) ? 0 : 1;
}

int FPlayfairEach(double R, double r, int count, const double k[], const Scale& scale, double x[],
                  double y[]) {
  int i = 0;
  for (; i + 1 < count; i += 2) {
    Search first = StartSearch(R, r, k[i]), second = StartSearch(R, r, k[i + 1]);
    while (first.state == Search::Running || second.state == Search::Running) {
      if (first.state == Search::Running) Step(R, r, first);
      if (second.state == Search::Running) Step(R, r, second);
    }
    if (!Finish(R, r, first, scale, &x[i], &y[i])) return i;
    if (!Finish(R, r, second, scale, &x[i + 1], &y[i + 1])) return i + 1;
  }
  if (i < count) {
    double point[2];
    if (FPlayfair(R, r, k[i], scale, point) != 0) return i;
    x[i] = point[0];
    y[i] = point[1];
  }
  return std::max(count, 0);
}
