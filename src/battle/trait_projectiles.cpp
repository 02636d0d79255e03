// Hellfire, Starburst and Mudslinger: an attack of the creature may lob its projectile at a
// random dude on its feet, on an arc that comes down where the dude stood at launch. The
// projectiles' flight and burst belong to their own objects; a launch only takes one from its
// pool and gives it its height, speeds, heading, damage and caster.

#include <string>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/traits.h"
#include "src/combat/conscious_dudes.h"
#include "src/combat/o_combatant.h"
#include "src/core/log/tracelet.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"

namespace skirmada {

using namespace engine;

namespace {

struct Launch {
  const char* object;
  const char* pool;
  const char* sound;     // nullptr: none
  bool damages;          // gives the projectile a share of the owner's damage per second
  double height_factor;  // of the owner's body height, above its own height
};

constexpr Launch kLaunches[] = {
    {"o_demongoat_fireball", "dg_fireballs", nullptr, true, 0.5},
    {"o_unicorn_starburst", "dg_starburst", "sfx_combat_unicorn_starburst_launch", true, 1},
    {"o_hippo_mud", "dg_mug", nullptr, false, 0.75},
};

constexpr double kDamageShare = 0.25;
constexpr double kRiseFactor = 0.3;
constexpr double kRiseSpread = 0.2;

void launch(const Value& self, const Value& owner_id, const Launch& l) {
  const double g = real(GRAVITY);
  if (!random_roll(self["variables"]["chance"])) return;
  const o_combatant* owner = combatant_instance(owner_id);
  if (!owner) return;
  const Value target = get_random_conscious_dude_instance();
  const o_combatant* t = combatant_instance(target);
  if (!t) return;
  const Value object = object_get_index(l.object);
  if (real(object) < 0) {
    if (TRACELET) tracelet("combat", std::string("No projectile object ") + l.object);
    return;
  }
  if (l.sound) with(owner_id, [&] { combatant_sound_play(l.sound); });
  const double amount = owner->dps_realtime * kDamageShare;
  const Value p = instance_create_pooled(owner->x, owner->y, object, l.pool);
  const double px = real(variable_instance_get(p, "x")), py = real(variable_instance_get(p, "y"));
  const double z = owner->z + owner->height * l.height_factor;
  variable_instance_set(p, "finished", false);
  variable_instance_set(p, "z", z);
  if (l.damages) variable_instance_set(p, "damage", amount);
  variable_instance_set(p, "caster_instance", owner_id);
  const double z_speed = real(vary(g * kRiseFactor, kRiseSpread));
  variable_instance_set(p, "z_speed", z_speed);
  const double time = get_time_in_flight(z, 0, z_speed, g);
  const double distance = point_distance(px, py, t->x, t->y);
  variable_instance_set(p, "move_speed", time > 0 ? distance / time : 0);
  variable_instance_set(p, "move_direction", point_direction(px, py, t->x, t->y));
}

Value mud_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "trait_mudslinger"},
                            {"name", trait_get_name("trait_mudslinger")},
                            {"icon", trait_get_icon("trait_mudslinger")},
                            {"duration", v["duration"]},
                            {"stats", struct_create({{"miss_chance", v["miss_chance"]}})}}));
  return Value();
}

template <int kKind>
Value launch_hook(const Value& self, Args a) {
  launch(self, a.size() > 0 ? a[0] : Value(), kLaunches[kKind]);
  return Value();
}

}  // namespace

void trait_projectile_hooks(const Value& effects, ProjectileTrait kind) {
  switch (kind) {
    case ProjectileTrait::hellfire:
      struct_set(effects, "on_attack_owner", method(undefined, NativeFunction(launch_hook<0>)));
      break;
    case ProjectileTrait::starburst:
      struct_set(effects, "on_attack_owner", method(undefined, NativeFunction(launch_hook<1>)));
      break;
    case ProjectileTrait::mudslinger:
      struct_set(effects, "on_round_start", method(undefined, NativeFunction(mud_round_start)));
      struct_set(effects, "on_attack_owner", method(undefined, NativeFunction(launch_hook<2>)));
      break;
  }
}

}  // namespace skirmada
