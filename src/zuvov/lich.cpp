/*
 * Registers the Lich Dude and runs his part of a battle: a share of a hit is moved into one
 * thrall's store, and a later pulse turns the stores into damage. Hits come in through
 * lich_intercept_damage, which adds to lich_damage on the chosen thrall; lich_damage_deliver
 * spends and clears that field. A thrall brought back by lich_restore_dude goes on to
 * apply_revenant, which settles the Revenant stacks and the relics tied to them. REVENANT_BUFF is
 * one shared struct, so init_lich_dude must have built it before lich_setup or apply_revenant
 * runs.
 */
#include "src/zuvov/lich.h"
#include "src/zuvov/undead_fighter_hp.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/combat/taunting.h"
#include "src/core/log/echo.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/settings/settings_interpret.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_battle.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kLich("lich");
// These ids must match the ones init_lich_relics registers, since ownership and variables are
// looked up by them.
const Value kScythe("r_scythe");
const Value kMarrowLeech("r_marrow_leech");
const Value kSoulChain("r_soul_chain");
const Value kSpiritBomb("r_spirit_bomb");
const Value kBagOfBones("r_bag_of_bones");

// Soul Chain stacks past the first, at most, when its chance is raised to 1 or more.
constexpr int kMaxExtraRevenantStacks = 100;

// Gives null when the id leads to no fighter or to a fighter that is not an o_dude; lich_damage
// lives on o_dude, so callers must test the result.
o_dude* dude_fighter(const Value& combatant_id) {
  return dynamic_cast<o_dude*>(combatant_instance(combatant_get_instance(combatant_id)));
}

// Writes whole values into the shared buff instead of adding to what is there, so running it for a
// second lich changes nothing. Without the Scythe a stack gives 0.1 damage and no crit chance;
// with it, 0.1 + 0.05 = 0.15 damage and 0.01 crit chance. Cleave is left as init_lich_dude set it.
Value lich_setup(const Value&, Args) {
  struct_set(REVENANT_BUFF, "name", Value(glossary_term_get_name_tag("gt_revenant")));
  // This is a handle on the struct inside REVENANT_BUFF: the two writes below reach the buff
  // without storing it back.
  const Value stats = REVENANT_BUFF["stats"];
  double damage = real(dude_synergy_get_variable_value(kLich, "revenant_damage"));
  double crit = 0;
  if (relic_owned(kScythe)) {
    const Value v = relic_get_variables(kScythe);
    damage += real(v["damage"]);
    crit += real(v["crit_chance"]);
  }
  struct_set(stats, "damage", damage);
  struct_set(stats, "crit_chance", crit);
  return Value();
}

// Only marks the thralls' type on the roster. It passes 1 for the type after the lich, where the
// Unholy Grail passes -1 for the type before him.
Value lich_stat_push(const Value&, Args) {
  const Value thrall = lich_get_thrall_target();
  if (thrall.is_undefined()) return Value();
  dude_bonus_add_from_dude_type(thrall, kLich, Value(loctext("lich_dude_enthralled")), 1);
  return Value();
}

Value enthrall_ability() {
  const std::string description = engine::string(
      "{variables|transfer_amount|percent} of his incoming damage gets {0} in his {1} instead. "
      "Every {variables|interval} seconds, the {2} is {3} onto them as {4}. If it is {5}, the {6} "
      "is {7} for {variables|healing|percent} {8} and gains a stack of {9}.",
      keyword("Stored"), keyword("Thralls"), keyword("Stored Damage"), keyword("Expelled"),
      keyword("True Damage"), keyword("Fatal"), keyword("Thrall"), keyword("Healed"), keyword("HP"),
      keyword("Revenant"));
  // These variables are read back by name as well as shown in the text: lich_setup takes
  // revenant_damage and lich_restore_dude takes healing. Renaming a key means changing its readers
  // and the description together.
  Value ability =
      dude_synergy_literal("Enthrall", description,
                           array_of({Value("gt_store"), Value("gt_thrall"), Value("gt_revenant"),
                                     Value("gt_expel"), Value("gt_true_damage"),
                                     Value("gt_fatal_damage"), Value("gt_heal"), Value("gt_hp")}),
                           struct_create({{"transfer_amount", LICH_TRANSFER_AMOUNT},
                                          {"revenant_damage", 0.1},
                                          {"revenant_cleave", 0.1},
                                          {"thrall_storage_cap", THRALL_STORAGE_CAP},
                                          {"healing", 0.5},
                                          {"interval", LICH_INTERVAL}}));
  struct_set(ability, "stat_push", function_value(lich_stat_push));
  return ability;
}

