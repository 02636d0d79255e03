/*
 * Lets a fighter's direct hits create healing balls, attaches each to a roster dude and bursts
 * them when their host is hurt. mutant_create_ball works on the current instance and picks the
 * host; the host's mutant_balls list links the two halves, as creation adds to it and
 * mutant_ball_check walks it to set the balls off. The relics mostly supply numbers and buff
 * records, rebuilt at round start, while one of them adds a damaging dash run by its set-up, step
 * and dash-end hooks. Those hooks share named variables on the mutant, so set-up has to run before
 * the others.
 */
#include "src/zuvov/mutant_dude.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRUnstablePlasmid("r_unstable_plasmid");
const Value kMutant("mutant");
const Value kROveractiveAmygdala("r_overactive_amygdala");

// Gives an undefined value for an empty argument list instead of reading past its end.
Value arg0(Args args) { return args.empty() ? Value() : args[0]; }

// Lays down the state that the step and dash-end hooks share. They read these variables without
// checking that they exist, so a new one belongs here too.
Value amygdala_setup(const Value& self, Args args) {
  const Value vars = self["variables"];
  with<o_combatant>(arg0(args), [&](o_combatant& m) {
    m.set("mutant_balls_burst", 0);
    m.set("mutant_ball_threshold", vars["num_balls"]);
    m.set("mutant_charging", false);
    m.set("mutant_enemies_damaged", struct_create());
    m.set("mutant_damage_amount", vars["damage"]);
  });
  return undefined;
}

// Works in three stages on each step: clear up a charge whose target is gone, start a new charge
// if enough balls have burst, then strike whoever the running dash touches. A dash begun in the
// middle stage can already strike in the same step.
Value amygdala_step(const Value& self, Args args) {
  const Value vars = self["variables"];
  with<o_combatant>(arg0(args), [&](o_combatant& m) {
    const double threshold = real(m.get("mutant_ball_threshold"));
    // A dash whose target was lost (dead, gone, invisible or untouchable) stops without its end
    // event: the charge is over all the same.
    if (static_cast<bool>(m.get("mutant_charging")) && !instance_exists(m.dash_target)) {
      m.set("mutant_enemies_damaged", struct_create());
      m.set("mutant_charging", false);
    }
    // A charge waits while another dash has a target, or while he is stunned or being knocked
    // back. The count of burst balls is kept meanwhile, so the charge is delayed and not lost.
    if (!static_cast<bool>(m.get("mutant_charging")) &&
        real_ge(real(m.get("mutant_balls_burst")), threshold) && !instance_exists(m.dash_target) &&
        real_le(m.stun_timer, 0) && real_le(m.knock_speed, 0)) {
      const Value far = get_farthest_enemy(m.x, m.y);
      // With no enemy to run at, neither the count is spent nor the buff given, and the next step
      // tries again.
      if (instance_exists(far)) {
        m.dash_start(far);
        m.set("mutant_charging", true);
        // Takes off the threshold instead of resetting to 0, so extra bursts count towards the
        // next charge: 23 with a threshold of 20 leaves 3.
        m.set("mutant_balls_burst", real(m.get("mutant_balls_burst")) - threshold);
        // Given once per charge, at its start. The record comes from the relic's round-start hook,
        // which must have run by now.
        buff_apply(m.combatant_id, vars["buff_struct"]);
      }
    }
    if (!static_cast<bool>(m.get("mutant_charging")) || !instance_exists(m.dash_target)) return;
    // The marks made through hit have to land in the struct stored on the mutant, because later
    // steps and the dash-end hook look there to see who has been struck.
    const Value hit = m.get("mutant_enemies_damaged");
    const Value me = m.id.value();
    const double amount = real(m.get("mutant_damage_amount")) * m.damage_realtime;
    // Victims are gathered first and damaged after the loop, so whatever a hit sets off, such as a
    // death, does not happen while the enemies are still being walked.
    std::vector<Value> struck;
    with<o_combatant>(m.hostile_object, [&](o_combatant& e) {
      const std::string key = engine::string(e.combatant_id);
      if (struct_exists(hit, key)) return;
      // The bodies must overlap: with radii of 20 and 30, an enemy 49 away is struck and one
      // exactly 50 away is not.
      if (point_distance(m.x, m.y, e.x, e.y) < m.radius + e.radius) {
        // Marked as soon as it is touched, so an enemy that stays in contact over several steps is
        // struck once per dash.
        struct_set(hit, key, true);
        struck.push_back(e.id.value());
      }
    });
    for (const Value& e : struck) {
      deal_damage(e, me, amount, -1, "", kROveractiveAmygdala, false);
    }
  });
  return undefined;
}

