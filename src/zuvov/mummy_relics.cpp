// The Mummy Dude's seven class relics. Embalming Salt, Scarabs and the Anubis Statue have no
// hooks: the Doom code reads their variables; the Golden Tongue raises his health (his set-up
// reads its Doom increase); the Canopic Jar's buff is rebuilt each battle and applied by every
// trigger; the Sarcophagus saves a mummy felled while an enemy carries Doom; the Sandstorm blinds
// the targets of his direct hits.

#include <string>

#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/mummy.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_fighter_hp.h"

namespace skirmada {

using namespace engine;

namespace {

// Here self is the relic and the first argument holds the stats being refreshed. The bonus is
// applied to those stats on each refresh and nothing is stored in the relic, so there is no
// earlier bonus to take off.
Value golden_tongue_refresh(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
  return undefined;
}

// Builds the record that mummy_doom_trigger hands to global_buff_apply. The string in global_type
// does double duty: the trigger applies the buff only if it finds one, which tells a built record
// from the empty struct of the definition.
Value canopic_jar_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "r_canopic_jar"},
           {"duration", 0},
           {"global_type", "mummy"},
           {"stack_max", 0},
           {"stats", struct_create({{"damage", v["damage"]}, {"visual_scale_modifier", 0.003}})}}));
  return undefined;
}

// Gives each mummy a cooldown clock of its own. The killed hook reads both values without a test,
// so set-up has to come before it.
Value sarcophagus_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  // Far enough back that the first felling is off cooldown even at the very start: at time 0 the
  // elapsed time is 1000, against a cooldown of 5.
  variable_instance_set(args[0], "sarcophagus_timestamp", -1000);
  variable_instance_set(args[0], "sarcophagus_cooldown", self["variables"]["cooldown"]);
  return undefined;
}

// Tries to save a felled mummy by striking the living enemy with the most Doom. He is healed only
// if that enemy is finished or due to be finished by its Doom; each return before that leaves him
// down.
Value sarcophagus_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0]["target"];
  o_combatant* mummy = combatant_instance(me);
  if (!mummy) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  // A mummy with health left is not down, perhaps because another effect has already helped him,
  // and needs no saving.
  if (real_gt(fighter_hp(*mummy), 0)) return undefined;
  // With a cooldown of 5 and a save at 12, a felling at 15 is refused because 3 is less than 5,
  // while one at 17 is allowed because 5 is not.
  if (real_lt(now - real(variable_instance_get(me, "sarcophagus_timestamp")),
              real(variable_instance_get(me, "sarcophagus_cooldown")))) {
    return undefined;
  }
  o_combatant* chosen = nullptr;
  double best = 0;
  with<o_combatant>(mummy->hostile_object, [&](o_combatant& e) {
    if (!real_gt(fighter_hp(e), 0) || !real_gt(e.doom_stacks, 0)) return;
    // The extra real_eq test means a value counting as equal does not replace the current choice,
    // so the first enemy met keeps a tie.
    if (e.doom_stacks > best && !real_eq(e.doom_stacks, best)) {
      chosen = &e;
      best = e.doom_stacks;
    }
  });
  // With no living enemy carrying Doom there is no strike, and the cooldown stays as it was.
  if (!chosen) return undefined;
  const Value target = chosen->id.value();
  // The damage variable is a multiple of his dps: 5 times a dps of 20 strikes for 100.
  deal_damage(target, me, real(self["variables"]["damage"]) * mummy->dps_realtime, -1, "",
              "r_sarcophagus");
  // Looked up again by id, because the strike may have removed the instance and the pointer held
  // in chosen could then be stale.
  const o_combatant* after = combatant_instance(target);
  // An enemy that still stands counts as dying if its Doom now covers its health. With 150 health
  // and 80 Doom, a strike of 100 leaves 50, and 80 is at least 50, so the mummy is saved.
  const bool dying = !after || real_ge(after->doom_stacks, fighter_hp(*after));
  gameplay_frame_increment_counter("r_sarcophagus");
  if (dying) {
    // The cooldown starts only on a successful save, so a strike that fails to finish the enemy
    // leaves the relic ready for his next felling. The counter above rises in both cases.
    variable_instance_set(me, "sarcophagus_timestamp", now);
    scoreboard_save_increment_relic("mummy", "r_sarcophagus");
    // The health comes back first, so alive_refresh, run with the mummy as the current instance,
    // finds him healed.
    heal_percent(me, me, 1, "r_sarcophagus");
    with(me, [&] { mummy->alive_refresh(); });
  }
  return undefined;
}

// Copies duration and miss_chance into a fresh record at round start. Until then buff_struct is
// the empty struct given in the definition.
Value sandstorm_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_sandstorm"},
                            {"duration", v["duration"]},
                            {"stack_max", 1},
                            {"stats", struct_create({{"miss_chance", v["miss_chance"]}})}}));
  return undefined;
}

Value sandstorm_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // A target felled by this very hit is left out, as blinding it would gain nothing, and so is
  // damage not flagged as direct.
  if (info["killing_blow"] == Value(true) || !(info["direct_attack"] == Value(true))) {
    return undefined;
  }
  if (!random_roll(self["variables"]["chance"])) return undefined;
  const o_combatant* t = combatant_instance(info["target"]);
  if (t) buff_apply(t->combatant_id, self["variables"]["buff_struct"]);
  return undefined;
}

}  // namespace

