// The effects on fighters in a real battle from the start-up, headless: a regular dude, a cleric
// and a dentist against ten test pups. Thrown fighters that land stunned show their stars,
// linked through their stun_instance; the cleric's pulse shows the healing effect on the dudes it
// heals; the dentist's novocaine shows one ring per fighter carrying it; hits show their
// impacts, never more than 30 and always as many as counted, and blocks their shields, as many
// as counted. A frame with stars and one with healing are drawn offscreen and saved as PNG
// files for a look.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/effects/eff_novocaine.h"
#include "src/combat/effects/eff_stunned.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/o_body_sprite.h"
#include "src/items/relics.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class FighterMarksBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    render_close();
  }
  skirmada::testing::OffscreenBattle screen_;
};

// Stars shown on a stunned fighter that links them; grown tells whether one has shown for a
// fifth of a second.
int linked_stars(bool& grown) {
  int n = 0;
  with<eff_stunned>(eff_stunned_object(), [&](eff_stunned& e) {
    const o_combatant* f = combatant_instance(e.instance_target);
    if (f && !static_cast<bool>(e.finished) && f->stun_timer > 0 &&
        f->stun_instance.same(e.id.value())) {
      ++n;
      grown = grown || e.timer > Value(0.2);
    }
  });
  return n;
}

// Healing effects running on a dude, listed under it; risen tells whether one has run for a
// fifth of a second.
int listed_healings(bool& risen) {
  int n = 0;
  with<eff_healing>(eff_healing_object(), [&](eff_healing& e) {
    const o_combatant* f = combatant_instance(e.instance_target);
    if (!f || f->team != 0) return;
    const Value list = struct_get(INSTANCE_HEALING_EFFECTS, string(e.instance_target));
    for (int i = 0; i < array_length(list); ++i) {
      if (array_get(list, i).same(e.id.value())) ++n;
    }
    risen = risen || (e.timer > Value(0.2) && e.timer < Value(0.35));
  });
  return n;
}

// Novocaine rings on fighters carrying the buff; fails the test on a second ring for a fighter.
int novocaine_rings() {
  int n = 0;
  std::set<double> fighters;
  with<eff_novocaine>(eff_novocaine_object(), [&](eff_novocaine& e) {
    const o_combatant* f = combatant_instance(e.instance_target);
    if (!f) return;
    EXPECT_TRUE(fighters.insert(real(e.instance_target)).second);
    EXPECT_EQ(e.buff_id, Value("novocaine"));
    if (entity_get_buff_stacks(f->combatant_id, "novocaine") > Value(0)) ++n;
  });
  return n;
}

TEST_F(FighterMarksBattle, StunsHealsAndHitsShowTheirEffects) {
  skirmada::testing::round_one_launch(7, [this] { screen_.drawing(true); });
  screen_.drawing(false);
  dude_generate("cleric");
  dude_generate("dentist");
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  int stars = 0, healings = 0, rings = 0, impacts_seen = 0, frames = 0;
  bool stars_saved = false, healing_saved = false;
  while (frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    ++frames;
    int impacts = 0;
    with<eff_impact>(eff_impact_object(), [&](eff_impact&) { ++impacts; });
    ASSERT_LE(impacts, 30);
    ASSERT_EQ(Value(impacts), NUM_HIT_INSTANCES) << "frame " << frames;
    impacts_seen += impacts > 0;
    bool grown = false, risen = false;
    stars += linked_stars(grown) > 0;
    healings += listed_healings(risen) > 0;
    rings += novocaine_rings() > 0;
    if (grown && !stars_saved) stars_saved = screen_.save("skirmada_fighter_marks", "stun.png");
    if (risen && !healing_saved) {
      healing_saved = screen_.save("skirmada_fighter_marks", "healing.png");
    }
  }
  EXPECT_GT(impacts_seen, 0);
  EXPECT_GT(stars, 0);
  EXPECT_GT(healings, 0);
  EXPECT_GT(rings, 0);
  EXPECT_TRUE(stars_saved);
  EXPECT_TRUE(healing_saved);
  // The battle room takes every effect with it and the next battle starts with none counted.
  room_goto(room_user_transition());
  game_frames(1);
  EXPECT_EQ(instance_number(eff_stunned_object()), 0);
  EXPECT_EQ(instance_number(eff_healing_object()), 0);
  EXPECT_EQ(instance_number(eff_impact_object()), 0);
}

// A dude that blocks every attack of the pups around him: they hit him many times within the
// 0.6 seconds of one shield, so most blocks restart the running shield. The count of shields
// stays the number on show, so shields keep showing to the end of the battle.
TEST_F(FighterMarksBattle, BlocksCountOnlyTheShieldsOnShow) {
  skirmada::testing::round_one_launch(11);
  const Value shield = assets_sprite_find("sp_block");
  int frame = 0, frames_shown = 0, last_shown = 0, miscounted = 0;
  skirmada::testing::round_one_fight([&] {
    ++frame;
    with<o_combatant>(o_combatant_object(), [](o_combatant& f) {
      if (f.team == Value(0)) f.block_realtime = 1;
    });
    int shown = 0;
    with<o_body_sprite>(o_body_sprite_object(),
                        [&](o_body_sprite& e) { shown += e.sprite_index == shield; });
    if (miscounted == 0 && Value(shown) != NUM_BLOCK_INSTANCES) miscounted = frame;
    if (shown > 0) {
      ++frames_shown;
      last_shown = frame;
    }
  });
  EXPECT_EQ(miscounted, 0) << "the count of shields left the number on show";
  EXPECT_GT(frames_shown, 60);
  EXPECT_GT(last_shown, frame / 2) << "the shields stopped showing early in the battle";
}