void play_combat_sound(const char* id) { sonavel_play(Value(id), COMBAT_SOUND_MODIFIER); }

}  // namespace

void init_lich_dude() {
  const Value definition = struct_create(
      {{"sprite", dude_body_sprite("lich")},
       {"icon", dude_icon_sprite("lich")},
       {"color", 13953416},  // red 136, green 233, blue 212
       {"tags", "undead"},
       {"get_thrown_sound", sound_fallback("sfx_dude_lich_thrown", "sfx_dude_necro_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_lich_recruit", "sfx_dude_necro_recruit")},
       {"positional", true},
       {"best_run_required", 100},
       {"roles", array_of({Value("single_target"), Value("aoe")})},
       {"size", 1},
       {"hpmax", 1.6},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"synergies", array_of({enthrall_ability()})},
       {"on_setup", function_value(lich_setup)}});
  // The type has to be registered before the icon, name tag and synergy variables are looked up by
  // its id further down.
  struct_new<DudeType>(kLich, Value("Lich Dude"), definition);
  skd_loctext_setup("lich_dude_enthralled", "Enthralled",
                    "This text shows up next to the Lich Dude's Thralls in the roster.");
  skd_loctext_setup("lich_dude_enthrall_overkill", "Enthrall Overkill",
                    "This shows up in the Lich Dude's scoreboard for when he overkills other "
                    "Zarav with the damage dealt by his Enthrall ability.");
  skd_loctext_setup("lich_bag_of_bones_revive", "Zarav revived: {number}",
                    "This popup appears when the Bag of Bones relic revives dudes in the ranch. "
                    "The number is how many dudes it revived.");
  const Value icon = dude_type_get_icon(kLich);
  THRALL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("thrall"), Value(dude_synergy_get_name_tag(kLich)), icon));
  THRALL_OVERKILL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("thrall_overkill"), Value("lich_dude_enthrall_overkill"), icon));
  REVENANT_BUFF = struct_create(
      {{"id", "b_revenant"},
       {"duration", 0},
       {"stack_max", 0},
       {"name", Value(glossary_term_get_name_tag("gt_revenant"))},
       {"icon", icon},
       {"dude_synergy", kLich},
       {"color", 16776960},  // red 0, green 255, blue 255
       {"stats",
        struct_create({{"damage", dude_synergy_get_variable_value(kLich, "revenant_damage")},
                       {"cleave", dude_synergy_get_variable_value(kLich, "revenant_cleave")},
                       {"crit_chance", 0},
                       {"visual_scale_modifier", 0.06}})}});
}

Value lich_get_thrall_target() { return roster_get_next_dude_type(kLich); }

// Returns the part of the hit the fighter still has to take; the rest goes into a single thrall's
// store. A lich hit for 100 offers 70. If the chosen thrall has 100 maximum health and already
// stores 150, only 200 - 150 = 50 fits, so 50 is stored and 50 is returned.
double lich_intercept_damage(o_combatant& self, double damage) {
  if (LICH_TRANSFER_TARGET.is_undefined()) return damage;
  const double cap = real(THRALL_STORAGE_CAP);
  o_dude* chosen = nullptr;
  double best = 10000000;
  for (const Value& id : array_items(LICH_TRANSFER_DUDE_IDS)) {
    o_dude* thrall = dude_fighter(id);
    if (!thrall) continue;
    const double hp = record_hp(thrall->combatant_struct);
    const double stored = real(thrall->lich_damage);
    // Skips thralls who are down or whose store is full, so the room worked out below is above
    // zero for whoever is chosen.
    if (!real_gt(hp, 0) || !real_lt(stored, cap * record_hpmax(thrall->combatant_struct))) continue;
    // The lowest score wins, which favours the thrall closest to a fatal store. With 100 health
    // and 30 stored the score is 70. With 50 health and 60 stored the pulse is already fatal, and
    // 60 * 20 = 1200 puts him behind thralls who can still be tipped over.
    const double score = real_gt(hp, stored) ? hp - stored : stored * 20;
    if (real_lt(score, best)) {
      chosen = thrall;
      best = score;
    }
  }
  if (!chosen) return damage;
  const double share =
      self.type == kLich ? real(LICH_TRANSFER_AMOUNT) : real(UNHOLY_GRAIL_TRANSFER_AMOUNT);
  const double room = cap * record_hpmax(chosen->combatant_struct) - real(chosen->lich_damage);
  const double transfer = std::min(damage * share, room);
  chosen->lich_damage = real(chosen->lich_damage) + transfer;
  return damage - transfer;
}

