// The warrior family's registrar through the real start-up: the samurai, general, viking and
// spartan types with every field of their definitions, their ability texts, the registrar's own
// texts and globals, the viking's berserk buff and the general's command record, the flyers'
// best-run rule for the general, and a battle of one of each that a seed decides.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/warrior_zuvov.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/started_game.h"

using namespace engine;
using namespace skirmada;

namespace {

// Lists the field names in the order the struct holds them. Several tests compare the whole list,
// so both a new field and a changed order make them fail.
std::vector<std::string> names(const Value& s) { return struct_get_names_list(s); }

class WarriorZuvov : public skirmada::testing::StartedGameTest {
 protected:
  // The flyer test raises BEST_RUN to 10. Setting it back here, even after a failed check, keeps
  // the general from being on offer in later tests.
  void TearDown() override {
    BEST_RUN = 0;
    StartedGameTest::TearDown();
  }
  // Gives -1 for an id that is not registered. The family test relies on this to skip types that
  // are absent.
  static int64_t index_of(const char* id) {
    return static_cast<int64_t>(array_get_index(DUDE_TYPE_IDS, Value(id)));
  }

  // One dude of each of the four types against ten enemies of a test type in the battle room,
  // the generator seeded after the launch; the hit points of every dude and enemy record each
  // second, until the battle shows its victory (3) or loss (5) screen, and the final state; the
  // first line holds the dudes' maximum hit points.
  static std::string battle(double seed) {
    // Seeded before the dudes and animals are generated, so that any random draw made while
    // creating them is repeatable too.
    random_set_seed(seed);
    WEEK = 1;
    zuvov_clear();
    for (const char* type : {"samurai", "general", "viking", "spartan"}) dude_generate(type);
    // A second battle in the same launch finds the type already registered and skips this. When it
    // has to be created, a template left under its id is removed first.
    if (!animal_type_get("test_pup").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "test_pup");
      struct_new<AnimalType>(Value("test_pup"), Value("Pup"),
                             struct_create({{"hpmax", 0.5}, {"dps", 0.3}}));
    }
    // Without clearing, enemies already waiting would be added to the ten, and the count checked
    // after the first frame would be off.
    animals_clear();
    for (int i = 0; i < 10; ++i) animal_generate("test_pup");
    room_goto(room_battle());
    // One frame lets the room set up its fighters before the active counts are read.
    game_frames(1);
    EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(4));
    EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(10));
    std::ostringstream trace;
    trace << "hpmax ";
    for (const Value& id : array_items(DUDE_IDS)) {
      trace << dude_get(id)["stats"]["hpmax"].number() << ';';
    }
    trace << '\n';
    // Runs for at most 18000 frames, five minutes at 60 frames a second, so a battle that never
    // reaches a result still ends. The state line written at the end then tells the caller how far
    // it came.
    for (int frame = 1;
         frame < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5); ++frame) {
      game_frames(1);
      // Only every 60th frame is written down, which keeps the trace short while still showing how
      // the battle went over time.
      if (frame % 60 != 0) continue;
      // Health is read from the stored records and not from instances in the room, so a fighter
      // whose instance is gone does not have to be treated separately.
      for (const Value& id : array_items(DUDE_IDS)) trace << dude_get(id)["hp"].number() << ';';
      for (const std::string& id : struct_get_names_list(ANIMALS)) {
        trace << struct_get(ANIMALS, id)["hp"].number() << ';';
      }
      trace << '\n';
    }
    trace << "state " << engine::string(GAMEPLAY_STATE);
    // Leaving the room ends the battle as the game does, so that the next one starts afresh.
    room_goto(room_user_transition());
    game_frames(1);
    return trace.str();
  }
};

