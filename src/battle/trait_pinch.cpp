/*
 * Latches a creature onto a dude it has hit, carries it along at the dude's side and deals damage
 * at intervals until the hold ends. The state lives in pinch_ variables on the creature's
 * instance: setup creates most of them, a lucky hit records the target and the starting pose, and
 * the step hook moves the creature from that pose to the dude. pinch_target decides which phase
 * applies, with noone meaning free. Setup must come before the first hit or step, since both rely
 * on its values.
 */
#include "src/battle/trait_pinch.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr auto var = trait_var;
constexpr auto set_var = trait_set_var;

double num(const Value& inst, std::string_view name) { return real(trait_var(inst, name)); }

// Ends the hold by clearing the target and both clocks. The offsets and the starting pose may
// stay, because the next latch overwrites them before they are read.
void pinch_release(const Value& inst) {
  set_var(inst, "pinch_target", noone);
  set_var(inst, "pinch_timer", 0);
  set_var(inst, "pinch_damage_timer", 0);
}

Value pinch_setup(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  if (!combatant_instance(inst)) return Value();
  const Value v = self["variables"];
  set_var(inst, "pinch_target", noone);
  set_var(inst, "pinch_timer", 0);
  set_var(inst, "pinch_duration", v["duration"]);
  set_var(inst, "pinch_dps", v["dps"]);
  set_var(inst, "pinch_interval", 0.5);
  for (const char* field : {"pinch_xoffset", "pinch_zoffset", "pinch_xstart", "pinch_ystart",
                            "pinch_zstart", "pinch_rotation_start", "pinch_attachment_timer"}) {
    set_var(inst, field, 0);
  }
  // Must not be zero, because the step hook divides by it.
  set_var(inst, "pinch_attachment_maxtime", 0.15);
  return Value();
}

Value pinch_thrown(const Value&, Args a) {
  const Value inst = trait_arg(a);
  if (combatant_instance(inst)) pinch_release(inst);
  return Value();
}

// Starts a hold but deals no damage itself. A killing blow returns before the roll, so it uses up
// no random draw.
Value pinch_deal_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  if (static_cast<bool>(info["killing_blow"])) return Value();
  if (!random_roll(self["variables"]["chance"]) || !damage_is_attack_damage(info)) return Value();
  o_combatant* holder = combatant_instance(info["source"]);
  const o_combatant* dude = combatant_instance(info["target"]);
  if (!holder || !dude) return Value();
  const Value inst = holder->id.value();
  // A creature holds one dude at a time, and a further hit neither switches the target nor
  // restarts the clock.
  if (instance_exists(var(inst, "pinch_target"))) return Value();
  holder->xscale = sign(dude->x - holder->x);
  // sign gives 0 when both stand at the same x. The offset and the rotation below are multiplied
  // by xscale, so 0 would put the creature at the dude's centre.
  if (real_eq(holder->xscale, 0)) holder->xscale = 1;
  set_var(inst, "pinch_attachment_timer", 0);
  set_var(inst, "pinch_target", dude->id.value());
  // The minus sign keeps the creature on the side it came from. With radii 20 and 10, a factor of
  // 1.4 and the dude to the right, the offset is -(28 + 10) = -38.
  const double xoffset = (holder->radius * random_range(1.3, 1.5) + dude->radius) * -holder->xscale;
  set_var(inst, "pinch_xoffset", xoffset);
  const double zoffset = random_range(-0.3, 0.1);
  set_var(inst, "pinch_zoffset", zoffset);
  set_var(inst, "pinch_timer", 0);
  set_var(inst, "pinch_damage_timer", 0);
  set_var(inst, "pinch_xstart", holder->x);
  set_var(inst, "pinch_ystart", holder->y);
  set_var(inst, "pinch_zstart", holder->z);
  set_var(inst, "pinch_rotation_start", holder->rotation);
  // The tilt follows the grip height: facing right, a zoffset of -0.3 gives 24 degrees and 0.1
  // gives -8.
  set_var(inst, "pinch_rotation_target", -80 * zoffset * holder->xscale);
  return Value();
}

