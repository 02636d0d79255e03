/*
 * Defines the cowboy dude: his timed lasso, the search for whom it catches, and the relics that
 * build on it. Set-up stores the cooldown, timer and charges as variables on the fighter, and the
 * combat step counts them down and spends a charge when a cast finds a dude. Step, Cowbell and
 * Bite Stick all cast through western_dude_cast_lasso, which takes the caster from the current
 * self, so it has to run inside the cowboy's scope. Live lassos are the shared state that keeps
 * its searches from picking a fighter who is already tied up. Bite Stick also shares a battle-wide
 * count of sticks between its set-up and death hooks.
 */
#include "src/zuvov/western.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// The class key. The relic hook names "on_setup_western" and "on_stat_refresh_western" and the
// relic requirement spell it out again, so a new key has to be changed there too.
const Value kWestern("western");

// The first charge comes this long after a random share of the cooldown.
constexpr double kFirstChargeDelay = 0.05;
// Seconds without casting after a cast that found nobody.
constexpr double kFailedCastPause = 1;

// Whether the fighter is at either end of a live lasso (one letting go included).
bool in_a_lasso(const Value& fighter) {
  bool found = false;
  with<o_lasso>(o_lasso_object(), [&](o_lasso& l) {
    // Overwritten for each lasso visited, so the walk must end at the first match, which the false
    // returned below asks for; otherwise a later lasso would erase the hit.
    found = l.target_instance == fighter || l.source_instance == fighter;
    return !found;
  });
  return found;
}

// Being the source also counts as being in a lasso, so a cowboy who is reeling someone in is not
// picked by another cowboy's search.
void launch(const o_combatant& caster, const Value& target, bool pulling_enemy) {
  auto* lasso = instance_get<o_lasso>(
      instance_create_pooled(caster.x, caster.y, o_lasso_object(), "i_lasso"));
  // All three fields are written on each launch because a pooled lasso may still hold those of an
  // earlier throw; reset() comes last, once they are in place.
  lasso->pulling_enemy = pulling_enemy;
  lasso->target_instance = target;
  lasso->source_instance = caster.id;
  lasso->reset();
}

// Set-up: the charge timer (the first charge 0.05 to 3.05 seconds into the fight), no charges
// and no pause.
Value western_setup(const Value& self, Args) {
  // Copied onto the fighter here, so a later change to the ability's cooldown reaches him only
  // when he is set up again.
  const Value cooldown = dude_synergy_get_variable_value(kWestern, "cooldown");
  variable_instance_set(self, "lasso_cooldown", cooldown);
  variable_instance_set(self, "lasso_cooldown_timer", random(real(cooldown)) + kFirstChargeDelay);
  variable_instance_set(self, "lasso_charges", 0);
  variable_instance_set(self, "lasso_failed_cooldown", 0);
  return Value();
}

// Each combat step: at most one charge gained, and at most one cast, only with a charge, no
// pause running and the next attack being readied.
Value western_step(const Value& self, Args) {
  const auto* cowboy = self_instance_as<o_combatant>("western_step");
  if (!cowboy) return Value();
  Value timer = variable_instance_get(self, "lasso_cooldown_timer") - SLOMO_SECONDS;
  const Value failed = variable_instance_get(self, "lasso_failed_cooldown") - SLOMO_SECONDS;
  Value charges = variable_instance_get(self, "lasso_charges");
  if (real_le(timer.number(), 0)) {
    // Adding the cooldown instead of assigning it keeps the overshoot: a timer at -0.01 restarts
    // at 2.99 with a cooldown of 3, so charges don't drift later with the frame rate.
    timer += variable_instance_get(self, "lasso_cooldown");
    // There is no upper limit: charges pile up while he cannot cast and are then spent one per
    // step.
    charges += 1;
  }
  variable_instance_set(self, "lasso_cooldown_timer", timer);
  variable_instance_set(self, "lasso_failed_cooldown", failed);
  variable_instance_set(self, "lasso_charges", charges);
  // The pause counts on below zero, so only its sign matters. The values are stored before this
  // test, which keeps the timers running on steps without a cast.
  if (real_le(charges.number(), 0) || real_gt(failed.number(), 0)) return Value();
  if (!real_gt(cowboy->attack_timer, 0)) return Value();
  if (western_dude_cast_lasso()) {
    // One charge pays for the whole cast, including further lassos thrown by Saddle Horn or
    // Cowbell.
    variable_instance_set(self, "lasso_charges", charges - 1);
  } else {
    // The charge is kept, so he tries again with it after the pause instead of searching the whole
    // roster on each step.
    variable_instance_set(self, "lasso_failed_cooldown", kFailedCastPause);
  }
  return Value();
}

