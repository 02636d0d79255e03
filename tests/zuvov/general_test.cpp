// The general dude from the real start-up: his set-up (the two relics he reads and the type
// below him on the roster), his command period with its carried-over time, the dudes he may
// command, the taunts the commanded dude makes for him and the record the relics hear, the card
// of the commanded type, and a seeded battle in which his seven class relics act on the commands.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/bus_listen.h"
#include "tests/zuvov/warrior_battle.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::bus_hear;

namespace {

void set_order(std::initializer_list<const char*> types) {
  std::vector<Value> ids;
  for (const char* t : types) ids.emplace_back(t);
  ROSTER_ORDER = array_from(ids);
}

// One command as the relics hear it: its three fields, copied.
struct Command {
  Value general, taunter;
  std::vector<Value> enemies;
  double at = 0;
};

class GeneralDude : public skirmada::testing::WarriorBattle {
 protected:
  // The test's own callbacks hold its locals: none of them hears the way out of the battle.
  void TearDown() override {
    GAMEPLAY_CALLBACKS = struct_create();
    WarriorBattle::TearDown();
  }
  static std::vector<Command>& heard() {
    static std::vector<Command> commands;
    return commands;
  }
  static void hear_commands() {
    heard().clear();
    bus_hear("on_redirect_general", [](const Value& info) {
      Command c{info["redirector_id"], info["taunter_id"], {}, real(MATCH_TIMER_SLOMO)};
      for (const Value& id : array_items(info["enemy_ids"])) c.enemies.push_back(id);
      heard().push_back(c);
    });
  }
  // The general's command period run out in this step.
  static void command_now(o_combatant& g) {
    g.set("general_focus_cooldown", 0);
    call(g.on_step);
  }
};

TEST_F(GeneralDude, SetUpReadsTheAbilityTheTwoRelicsOwnedAndTheTypeBelowHim) {
  struct Case {
    std::vector<const char*> relics;
    double extra_command;
    std::initializer_list<const char*> order;
    double commanded, enemies;
    Value below;
  } cases[] = {
      {{}, 2, {"general", "viking", "knight"}, 1, 3, "viking"},
      {{"r_heroic_medal"}, 2, {"knight", "general", "viking"}, 2, 3, "viking"},
      {{"booming_voice"}, 2, {"general", "knight", "viking"}, 1, 5, "knight"},
      {{"booming_voice", "r_heroic_medal"}, 4, {"viking", "general", "knight"}, 2, 7, "knight"},
      {{}, 2, {"viking", "knight", "general"}, 1, 3, undefined},  // last: nobody below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemies);
    fight({"general", "viking", "knight"}, 1);
    skirmada::testing::tune("booming_voice", "extra_command", c.extra_command);
    for (const char* r : c.relics) own(r);
    set_order(c.order);
    o_combatant& g = of_type("general");
    std::set<double> firsts;
    for (int i = 0; i < 5; ++i) {
      call(g.on_setup);
      EXPECT_DOUBLE_EQ(var(g, "general_zuvov_commanded"), c.commanded);
      EXPECT_DOUBLE_EQ(var(g, "general_focus_num_enemies"), c.enemies);
      EXPECT_DOUBLE_EQ(var(g, "general_focus_duration"), 2.5);
      EXPECT_DOUBLE_EQ(var(g, "general_focus_maxcool"), 4);
      EXPECT_GE(var(g, "general_focus_cooldown"), 0);
      EXPECT_LT(var(g, "general_focus_cooldown"), 4);
      firsts.insert(var(g, "general_focus_cooldown"));
      EXPECT_EQ(g.get("general_focus_dude_type"), c.below);
    }
    EXPECT_GT(firsts.size(), 1u);
    skirmada::testing::tune("booming_voice", "extra_command", 2);
    leave();
  }
}

TEST_F(GeneralDude, TheCommandedDudeTauntsTheFarthestFreeEnemiesAroundHimself) {
  fight({"general", "viking"}, 7);
  set_order({"general", "viking"});
  o_combatant& g = of_type("general");
  o_combatant& v = of_type("viking");
  call(g.on_setup);
  place(g, 0, 0);
  place(v, 20000, 0);
  // Around the viking: six within 800 edge to edge (one locked onto the regular dude), one beyond.
  std::vector<o_combatant*> foes = enemies();
  const double gaps[] = {100, 300, 500, 600, 800, 801, 200};
  for (size_t i = 0; i < foes.size(); ++i) {
    place(*foes[i], 20000 + v.radius + foes[i]->radius + gaps[i], 0);
    foes[i]->fixed_target = noone;
    foes[i]->taunt_resistance_realtime = 0;
  }
  foes[3]->fixed_target = of_type("basic").id.value();
  hear_commands();
  int viking_taunts = 0, general_taunts = 0;
  bus_hear("on_taunt_viking", [&](const Value&) { ++viking_taunts; });
  bus_hear("on_taunt_general", [&](const Value&) { ++general_taunts; });
  // A step from 0.02 to -0.03: the command comes now and the next one 3.97 seconds on.
  g.set("general_focus_cooldown", 0.02);
  call(g.on_step, undefined, 0.05);
  EXPECT_NEAR(var(g, "general_focus_cooldown"), 3.97, 1e-9);
  ASSERT_EQ(heard().size(), 1u);
  const Command& c = heard()[0];
  EXPECT_EQ(c.general, g.combatant_id);
  EXPECT_EQ(c.taunter, v.combatant_id);
  // The three farthest free ones within reach, in taunt order: 800, 500, 300.
  ASSERT_EQ(c.enemies.size(), 3u);
  const size_t taunted[] = {4, 2, 1};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(c.enemies[k], foes[taunted[k]]->combatant_id) << k;
  }
  for (size_t i = 0; i < foes.size(); ++i) {
    const bool was = i == 4 || i == 2 || i == 1;
    EXPECT_EQ(foes[i]->fixed_target == v.id.value(), was) << i;
    EXPECT_EQ(stacks(*foes[i], "taunt_speed"), was ? 1 : 0) << i;
    if (was) {
      EXPECT_DOUBLE_EQ(foes[i]->fixed_target_timer, 2.5) << i;
    }
  }
  // The taunts are the viking's own.
  EXPECT_EQ(viking_taunts, 3);
  EXPECT_EQ(general_taunts, 0);
  // Within the period nothing more; the next period leaves out those still locked onto him.
  call(g.on_step, undefined, 0.05);
  EXPECT_EQ(heard().size(), 1u);
  command_now(g);
  ASSERT_EQ(heard().size(), 2u);
  ASSERT_EQ(heard()[1].enemies.size(), 2u);
  EXPECT_EQ(heard()[1].enemies[0], foes[6]->combatant_id);
  EXPECT_EQ(heard()[1].enemies[1], foes[0]->combatant_id);
  // Nobody within reach of the viking: the command is still heard, with no enemies.
  for (o_combatant* e : foes) place(*e, -20000, 0);
  command_now(g);
  ASSERT_EQ(heard().size(), 3u);
  EXPECT_EQ(heard()[2].taunter, v.combatant_id);
  EXPECT_TRUE(heard()[2].enemies.empty());
}

