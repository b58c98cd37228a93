/*
 * Stores the extent of the CSV points in x and y as the application's two shared sizes.
 */
#include "files/csv_curve_extent.h"

#include <algorithm>

#include "app/app_state.h"
#include "files/csv_curve.h"

void SetSizesToCsvExtent() {
  // On an empty range minmax_element returns the end iterator, which must not be dereferenced.
  if (csvPoints.count <= 0) {
    appState.sizeA = 0.0;
    appState.sizeB = 0.0;
    return;
  }
  const auto xEnd = csvPoints.x.begin() + csvPoints.count;
  const auto yEnd = csvPoints.y.begin() + csvPoints.count;
  const auto [minX, maxX] = std::minmax_element(csvPoints.x.begin(), xEnd);
  const auto [minY, maxY] = std::minmax_element(csvPoints.y.begin(), yEnd);
  appState.sizeA = *maxX - *minX;
  appState.sizeB = *maxY - *minY;
}
