// The build's version lines and the short numeric date in each language's convention.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "src/graphics/color_functions.h"
#include "src/platform/platform_checks.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_game_version_display.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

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

class AttachedVersionDisplay : public TrellaneTest {};

// A screen attaches the display with the defaults: seven text lines in a column, the four main
// lines in the header font at the default scale, the three detail lines smaller and dimmer.
TEST_F(AttachedVersionDisplay, TheDefaultsReachEveryLineOfTheAttachedColumn) {
  tl_parse(def({{"id", "screen"}, {"size", pair(1200, 800)}}));
  const Value header_before = FONT_HEADER;
  FONT_HEADER = 3;  // a font handle of its own, so that the lines show they take it
  const Value definition = qlp_tl_game_version_display("Game");
  EXPECT_EQ(json_stringify(definition["origin"]), "[0,0]");
  tl_attach("screen", definition);
  Trellane& column = frame("game_version_display");
  ASSERT_EQ(array_length(column.cells), 7);
  const double scale = font_get_scale_for_pt(on_small_screen() ? 26 : 24, FONT_REGULAR);
  for (int i = 0; i < 7; ++i) {
    const Trellane& row = *struct_cast<Trellane>(column.cells.at(i));
    const auto& text = *struct_cast<TrellaneTextRenderer>(row.renderers.at(0));
    const bool detail = i >= 4;
    EXPECT_EQ(text.font, FONT_HEADER) << i;
    EXPECT_DOUBLE_EQ(num(text.scale), detail ? scale * 0.8 : scale) << i;
    EXPECT_EQ(text.color, Value(detail ? color_change(16777215, 0.7) : 16777215.0)) << i;
    EXPECT_EQ(json_stringify(text.alignment), "[0,0]") << i;
  }
  const auto& last = *struct_cast<TrellaneTextRenderer>(
      struct_cast<Trellane>(column.cells.at(6))->renderers.at(0));
  EXPECT_EQ(last.text, Value("Optimized: Yes"));
  FONT_HEADER = header_before;
}

// The display's id is fixed: a second one while the first is registered is refused, and the
// first stays; once the first is destroyed the next one registers.
TEST_F(AttachedVersionDisplay, ASecondDisplayWhileTheFirstIsRegisteredIsRefused) {
  tl_parse(qlp_tl_game_version_display("Game"));
  const Value first = tl_get_frame("game_version_display");
  EXPECT_EQ(error_of([] { tl_parse(qlp_tl_game_version_display("Other")); }),
            "A trellane with ID game_version_display already exists! ");
  EXPECT_TRUE(tl_get_frame("game_version_display").same(first));
  tl_destroy("game_version_display");
  tl_parse(qlp_tl_game_version_display("Other"));
  EXPECT_TRUE(tl_exists("game_version_display"));
}

}  // namespace
