#include "src/battle/trait_bite_instinct.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/o_enemy.h"
#include "src/battle/trait_common.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// A whipped dude's throw, kept for the rest of the frame of the whip.
constexpr const char* kWhipAim = "tail_whip_aim";

bool type_has_bite_instinct(const Value& type_id) {
  const Value type = animal_type_get(type_id);
  return type.is_struct_value() && array_contains(type["traits"], "t_bite_instinct");
}

Value bite_thrown_end_dude(const Value&, Args a) {
  const Value dude_id = trait_arg(a);
  const o_combatant* dude = combatant_instance(dude_id);
  if (!dude || !real_gt(dude->record_hp(), 0)) return Value();
  bool over = false;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (over) return;
    const o_combatant* d = combatant_instance(dude_id);
    if (!d || !real_gt(d->record_hp(), 0)) {
      over = true;
      return;
    }
    if (!real_gt(e.record_hp(), 0) || real_gt(e.stun_timer, 0) || real_gt(e.knock_speed, 0) ||
        !type_has_bite_instinct(e.type)) {
      return;
    }
    if (real_lt(point_distance(e.x, e.y, d->x, d->y) - (e.radius + d->radius), 100)) {
      e.attack_target(dude_id);
    }
  });
  return Value();
}

Value tail_whip_deal_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  if (!random_roll(self["variables"]["chance"]) || static_cast<bool>(info["killing_blow"])) {
    return Value();
  }
  if (!damage_is_from_attack(info)) return Value();
  o_combatant* attacker = combatant_instance(info["source"]);
  o_combatant* dude = combatant_instance(info["target"]);
  if (!attacker || !dude) return Value();
  if (real_eq(dude->throw_resistance_realtime, 1) || real_gt(dude->knock_speed, 0)) return Value();
  std::vector<const o_combatant*> kin;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (real_gt(e.record_hp(), 0) && e.type == attacker->type) kin.push_back(&e);
  });
  if (!kin.empty()) {
    const o_combatant& to = *kin[static_cast<size_t>(irandom(kin.size() - 1))];
    const double direction = point_direction(dude->x, dude->y, to.x, to.y);
    const double distance = point_distance(dude->x, dude->y, to.x, to.y);
    const double zspeed = get_zspeed_for_time(0.7, dude->z, 0, GRAVITY);
    const double speed = get_movespd_dist_zspd_ht(distance, dude->z, 0, zspeed);
    trait_set_var(dude->id.value(), kWhipAim, Value());
    dude->get_thrown(direction, speed, zspeed, true);
    // A throw that something cancelled as it began leaves no aim to keep.
    if (real_gt(dude->knock_speed, 0)) {
      trait_set_var(dude->id.value(), kWhipAim,
                    struct_create({{"frame", static_cast<double>(game_frame_count())},
                                   {"by", attacker->id.value()},
                                   {"direction", direction},
                                   {"speed", speed},
                                   {"z_speed", zspeed}}));
    }
  }
  if (attacker->fixed_target.same(dude->id.value())) attacker->fixed_target_reset();
  return Value();
}

// The hit that whips a dude is only part of its attacker's attack, which may go on to throw its
// target the ordinary way: a throw by the whipping creature in the frame of the whip keeps the
// whip's aim, so the dude still comes down on the creature it was whipped at. A throw by anyone
// else in that frame (another creature's blow, an effect) has its own aim.
Value tail_whip_thrown_dude(const Value&, Args a) {
  const Value dude_id = trait_arg(a);
  if (!variable_instance_exists(dude_id, kWhipAim)) return Value();
  const Value aim = trait_var(dude_id, kWhipAim);
  if (!aim.is_struct_value()) return Value();
  trait_set_var(dude_id, kWhipAim, Value());
  o_combatant* dude = combatant_instance(dude_id);
  if (!dude || aim["frame"] != Value(static_cast<double>(game_frame_count()))) return Value();
  if (!dude->thrown_by.same(aim["by"])) return Value();
  // The later throw may itself have been cancelled as it began: it stays so.
  if (!real_gt(dude->knock_speed, 0)) return Value();
  dude->knock_direction = real(aim["direction"]);
  dude->knock_speed = real(aim["speed"]);
  dude->z_speed = real(aim["z_speed"]);
  return Value();
}

}  // namespace

void trait_bite_instinct_init() {
  const Value effects = struct_create();
  struct_set(effects, "on_thrown_end_dude",
             method(undefined, NativeFunction(bite_thrown_end_dude)));
  trait_define("t_bite_instinct", "sp_trait_bite_instinct", "Bite Instinct",
               trait_description("When a Dude gets {0} and lands near the creature, it "
                                 "reflexively {1} him immediately.",
                                 {keyword("Thrown"), keyword_variable("Attacks")}),
               {"gt_thrown"}, effects);
}

void trait_tail_whip_init() {
  const Value effects = struct_create({{"variables", struct_create({{"chance", 0.2}})}});
  struct_set(effects, "on_deal_damage_owner",
             method(undefined, NativeFunction(tail_whip_deal_damage)));
  struct_set(effects, "on_thrown_dude", method(undefined, NativeFunction(tail_whip_thrown_dude)));
  trait_define(
      "t_tail_whip", "sp_trait_tail_whip", "Tail Whip",
      trait_description("The creature's {0} have a {variables|chance|percent} chance to "
                        "{1} its {2} directly at another creature of the same type.",
                        {keyword_variable("Attacks"), keyword("Throw"), keyword("Primary Target")}),
      {"gt_thrown", "gt_primary_target"}, effects);
}

}  // namespace skirmada