// Runs frames, at most max_frames, until the fighter shows running stars that it links.
bool stars_shown_on(const Value& fighter, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    game_frames(1);
    bool shown = false;
    with<eff_stunned>(eff_stunned_object(), [&](eff_stunned& e) {
      shown = shown || (e.instance_target.same(fighter) && !static_cast<bool>(e.finished) &&
                        combatant_instance(fighter)->stun_instance.same(e.id.value()));
    });
    if (shown) return true;
  }
  return false;
}

// A stun that something else than its own countdown ends (a revive in place, a relic that plants
// a thrown dude's feet, the lasso's pull; the teleports do the same) leaves the fighter free to
// show the stars of its next stun.
TEST_F(FighterMarksBattle, EveryStunShowsStarsWhateverEndedTheLastOne) {
  struct Case {
    const char* name;
    bool on_dude;
    const char* relic;  // owned for the case, its chance made certain
    const char* chance;
    // Ends the running stun of the fighter; the dude is the other fighter of the case.
    std::function<void(o_combatant& stunned, o_combatant& dude)> end;
  };
  const Case cases[] = {
      {"a save at the knock-out", true, "smelling_salts", "recovery_chance",
       [](o_combatant& f, o_combatant&) {
         combatant_hp_set(f.combatant_struct, 0);
         ASSERT_TRUE(game_run_until([&] { return f.stun_timer <= Value(0); }, 120));
         EXPECT_FALSE(f.knocked_out);
       }},
      {"planted feet after a throw", true, "r_bullet_time", "chance",
       [](o_combatant& f, o_combatant&) {
         f.get_thrown(0);
         EXPECT_TRUE(f.stun_timer <= Value(0));
       }},
      {"the lasso's pull", false, nullptr, nullptr,
       [](o_combatant& f, o_combatant& dude) {
         auto* lasso = instance_get<o_lasso>(instance_create(o_lasso_object()));
         lasso->source_instance = dude.id.value();
         lasso->target_instance = f.id.value();
         lasso->state = 2;  // caught: the pull follows
         ASSERT_TRUE(game_run_until([&] { return f.stun_timer <= Value(0); }, 60));
         ASSERT_TRUE(game_run_until([&] { return f.dash_target == Value(noone); }, 300));
       }},
      // The pull comes after the pup's step; a stun before its next step follows at once.
      {"the lasso's pull, then a stun at the next gameplay step", false, nullptr, nullptr,
       [](o_combatant& f, o_combatant& dude) {
         auto* lasso = instance_get<o_lasso>(instance_create(o_lasso_object()));
         lasso->source_instance = dude.id.value();
         lasso->target_instance = f.id.value();
         lasso->state = 2;
         const Value pup = f.id.value();
         // The listener stays on the bus for the rest of the battle.
         const auto stunned_again = std::make_shared<bool>(false);
         skirmada::testing::bus_listen("on_gameplay_step",
                                       function_value([stunned_again, pup](const Value&, Args) {
                                         o_combatant* p = combatant_instance(pup);
                                         if (!*stunned_again && p && p->stun_timer <= Value(0)) {
                                           *stunned_again = true;
                                           stun_target(pup, 1, 5);
                                         }
                                         return Value();
                                       }));
         ASSERT_TRUE(game_run_until([&] { return *stunned_again; }, 60));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skirmada::testing::round_one_launch(7);
    dude_generate("basic");  // so that a knock-out does not end the battle
    if (c.relic) {
      relic_acquire(c.relic);
      struct_set(relic_get_variables(c.relic), c.chance, 1);
    }
    room_goto(room_battle());
    game_frames(30);
    ASSERT_EQ(room(), room_battle());
    o_dude* dude = nullptr;
    o_combatant* pup = nullptr;
    with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      if (f.team == Value(0) && !dude) dude = instance_get<o_dude>(f.id.value());
      if (f.team != Value(0) && !pup) pup = &f;
    });
    ASSERT_TRUE(dude && pup);
    o_combatant& stunned = c.on_dude ? *dude : *pup;
    const Value id = stunned.id.value();
    stun_target(id, 1, 5);
    ASSERT_TRUE(stars_shown_on(id, 120)) << "the first stun shows no stars";
    c.end(stunned, *dude);
    if (::testing::Test::HasFatalFailure()) return;
    game_frames(5);
    ASSERT_TRUE(instance_exists(id));
    stun_target(id, 1, 5);
    EXPECT_TRUE(stars_shown_on(id, 120)) << "the stun after the ended one shows no stars";
  }
}

}  // namespace
