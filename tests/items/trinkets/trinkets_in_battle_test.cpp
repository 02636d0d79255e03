// Trinkets in round 1 battles from the real start-up, headless: two sturdy dudes of a test type
// wield one trinket each time, and what the trinket does shows on the wielders' buffs, stats and
// stores as the battle runs through its real callbacks and stat recalculation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/graphics/resolution.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// What one frame of the battle shows: true once the trinket's effect is seen.
using Sign = std::function<bool(const std::vector<o_combatant*>& wielders)>;

// Runs a round 1 battle of the seed with the trinket on two "sturdy" dudes, for at most 15 s;
// whether the sign was seen on some frame of combat.
bool seen_in_battle(const char* trinket, double seed, const Sign& sign) {
  round_one_launch(seed);
  if (!dude_type_get("sturdy").is_struct_value()) {
    engine::struct_remove(STAT_TEMPLATES, "sturdy");
    engine::struct_new<DudeType>(Value("sturdy"), Value("Sturdy"),
                                 engine::struct_create({{"hpmax", 5000}, {"dps", 0.02}}));
  }
  dude_generate("sturdy");
  dude_generate("sturdy");
  trinkets_clear();
  trinket_acquire(Value(trinket), "sturdy");
  engine::room_goto(room_battle());
  bool seen = false;
  for (int frame = 0;
       frame < 60 * 15 && !seen && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5);
       ++frame) {
    engine::game_frames(1);
    if (GAMEPLAY_STATE != Value(1)) continue;
    std::vector<o_combatant*> wielders;
    const Value ids = dude_type_get_dude_ids("sturdy");
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(ids)); ++i) {
      if (o_combatant* f = combatant_instance(combatant_get_instance(ids.at(i)))) {
        wielders.push_back(f);
      }
    }
    seen = sign(wielders);
  }
  engine::room_goto(room_user_transition());
  engine::game_frames(1);
  trinkets_clear();
  return seen;
}

bool any_buff(const std::vector<o_combatant*>& fs, const char* buff, double at_least = 1) {
  for (o_combatant* f : fs) {
    if (engine::real(entity_get_buff_stacks(f->combatant_id, buff)) >= at_least) return true;
  }
  return false;
}

class TrinketsInBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::date_set_clock({});
    engine::engine_reset();
  }
};