TEST_F(WarriorZuvov, TheFourTypesStandTogetherInTheWarriorRunBetweenUndeadAndFantasy) {
  for (const char* id : {"samurai", "general", "viking", "spartan"}) {
    const Value type = dude_type_get(id);
    // The cast shows that the entry is a real DudeType and not just a struct with the right id.
    ASSERT_NE(struct_cast<DudeType>(type), nullptr) << id;
    EXPECT_EQ(type["id"], Value(id));
  }
  // The warrior ids registered so far stand in the family's order with no other id between.
  std::vector<std::string> warriors;
  int64_t first = -1, last = -1;
  for (const char* id : {"ninja", "samurai", "general", "knight", "viking", "medic", "spartan"}) {
    const int64_t at = index_of(id);
    if (at < 0) continue;
    if (first < 0) first = at;
    // The number of warriors found so far is the expected offset from the first. If ninja is
    // absent, samurai becomes the first at offset 0 and general has to follow at offset 1. Another
    // id between them would push general to 2 and fail.
    EXPECT_EQ(at, first + static_cast<int64_t>(warriors.size())) << id;
    warriors.push_back(id);
    last = at;
  }
  // The loop above skips missing ids, so without this count an empty family would pass it.
  ASSERT_GE(warriors.size(), 4u);
  for (const char* undead :
       {"zombie", "vampire", "ghost", "frankendude", "necromancer", "skeleton"}) {
    EXPECT_LT(index_of(undead), first) << undead;  // -1 while not registered
  }
  for (const char* fantasy : {"wizard", "paladin", "bard", "warlock", "cleric", "basic"}) {
    const int64_t at = index_of(fantasy);
    if (at >= 0) {
      EXPECT_GT(at, last) << fantasy;
    }
  }
  // The fantasy ids are compared only when present. Requiring basic makes certain that at least
  // one of them was compared.
  EXPECT_GE(index_of("basic"), 0);
  // A family's members are its types in registration order.
  const Value family = dude_tag_get_dude_types("warrior");
  for (const char* id : {"samurai", "general", "viking", "spartan"}) {
    EXPECT_TRUE(array_contains(family, Value(id))) << id;
  }
  EXPECT_LT(array_get_index(family, Value("samurai")), array_get_index(family, Value("spartan")));
}

// Expected values of one type. A 0 in toughness or block_chance means that the definition leaves
// the stat out and the regular dude's value applies. The variables are a list of pairs and not a
// map, because their order is checked as well.
struct TypeCase {
  const char* id;
  const char* name;
  double color;
  std::vector<std::string> roles;
  double size, hpmax, attack_speed, dps, speed, crit_chance, toughness, block_chance;
  bool positional;
  double best_run_required;
  const char* ability;
  std::vector<std::string> glossary;
  std::vector<std::pair<std::string, double>> variables;
};

// The table is built on the first call and shared afterwards. Its entries follow the field order
// of TypeCase, and since most fields are plain doubles, swapping two of them would still compile.
const std::vector<TypeCase>& type_cases() {
  static const std::vector<TypeCase> cases = {
      {"samurai",
       "Samurai Dude",
       4678655,
       {"single_target"},
       1,
       1.2,
       0.7,
       1.25,
       1.5,
       0.1,
       0,
       0,
       false,
       0,
       "Swift Pursuit",
       {"gt_dash", "gt_hp"},
       {{"cooldown", 3}}},
      {"general",
       "General Dude",
       3649492,
       {"control"},
       1,
       1.2,
       1.0,
       1.0,
       1.0,
       0.05,
       0.1,
       0,
       true,
       10,
       "Tactical Command",
       {"gt_roster", "gt_taunt"},
       {{"duration", 2.5}, {"cooldown_seconds", 4}, {"num_enemies", 3}}},
      {"viking",
       "Viking Dude",
       5532395,
       {"single_target"},
       1,
       1.25,
       1.0,
       1.2,
       1.25,
       0.05,
       0,
       0,
       false,
       0,
       "Berserker Rage",
       {"gt_direct_damage", "attack_speed", "speed"},
       {{"chance", 0.05}, {"speed_bonus", 0.5}, {"duration", 3}}},
      {"spartan",
       "Spartan Dude",
       2579175,
       {"control", "aoe"},
       2,
       1.4,
       0.7,
       1.1,
       1.0,
       0.05,
       0,
       0.05,
       false,
       0,
       "Phalanx",
       {"gt_block", "gt_direct_damage"},
       {{"radius", 300}, {"chance", 0.2}}},
  };
  return cases;
}

std::vector<std::string> strings(const Value& array) {
  std::vector<std::string> out;
  for (const Value& v : array_items(array)) out.push_back(engine::string(v));
  return out;
}

