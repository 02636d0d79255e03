/*
 * Turns the direct damage of one fighter type into a second tally on its target, doom_stacks, and
 * strikes the target for all its health once that tally catches up with it. Work is split by a
 * queue: doom_stacks_apply and doom_stacks_check only put combatant ids into
 * MUMMY_DOOMS_TRIGGERED, and mummy_doom_trigger carries out the strike for one id. Within a
 * trigger the order matters, because the relic effects read the tally that the last step clears.
 * Scarabs sent out by a trigger are pooled instances that fly on their own steps and may land well
 * after the tally is gone, so each carries its own share of the damage.
 */
#include "src/zuvov/mummy.h"
#include "src/zuvov/undead_fighter_hp.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_battle.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kMummy("mummy");
// Names the pool both where send_scarabs takes a scarab and where on_end_step gives it back; the
// two must agree, or nothing would be reused.
const Value kScarabPool("scarabs");
const Value kGoldenTongue("r_golden_tongue");
const Value kAnubisStatue("r_anubis_statue");
const Value kCanopicJar("r_canopic_jar");
const Value kEmbalmingSalt("r_embalming_salt");
const Value kScarabs("r_scarabs");

// The factor is worked out once, at set-up, and kept on the fighter. With doom_increase at 0.3 it
// is 1.3, so a direct hit of 50 stores 65 Doom; without the relic the hit stores exactly 50.
Value mummy_setup(const Value& self, Args) {
  double to_doom = 1;
  if (relic_owned(kGoldenTongue)) {
    to_doom += real(relic_get_variables(kGoldenTongue)["doom_increase"]);
  }
  variable_instance_set(self, "damage_to_doom", to_doom);
  return Value();
}

Value mummy_deal_damage(const Value& self, Args args) {
  const Value info = arg(args, 0);
  // Compared with true rather than cast, so damage that lacks the flag stores no Doom.
  if (!(info["direct_attack"] == Value(true))) return Value();
  doom_stacks_apply(info["target"],
                    real(info["amount"]) * real(variable_instance_get(self, "damage_to_doom")));
  return Value();
}

// The living mummy fighters, in the roster's order.
std::vector<Value> living_mummies() {
  std::vector<Value> out;
  // The ids are copied into a vector of their own, so the loop does not depend on the returned
  // array staying alive or unchanged.
  for (const Value& id : std::vector<Value>(array_items(dude_type_get_dude_ids(kMummy)))) {
    const Value inst = combatant_get_instance(id);
    const o_combatant* f = combatant_instance(inst);
    if (f && real_gt(fighter_hp(*f), 0)) out.push_back(inst);
  }
  return out;
}

void anubis_statue(const o_combatant& target) {
  const Value v = relic_get_variables(kAnubisStatue);
  if (!random_roll(v["chance"])) return;
  // Checked before the list below is created, so leaving here has nothing to destroy.
  const Value dude = get_most_injured_roster_dude();
  if (!instance_exists(dude)) return;
  const double amount = target.doom_stacks * real(v["healing_proportion"]);
  const Value healers = ds_list_create();
  for (const Value& m : living_mummies()) ds_list_add(healers, m);
  // A random living mummy is credited with the heal. With none standing the heal still goes out,
  // with noone as the healer.
  const Value healer = ds_list_size(healers) > 0 ? ds_list_get_random(healers) : noone;
  ds_list_destroy(healers);
  heal(dude, healer, amount, kAnubisStatue, undefined, undefined, undefined, kMummy);
}

// The living instances of the fighter's own side, in instance order, as a new list.
Value side_list(const o_combatant& f, bool skip_invulnerable) {
  // The caller owns the returned list and must destroy it, as embalming_salt and send_scarabs both
  // do on their last line.
  const Value list = ds_list_create();
  // The side is seen from the fighter passed in: for a doomed enemy of the mummy, friendly_object
  // leads to the other enemies.
  with<o_combatant>(f.friendly_object, [&](o_combatant& ally) {
    if (!real_gt(fighter_hp(ally), 0)) return;
    if (skip_invulnerable && ally.invulnerable) return;
    ds_list_add(list, ally.id.value());
  });
  return list;
}

// Draws candidates at random until one can take the copied Doom. If none qualifies the list runs
// empty and nothing is copied.
void embalming_salt(const o_combatant& doomed) {
  if (!random_roll(relic_get_variables(kEmbalmingSalt)["chance"])) return;
  const Value candidates = side_list(doomed, true);
  while (ds_list_size(candidates) > 0) {
    // The loop relies on this draw taking the pick out of the list: the continues below add no
    // other progress, so a pick left in place could be drawn without end.
    const Value pick = ds_list_get_random(candidates, true);
    const o_combatant* c = combatant_instance(pick);
    if (!c) continue;
    if (array_contains(MUMMY_DOOMS_TRIGGERED, c->combatant_id)) continue;
    // A fighter whose Doom already reaches its health is passed over, since doom_stacks_apply
    // queues only on the crossing and more Doom would not queue it again.
    if (!real_lt(c->doom_stacks, fighter_hp(*c))) continue;
    // Goes through the normal path, so the copy can itself queue the pick. A doomed fighter with
    // 120 Doom, copied to one with 30 Doom and 100 health, gives 150 there and queues it.
    doom_stacks_apply(pick, doomed.doom_stacks);
    break;
  }
  ds_list_destroy(candidates);
}

