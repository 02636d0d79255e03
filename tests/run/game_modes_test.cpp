// The game modes: the four records with their text keys and icons, the ensemble mode's unlock at
// 75 discoveries, the per-tier ensemble caches and the current mode's top-bar frame.

#include <gtest/gtest.h>

#include <string>

#include "src/ranch/ranch_sidebar_sizes.h"
#include "tests/run/run_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Pins down the registered game modes: their order, text keys, English texts, icons, unlock rule
// and top-bar frame. The tests look modes up by id through the gamemode functions, which read
// shared globals such as GAME_MODES, GAME_MODE and LOCTEXT. The discovered helper rebuilds the
// tier 1 collectible records, which the unlock check then counts. An unknown id or a mode with no
// icon has to give a plain fallback answer instead of failing.
class GameModes : public RunTest {
 protected:
  // n discovered collectibles among 100 collectible ids.
  static void discovered(int n) {
    // The id list and the tier 1 record both start afresh, so a second call neither doubles the
    // 100 ids nor keeps discoveries from the call before.
    COLLECTIBLE_IDS = engine::array_create(0);
    engine::array_set(COLLECTIBLES_BY_TIER, 1, engine::struct_create());
    for (int i = 0; i < 100; ++i) {
      const std::string id = "thing_" + std::to_string(i);
      engine::array_push(COLLECTIBLE_IDS, Value(id));
      if (i < n) discover(id);
    }
    collectible_count_cache_invalidate(1);  // the records were written behind the counts
  }
};

TEST_F(GameModes, TheFourModesCarryTheirTextKeysEnglishTextsAndIcons) {
  const struct {
    const char *id, *name, *description_start;
  } cases[] = {{"classic", "Standard", "Post Flyers, assemble"},
               {"daily_challenge", "The Daily Dude", "Every day, a new team"},
               {"rematch", "Rematch", "Go again with your most recent full team!"},
               {"custom", "Ensemble", "Assemble your DREAM TEAM"}};
  // The lists are compared in order, so this fixes the order of the modes as well as the set of
  // ids.
  EXPECT_EQ(engine::struct_get_names_list(GAME_MODES),
            (std::vector<std::string>{"classic", "daily_challenge", "rematch", "custom"}));
  std::vector<Value> icons;
  for (const auto& c : cases) {
    const Value mode = gamemode_get_info(c.id);
    ASSERT_TRUE(engine::struct_cast<GameMode>(mode)) << c.id;
    EXPECT_EQ(str(mode["name"]), std::string("game_mode_") + c.id + "_name");
    EXPECT_EQ(str(mode["description"]), std::string("game_mode_") + c.id + "_description");
    EXPECT_EQ(gamemode_get_name(c.id), c.name);
    // rfind with position 0 can match only at the very start, so a result of 0 means the
    // description begins with this text.
    EXPECT_EQ(gamemode_get_description(c.id).rfind(c.description_start, 0), 0u) << c.id;
    EXPECT_NE(gamemode_get_icon(c.id), Value(-1)) << c.id;
    // Each icon is compared with those of the modes before it, which makes all four pairwise
    // different.
    for (const Value& other : icons) EXPECT_NE(gamemode_get_icon(c.id), other) << c.id;
    icons.push_back(gamemode_get_icon(c.id));
  }
  // The info entries hold a note for each text key. The note on a name quotes the mode's
  // description, and the note on a description quotes the mode's name.
  const Value note = engine::struct_get(LOCTEXT->info, "game_mode_rematch_name")["description"];
  EXPECT_EQ(str(note).rfind("The name of a game mode with the description: Go again", 0), 0u);
  EXPECT_EQ(str(engine::struct_get(LOCTEXT->info, "game_mode_custom_description")["description"]),
            "The description of a game mode called: Ensemble");
  // An id that was never registered gives undefined, the icon -1 and a locked mode.
  EXPECT_TRUE(gamemode_get_info("speedrun").is_undefined());
  EXPECT_EQ(gamemode_get_icon("speedrun"), Value(-1));
  EXPECT_FALSE(gamemode_is_unlocked("speedrun"));
}

TEST_F(GameModes, ANameFollowsTheLanguageAndTheSortKeyStaysOnGameModes) {
  init_game_modes();
  EXPECT_EQ(str(LOCTEXT->sort_key_default), "game_modes");
  // Only one key gets a text in language 1. The daily challenge must then follow the language,
  // while rematch has nothing there and falls back to English.
  engine::struct_set(LOCTEXT->text.at(1), "game_mode_daily_challenge_name", "Der Tagestyp");
  LOCTEXT->current_language = 1;
  EXPECT_EQ(gamemode_get_name("daily_challenge"), "Der Tagestyp");
  EXPECT_EQ(gamemode_get_name("rematch"), "Rematch");  // untranslated: English
}

TEST_F(GameModes, TheEnsembleModeUnlocksAtSeventyFiveDiscoveriesTheOthersAtOnce) {
  EXPECT_EQ(gamemode_get_info("custom")["discoveries_required"], Value(75));
  const struct {
    int discovered;
    bool custom;
  } cases[] = {{0, false}, {74, false}, {75, true}, {100, true}};
  for (const auto& c : cases) {
    discovered(c.discovered);
    EXPECT_EQ(gamemode_is_unlocked("custom"), c.custom) << c.discovered;
    for (const char* other : {"classic", "daily_challenge", "rematch"}) {
      EXPECT_TRUE(gamemode_is_unlocked(other)) << other << " " << c.discovered;
    }
  }
}

TEST_F(GameModes, EveryTierIndexGetsItsOwnEmptyEnsembleCache) {
  ASSERT_EQ(engine::array_length(ENSEMBLE_FLYERS_CACHE_BY_TIER), 4);
  for (int64_t i = 0; i < 4; ++i) {
    const Value cache = ENSEMBLE_FLYERS_CACHE_BY_TIER.at(i);
    ASSERT_TRUE(cache.is_array());
    EXPECT_EQ(engine::array_length(cache), 0);
    // same() asks whether two values are one array. If one array were shared by the tiers, flyers
    // cached for one tier would show up in another, and two empty arrays would not reveal it by
    // their contents.
    if (i > 0) {
      EXPECT_FALSE(cache.same(ENSEMBLE_FLYERS_CACHE_BY_TIER.at(i - 1)));
    }
  }
}

TEST_F(GameModes, TheTopBarFrameShowsTheCurrentModesIconOrNothingWithoutOne) {
  GAME_MODE = "rematch";
  const Value frame = game_mode_frame();
  ASSERT_TRUE(frame.is_struct_value());
  EXPECT_EQ(frame["size"], RANCH_TOP_BAR_HEIGHT * 0.6);
  const Value renderer = frame["renderers"];
  // The frame draws the icon and nothing else, so sprite has to be its only renderer.
  EXPECT_EQ(engine::struct_get_names_list(renderer), std::vector<std::string>{"sprite"});
  EXPECT_TRUE(renderer["sprite"].same(gamemode_get_icon("rematch")));
  // This mode is built with undefined in place of an icon, so its lookup answers -1 and the whole
  // frame is left out, not drawn with an invalid sprite.
  engine::struct_new<GameMode>(Value("plain"), Value("Plain"), engine::undefined, Value("None."));
  GAME_MODE = "plain";
  EXPECT_EQ(gamemode_get_icon("plain"), Value(-1));
  EXPECT_TRUE(game_mode_frame().is_undefined());
}

}  // namespace
}  // namespace skirmada::testing
