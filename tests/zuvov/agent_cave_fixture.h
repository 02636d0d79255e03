#pragma once
// The agent and cave dude tests' battle: the trooper tests' battle of the game's own start-up
// (the roster given, sturdy test enemies, relics owned before the battle object is made), with
// helpers to listen on the callback bus, summon a temporary dude, take every defence off an
// enemy and set a relic's tuning.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_lookup.h"
#include "src/items/relics.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/zuvov/trooper_fixture.h"

namespace skirmada::testing {

// The numbers of a text in their order ("1,000" and "2.5" whole), each with its "%" when it has
// one; what stands inside colour marks ("[c:fbd285]") is left out.
inline std::vector<std::string> agent_cave_numbers_in(const std::string& text) {
  std::vector<std::string> out;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      const size_t end = text.find(']', i);
      i = end == std::string::npos ? text.size() : end + 1;
      continue;
    }
    if (!digit(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && (digit(text[j]) || ((text[j] == ',' || text[j] == '.') &&
                                                  j + 1 < text.size() && digit(text[j + 1])))) {
      ++j;
    }
    if (j < text.size() && text[j] == '%') ++j;
    out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// One hit as an event of the bus told it.
struct AgentCaveHit {
  engine::Value source, target, relic_id, scoreboard_source;
  double amount = 0;
  bool direct = false;
};

class AgentCaveBattle : public TrooperBattle {
 protected:
  // Calls f with the event's argument every time the bus fires the event, from now until the
  // bus is rebuilt.
  static void listen(const char* event, std::function<void(const engine::Value&)> f) {
    using namespace engine;
    Value list = struct_get(GAMEPLAY_CALLBACKS, event);
    if (!list.is_array()) {
      list = array_create(0);
      struct_set(GAMEPLAY_CALLBACKS, event, list);
    }
    array_push(list, function_value([f](const Value&, Args a) {
                 f(a.empty() ? Value() : a[0]);
                 return Value();
               }));
  }
  // Records every hit an enemy takes into `enemy_hits`.
  void record_enemy_hits() {
    listen("on_enemy_take_damage", [this](const engine::Value& r) {
      enemy_hits.push_back({r["source"], r["target"], r["relic_id"], r["scoreboard_source_info"],
                            r["amount"].number(), static_cast<bool>(r["direct_attack"])});
    });
  }
  std::vector<AgentCaveHit> hits_by(const char* relic) const {
    std::vector<AgentCaveHit> out;
    for (const AgentCaveHit& h : enemy_hits) {
      if (h.relic_id == engine::Value(relic)) out.push_back(h);
    }
    return out;
  }
  // A fighter of a temporary dude type at (x, y).
  static o_combatant& summon(const char* type, double x, double y) {
    using namespace engine;
    const Value record(struct_new<Dude>(Value(type)));
    dude_set_active(record["id"]);
    NUM_COMBATANTS += 1;
    o_combatant* f = combatant_instance(dude_spawn(record["id"], x, y));
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // Takes every chance and defence off the enemy, so that a hit lands in full.
  static void bare(o_combatant& e) {
    e.vulnerability_realtime = 0;
    e.toughness_realtime = 0;
    e.evasion_realtime = 0;
    e.block_realtime = 0;
    e.deflection_realtime = 0;
    e.miss_chance_realtime = 0;
    e.crit_weakness_realtime = 0;
    e.crittable_realtime = 0;
    e.crit_resistance_realtime = 0;
  }
  // An attacker that never misses nor crits.
  static void steady(o_combatant& f) {
    f.crit_chance_realtime = 0;
    f.miss_chance_realtime = 0;
  }
  static void tune(const char* relic, const char* variable, const engine::Value& value) {
    relic_get_variables(relic).set(variable, value);
  }
  static engine::Value damage_record(bool direct) {
    return engine::struct_create({{"direct_attack", direct}, {"amount", 10}});
  }

  std::vector<AgentCaveHit> enemy_hits;
};

}  // namespace skirmada::testing
