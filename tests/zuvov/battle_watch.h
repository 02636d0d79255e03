#pragma once
// Watches content hooks in a battle for the tests that ask whether a dude type or a class relic
// acts at all: the hooks of a definition are wrapped in place (before the dudes are generated and
// the bus is built, so every fighter and every rebuild takes the wrapper), and a call counts as
// acting when the battle reads differently after it than before. What a hook may change counts:
// any fighter's health, life, visibility, invulnerability, stun, lock, dash, position, throw,
// Doom, exploits, live stats and canteen sips; any buff's stacks, timer and end, temporary health,
// global buffs; the number of instances (projectiles, summons, effects); the sidebar's flashes and
// counters; and the fields of the record the hook was handed (a hit, a heal, a stat template).
// Its own bookkeeping does not: a countdown, a flag or a variable of its own.

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/items/gameplay_frames.h"

namespace skirmada::testing {

// A running hash of numbers and texts.
class StateHash {
 public:
  void add(double v) {
    uint64_t bits = 0;
    if (v == v) std::memcpy(&bits, &v, sizeof bits);  // every NaN the same
    mix(bits);
  }
  void add(const engine::Value& v) {
    if (v.is_numeric()) {
      add(v.number());
    } else if (v.is_string()) {
      for (char c : engine::string(v)) mix(static_cast<unsigned char>(c));
    } else if (v.is_undefined()) {
      mix(0x9e3779b9u);
    }
  }
  uint64_t value() const { return h_; }

 private:
  void mix(uint64_t x) { h_ = (h_ ^ x) * 1099511628211ull + 0x9e3779b97f4a7c15ull; }
  uint64_t h_ = 14695981039346656037ull;
};

inline void hash_fields(StateHash& h, const engine::Value& record) {
  if (!record.is_struct_value()) return;
  for (const std::string& name : engine::struct_get_names_list(record)) {
    const engine::Value v = engine::struct_get(record, name);
    if (v.is_struct_value() && name == "stats") {
      hash_fields(h, v);  // a stat template's stats
    } else {
      h.add(v);
    }
  }
}

// The battle as a hook may change it, with the record the hook was handed.
inline uint64_t battle_state(const engine::Value& handed) {
  StateHash h;
  engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    const double fields[] = {f.record_hp(),
                             double(f.alive),
                             double(f.knocked_out),
                             double(f.invisible),
                             double(f.invulnerable),
                             double(f.stun_timer > 0),
                             f.x,
                             f.y,
                             f.z_speed,
                             f.knock_speed,
                             double(f.beamed),
                             double(f.lassoed),
                             f.doom_stacks,
                             f.exploits,
                             f.damage_realtime,
                             f.dps_realtime,
                             f.toughness_realtime,
                             f.crit_chance_realtime,
                             f.evasion_realtime,
                             f.attack_speed_realtime,
                             f.lifesteal_realtime,
                             f.run_speed_realtime};
    for (double v : fields) h.add(v);
    h.add(f.fixed_target);
    h.add(f.dash_target);
    // The heals an explorer still holds, which relics refill.
    if (f.has("canteen_sips")) h.add(f.get("canteen_sips"));
  });
  // Each applied buff of a list, a fighter's or a type's: its id, stacks, timer and end.
  const auto add_buffs = [&h]<class Applied>(const engine::Value& list) {
    for (const engine::Value& buff : engine::array_items(list)) {
      if (const Applied* a = engine::struct_cast<Applied>(buff)) {
        h.add(a->id);
        h.add(a->stacks);
        h.add(a->timer);
        h.add(a->expired);
      }
    }
  };
  for (const engine::Value& record : engine::array_items(ENTITY_BUFFS_ARRAY)) {
    if (const EntityBuffs* b = entity_buffs_of(record)) {
      h.add(b->hp_temporary);
      add_buffs.template operator()<AppliedBuff>(b->buffs_array);
    }
  }
  for (const std::string& type : engine::struct_get_names_list(GLOBAL_BUFFS)) {
    const engine::Value record = engine::struct_get(GLOBAL_BUFFS, type);
    if (const GlobalBuffs* g = engine::struct_cast<GlobalBuffs>(record)) {
      add_buffs.template operator()<AppliedGlobalBuff>(g->buffs_array);
    }
  }
  h.add(engine::instance_number(engine::all));
  h.add(engine::array_length(GAMEPLAY_FRAME_FLASHES));
  hash_fields(h, GAMEPLAY_FRAME_COUNTERS);
  hash_fields(h, handed);
  return h.value();
}

// Which hooks of which owners acted, and how often each was called.
struct HookLog {
  std::map<std::string, std::set<std::string>> acted;  // owner -> hooks that acted
  std::map<std::string, int> calls;                    // owner -> calls
  std::map<std::string, int> hook_calls;               // owner + " " + hook -> calls
  std::map<std::string, double> first;                 // owner -> battle clock of its first act
};

// The hook, wrapped: calls the original with the same arguments and self, and books the owner
// as acting when the battle reads differently afterwards. Once the owner has acted the calls
// are only counted.
inline engine::Value watched_hook(const engine::Value& original, const std::string& owner,
                                  const std::string& hook, const std::shared_ptr<HookLog>& log) {
  return engine::function_value(
      [original, owner, hook, log](const engine::Value&, engine::Args args) {
        ++log->calls[owner];
        ++log->hook_calls[owner + " " + hook];
        if (log->acted.count(owner)) return original(args);
        const engine::Value& handed = engine::arg(args, 0);
        const uint64_t before = battle_state(handed);
        const engine::Value result = original(args);
        if (battle_state(handed) != before) {
          log->acted[owner].insert(hook);
          log->first[owner] = MATCH_TIMER_SLOMO.number();
        }
        return result;
      });
}

// Wraps every method of the definition's `effects` named in its `callback_ids`, bound to the
// effects record as the original is.
inline void watch_effects(const engine::Value& definition, const std::string& owner,
                          const std::shared_ptr<HookLog>& log) {
  const engine::Value effects = definition["effects"];
  const engine::Value ids = definition["callback_ids"];
  if (!effects.is_struct_value() || !ids.is_array()) return;
  for (const engine::Value& id : engine::array_items(ids)) {
    const std::string name = engine::string(id);
    const engine::Value original = engine::struct_get(effects, name);
    if (!original.is_method()) continue;
    engine::struct_set(effects, name,
                       engine::method(effects, watched_hook(original, owner, name, log)));
  }
}

// Sets every roll among the tuning values (a variable named "chance" or "..._chance" that is no
// stat bonus) to the chance given.
inline void set_rolls(const engine::Value& variables, double chance) {
  if (!variables.is_struct_value()) return;
  for (const std::string& name : engine::struct_get_names_list(variables)) {
    const bool roll = name == "chance" || (name.size() > 7 && name.ends_with("_chance"));
    if (roll && !engine::struct_exists(STATS, name)) variables.set(name, chance);
  }
}

}  // namespace skirmada::testing
