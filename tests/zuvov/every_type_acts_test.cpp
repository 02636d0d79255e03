// Every registered dude type shows its ability in a battle from the real start-up: two dudes of
// each type (summoned types through their summoners) against raiders that crits find easily,
// seeded, with every roll of an ability made certain; the dudes are wounded and healed on a
// schedule and the battle is won at the end. A type shows it when one of its own hooks (its
// fighters' hooks, its `effects` on the bus, its ability's stat hooks) changes the battle
// (battle_watch.h); the few whose ability the battle itself carries out are watched where it
// happens. A type that does nothing fails by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combatant_type.h"
#include "src/combat/damage.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/run/run_stats.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"
#include "tests/support/read_guard.h"
#include "tests/zuvov/battle_watch.h"
#include "tests/zuvov/bus_listen.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::HookLog;

namespace {

// Wraps every hook of every registered dude type: the fighters' hooks, the `effects` the bus
// calls, and the stat hooks of its abilities.
void watch_every_type(const std::shared_ptr<HookLog>& log) {
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    const std::string type_id = engine::string(id);
    const Value type = dude_type_get(id);
    for (const char* hook : COMBATANT_TYPE_HOOKS) {
      const Value original = type[hook];
      if (original.is_method()) {
        type.set(hook, skirmada::testing::watched_hook(original, type_id, hook, log));
      }
    }
    skirmada::testing::watch_effects(type, type_id, log);
    for (const Value& synergy : array_items(type["synergies"])) {
      for (const char* hook : {"stat_refresh", "stat_push"}) {
        const Value original = synergy[hook];
        if (!original.is_method()) continue;
        synergy.set(hook,
                    method(synergy, skirmada::testing::watched_hook(original, type_id, hook, log)));
      }
    }
  }
}

// Abilities that act on a roll have it made certain (a variable named "chance" or "..._chance"
// that is no stat bonus): the battle reaches their condition whatever the draws.
void make_rolls_certain() {
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    for (const Value& synergy : array_items(dude_type_get(id)["synergies"])) {
      skirmada::testing::set_rolls(synergy["variables"], 1);
    }
  }
}

TEST(EveryTypeActs, EachDudeTypeShowsItsAbilityInASeededBattle) {
  const auto log = std::make_shared<HookLog>();
  skirmada::testing::ReadGuard guard;
  skirmada::testing::round_one_launch(17);
  watch_every_type(log);
  make_rolls_certain();
  zuvov_clear();
  std::vector<std::string> fielded;
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    if (dude_type_is_temporary(id)) continue;
    fielded.push_back(engine::string(id));
    dude_generate(id);
    dude_generate(id);
  }
  const Value raider = "guard_raider";
  if (!animal_type_get(raider).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "guard_raider");
    struct_new<AnimalType>(raider, Value("Raider"),
                           struct_create({{"hpmax", 6}, {"dps", 1}, {"crittable", 0.5}}));
  }
  animals_clear();
  for (int i = 0; i < 60; ++i) animal_generate(raider);
  room_goto(room_battle());
  game_frames(1);
  // What the battle carries out for a type, heard on the bus: the spartans' blocks, the chefs'
  // burgers for the dudes hit down to half, and the thralls' stored hits, delivered for the lich.
  // Held by the listeners, which outlive the body.
  const auto heard = std::make_shared<std::set<std::string>>();
  using skirmada::testing::bus_hear;
  bus_hear("on_block_spartan", [heard](const Value&) { heard->insert("spartan"); });
  const auto heard_by_source = [heard](const char* type, const Value& source) {
    return [heard, type, source](const Value& info) {
      const Value given = info["scoreboard_source_info"];
      if (given.is_struct_value() && given["id"] == source["id"]) heard->insert(type);
    };
  };
  bus_hear("on_heal", heard_by_source("chef", BURGER_SCOREBOARD_SOURCE));
  bus_hear("on_dude_take_damage", heard_by_source("lich", THRALL_SCOREBOARD_SOURCE));
  // Four seconds into the fight, three rounds of hits (no block or dodge stops them) of a fifth of
  // each standing roster dude's maximum health, each followed by a heal of a twentieth from a
  // regular dude; at ten seconds every raider left falls, and the battle is won.
  const auto roster = [] {
    std::vector<o_combatant*> out;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (d.alive) out.push_back(&d);
    });
    return out;
  };
  const auto raiders = [] {
    std::vector<Value> out;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (e.alive) out.push_back(e.id.value());
    });
    return out;
  };
  std::set<std::string> summoned;
  for (int frame = 1; frame < 60 * 30 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5);
       ++frame) {
    game_frames(1);
    with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      if (f.temporary) summoned.insert(engine::string(f.type));
      if (f.exploits > 0) heard->insert(engine::string(f.type));  // the hackers' exploits
    });
    if (frame == 240 || frame == 330 || frame == 420) {
      const std::vector<Value> foes = raiders();
      const std::vector<o_combatant*> dudes = roster();
      for (size_t i = 0; i < dudes.size() && !foes.empty(); ++i) {
        deal_damage(dudes[i]->id.value(), foes[i % foes.size()],
                    0.2 * real(dudes[i]->stats["hpmax"]), undefined, undefined, undefined, false);
      }
    }
    if (frame == 270 || frame == 360 || frame == 450) {
      const std::vector<o_combatant*> dudes = roster();
      const auto healer = std::find_if(dudes.begin(), dudes.end(),
                                       [](o_combatant* d) { return d->type == Value("basic"); });
      if (healer == dudes.end()) continue;
      const Value source = (*healer)->id.value();
      for (o_combatant* d : roster()) heal(d->id.value(), source, 0.05 * real(d->stats["hpmax"]));
    }
    if (frame == 600) {
      const std::vector<o_combatant*> dudes = roster();
      for (const Value& foe : raiders()) {
        const o_combatant* e = combatant_instance(foe);
        if (e && !dudes.empty()) {
          deal_damage(foe, dudes.front()->id.value(), 10 * real(e->stats["hpmax"]));
        }
      }
    }
  }
  game_frames(5);
  EXPECT_EQ(GAMEPLAY_STATE, Value(3));
  // The finance dudes' dividend, paid at the victory.
  if (real(run_stat_get_value("collateral_earnings")) > 0) heard->insert("finance");
  std::string idle;
  for (const std::string& type : fielded) {
    if (log->acted.count(type) || heard->count(type)) continue;
    idle += type + " (calls:";
    for (const auto& [hook, calls] : log->hook_calls) {
      if (hook.rfind(type + " ", 0) == 0) {
        idle += " " + hook.substr(type.size() + 1) + " " + std::to_string(calls);
      }
    }
    idle += ") ";
  }
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    const std::string type = engine::string(id);
    if (dude_type_is_temporary(id) && !summoned.count(type)) idle += type + " (never summoned) ";
  }
  EXPECT_EQ(idle, "") << "dude types that did nothing";
  GAMEPLAY_CALLBACKS = struct_create();
  room_goto(room_user_transition());
  game_frames(1);
  // Nothing in the battle or on the way out read quietly what is not there.
  guard.check("every dude type");
  date_set_clock({});
  engine_reset();
}

}  // namespace
