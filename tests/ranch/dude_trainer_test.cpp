// The dude trainer's rules after the program's real start-up, headless, at the ranch: his visit
// and return tests, the offers drawn after a won round, the price and requirement of one
// training, sending Regular Zarav away oldest first, his texts, and his state through the run
// save and a new run.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/run/tiers.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_ranch_dude.h"
#include "src/zuvov/roster.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Runs the dude trainer's rules directly, without his popups, by setting the global run state
// (WEEK, CASH, FLYERS_POSTED, DUDE_TRAINING_TYPES_AVAILABLE, ZUVOV_TRAINING) and reading it back
// after each call. Tests start from at_ranch, which must come first because it enters the ranch
// and replaces the roster and flyers. From there state flows from posted flyers to offers, from
// offers to the visit test, and from sends to the training counts that decide the return and the
// next price. The globals outlive a loop's case, so each table loop sets again whatever its case
// depends on.
class DudeTrainer : public RanchScreen {
 protected:
  // A new run at the round in the ranch room, with the roster of n Regular Zarav and the flyers.
  static void at_ranch(double round, int regulars, const std::vector<const char*>& flyers) {
    // The ranch is entered before the roster and flyers are replaced, so the cases rest on the
    // values given here and not on what a new run brings.
    enter_ranch(round, false);
    zuvov_clear();
    for (int i = 0; i < regulars; ++i) dude_generate("basic");
    FLYERS_POSTED = array_create(0);
    for (const char* f : flyers) array_push(FLYERS_POSTED, Value(f));
  }
  static std::vector<std::string> offers() {
    // The ids keep the order of the draw. Callers that only care which types were offered sort the
    // result themselves.
    std::vector<std::string> out;
    for (const Value& id : array_items(DUDE_TRAINING_TYPES_AVAILABLE)) out.push_back(string(id));
    return out;
  }
  // The ranch figures that stand for the dude.
  static int figures_of(const Value& dude) {
    int n = 0;
    with<o_ranch_dude>(o_ranch_dude_object(), [&](o_ranch_dude& f) {
      // Figures are matched by the dude's id, and a figure whose combatant_struct is not a struct
      // is passed over before its id is read.
      if (f.combatant_struct.is_struct_value() && f.combatant_struct["id"] == dude["id"]) ++n;
    });
    return n;
  }
};

// Visits fall on 29 + 20k and returns on 34 + 20k. Round 9 has the same remainder by 20 as 29, so
// it shows that a bare remainder test would not do: there is a first visit too.
TEST_F(DudeTrainer, HeVisitsEveryTwentyRoundsFromTwentyNineWithOffersAndHisDudesReturnFiveLater) {
  at_ranch(3, 1, {});
  struct Case {
    double round;
    bool visit;
  } cases[] = {{29, true},  {49, true},  {69, true},  {89, true}, {28, false},
               {30, false}, {39, false}, {48, false}, {9, false}};
  for (const Case& c : cases) {
    WEEK = c.round;
    DUDE_TRAINING_TYPES_AVAILABLE = array_of({"western"});
    EXPECT_EQ(dude_trainer_can_spawn(), c.visit) << c.round;
    DUDE_TRAINING_TYPES_AVAILABLE = array_create(0);
    EXPECT_FALSE(dude_trainer_can_spawn()) << c.round;  // no offers, no visit
    // The return round of that round's trainees.
    WEEK = c.round + 5;
    ZUVOV_TRAINING = struct_create();
    EXPECT_FALSE(returning_dude_trainer_can_spawn()) << c.round;  // nobody in training
    struct_set(ZUVOV_TRAINING, "western", 1);
    EXPECT_EQ(returning_dude_trainer_can_spawn(), c.visit) << c.round;
  }
}

