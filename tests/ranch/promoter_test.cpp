// The Promoter's bookkeeping after the program's real start-up, headless, at the ranch of a
// promoter round: the entry fee, the roster's states stored before the underground match and put
// back after it, the match's end with its prize draw, the reset, the opener's hand-overs, the
// buy-in and his texts. The eight promoter relics are registered here as data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/economy.h"
#include "src/core/data/struct_fields.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/run_stats.h"
#include "src/run/save_files.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/ranch/promoter_relics.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Promoter : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    promoter_relics_register();
  }
  // A new run at the promoter round 22 in the ranch room, with an empty roster.
  static void at_ranch(double round = 22) {
    enter_ranch(round, false);
    zuvov_clear();
    promoter_reset();
  }
  // A temporary summon type of the test's own.
  static Value temporary_dude() {
    if (dude_type_get("test_summon").is_undefined()) {
      struct_remove(STAT_TEMPLATES, "test_summon");
      struct_new<DudeType>(Value("test_summon"), Value("Summon"),
                           struct_create({{"temporary", true}}));
    }
    return dude_generate("test_summon");
  }
  static void knock_out(const Value& dude, double rounds) {
    dude.set("knockout_rounds", rounds);
    dude.set("hp", 0);
  }
  static double hp_fraction(const Value& dude) {
    return real(dude["hp"]) / real(dude["stats"]["hpmax"]);
  }
};

TEST_F(Promoter, TheFeeIsFortyPercentOfTheBonfiresPriceRoundedUp) {
  at_ranch(5);  // round 5: the relic price is the base price times the relic's modifier
  const Value base = RELIC_BASE_COST;
  struct Case {
    double price, fee;
  } cases[] = {{101, 41}, {100, 40}, {500, 200}, {1, 1}, {2503, 1002}};
  for (const Case& c : cases) {
    RELIC_BASE_COST = c.price;
    ASSERT_EQ(relic_get_cost("bonfire"), c.price);
    EXPECT_EQ(promoter_get_cost(), c.fee) << c.price;
  }
  RELIC_BASE_COST = base;
  WEEK = 22;
  EXPECT_EQ(promoter_get_cost(), std::ceil(relic_get_cost("bonfire") * 0.4));
}

TEST_F(Promoter, TheStoreKeepsKnockOutsOfTheLastingDudesAndTheRestoreDerivesHitPoints) {
  struct Case {
    const char* name;
    double before;        // knock-out rounds at the store
    double during;        // knock-out rounds the match left, hit points 0 when above 0
    double hp_left;       // the fraction of hit points the match left when conscious
    double rounds_after;  // after the restore
    double hp_after;
  } cases[] = {
      {"out before the match, not fighting", 2, 2, 0, 2, 0},
      {"out during the match", 0, 3, 0, 0, 1},
      {"hurt in the match", 0, 0, 0.3, 0, 1},
      {"out before, out again", 1, 4, 0, 1, 0},
  };
  at_ranch();
  std::vector<Value> dudes;
  const Value summon = temporary_dude();
  for (const Case& c : cases) {
    const Value d = dude_generate("basic");
    if (c.before > 0) knock_out(d, c.before);
    dudes.push_back(d);
  }
  promoter_dude_states_store();
  EXPECT_EQ(struct_names_count(PROMOTER_PRIOR_DUDE_STATES), 4);  // the summon is not kept
  EXPECT_FALSE(struct_exists(PROMOTER_PRIOR_DUDE_STATES, string(summon["id"])));
  EXPECT_EQ(struct_get_names(PROMOTER_PRIOR_DUDE_STATES).at(0), dudes[0]["id"]);  // roster order
  // The match: knock-outs and wounds, the summon hurt, and a dude that joins meanwhile.
  for (size_t i = 0; i < dudes.size(); ++i) {
    const Case& c = cases[i];
    if (c.during > 0) {
      knock_out(dudes[i], c.during);
    } else {
      dudes[i].set("hp", real(dudes[i]["stats"]["hpmax"]) * c.hp_left);
    }
  }
  summon.set("hp", 1);
  const Value joined = dude_generate("basic");
  knock_out(joined, 5);
  promoter_restore_zuvov();
  for (size_t i = 0; i < dudes.size(); ++i) {
    EXPECT_EQ(dudes[i]["knockout_rounds"], Value(cases[i].rounds_after)) << cases[i].name;
    EXPECT_DOUBLE_EQ(hp_fraction(dudes[i]), cases[i].hp_after) << cases[i].name;
  }
  EXPECT_EQ(summon["hp"], Value(1));  // not kept, so not restored
  EXPECT_EQ(joined["knockout_rounds"], Value(5));
  EXPECT_TRUE(struct_is_empty(PROMOTER_PRIOR_DUDE_STATES));

  // A roster of summons alone keeps nothing, and its restore changes nothing.
  zuvov_clear();
  const Value only = temporary_dude();
  knock_out(only, 2);
  promoter_dude_states_store();
  EXPECT_TRUE(struct_is_empty(PROMOTER_PRIOR_DUDE_STATES));
  promoter_restore_zuvov();
  EXPECT_EQ(only["knockout_rounds"], Value(2));
}