TEST_F(WarriorZuvov, EachTypeCarriesTheFieldsOfItsDefinition) {
  // The regular dude's stats stand in for whatever a definition does not give, so a change to his
  // toughness or block chance moves the expected values with it.
  const Value basic_stats = dude_type_get("basic")["stats"];
  for (const TypeCase& c : type_cases()) {
    SCOPED_TRACE(c.id);
    const std::string id = c.id;
    const Value type = dude_type_get(c.id);
    ASSERT_TRUE(type.is_struct_value());
    EXPECT_EQ(type["color"], Value(c.color));
    EXPECT_EQ(strings(type["tags"]), std::vector<std::string>{"warrior"});
    EXPECT_EQ(type["get_thrown_sound"], Value("sfx_dude_" + id + "_thrown"));
    EXPECT_EQ(type["recruit_sound"], Value("sfx_dude_" + id + "_recruit"));
    EXPECT_EQ(strings(type["roles"]), c.roles);
    EXPECT_EQ(type["sprite"], asset_get_index(assets_dude_body_name(id)));
    EXPECT_EQ(type["icon"], asset_get_index(assets_dude_icon_name(id)));
    // An unknown asset name gives -1, so a missing sprite would still be equal to its own lookup
    // above. This check and the next rule that out.
    EXPECT_NE(type["sprite"], Value(-1));
    EXPECT_NE(type["icon"], Value(-1));
    EXPECT_EQ(type["positional"], Value(c.positional));
    EXPECT_EQ(type["best_run_required"], Value(c.best_run_required));
    for (const char* flag : {"temporary", "hidden", "developer"}) {
      EXPECT_EQ(type[flag], Value(false)) << flag;
    }
    const Value stats = type["stats"];
    EXPECT_EQ(stats["size"], Value(c.size));
    EXPECT_EQ(stats["hpmax"], Value(c.hpmax));
    EXPECT_EQ(stats["attack_speed"], Value(c.attack_speed));
    EXPECT_EQ(stats["dps"], Value(c.dps));
    // Damage is not part of the definition but follows from it as damage per attack. The samurai's
    // 1.25 dps at 0.7 attacks gives about 1.79, while the general's 1.0 at 1.0 stays 1.0.
    EXPECT_EQ(stats["damage"], Value(c.dps / c.attack_speed));
    EXPECT_EQ(stats["speed"], Value(c.speed));
    EXPECT_EQ(stats["crit_chance"], Value(c.crit_chance));
    // Stats a definition leaves out take the regular dude's values.
    EXPECT_EQ(stats["toughness"], c.toughness ? Value(c.toughness) : basic_stats["toughness"]);
    EXPECT_EQ(stats["block_chance"],
              c.block_chance ? Value(c.block_chance) : basic_stats["block_chance"]);
    EXPECT_EQ(loctext("dude_" + id + "_name"), c.name);
    EXPECT_EQ(loctext("dude_" + id + "_name_plural"), std::string(c.name) + "s");
    // One ability, in slot 0, with its name, glossary and tuning values in their order.
    ASSERT_EQ(array_length(type["synergies"]), 1);
    const Value synergy = type["synergies"].at(0);
    EXPECT_EQ(synergy["slot_number"], Value(0));
    EXPECT_EQ(synergy["name"], Value("dude_synergy_name_" + id + "_0"));
    EXPECT_EQ(synergy["description"], Value("dude_synergy_desc_" + id + "_0"));
    EXPECT_EQ(loctext("dude_synergy_name_" + id + "_0"), c.ability);
    EXPECT_EQ(strings(synergy["glossary"]), c.glossary);
    const Value variables = synergy["variables"];
    std::vector<std::string> order;
    for (const auto& [name, value] : c.variables) {
      order.push_back(name);
      EXPECT_EQ(struct_get(variables, name), Value(value)) << name;
    }
    // The loop above checks only the values it expects. Comparing the full list of names also
    // catches an extra variable or a different order.
    EXPECT_EQ(names(variables), order);
    // The battle hooks and the stat hooks of each ability: the samurai's set-up, step and lost
    // dash target, the general's set-up, step and card refresh, the viking's set-up, hit hook
    // and buff refresh, the spartan's set-up.
    const bool samurai = id == "samurai", general = id == "general";
    const bool viking = id == "viking";
    for (const char* hook : {"on_setup", "on_step", "on_deal_damage", "on_dash_target_lost"}) {
      const std::string h = hook;
      // For the samurai this is true for on_setup, on_step and on_dash_target_lost, for the
      // general on_setup and on_step, for the viking on_setup and on_deal_damage, and for the
      // spartan on_setup alone.
      const bool built = h == "on_setup" || (samurai && h != "on_deal_damage") ||
                         (general && h == "on_step") || (viking && h == "on_deal_damage");
      // Compares in both directions: a hook that should exist must be there, and one that a type
      // does not use must stay undefined.
      EXPECT_EQ(type[hook].is_undefined(), !built) << hook;
    }
    EXPECT_EQ(synergy["stat_refresh"].is_undefined(), !general);
    EXPECT_EQ(synergy["stat_push"].is_undefined(), !viking);
  }
}

