// Being thrown: the chance that an attack throws, the knock speed and direction of a throw, and
// the throw itself.

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/combatant.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/perspective.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kBaseKnockSpeed = 1500;
constexpr double kKnockedOutFactor = 1.5;
constexpr double kDefaultRise = 0.25;
constexpr double kRiseSpread = 0.15;
constexpr double kFirstRoundFactor = 1.75;

}  // namespace

// The attacker's own chance and modifier count here; the target contributes only its knock
// cooldown. A missing target, or one still cooling down, gives 0. get_thrown does not test the
// cooldown itself.
double o_combatant::get_throw_chance(const Value& target) {
  const o_combatant* t = combatant_instance(target);
  if (!t || real_gt(t->knock_cooldown, 0)) return 0;
  const Value mod = struct_get(stat_modifiers, "throw_chance");
  double chance = throw_chance + (mod.is_undefined() ? 0 : mod.number());
  // The factor scales the modifier too: 0.2 with a modifier of 0.1 becomes 0.3 * 1.75 = 0.525.
  if (WEEK == Value(1) && !static_cast<bool>(CUSTOM_MATCHUP_MODE)) chance *= kFirstRoundFactor;
  return chance;
}

// Gives 1500 while health remains and 1500 * 1.5 = 2250 at 0 or below.
double o_combatant::get_knock_speed() const {
  return real_le(record_hp(), 0) ? kBaseKnockSpeed * kKnockedOutFactor : kBaseKnockSpeed;
}

double o_combatant::get_direction_to_be_thrown(const Value& thrower) {
  double direction = random_range(-10, 10);
  if (const Instance* t = instance_get(thrower)) {
    // The line from thrower to fighter points away from the thrower. Without a thrower instance,
    // direction stays the bare spread around 0.
    direction = point_direction(t->x, t->y, x, y) + direction;
  }
  const double range = 0.75 * ARENA_WIDTH.number();
  // The roll is made only outside this range; when it succeeds, the direction away from the
  // thrower is dropped for one towards the centre.
  if (!perspective_in_range(ARENA_CENTER_X.number(), ARENA_CENTER_Y.number(), x, y, range,
                            ARENA_RATIO.number()) &&
      random_roll(0.5)) {
    direction = point_direction(x, y, ARENA_CENTER_X.number(), ARENA_CENTER_Y.number()) +
                random_range(-45, 45);
  }
  return direction;
}

void o_combatant::get_thrown(double direction, const Value& speed, const Value& rise,
                             const Value& rise_is_speed) {
  // Thrown by whoever, the fighter is thrown as itself: its whoosh plays on its own emitter and
  // the throw's listeners see it as the current instance.
  const Instance* by = self_instance();
  // The thrower must be read before this scope starts: inside it the current instance is the
  // fighter, and thrown_by would end up empty.
  const SelfScope as_self(*this);
  if (invulnerable) return;
  // Immunity ends at 0 health, so a knocked-out fighter can be thrown, unless it is invulnerable.
  if (throw_immune && real_gt(record_hp(), 0)) return;
  if (const Combatant* r = record()) combatant_sound_play(r->get_thrown_sound);
  const bool no_speed = speed.is_undefined() || (speed.is_ptr() && !speed.raw_pointer());
  knock_speed = no_speed ? get_knock_speed() : speed.number();
  knock_direction = direction;
  stun_target(id.value(), 0);
  const double up = rise.is_undefined() ? kDefaultRise : rise.number();
  // Without the flag, rise is a multiple of GRAVITY and is varied; with it, rise is the vertical
  // speed itself and is used unvaried.
  z_speed = static_cast<bool>(rise_is_speed) ? up : vary(GRAVITY * Value(up), kRiseSpread).number();
  knock_cooldown = knock_maxcool;
  thrown_by = by && by != this ? by->id.value() : Value();
  // The listeners run last, so they find the speed, direction, cooldown and thrower of this throw
  // already set.
  gameplay_callback_emit("on_thrown_" + engine::string(type), id.value());
  if (real_eq(team, 0)) gameplay_callback_emit("on_thrown_dude", id.value());
}

}  // namespace skirmada
