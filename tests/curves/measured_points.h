// Points "measured" on an arch of each kind the fit tries, worked out afresh
// from each kind's defining circles, ellipse, parabola, catenary and rolling
// circle (not from the code under test), in order from the left springing
// point to the right one, with a seeded noise, a tilt and a shift, as a
// tape or a photo would give them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "curves/curve_points.h"
#include "tests/curves/arch_truth.h"

namespace measured {

// A point of the arch W wide and H high at s from 0 (the left springing
// point) to 1 (the right one), by each piece's own parameter.
using ArchAt = void (*)(double W, double H, double s, double out[2]);

inline void OnCircle(double cx, double cy, double r, double angle, double out[2]) {
  out[0] = cx + r * std::cos(angle);
  out[1] = cy + r * std::sin(angle);
}

inline void Cycloid(double W, double H, double s, double out[2]) {
  const double pi = std::acos(-1.0), R = W / (2 * pi), r = H / 2, t = pi * (2 * s - 1);
  out[0] = R * t + r * std::sin(t);
  out[1] = r * (1 + std::cos(t));
}

inline void Circular(double W, double H, double s, double out[2]) {
  const double R = (W * W / 4 + H * H) / (2 * H), yc = H - R;
  const double from = std::atan2(-yc, -W / 2), to = std::atan2(-yc, W / 2);
  OnCircle(0, yc, R, from + (to - from) * s, out);
}

inline void Elliptical(double W, double H, double s, double out[2]) {
  const double f = std::acos(-1.0) * (s - 0.5);
  out[0] = W / 2 * std::sin(f);
  out[1] = H * std::cos(f);
}

inline void Parabolic(double W, double H, double s, double out[2]) {
  const double x = W * (s - 0.5);
  out[0] = x;
  out[1] = H * (1 - 4 * x * x / (W * W));
}

inline void Pointed(double W, double H, double s, double out[2]) {
  const double pi = std::acos(-1.0), c = (H * H - W * W / 4) / W, r = c + W / 2;
  // The crown as seen from the left arc's centre (c, 0) and the right's.
  const double leftTop = std::atan2(H, -c), rightTop = std::atan2(H, c);
  if (s <= 0.5) {
    OnCircle(c, 0, r, pi + (leftTop - pi) * 2 * s, out);
  } else {
    OnCircle(-c, 0, r, rightTop * (2 - 2 * s), out);
  }
}

inline void ThreeCentred(double W, double H, double s, double out[2]) {
  const double pi = std::acos(-1.0), sqrt3 = std::sqrt(3.0);
  const double r1 = (H - W * (1 - sqrt3 / 2)) / (sqrt3 - 1), a = W / 2;
  const double third = 3 * s;
  if (third <= 1) {
    OnCircle(-(a - r1), 0, r1, pi - pi / 3 * third, out);
  } else if (third <= 2) {
    OnCircle(0, -(W - 2 * r1) * sqrt3 / 2, W - r1, 2 * pi / 3 - pi / 3 * (third - 1), out);
  } else {
    OnCircle(a - r1, 0, r1, pi / 3 - pi / 3 * (third - 2), out);
  }
}

inline void CatenaryArch(double W, double H, double s, double out[2]) {
  const double a = TrueCatenaryParameter(W, H), x = W * (s - 0.5);
  out[0] = x;
  out[1] = H - a * CoshLessOne(x / a);
}

struct Kind {
  const char* word;  // as the kind table names it
  ArchAt at;
};

inline const Kind (&Kinds())[7] {
  static const Kind kinds[7] = {
      {"cycloid", Cycloid},           {"circular", Circular},         {"elliptical", Elliptical},
      {"parabolic", Parabolic},       {"pointed", Pointed},           {"three-centred", ThreeCentred},
      {"catenary-arch", CatenaryArch}};
  return kinds;
}

inline ArchAt AtOf(const std::string& word) {
  for (const Kind& kind : Kinds())
    if (word == kind.word) return kind.at;
  return nullptr;
}

// How the points are taken.
struct Taking {
  int count = 25;
  double noise = 0;         // each point moved by up to this far, any way
  double tiltDegrees = 0;   // the whole turned counter-clockwise about the origin
  double shift[2] = {0, 0};  // then moved by this
  unsigned seed = 1;
};

// count points at even steps of s, each moved within a disc of radius noise
// (from the seeded mt19937, whose numbers the standard fixes), then turned
// and shifted.
inline CurvePoints Points(ArchAt at, double W, double H, const Taking& taking) {
  std::mt19937 random(taking.seed);
  const auto unit = [&random]() { return static_cast<double>(random()) / 4294967296.0; };
  const double pi = std::acos(-1.0), tilt = taking.tiltDegrees * pi / 180;
  CurvePoints points;
  points.Reserve(static_cast<std::size_t>(taking.count));
  for (int i = 0; i < taking.count; ++i) {
    double p[2];
    at(W, H, static_cast<double>(i) / (taking.count - 1), p);
    const double radius = taking.noise * std::sqrt(unit()), angle = 2 * pi * unit();
    const double x = p[0] + radius * std::cos(angle), y = p[1] + radius * std::sin(angle);
    const std::size_t k = static_cast<std::size_t>(i);
    points.x[k] = x * std::cos(tilt) - y * std::sin(tilt) + taking.shift[0];
    points.y[k] = x * std::sin(tilt) + y * std::cos(tilt) + taking.shift[1];
  }
  points.count = taking.count;
  return points;
}

// The points as a CSV file's text, a header and "x,y" rows, four decimals.
inline std::string CsvText(const CurvePoints& points) {
  std::string text = "x,y\n";
  for (int i = 0; i < points.count; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%.4f,%.4f\n", points.x[static_cast<std::size_t>(i)],
                  points.y[static_cast<std::size_t>(i)]);
    text += line;
  }
  return text;
}

}  // namespace measured
