// The status sentence of a result, made in one place for every front end:
// the sheets counted in the right number, the extras drawn beside the curve
// listed after the file (and its sheets), a note last, and a refusal as it
// stands.
#include "output/file_result.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FileResult Created(int sheets, const ExtrasCount& extras, const std::string& note = "") {
  FileResult result = CreatedFile("/jobs/out/arch.pdf");
  result.sheets = sheets;
  result.sheetPaper = "A4";
  result.extras = extras;
  result.note = note;
  return result;
}

TEST(FileResult, StatusTextNamesSheetsAndExtras) {
  const struct {
    const char* what;
    FileResult result;
    const char* status;
  } cases[] = {
      {"a plain curve", Created(0, {}), "Created file /jobs/out/arch.pdf"},
      {"one sheet is one", Created(1, {}),
       "Created file /jobs/out/arch.pdf: 1 sheet of A4 and an assembly page"},
      {"more sheets", Created(6, {}),
       "Created file /jobs/out/arch.pdf: 6 sheets of A4 and an assembly page"},
      {"one offset", Created(0, {1, false, 0, false}),
       "Created file /jobs/out/arch.pdf with an offset"},
      {"offsets and a former", Created(0, {2, true, 0, false}),
       "Created file /jobs/out/arch.pdf with 2 offsets and a former"},
      {"every extra, after the sheets", Created(6, {4, true, 9, true}),
       "Created file /jobs/out/arch.pdf: 6 sheets of A4 and an assembly page, with 4 offsets, "
       "a former, the marks of 9 parts and a station table"},
      {"marks alone, and the note last", Created(0, {0, false, 7, false}, "rows by parameter"),
       "Created file /jobs/out/arch.pdf with the marks of 7 parts (rows by parameter)"},
      {"a refusal as it stands", RefusedFile("Width must be from 1 to 10000 mm"),
       "Width must be from 1 to 10000 mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusText(c.result), c.status) << c.what;
}

TEST(FileResult, ExtrasTextIsEmptyForNone) {
  EXPECT_EQ(ExtrasText(ExtrasCount()), "");
  EXPECT_EQ(ExtrasText({0, true, 0, true}), "a former and a station table");
  EXPECT_EQ(ExtrasText({1, false, 0, false, 15}), "an offset and 15 voussoirs");
  EXPECT_EQ(ExtrasText({1, false, 0, true, -1}),
            "an offset, the voussoirs of its course and a station table");
}

}  // namespace