void send_scarabs(const o_combatant& doomed, const Value& caster) {
  const Value v = relic_get_variables(kScarabs);
  if (!random_roll(v["chance"])) return;
  const Value candidates = side_list(doomed, false);
  // num_enemies is a ceiling. With 90 Doom and a limit of 3, two living candidates get 45 each,
  // while three or more candidates mean three scarabs of 30. With no candidates n is 0 and the
  // division below is skipped.
  double n = std::min(real(v["num_enemies"]), ds_list_size(candidates));
  if (n > 0) {
    const double share = doomed.doom_stacks / n;
    while (n > 0) {
      const Value pick = ds_list_get_random(candidates, true);
      auto* s = instance_get<o_scarab>(
          instance_create_pooled(doomed.x, doomed.y, o_scarab_object(), kScarabPool));
      if (s) {
        // A scarab goes into the pool with finished set, so a reused one must have it cleared, or
        // on_end_step would send it straight back.
        s->finished = false;
        s->caster = caster;
        s->target = pick;
        s->damage = share;
      }
      n -= 1;
    }
  }
  ds_list_destroy(candidates);
}

Value curse_of_doom_ability() {
  const std::string description = engine::string(
      "All {0} he deals generates an equal amount of Doom that gets {1} on the target. When the "
      "target's {2} drops below its Doom level, the curse triggers and {3} the damage onto the "
      "target.",
      keyword("Direct Damage"), keyword("Stored"), keyword("HP"), keyword("Expels"));
  return dude_synergy_literal(
      "Curse of Doom", description,
      array_of({Value("gt_direct_damage"), Value("gt_store"), Value("gt_hp"), Value("gt_expel")}),
      struct_create());
}

}  // namespace

void init_mummy_dude() {
  const Value definition = struct_create(
      {{"sprite", dude_body_sprite("mummy")},
       {"icon", dude_icon_sprite("mummy")},
       {"color", 12237498},  // red, green and blue 186
       {"tags", "undead"},
       {"get_thrown_sound", sound_fallback("sfx_dude_mummy_thrown", "sfx_dude_finance_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_mummy_recruit", "sfx_dude_finance_recruit")},
       {"roles", array_of({Value("single_target"), Value("aoe")})},
       {"size", 1},
       {"hpmax", 1.3},
       {"attack_speed", 1},
       {"dps", 0.8},
       {"speed", 0.7},
       {"best_run_required", 30},
       {"synergies", array_of({curse_of_doom_ability()})},
       {"on_setup", function_value(mummy_setup)},
       {"on_deal_damage", function_value(mummy_deal_damage)}});
  struct_new<DudeType>(kMummy, Value("Mummy Dude"), definition);
  // The type has to be registered first, because the source takes its name tag from the type's
  // synergy.
  MUMMY_DOOM_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("mummy_doom"), Value(dude_synergy_get_name_tag(kMummy)),
      asset_get_index("sp_doom_mark")));
}

void doom_stacks_apply(const Value& target, double amount) {
  o_combatant* t = combatant_instance(target);
  if (!t) return;
  with(target, [&] {
    t->doom_stacks += amount;
    if (relic_owned(kAnubisStatue)) anubis_statue(*t);
    const double hp = fighter_hp(*t);
    // Queues only on the addition that crosses the line. At 100 health, 90 Doom plus 20 gives 110,
    // and 110 - 20 is below 100, so the target is queued; a further 10 gives 120, but 110 was
    // already past the line. A fighter with no health left is not queued here, as its earlier Doom
    // was not below 0.
    if (real_ge(t->doom_stacks, hp) && real_lt(t->doom_stacks - amount, hp)) {
      array_push_unique(MUMMY_DOOMS_TRIGGERED, t->combatant_id);
    }
  });
}

// Covers the other way to meet the condition: Doom stands still and health drops to it. It tests
// the state and not a crossing, so repeated calls rely on array_push_unique to keep one entry.
void doom_stacks_check() {
  auto* f = self_instance_as<o_combatant>("doom_stacks_check");
  if (!f) return;
  const double hp = fighter_hp(*f);
  // Without the health test a fallen fighter with no Doom would pass, since 0 is at least 0.
  if (real_ge(f->doom_stacks, hp) && real_gt(hp, 0)) {
    array_push_unique(MUMMY_DOOMS_TRIGGERED, f->combatant_id);
  }
}