TEST_F(TrinketsInBattle, EachTrinketActsThroughTheBattlesOwnCallbacks) {
  struct Case {
    const char* trinket;
    Sign sign;
  } cases[] = {
      {"tr_rage_alarm",
       [](const auto&) {
         return global_buff_get_stacks("sturdy", "tr_rage_alarm") >= 3 &&
                struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_rage_alarm") == Value(3);
       }},
      {"tr_bongos",
       [](const auto&) { return global_buff_get_stacks("sturdy", "bongos_deflection") > 0; }},
      {"r_team_jersey", [](const auto& fs) { return any_buff(fs, "r_team_jersey"); }},
      {"tr_therapy", [](const auto& fs) { return any_buff(fs, "tr_therapy", 10); }},
      {"tr_tank_treads", [](const auto& fs) { return any_buff(fs, "tr_tank_treads"); }},
      {"tr_twisted_statue",
       [](const auto& fs) { return !fs.empty() && fs[0]->toughness_realtime >= 0.3 - 1e-9; }},
      {"tr_vampiric_tattoo",
       [](const auto& fs) {
         return FACE_TATTOO_TARGET == Value("sturdy") && !fs.empty() &&
                fs[0]->deflection_realtime >= 0.1 - 1e-9;
       }},
      {"tr_smoke_cloak", [](const auto& fs) { return !fs.empty() && !fs[0]->cleavable; }},
      {"tr_crazy_straw",
       [](const auto& fs) { return !fs.empty() && fs[0]->lifesteal_realtime >= 0.1 - 1e-9; }},
      {"tr_scrubs",
       [](const auto& fs) { return !fs.empty() && fs[0]->deflection_realtime >= 0.2 - 1e-9; }},
      {"tr_rocket_pants",
       [](const auto& fs) {
         for (o_combatant* f : fs) {
           if (engine::instance_exists(f->dash_target)) return true;
         }
         return false;
       }},
      {"tr_peace_pipe",
       [](const auto& fs) {
         for (o_combatant* f : fs) {
           if (combatant_get_temp_hp_value(f->combatant_id) > 0) return true;
         }
         return false;
       }},
      {"tr_bad_credit",
       [](const auto& fs) {
         for (o_combatant* f : fs) {
           auto* store = engine::struct_cast<DamageOverTime>(f->bad_credit);
           if (store != nullptr && store->damage > Value(0)) return true;
         }
         return false;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(seen_in_battle(c.trinket, 5, c.sign)) << c.trinket;
  }
}

// The Folding Chair's second strikes land on the scoreboard under the trinket: its own name and
// icon, which the breakdown of the wielders' damage shows on its row.
TEST_F(TrinketsInBattle, FoldingChairStrikesAreCreditedToTheTrinketOnTheScoreboard) {
  Value booked;
  EXPECT_TRUE(seen_in_battle("tr_folding_chair", 5, [&](const auto&) {
    booked = engine::struct_get(
        engine::struct_get(engine::struct_get(SCOREBOARD_STATS, "sturdy"), "damage_dealt"),
        "sources");
    booked = engine::struct_get(booked, "tr_folding_chair");
    return booked.is_struct_value();
  }));
  ASSERT_TRUE(booked.is_struct_value());
  const Value chair = trinket_get_info("tr_folding_chair");
  EXPECT_EQ(booked["name"], chair["name"]);
  EXPECT_EQ(loctext(engine::string(booked["name"])), "Folding Chair");
  EXPECT_TRUE(booked["icon"].same(chair["icon"]));
  EXPECT_NE(booked["icon"], Value(-1));
}

// The Shovel's icon counts the unconscious dudes, none included: with the whole roster up the
// wielders have no cleave from it and its icon reads 0 rather than nothing.
TEST_F(TrinketsInBattle, ShovelIconShowsZeroWhileNoDudeIsUnconscious) {
  std::vector<std::string> texts;
  double stacks = -1;
  Value unconscious;
  EXPECT_TRUE(seen_in_battle("tr_shovel", 5, [&](const auto&) {
    unconscious = NUM_UNCONSCIOUS_ZUVOV;
    stacks = global_buff_get_stacks("sturdy", "tr_shovel");
    const Value ids = tl_tag_search(gameplay_frame_get_id("tr_shovel", true), true, false);
    for (const Value& id : engine::array_items(ids)) {
      texts.push_back(engine::string(tl_get_frame_properties(id)["counter_text"]));
    }
    return true;
  }));
  EXPECT_EQ(unconscious, Value(0));
  EXPECT_EQ(stacks, 0);
  EXPECT_EQ(texts, std::vector<std::string>{"0"});
}

// The window changes size mid-battle and the sidebar builds its icons again: the Airhorn's icon
// keeps the stacks it counted and goes on counting from there.
TEST_F(TrinketsInBattle, AnIconRebuiltMidBattleKeepsItsCount) {
  const auto shown = [] {
    const Value ids = tl_tag_search(gameplay_frame_get_id("tr_rage_alarm", true), true, false);
    return engine::array_length(ids) == 1 ? tl_get_frame_properties(ids.at(0))["counter_text"]
                                          : Value("<no single icon>");
  };
  Value before, after, later;
  EXPECT_TRUE(seen_in_battle("tr_rage_alarm", 5, [&](const auto&) {
    const double stacks = global_buff_get_stacks("sturdy", "tr_rage_alarm");
    if (before.is_undefined() && stacks >= 3) {
      before = shown();
      resolution_set();
      after = shown();
    }
    if (stacks < 5) return false;
    later = shown();
    return true;
  }));
  EXPECT_EQ(before, Value("3"));
  EXPECT_EQ(after, Value("3"));
  EXPECT_EQ(later, Value("5"));
}

}  // namespace
}  // namespace skirmada::testing
