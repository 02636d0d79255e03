// The scoreboard's catalogue, its store of credits with the queries over it, and the
// end-of-fight tally with the reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/battle/scoreboard_stats.h"
#include "src/core/data/struct_fields.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"

using namespace engine;
using namespace skirmada;

namespace {

// Runs the scoreboard's functions on the global maps they share and checks both the answers of the
// queries and the stored records. Credits go into SCOREBOARD_STATS, keyed by dude type and then by
// statistic, where an entry holds a total and a map of sources; per-second queries also read
// SCOREBOARD_DUDE_SECONDS. Because these maps outlive a test, the fixture resets them on both
// sides of it. The derived fixture further down also swaps the roster globals for small ones, so
// that the end-of-fight tally can be run on known dudes and enemies.
class Scoreboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // This runs again for every test in the process, so the exact list of seven ids compared below
    // holds in any test order only if a repeated call does not append to the catalogue.
    init_scoreboard_stats();
    scoreboard_data_reset();
  }
  void TearDown() override { scoreboard_data_reset(); }
  // Reads the stored source record itself, because the query functions give only its amount and
  // not its icon or name. The callers credit the source first, so that each level of the path is
  // there.
  static Value source_of(const char* type, const char* stat, const char* source) {
    return struct_get(struct_get(struct_get(struct_get(SCOREBOARD_STATS, type), stat), "sources"),
                      source);
  }
};

TEST_F(Scoreboard, CatalogueHoldsSevenStatisticsInColumnOrder) {
  std::vector<std::string> ids;
  for (double i = 0; i < array_length(SCOREBOARD_STAT_IDS); ++i) {
    ids.push_back(array_get(SCOREBOARD_STAT_IDS, i).str());
  }
  // Comparing the whole list fails on a changed order as well as on a missing, extra or misspelt
  // id.
  EXPECT_EQ(ids, (std::vector<std::string>{"knocked_out", "saves", "kills", "damage_dealt",
                                           "healing_done", "damage_prevented", "damage_taken"}));
  int texts = 0;
  for (double i = 0; i < array_length(LOCTEXT->keys); ++i) {
    const std::string key = engine::string(array_get(LOCTEXT->keys, i));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // key with the prefix further in is skipped.
    if (key.rfind("scoreboard_stat_", 0) != 0) continue;
    ++texts;
    const Value info = struct_get(LOCTEXT->info, key);
    EXPECT_EQ(engine::string(struct_get(info, "sort_key")), "scoreboard_stats/" + key);
  }
  // The exact count keeps the loop from passing without having checked anything, and it has to
  // change whenever a text with this prefix is added or removed.
  EXPECT_EQ(texts, 20);
  EXPECT_EQ(engine::string(LOCTEXT->sort_key_default), "scoreboard_stats");
  const Value note = struct_get(
      struct_get(LOCTEXT->info, "scoreboard_stat_damage_dealt_name_normalized"), "description");
  EXPECT_NE(engine::string(note).find("This is short for 'Average Damage Per Second'"),
            std::string::npos);
  for (double i = 0; i < 7; ++i) {
    // -4 is the answer for an id outside the catalogue, as the next test shows, so any other value
    // means that the statistic has an icon.
    EXPECT_NE(scoreboard_stat_get_icon(array_get(SCOREBOARD_STAT_IDS, i)), Value(-4));
  }
}

TEST_F(Scoreboard, NamesAndDescriptionsFollowThePresentation) {
  struct Case {
    const char* id;
    bool normalized, full;
    const char* name;
  };
  // The normalized flag picks the per-second wording and the full flag the long form, so
  // damage_dealt appears under three names. A count such as kills keeps its plain name even when
  // normalized, and an unknown id gets a placeholder text instead of undefined.
  for (const Case& c :
       {Case{"kills", true, true, "Kills"}, Case{"damage_dealt", false, true, "Damage Dealt"},
        Case{"damage_dealt", true, false, "Avg Dmg/Sec"},
        Case{"damage_dealt", true, true, "Average Damage Per Second"},
        Case{"damage_taken", true, false, "Avg DTPS"}, Case{"knocked_out", false, false, "KO'd"},
        Case{"no_such_stat", true, true, "Unknown Stat"}}) {
    EXPECT_EQ(scoreboard_stat_get_name(Value(c.id), c.normalized, c.full), c.name) << c.id;
  }
  // A description is looked up for the asked presentation only, without falling back on the other:
  // saves has just the plain one, and damage_taken, below, just the per-second one.
  EXPECT_TRUE(scoreboard_stat_get_description("saves", true).is_undefined());
  EXPECT_NE(engine::string(scoreboard_stat_get_description("saves")).find("Fatal Damage"),
            std::string::npos);
  EXPECT_TRUE(scoreboard_stat_get_description("damage_taken").is_undefined());
  EXPECT_EQ(engine::string(scoreboard_stat_get_description("damage_taken", true)),
            "How much damage the average Dude of this type took each second while active.");
  EXPECT_TRUE(scoreboard_stat_get_description("no_such_stat").is_undefined());
  EXPECT_TRUE(scoreboard_stat_get_description("no_such_stat", true).is_undefined());
  EXPECT_EQ(scoreboard_stat_get_icon("no_such_stat"), Value(-4));
}

