#include "app/settings_request.h"

#include "app/csv_curve.h"

CurveRequest RequestOfSettings(const AppState& settings) {
  CurveRequest request;
  request.kind = static_cast<CurveKind>(settings.curveKind);
  request.sizeA = settings.sizeA;
  request.sizeB = settings.sizeB;
  request.unitIsMm = settings.unitIsMm == 1;
  request.percent = settings.percent;
  request.scale = Scale{settings.scaleWidth, settings.scaleHeight};
  request.paper = static_cast<PaperSize>(settings.pageSize - kPageSizes);
  request.format = static_cast<OutputFormat>(settings.outputFormat);
  request.title = settings.title;
  request.captionOn = settings.captionOn != 0;
  request.path = settings.outputFolder + "/" + settings.fileName;
  // The points live for the whole run: the request shares them, not owns them.
  if (settings.curveKind == CsvCurve) request.points = std::shared_ptr<const CurvePoints>(
      std::shared_ptr<const CurvePoints>(), &csvPoints);
  return request;
}