Value amygdala_dash_end(const Value&, Args args) {
  with<o_combatant>(arg0(args), [](o_combatant& m) {
    // The dash ends where it reaches its target, most often before the bodies touch: the
    // target it reaches is struck there, unless the dash struck it on the way.
    const o_combatant* reached = combatant_instance(m.current_target);
    // The charging flag keeps other dashes from dealing this damage. The target must also be on
    // another team, still have health and be unmarked, or the one he ran through at the end would
    // be hit twice.
    if (static_cast<bool>(m.get("mutant_charging")) && reached && !real_eq(reached->team, m.team) &&
        real_gt(reached->record_hp(), 0) &&
        !struct_exists(m.get("mutant_enemies_damaged"), engine::string(reached->combatant_id))) {
      deal_damage(reached->id.value(), m.id.value(),
                  real(m.get("mutant_damage_amount")) * m.damage_realtime, -1, "",
                  kROveractiveAmygdala, false);
    }
    // A fresh struct lets the next charge strike the same enemies again. It is set even when no
    // hit was dealt, so each dash end leaves him ready for a new charge.
    m.set("mutant_enemies_damaged", struct_create());
    m.set("mutant_charging", false);
  });
  return undefined;
}

// A share of full health, with 1 as full. A fighter without a record gives 0 and so looks as hurt
// as possible to the code that compares it.
double hp_percent(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->hp_percent) : 0;
}

o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Copies the synergy's numbers onto the fighter, where mutant_deal_damage and mutant_create_ball
// read them. The balls created later depend on these copies, so this has to run before the first
// one.
Value mutant_setup(const Value&, Args) {
  o_combatant* self = self_fighter("mutant_setup");
  if (!self) return undefined;
  self->set("mutant_ball_healing", dude_synergy_get_variable_value(kMutant, "ball_healing"));
  self->set("mutant_ball_chance", dude_synergy_get_variable_value(kMutant, "chance"));
  self->set("mutant_ball_max", dude_synergy_get_variable_value(kMutant, "ball_max"));
  return undefined;
}

Value mutant_deal_damage(const Value&, Args args) {
  o_combatant* self = self_fighter("mutant_deal_damage");
  if (!self || args.empty()) return undefined;
  // Other damage does not roll for a ball.
  if (!static_cast<bool>(args[0]["direct_attack"])) return undefined;
  if (random_roll(self->get("mutant_ball_chance"))) mutant_create_ball();
  return undefined;
}

}  // namespace

// Creates the map only if there is none, so a second call keeps the existing map and its contents.
void mutant_dude_globals_init() {
  if (!ds_exists(FLOOFBALL_HEALING, ds_type_map)) FLOOFBALL_HEALING = ds_map_create();
}

void init_mutant_dude() {
  const std::string description = engine::string(
      "His {0} has a {variables|chance|percent} chance to create a Floofball that {1} for "
      "{variables|ball_healing|percent} of his {2}. He attaches it to a {3} in danger, and it "
      "bursts as needed. Zarav can have up to {variables|ball_max} Floofballs.",
      keyword("Direct Damage"), keyword("Heals"), keyword_stat("damage"), keyword("Roster Dude"));
  // The keys in variables serve both the description and mutant_setup, which asks for them by
  // name, so a rename has to be made in both.
  const Value synergy = struct_create(
      {{"name", "Floofballs"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("gt_roster_dude"), Value("gt_heal"),
                              Value("damage")})},
       {"variables", struct_create({{"chance", 0.5}, {"ball_healing", 1.0}, {"ball_max", 4}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("mutant"))},
       {"icon", asset_get_index(assets_dude_icon_name("mutant"))},
       {"color", 0x98F713},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_mutant_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_mutant_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("healing")})},
       {"size", 2},
       {"hpmax", 1.3},
       {"attack_speed", 0.7},
       {"dps", 1.0},
       {"speed", 1.8},
       {"cleave", 0.2},
       {"regeneration", 0.02},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(mutant_setup)},
       {"on_deal_damage", function_value(mutant_deal_damage)}});
  struct_new<DudeType>(kMutant, Value("Mutant Dude"), literal);
  // Comes after the type's registration, because the name tag is looked up through the type's
  // synergy.
  MUTANT_BALL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("mutant_ball"), Value(dude_synergy_get_name_tag(kMutant)),
      assets_sprite_find("sp_floofball")));
}