TEST_F(Scoreboard, CreditsSumIntoTotalsAndSources) {
  scoreboard_stat_increment("basic", "damage_dealt", 5, "attack", 11, "sb_attack");
  scoreboard_stat_increment("basic", "damage_dealt", 3);
  // 5 with a source and 3 without make 8, while the source stays at 5, so the sources of an entry
  // need not add up to its total.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "damage_dealt"), 8);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("basic", "damage_dealt", "attack"),
            5);
  // A later credit with another icon and name only adds.
  scoreboard_stat_increment("basic", "damage_dealt", 2, "attack", 99, "other");
  EXPECT_EQ(struct_get(source_of("basic", "damage_dealt", "attack"), "icon"), Value(11));
  EXPECT_EQ(engine::string(struct_get(source_of("basic", "damage_dealt", "attack"), "name")),
            "sb_attack");
  EXPECT_EQ(struct_get(source_of("basic", "damage_dealt", "attack"), "value"), Value(7));
  // A zero credit still makes the entry and its source; icon and name default to -1.
  EXPECT_FALSE(scoreboard_stat_has_sources("basic", "healing_done"));
  scoreboard_stat_increment("basic", "healing_done", 0, "potion");
  EXPECT_TRUE(scoreboard_stat_has_sources("basic", "healing_done"));
  EXPECT_EQ(struct_get(source_of("basic", "healing_done", "potion"), "icon"), Value(-1));
  EXPECT_EQ(struct_get(source_of("basic", "healing_done", "potion"), "name"), Value(-1));
  // No sources on an entry credited without one; nothing at all for an unknown type.
  scoreboard_stat_increment("basic", "kills", 1);
  EXPECT_FALSE(scoreboard_stat_has_sources("basic", "kills"));
  EXPECT_FALSE(scoreboard_stat_has_sources("ghost", "kills"));
  // An unknown type and, on the next line, an unknown source of a known entry both read as 0, so
  // callers need not check for them first.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("ghost", "kills", "x"), 0);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("basic", "kills", "x"), 0);
  // Negative amounts are recorded as they come.
  scoreboard_stat_increment("basic", "damage_taken", -4, "odd");
  // The total is not held at zero: a single credit of -4 leaves -4.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "damage_taken"), -4);
}

// The first credit to a statistic makes its entry with a total and an empty sources map, also
// when it names no source: through plain tables, and through a per-type record of a record type,
// which the booking reaches field by field.
TEST_F(Scoreboard, AFirstCreditWithoutASourceMakesAnEmptySourcesMap) {
  // Planting the typed record beforehand makes the credits below land in its fields; without it
  // the type would get a plain table like "basic".
  struct_set(SCOREBOARD_STATS, "typed", Value(struct_new<ScoreboardDudeStates>()));
  for (const char* type : {"basic", "typed"}) {
    scoreboard_stat_increment(type, "kills", 1);
    // An undefined source record stands for no source, and the amount of 0 shows that the entry is
    // made even when nothing is added.
    scoreboard_stat_increment_custom(type, "damage_taken", 0, undefined);
    for (const char* stat : {"kills", "damage_taken"}) {
      const Value entry = struct_get(struct_get(SCOREBOARD_STATS, type), stat);
      const Value sources = struct_get(entry, "sources");
      ASSERT_TRUE(sources.is_struct_value()) << type << ' ' << stat;
      EXPECT_EQ(struct_names_count(sources), 0) << type << ' ' << stat;
      EXPECT_FALSE(scoreboard_stat_has_sources(type, stat));
    }
    // The text form also pins down the field order, total before sources, and the absence of any
    // further field.
    EXPECT_EQ(json_stringify(struct_get(struct_get(SCOREBOARD_STATS, type), "kills")),
              "{\"total\":1,\"sources\":{}}")
        << type;
    // A later credit with a source fills the same map.
    scoreboard_stat_increment(type, "kills", 2, "attack");
    EXPECT_EQ(scoreboard_stat_get_total_for_dude_type(type, "kills"), 3);
    EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source(type, "kills", "attack"), 2);
  }
}

