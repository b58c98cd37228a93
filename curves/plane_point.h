// A point or a direction in the plane, and the few operations the geometry
// code does with them. Length is the plain square root: the coordinates it
// meets are bounded far below where the squares would overflow, and it is
// the one the offsets' inner loops can afford.
#pragma once

#include <cmath>

struct Pt {
  double x, y;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(double s, Pt a) { return {s * a.x, s * a.y}; }
inline bool operator==(Pt a, Pt b) { return a.x == b.x && a.y == b.y; }
inline double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
inline double Length(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline bool Finite(Pt a) { return std::isfinite(a.x) && std::isfinite(a.y); }
inline Pt Unit(Pt a) { return (1 / Length(a)) * a; }
inline Pt LeftNormal(Pt direction) { return {-direction.y, direction.x}; }
inline Pt Rotated(Pt a, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * a.x - s * a.y, s * a.x + c * a.y};
}