void mummy_doom_trigger(const Value& combatant_id) {
  const Value doomed_id = combatant_get_instance(combatant_id);
  o_combatant* doomed = combatant_instance(doomed_id);
  if (!doomed) return;
  with(doomed_id, [&] {
    Value nearest = noone;
    double best = 1000000;
    if (relic_owned(kCanopicJar)) {
      gameplay_frame_increment_counter(kCanopicJar);
      // The record is built at round start: a jar gained during a battle waits for the next.
      const Value jar = relic_get_variables(kCanopicJar)["buff_struct"];
      if (jar["global_type"].is_string()) global_buff_apply(jar);
    }
    for (const Value& id : std::vector<Value>(array_items(dude_type_get_dude_ids(kMummy)))) {
      const Value inst = combatant_get_instance(id);
      const o_combatant* m = combatant_instance(inst);
      if (!m) continue;
      const double d = point_distance(m->x, m->y, doomed->x, doomed->y);
      // On equal distances the later id wins. A mummy more than 1000000 away would not be chosen
      // at all.
      if (real_le(d, best)) {
        nearest = inst;
        best = d;
      }
    }
    // Runs before the strike, while the doomed fighter still has its Doom to copy.
    if (relic_owned(kEmbalmingSalt)) embalming_salt(*doomed);
    if (instance_exists(nearest)) {
      // The amount is the health left, not the Doom: 130 Doom on a fighter with 100 health strikes
      // for 100, while the salt and the scarabs work with the full 130.
      deal_damage(doomed_id, nearest, fighter_hp(*doomed), -1, "", undefined, false,
                  MUMMY_DOOM_SCOREBOARD_SOURCE, false, undefined, undefined);
    } else {
      // With every mummy down the curse still strikes, in nobody's name: deal_damage wants a
      // dealer, so the hit goes straight to the pipeline (no crit, no impact, no sound).
      take_damage(doomed_id, noone, fighter_hp(*doomed), false, undefined, false,
                  MUMMY_DOOM_SCOREBOARD_SOURCE, undefined);
    }
    // The strike may have removed the instance, so it is looked up again before the effect is
    // attached.
    if (instance_exists(doomed_id)) {
      eff_spawn_body_sprite(doomed_id, asset_get_index("sp_doom_mark"), 16777215, 0.65);
    }
    // A scarab needs a caster, as its step ends the flight when the caster has no instance; with
    // no mummy found none is sent.
    if (relic_owned(kScarabs) && instance_exists(nearest)) send_scarabs(*doomed, nearest);
    // Cleared last, because the salt copies this value and the scarabs divide it; an earlier reset
    // would leave them nothing.
    doomed->doom_stacks = 0;
  });
}

// ---- The scarab ---------------------------------------------------------------------------------

Value o_scarab_register() {
  return object_register<o_scarab>(
      "o_scarab", {.vars = {ENGINE_VAR(o_scarab, caster), ENGINE_VAR(o_scarab, target),
                            ENGINE_VAR(o_scarab, damage), ENGINE_VAR(o_scarab, finished)}});
}

Value o_scarab_object() { return object_of<o_scarab>(); }

void o_scarab::on_create() {
  sprite_index = asset_get_index("sp_scarab");
  fly_speed = real(vary(3000, 0.06));
}

void o_scarab::on_step() {
  if (static_cast<bool>(finished)) return;
  const o_combatant* t = combatant_instance(target);
  const o_combatant* c = combatant_instance(caster);
  // Losing either end finishes the scarab without damage. This comes before the speed test, so it
  // also happens while SPD is 0.
  if (!t || !c) {
    finished = true;
    return;
  }
  if (!(SPD > Value(0))) return;
  direction = point_direction(x, y, t->x, t->y);
  // The distance caps the step, so the scarab cannot fly past its target. At a fly_speed of 3000
  // and 0.02 seconds it could cover 60, but from 40 away it moves 40 and lands exactly.
  const double step = std::min(point_distance(x, y, t->x, t->y), fly_speed * real(SLOMO_SECONDS));
  x += lengthdir_x(step, direction);
  y += lengthdir_y(step, direction);
  z = lerp_realtime(z, t->z + t->height * 0.5, 0.1);
  depth = -y - 100;
  // Only the drawn angle takes height into account, aiming from y - z to the target's middle; the
  // movement above uses ground positions.
  rotation = point_direction(x, y - z, t->x, t->y - t->z - t->height * 0.5);
  if (point_distance(x, y, t->x, t->y) < t->radius) {
    // If the caster has fallen during the flight, the scarab is still used up on arrival but deals
    // nothing.
    if (c->alive && real_gt(fighter_hp(*c), 0)) {
      deal_damage(target, caster, damage, undefined, undefined, kScarabs, true, undefined, true,
                  undefined, undefined);
    }
    finished = true;
  }
}

void o_scarab::on_end_step() {
  // on_step only sets the flag, whichever way the flight ended, so this is the one place where a
  // scarab returns to the pool.
  if (static_cast<bool>(finished)) instance_add_to_pool(id, kScarabPool, true);
}

void o_scarab::on_draw() {
  // A new random scale on each draw makes the underlay flicker: 1.17 to 1.43 along its length and
  // 0.9 to 1.1 across.
  const double xs = random_range(0.9, 1.1) * 1.3;
  const double ys = random_range(0.9, 1.1);
  draw_sprite_ext(assets_sprite_find("sp_projectile_underlay"), 0, x, y - z, xs, ys, rotation, 0,
                  1);
  draw_sprite_ext(sprite_index, 0, x, y - z, 1, 1, rotation, 16777215, 1);
}

}  // namespace skirmada