TEST_F(DudeTrainer, ThePopulateOffersUpToThreeDistinctPostedTypesOnlyWithARegularDude) {
  struct Case {
    const char* name;
    double round;
    int regulars;
    std::vector<const char*> flyers;
    std::vector<std::string> offered;  // sorted; the draw order is random
  } cases[] = {
      {"two flyers", 29, 2, {"western", "pirate"}, {"pirate", "western"}},
      {"no flyer", 29, 2, {}, {}},
      {"a flyer posted twice", 49, 1, {"pirate", "western", "pirate"}, {"pirate", "western"}},
      {"no Regular Dude", 29, 0, {"western", "pirate"}, {}},
      {"the round after a visit", 30, 2, {"western", "pirate"}, {}},
      {"a round before the first visit", 9, 2, {"western", "pirate"}, {}},
  };
  for (const Case& c : cases) {
    at_ranch(c.round, c.regulars, c.flyers);
    // Two views of the flyers are kept: the array itself, to show that the global still refers to
    // it, and a copy, whose length shows whether the draw took entries out of it.
    const Value posted = FLYERS_POSTED;
    const Value before = array_clone_shallow(posted);
    // No case posts a ninja flyer, so this entry must vanish in each of them. In the cases that
    // expect no offer, populating has to empty the list and not merely leave it alone.
    DUDE_TRAINING_TYPES_AVAILABLE = array_of({"ninja"});  // what an earlier visit left
    dude_trainer_populate();
    std::vector<std::string> got = offers();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.offered) << c.name;
    EXPECT_TRUE(FLYERS_POSTED.same(posted)) << c.name;
    EXPECT_EQ(array_length(FLYERS_POSTED), array_length(before)) << c.name;
    EXPECT_EQ(dude_trainer_can_spawn(), !c.offered.empty()) << c.name;
  }
  // Five distinct flyers: three offers, each a posted type, none twice; both orders of two
  // types come up over a few draws.
  at_ranch(29, 1, {"western", "pirate", "assassin", "medic", "chef"});
  dude_trainer_populate();
  std::vector<std::string> got = offers();
  ASSERT_EQ(got.size(), 3u);
  // std::unique only finds equal neighbours, so the ids must be sorted before it can prove that
  // none comes twice.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(std::unique(got.begin(), got.end()), got.end());
  for (const std::string& id : got) EXPECT_TRUE(array_contains(FLYERS_POSTED, Value(id))) << id;
  FLYERS_POSTED = array_of({"western", "pirate"});
  std::set<std::string> firsts;
  // If both orders are equally likely, 40 draws all starting with the same type have a chance of 2
  // x 0.5^40, about 2 in a million million, so the random draw does not make this test flaky.
  for (int i = 0; i < 40; ++i) {
    dude_trainer_populate();
    firsts.insert(offers().at(0));
  }
  EXPECT_EQ(firsts.size(), 2u);
}

