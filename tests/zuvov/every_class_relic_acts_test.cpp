// Every class relic with battle hooks acts in a battle from the real start-up: for each class,
// its seven relics owned and three of its dudes fielded beside a dude of the types above and
// below it on the roster, a medic and two regular dudes, against sturdy raiders and frail pups
// that crits find easily, seeded; the dudes are wounded, healed and felled on a schedule, so that
// the relics that answer crits, wounds, heals, knock-outs and saves are reached. A relic acts when
// one of its hooks changes the battle (battle_watch.h) or when the battle credits it: a hit or a
// heal under its id, a buff of its id or from it, its sidebar frame flashed or counted. The hooks
// that only prepare a battle (its start's buff definitions, the stat templates) or answer the run
// (a victory, the return to the ranch) do not count, and a relic with no other hooks is not asked.
// A relic that does nothing fails by name.

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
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
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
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

// Hooks that prepare a battle or answer the run, not the fight.
bool preparing(const std::string& hook) {
  return hook == "on_round_start" || hook.rfind("on_stat_refresh", 0) == 0 ||
         hook == "on_stat_push" || hook == "on_victory" || hook == "on_ranch_return" ||
         hook == "on_recruit";
}

// The class a relic requires, or "" for a relic of no class.
std::string class_of(const Value& relic) {
  const Value requirements = relic["requirements"];
  if (!requirements.is_struct_value()) return "";
  Value types = requirements["dude_types"];
  if (types.is_array() && array_length(types) == 1) types = types.at(0);
  return types.is_string() ? engine::string(types) : "";
}

// Every class with class relics, in the order of their relics.
const char* const kClasses[] = {
    "ninja",       "medic",   "spartan",     "knight",  "samurai",     "general", "viking",
    "ghost",       "vampire", "frankendude", "zombie",  "necromancer", "mummy",   "lich",
    "wizard",      "paladin", "bard",        "warlock", "cleric",      "dentist", "construction",
    "electrician", "finance", "manager",     "farmer",  "chef",        "cyborg",  "quantum",
    "time",        "psionic", "alien",       "trooper", "mutant",      "pirate",  "explorer",
    "western",     "agent",   "hacker",      "cave",    "assassin",    "druid",   "ranger"};

TEST(EveryClassRelicActsList, NamesEveryClassThatHasClassRelics) {
  skirmada::testing::round_one_launch(23);
  std::set<std::string> classes;
  for (const Value& id : array_items(RELIC_IDS)) {
    const std::string c = class_of(relic_get(id));
    if (!c.empty()) classes.insert(c);
  }
  EXPECT_EQ(classes, std::set<std::string>(std::begin(kClasses), std::end(kClasses)));
  date_set_clock({});
  engine_reset();
}

// Every roll of a class relic is made nearly certain (a variable named "chance" or "..._chance"
// that is no stat bonus, at 0.9, so that the effects that roll again on their own success end),
// and the relics that act past a count or below a threshold have the count made
// small or the threshold met, from a frame of the fight on: the battle reaches their condition.
// The zombie's explosion, which ends him, waits until his other relics have had their turn, and
// the Blood Siphon, which rescues every felled vampire while a healthier dude stands, gives the
// Bat Wings their turn once the felling has begun.
struct Tuning {
  const char* relic;
  const char* variable;
  double value;
  int from_frame = 0;
};
const Tuning kTunings[] = {
    {"explosive_innards", "explosion_chance", 0}, {"explosive_innards", "explosion_chance", 1, 690},
    {"r_overactive_amygdala", "num_balls", 2},    {"death_mask", "health_threshold", 1},
    {"medical_bag", "hp_proportion", 0.05},       {"blood_siphon", "hp_threshold", -1, 800},
};
void tune(const std::string& type, int frame) {
  if (frame == 0) {
    for (const Value& id : array_items(RELIC_IDS)) {
      if (class_of(relic_get(id)) == type)
        skirmada::testing::set_rolls(relic_get_variables(id), 0.9);
    }
  }
  for (const Tuning& t : kTunings) {
    if (t.from_frame == frame && class_of(relic_get(t.relic)) == type) {
      relic_get_variables(t.relic).set(t.variable, t.value);
    }
  }
}

