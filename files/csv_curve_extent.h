// The sizes of the CSV curve: the width and height of the box around its points.
#pragma once

// Sets appState.sizeA to the largest minus the smallest x over the points of
// csvPoints and appState.sizeB to the same for y (mm); both 0 when it holds
// no point.
void SetSizesToCsvExtent();