// The variable "cooldown" is read by name in western_setup and in the description's placeholder,
// so the three must agree.
Value lasso_ability() {
  return struct_create(
      {{"name", "Lasso"},
       {"glossary", array_of({Value("gt_roster_dude"), Value("gt_dash")})},
       {"variables", struct_create({{"cooldown", 3}})},
       {"description",
        engine::string(
            Value("Every {variables|cooldown} seconds, the {0} Lassoes a {1} and forces him to "
                  "{2} to his side, prioritizing Zarav who are farther away."),
            Value(keyword_variable("Cowboy Dude")), keyword("Roster Dude"), keyword("Dash"))}});
}

// The relics' hooks. Each runs bound to its relic's effects, so self["variables"] is the relic's.

// Bite Stick, set-up: every cowboy set up brings one stick to the battle.
Value bite_stick_setup(const Value&, Args args) {
  const Value cowboy = arg(args, 0);
  if (!instance_exists(cowboy)) return Value();
  variable_instance_set(cowboy, "bite_stick_used", false);
  BITE_STICKS_AVAILABLE += 1;
  return Value();
}

// Bite Stick, after a killing blow on a dude: while sticks are left, a lucky roll has the first
// cowboy in roster order who is free to act (not stunned, not knocked back, his stick unused)
// heal the fallen dude fully, end his damage over time, bring him back and lasso him to his
// side. A dude already back, a summon or an incapacitated dude is left alone.
Value bite_stick_post_dude_killed(const Value& self, Args args) {
  // Tested before the roll, so no random number is drawn once the sticks are gone.
  if (real_le(real(BITE_STICKS_AVAILABLE), 0)) return Value();
  if (!random_roll(self["variables"]["chance"])) return Value();
  const Value fallen_id = arg(args, 0)["target"];
  o_combatant* fallen = combatant_instance(fallen_id);
  // Hit points above zero mean something else has already brought him back since the blow, and a
  // stick would be wasted on him.
  if (!fallen || real_gt(fallen->record_hp(), 0) || fallen->temporary || fallen->incapacitated) {
    return Value();
  }
  const Value ids = dude_type_get_dude_ids(kWestern);
  for (const Value& id : array_items(ids)) {
    const Value instance = combatant_get_instance(id);
    const o_combatant* cowboy = combatant_instance(instance);
    if (!cowboy || real_gt(cowboy->stun_timer, 0) || real_gt(cowboy->knock_speed, 0) ||
        static_cast<bool>(variable_instance_get(instance, "bite_stick_used"))) {
      continue;
    }
    // The flag and the shared count change together, before the heal and the cast. With three
    // cowboys set up there are three sticks, and each rescue takes one from the count and from one
    // cowboy.
    variable_instance_set(instance, "bite_stick_used", true);
    BITE_STICKS_AVAILABLE -= 1;
    // The 1 is the whole of his hit points. Healing comes before alive_refresh so that he has hit
    // points again when he is brought back.
    heal_percent(fallen_id, instance, 1, "r_bite_stick");
    with(fallen_id, [&] {
      // Without this, a poison or burn still ticking could bring him down again right after the
      // rescue.
      dude_remove_damage_over_time(*fallen);
      fallen->alive_refresh();
    });
    scoreboard_save_increment_relic(kWestern, "r_bite_stick");
    gameplay_frame_increment_counter("r_bite_stick");
    // The cast needs the cowboy as self. Naming the target skips the search and its filters, and
    // no charge is spent, since only western_step subtracts them.
    with(instance, [&] { western_dude_cast_lasso(fallen_id); });
    // One death uses at most one stick; without this return, each free cowboy would spend his.
    return Value();
  }
  return Value();
}

}  // namespace

void init_western_dude() {
  // The two callbacks at the end belong together: western_step does arithmetic on the variables
  // that western_setup creates, so set-up has to run first.
  const Value definition = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("western"))},
       {"icon", asset_get_index(assets_dude_icon_name("western"))},
       {"color", make_color_rgb(255, 223, 17)},
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_western_thrown", "sfx_dude_finance_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_western_recruit", "sfx_dude_finance_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 0.8},
       {"dps", 1},
       {"speed", 1.5},
       {"toughness", 0.1},
       {"synergies", array_of({lasso_ability()})},
       {"on_setup", function_value(western_setup)},
       {"on_step", function_value(western_step)}});
  struct_new<DudeType>(kWestern, Value("Cowboy Dude"), definition);
}