Value pinch_step(const Value&, Args a) {
  const double dt = real(SLOMO_SECONDS);
  const Value inst = trait_arg(a);
  o_combatant* holder = combatant_instance(inst);
  if (!holder) return Value();
  const o_combatant* dude = combatant_instance(var(inst, "pinch_target"));
  // This branch is also the normal path of a creature that holds nobody, since noone gives no
  // combatant.
  if (!dude || real_gt(holder->stun_timer, 0) || real_gt(holder->knock_speed, 0) ||
      real_le(dude->record_hp(), 0)) {
    pinch_release(inst);
    return Value();
  }
  holder->visuals_override = true;
  holder->trait_behavior_override = true;
  holder->z_speed = 0;
  holder->knock_speed = 0;
  const double maxtime = num(inst, "pinch_attachment_maxtime");
  // Capped so that t below stops at 1. From then on the eased position equals the target position,
  // which is worked out anew on each step, and the creature follows the dude as it moves.
  const double attach = std::min(num(inst, "pinch_attachment_timer") + dt, maxtime);
  set_var(inst, "pinch_attachment_timer", attach);
  const double tx = dude->x + num(inst, "pinch_xoffset");
  const double ty = dude->y + 2;
  // Lines up the two bodies' middles, then shifts by a share of the dude's height. For a dude 100
  // high at z 0, a holder 40 high and a zoffset of -0.3, this gives 50 - 30 - 20 = 0.
  const double tz = dude->z + dude->height * 0.5 +
                    (num(inst, "pinch_zoffset") * dude->height - holder->height * 0.5);
  const double t = attach / maxtime;
  holder->x = ease_in_cubic_sf(num(inst, "pinch_xstart"), tx, t);
  holder->y = ease_in_cubic_sf(num(inst, "pinch_ystart"), ty, t);
  holder->z = ease_in_cubic_sf(num(inst, "pinch_zstart"), tz, t);
  holder->rotation =
      ease_in_cubic_sf(num(inst, "pinch_rotation_start"), num(inst, "pinch_rotation_target"), t);
  const double timer = num(inst, "pinch_timer") + dt;
  set_var(inst, "pinch_timer", timer);
  const double interval = num(inst, "pinch_interval");
  double damage_timer = num(inst, "pinch_damage_timer") + dt;
  if (real_ge(damage_timer, interval)) {
    // Keeping the remainder holds the rhythm steady: 0.51 with an interval of 0.5 carries 0.01
    // over. The clock starts at 0, so the first nip comes one interval after the latch.
    damage_timer -= interval;
    set_var(inst, "pinch_damage_timer", damage_timer);
    // pinch_dps is a share per nip, not per second: 20 damage per second at 0.75 makes 15 each
    // time.
    deal_damage(dude->id.value(), inst, holder->dps_realtime * num(inst, "pinch_dps"), -1, "",
                undefined, false, trait_get("trait_pinch")["scoreboard_source"]);
  } else {
    set_var(inst, "pinch_damage_timer", damage_timer);
  }
  holder->subimage = 2;
  if (real_ge(timer, num(inst, "pinch_duration"))) {
    pinch_release(inst);
    // Both overrides were raised earlier in this same step, so the step that ends the hold has to
    // lower them again.
    holder->trait_behavior_override = false;
    holder->visuals_override = false;
  }
  return Value();
}

}  // namespace

void trait_pinch_init() {
  const Value effects = struct_create(
      {{"variables", struct_create({{"chance", 0.1}, {"duration", 3}, {"dps", 0.75}})}});
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(pinch_setup)));
  struct_set(effects, "on_thrown_owner", method(undefined, NativeFunction(pinch_thrown)));
  struct_set(effects, "on_deal_damage_owner", method(undefined, NativeFunction(pinch_deal_damage)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(pinch_step)));
  trait_define("trait_pinch", "sp_trait_pinch", "Pinch",
               trait_description("When the creature deals {0}, it has a "
                                 "{variables|chance|percent} chance to latch onto its target for "
                                 "{variables|duration} seconds. While latched, it damages the "
                                 "target for {variables|dps|percent} of its {1} every "
                                 "half-second.",
                                 {keyword("Attack Damage"), keyword_stat("dps")}),
               {"gt_attack_damage", "dps"}, effects);
}

}  // namespace skirmada
