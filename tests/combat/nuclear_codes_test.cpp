// The nuclear codes: the code drawn by round, guesses by the dudes' attacks through the gameplay
// callback bus, the countdown of a completed code and the HUD panel's slots.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/nuclear_codes.h"
#include "src/combat/projectiles/o_nuke_controller.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/color_functions.h"
#include "src/items/relics.h"
#include "src/startup/game_globals.h"
#include "tests/combat/projectiles/projectile_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Drives the nuclear codes relic by emitting on_attack_dude and on_gameplay_step, then reads the
// results from the one shared variables record behind vars(). A reset draws a code whose length
// follows WEEK; an attack fills the slot at guessing_slot, and a right guess moves on to the next
// slot until the code is complete and a nuke controller appears. Gameplay steps then count down to
// a fresh draw. The tests that guess call nuclear_codes_reset first, and attacks reach the relic
// only once own_relic has hooked it into the bus.
class NuclearCodes : public skirmada::testing::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    WEEK = 1;
  }
  // The relic order, the round and the time step are globals, so they are put back before the base
  // fixture goes; a SLOMO_SECONDS left at 1/128, say, would slow whatever test ran next.
  void TearDown() override {
    RELIC_ACQUISITION_ORDER = array_create(0);
    WEEK = 1;
    SLOMO_SECONDS = 1;
    ProjectileTest::TearDown();
  }
  static NuclearCodeVariables& vars() { return *nuclear_codes_variables(); }
  // Owns the relic and hooks it into the bus, as an acquisition does.
  static void own_relic() {
    // The refresh comes last so that it finds the relic already owned and listed.
    RELICS_OWNED.set("r_nuclear_codes", true);
    array_push(RELIC_ACQUISITION_ORDER, "r_nuclear_codes");
    gameplay_callbacks_refresh();
  }
  static void attack(const o_combatant& dude) {
    gameplay_callback_emit("on_attack_dude", dude.id.value());
  }
  // Wraps the address of the shared record, not a copy of it, so a frame built once keeps showing
  // later changes to the guesses and to guessing_slot.
  static Value slot_frame(double slot) {
    return struct_create(
        {{"properties", struct_create({{"slot", slot}, {"variables", Value(&vars())}})}});
  }
};

TEST_F(NuclearCodes, TheRecordStartsEmptyAndTheCodeLengthFollowsTheRound) {
  EXPECT_EQ(vars().num_digits, Value(3));
  EXPECT_EQ(array_length(vars().generated_code), 0);
  // These handles are taken before the first reset and refer to the live arrays, so the loop can
  // both check their identity and read the new contents through them.
  const Value code = vars().generated_code, guessed = vars().numbers_guessed;
  // The rows sit on both sides of each threshold: round 59 still gives two numbers and 60 gives
  // three, 79 and 80 bracket four, 99 and 100 bracket five, and 250 shows the length staying at
  // five.
  const struct {
    double week, digits;
  } table[] = {{1, 2}, {59, 2}, {60, 3}, {79, 3}, {80, 4}, {99, 4}, {100, 5}, {250, 5}};
  for (const auto& row : table) {
    WEEK = row.week;
    // Dirties the fields first, so the checks below prove that the reset clears them and did not
    // merely find them clear.
    vars().success = true;
    vars().guessing_slot = 7;
    vars().timer_for_reset = 3;
    nuclear_codes_reset();
    SCOPED_TRACE(row.week);
    EXPECT_EQ(vars().num_digits, Value(row.digits));
    EXPECT_EQ(vars().guessing_slot, Value(0));
    EXPECT_EQ(vars().timer_for_reset, Value(0));
    EXPECT_FALSE(static_cast<bool>(vars().success));
    // The same arrays, emptied and refilled.
    EXPECT_EQ(vars().generated_code, code);
    EXPECT_EQ(vars().numbers_guessed, guessed);
    ASSERT_EQ(array_length(code), row.digits);
    ASSERT_EQ(array_length(guessed), row.digits);
    for (int64_t i = 0; i < row.digits; ++i) {
      const double n = code.at(i).number();
      EXPECT_TRUE(n >= 0 && n <= 999 && n == static_cast<int>(n)) << n;
      EXPECT_TRUE(guessed.at(i).is_undefined());
    }
  }
}