// A credit finds its entries where they are now, also after an earlier entry was taken out and
// the later ones moved; a typed source record and a plain one book alike.
TEST_F(Scoreboard, CreditsFindMovedEntriesAndReadEitherKindOfSource) {
  // Each type gets kills before damage_dealt, so that the removals below shift what comes after:
  // taking out "a" moves "b" and "c", and taking kills out of "c" moves its damage_dealt.
  for (const char* type : {"a", "b", "c"}) {
    scoreboard_stat_increment(type, "kills", 1);
    scoreboard_stat_increment(type, "damage_dealt", 1, "attack");
  }
  struct_remove(SCOREBOARD_STATS, "a");
  struct_remove(struct_get(SCOREBOARD_STATS, "c"), "kills");
  scoreboard_stat_increment("c", "damage_dealt", 2, "attack");
  scoreboard_stat_increment("b", "damage_dealt", 4, "attack");
  // The credits made after the removals must reach the old entries: 1 + 2 = 3 for "c", and 1 + 4 =
  // 5 for "b" below. A position remembered from before would miss them.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("c", "damage_dealt"), 3);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("b", "damage_dealt", "attack"), 5);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("a", "damage_dealt"), 0);
  // The icon is left undefined here and is expected to be stored as -1, the same default as for a
  // credit that gives no icon.
  const Value typed =
      Value(struct_new<ScoreboardSourceInfo>(Value("attack"), Value("sb_attack"), Value()));
  const Value plain = struct_create({{"id", "cleave"}, {"name", "sb_cleave"}, {"icon", 7}});
  scoreboard_stat_increment_custom("c", "damage_taken", 4, typed);
  scoreboard_stat_increment_custom("c", "damage_taken", 5, plain);
  // Returning to the first source after another one checks that records are matched by id: attack
  // gets 4 + 1 = 5, cleave keeps its 5, and the total is 10.
  scoreboard_stat_increment_custom("c", "damage_taken", 1, typed);
  const Value attack = source_of("c", "damage_taken", "attack");
  const Value cleave = source_of("c", "damage_taken", "cleave");
  EXPECT_EQ(struct_get(attack, "value"), Value(5));
  EXPECT_EQ(struct_get(attack, "icon"), Value(-1));
  EXPECT_EQ(engine::string(struct_get(attack, "name")), "sb_attack");
  EXPECT_EQ(struct_get(cleave, "value"), Value(5));
  EXPECT_EQ(struct_get(cleave, "icon"), Value(7));
  EXPECT_EQ(engine::string(struct_get(cleave, "name")), "sb_cleave");
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("c", "damage_taken"), 10);
}

TEST_F(Scoreboard, SavesAreBookedUnderTheRelic) {
  scoreboard_save_increment_relic("basic", "r_unknown");
  scoreboard_save_increment_relic("basic", "r_unknown");
  // Each call adds one save, both to the total and to the source keyed by the relic's id, so two
  // calls give 2 in both places.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "saves"), 2);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("basic", "saves", "r_unknown"), 2);
}

TEST_F(Scoreboard, PerSecondTotalsDivideByTheTypesSeconds) {
  scoreboard_stat_increment("basic", "damage_dealt", 600, "attack");
  scoreboard_stat_increment("basic", "kills", 4);
  scoreboard_stat_increment("basic", "saves", 2);
  scoreboard_stat_increment("basic", "knocked_out", 1);
  scoreboard_stat_increment("tank", "damage_dealt", 50);
  // Two dudes fighting 30 seconds each.
  struct_set(SCOREBOARD_DUDE_SECONDS, "basic", 60);
  // 600 damage over 60 summed seconds is 10, the average for one dude; dividing by the 30 seconds
  // of the fight would give 20.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "damage_dealt", true), 10);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "damage_dealt", false), 600);
  // Counts ignore the per-second flag: kills stays 4 although the type has 60 seconds.
  for (const char* count : {"kills", "saves", "knocked_out"}) {
    EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", count, true),
              scoreboard_stat_get_total_for_dude_type("basic", count, false))
        << count;
  }
  // Without seconds, or with none counted, the average is 0.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("tank", "damage_dealt", true), 0);
  // A stored zero is a separate case from a missing entry, since 50 / 0 would otherwise not give a
  // usable figure.
  struct_set(SCOREBOARD_DUDE_SECONDS, "tank", 0);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("tank", "damage_dealt", true), 0);
  // A source's value is never divided.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("basic", "damage_dealt", "attack"),
            600);
}

