// A battle from the real start-up, headless, of one pirate, two assassins, one cowboy and three
// regular dudes against toddlers: at combat start the pirate taunts the nearest unlocked enemies
// within 800; he drinks on his first combat frame and then every 5 seconds of play; the
// assassins' hits stack Toxin up to 3; the cowboy's first charge comes 0.05 to 3.05 seconds in
// and lassoes the farthest free roster dude, who dashes to him. The same seed gives the same
// battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/date.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/visual_effects.h"
#include "src/items/relics.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Outcome {
  double state = -1;
  int frames = 0;
  std::string hit_points;
  // Taunts: enemies locked onto the pirate right after his taunt, and those the rule expects.
  std::vector<std::string> taunted, expected_taunted;
  // The pirate's drinks: the combat frame of the first (the first is the frame combat starts
  // in), whether it gave him the Rum buff, and the seconds of play (slowed) between two.
  int first_drink_frame = -1;
  bool first_drink_buffed = false;
  std::vector<double> drink_gaps;
  double most_rum_stacks = 0;
  // The most Toxin stacks seen on one enemy, and the enemies that carried any.
  double most_toxin = 0;
  int poisoned = 0;
  // The cowboy: his first charge's time, his first lasso's time and target, the farthest
  // eligible gap then and the target's, and whether the target dashed to him.
  double first_charge = -1, first_lasso = -1;
  double target_gap = -1, farthest_gap = -1;
  bool target_dashed_to_cowboy = false;
  int lassos = 0;  // the most lassos out at once
};

o_combatant* first_of_type(const char* type) {
  o_combatant* found = nullptr;
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    if (f.type == Value(type)) found = &f;
    return found == nullptr;
  });
  return found;
}

double gap(const o_combatant& a, const o_combatant& b) {
  return point_distance(a.x, a.y, b.x, b.y) - (a.radius + b.radius);
}

class ActionStartersBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    RELICS_OWNED = struct_create();
    engine_reset();
  }

  // The battle against `enemies` records of the enemy type.
  static Outcome run(double seed, const char* enemy, int enemies) {
    date_set_clock([] { return skirmada::testing::kRoundOneUnixTime; });
    skirmada::testing::fresh_launch();
    // Set once when the program starts, against the UI clock that a launch starts again.
    DEATH_PULSE_TIMESTAMP = 0;
    EXPECT_TRUE(skirmada::testing::user_transition_entered());
    random_set_seed(seed);
    WEEK = 1;
    zuvov_clear();
    for (const char* type :
         {"pirate", "assassin", "assassin", "western", "basic", "basic", "basic"}) {
      dude_generate(type);
    }
    animals_clear();
    if (!animal_type_get(enemy).is_struct_value()) {
      // A sturdy test type; the registry of a launch before this one may still hold its template.
      struct_remove(STAT_TEMPLATES, enemy);
      struct_new<AnimalType>(Value(enemy), Value(enemy),
                             struct_create({{"hpmax", 1}, {"dps", 0.1}}));
    }
    for (int i = 0; i < enemies; ++i) animal_generate(enemy);
    ROUND_END_SCREEN = Value();
    RELICS_OWNED = struct_create();

    Outcome out;
    // At combat start, before any fighter's own start: what the pirate's taunt should take.
    Value pirate_id = noone;
    auto before_taunts = function_value([&](const Value&, Args) {
      const o_combatant* p = first_of_type("pirate");
      if (!p) return Value();
      pirate_id = p->id.value();
      struct Candidate {
        double gap;
        std::string id;
        bool stale;
      };
      std::vector<Candidate> in_range;
      with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
        if (!e.alive || real_gt(gap(e, *p), 800)) return;
        if (instance_exists(e.fixed_target)) return;
        in_range.push_back(
            {gap(e, *p), engine::string(e.id.value()), !(e.fixed_target == Value(noone))});
      });
      std::stable_sort(in_range.begin(), in_range.end(),
                       [](const Candidate& a, const Candidate& b) {
                         return a.gap + (a.stale ? 10000 : 0) < b.gap + (b.stale ? 10000 : 0);
                       });
      for (size_t i = 0; i < in_range.size() && i < 4; ++i) {
        out.expected_taunted.push_back(in_range[i].id);
      }
      std::sort(out.expected_taunted.begin(), out.expected_taunted.end());
      return Value();
    });
    auto after_taunt = function_value([&](const Value&, Args) {
      with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
        if (e.fixed_target == pirate_id) out.taunted.push_back(engine::string(e.id.value()));
      });
      std::sort(out.taunted.begin(), out.taunted.end());
      return Value();
    });

    room_goto(room_battle());
    int frames = 0, combat_frames = 0;
    bool hooked = false;
    double play = 0, last_drink = -1, cowboy_play = 0, rum_before = 0;
    while (frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
      const bool intro = room() == room_battle() && GAMEPLAY_STATE == Value(0);
      // During the intro the battle's bus is built: listen to the combat start there.
      if (intro && !hooked) {
        for (const auto& [name, cb] :
             {std::pair<const char*, Value>{"on_combat_start", before_taunts},
              {"on_combat_start_pirate", after_taunt}}) {
          Value list = struct_get(GAMEPLAY_CALLBACKS, name);
          if (!list.is_array()) {
            list = array_create(0);
            struct_set(GAMEPLAY_CALLBACKS, name, list);
          }
          array_push(list, cb);
        }
        hooked = true;
      }
      if (const o_combatant* p = first_of_type("pirate")) {
        rum_before = real(variable_instance_get(p->id, "rum_cooldown"));
      }
      if (const o_combatant* c = first_of_type("western"); c && intro) {
        out.first_charge = real(variable_instance_get(c->id, "lasso_cooldown_timer"));
      }
      game_frames(1);
      ++frames;
      if (GAMEPLAY_STATE != Value(1)) continue;
      ++combat_frames;
      const double dt = real(SLOMO_SECONDS);
      // The pirate's drinks.
      if (const o_combatant* p = first_of_type("pirate"); p && p->alive) {
        play += dt;
        if (real(variable_instance_get(p->id, "rum_cooldown")) > rum_before + 1e-9) {
          if (last_drink < 0) {
            out.first_drink_frame = combat_frames;
            out.first_drink_buffed = entity_get_buff_stacks(p->combatant_id, "b_rum") == Value(1);
          } else {
            out.drink_gaps.push_back(play - last_drink);
          }
          last_drink = play;
        }
        out.most_rum_stacks = std::max(out.most_rum_stacks,
                                       entity_get_buff_stacks(p->combatant_id, "b_rum").number());
      }
      // Toxin on the enemies.
      with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
        const double s = entity_get_buff_stacks(e.combatant_id, "a_toxin").number();
        out.most_toxin = std::max(out.most_toxin, s);
        if (s > 0) ++out.poisoned;
      });
      // The cowboy's first lasso, and its target's dash to him.
      if (const o_combatant* c = first_of_type("western"); c && c->alive) {
        cowboy_play += dt;
        if (out.first_lasso < 0 && instance_number(o_lasso_object()) > 0) {
          out.first_lasso = cowboy_play;
          const auto* l = instance_get<o_lasso>(instance_find(o_lasso_object(), 0));
          const o_combatant* t = combatant_instance(l->target_instance);
          if (t) out.target_gap = gap(*t, *c);
          with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
            if (&d == c || !real_gt(d.record_hp(), 0) || d.incapacitated) return;
            if (!(d.dash_target == Value(noone)) && &d != t) return;
            out.farthest_gap = std::max(out.farthest_gap, gap(d, *c));
          });
        }
      }
      if (out.first_lasso >= 0 && !out.target_dashed_to_cowboy) {
        with<o_lasso>(o_lasso_object(), [&](o_lasso& l) {
          const o_combatant* t = combatant_instance(l.target_instance);
          if (t && t->dash_target == l.source_instance && t->lassoed) {
            out.target_dashed_to_cowboy = true;
          }
        });
      }
      out.lassos = std::max(out.lassos, static_cast<int>(instance_number(o_lasso_object())));
    }
    out.frames = frames;
    out.state = GAMEPLAY_STATE.number();
    out.hit_points = skirmada::testing::round_one_hit_points();
    room_goto(room_user_transition());
    game_frames(1);
    return out;
  }
};

