// The pop-in of every reward and Promoter outcome screen, from the real start-up at the ranch:
// with popup animations on each screen grows in from below its size; with them off it stands at
// its full size from its first frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/round_end_rewards.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/tier_victory.h"
#include "src/screens/trinket_chooser.h"
#include "src/screens/victory_consumables.h"
#include "src/screens/victory_freedudes.h"
#include "src/screens/victory_recruitment.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

struct PopInCase {
  const char* id;
  int frames;  // past its pop-in
  std::function<void()> open;
};

class RewardPopIns : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    enter_ranch(4, false);
    VICTORY_UI_TLID_CURRENT = "";
  }
  void TearDown() override {
    POPUP_ANIMATIONS_ENABLED = true;
    RanchScreen::TearDown();
  }
  static double scale_of(const char* id) {
    return struct_cast<TrellaneVisual>(tl_frame(Value(id))->visual)->scale.get(0);
  }
  // Each screen opened with the animations on, then off.
  static void check(const std::vector<PopInCase>& cases) {
    for (const PopInCase& c : cases) {
      for (const bool animated : {true, false}) {
        SCOPED_TRACE(std::string(c.id) + (animated ? " animated" : " still"));
        POPUP_ANIMATIONS_ENABLED = animated;
        c.open();
        ASSERT_TRUE(tl_exists(c.id));
        game_frames(1);
        if (animated) {
          EXPECT_LT(scale_of(c.id), 0.95);
          game_frames(c.frames);
          EXPECT_NEAR(scale_of(c.id), 1, 0.01);
        } else {
          EXPECT_DOUBLE_EQ(scale_of(c.id), 1);
        }
        tl_destroy(c.id);
      }
    }
  }
};

TEST_F(RewardPopIns, EachRewardScreenGrowsInOnlyWhilePopupAnimationsAreOn) {
  // Their pop-in: 0.65 to 1 in 0.6 seconds.
  check({{"victory_ui_gold", 40,
          [] {
            tier_set(1);
            victory_ui_gold_spawn();
          }},
         {"victory_recruitment_ui", 40,
          [] {
            FLYERS_POSTED = array_create(0);
            ROUND_END_REWARDS = struct_create();
            victory_recruitment_ui_spawn();
          }},
         {"victory_freedude_ui", 40, [] { victory_ui_freedudes_spawn(); }},
         {"trinket_chooser_ui", 40,
          [] {
            ROUND_END_REWARDS = struct_create();
            trinket_chooser_ui_spawn();
          }},
         {"victory_consumables_ui", 40,
          [] { victory_ui_consumables_spawn(array_of({"cons_pocket_dice"})); }}});
}

TEST_F(RewardPopIns, ThePromotersOutcomePopupsGrowInOnlyWhilePopupAnimationsAreOn) {
  // Their pop-in: 0.7 to 1 in 0.8 seconds.
  check({{"promoter_reward_ui", 52,
          [] {
            PROMOTER_RELICS = array_of({"r_mouthguard"});
            promoter_reward_spawn();
          }},
         {"promoter_dude_failure_ui", 52, [] { promoter_loss_spawn(); }}});
}

}  // namespace