// Undefined, a null pointer and noone all ask for a search; another value is taken as the target.
// The result tells only whether a dude was lassoed, whatever the relic rolls bring.
bool western_dude_cast_lasso(const Value& given) {
  auto* caster = self_instance_as<o_combatant>("western_dude_cast_lasso");
  if (!caster) return false;
  Value target = given.is_undefined() || (given.is_ptr() && given.raw_pointer() == nullptr)
                     ? Value(noone)
                     : given;
  if (target == Value(noone)) {
    // Starting at 0 with a greater-or-equal test accepts a dude who just touches the caster and
    // rejects one who overlaps him. On equal gaps the later one visited wins.
    double best = 0;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      // Someone with a dash target is already on his way somewhere, so he is left out along with
      // the fallen, the incapacitated and the caster himself.
      if (real_le(d.record_hp(), 0) || &d == caster || d.dash_target != Value(noone) ||
          d.incapacitated) {
        return;
      }
      // Measured edge to edge: centres 100 apart with radii 20 and 16 leave a gap of 64.
      const double gap =
          point_distance(d.x, d.y, caster->x, caster->y) - (d.radius + caster->radius);
      // The distance is compared first because in_a_lasso walks the live lassos, which is needed
      // only for a dude who would take the lead.
      if (real_ge(gap, best) && !in_a_lasso(d.id)) {
        best = gap;
        target = d.id;
      }
    });
  }
  // Catches both a search that found nobody and a given target that no longer exists, before a
  // sound is played or a relic rolled.
  if (!instance_exists(target)) return false;
  combatant_sound_play("sfx_cowboy_lasso_cast");
  // Launched before the relic rolls, so that the search of a Cowbell cast already finds this dude
  // in a lasso and moves on to another.
  launch(*caster, target, false);
  if (relic_owned("r_saddle_horn") && random_roll(relic_get_variables("r_saddle_horn")["chance"])) {
    Value enemy = noone;
    double best = 0;
    with<o_combatant>(caster->hostile_object, [&](o_combatant& e) {
      // Enemies that are down, throw immune or at a throw resistance of 1 or more cannot be
      // pulled.
      if (!real_gt(e.record_hp(), 0) || !real_lt(e.throw_resistance_realtime, 1) ||
          e.throw_immune) {
        return;
      }
      const double distance = point_distance(e.x, e.y, caster->x, caster->y);
      // Here the distance runs between centres and ignores radii, and on a tie the first enemy
      // visited stays.
      if (real_gt(distance, best) && !in_a_lasso(e.id)) {
        best = distance;
        enemy = e.id;
      }
    });
    if (instance_exists(enemy)) launch(*caster, enemy, true);
  }
  if (relic_owned("r_cowbell") && random_roll(relic_get_variables("r_cowbell")["chance"])) {
    gameplay_frame_flash("r_cowbell");
    // The extra cast rolls both relics again, so it can chain: at a chance of 0.3, a second extra
    // lasso follows in 0.09 of casts while targets last. The chain ends on a failed roll or when
    // no free dude is left.
    western_dude_cast_lasso();
  }
  return true;
}