TEST_F(GeneralDude, OnlyAFreeDudeOfTheTypeRightBelowHimIsCommanded) {
  fight({"general", "viking", "viking", "viking", "viking", "knight"}, 3, {"r_heroic_medal"});
  set_order({"general", "viking", "knight"});
  o_combatant& g = of_type("general");
  call(g.on_setup);
  hear_commands();
  std::vector<o_combatant*> vikings;
  for (size_t i = 0; i < 4; ++i) vikings.push_back(&of_type("viking", i));
  // Knocked out, dead, invisible and dashing: none of them, and never the knight below them.
  vikings[0]->record()->hp = 0;
  vikings[1]->alive = false;
  vikings[2]->invisible = true;
  vikings[3]->dashing = true;
  command_now(g);
  EXPECT_TRUE(heard().empty());
  // One free viking: one command even with the medal's second.
  vikings[3]->dashing = false;
  for (int period = 0; period < 4; ++period) command_now(g);
  ASSERT_EQ(heard().size(), 4u);
  for (const Command& c : heard()) EXPECT_EQ(c.taunter, vikings[3]->combatant_id);
  // Two free: both, one command each, every period.
  vikings[2]->invisible = false;
  heard().clear();
  for (int period = 0; period < 4; ++period) {
    command_now(g);
    ASSERT_EQ(heard().size(), 2u * (period + 1));
    const Command& a = heard()[heard().size() - 2];
    const Command& b = heard()[heard().size() - 1];
    EXPECT_NE(a.taunter, b.taunter);
    for (const Command* c : {&a, &b}) {
      EXPECT_TRUE(c->taunter == vikings[2]->combatant_id || c->taunter == vikings[3]->combatant_id);
    }
  }
  // Last on the roster, he commands nobody.
  set_order({"viking", "knight", "general"});
  call(g.on_setup);
  heard().clear();
  command_now(g);
  EXPECT_TRUE(heard().empty());
}

TEST_F(GeneralDude, TheCardOfTheTypeBelowHimNamesHisCommand) {
  fight({"general", "viking", "knight"}, 1);
  const auto general_lines = [](const char* type) {
    std::vector<Value> lines;
    const Value list = DUDE_TYPE_BONUSES[type];
    if (!list.is_array()) return lines;
    for (const Value& b : array_items(list)) {
      if (b["id"] == Value("general")) lines.push_back(b);
    }
    return lines;
  };
  struct Case {
    std::initializer_list<const char*> order;
    const char* marked;  // nullptr: no card
  } cases[] = {{{"general", "viking", "knight"}, "viking"},
               {{"viking", "general", "knight"}, "knight"},
               {{"viking", "knight", "general"}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked ? c.marked : "none");
    set_order(c.order);
    zuvov_recalculate_stats();
    for (const char* type : {"general", "viking", "knight"}) {
      const std::vector<Value> lines = general_lines(type);
      const bool marked = c.marked && std::string(type) == c.marked;
      ASSERT_EQ(lines.size(), marked ? 1u : 0u) << type;
      if (!marked) continue;
      EXPECT_EQ(lines[0]["icon"], dude_type_get_icon("general"));
      EXPECT_EQ(lines[0]["text"], Value("Tactical Command Target"));
      EXPECT_EQ(lines[0]["text"], Value(loctext("tactical_redirect_target")));
      EXPECT_EQ(lines[0]["direction"], Value(1));
    }
  }
}

