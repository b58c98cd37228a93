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
  ASSERT_GT(picture.vertices.count, 1);
  ASSERT_EQ(picture.extras.offsets.size(), 2u);
  EXPECT_GT(picture.extras.former.count, 4);
  EXPECT_EQ(picture.extras.marks.size(), 4u);
}

TEST(WorkshopPreview, RefusedExtrasShowNothing) {
  CurveRequest request = Arch();
  request.offsets = {-500};
  EXPECT_EQ(PictureOf(request).vertices.count, 0);
}

}  // namespace
