// The credits from the real start-up: the settings screen's button opens the roll, the reader of
// the per-language file, the blocks built from its entries, the scroll with its hold speed-up,
// the fonts loaded while the roll is shown, and the closes (back action, end of the roll).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/screens/credits.h"
#include "src/startup/game_globals.h"
#include "src/text/languages.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/tooltips.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;

namespace {

namespace fs = std::filesystem;

class Credits : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_)); }
  void TearDown() override {
    input_inject_mouse_button_up(0, mb_left);
    popup_tooltips_clear_all();
    file_set_included_area("");
    loctext_set_current_language(0);
    t::started_screen_close();
  }
  // The settings screen, then a click on the button before the progress reset's.
  static void open_from_settings() {
    room_goto(room_get_index("rm_settings"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("settings_list"); }, 5));
    game_frames(40);
    const Value cells = cells_of("settings_list");
    const Value housing = cells.at(static_cast<int64_t>(array_length(cells) - 2));
    ASSERT_EQ(housing["name"], Value("Housing"));
    const Value button = cells_of(housing).at(0);
    // The end of the list stands below the window: the wheel brings the button up.
    const auto y_of = [&button] {
      return real(struct_cast<TrellaneBox>(tl_frame(button["id"])->edge)->ycenter);
    };
    for (int i = 0; i < 120 && !(y_of() > 200 && y_of() < GUIHEIGHT - 200); ++i) {
      input_inject_mouse_move_gui(0, GUI_XCENTER, GUIHEIGHT / 2);
      input_inject_mouse_wheel(y_of() < 200 ? 1 : -1);
      game_frames(4);
    }
    game_frames(120);  // the list eases to its end
    ASSERT_GT(y_of(), 0);
    ASSERT_LT(y_of(), GUIHEIGHT);
    t::click(button["id"]);
  }
  // The credits' root: the single cell of the top popup; undefined while none is open.
  static Value root() {
    if (!popup_tooltip_exists()) return Value();
    const Value popup = tl_get_frame(
        POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK) - 1)));
    return t::frame_of(popup["cells"].at(0));
  }
  static Value interior() {
    const Value r = root();
    if (!r.is_struct_value() || !r["attachments"].is_array()) return Value();
    const Value frame = t::frame_of(r["attachments"].at(0));
    return frame["name"] == Value("Scrolling Interior") ? frame : Value();
  }
  static bool rolling() { return interior().is_struct_value(); }
  static double offset() { return real(interior()["properties"]["offset_y"]); }
  static double speed() { return real(interior()["properties"]["offset_speed"]); }
  // A folder of included files holding the given credits files (language code -> text).
  static void included_with(const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path dir =
        fs::temp_directory_path() / ("skirmada_credits_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "credits");
    for (const auto& [code, text] : files) {
      std::ofstream(dir / "credits" / ("credits." + code + ".json")) << text;
    }
    file_set_included_area(dir.string());
  }
  static Value entry(const std::string& kind, const std::string& text,
                     const Value& entries = undefined) {
    // Only an entry with children carries the key: an empty list would nest an empty section.
    const Value e = CreditsEntry(text, kind, text, "maiden-orange-regular-credits.ttf", entries);
    if (entries.is_undefined()) struct_remove(e, "entries");
    return e;
  }
  // The texts of a block's name frames.
  static std::vector<std::string> names_of(const Value& row) {
    std::vector<std::string> out;
    const Value cells = row["cells"];
    for (size_t i = 0; i < array_length(cells); ++i) {
      out.push_back(string(cells.at(static_cast<int64_t>(i))["renderers"].at(0)["text"]));
    }
    return out;
  }
  // A block as a kind: "row" (names), "header" (three cells with a title) or "section".
  static std::string kind_of(const Value& block) {
    if (block["cells_type"] == Value("row")) return "row";
    if (block["cells_type"] == Value("column")) return "section";
    return "header " + string(block["cells"].at(1)["renderers"].at(0)["text"]);
  }
  static std::vector<std::string> kinds_of(const Value& section) {
    std::vector<std::string> out;
    for (size_t i = 0; i < array_length(section["cells"]); ++i) {
      out.push_back(kind_of(section["cells"].at(static_cast<int64_t>(i))));
    }
    return out;
  }
  OffscreenPlatform platform_;
};