// Gives a ball to the living roster dude who needs it most and, with the Unstable Plasmid, may go
// on to further dudes. It must run with the mutant as the current instance, since the limit, the
// starting point and the caster are taken from him.
void mutant_create_ball() {
  o_combatant* self = self_instance_as<o_combatant>("mutant_create_ball");
  if (!self) return;
  const double max = real(self->get("mutant_ball_max"));
  const Value queue = ds_priority_create();
  with<o_dude>(o_roster_dude_object(), [&](o_dude& d) {
    if (!real_gt(d.record_hp(), 0)) return;
    const double balls = ds_list_size(d.mutant_balls);
    // The limit applies to each host's own list. The number of balls decides and health only
    // breaks ties: no balls at full health scores 0.1 and goes before one ball at 20 percent
    // health, 1.02, which in turn goes before one ball at 90 percent, 1.09.
    if (real_lt(balls, max)) ds_priority_add(queue, d.id.value(), balls + 0.1 * hp_percent(d));
  });
  bool made = false;
  while (!ds_priority_empty(queue)) {
    // Removing the host from the queue means a chain gives each dude at most one ball per call,
    // and that it ends when the candidates run out.
    const Value host_id = ds_priority_delete_min(queue);
    o_dude* host = instance_get<o_dude>(host_id);
    if (!host) continue;
    auto* ball = instance_get<o_mutant_ball>(
        instance_create_pooled(self->x, self->y, o_mutant_ball_object(), "ip_mball"));
    // Leaves by break and not return, so that the queue is still destroyed below.
    if (!ball) break;
    // The ball may come from the pool with values from an earlier use, so its position, flags,
    // timers and links are all written again here.
    ball->xstart = self->x;
    ball->ystart = self->y;
    ball->finished = false;
    ball->num_regrows = 0;
    ball->timer = 0;
    ball->healing_adjustment_cooldown = 0;
    ball->spawn_timer = 0;
    ball->target_instance = host->id.value();
    ball->caster = self->id.value();
    ball->target_type = host->type;
    ball->target_combatant_id = host->combatant_id;
    ball->current_healing = 0;
    // Puts the ball where the next call counts it and where mutant_ball_check finds it; without
    // this the host could go over the limit and the ball would not be burst from there.
    ds_list_add(host->mutant_balls, ball->id.value());
    made = true;
    // Without the relic the loop stops after one ball. The relic's variables are read only when it
    // is owned, thanks to the short circuit.
    if (!relic_owned(kRUnstablePlasmid) ||
        !random_roll(relic_get_variables(kRUnstablePlasmid)["chance"])) {
      break;
    }
  }
  ds_priority_destroy(queue);
  // Played once however many balls a chain made, and not at all when no host had room.
  if (made) combatant_sound_play("sfx_mutant_ball_create");
}

