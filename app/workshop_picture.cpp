/*
 * Builds the workshop's picture of a request in two stages: first the drawing in mm with its
 * bounds and page plan, then the same lines mapped to pixels for one preview box. MappingIn fits
 * either the sheet grid or the bounds of the lines into the box, and MergeLines uses that mapping
 * to fill one screen line per drawing piece. CurveAlonePicture gives a quick picture without
 * extras or plan; WholePicture adds the plan, the refusal and the ring's line. Everything is
 * worked out from the arguments, with no state kept between calls.
 */
#include "app/workshop_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/job_refusal.h"
#include "drawing/roles.h"
#include "request/arch_ring.h"
#include "request/curve_requests.h"
#include "request/request_drawing.h"

namespace {

PointBounds LinesBounds(const Drawing& drawing) {
  // CurvePiece needs a drawing with pieces, so an empty one is answered first.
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
  // The picture's refusal stays "" here: the missing pieces alone show that the request was
  // refused, and callers that need the reason ask RequestRefusal.
  if (!RequestRefusal(request).empty()) return;
  // The template's drawing is in mm for every kind.
  Drawing drawing;
  picture->refusal = DrawingOf(request, kTemplateRule, &drawing);
  if (!picture->refusal.empty()) return;
  picture->drawing = std::move(drawing);
  picture->lines = LinesBounds(picture->drawing);
}

// The whole grid of sheets, mm: as wide as its columns' steps and one overlap.
SheetWindow GridRegion(const SheetGrid& grid) {
  // Three columns at a step of 190 with an overlap of 10 give a width of 3 * 190 + 10 = 580.
  return {grid.left, grid.bottom, grid.left + grid.columns * grid.StepX() + grid.overlap,
          grid.bottom + grid.rows * grid.StepY() + grid.overlap};
}

SheetWindow RegionOf(const PreviewPicture& picture) {
  if (ShowsSheets(picture.plan)) return GridRegion(picture.plan.grid);
  // PointBounds lists both x values before the y values, SheetWindow goes left, bottom, right,
  // top: the fields are reordered here.
  const PointBounds& b = picture.lines;
  return {b.minX, b.minY, b.maxX, b.maxY};
}

}  // namespace

bool ShowsSheets(const PagePlan& plan) {
  return plan.layout == PageLayout::Sheets && plan.refusal.empty();
}

PreviewMapping MappingIn(const PreviewPicture& picture, const PreviewBox& box) {
  PreviewMapping m{0, 0, 0, 0, 0};
  if (picture.drawing.pieces.empty()) return m;
  const SheetWindow region = RegionOf(picture);
  const double margin = kPictureMargin;
  // A box of 420 by 244 leaves 400 by 200. A region of 1000 by 400 mm then gives kx 0.4 and ky
  // 0.5, so k is 0.4; its height takes 160 pixels, and y0, its bottom edge, lies at box.y + 190.
  const double roomW = box.w - 2.0 * margin, roomH = box.h - 2.0 * margin - kBarRoom;
  const double width = region.right - region.left, height = region.top - region.bottom;
  // A curve without extent one way is fitted by the other.
  const double kx = width > 0 ? roomW / width : INFINITY;
  const double ky = height > 0 ? roomH / height : INFINITY;
  const double k = std::min(kx, ky);
  // A region without any extent leaves k infinite. The room is tested as well, because a region
  // flat one way gets a finite k from the other side even when its own side has no room.
  if (!std::isfinite(k) || k <= 0 || roomW <= 0 || roomH <= 0) return m;
  m.left = region.left;
  m.bottom = region.bottom;
  m.x0 = box.x + margin + (roomW - width * k) / 2;
  m.y0 = box.y + margin + roomH - (roomH - height * k) / 2;
  m.pixelsPerMm = k;
  return m;
}

bool DrawnAsLine(Role role) {
  return role == Role::Curve || role == Role::Offset || role == Role::Former ||
         role == Role::Voussoir;
}

void MergeLines(const PreviewPicture& picture, const PreviewBox& box,
                std::vector<CurvePoints>* screen) {
  const std::vector<DrawingPiece>& pieces = picture.drawing.pieces;
  // The buffers only grow, and the loop below runs over all of them: lines left from a picture
  // with more pieces get count 0 instead of being shown again. Line i always belongs to piece i.
  if (screen->size() < pieces.size()) screen->resize(pieces.size());
  const PreviewMapping m = MappingIn(picture, box);
  const PreviewFit fit = m.Fit();
  for (std::size_t i = 0; i < screen->size(); ++i) {
    CurvePoints& line = (*screen)[i];
    line.count = 0;
    if (i < pieces.size() && DrawnAsLine(pieces[i].role) && m.pixelsPerMm > 0)
      MergedPreview(pieces[i].points, fit, &line);
  }
}

PreviewPicture PictureOf(const CurveRequest& request) {
  PreviewPicture picture;
  picture.plan = PlanPages(request);
  DrawInto(request, &picture);
  return picture;
}

// Must agree with the fields CurveAlonePicture clears: a new extra belongs in both.
bool HasExtras(const CurveRequest& request) {
  return !request.offsets.empty() || request.formerBase != 0 || request.divisions != 0 ||
         request.stationSpacing != 0 || AsksVoussoirs(request);
}

JobPicture CurveAlonePicture(const CurveRequest& request, const PreviewBox& box) {
  CurveRequest alone = request;
  alone.offsets.clear();
  alone.formerBase = 0;
  alone.divisions = 0;
  alone.stationSpacing = 0;
  alone.voussoirs = 0;
  alone.course = 0;
  JobPicture job;
  DrawInto(alone, &job.picture);
  job.box = box;
  MergeLines(job.picture, box, &job.screen);
  return job;
}

namespace {

// The ring's facts of the request, or why there are none; "" when it asks
// for none or is refused already.
std::string RingLineOf(const CurveRequest& request) {
  if (!RequestRefusal(request).empty()) return std::string();
  std::vector<CurveFact> facts;
  const std::string refusal = RingFactsOf(request, &facts);
  return refusal.empty() ? FactsLine(facts, request.unitIsMm) : refusal;
}

}  // namespace

JobPicture WholePicture(const CurveRequest& request, const PreviewBox& box) {
  JobPicture job;
  job.picture = PictureOf(request);
  job.whole = true;
  job.box = box;
  MergeLines(job.picture, box, &job.screen);
  // A request refused by RequestRefusal keeps an empty refusal here; the window puts its own
  // ranges' refusal before this one (StatusOf, KnownJobRefusal).
  if (RequestRefusal(request).empty())
    job.refusal = RefusalBeyondRanges(request, !job.picture.refusal.empty(), job.picture.plan);
  job.ringLine = RingLineOf(request);
  return job;
}