TEST_F(DudeTrainer, SendingTakesTheOldestRegularDudeWhateverItsKnockOutAndTakesNoCash) {
  at_ranch(29, 0, {"western"});
  const Value a = dude_generate("basic"), b = dude_generate("basic"), c = dude_generate("basic");
  const Value cowboy = dude_generate("western");
  // The oldest is knocked out, the next is hurt; the order alone decides.
  struct_set(a, "knockout_rounds", 2);
  struct_set(a, "hp", 0);
  struct_set(b, "hp", 1);
  // One figure must stand for the dude beforehand, or finding none after the send would prove
  // nothing.
  ASSERT_EQ(figures_of(a), 1);
  std::vector<std::string> events;
  tl_parse(struct_create({{"id", "listener"}, {"size", 10}}));
  // The cash_spend event is listened for although none is expected: a send that paid would add it
  // to the list compared below.
  for (const char* event :
       {"dude_tally_change", "dude_training_update", "dude_type_rearrange", "cash_spend"}) {
    tl_callback_register("listener", event, event,
                         function_value([&events, event](const Value&, Args) {
                           events.push_back(event);
                           return Value();
                         }));
  }
  // This cell stands in for a tally on screen. It is found by its tag, and the send is expected to
  // set its flash property to 3.
  tl_parse(struct_create(
      {{"id", "trainer_summary_cell"}, {"size", 10}, {"tags", "dude_trainer_summary"}}));
  CASH = 1000;
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 0);  // never sent
  game_frames(5);
  const Value thrown = _sonavel_sound_find("sfx_dude_regular_thrown")->time_last_played;

  dude_send_for_training("western");
  EXPECT_TRUE(dude_get(a["id"]).is_undefined());
  EXPECT_EQ(figures_of(a), 0);
  EXPECT_EQ(figures_of(b), 1);
  EXPECT_EQ(figures_of(cowboy), 1);
  EXPECT_EQ(roster_get_num_zuvov_of_type("basic"), 2);
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"dude_tally_change", "dude_training_update",
                                              "dude_type_rearrange"}));
  EXPECT_EQ(CASH, Value(1000));
  EXPECT_FALSE(_sonavel_sound_find("sfx_dude_regular_thrown")->time_last_played == thrown);
  EXPECT_EQ(tl_get_frame_properties("trainer_summary_cell")["flash"], Value(3));

  // No pirate flyer is posted here, yet the send goes through: it does not check the type against
  // the flyers.
  dude_send_for_training("pirate");
  EXPECT_TRUE(dude_get(b["id"]).is_undefined());
  EXPECT_TRUE(dude_get(c["id"]).is_struct_value());
  dude_send_for_training("western");
  EXPECT_TRUE(dude_get(c["id"]).is_undefined());
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 2);
  EXPECT_EQ(get_num_zuvov_training_of_type("pirate"), 1);
  EXPECT_FALSE(array_contains(ROSTER_ORDER, Value("basic")));  // the last one left

  // None left: nothing changes and nothing is told.
  events.clear();
  dude_send_for_training("western");
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 2);
  EXPECT_TRUE(dude_get(cowboy["id"]).is_struct_value());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(CASH, Value(1000));
}

// The first price is 52 and a dude in training adds 3, all times 1 + mutator. At 0.25 that gives
// 52 x 1.25 = 65, then 55 x 1.25 = 68.75, shown as 69; at 0.5 it gives 78, then 82.5, which goes
// up to 83.
TEST_F(DudeTrainer, EachDudeSentRaisesTheNextPriceByThreeTimesTheTiersFactor) {
  struct Case {
    double mutator;  // the tier's mut_dude_whisperer_cost_increase, 0 for none
    double first, second;
  } cases[] = {{0, 52, 55}, {0.25, 65, 69}, {0.5, 78, 83}};
  for (const Case& c : cases) {
    at_ranch(29, 2, {"western"});
    dude_generate("western");
    const Value mutators = TIER_INFO.at(static_cast<int64_t>(real(TIER)))["mutators"];
    struct_set(mutators, "mut_dude_whisperer_cost_increase", c.mutator);
    EXPECT_EQ(dude_training_get_cost("western"), c.first) << c.mutator;
    dude_send_for_training("western");
    EXPECT_EQ(dude_training_get_cost("western"), c.second) << c.mutator;
    // The mutators belong to the global tier table, which at_ranch is not relied on to restore, so
    // the entry is taken out before another case or test can read it.
    struct_remove(mutators, "mut_dude_whisperer_cost_increase");
  }
}

TEST_F(DudeTrainer, ATrainingNeedsTheFullPriceThenARegularDude) {
  struct Case {
    const char* name;
    double cash_over_price;
    int regulars;
    bool met;
  } cases[] = {{"exactly the price", 0, 1, true},
               {"one short", -1, 3, false},
               {"rich", 500, 1, true},
               {"no Regular Dude", 500, 0, false}};
  for (const Case& c : cases) {
    at_ranch(29, c.regulars, {"western"});
    // The price is asked for after at_ranch, since it depends on the run's state. Cash equal to
    // the price is enough; one less refuses even with three Regular Zarav at hand.
    CASH = dude_training_get_cost("western") + c.cash_over_price;
    EXPECT_EQ(dude_training_requirements_met("western"), c.met) << c.name;
  }
}