// Round 1 draws two numbers, so at chance 1 exactly two attacks complete the code. guessing_slot
// then stands at 2, one past the last slot, and the controller remembers the dude whose attack
// finished the code, not the one who began it.
TEST_F(NuclearCodes, CertainGuessesCompleteTheCodeOnceAndDropOneNuke) {
  own_relic();
  o_combatant& first = caster_at(100, 100);
  o_combatant& second = caster_at(200, 100);
  nuclear_codes_reset();
  vars().chance_to_be_correct = 1;
  attack(first);
  EXPECT_EQ(vars().guessing_slot, Value(1));
  EXPECT_EQ(vars().numbers_guessed.at(0), vars().generated_code.at(0));
  EXPECT_TRUE(vars().numbers_guessed.at(1).is_undefined());
  EXPECT_EQ(instance_number(o_nuke_controller_object()), 0);
  attack(second);
  EXPECT_TRUE(static_cast<bool>(vars().success));
  EXPECT_EQ(vars().guessing_slot, Value(2));
  ASSERT_EQ(instance_number(o_nuke_controller_object()), 1);
  auto* nuke = instance_get<o_nuke_controller>(instance_find(o_nuke_controller_object(), 0));
  EXPECT_EQ(nuke->dude_instance, second.id.value());
  // While the code is on show, attacks guess nothing.
  for (int i = 0; i < 5; ++i) attack(first);
  EXPECT_EQ(instance_number(o_nuke_controller_object()), 1);
  EXPECT_EQ(vars().guessing_slot, Value(2));
}

TEST_F(NuclearCodes, WrongGuessesNeverHitTheAnswerAndStayOnTheSlot) {
  own_relic();
  o_combatant& dude = caster_at(100, 100);
  nuclear_codes_reset();
  vars().chance_to_be_correct = 0;
  // A small answer, so that a guess of it would turn up among the draws.
  array_set(vars().generated_code, 0, 3);
  std::set<double> seen;
  for (int i = 0; i < 3000; ++i) {
    attack(dude);
    const double g = vars().numbers_guessed.at(0).number();
    ASSERT_NE(g, 3);
    ASSERT_TRUE(g >= 0 && g <= 999);
    seen.insert(g);
  }
  // With 999 wrong numbers equally likely, 3000 draws would turn up about 949 different ones, so
  // 900 leaves room for chance while still catching a generator stuck in a narrow range.
  EXPECT_GT(seen.size(), 900u);
  EXPECT_EQ(vars().guessing_slot, Value(0));
  EXPECT_TRUE(vars().numbers_guessed.at(1).is_undefined());
}

// The same dude attacks three times and only one condition changes between attacks, so a slot that
// stays at 0 is down to the missing relic first and the temporary flag second.
TEST_F(NuclearCodes, TemporarySummonsAndUnownedRelicsNeverGuess) {
  o_combatant& dude = caster_at(100, 100);
  nuclear_codes_reset();
  vars().chance_to_be_correct = 1;
  attack(dude);  // not owned: the bus does not reach the relic
  EXPECT_EQ(vars().guessing_slot, Value(0));
  own_relic();
  dude.temporary = true;
  attack(dude);
  EXPECT_EQ(vars().guessing_slot, Value(0));
  dude.temporary = false;
  attack(dude);
  EXPECT_EQ(vars().guessing_slot, Value(1));
}

