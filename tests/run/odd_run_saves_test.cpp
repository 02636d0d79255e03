// Run saves of odd shapes from the real start-up: a key the loader rebuilds (the relic order, the
// collectible changes) never costs the player the run, and the play button goes on to the ranch;
// a save the run cannot come back from is refused, and the tier of its "rank" and its game mode
// stand after the clear.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/matchup.h"
#include "src/core/data/struct_fields.h"
#include "src/items/relics.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_checks.h"
#include "src/run/save_progress.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/run/odd_shapes.h"
#include "tests/run/run_save_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;
using skirmada::testing::json_of;
using skirmada::testing::OddShape;

namespace {

class OddRunSaves : public skirmada::testing::RunSaveTest {};

int notices_naming(const std::string& file) {
  int n = 0;
  for (const skirmada::testing::Toast& t : skirmada::testing::toasts_shown()) {
    if (t.text.find(file) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace

TEST_F(OddRunSaves, EachShapeIsRebuiltOrRefusedFromTheStartUp) {
  // A classic run on tier 2 at round 4 with $77, saved as the game writes it.
  new_run_start("classic", 2);
  WEEK = 4;
  CASH = 77;
  save_progress();
  const std::string good = read("Game/save_data.json");
  const auto owned_relics = [](const Value& f) {
    f.set("relics_owned", struct_create({{"helmet", 1}, {"caboose", 1}}));
  };
  const auto rebuilt_order = [] {
    EXPECT_EQ(json_of(RELIC_ACQUISITION_ORDER), "[\"helmet\",\"caboose\"]");
  };
  const auto empty_changes = [] {
    EXPECT_EQ(json_of(COLLECTIBLE_CHANGES_BY_TIER), "[{},{},{},{}]");
  };
  const auto tier_and_mode = [](double tier, const char* mode) {
    return [=] {
      EXPECT_EQ(TIER, Value(tier));
      EXPECT_EQ(GAME_MODE, Value(mode));
    };
  };
  const OddShape shapes[] = {
      {"a relic order that is a text",
       [&](const Value& f) {
         owned_relics(f);
         f.set("relic_order", "helmet");
       },
       true, rebuilt_order},
      {"a relic order that is a record",
       [&](const Value& f) {
         owned_relics(f);
         f.set("relic_order", struct_create({{"caboose", 1}}));
       },
       true, rebuilt_order},
      {"a relic order that is a number",
       [&](const Value& f) {
         owned_relics(f);
         f.set("relic_order", 3);
       },
       true, rebuilt_order},
      {"an empty relic order",
       [&](const Value& f) {
         owned_relics(f);
         f.set("relic_order", array_create(0));
       },
       true, rebuilt_order},
      {"a null relic order",
       [&](const Value& f) {
         owned_relics(f);
         f.set("relic_order", undefined);
       },
       true, rebuilt_order},
      {"collectible changes that are a record",
       [](const Value& f) {
         f.set("collectible_changes_by_tier", struct_create({{"helmet", 1}}));
       },
       true, empty_changes},
      {"collectible changes that are a text",
       [](const Value& f) { f.set("collectible_changes_by_tier", "none"); }, true, empty_changes},
      {"empty collectible changes",
       [](const Value& f) { f.set("collectible_changes_by_tier", array_create(0)); }, true,
       empty_changes},
      {"collectible changes that are a number, with the older record of the run",
       [](const Value& f) {
         f.set("collectible_changes_by_tier", 5);
         f.set("collectible_changes_this_run",
               struct_create({{"helmet", struct_create({{"discovered", true}})}}));
       },
       true,
       [] {
         EXPECT_EQ(json_of(COLLECTIBLE_CHANGES_BY_TIER),
                   "[{},{},{\"helmet\":{\"discovered\":true}},{}]");
       }},
      {"an offered matchup whose enemies are null",
       [](const Value& f) {
         f.set("matchups", json_parse(R"([{"week":4,"enemies":null,"arena_modifiers":null}])"));
       },
       true,
       [] {
         ASSERT_EQ(array_length(MATCHUPS), 1);
         EXPECT_EQ(json_of(MATCHUPS.at(0)["enemies"]), "{}");
         EXPECT_EQ(json_of(MATCHUPS.at(0)["arena_modifiers"]), "[]");
       }},
      // Refused: the run cannot come back; the tier of "rank" and the game mode stand.
      {"no round",
       [](const Value& f) {
         f.set("rank", 3);
         f.set("game_mode", "daily_challenge");
         struct_remove(f, "week");
       },
       false, tier_and_mode(3, "daily_challenge")},
      {"no cash",
       [](const Value& f) {
         f.set("rank", 3);
         f.set("game_mode", "rematch");
         struct_remove(f, "cash");
       },
       false, tier_and_mode(3, "rematch")},
      {"no roster",
       [](const Value& f) {
         f.set("game_mode", "daily_challenge");
         struct_remove(f, "zuvov");
       },
       false, tier_and_mode(2, "daily_challenge")},
      {"a roster that is a list",
       [](const Value& f) {
         f.set("rank", 3);
         f.set("zuvov", array_create(0));
       },
       false, tier_and_mode(3, "classic")},
      {"a round far past the last",
       [](const Value& f) {
         f.set("rank", 3);
         f.set("game_mode", "rematch");
         f.set("week", 1e9);
       },
       false, tier_and_mode(3, "rematch")},
      {"a rank of another kind, no round",
       [](const Value& f) {
         f.set("rank", "high");
         struct_remove(f, "week");
       },
       false, tier_and_mode(1, "classic")},
  };
  // Each shape as the main file, and as the backup under a main file cut short.
  for (const bool in_backup : {false, true}) {
    for (const OddShape& s : shapes) {
      SCOPED_TRACE(std::string(s.name) + (in_backup ? ", in the backup" : ""));
      const Value file = json_parse(good);
      s.change(file);
      fs::remove_all(dir_);
      if (in_backup) {
        put("Game/save_data.json", good.substr(0, good.size() / 2));
        put("Backup/Game/save_data.json", json_stringify(file));
      } else {
        put("Game/save_data.json", json_stringify(file));
      }
      skirmada::testing::toasts_clear();
      save_refusals_clear();
      crash();  // the start-up loads the run save
      // The refusals: the main file cut short, and a file the run cannot come back from.
      ASSERT_EQ(save_refusals().size(), (in_backup ? 1u : 0u) + (s.kept ? 0u : 1u));
      if (s.kept) {
        EXPECT_EQ(WEEK, Value(4));
        EXPECT_EQ(CASH, Value(77));
        EXPECT_EQ(TIER, Value(2));
      } else {
        EXPECT_TRUE(struct_is_empty(ZUVOV));
      }
      s.check();
      play_game();
      game_frames(1);
      // The saved run goes on at the ranch; a refused one leaves the player a new run (a player
      // without a best run past the first rounds starts it without the modal's choices).
      if (s.kept) {
        EXPECT_EQ(room(), room_ranch());
      }
      EXPECT_EQ(WEEK, Value(s.kept ? 4 : 1));
      EXPECT_EQ(NEW_RUN_MODAL_SPAWNS, Value(s.kept ? 0 : 1));
      EXPECT_EQ(notices_naming("save_data.json"), s.kept && !in_backup ? 0 : 1);
    }
  }
}