// In the texts, {0} and its like are filled from the arguments that follow, while {variables|...}
// names a field of the relic's own struct, so renaming a field means changing its text as well.
void init_western_relics() {
  const std::string cowboy = keyword_dude(kWestern);
  const std::string lassoed = keyword("Lassoed");
  const std::string lasso = keyword("Lasso");
  const std::string lassoes = keyword("Lassoes");
  const Value requirement = class_relic_requirements("western");
  class_relic_define(
      "r_bandoleer", "Bandoleer",
      engine::string("When a Dude arrives after being {0}, he damages up to "
                     "{variables|num_enemies} nearby enemies for {variables|damage|percent} of "
                     "his {1}, split between them.",
                     lassoed, keyword_stat("hpmax")),
      "sp_relic_bandoleer", {"western", "hpmax"}, requirement,
      struct_create({{"num_enemies", 10}, {"damage", 1}}));
  class_relic_define(
      "r_six_shooter", "Six Shooter",
      engine::string("When he catches a Dude with his {0}, the {1} also shoots up to "
                     "{variables|num_enemies} nearby enemies for {variables|dps|percent} of his "
                     "{2}, splitting the damage between them. This damage always {3}.",
                     lasso, cowboy, keyword_stat("dps"), keyword("Crits")),
      "sp_relic_six_shooter", {"western", "gt_critical_hit", "dps"}, requirement,
      struct_create({{"dps", 1}, {"num_enemies", 6}}));
  // The buff struct starts empty; the round-start hook builds the buff from the duration and
  // toughness held at that moment.
  class_relic_define(
      "r_moonshine", "Moonshine",
      engine::string("When a Dude arrives after being {0}, he gains {variables|toughness|percent} "
                     "{1} for {variables|duration} seconds.",
                     lassoed, keyword_stat("toughness")),
      "sp_relic_moonshine", {"western", "toughness"}, requirement,
      struct_create({{"toughness", 0.3}, {"duration", 5}, {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild_with([](const Value& v) {
          return class_relic_buff("r_moonshine", 1, v["duration"],
                                  struct_create({{"toughness", v["toughness"]}}));
        })}});
  // The speed bonus is the cowboy's own and comes through the stat refresh, while damage and crit
  // go into the stacking buff. Five stacks of 0.05 and 0.02 add up to 0.25 damage and 0.1 crit
  // chance.
  class_relic_define(
      "r_spurs", "Spurs",
      engine::string("The {0} gains {variables|speed|percent} {1}. When he finishes pulling a "
                     "Dude with his {2}, he grants all nearby Zarav {variables|crit|percent} {3} "
                     "and {variables|damage|percent} {4} for {variables|duration} seconds, "
                     "stacking up to {variables|stack_max} times.",
                     cowboy, keyword_stat("speed"), lasso, keyword_stat("crit_chance"),
                     keyword_stat("damage")),
      "sp_relic_spurs", {"western", "speed", "crit_chance", "damage"}, requirement,
      struct_create({{"speed", 1.5},
                     {"crit", 0.02},
                     {"damage", 0.05},
                     {"stack_max", 5},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_western", class_relic_stat_bonus("speed")},
       {"on_round_start", class_relic_buff_rebuild_with([](const Value& v) {
          return class_relic_buff(
              "r_spurs", v["stack_max"], v["duration"],
              struct_create({{"damage", v["damage"]}, {"crit_chance", v["crit"]}}));
        })}});
  // Both hooks are needed: the set-up hook supplies the sticks without which the death hook
  // returns at once.
  class_relic_define(
      "r_bite_stick", "Bite Stick",
      engine::string("When a {0} takes {1}, there is a {variables|chance|percent} chance for a "
                     "{2} to {3} him out of harm's way and fully {4} him. Once per battle {5}.",
                     keyword("Roster Dude"), keyword("Fatal Damage"), cowboy, lasso,
                     keyword("Heal"), keyword("Cooldown")),
      "sp_relic_bite_stick",
      {"western", "gt_roster_dude", "gt_fatal_damage", "gt_heal", "gt_cooldown"}, requirement,
      struct_create({{"chance", 0.5}}),
      {{"on_setup_western", function_value(bite_stick_setup)},
       {"on_post_dude_killed", function_value(bite_stick_post_dude_killed)}});
  // Only the toughness goes through a hook; the chance is read by western_dude_cast_lasso at each
  // cast.
  class_relic_define(
      "r_cowbell", "Cowbell",
      engine::string("The {0} gains {variables|toughness|percent} {1}. When he {2} a Dude, he has "
                     "a {variables|chance|percent} chance to {3} another Dude. {4}.",
                     cowboy, keyword_stat("toughness"), lassoes, lasso, keyword("Chained Effect")),
      "sp_relic_cowbell", {"western", "gt_chained", "toughness"}, requirement,
      struct_create({{"chance", 0.3}, {"toughness", 0.15}}),
      {{"on_stat_refresh_western", class_relic_stat_bonus("toughness")}});
  // "damage" is stored as a positive 0.1 so that the text can speak of a reduction, and is negated
  // when the buff is built. "damage_taken" becomes the vulnerability stat unchanged.
  class_relic_define(
      "r_saddle_horn", "Saddle Horn",
      engine::string("When a {0} {1} a Dude, he has a {variables|chance|percent} chance to also "
                     "{2} an enemy, reducing its {3} by {variables|damage|percent} and applying "
                     "{variables|damage_taken|percent} {4} to it for {variables|duration} "
                     "seconds.",
                     cowboy, lassoes, lasso, keyword_stat("damage"), keyword_stat("vulnerability")),
      "sp_relic_saddle_horn", {"western", "damage", "vulnerability"}, requirement,
      struct_create({{"chance", 0.25},
                     {"damage", 0.1},
                     {"damage_taken", 0.2},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild_with([](const Value& v) {
          return class_relic_buff(
              "r_saddle_horn", 1, v["duration"],
              struct_create({{"damage", -v["damage"]}, {"vulnerability", v["damage_taken"]}}));
        })}});
}

}  // namespace skirmada
