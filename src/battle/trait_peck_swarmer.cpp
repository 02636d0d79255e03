// Peck: a chance on each attack hit to make the hit dude miss more often for a while. Swarmer:
// every 1.5 seconds of combat, each living creature of a swarmer type counts the creatures of
// its own type near it and carries that many stacks of a speed and attack-speed buff.

#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

// Builds the debuff that peck_deal_damage applies, so it must run before the round's first
// successful roll. With stack_max at 1, repeated pecks do not pile up miss chance.
Value peck_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "trait_peck"},
                            {"icon", trait_get_icon("trait_peck")},
                            {"name", trait_get_name("trait_peck")},
                            {"stack_max", 1},
                            {"duration", v["duration"]},
                            {"stats", struct_create({{"miss_chance", v["miss_chance"]}})}}));
  return Value();
}

Value peck_deal_damage(const Value& self, Args a) {
  const Value info = a.size() > 0 ? a[0] : Value();
  const Value v = self["variables"];
  // The draw is taken for every damage the creature deals, before the other tests.
  if (!random_roll(v["chance"])) return Value();
  if (!info.is_struct_value() || !damage_is_attack_damage(info)) return Value();
  // A dude knocked out by this very hit gets no debuff.
  if (static_cast<bool>(info["killing_blow"])) return Value();
  const o_combatant* target = combatant_instance(info["target"]);
  if (target) buff_apply(target->combatant_id, v["buff_struct"]);
  return Value();
}

// Prepares the round for swarmer_step: which types take part, a fresh cooldown and the buff
// definition. The type list is emptied and refilled in place, because the step reads the same
// array from the variables and leftovers of an earlier round would otherwise stay in it.
Value swarmer_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  const Value type_ids = v["type_ids"];
  array_resize(type_ids, 0);
  for (const std::string& type_id : struct_get_names_list(ANIMAL_IDS_BY_TYPE)) {
    if (animal_type_has_trait(Value(type_id), "t_swarmer")) array_push(type_ids, Value(type_id));
  }
  // Zero makes the first gameplay step count the swarms at once instead of waiting a full
  // interval.
  struct_set(v, "cooldown", 0);
  struct_set(v, "buff_struct",
             struct_create({{"id", "t_swarmer"},
                            {"stack_max", v["max_stacks"]},
                            {"duration", 0},
                            {"stacks", 1},
                            {"stats", struct_create({{"speed", v["run_speed_boost"]},
                                                     {"attack_speed", v["attack_speed_boost"]},
                                                     {"visual_scale_modifier", 0.03}})}}));
  return Value();
}

// Runs for the whole battle, not per creature: one shared cooldown gates a pass over all the
// swarmer types. Each type is handled alone, so creatures of two different swarmer types never
// count for each other.
Value swarmer_step(const Value& self, Args) {
  const Value v = self["variables"];
  const double cooldown = real(v["cooldown"]) - real(SLOMO_SECONDS);
  struct_set(v, "cooldown", cooldown);
  if (real_gt(cooldown, 0)) return Value();
  // Adding the interval to the overshoot keeps the average pace: a cooldown of -0.01 with an
  // interval of 1.5 restarts at 1.49.
  struct_set(v, "cooldown", cooldown + real(v["cooldown_interval"]));
  const double range = real(v["range"]);
  const double max_stacks = real(v["max_stacks"]);
  const Value buff = v["buff_struct"];
  const Value type_ids = v["type_ids"];
  std::vector<o_combatant*> swarm;
  std::vector<double> nearby;
  for (int t = 0; t < array_length(type_ids); ++t) {
    const Value living = struct_get(LIVING_ENEMY_INSTANCES_BY_TYPE, engine::string(type_ids[t]));
    if (!living.is_array() || array_length(living) == 0) continue;
    swarm.clear();
    for (int i = 0; i < array_length(living); ++i) {
      // Entries that no longer resolve to a combatant are dropped here, so the loops below can use
      // the pointers without testing them. nearby is then sized to match, index for index.
      if (o_combatant* f = combatant_instance(living[i])) swarm.push_back(f);
    }
    nearby.assign(swarm.size(), 0);
    for (size_t i = 0; i < swarm.size(); ++i) {
      const o_combatant& a = *swarm[i];
      // Starting at i + 1 visits each pair once and keeps a creature from counting itself; a hit
      // is credited to both sides. Four creatures need 6 tests.
      for (size_t j = i + 1; j < swarm.size(); ++j) {
        const o_combatant& b = *swarm[j];
        // The gap is the distance between centres less twice the first creature's radius. With a
        // radius of 20 and a range of 100, centres 140 apart still count.
        if (real_le(point_distance(a.x, a.y, b.x, b.y) - a.radius * 2, range)) {
          nearby[i] += 1;
          nearby[j] += 1;
        }
      }
    }
    // Stacks are set, not added, and zero is written too, so a creature that has lost its
    // neighbours loses its stacks on the next pass. swarmers_nearby keeps the uncapped count: with
    // 7 neighbours and a cap of 5 it holds 7 while the buff gets 5.
    for (size_t i = 0; i < swarm.size(); ++i) {
      variable_instance_set(swarm[i]->id.value(), "swarmers_nearby", nearby[i]);
      buff_set_stacks(swarm[i]->combatant_id, buff, std::min(nearby[i], max_stacks), false);
    }
  }
  return Value();
}

}  // namespace

void trait_peck_hooks(const Value& effects) {
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(peck_round_start)));
  struct_set(effects, "on_deal_damage_owner", method(undefined, NativeFunction(peck_deal_damage)));
}

void trait_swarmer_hooks(const Value& effects) {
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(swarmer_round_start)));
  struct_set(effects, "on_gameplay_step", method(undefined, NativeFunction(swarmer_step)));
}

}  // namespace skirmada
