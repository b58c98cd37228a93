#include "app/workshop_picture.h"

#include <algorithm>
#include <utility>

#include "app/job_refusal.h"
#include "drawing/roles.h"
#include "request/curve_requests.h"
#include "request/request_drawing.h"

namespace {

PointBounds LinesBounds(const Drawing& drawing) {
  if (drawing.pieces.empty()) return {0, 0, 0, 0};
  PointBounds b = BoundsOf(CurvePiece(drawing).points);
  for (const DrawingPiece& piece : drawing.pieces) {
    if (piece.points.count <= 0 || RoleRowOf(piece.role).straight) continue;
    const PointBounds more = BoundsOf(piece.points);
    b = {std::min(b.minX, more.minX), std::max(b.maxX, more.maxX), std::min(b.minY, more.minY),
         std::max(b.maxY, more.maxY)};
  }
  return b;
}

// The drawing of the request, or no pieces when it is refused.
void DrawInto(const CurveRequest& request, PreviewPicture* picture) {
  picture->unitIsMm = request.unitIsMm;
  if (!RequestRefusal(request).empty()) return;
  // The template's drawing is in mm for every kind.
  Drawing drawing;
  picture->refusal = DrawingOf(request, kTemplateRule, &drawing);
  if (!picture->refusal.empty()) return;
  picture->drawing = std::move(drawing);
  picture->lines = LinesBounds(picture->drawing);
}

}  // namespace

PreviewPicture PictureOf(const CurveRequest& request) {
  PreviewPicture picture;
  picture.plan = PlanPages(request);
  DrawInto(request, &picture);
  return picture;
}

bool HasExtras(const CurveRequest& request) {
  return !request.offsets.empty() || request.formerBase != 0 || request.divisions != 0 ||
         request.stationSpacing != 0;
}

JobPicture CurveAlonePicture(const CurveRequest& request) {
  CurveRequest alone = request;
  alone.offsets.clear();
  alone.formerBase = 0;
  alone.divisions = 0;
  alone.stationSpacing = 0;
  JobPicture job;
  DrawInto(alone, &job.picture);
  return job;
}

JobPicture WholePicture(const CurveRequest& request) {
  JobPicture job;
  job.picture = PictureOf(request);
  job.whole = true;
  if (RequestRefusal(request).empty())
    job.refusal = RefusalBeyondRanges(request, !job.picture.refusal.empty(), job.picture.plan);
  return job;
}
