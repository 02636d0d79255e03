// The projectile traits' launches: an attack of a Hellfire, Starburst or Mudslinger creature
// takes its projectile from the pool and sends it on an arc that lands where a random dude on
// its feet stood, through the hooks the battle binds on the bus.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// A projectile that only holds what its launcher gives it, for the objects the game does not
// register (yet).
template <int kKind>
class o_lobbed_standin : public Instance {};

struct Kind {
  const char* trait;
  const char* object;
  double chance;
  double height_factor;
  bool damages;
};

constexpr Kind kKinds[] = {
    {"t_hellfire", "o_demongoat_fireball", 0.2, 0.5, true},
    {"t_starburst", "o_unicorn_starburst", 0.2, 1, true},
    {"trait_mudslinger", "o_hippo_mud", 0.3, 0.75, false},
};

class ProjectileTraits : public skirmada::testing::CombatTest {
 protected:
  void register_objects() override {
    standin<0>();
    standin<1>();
    standin<2>();
  }
  template <int kKind>
  static void standin() {
    const char* name = kKinds[kKind].object;
    if (real(object_get_index(name)) < 0) object_register<o_lobbed_standin<kKind>>(name);
  }
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    for (const Kind& k : kKinds) {
      enemy_type(std::string("lobber_") + k.trait,
                 struct_create({{"traits", array_of({k.trait})}, {"dps", 2}}));
    }
  }
  static Value object(const Kind& k) { return object_get_index(k.object); }
  static void battle_starts(const Kind& k) {
    GAMEPLAY_CALLBACKS = struct_create();
    enemies_register_trait_callbacks(array_of({std::string("lobber_") + k.trait}));
    gameplay_callback_emit("on_round_start");
    struct_set(trait_get(k.trait)["effects"]["variables"], "chance", 1);
  }
  static void attack(const Kind& k, const o_combatant& owner) {
    gameplay_callback_emit(std::string("on_attack_lobber_") + k.trait, owner.id.value());
  }
};

TEST_F(ProjectileTraits, EachLaunchLandsWhereItsOneTargetStood) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.trait);
    EXPECT_EQ(trait_get(k.trait)["effects"]["variables"]["chance"], Value(k.chance));
    battle_starts(k);
    o_combatant& owner = spawn_enemy(std::string("lobber_") + k.trait, 100, 200);
    owner.z = 30;
    o_combatant& dude = spawn_dude("sturdy", 900, 500);
    const double before = instance_number(object(k));
    attack(k, owner);
    ASSERT_EQ(instance_number(object(k)), before + 1);
    const Value p = instance_find(object(k), static_cast<double>(before));
    EXPECT_EQ(variable_instance_get(p, "finished"), Value(false));
    const double z = real(variable_instance_get(p, "z"));
    EXPECT_DOUBLE_EQ(z, 30 + owner.height * k.height_factor);
    EXPECT_EQ(variable_instance_get(p, "caster_instance"), owner.id.value());
    if (k.damages) {
      EXPECT_DOUBLE_EQ(real(variable_instance_get(p, "damage")), owner.dps_realtime * 0.25);
    }
    const double z_speed = real(variable_instance_get(p, "z_speed"));
    EXPECT_GE(z_speed, real(GRAVITY) * 0.3 * 0.8 - 1e-9);
    EXPECT_LE(z_speed, real(GRAVITY) * 0.3 * 1.2 + 1e-9);
    // Along the heading at the ground speed for the arc's whole flight: the dude's spot.
    const double t = get_time_in_flight(z, 0, z_speed, real(GRAVITY));
    const double reach = real(variable_instance_get(p, "move_speed")) * t;
    const double heading = real(variable_instance_get(p, "move_direction"));
    EXPECT_NEAR(100 + lengthdir_x(reach, heading), dude.x, 0.01);
    EXPECT_NEAR(200 + lengthdir_y(reach, heading), dude.y, 0.01);
    // Straight above its target: it comes straight down.
    dude.x = owner.x;
    dude.y = owner.y;
    attack(k, owner);
    const Value above = instance_find(object(k), static_cast<double>(before + 1));
    EXPECT_EQ(variable_instance_get(above, "move_speed"), Value(0));
    // No dude on its feet: nothing is launched.
    struct_set(dude.combatant_struct, "hp", 0);
    attack(k, owner);
    EXPECT_EQ(instance_number(object(k)), before + 2);
    instance_destroy(dude.id.value());
  }
}

TEST_F(ProjectileTraits, TheMudBuffIsBuiltAtRoundStart) {
  battle_starts(kKinds[2]);
  const Value buff = trait_get("trait_mudslinger")["effects"]["variables"]["buff_struct"];
  EXPECT_EQ(buff["id"], Value("trait_mudslinger"));
  EXPECT_EQ(buff["name"], Value(trait_get_name("trait_mudslinger")));
  EXPECT_EQ(buff["icon"], trait_get_icon("trait_mudslinger"));
  EXPECT_EQ(buff["duration"], Value(2));
  EXPECT_EQ(buff["stats"]["miss_chance"], Value(0.15));
  EXPECT_FALSE(struct_exists(buff, "stack_max"));
  EXPECT_EQ(string(trait_get("trait_mudslinger")["callback_ids"][0]), "on_round_start");
}

}  // namespace