TEST_F(Credits, SettingsButtonOpensTheRollWithItsFontsAndBackClosesIt) {
  CREDITS_NAME_INDEX = 0;
  ASSERT_NO_FATAL_FAILURE(open_from_settings());
  ASSERT_TRUE(popup_tooltip_exists());
  ASSERT_TRUE(rolling());
  // The five fonts under their credits names, never the game's file names.
  EXPECT_EQ(struct_get_names_list(CREDITS_FONTS).size(), 5u);
  EXPECT_TRUE(struct_exists(CREDITS_FONTS, "pt-sans-narrow-bold-credits.ttf"));
  EXPECT_FALSE(struct_exists(CREDITS_FONTS, "PTSansNarrow-Bold.ttf"));
  EXPECT_EQ(CREDITS_FONT_REMAP["noto-sans-kr-semibold-credits.ttf"],
            Value("NotoSansKR-SemiBold.ttf"));
  // The roll has begun to climb from 600 pixels down.
  EXPECT_LT(offset(), 600);
  EXPECT_GT(offset(), 500);
  // The first name of the first opening is teal; the names alternate after it.
  const Value roll = interior();
  EXPECT_EQ(array_length(roll["cells"]), 3u);
  game_frames(120);
  EXPECT_TRUE(t::started_screen_save("skirmada_credits", "credits.png"));
  // Loading again while loaded leaves one set.
  credits_fonts_load();
  EXPECT_EQ(struct_get_names_list(CREDITS_FONTS).size(), 5u);

  trigger_back_action();
  game_frames(2);
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_FALSE(rolling());
  EXPECT_TRUE(struct_get_names_list(CREDITS_FONTS).empty());
  EXPECT_TRUE(tl_exists("settings_list"));
  // The next opening starts from the top again.
  credits_spawn();
  game_frames(2);
  EXPECT_GT(offset(), 590);
}

TEST_F(Credits, ScrollRampsToItsTopSpeedAndRunsFiveTimesAsFastWhileHeld) {
  credits_spawn();
  game_frames(1);
  for (int held = 0; held < 2; ++held) {
    if (held) {
      input_inject_mouse_move_gui(0, GUI_XCENTER, GUI_YCENTER);
      input_inject_mouse_button_down(0, mb_left);
    }
    for (int i = 0; i < 5; ++i) {
      const double y0 = offset(), v0 = speed();
      game_frame();
      ASSERT_TRUE(rolling());
      const double dt = real(TRELLANEFRAMES->seconds_delta);
      ASSERT_GT(dt, 0);
      EXPECT_NEAR(speed(), std::max(-100.0, v0 - 60 * dt), 1e-9);  // the ramp does not change
      EXPECT_NEAR(offset() - y0, speed() * dt * (held ? 5 : 1), 1e-9) << held;
    }
  }
  input_inject_mouse_button_up(0, mb_left);
  game_frames(150);  // past 5/3 seconds: steady at 100 pixels a second
  EXPECT_DOUBLE_EQ(speed(), -100);
}

TEST_F(Credits, ResolutionChangeKeepsTheRollFullHeightAndGoingOn) {
  credits_spawn();
  game_frames(30);
  const double before = offset();
  resolution_set(1280, 720);
  game_frames(3);
  ASSERT_TRUE(rolling());
  const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(root()["id"])->edge);
  EXPECT_NEAR(real(e.width), 2400, 1);
  EXPECT_NEAR(real(e.height), GUIHEIGHT, 1);
  EXPECT_NEAR(real(e.ycenter), GUI_YCENTER, 1);
  EXPECT_LT(offset(), before);
}

TEST_F(Credits, ReaderFillsParentTextsAndReadsTheCurrentLanguagesFile) {
  included_with({{"en",
                  R"({"credits":[{"kind":"role","text":"Art","entries":[
                        {"kind":"team","text":"Studio","parent_text":"stale","entries":[
                          {"kind":"contributor","text":"Ann"}]}]}],
                      "affiliations":{"not":"a list"}})"},
                 {"de", R"({"credits":[],"affiliations":[{"kind":"team","text":"Partner"}]})"},
                 {"fr", "{not json"}});
  const Value en = credits_load();
  const Value studio = en["credits"].at(0)["entries"].at(0);
  EXPECT_EQ(studio["parent_text"], Value("Art"));  // the file's value overwritten
  EXPECT_EQ(studio["entries"].at(0)["parent_text"], Value("Studio"));  // its own parent's
  EXPECT_FALSE(struct_exists(en["credits"].at(0), "parent_text"));     // top level left as it is
  // A section that is no list builds an empty section; the other still stands.
  EXPECT_EQ(array_length(_credits_section_frame(en["affiliations"])["cells"]), 0u);

  for (const int language : {1, 2, 3}) language_set_enabled(language, true);
  loctext_set_current_language(1);
  ASSERT_EQ(language_get_lk_code(), "de");
  EXPECT_EQ(credits_load()["affiliations"].at(0)["text"], Value("Partner"));
  for (const int language : {2, 3}) {  // not valid JSON; no file at all
    loctext_set_current_language(language);
    const Value model = credits_load();
    EXPECT_TRUE(model.is_struct_value());
    EXPECT_TRUE(struct_get_names_list(model).empty()) << language;
  }
}