TEST_F(Promoter, ARestoreSkipsAStoredIdThatNamesNoDudeAndRestoresTheRest) {
  at_ranch();
  const Value d = dude_generate("basic");
  knock_out(d, 3);
  PROMOTER_PRIOR_DUDE_STATES = struct_create({{"zz_gone", 0}, {string(d["id"]), 0}});
  promoter_restore_zuvov();
  EXPECT_EQ(d["knockout_rounds"], Value(0));
  EXPECT_DOUBLE_EQ(hp_fraction(d), 1);
  EXPECT_TRUE(struct_is_empty(PROMOTER_PRIOR_DUDE_STATES));
  EXPECT_EQ(struct_names_count(ZUVOV), 1);
}

TEST_F(Promoter, TheMatchsEndDrawsUpToThreeDistinctPrizesOnlyWhenWonAndStaysInTheRound) {
  struct Case {
    const char* name;
    bool won;
    int available;  // promoter relics not owned
  } cases[] = {{"won, eight in the pool", true, 8},
               {"won, two in the pool", true, 2},
               {"won, none in the pool", true, 0},
               {"lost", false, 8}};
  for (const Case& c : cases) {
    at_ranch();
    const Value d = dude_generate("basic");
    promoter_dude_states_store();
    knock_out(d, 3);
    RELICS_OWNED = struct_create();
    std::set<std::string> pool;
    for (int i = 0; i < 8; ++i) {
      if (i < 8 - c.available) {
        struct_set(RELICS_OWNED, kPromoterRelics[i], true);
      } else {
        pool.insert(kPromoterRelics[i]);
      }
    }
    PROMOTER_FIGHTING = true;
    PROMOTER_MATCHUP = struct_create();
    RANCH_POPUP_SHOWING = false;
    const Value week = WEEK;
    promoter_round_finish(c.won);
    EXPECT_EQ(PROMOTER_STATE, Value(c.won ? 1 : 2)) << c.name;
    EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true)) << c.name;
    EXPECT_EQ(PROMOTER_FIGHTING, Value(false)) << c.name;
    EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined()) << c.name;
    EXPECT_EQ(WEEK, week) << c.name;
    const size_t drawn = c.won ? std::min<size_t>(3, pool.size()) : 0;
    ASSERT_EQ(array_length(PROMOTER_RELICS), drawn) << c.name;
    std::set<std::string> prizes;
    for (const Value& id : array_items(PROMOTER_RELICS)) {
      EXPECT_TRUE(pool.count(string(id))) << c.name << " " << string(id);
      prizes.insert(string(id));
    }
    EXPECT_EQ(prizes.size(), drawn) << c.name;
    // Restored and saved, then back to the ranch of the same round.
    EXPECT_EQ(d["knockout_rounds"], Value(0)) << c.name;
    const Value saved = skd_json_read(save_file_location());
    ASSERT_TRUE(saved.is_struct_value()) << c.name;
    EXPECT_EQ(saved["promoter_state"], PROMOTER_STATE) << c.name;
    EXPECT_EQ(array_length(saved["promoter_relics"]), drawn) << c.name;
    EXPECT_EQ(saved["week"], week) << c.name;
    game_frame();
    EXPECT_EQ(room(), room_ranch()) << c.name;
  }
  // The two of a pool of two come in either order.
  RELICS_OWNED = struct_create();
  for (int i = 0; i < 6; ++i) struct_set(RELICS_OWNED, kPromoterRelics[i], true);
  std::set<std::string> firsts;
  for (int i = 0; i < 30 && firsts.size() < 2; ++i) {
    promoter_round_finish(true);
    ASSERT_EQ(array_length(PROMOTER_RELICS), 2);
    firsts.insert(string(PROMOTER_RELICS.at(0)));
  }
  EXPECT_EQ(firsts.size(), 2u);
  RELICS_OWNED = struct_create();
}