TEST_F(DudeTrainer, HisTextsAreFiledUnderHisSortKey) {
  at_ranch(3, 1, {});
  const struct {
    const char* key;
    const char* text;
  } texts[] = {
      {"dude_whisperer_header", "The Dude Whisperer Arrives!"},
      {"dude_whisperer_short_desc", "What shall your Zarav become?"},
      {"dude_whisperer_rounds_desc",
       "Just gimme {num_rounds} rounds with 'em, and they'll come back... DIFFERENT."},
      {"dude_whisperer_academy", "Check out these openings in my Dude Academy!"},
      {"dude_whisperer_regular_zuvov_count", "{regular_zuvov} Available"},
      {"dude_whisperer_no_regular_zuvov", "You have no Regular Zarav to train!"},
      {"dude_whisperer_not_enough_cash", "Not enough cash!"},
      {"dude_whisperer_button_train", "TRAIN!"},
      {"dude_whisperer_zuvov_in_training", "Zarav in Training"},
      {"dude_whisperer_zuvov_return", "Your Zarav Return!"},
  };
  for (const auto& t : texts) {
    EXPECT_EQ(loctext(t.key), t.text);
    // The cast is unchecked, so the entry under each key has to be a LocTextInfo.
    const auto& info = static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, t.key).struct_ref());
    EXPECT_EQ(info.sort_key, Value(std::string("dude_whisperer/") + t.key));
    EXPECT_NE(string(info.description), "") << t.key;
  }
  // Searching backwards from position 0 can only match at the very start, so this compares the
  // opening words and leaves the rest of the text free.
  EXPECT_EQ(loctext("dude_whisperer_intro").rfind("Dude! You got a whole CROP", 0), 0u);
}

TEST_F(DudeTrainer, TheRunSaveKeepsTheOffersAndTheDudesInTrainingAndANewRunForgetsThem) {
  at_ranch(29, 1, {"western", "pirate"});
  // The offers are set in the opposite order to the flyers, so the comparison after loading shows
  // that the saved order comes back and is not rebuilt from the flyers.
  DUDE_TRAINING_TYPES_AVAILABLE = array_of({"pirate", "western"});
  ZUVOV_TRAINING = struct_create({{"western", 2}, {"pirate", 1}});
  save_progress();
  // Both globals are emptied after saving, so what is read after load_progress can only have come
  // from the save.
  DUDE_TRAINING_TYPES_AVAILABLE = array_create(0);
  ZUVOV_TRAINING = struct_create();
  load_progress();
  EXPECT_EQ(offers(), (std::vector<std::string>{"pirate", "western"}));
  EXPECT_EQ(get_num_zuvov_training_of_type("western"), 2);
  EXPECT_EQ(get_num_zuvov_training_of_type("pirate"), 1);
  EXPECT_EQ(struct_names_count(ZUVOV_TRAINING), 2);
  new_run_start("classic", 1);
  EXPECT_TRUE(array_empty(DUDE_TRAINING_TYPES_AVAILABLE));
  EXPECT_TRUE(struct_is_empty(ZUVOV_TRAINING));
}

}  // namespace

// The offers drawn and a send without a Regular Dude are written to the console, and only while
// the console echo is on.
TEST_F(DudeTrainer, TheOffersAndAnEmptySendAreWrittenToTheConsoleWhileEchoIsOn) {
  at_ranch(29, 2, {"western"});
  {
    // The capture lives only in this block, so what at_ranch may write in between is not among the
    // lines compared.
    DebugCapture capture;
    dude_trainer_populate();
    EXPECT_EQ(echo_messages(capture.lines),
              std::vector<std::string>{"Populated dude types for training: " +
                                       string(DUDE_TRAINING_TYPES_AVAILABLE)});
    EXPECT_EQ(offers(), std::vector<std::string>{"western"});
  }
  at_ranch(29, 0, {"western"});
  CASH = 1000;
  {
    DebugCapture capture;
    dude_send_for_training("western");
    EXPECT_EQ(echo_messages(capture.lines), std::vector<std::string>{"NO ZUVOV TO SEND!"});
  }
  EXPECT_EQ(CASH, Value(1000));
  {
    // With the echo off, the same empty send that wrote a line above must leave none.
    DebugCapture capture(false);
    dude_send_for_training("western");
    dude_trainer_populate();
    EXPECT_TRUE(capture.lines.empty());
  }
}
