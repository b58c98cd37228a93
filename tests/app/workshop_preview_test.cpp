// The workshop preview's picture: what is drawn beside the curve comes with
// it, and a request whose extras are refused shows nothing, as Create Curve
// writes nothing for it.
#include "app/workshop_preview.h"

#include <gtest/gtest.h>

namespace {

CurveRequest Arch() {
  CurveRequest request;
  request.kind = CircularArch;
  request.sizeA = 900;
  request.sizeB = 300;
  return request;
}

TEST(WorkshopPreview, PictureHoldsOffsetsFormerAndMarks) {
  CurveRequest request = Arch();
  request.offsets = {40, -20};
  request.formerBase = 60;
  request.divisions = 5;
  const PreviewPicture picture = PictureOf(request);
  ASSERT_FALSE(picture.drawing.pieces.empty());
  EXPECT_GT(CurvePiece(picture.drawing).points.count, 1);
  ASSERT_EQ(PiecesOf(picture.drawing, Role::Offset).size(), 2u);
  ASSERT_EQ(PiecesOf(picture.drawing, Role::Former).size(), 1u);
  EXPECT_GT(PiecesOf(picture.drawing, Role::Former)[0]->points.count, 4);
  EXPECT_EQ(PiecesOf(picture.drawing, Role::Mark).size(), 4u);
}

TEST(WorkshopPreview, RefusedExtrasShowNothing) {
  CurveRequest request = Arch();
  request.offsets = {-500};
  EXPECT_TRUE(PictureOf(request).drawing.pieces.empty());
}

}  // namespace