// One pulse: Marrow Leech first, then the stored damage. The leech lowers the thralls' health
// before it is compared with their stores, so a store that would have been survived can become
// fatal.
void lich_damage_deliver() {
  if (!real_gt(roster_get_num_zuvov_of_type(kLich), 0)) return;
  const Value thrall_type = lich_get_thrall_target();
  if (thrall_type.is_undefined()) return;
  if (relic_owned(kMarrowLeech)) {
    const Value v = relic_get_variables(kMarrowLeech);
    // Walks a copy of the ids, so the loop does not depend on the roster's own array staying
    // unchanged while fighters act.
    for (const Value& id : std::vector<Value>(array_items(dude_type_get_dude_ids(kLich)))) {
      const Value lich = combatant_get_instance(id);
      const o_combatant* f = combatant_instance(lich);
      if (!f || !real_gt(record_hp(f->combatant_struct), 0)) continue;
      with(lich, [&] { taunt_enemies_in_range(800, v["num_enemies"], v["duration"], true, true); });
    }
    marrow_leech_siphon_hp();
  }
  bool damaged = false, revenant = false;
  double overkill = 0;
  for (const Value& id : std::vector<Value>(array_items(dude_type_get_dude_ids(thrall_type)))) {
    const Value instance = combatant_get_instance(id);
    o_dude* thrall = dynamic_cast<o_dude*>(combatant_instance(instance));
    if (!thrall) continue;
    with(instance, [&] {
      const double stored = real(thrall->lich_damage);
      const double hp = record_hp(thrall->combatant_struct);
      // An invulnerable or downed thrall takes no hit here, yet his store is still cleared below
      // and does not carry over to the next pulse.
      if (!static_cast<bool>(thrall->invulnerable) && real_gt(stored, 0) && real_gt(hp, 0)) {
        damaged = true;
        if (real_ge(stored, hp)) revenant = true;
        overkill += stored - hp;
        take_damage(instance, instance, stored, false, undefined, false, THRALL_SCOREBOARD_SOURCE,
                    undefined);
      }
      // The hit may have removed the instance, so the field is written only if it still exists.
      if (instance_exists(instance)) thrall->lich_damage = 0;
    });
  }
  if (real_gt(overkill, 0)) {
    scoreboard_stat_increment_custom(kLich, "damage_prevented", overkill,
                                     THRALL_OVERKILL_SCOREBOARD_SOURCE);
  }
  // The flags are gathered over the whole loop so that each sound plays at most once a pulse,
  // however many thralls were hit.
  if (damaged) play_combat_sound("sfx_dude_lich_damage_thralls");
  if (revenant) play_combat_sound("sfx_dude_lich_create_revenant");
}