TEST_F(Scoreboard, ProportionsAreSharesOfTheBestType) {
  scoreboard_stat_increment("basic", "damage_dealt", 100);
  scoreboard_stat_increment("tank", "damage_dealt", 50);
  scoreboard_stat_increment("toddler", "damage_dealt", 400);  // not a dude type: still the scale
  scoreboard_stat_increment("basic", "healing_done", 0);
  EXPECT_DOUBLE_EQ(scoreboard_stat_get_proportion_for_dude_type("toddler", "damage_dealt"), 1);
  // The scale is the highest total among the credited types, here the toddler's 400, so basic gets
  // 100 / 400 = 0.25.
  EXPECT_DOUBLE_EQ(scoreboard_stat_get_proportion_for_dude_type("basic", "damage_dealt"), 0.25);
  EXPECT_DOUBLE_EQ(scoreboard_stat_get_proportion_for_dude_type("ghost", "damage_dealt"), 0);
  // The best healing total is itself 0, so the share must come out as 0 and not as 0 / 0.
  EXPECT_DOUBLE_EQ(scoreboard_stat_get_proportion_for_dude_type("basic", "healing_done"), 0);
  // Per second: basic 100/10 = 10, tank 50/2 = 25 (the toddler has no seconds).
  struct_set(SCOREBOARD_DUDE_SECONDS, "basic", 10);
  struct_set(SCOREBOARD_DUDE_SECONDS, "tank", 2);
  // The toddler's average is 0 without seconds, so it drops out as the scale and tank's 25 takes
  // its place; basic then gets 10 / 25 = 0.4.
  EXPECT_DOUBLE_EQ(scoreboard_stat_get_proportion_for_dude_type("tank", "damage_dealt", true), 1);
  EXPECT_DOUBLE_EQ(scoreboard_stat_get_proportion_for_dude_type("basic", "damage_dealt", true),
                   0.4);
}

// The tally over a small roster: ids given with their type and whether they are down now and
// were down when the battle began.
class Tally : public Scoreboard {
 protected:
  // What TearDown puts back is kept first: it runs also after a SetUp that failed.
  void SetUp() override {
    // The order of this list is relied on by the indices in TearDown, so a global added here needs
    // its matching line there.
    saved_ = {ZUVOV, DUDE_IDS, DUDE_TALLY, PREVIOUSLY_KNOCKED_OUT_ZUVOV, ANIMAL_IDS_BY_TYPE};
    Scoreboard::SetUp();
    // New containers are assigned instead of emptying the old ones, which would risk emptying what
    // saved_ holds as well.
    ZUVOV = struct_create();
    DUDE_IDS = array_create(0);
    DUDE_TALLY = struct_create();
    PREVIOUSLY_KNOCKED_OUT_ZUVOV = array_create(0);
    ANIMAL_IDS_BY_TYPE = struct_create();
  }
  void TearDown() override {
    ZUVOV = saved_[0];
    DUDE_IDS = saved_[1];
    DUDE_TALLY = saved_[2];
    PREVIOUSLY_KNOCKED_OUT_ZUVOV = saved_[3];
    ANIMAL_IDS_BY_TYPE = saved_[4];
    Scoreboard::TearDown();
  }
  // Keeps the roster globals in step: the record, the id list, the count per type and, if asked,
  // the list of those down before. Give each id once, since a repeat would replace the record but
  // still raise the count and list the id twice.
  static void dude(const char* id, const char* type, bool down, bool down_before = false) {
    struct_set(ZUVOV, id,
               struct_create({{"id", id}, {"type", type}, {"knockout_rounds", down ? 2 : 0}}));
    array_push(DUDE_IDS, Value(id));
    struct_increment(DUDE_TALLY, type, 1);
    if (down_before) array_push(PREVIOUSLY_KNOCKED_OUT_ZUVOV, Value(id));
  }
  static double state(const char* type, const char* field) {
    return struct_get(struct_get(SCOREBOARD_DUDE_STATES, type), field).number();
  }
  std::vector<Value> saved_;
};