TEST_F(Promoter, TheResetKeepsAnEmptyStatesRecordAndClearsTheRest) {
  at_ranch();
  for (bool stored : {false, true}) {
    const Value record = stored ? struct_create({{"x", 2}}) : struct_create();
    PROMOTER_PRIOR_DUDE_STATES = record;
    PROMOTER_FIGHTING = true;
    PROMOTER_MATCHUP = struct_create();
    PROMOTER_STATE = 3;
    const Value relics = array_of({"r_mouthguard"});
    PROMOTER_RELICS = relics;
    promoter_reset();
    EXPECT_EQ(PROMOTER_PRIOR_DUDE_STATES.same(record), !stored);
    EXPECT_TRUE(struct_is_empty(PROMOTER_PRIOR_DUDE_STATES));
    EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
    EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
    EXPECT_EQ(PROMOTER_STATE, Value(0));
    EXPECT_EQ(array_length(PROMOTER_RELICS), 0);
    EXPECT_FALSE(PROMOTER_RELICS.same(relics));
  }
}

TEST_F(Promoter, TheOpenerOffersAChallengeNineRoundsAheadOrHandsOverAfterTheMatch) {
  at_ranch();
  game_frames(2);
  promoter_spawn();
  ASSERT_TRUE(tl_exists("promoter_ui"));
  const Value m = PROMOTER_MATCHUP;
  ASSERT_TRUE(m.is_struct_value());
  EXPECT_EQ(m["week"], Value(31));
  EXPECT_EQ(m["challenge"], Value(true));
  EXPECT_EQ(m["promoter"], Value(true));
  EXPECT_NE(m["type"], Value("triple"));
  tl_destroy("promoter_ui");
  promoter_spawn();  // the same match again
  EXPECT_TRUE(PROMOTER_MATCHUP.same(m));
  tl_destroy("promoter_ui");

  PROMOTER_STATE = 3;
  promoter_spawn();
  EXPECT_FALSE(tl_exists("promoter_ui"));

  // Won: the prizes under CHOOSE buttons; a choice takes one and ends the visit.
  PROMOTER_STATE = 1;
  PROMOTER_FIGHTING = true;
  PROMOTER_RELICS = array_of({"r_mouthguard", "r_ice_bath"});
  promoter_spawn();
  EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
  EXPECT_EQ(PROMOTER_FIGHTING, Value(false));
  ASSERT_TRUE(tl_exists("promoter_reward_ui"));
  EXPECT_FALSE(tl_exists("promoter_ui"));

  // Lost: the visit ends and is saved before the popup shows.
  tl_destroy("promoter_reward_ui");
  PROMOTER_STATE = 2;
  PROMOTER_RELICS = array_create(0);
  PROMOTER_MATCHUP = struct_create();
  promoter_spawn();
  EXPECT_EQ(PROMOTER_STATE, Value(3));
  EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
  EXPECT_EQ(skd_json_read(save_file_location())["promoter_state"], Value(3));
  EXPECT_TRUE(tl_exists("promoter_dude_failure_ui"));
}

TEST_F(Promoter, HisTextsAreFiledUnderHisSortKey) {
  at_ranch();
  const struct {
    const char* key;
    const char* text;
  } texts[] = {
      {"promoter_underground_match", "Underground Match"},
      {"promoter_arrives", "The Promoter Dude Arrives!"},
      {"promoter_matchup_against", "Tonight's matchup is against..."},
      {"promoter_buy_in_prompt", "Wanna buy in?"},
      {"promoter_button_bet", "BET!"},
      {"promoter_success_header", "YA DID GOOD, PIG. Pick your prize!"},
      {"promoter_fail_header", "WOW. ROUGH."},
      {"promoter_fail_dismiss_button", "MEH I SAY!"},
      {"promoter_fail_scoreboard_header", "HORRIBLE. JUST HORRIBLE."},
      {"promoter_fail_scoreboard_button", "DANG IT."},
  };
  for (const auto& t : texts) {
    EXPECT_EQ(loctext(t.key), t.text);
    const auto& info = static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, t.key).struct_ref());
    EXPECT_EQ(info.sort_key, Value(std::string("promoter_dude/") + t.key));
    EXPECT_NE(string(info.description), "") << t.key;
  }
  EXPECT_NE(loctext("promoter_intro_1").find("\"bonus\""), std::string::npos);
  EXPECT_EQ(loctext("promoter_intro_3").rfind("After the match", 0), 0u);
  EXPECT_EQ(loctext("promoter_fail_text").rfind("Tough break, Dude.", 0), 0u);
}

}  // namespace