// A general, three vikings below him and the regular dude, with the seven general relics,
// against brutes: every command heard, and what each relic did with it.
struct CommandLog {
  std::vector<Command> commands;
  double start = 0;
  int radio_gains = 0, podium_gains = 0, insignia_marks = 0, megaphone_hits = 0;
  int shoulderpad_shields = 0;
  size_t most_enemies = 0;
  double megaphone_damage = 0;
};

TEST_F(GeneralDude, InASeededBattleHisCommandsCarryHisRelicsNumbers) {
  fight({"general", "viking", "viking", "viking"}, 10,
        {"booming_voice", "frilled_shoulderpads", "combat_radio", "imposing_podium", "gold_star",
         "combat_boots", "r_heroic_medal"});
  ASSERT_EQ(roster_get_next_dude_type("general"), Value("viking"));
  o_combatant& g = of_type("general");
  CommandLog log;
  log.start = real(MATCH_TIMER_SLOMO);
  // Before the relics hear a command, then after them.
  std::map<std::string, double> before;
  const auto read = [&](const Value& info) {
    std::map<std::string, double> now;
    const o_combatant* t = combatant_instance(combatant_get_instance(info["taunter_id"]));
    now["radio"] = t ? stacks(*t, "combat_radio") : 0;
    now["podium"] = t ? stacks(*t, "imposing_podium") : 0;
    now["shield"] = temp_hp(g);
    return now;
  };
  ASSERT_TRUE(struct_get(GAMEPLAY_CALLBACKS, "on_redirect_general").is_array());
  bus_hear(
      "on_redirect_general", [&](const Value& info) { before = read(info); }, true);
  bus_hear("on_redirect_general", [&](const Value& info) {
    const std::map<std::string, double> now = read(info);
    const o_combatant* t = combatant_instance(combatant_get_instance(info["taunter_id"]));
    log.radio_gains += now.at("radio") == before["radio"] + 1;
    log.podium_gains += now.at("podium") == before["podium"] + 1;
    // The general's share: 20 % of the commanded dude's maximum, whatever the heal restored.
    log.shoulderpad_shields +=
        t && std::abs(now.at("shield") - before["shield"] - 0.2 * real(t->stats["hpmax"])) < 1e-6;
    Command c{info["redirector_id"], info["taunter_id"], {}, real(MATCH_TIMER_SLOMO)};
    for (const Value& id : array_items(info["enemy_ids"])) {
      c.enemies.push_back(id);
      const o_combatant* e = combatant_instance(combatant_get_instance(id));
      log.insignia_marks += e && entity_has_buff(e->combatant_id, "gold_star");
    }
    log.most_enemies = std::max(log.most_enemies, c.enemies.size());
    log.commands.push_back(c);
  });
  bus_hear("on_enemy_take_damage", [&](const Value& info) {
    if (info["relic_id"] == Value("booming_voice")) {
      ++log.megaphone_hits;
      log.megaphone_damage += real(info["amount"]);
    }
  });
  for (int frame = 0; frame < 60 * 20; ++frame) game_frames(1);
  ASSERT_GE(log.commands.size(), 8u);
  // The first period ends within four seconds of the fight; then one every four seconds, two
  // vikings commanded at each (the Heroic Medal), each taunting up to five (the Megaphone).
  EXPECT_LT(log.commands[0].at - log.start, 4 + 1e-9);
  for (size_t i = 0; i + 1 < log.commands.size(); i += 2) {
    const Command& a = log.commands[i];
    const Command& b = log.commands[i + 1];
    EXPECT_EQ(a.at, b.at) << i;
    EXPECT_NE(a.taunter, b.taunter) << i;
    if (i + 2 < log.commands.size()) {
      EXPECT_NEAR(log.commands[i + 2].at - a.at, 4, 1.0 / 60 + 1e-9) << i;
    }
  }
  for (const Command& c : log.commands) {
    EXPECT_EQ(c.general, g.combatant_id);
    EXPECT_EQ(dude_get(c.taunter)["type"], Value("viking"));
  }
  EXPECT_EQ(log.most_enemies, 5u);
  const int n = static_cast<int>(log.commands.size());
  EXPECT_EQ(log.radio_gains, n);
  EXPECT_EQ(log.podium_gains, n);
  EXPECT_EQ(log.shoulderpad_shields, n);
  EXPECT_GT(log.insignia_marks, 0);
  EXPECT_GT(log.megaphone_hits, 0);
  std::cout << "commands " << n << " insignia " << log.insignia_marks << " megaphone hits "
            << log.megaphone_hits << " damage " << log.megaphone_damage << "\n";
}

}  // namespace