TEST_F(Tally, CountsEnemiesConsciousDudesAndKnockOuts) {
  struct_set(ANIMAL_IDS_BY_TYPE, "toddler", array_of({"a1", "a2", "a3"}));
  struct_set(ANIMAL_IDS_BY_TYPE, "goose", array_create(0));
  // A value that is not an array must count as no enemies, just like the empty list above it.
  struct_set(ANIMAL_IDS_BY_TYPE, "broken", Value(5));
  dude("d1", "basic", false);        // up
  dude("d2", "basic", true);         // down during the fight
  dude("d3", "basic", true, true);   // down before: only counted in the total
  dude("d4", "tank", true, true);    // every tank down before
  dude("d5", "medic", false, true);  // revived and up (still listed as down before)
  scoreboard_stat_increment("basic", "damage_dealt", 9);
  struct_set(SCOREBOARD_DUDE_SECONDS, "basic", 12);
  // Run after the roster, the credits and the seconds are in place, so that it can be seen both to
  // count them and to leave the earlier figures alone.
  scoreboard_data_set();
  EXPECT_EQ(struct_get(SCOREBOARD_ENEMY_COUNTS, "toddler"), Value(3));
  EXPECT_EQ(struct_get(SCOREBOARD_ENEMY_COUNTS, "goose"), Value(0));
  EXPECT_EQ(struct_get(SCOREBOARD_ENEMY_COUNTS, "broken"), Value(0));
  EXPECT_EQ(state("basic", "total"), 3);
  // Of the three basics only d1 is up. Of the two that are down, d3 was so before the battle,
  // which leaves d2 as the single knock-out checked below.
  EXPECT_EQ(state("basic", "conscious"), 1);
  EXPECT_EQ(state("tank", "total"), 1);
  EXPECT_EQ(state("tank", "conscious"), 0);
  // Being conscious follows from the present state alone, so the old listing of d5 does not
  // matter.
  EXPECT_EQ(state("medic", "conscious"), 1);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "knocked_out"), 1);
  // With no new knock-out the tally makes no entry at all, not even one with a total of 0.
  EXPECT_FALSE(struct_get(SCOREBOARD_STATS, "tank").is_struct_value());
  // The fight's figures stay.
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "damage_dealt"), 9);
  EXPECT_EQ(struct_get(SCOREBOARD_DUDE_SECONDS, "basic"), Value(12));
}

TEST_F(Tally, RevivedThenDownAgainCountsAsKnockedOutAndCreatesTheEntry) {
  // Revived during the fight (so no longer listed as down before) and knocked out again.
  dude("d1", "wizard", true);
  scoreboard_data_set();
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("wizard", "knocked_out"), 1);
  EXPECT_EQ(state("wizard", "conscious"), 0);
}

TEST_F(Tally, StaleRosterIdIsSkippedWithALogLine) {
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  dude("d1", "basic", false);
  // Only the id list gets this id; there is no record for it in ZUVOV, which is what makes it
  // stale.
  array_push(DUDE_IDS, Value("gone"));
  scoreboard_data_set();
  // The sink holds a reference to the local list, so it is removed before the assertions: a
  // failing ASSERT leaves the test early and would keep the sink in place after the list is gone.
  set_debug_message_sink({});
  EXPECT_EQ(state("basic", "conscious"), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("gone"), std::string::npos);
}

TEST_F(Tally, ResetEmptiesTheDataButKeepsTheView) {
  SCOREBOARD_NORMALIZED = true;
  // The dude is down so that the tally books a knock-out. Together with the enemy below and the
  // seconds set by hand, this puts something into each of the four maps before the reset, so that
  // none is found empty merely because it was never filled.
  dude("d1", "basic", true);
  struct_set(ANIMAL_IDS_BY_TYPE, "toddler", array_of({"a1"}));
  scoreboard_data_set();
  struct_set(SCOREBOARD_DUDE_SECONDS, "basic", 3);
  scoreboard_data_reset();
  for (const Value* m : {&SCOREBOARD_STATS, &SCOREBOARD_DUDE_SECONDS, &SCOREBOARD_ENEMY_COUNTS,
                         &SCOREBOARD_DUDE_STATES}) {
    EXPECT_EQ(struct_names_count(*m), 0);
  }
  EXPECT_EQ(SCOREBOARD_NORMALIZED, Value(true));
  // The reset keeps this flag, so the fixture's clean-up would not restore it and later tests
  // would inherit it. The checks above are EXPECTs, which do not end the test, so this line is
  // reached even when they fail.
  SCOREBOARD_NORMALIZED = false;
}

}  // namespace