TEST_F(WarriorZuvov, AbilityDescriptionsFillTheKeywordsAndKeepTheVariablePlaceholders) {
  const struct {
    const char* id;
    const char* english;
  } cases[] = {
      {"samurai",
       "Every {variables|cooldown} seconds, the [c:v]Samurai Dude[/c] [c:g]Dashes[/c] to the "
       "enemy with the lowest [c:g]HP[/c] to help finish it off."},
      {"general",
       "Every {variables|cooldown_seconds} seconds, he commands a random Dude of the [c:v]Dude "
       "Type[/c] immediately below him on the [c:g]Roster[/c] to [c:g]Taunt[/c] up to "
       "{variables|num_enemies} nearby enemies."},
      {"viking",
       "When the [c:v]Viking Dude[/c] deals [c:g]Direct Damage[/c] to an enemy, he has a "
       "{variables|chance|percent} chance to go Berserk, gaining {variables|speed_bonus|percent} "
       "[c:g]Attack Speed[/c] and [c:g]Run Speed[/c] for {variables|duration} seconds."},
      {"spartan",
       "The [c:v]Spartan Dude[/c] has a {variables|chance|percent} chance to [c:g]Block[/c] "
       "incoming [c:g]Direct Damage[/c] aimed at nearby Zarav."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string suffix = std::string(c.id) + "_0";
    // The keywords are already replaced by coloured names here, while parts such as
    // {variables|cooldown} must still be in the text. They can only be filled later, from the
    // ability's current values.
    EXPECT_EQ(loctext("dude_synergy_desc_" + suffix), c.english);
    const Value name_info = struct_get(LOCTEXT->info, "dude_synergy_name_" + suffix);
    const Value desc_info = struct_get(LOCTEXT->info, "dude_synergy_desc_" + suffix);
    // The notes of the two texts quote each other: the name's note contains the full description,
    // and the description's note contains the name. Changing either text changes the other's note.
    EXPECT_EQ(name_info["description"],
              Value(std::string("The name of a special ability with description: ") + c.english));
    EXPECT_EQ(desc_info["description"], Value("A description of a special ability called: " +
                                              loctext("dude_synergy_name_" + suffix)));
    EXPECT_EQ(desc_info["sort_key"], Value("zuvov/dude_synergy_desc_" + suffix));
  }
}

TEST_F(WarriorZuvov, TheRegistrarsTextsAndSpartanGlobals) {
  const struct {
    const char* key;
    const char* english;
    const char* note;
  } texts[] = {
      {"tactical_redirect_target", "Tactical Command Target",
       "Indicates which type of Dude on the Roster the General Dude will command to Taunt nearby "
       "enemies using his 'Tactical Command' ability."},
      {"viking_berserk", "Berserk",
       "The name of the buff the Viking Dude creates when he goes Berserk."},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.key);
    EXPECT_EQ(loctext(t.key), t.english);
    const Value info = struct_get(LOCTEXT->info, t.key);
    ASSERT_TRUE(info.is_struct_value());
    EXPECT_EQ(info["sort_key"], Value(std::string("zuvov/") + t.key));
    EXPECT_EQ(info["description"], Value(t.note));
  }
  // The general's text comes after the samurai's name texts and before his own.
  const Value keys = LOCTEXT->keys;
  // These four comparisons pin down the order in which the keys were added. Each extra text has to
  // come after the texts of the type before it and ahead of the name of the type after it.
  EXPECT_LT(array_get_index(keys, Value("dude_synergy_desc_samurai_0")),
            array_get_index(keys, Value("tactical_redirect_target")));
  EXPECT_LT(array_get_index(keys, Value("tactical_redirect_target")),
            array_get_index(keys, Value("dude_general_name")));
  EXPECT_LT(array_get_index(keys, Value("dude_synergy_desc_viking_0")),
            array_get_index(keys, Value("viking_berserk")));
  EXPECT_LT(array_get_index(keys, Value("viking_berserk")),
            array_get_index(keys, Value("dude_spartan_name")));
  EXPECT_EQ(SPARTAN_BLOCK_RADIUS, Value(300));
  EXPECT_EQ(SPARTAN_BLOCK_CHANCE, Value(0.2));
  // The phalanx's reach is a copy of the radius made at registration: the chance the pipeline
  // works with is its own global.
  SPARTAN_BLOCK_CHANCE = 0.35;
  // Writing 0.35 to the global leaves the ability's own variable at 0.2, so what the card shows
  // and what the battle uses can differ.
  EXPECT_EQ(dude_type_get("spartan")["synergies"].at(0)["variables"]["chance"], Value(0.2));
  // Launching again runs the registration once more and puts the global back to 0.2, so a value
  // raised in one run does not carry over to the next.
  launch();
  EXPECT_EQ(SPARTAN_BLOCK_CHANCE, Value(0.2));
}

