// A point measured on an existing curve, and how far it lies from the curve
// drawn for it (curves/arch_fit.h): what a template of a fitted arch shows
// as a numbered cross and lists in its table.
#pragma once

struct MeasuredPoint {
  // Where it lies in the curve's own frame (the springing line on y = 0,
  // centred on x = 0), unscaled, in the unit of the curve's sizes.
  double x = 0, y = 0;
  // Its signed distance from the curve in that unit: + outside the arch
  // (away from the springing line), - inside.
  double distance = 0;
};
