// The build's version lines and the short numeric date in each language's convention.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_game_version_display.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(GameVersionDisplay, TheDateFollowsTheInterfaceLanguage) {
  const double date = date_create_datetime(2026, 3, 5, 12, 0, 0);
  struct Case {
    int language;
    const char* text;
  };
  const Case cases[] = {
      {0, "3/5/2026"},     {1, "5.3.2026"},   {2, "05/03/2026"},  {3, "5/3/2026"},
      {4, "5/3/2026"},     {6, "05.03.2026"}, {7, "05/03/2026"},  {9, "2026/3/5"},
      {10, "2026. 3. 5."}, {12, "5.03.2026"}, {13, "05.03.2026"}, {14, "3/5/2026"},
  };
  const Value before = LOCTEXT->current_language;
  for (const Case& c : cases) {
    LOCTEXT->current_language = c.language;
    EXPECT_EQ(date_to_text(date), c.text) << c.language;
  }
  LOCTEXT->current_language = before;
}

TEST(GameVersionDisplay, SevenLinesWithTheOriginFromTheAlignment) {
  const Value right = qlp_tl_game_version_display("T", array_of({2, 0}), 16777215, 1);
  EXPECT_EQ(right["id"], Value("game_version_display"));
  EXPECT_EQ(right["origin"][0], Value(1));
  EXPECT_EQ(right["origin"][1], Value(0));
  ASSERT_EQ(array_length(right["cells"]), 7u);
  const std::string third = string(right["cells"][2]["renderers"]["text"]);
  EXPECT_EQ(third.rfind("T v", 0), 0u) << third;
  // The detail lines: 0.8 of the scale, the colour dimmed to 0.7.
  const Value detail = right["cells"][4]["template"]["renderers"];
  EXPECT_EQ(detail["scale"], Value(0.8));
  const Value centred = qlp_tl_game_version_display("T", array_of({1, 1}), 16777215, 1);
  EXPECT_EQ(centred["origin"][0], Value(0.5));
  EXPECT_EQ(centred["origin"][1], Value(0.5));
}

}  // namespace