TEST_F(ActionStartersBattle, EachClassActsAsItsAbilitySaysTheSameForTheSameSeed) {
  const Outcome first = run(52, "toddler", 60);
  ASSERT_TRUE(first.state == 3 || first.state == 5) << first.state;
  std::cout << "outcome " << first.state << " after " << first.frames << " frames; taunted "
            << first.taunted.size() << " of " << first.expected_taunted.size() << ", drinks "
            << first.drink_gaps.size() + 1 << ", most toxin " << first.most_toxin << " ("
            << first.poisoned << " enemy-frames)"
            << ", first charge " << first.first_charge << " s, first lasso " << first.first_lasso
            << " s, gap " << first.target_gap << " of " << first.farthest_gap
            << ", most lassos out " << first.lassos << "\n";
  // The taunt: exactly the nearest unlocked enemies within 800, at most four (toddlers never
  // resist).
  EXPECT_LE(first.taunted.size(), 4u);
  EXPECT_EQ(first.taunted, first.expected_taunted);
  // Rum: on the first combat frame, then every 5 seconds of play, never stacked.
  EXPECT_EQ(first.first_drink_frame, 1);
  EXPECT_TRUE(first.first_drink_buffed);
  ASSERT_FALSE(first.drink_gaps.empty());
  for (double g : first.drink_gaps) EXPECT_NEAR(g, 5, 0.02);
  EXPECT_EQ(first.most_rum_stacks, 1);
  // Toxin: stacked, never beyond three. A toddler falls to its first or second hit.
  EXPECT_GE(first.most_toxin, 1);
  EXPECT_LE(first.most_toxin, 3);
  // The lasso: the first charge 0.05 to 3.05 seconds in; the first cast at it or later, at the
  // farthest eligible dude (as measured after that frame's moves), who dashes to the cowboy.
  EXPECT_GE(first.first_charge, 0.05 - 1e-9);
  EXPECT_LT(first.first_charge, 3.05);
  ASSERT_GE(first.first_lasso, 0);
  EXPECT_GE(first.first_lasso, first.first_charge - 1.0 / 60);
  EXPECT_NEAR(first.target_gap, first.farthest_gap, 40);
  EXPECT_TRUE(first.target_dashed_to_cowboy);

  const Outcome again = run(52, "toddler", 60);
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.hit_points, first.hit_points);
  EXPECT_EQ(again.taunted, first.taunted);
  EXPECT_EQ(again.drink_gaps, first.drink_gaps);
  EXPECT_EQ(again.most_toxin, first.most_toxin);
  EXPECT_EQ(again.first_lasso, first.first_lasso);
}

TEST_F(ActionStartersBattle, SturdierEnemiesCarryThreeToxinStacksAndNoMore) {
  const Outcome sturdy = run(52, "test_sturdy", 30);
  ASSERT_TRUE(sturdy.state == 3 || sturdy.state == 5) << sturdy.state;
  std::cout << "sturdy: outcome " << sturdy.state << " after " << sturdy.frames
            << " frames, drinks " << sturdy.drink_gaps.size() + 1 << ", most toxin "
            << sturdy.most_toxin << "\n";
  EXPECT_EQ(sturdy.most_toxin, 3);
  for (double g : sturdy.drink_gaps) EXPECT_NEAR(g, 5, 0.02);
  EXPECT_EQ(sturdy.most_rum_stacks, 1);
}

}  // namespace
