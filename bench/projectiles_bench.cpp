// Projectiles in flight, measured side by side with a plain C++ baseline in the same run.
//
// BM_Projectiles: one headless frame of a battlefield of 100 foes (standing, as in the battle's
// intro) with 200 fireballs and 200 hammers kept in flight: every frame the wizards cast and the
// builders toss again for each one that landed, from warm pools. Reports frames per second, the
// ratio to the baseline, the heap allocations per frame and the projectile instances before and
// after the measured frames (equal once the pools are warm). The baseline is the same work as
// plain structs: 200 ballistic shots that land on their spot and hit up to 10 foes inside the
// blast, 200 homing shots at 4000 pixels a second, each relaunched at a random foe when done.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "bench/counted_new.h"
#include "bench/plain_battle.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/startup/registration_table.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/construction.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/wizard.h"
#include "tests/combat/combat_battlefield.h"
#include "tests/combat/projectiles/pool_census.h"
#include "tests/startup/fresh_launch.h"

using bench::g_allocations;

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kShots = 200, kFoes = 100;

double g_sink = 0;

struct Battlefield {
  std::vector<Value> wizards, builders, foes;
};

Battlefield fresh_battlefield() {
  skirmada::testing::fresh_launch();
  object_register<skirmada::testing::o_test_battle>("o_test_battle");
  game_start(room_register("rm_bench_projectiles", 6000, 6000));
  skirmada::testing::combat_battlefield_reset();
  GAMEPLAY_STATE = Value::int64(0);
  random_set_seed(42);
  const Value sturdy = struct_create({{"hpmax", 1000000}});
  struct_new<DudeType>(Value("bench_caster"), Value("bench_caster"), sturdy);
  struct_new<AnimalType>(Value("bench_foe"), Value("bench_foe"), sturdy);
  instance_create_depth(0, 0, 0, object_of<skirmada::testing::o_test_battle>());
  instance_create_depth(0, 0, 0, o_ql_particle_master_object());
  Battlefield b;
  for (int i = 0; i < 4; ++i) {
    const Value record = Value(struct_new<Dude>(Value("bench_caster")));
    dude_set_active(record["id"]);
    NUM_COMBATANTS += 1;
    o_combatant& c = *combatant_instance(dude_spawn(record["id"], -1500, -600 + 400 * i));
    c.dps_realtime = 0.01;
    c.damage_realtime = 0.01;
    c.crit_chance_realtime = 0;
    variable_instance_set(c.id, "fireball_dps_multiplier", 0.5);
    variable_instance_set(c.id, "hammer_damage", 1);
    variable_instance_set(c.id, "taunt_duration", 1);
    variable_instance_set(c.id, "taunt_radius", 100000);
    (i % 2 ? b.builders : b.wizards).push_back(c.id.value());
  }
  for (int i = 0; i < kFoes; ++i) {
    const Value record = Value(struct_new<Animal>(Value("bench_foe")));
    NUM_ENEMIES_ACTIVE += 1;
    NUM_COMBATANTS += 1;
    const Value id = enemy_spawn(record["id"], 200 + 150 * (i % 10), -700 + 150 * (i / 10));
    b.foes.push_back(id);
  }
  return b;
}

// Tops the fireballs and hammers in flight up to kShots each.
void top_up(const Battlefield& b) {
  for (double n = instance_number(o_fireball_object()); n < kShots; ++n) {
    with(b.wizards[static_cast<size_t>(n) % b.wizards.size()], [] { wizard_cast_fireball(); });
  }
  for (double n = instance_number(o_construction_hammer_object()); n < kShots; ++n) {
    with(b.builders[static_cast<size_t>(n) % b.builders.size()],
         [] { construction_throw_hammer(); });
  }
}

double projectile_instances() {
  return skirmada::testing::pooled_and_running(
      {o_fireball_object(), o_construction_hammer_object()}, {"fireballs", "hammers"});
}

// The plain work: ballistic and homing shots over plain foes.
struct PlainShots {
  struct Foe {
    double x, y, hp;
  };
  struct Ball {
    double x, y, z, zs, dir, spd;
  };
  struct Homer {
    double x, y;
    int target;
  };
  std::vector<Foe> foes;
  std::vector<Ball> balls;
  std::vector<Homer> homers;
  std::mt19937 rng{42};
  static constexpr double g = 15000, dt = 1.0 / 60;

  PlainShots() {
    for (int i = 0; i < kFoes; ++i)
      foes.push_back({200.0 + 150 * (i % 10), -700.0 + 150 * (i / 10), 1e6});
    for (int i = 0; i < kShots; ++i) {
      balls.push_back(launch());
      homers.push_back({-1500, 0, pick()});
    }
  }
  int pick() { return std::uniform_int_distribution<int>(0, kFoes - 1)(rng); }
  Ball launch() {
    const Foe& f = foes[static_cast<size_t>(pick())];
    Ball b{-1500, 0, 50, 0.3 * g * std::uniform_real_distribution<double>(0.8, 1.2)(rng), 0, 0};
    const double t = b.zs / g + std::sqrt((b.z + b.zs * b.zs / (2 * g)) / (g / 2));
    b.dir = std::atan2(f.y - b.y, f.x - b.x);
    b.spd = std::hypot(f.x - b.x, f.y - b.y) / t;
    return b;
  }
  void frame() {
    for (Ball& b : balls) {
      b.z = std::max(0.0, b.z + b.zs * dt);
      if (b.z <= 0 && b.zs <= 0) {
        int hit = 0;
        for (Foe& f : foes) {
          if (hit < 10 && std::hypot(f.x - b.x, f.y - b.y) - 40 < 350) {
            f.hp -= 0.005;
            ++hit;
          }
        }
        b = launch();
        continue;
      }
      b.zs -= g * dt;
      b.x += std::cos(b.dir) * b.spd * dt;
      b.y += std::sin(b.dir) * b.spd * dt;
    }
    for (Homer& h : homers) {
      const Foe& f = foes[static_cast<size_t>(h.target)];
      const double d = std::hypot(f.x - h.x, f.y - h.y), step = std::min(4000 * dt, d);
      if (d > 0) {
        h.x += (f.x - h.x) / d * step;
        h.y += (f.y - h.y) / d * step;
      }
      if (std::hypot(f.x - h.x, f.y - h.y) < 20) {
        foes[static_cast<size_t>(h.target)].hp -= 0.01;
        h = {-1500, 0, pick()};
      }
    }
    g_sink += foes[0].hp + balls[0].x + homers[0].x;
  }
};

void BM_Projectiles(benchmark::State& state) {
  Battlefield b = fresh_battlefield();
  PlainShots plain;
  // Warm the pools: a second of flights, landings and explosions.
  for (int i = 0; i < 60; ++i) {
    top_up(b);
    game_frame();
    plain.frame();
  }
  const double before = projectile_instances();
  long allocations = 0, frames = 0;
  bench::side_by_side(
      state, [&] { plain.frame(); },
      [&] {
        const long a = g_allocations.load(std::memory_order_relaxed);
        top_up(b);
        game_frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - a;
        ++frames;
        // The foes stay up.
        if (frames % 600 == 0) {
          for (const Value& f : b.foes)
            combatant_hp_set(combatant_instance(f)->combatant_struct, 1e6);
        }
      },
      1);
  state.counters["fireballs"] = instance_number(o_fireball_object());
  state.counters["hammers"] = instance_number(o_construction_hammer_object());
  state.counters["instances_before"] = before;
  state.counters["instances_after"] = projectile_instances();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  engine_reset();
}
BENCHMARK(BM_Projectiles)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
