// The enemy type record: the difficulty index, tiers, names, availability, hit sounds, trait
// folding and the getters, on types built from definitions in the fighter tests' battlefield
// (whose start-up part already holds the game's own enemy table).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/core/geometry/vec2.h"
#include "src/run/tiers.h"
#include "src/text/loctext.h"
#include "src/zuvov/stat_template.h"
#include "tests/combat/combat_fixture.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::echo_message;

namespace {

// An echo line's message without the separator echo leaves after its last value.
std::string message_of(const std::string& line) {
  std::string m = echo_message(line);
  while (!m.empty() && m.back() == ' ') m.pop_back();
  return m;
}

// Adds nothing to the battlefield fixture; the derived name only gives these tests a suite of
// their own.
class AnimalTypeTest : public skirmada::testing::CombatTest {};

// Rows are filled by position, so reordering the doubles here would shift the numbers in the table
// without a compile error.
struct DifficultyCase {
  const char* label;
  double hpmax, dps, cleave, cleave_reduction, throw_chance, throw_targets, modifier;
  double expected;
};

// The expected values are worked out by hand from R. For the crocodile, 39 hit points times 9 dps
// times 1 + 1 for cleave gives 702. A cleave of 2 reduced by 0.5 counts as 1, so R is 2. With a
// throw chance of 1 the cleave of 5 leaves no trace, and only the capped 4 targets count. Below 1
// the power is 0.5, from 1 upwards 0.55, and the modifier multiplies the result.
TEST_F(AnimalTypeTest, DifficultyIndexFollowsTheKillTimeRatio) {
  const DifficultyCase cases[] = {
      {"R 1 gives the modifier", 1, 1, 0, 0, 0, 0, 1.5, 1.5},
      {"R 0.25 is below 1: square root", 0.25, 1, 0, 0, 0, 0, 1, 0.5},
      {"R 4: power 0.55", 4, 1, 0, 0, 0, 0, 1, std::pow(4, 0.55)},
      {"throws of ten targets are capped at four", 1, 1, 5, 0, 1, 10, 1, std::pow(4, 0.55)},
      {"cleave counts after its reduction", 1, 1, 2, 0.5, 0, 0, 1, std::pow(2, 0.55)},
      {"the crocodile example", 39, 9, 1, 0, 0, 0, 1, std::pow(702, 0.55)},
  };
  int n = 0;
  for (const DifficultyCase& c : cases) {
    // Each case registers under its own id, so the lookup by id below can't find the type of an
    // earlier row.
    const std::string id = "difficulty_case_" + std::to_string(n++);
    const Value t = enemy_type(id, struct_create({{"hpmax", c.hpmax},
                                                  {"dps", c.dps},
                                                  {"cleave", c.cleave},
                                                  {"cleave_reduction", c.cleave_reduction},
                                                  {"throw_chance", c.throw_chance},
                                                  {"throw_targets", c.throw_targets},
                                                  {"difficulty_modifier", c.modifier}}));
    EXPECT_NEAR(real(t["difficulty_index"]), c.expected, 1e-9) << c.label;
    // The getter takes only the id, so this also shows that the type was registered and not merely
    // built.
    EXPECT_NEAR(real(animal_type_get_difficulty(Value(id))), c.expected, 1e-9) << c.label;
  }
  // Ties the crocodile's expected value to a plain number, since the table states it only as a
  // power.
  EXPECT_NEAR(std::pow(702, 0.55), 36.77, 0.01);
}

TEST_F(AnimalTypeTest, ATypeWhoseDifficultyIsNotANumberIsNotRegistered) {
  // One NaN stat is enough to make the whole index NaN. The record itself is still returned and
  // readable; what must stay untouched are the type lookup, the id list and the stat template.
  const Value t = enemy_type("broken", struct_create({{"hpmax", std::nan("")}}));
  EXPECT_TRUE(std::isnan(animal_type_difficulty_index(t["stats"], 1)));
  EXPECT_TRUE(animal_type_get("broken").is_undefined());
  EXPECT_FALSE(array_contains(ANIMAL_TYPE_IDS, Value("broken")));
  EXPECT_TRUE(stat_template_get("broken").is_undefined());
}

TEST_F(AnimalTypeTest, AnUnknownTypeHasDifficultyZeroAndIsReported) {
  DebugCapture capture;
  EXPECT_EQ(animal_type_get_difficulty(Value("no_such_beast")), Value(0));
  // Fatal on a mismatch, because the next line reads the first captured line.
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(message_of(capture.lines[0]), "Animal type not found: no_such_beast");
}

TEST_F(AnimalTypeTest, TiersAreSortedWithTheirMinimumAndItsLogLine) {
  struct Case {
    Value tiers;
    Value sorted;
    double minimum;
    bool logged;
  };
  // An undefined list falls back to all three tiers, while an empty one stays empty and has
  // minimum 0. Only the second case, whose minimum is above 1, writes the log line.
  const Case cases[] = {
      {Value(), array_of({1, 2, 3}), 1, false},
      {array_of({3, 2}), array_of({2, 3}), 2, true},
      {array_create(0), array_create(0), 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "tier_case_" + std::to_string(n++);
    // Made anew for each case and before the type is built, so it holds only the lines of that one
    // registration.
    DebugCapture capture;
    const Value t = enemy_type(id, struct_create({{"tiers", c.tiers}}));
    // Compared as JSON text, which checks the elements and their order together.
    EXPECT_EQ(json_stringify(t["tiers"]), json_stringify(c.sorted)) << id;
    EXPECT_EQ(t["minimum_tier"], Value(c.minimum)) << id;
    int lines = 0;
    for (const std::string& line : capture.lines) {
      if (message_of(line) == "Minimum tier for " + id + " : 2") ++lines;
    }
    EXPECT_EQ(lines, c.logged ? 1 : 0) << id;
  }
  // A type with no tier is offered in none.
  for (double tier : {1, 2, 3}) EXPECT_FALSE(animal_type_is_available_in_tier("tier_case_2", tier));
}

TEST_F(AnimalTypeTest, NamesByCountAndTheirKeys) {
  // With no plural in the definition the name gets an "s"; the moose shows that a given plural
  // wins.
  struct_new<AnimalType>(Value("named_goat"), Value("Goat"), struct_create());
  struct_new<AnimalType>(Value("named_moose"), Value("Moose"),
                         struct_create({{"name_plural", "Meese"}}));
  // Leaving the count out means the singular, as does 1; a count of 0 takes the plural.
  EXPECT_EQ(animal_type_get_name("named_goat"), "Goat");
  EXPECT_EQ(animal_type_get_name("named_goat", 1), "Goat");
  EXPECT_EQ(animal_type_get_name("named_goat", 2), "Goats");
  EXPECT_EQ(animal_type_get_name("named_goat", 0), "Goats");
  EXPECT_EQ(animal_type_get_name("named_moose", 5), "Meese");
  const Value t = animal_type_get("named_goat");
  // The record holds text keys built from the id, not the texts themselves; those come from
  // loctext.
  EXPECT_EQ(t["name"], Value("enemy_named_goat_name"));
  EXPECT_EQ(t["name_plural"], Value("enemy_named_goat_name_plural"));
  EXPECT_EQ(t["name_few"], Value("enemy_named_goat_name_few"));
  EXPECT_EQ(t["name_many"], Value("enemy_named_goat_name_many"));
  // The few and many forms were not given either, and read the same as the plural.
  EXPECT_EQ(loctext("enemy_named_goat_name_few"), "Goats");
  EXPECT_EQ(loctext("enemy_named_goat_name_many"), "Goats");
}

TEST_F(AnimalTypeTest, FootprintSoundsAndRoundWindowFromTheDefinition) {
  const Value t =
      enemy_type("footprint", struct_create({{"foot_position", Value(struct_new<Vec2>(615, 1258))},
                                             {"left", 75},
                                             {"hit_sounds", "sfx_one"},
                                             {"starting_week", 20},
                                             {"ending_week", 80}}));
  // The radius is the horizontal distance from the feet to the left edge: 615 - 75 = 540. The
  // feet's y plays no part.
  EXPECT_EQ(t["radius"], Value(540));
  // A single sound given as a plain string is stored as a list of one.
  EXPECT_EQ(json_stringify(t["hit_sounds"]), "[\"sfx_one\"]");
  EXPECT_EQ(t["starting_week"], Value(20));
  EXPECT_EQ(t["ending_week"], Value(80));
  // Built directly from an empty definition, so the values checked below are the constructor's own
  // defaults.
  const Value bare(struct_new<AnimalType>(Value("bare"), Value("Bare"), struct_create()));
  EXPECT_EQ(bare["radius"], Value(100));  // left 100 from feet at x 0
  EXPECT_EQ(array_length(bare["hit_sounds"]), 0);
  EXPECT_TRUE(bare["ending_week"].is_undefined());
  EXPECT_EQ(bare["selectable"], Value(true));
  EXPECT_EQ(bare["boss"], Value(false));
}

TEST_F(AnimalTypeTest, TheLargerTableIsOfferedFromTierTwoOnly) {
  const char* ids[] = {"crocodile",
                       "mega_croc",
                       "poison_dart_frog",
                       "bullfrog",
                       "peregrine_falcon",
                       "hyena",
                       "lowyena",
                       "rhino",
                       "woolly_rhino",
                       "elephant",
                       "mammoth",
                       "moose",
                       "giant_moose",
                       "mantis_shrimp",
                       "jumbo_shrimp",
                       "cassowary",
                       "kangaroo",
                       "Kung Roo",
                       "hippo"};
  // Indexed by the tier itself, 1 to 3; slot 0 stays unused.
  int in_tier[4] = {0, 0, 0, 0};
  int flying = 0;
  for (const char* id : ids) {
    ASSERT_TRUE(animal_type_get(id).is_struct_value()) << id;
    for (int tier = 1; tier <= 3; ++tier)
      in_tier[tier] += animal_type_is_available_in_tier(id, tier);
    flying += static_cast<bool>(animal_type_get(id)["flying"]);
  }
  EXPECT_EQ(in_tier[1], 0);
  EXPECT_EQ(in_tier[2], 9);
  // All 19 ids of the list, so ten of them are offered in tier 3 but not in tier 2.
  EXPECT_EQ(in_tier[3], 19);
  EXPECT_EQ(flying, 1);
  EXPECT_TRUE(static_cast<bool>(animal_type_get("peregrine_falcon")["flying"]));
  // The run's tier when none is given.
  TIER = 2;
  EXPECT_TRUE(animal_type_is_available_in_tier("rhino"));
  EXPECT_FALSE(animal_type_is_available_in_tier("crocodile"));
  // Changing the global alone changes the answer, so the tier is read at the time of the call.
  TIER = 1;
  EXPECT_TRUE(animal_type_is_available_in_tier("toddler"));
  EXPECT_FALSE(animal_type_is_available_in_tier("rhino"));
}

TEST_F(AnimalTypeTest, KungRooKeepsItsExactId) {
  EXPECT_TRUE(animal_type_get("Kung Roo").is_struct_value());
  EXPECT_TRUE(animal_type_get("kung_roo").is_undefined());
  EXPECT_TRUE(animal_type_get("kung roo").is_undefined());
  // The id goes into the text key as it is, with its capitals and space, so tidying the id would
  // change the keys too.
  EXPECT_EQ(animal_type_get("Kung Roo")["name"], Value("enemy_Kung Roo_name"));
  EXPECT_EQ(animal_type_get_name("Kung Roo", 2), "Kung Roos");
}

TEST_F(AnimalTypeTest, TraitsFoldIntoTheStatsAndAreListed) {
  const double crab = real(animal_type_get("crab")["stats"]["piercing"]);
  const double stab_crab = real(animal_type_get("stab_crab")["stats"]["piercing"]);
  // Measured against the plain crab, so a change to a base value both share doesn't disturb the
  // check.
  EXPECT_NEAR(stab_crab - crab, 0.15, 1e-9);
  EXPECT_TRUE(animal_type_has_trait("stab_crab", "t_knife"));
  EXPECT_FALSE(animal_type_has_trait("crab", "t_knife"));
  // An unknown type simply has no trait.
  EXPECT_FALSE(animal_type_has_trait("no_such_beast", "t_knife"));
  // Trait ids without a definition yet are listed and skipped by the folding.
  EXPECT_TRUE(animal_type_has_trait("stab_crab", "trait_pinch"));
  // A type without traits has an empty list, not an undefined one.
  EXPECT_EQ(array_length(animal_type_get("toddler")["traits"]), 0);
}

}  // namespace