TEST_F(Credits, SectionsPutNamesInRowsOfThreeAndNestChildrenAfterTheirLine) {
  CREDITS_NAME_INDEX = 0;
  std::vector<Value> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(entry("contributor", "n" + std::to_string(i)));
  const Value list = array_create(0);
  for (const Value& v : seven) array_push(list, v);
  const Value section = _credits_section_frame(list);
  ASSERT_EQ(kinds_of(section), (std::vector<std::string>{"row", "row", "row"}));
  EXPECT_EQ(names_of(section["cells"].at(0)), (std::vector<std::string>{"n0", "n1", "n2"}));
  EXPECT_EQ(names_of(section["cells"].at(2)), (std::vector<std::string>{"n6"}));
  // Teal first (the flag flips before the first name), then amber, alternating on.
  const Value first = section["cells"].at(0)["cells"];
  EXPECT_EQ(first.at(0)["renderers"].at(0)["color"], Value(kCreditsNameTeal));
  EXPECT_EQ(first.at(1)["renderers"].at(0)["color"], Value(kCreditsNameAmber));
  EXPECT_EQ(first.at(2)["renderers"].at(0)["color"], Value(kCreditsNameTeal));
  // The flag carries on into the next list.
  const Value next = _credits_section_frame(array_of({entry("contributor", "x")}));
  EXPECT_EQ(next["cells"].at(0)["cells"].at(0)["renderers"].at(0)["color"],
            Value(kCreditsNameAmber));

  // A name, a header, a name: both names in the one row, before the header.
  const Value mixed = _credits_section_frame(
      array_of({entry("contributor", "a"), entry("role", "Art"), entry("contributor", "b")}));
  ASSERT_EQ(kinds_of(mixed), (std::vector<std::string>{"row", "header Art"}));
  EXPECT_EQ(names_of(mixed["cells"].at(0)), (std::vector<std::string>{"a", "b"}));

  // A role's children follow its header; an entry of another kind gives only its children.
  const Value nested = _credits_section_frame(
      array_of({entry("role", "Code", array_of({entry("contributor", "c")})),
                entry("group", "ignored", array_of({entry("team", "Team")}))}));
  ASSERT_EQ(kinds_of(nested), (std::vector<std::string>{"header Code", "section", "section"}));
  EXPECT_EQ(kinds_of(nested["cells"].at(2)), (std::vector<std::string>{"header Team"}));
  // A font that names no loaded credits font draws with none.
  const Value loose =
      _credits_contributor_frame(CreditsEntry("z", "contributor", "z", "no-such-font.ttf"));
  EXPECT_TRUE(loose["renderers"].at(0)["font"].is_undefined());
  EXPECT_EQ(loose["renderers"].at(0)["color"], Value(kCreditsCream));
}

TEST_F(Credits, AnEmptyFileShowsTheLogoAloneAndTheRollClosesItselfAtItsEnd) {
  included_with({});
  loctext_set_current_language(0);
  // Fonts and sprites come from the game's own files; only the credits file is missing.
  const Value model = credits_load();
  EXPECT_TRUE(struct_get_names_list(model).empty());
  file_set_included_area("");
  language_set_enabled(1, true);
  loctext_set_current_language(1);  // a language without a credits file in the game
  credits_spawn();
  game_frames(2);
  ASSERT_TRUE(rolling());
  const Value roll = interior();
  EXPECT_TRUE(cells_of(roll).at(1)["cells"].is_array());
  EXPECT_EQ(array_length(cells_of(roll).at(1)["cells"]), 0u);
  game_frames(40);  // past the popup's pop-in
  EXPECT_TRUE(t::started_screen_save("skirmada_credits", "credits_empty.png"));
  input_inject_mouse_move_gui(0, GUI_XCENTER, GUI_YCENTER);
  input_inject_mouse_button_down(0, mb_left);
  ASSERT_TRUE(game_run_until([] { return !rolling(); }, 2000));
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_TRUE(struct_get_names_list(CREDITS_FONTS).empty());
}

}  // namespace