TEST_F(WarriorZuvov, TheBerserkBuffAndTheCommandRecordAreDataBeforeAnyBattle) {
  const Value buff = VIKING_BERSERK_BUFF_STRUCT;
  EXPECT_EQ(names(buff), (std::vector<std::string>{"id", "stack_max", "duration", "dude_synergy",
                                                   "color", "stats"}));
  EXPECT_EQ(buff["id"], Value("berserk"));
  EXPECT_EQ(buff["stack_max"], Value(1));
  // At this point the duration is 1 and not the 3 seconds of the viking's ability variable. The
  // relic tests see 3 only after a battle has started and the stats were recalculated.
  EXPECT_EQ(buff["duration"], Value(1));
  EXPECT_EQ(buff["dude_synergy"], Value("viking"));
  // The colour is one number with 255 in its lowest byte and 180 in each of the two above, which
  // comes to 11842815.
  EXPECT_EQ(buff["color"], Value(255 + 256 * 180 + 65536 * 180));
  const Value stats = buff["stats"];
  EXPECT_EQ(names(stats),
            (std::vector<std::string>{"attack_speed", "speed", "visual_scale_modifier", "toughness",
                                      "cleave"}));
  EXPECT_EQ(stats["attack_speed"], Value(0.5));
  EXPECT_EQ(stats["speed"], Value(0.5));
  EXPECT_EQ(stats["visual_scale_modifier"], Value(0.15));
  // Toughness and cleave are present with 0 although the plain buff does not change them. The
  // relic tests find 0.2 and 1 in these same fields when wolfskin_cloak and grog are owned.
  EXPECT_EQ(stats["toughness"], Value(0));
  EXPECT_EQ(stats["cleave"], Value(0));

  // Two records are made so that the push into the first one's list below can show whether the
  // second is touched.
  const Value a = Value(struct_new<RedirectInfo>());
  const Value b = Value(struct_new<RedirectInfo>());
  EXPECT_EQ(names(a), (std::vector<std::string>{"redirector_id", "taunter_id", "enemy_ids"}));
  EXPECT_EQ(a["redirector_id"], Value(""));
  EXPECT_EQ(a["taunter_id"], Value(""));
  ASSERT_TRUE(a["enemy_ids"].is_array());
  EXPECT_EQ(array_length(a["enemy_ids"]), 0);
  // Each command has its own list of taunted enemies.
  array_push(a["enemy_ids"], Value("e1"));
  EXPECT_EQ(array_length(b["enemy_ids"]), 0);
}

TEST_F(WarriorZuvov, FlyersOfferTheGeneralOnlyFromABestRunOfTen) {
  // The limit is inclusive: a best run of 9 is not enough and 10 is, in line with the general's
  // best_run_required of 10. The other three types require 0 and must be on offer at each of the
  // three values.
  for (const auto& [best, offered] : {std::pair{0.0, false}, {9.0, false}, {10.0, true}}) {
    SCOPED_TRACE(best);
    BEST_RUN = best;
    const Value pool = flyers_get_available_dude_types(1);
    EXPECT_EQ(array_contains(pool, Value("general")), offered);
    for (const char* id : {"samurai", "viking", "spartan"}) {
      EXPECT_TRUE(array_contains(pool, Value(id))) << id;
    }
  }
}

TEST_F(WarriorZuvov, ABattleOfOneOfEachRunsToItsEndTheSameForTheSameSeed) {
  // Each battle in a fresh copy of this launch (see child_process.h).
  const auto in_child = [](double seed) {
    return skirmada::testing::text_from_child_process([seed] { return battle(seed); });
  };
  const std::string first = in_child(58);
  // State 3 is the victory screen, so the four must win. A loss, or a battle that runs into the
  // frame limit, fails here and prints the trace.
  EXPECT_NE(first.find("state 3"), std::string::npos) << first;
  // Each fought with his type's maximum hit points: the regular dude's 100 times the type's.
  EXPECT_EQ(first.rfind("hpmax 120;120;125;140;\n", 0), 0u) << first;
  // The whole trace is compared, so a difference of one hit point in any sampled second breaks it.
  EXPECT_EQ(in_child(58), first);
  // A different seed has to give a different battle. Without this, a battle that ignored the seed
  // would pass the comparison above.
  EXPECT_NE(in_child(5), first);
}

}  // namespace