TEST_F(NuclearCodes, ACompletedCodeIsRedrawnAfterFiveSlowedSeconds) {
  own_relic();
  // Steps until the redraw, at full and at half speed (the countdown runs on SLOMO_SECONDS).
  for (const double speed : {1.0, 0.5}) {
    SCOPED_TRACE(speed);
    nuclear_codes_reset();
    vars().chance_to_be_correct = 1;
    o_combatant& dude = caster_at(100, 100);
    attack(dude);
    attack(dude);
    ASSERT_TRUE(static_cast<bool>(vars().success));
    array_set(vars().numbers_guessed, 0, 5);
    // At full speed each step adds 1/64, so 5 seconds take 5 * 64 = 320 steps; at half speed each
    // adds 1/128 and they take 640. The value is set only after the code is complete.
    SLOMO_SECONDS = speed / 64;  // exact in binary, so that the sum reaches 5 on a known step
    int steps = 0;
    // The cap of 2000 ends the loop should success never clear, so a failure shows up as a wrong
    // step count and not as a hang.
    while (static_cast<bool>(vars().success) && steps < 2000) {
      gameplay_callback_emit("on_gameplay_step");
      ++steps;
    }
    EXPECT_EQ(steps, 320 / speed);
    EXPECT_EQ(array_length(vars().generated_code), 2);
    EXPECT_TRUE(vars().numbers_guessed.at(0).is_undefined());
    SLOMO_SECONDS = 1;
    // Removes the controller dropped in this pass so that it does not linger into the next one.
    with(o_nuke_controller_object(), [](Instance& n) { instance_destroy(n.id.value()); });
  }
}

TEST_F(NuclearCodes, ThePanelHasTheIconAndOneLiveSlotPerNumber) {
  nuclear_codes_reset();
  const Value before = vars().generated_code.at(0);
  EXPECT_TRUE(nuclear_codes_frame().is_undefined());
  EXPECT_EQ(vars().generated_code.at(0), before);  // not owned: the code is left alone
  own_relic();
  WEEK = 1;
  const Value panel = nuclear_codes_frame();
  ASSERT_TRUE(panel.is_struct_value());
  EXPECT_EQ(panel["id"], Value("nuclear_code"));
  EXPECT_EQ(panel["size"].at(0), Value(-1));
  EXPECT_EQ(panel["size"].at(1), Value(90));
  EXPECT_NEAR(panel["padding"].number(), 11.7, 1e-9);
  EXPECT_EQ(panel["cells_gap"], Value(10));
  EXPECT_EQ(panel["renderers"].at(0)["border_color"], Value(2203876));
  const Value cells = panel["cells"];
  // Round 1 has two numbers, so the panel holds three cells: the icon first, then slots 0 and 1,
  // which makes the cell index one more than the slot index.
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_EQ(cells.at(0)["renderers"]["sprite"], relic_get_icon("r_nuclear_codes"));
  EXPECT_EQ(cells.at(1)["id"], Value("nuclear_slot_0"));
  EXPECT_EQ(cells.at(2)["id"], Value("nuclear_slot_1"));
  EXPECT_EQ(cells.at(2)["size"].at(0), Value(126));

  const Value s0 = slot_frame(0), s1 = slot_frame(1);
  struct Want {
    const char* text0;
    double color0;
    const char* text1;
    double color1;
  };
  auto check = [&](const Want& w) {
    EXPECT_EQ(nuclear_codes_slot_text(s0), Value(w.text0));
    EXPECT_EQ(nuclear_codes_slot_color(s0), Value(w.color0));
    EXPECT_EQ(nuclear_codes_slot_text(s1), Value(w.text1));
    EXPECT_EQ(nuclear_codes_slot_color(s1), Value(w.color1));
  };
  // Unguessed slots show dashes, while guesses are padded to three digits: 5 becomes "005" and 42
  // becomes "042".
  check({"---", gray(100), "---", gray(100)});
  array_set(vars().numbers_guessed, 0, 5);  // a wrong guess at the slot being guessed
  check({"005", 255, "---", gray(100)});
  array_set(vars().generated_code, 0, 42);
  array_set(vars().numbers_guessed, 0, 42);
  vars().guessing_slot = 1;
  check({"042", 65280, "---", gray(100)});
  // The drawn number of slot 1 is not set to match 999, so its colour has to come from the slot
  // lying below guessing_slot, not from comparing guess and answer.
  array_set(vars().numbers_guessed, 1, 999);
  vars().guessing_slot = 2;  // complete: no slot is red
  check({"042", 65280, "999", 65280});
}

}  // namespace