// Numbered places such as {0} are filled here with keywords, while the {variables|...} parts stay
// in the text and name keys of the relic's variables struct. Renaming a key therefore means
// changing the text as well as the code that reads it.
void init_mummy_relics() {
  const std::string mummy = keyword_dude("mummy");
  const std::string mummies = keyword_dude("mummy", true);
  const std::string ability = keyword_ability("mummy");
  const std::string doom = keyword("Doom");
  // One requirements struct is handed to each of the seven definitions, so a change made to it in
  // place would reach all of them that keep it.
  const Value req = struct_create({{"dude_types", "mummy"}});
  relic_set_define(
      "r_embalming_salt", "Embalming Salt",
      engine::string("When {0} triggers on an enemy, there is a {variables|chance|percent} chance "
                     "for all of its {1} to be copied to another random enemy.",
                     ability, keyword("Stored Damage")),
      relic_set_icon("r_embalming_salt", "sp_relic_embalming_salt"), {"mummy", "gt_store"},
      {{"requirements", req}}, struct_create({{"chance", 0.2}}));
  relic_set_define(
      "r_scarabs", "Scarabs",
      engine::string("When {0} triggers, it has a {variables|chance|percent} chance to deal {1} "
                     "equal to its {2} to {variables|num_enemies} other random enemies, split "
                     "among them.",
                     ability, keyword("Direct Damage"), keyword("Stored Damage")),
      relic_set_icon("r_scarabs", "sp_relic_scarabs"), {"mummy", "gt_direct_damage", "gt_store"},
      {{"requirements", req}}, struct_create({{"chance", 0.3}, {"num_enemies", 3}}));
  relic_set_define(
      "r_golden_tongue", "Golden Tongue",
      engine::string("The {0} gains {variables|hpmax|percent} {1}, and his {2} generates "
                     "{variables|doom_increase|percent} more {3}.",
                     mummy, keyword_stat("hpmax"), keyword("Direct Damage"), doom),
      relic_set_icon("r_golden_tongue", "sp_relic_golden_tongue"),
      {"mummy", "gt_direct_damage", "hpmax"}, {{"requirements", req}},
      struct_create({{"hpmax", 0.3}, {"doom_increase", 0.3}}),
      {{"on_stat_refresh_mummy", function_value(golden_tongue_refresh)}});
  relic_set_define(
      "r_anubis_statue", "Anubis Statue",
      engine::string("When {0} gets applied to an enemy, it has a {variables|chance|percent} "
                     "chance to also {1} the most-injured {2} for "
                     "{variables|healing_proportion|percent} of the amount applied.",
                     ability, keyword("Heal"), keyword("Roster Dude")),
      relic_set_icon("r_anubis_statue", "sp_relic_anubis_statue"),
      {"mummy", "gt_heal", "gt_roster_dude"}, {{"requirements", req}},
      struct_create({{"chance", 0.15}, {"healing_proportion", 1}}));
  // buff_struct starts as an empty struct and not undefined, so a trigger can look up global_type
  // in it before the round-start hook has filled it.
  relic_set_define(
      "r_canopic_jar", "Canopic Jar",
      engine::string("When {0} triggers, all {1} gain a stacking {variables|damage|percent} {2} "
                     "for the rest of the battle.",
                     ability, mummies, keyword_stat("damage")),
      relic_set_icon("r_canopic_jar", "sp_relic_canopic_jar"), {"mummy", "damage"},
      {{"requirements", req}}, struct_create({{"damage", 0.02}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(canopic_jar_round_start)}});
  // The two fives differ in kind: cooldown is in seconds, while damage is a factor, shown as 500
  // percent. Both are read by the hooks below, the cooldown at set-up and the damage at each
  // felling.
  relic_set_define(
      "r_sarcophagus", "Sarcophagus",
      engine::string("When the {0} takes {1}, he damages the enemy with the most {2} for "
                     "{variables|damage|percent} of his {3}. If the enemy dies, the {4} fully "
                     "{5}. {variables|cooldown} second {6}.",
                     mummy, keyword("Fatal Damage"), doom, keyword_stat("dps"), mummy,
                     keyword("Heals"), keyword("Cooldown")),
      relic_set_icon("r_sarcophagus", "sp_relic_sarcophagus"),
      {"mummy", "gt_fatal_damage", "gt_heal", "gt_cooldown", "dps"}, {{"requirements", req}},
      struct_create({{"cooldown", 5}, {"damage", 5}}),
      {{"on_setup_mummy", function_value(sarcophagus_setup)},
       {"on_killed_mummy", function_value(sarcophagus_killed)}});
  relic_set_define(
      "r_sandstorm", "Sandstorm",
      engine::string("The {0} has a {variables|chance|percent} chance when dealing {1} to blind "
                     "the target, increasing its {2} by {variables|miss_chance|percent} for "
                     "{variables|duration} seconds.",
                     mummy, keyword("Direct Damage"), keyword_stat("miss_chance")),
      relic_set_icon("r_sandstorm", "sp_relic_sandstorm"), {"gt_direct_damage", "miss_chance"},
      {{"requirements", req}},
      struct_create({{"chance", 0.25},
                     {"duration", 3},
                     {"miss_chance", 0.1},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(sandstorm_round_start)},
       {"on_deal_damage_mummy", function_value(sandstorm_deal_damage)}});
}

}  // namespace skirmada