// Takes from each thrall in proportion to his health above 1 and gives to each lich in proportion
// to what he lacks. Liches missing 60 and 40 with thralls at 31 and 21 health: 50 is available for
// 100 missing, the fraction is 0.5, the liches get 30 and 20, and both thralls end at 1.
void marrow_leech_siphon_hp() {
  const Value thrall_type = lich_get_thrall_target();
  if (thrall_type.is_undefined()) return;
  std::vector<Value> liches, donors;
  double missing = 0, available = 0;
  const Value lich_ids = dude_type_get_dude_ids(kLich);
  for (const Value& id : array_items(lich_ids)) {
    const Value r = dude_get(id);
    if (!real_gt(record_hp(r), 0)) continue;
    missing += record_hpmax(r) - record_hp(r);
    liches.push_back(r);
  }
  // Ends the call when no lich is wounded, which also keeps the division by missing below from
  // being by zero.
  if (!real_gt(missing, 0)) return;
  const Value thrall_ids = dude_type_get_dude_ids(thrall_type);
  for (const Value& id : array_items(thrall_ids)) {
    const Value r = dude_get(id);
    if (!real_ge(record_hp(r), 1)) continue;
    available += record_hp(r) - 1;
    donors.push_back(r);
  }
  if (!real_gt(available, 0)) return;
  const double fraction = std::min(1.0, available / missing);
  double given = 0;
  for (const Value& r : liches) {
    const double heal = fraction * (record_hpmax(r) - record_hp(r));
    combatant_hp_change(r, heal);
    given += heal;
  }
  // When the thralls have more than is needed, each gives the same part of his surplus: 25 given
  // out of 50 available takes half of it.
  const double share = given / available;
  for (const Value& r : donors) combatant_hp_change(r, -share * (record_hp(r) - 1));
}

// The order matters: health comes back first, then the alive state is refreshed, and only then is
// the Revenant stack added, with the relic effects that follow from it.
void lich_restore_dude(const Value& instance) {
  const Value healing = dude_synergy_get_variable_value(kLich, "healing");
  heal_percent(instance, instance, healing, undefined, undefined, undefined,
               THRALL_SCOREBOARD_SOURCE, kLich);
  o_combatant* thrall = combatant_instance(instance);
  if (!thrall) return;
  with(instance, [&] { thrall->alive_refresh(); });
  apply_revenant(instance);
}

void apply_revenant(const Value& instance) {
  o_combatant* f = combatant_instance(instance);
  if (!f) return;
  with(instance, [&] {
    int stacks = 1;
    buff_apply(f->combatant_id, REVENANT_BUFF);
    if (relic_owned(kSoulChain)) {
      const Value chance = relic_get_variables(kSoulChain)["chance"];
      while (random_roll(chance)) {
        // The first stack is not an extra one, so the loop stops at 101 stacks in total. Without
        // this a chance of 1 or more would never fail a roll and the loop would not end.
        if (stacks > kMaxExtraRevenantStacks) {
          echo("Soul Chain: stopped after", kMaxExtraRevenantStacks, "extra Revenant stacks");
          break;
        }
        buff_apply(f->combatant_id, REVENANT_BUFF);
        ++stacks;
      }
    }
    if (stacks > 1) gameplay_frame_increment_counter(kSoulChain, stacks - 1);
    HIGHEST_REVENANT = std::max(real(HIGHEST_REVENANT),
                                real(entity_get_buff_stacks(f->combatant_id, "b_revenant")));
    // The buff values are refreshed before the Spirit Bomb reads dps_realtime.
    entity_refresh_buff_values(f->combatant_id);
    if (relic_owned(kSpiritBomb)) {
      // The blast is centred on the thrall but dealt in the name of a random conscious lich; with
      // none, there is no blast.
      const Value lich = get_random_conscious_dude_instance_of_type(kLich);
      if (instance_exists(lich)) {
        gameplay_frame_flash(kSpiritBomb);
        // One blast stands for all the stacks gained in this call: 3 stacks, 20 dps and a relic
        // value of 3 give 180 damage.
        const double damage =
            stacks * real(f->dps_realtime) * real(relic_get_variables(kSpiritBomb)["damage"]);
        eff_spawn_spirit_bomb_particles(f->x, f->y, f->z + f->height / 2, real(f->radius));
        deal_aoe_damage(lich, damage, f->x, f->y, 600, -1, "", kSpiritBomb, undefined, true, 8,
                        true);
      }
    }
    if (relic_owned(kBagOfBones) && random_roll(relic_get_variables(kBagOfBones)["skele_chance"])) {
      skeledude_summon(f->x, f->y);
    }
  });
}

}  // namespace skirmada
