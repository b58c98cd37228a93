// One arch of a trochoid (the cycloid family), given by its rolling-circle
// radius R and its tracing radius r. Width W and height H give R = W / 2 / kPi
// and r = H / 2. Lengths are in the unit of W and H; y grows upward from the
// base line and x = 0 is the middle of the arch.
#pragma once

#include "curves/scale.h"

// The decimals the curve has always been computed with, not the library's pi.
constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;
constexpr double kTrochoidPhase = 1.570796327;

// R and r of an arch W wide and H high.
inline double TrochoidR(double W) { return W / 2.0 / kPi; }
inline double Trochoidr(double H) { return H / 2.0; }

// The point at parameter t: x = R·t − r·cos(t + phase), y = r·sin(t + phase) + r,
// then multiplied by the scale factors. The top of the arch
// is at t = 0, its feet at t = ∓kPi. Non-finite inputs give non-finite points.
void TrochoidPoint(double R, double r, double t, const Scale& scale, double out[2]);

// Finds, by false position, the point whose unscaled x is k·R and writes it,
// scaled, to out. Returns 0 on success. Returns 1, with a line on stderr and
// out untouched, when the half-radian bracket around t = k misses the target
// ("FPlayfair: numerical error.") or after 1000 steps ("Convergence too slow.").
int FPlayfair(double R, double r, double k, const Scale& scale, double out[2]);

// FPlayfair for each of the count parameters k[i], its point going to x[i]
// and y[i] (x may be k itself): the same points bit for bit, found two at a
// time with the two searches' steps interleaved, so that their independent
// chains of divisions and cosines overlap. Returns count when every point was
// found; else the index of the first parameter whose search failed, after
// that search's line on stderr, with nothing written from it on.
int FPlayfairEach(double R, double r, int count, const double k[], const Scale& scale, double x[],
                  double y[]);