// Bursts a hurt dude's balls one at a time, from the newest back, until his health is at 95
// percent or more. Fighters that are not an o_dude have no such list and leave at the cast.
void mutant_ball_check(o_combatant& self) {
  if (!instance_exists(self.id.value())) return;
  const auto* dude = instance_cast<o_dude>(&self);
  if (!dude || !ds_exists(dude->mutant_balls, ds_type_list)) return;
  const Value balls = dude->mutant_balls;
  if (ds_list_empty(balls) || !real_lt(hp_percent(self), 0.95)) return;
  for (double i = ds_list_size(balls) - 1; i >= 0; --i) {
    // Tested again before each ball because the last burst may have healed enough, in which case
    // the rest are kept for later.
    if (!real_lt(hp_percent(self), 0.95)) break;
    // A burst can shorten the list by more than its own entry. If four balls become two after the
    // one at index 3, index 2 no longer exists and the loop moves on to 1.
    if (i >= ds_list_size(balls)) continue;
    if (auto* ball = instance_get<o_mutant_ball>(ds_list_find_value(balls, i))) {
      // Run with the ball as the current instance, since the burst is the ball's own method.
      with(ball->id.value(), [ball] { ball->_mutant_ball_detonate(); });
    }
  }
}

void init_mutant_relics() {
  const std::string mutant = keyword_dude(kMutant);
  const std::string ball = keyword("Floofball");
  const std::string balls = keyword("Floofballs");
  // The same requirement value is passed to each class_relic_define call below.
  const Value requirement = class_relic_requirements("mutant");
  // Has no hooks: the definition only holds the chance and the bonus for code that looks them up
  // by relic id.
  class_relic_define(
      "r_zinc_finger", "Zinc Finger",
      engine::string("When a {0} bursts, it has a {variables|chance|percent} chance to "
                     "immediately regrow and gain a stacking {variables|bonus|percent} increased "
                     "{1} the next time it bursts.",
                     ball, keyword("Healing")),
      "sp_relic_zinc_finger", {"mutant", "gt_heal"}, requirement,
      struct_create({{"chance", 0.3}, {"bonus", 0.3}}));
  // Two toughness values with separate uses: toughness_base is a standing bonus for the mutant,
  // added on stat refresh, while toughness and cleave go into the timed buff for the host.
  class_relic_define(
      "r_keratin_sheet", "Keratin Sheet",
      engine::string("The {0} gains {variables|toughness_base|percent} {1}. When a {2} bursts, it "
                     "grants {variables|toughness|percent} {3} and {variables|cleave|percent} {4} "
                     "to its host Dude for {variables|duration} seconds.",
                     mutant, keyword_stat("toughness"), ball, keyword_stat("toughness"),
                     keyword_stat("cleave")),
      "sp_relic_keratin_sheet", {"mutant", "toughness", "cleave"}, requirement,
      struct_create({{"toughness_base", 0.15},
                     {"toughness", 0.1},
                     {"stack_max", 1},
                     {"cleave", 0.3},
                     {"duration", 3.0},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_mutant", class_relic_stat_bonus("toughness", "toughness_base")},
       {"on_round_start", function_value([](const Value& self, Args) {
          // Built from the current variables at each round start, so a change to them shows in the
          // buff from the next round on.
          const Value v = self["variables"];
          v.set("buff_struct",
                struct_create({{"id", "r_keratin_sheet"},
                               {"duration", v["duration"]},
                               {"stack_max", v["stack_max"]},
                               {"stats", struct_create({{"toughness", v["toughness"]},
                                                        {"cleave", v["cleave"]}})}}));
          return Value();
        })}});
  const std::string mutants = keyword_dude(kMutant, false, true);
  class_relic_define(
      "r_venom_gland", "Venom Gland",
      engine::string("When a {0} bursts, it deals damage equal to {variables|damage|percent} of "
                     "its host Dude's {1}, split among surrounding enemies.",
                     ball, keyword_stat("damage")),
      "sp_relic_venom_gland", {"mutant", "damage"}, requirement, struct_create({{"damage", 0.5}}));
  // The boost variable becomes the healing_surge stat in the buff, so the two names have to be
  // matched by hand. The standing regeneration bonus is separate and goes through the stat
  // refresh.
  class_relic_define(
      "r_growth_hormone", "Growth Hormone",
      engine::string("The {0} gains {variables|regeneration|percent} {1}. When a {2} bursts, it "
                     "grants {variables|boost|percent} {3} and {variables|damage|percent} {4} to "
                     "its host Dude for {variables|duration} seconds, stacking up to "
                     "{variables|stack_max} times.",
                     mutant, keyword_stat("regeneration"), ball, keyword_stat("healing_surge"),
                     keyword_stat("damage")),
      "sp_relic_growth_hormone", {"mutant", "regeneration", "healing_surge", "damage"}, requirement,
      struct_create({{"boost", 0.1},
                     {"damage", 0.1},
                     {"stack_max", 2},
                     {"duration", 5.0},
                     {"regeneration", 0.05},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value([](const Value& self, Args) {
          const Value v = self["variables"];
          v.set("buff_struct",
                struct_create({{"id", "r_growth_hormone"},
                               {"duration", v["duration"]},
                               {"stack_max", v["stack_max"]},
                               {"stats", struct_create({{"damage", v["damage"]},
                                                        {"healing_surge", v["boost"]}})}}));
          return Value();
        })},
       {"on_stat_refresh_mutant", class_relic_stat_bonus("regeneration", "regeneration")}});
  class_relic_define(
      "r_viral_load", "Viral Load",
      engine::string("The {0} gains {variables|attack_speed|percent} {1}, and he generates "
                     "{variables|num_balls} {2} immediately when battle starts.",
                     mutant, keyword_stat("attack_speed"), balls),
      "sp_relic_viral_load", {"mutant", "attack_speed"}, requirement,
      struct_create({{"attack_speed", 0.2}, {"num_balls", 4}}),
      {{"on_stat_refresh_mutant", class_relic_stat_bonus("attack_speed", "attack_speed")},
       {"on_combat_start_mutant", function_value([](const Value& self, Args args) {
          // Rounded down, so a num_balls of 4.9 would still make 4 calls.
          const double n = std::floor(real(self["variables"]["num_balls"]));
          // mutant_create_ball acts on the current instance, so the calls are wrapped in the
          // mutant's scope. He must have been set up already, as it reads his mutant_ball_max.
          with(arg0(args), [n] {
            // Each call ranks the hosts afresh, so with four healthy dudes and no balls yet the
            // four balls go to four different hosts. With the Unstable Plasmid a call may add more
            // than one, and with no room on any host it adds none.
            for (double i = 0; i < n; ++i) mutant_create_ball();
          });
          return Value();
        })}});
  class_relic_define(
      "r_overactive_amygdala", "Overactive Amygdala",
      engine::string("When {variables|num_balls} of a {0} {1} burst, he {2} away, damaging "
                     "enemies he passes through for {variables|damage|percent} of his {3}, and he "
                     "gains a stacking {variables|damage_boost|percent} {4} for the rest of the "
                     "battle.",
                     mutants, balls, keyword("Dashes"), keyword_stat("damage"),
                     keyword_stat("damage")),
      "sp_relic_overactive_amygdala", {"mutant", "gt_dash", "damage"}, requirement,
      struct_create({{"num_balls", 20},
                     {"damage", 1.0},
                     {"damage_boost", 0.1},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value([](const Value& self, Args) {
          // Fills the record that amygdala_step applies at the start of each charge; before that
          // buff_struct is only the empty struct below.
          const Value v = self["variables"];
          v.set("buff_struct",
                struct_create({{"id", "r_overactive_amygdala"},
                               {"stack_max", 0},
                               {"duration", 0},
                               {"stats", struct_create({{"damage", v["damage_boost"]},
                                                        {"visual_scale_modifier", 0.03}})}}));
          return Value();
        })},
       {"on_setup_mutant", function_value(amygdala_setup)},
       {"on_step_mutant", function_value(amygdala_step)},
       {"on_dash_end_mutant", function_value(amygdala_dash_end)}});
  // The chance is rolled after each ball made, including those from the chain: at 0.25 a second
  // ball follows one time in four and a third one time in sixteen, as long as hosts remain.
  class_relic_define(
      "r_unstable_plasmid", "Unstable Plasmid",
      engine::string("When generating a {0}, the {1} has a {variables|chance|percent} chance to "
                     "generate another. {2}.",
                     ball, mutant, keyword("Chained Effect")),
      "sp_relic_unstable_plasmid", {"mutant", "gt_chained"}, requirement,
      struct_create({{"chance", 0.25}}));
}

}  // namespace skirmada