// An enemy type of the test, exposed to crits so that the relics that answer them are reached.
void make_type(const char* id, double hpmax, double dps) {
  if (animal_type_get(id).is_struct_value()) return;
  struct_remove(STAT_TEMPLATES, id);
  struct_new<AnimalType>(Value(id), Value(id),
                         struct_create({{"hpmax", hpmax}, {"dps", dps}, {"crittable", 0.5}}));
}

class EveryClassRelicActs : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    GAMEPLAY_CALLBACKS = struct_create();  // no watcher of this test hears the way out
    if (room() == room_battle()) {
      room_goto(room_user_transition());
      game_frames(1);
    }
    date_set_clock({});
    engine_reset();
  }
};

TEST_P(EveryClassRelicActs, EachOfItsRelicsWithBattleHooksActs) {
  const std::string type = GetParam();
  const auto log = std::make_shared<HookLog>();
  skirmada::testing::ReadGuard guard;
  skirmada::testing::round_one_launch(23);
  std::map<std::string, std::vector<std::string>> relics;  // relic -> its battle hooks
  for (const Value& id : array_items(RELIC_IDS)) {
    const Value relic = relic_get(id);
    if (class_of(relic) != type) continue;
    skirmada::testing::watch_effects(relic, engine::string(id), log);
    std::vector<std::string> hooks;
    for (const Value& hook : array_items(relic["callback_ids"])) {
      if (!preparing(engine::string(hook))) hooks.push_back(engine::string(hook));
    }
    if (!hooks.empty()) relics[engine::string(id)] = hooks;
  }
  // The types beside it on the roster, for the classes that act on their neighbours.
  const char* above = type == "viking" ? "knight" : "viking";
  const char* below = type == "spartan" ? "knight" : "spartan";
  zuvov_clear();
  for (int i = 0; i < 3; ++i) dude_generate(Value(type));
  dude_generate(above);
  dude_generate(below);
  // A medic heals, for the relics that answer heals.
  if (type != "medic") dude_generate("medic");
  dude_generate("basic");
  dude_generate("basic");
  ROSTER_ORDER = array_of({Value(above), Value(type), Value(below)});
  if (type != "medic") array_push(ROSTER_ORDER, Value("medic"));
  tune(type, 0);
  for (const Value& id : array_items(RELIC_IDS)) {
    if (class_of(relic_get(id)) == type) relic_acquire(id);
  }
  make_type("guard_raider", 100, 0.5);
  make_type("guard_pup", 0.3, 0.5);
  animals_clear();
  for (int i = 0; i < 8; ++i) {
    animal_generate("guard_raider");
    animal_generate("guard_pup");
  }
  room_goto(room_battle());
  // Held by the listeners on the bus, which may outlive this body.
  const auto credited = std::make_shared<std::set<std::string>>();
  const auto credit = [credited](const Value& id) {
    if (id.is_string()) credited->insert(engine::string(id));
  };
  game_frames(1);
  for (const char* event : {"on_take_damage", "on_heal"}) {
    skirmada::testing::bus_hear(event, [credit](const Value& info) { credit(info["relic_id"]); });
  }
  // The fight runs for 18 seconds. From 6 seconds on the battle is pressed: four rounds of
  // direct hits of a fifth of each standing roster dude's maximum health, 1.5 seconds apart, each
  // followed by a heal of a twentieth for every dude of the class from a regular dude; then from
  // 12 to 16 seconds, every half second, one dude of the class or of a type beside it is felled.
  const auto raider = [] {
    Value found = noone;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (e.alive && found == Value(noone)) found = e.id.value();
    });
    return found;
  };
  const auto press = [&] {
    std::vector<std::pair<Value, double>> hits;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (d.alive) hits.emplace_back(d.id.value(), 0.2 * real(d.stats["hpmax"]));
    });
    for (const auto& [target, amount] : hits) {
      const Value source = raider();
      if (instance_exists(source)) {
        deal_damage(target, source, amount, undefined, undefined, undefined, true);
      }
    }
  };
  // The first standing roster dude of the type takes a heavy hit of 60 % of his maximum, then
  // hits of five times it, which no block or dodge stops, until one is not undone: every rescue
  // in the way (a sip, a siphon, a save) is spent in turn, four at most.
  const auto fell = [&](const char* of) {
    const o_combatant* victim = nullptr;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (d.alive && d.type == Value(of) && !victim) victim = &d;
    });
    if (!victim) return;
    const Value target = victim->id.value();
    for (int hit = 0; hit < 5; ++hit) {
      const o_combatant* v = combatant_instance(target);
      const Value source = raider();
      if (!v || !v->alive || !instance_exists(source)) return;
      deal_damage(target, source, (hit == 0 ? 0.6 : 5) * real(v->stats["hpmax"]), undefined,
                  undefined, undefined, false);
      const o_combatant* after = combatant_instance(target);
      if (!after || after->record_hp() <= 0) return;
    }
  };
  const auto mend = [&] {
    const o_combatant* healer = nullptr;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (d.alive && d.type == Value("basic") && !healer) healer = &d;
    });
    if (!healer) return;
    const Value source = healer->id.value();
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (d.alive && d.type == Value(type)) {
        heal(d.id.value(), source, 0.05 * real(d.stats["hpmax"]));
      }
    });
  };
  for (int frame = 1; frame <= 60 * 18; ++frame) {
    game_frames(1);
    tune(type, frame);
    for (const Value& record : array_items(ENTITY_BUFFS_ARRAY)) {
      const EntityBuffs* b = entity_buffs_of(record);
      if (!b) continue;
      for (const Value& buff : array_items(b->buffs_array)) {
        if (const AppliedBuff* a = struct_cast<AppliedBuff>(buff)) {
          credit(a->id);
          credit(a->relic);
        }
      }
    }
    for (const Value& id : array_items(GAMEPLAY_FRAME_FLASHES)) credit(id);
    for (const std::string& id : struct_get_names_list(GAMEPLAY_FRAME_COUNTERS)) credit(id);
    if (frame == 360 || frame == 450 || frame == 540 || frame == 630) press();
    if (frame == 390 || frame == 480 || frame == 570 || frame == 660) mend();
    if (frame >= 720 && frame <= 960 && frame % 30 == 0) {
      const char* felled[] = {below, type.c_str(), above, type.c_str(), type.c_str(),
                              below, type.c_str(), above, type.c_str()};
      fell(felled[(frame - 720) / 30]);
    }
  }
  std::string idle;
  for (const auto& [id, hooks] : relics) {
    if (log->acted.count(id) || credited->count(id)) continue;
    idle += id + " (calls:";
    for (const std::string& h : hooks) {
      idle += " " + h + " " + std::to_string(log->hook_calls[id + " " + h]);
    }
    idle += ")\n";
  }
  EXPECT_TRUE(idle.empty()) << type << " relics that did nothing:\n"
                            << idle << "the battle stood in state "
                            << engine::string(GAMEPLAY_STATE) << " at "
                            << engine::string(MATCH_TIMER_SLOMO);
  // Nothing in the battle or on the way out read quietly what is not there.
  GAMEPLAY_CALLBACKS = struct_create();
  room_goto(room_user_transition());
  game_frames(1);
  guard.check(type + " with its relics");
}

INSTANTIATE_TEST_SUITE_P(Classes, EveryClassRelicActs, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
