// The targeting mode and its panel in a round 1 battle from the real start-up: starting and
// ending the mode, the area test on the squashed floor, the Burner Phone's bound, the drawing's
// alpha, the panel and its message, and the activation's cooldown, refusal and free-restock
// guard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/vec2.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumable_targeting_frame.h"
#include "src/items/consumables/consumable_targeting_overlay.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_shop.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/dude.h"
#include "tests/battle/round_one_battle.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Drives the targeting mode inside a round 1 battle. SetUp enters the battle room, runs the game
// until GAMEPLAY_STATE is 1 and collects the combatants' ids, which tests then move with `place`.
// The mode is global state: CONSUMABLE_TARGETING_MODE names the aimed consumable,
// CONSUMABLE_TARGETING_POS holds the aim, and the consumable's own targeting_variables hold what
// it gathers while aiming. TearDown ends the mode before it clears stock, relics and engine, so
// the mode is closed while its consumable and panel still exist.
class Targeting : public ::testing::Test {
 protected:
  void SetUp() override {
    round_one_launch(21);
    engine::room_goto(room_battle());
    engine::game_frames(1);
    // The 600 bounds the wait: a battle that does not reach state 1 fails here instead of running
    // on.
    ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
    engine::with<o_combatant>(o_combatant_object(),
                              [this](o_combatant& f) { fighters.push_back(f.id.value()); });
    // The area test puts one fighter on each of its six points.
    ASSERT_GE(fighters.size(), 6u);
  }
  void TearDown() override {
    consumable_targeting_clear();
    consumables_clear();
    relics_clear();
    engine::date_set_clock({});
    engine::engine_reset();
  }
  static void place(const Value& id, double x, double y) {
    auto* f = engine::instance_get<o_combatant>(id);
    f->x = x;
    f->y = y;
  }
  // Returns a reference into the global's own struct, so writing through it moves the real aim. It
  // is looked up again on each call and therefore follows the global if that is given another
  // struct.
  static Vec2& aim() { return *engine::struct_cast<Vec2>(CONSUMABLE_TARGETING_POS); }
  std::vector<Value> fighters;
};

TEST_F(Targeting, TheAreaIsASquashedCircleWithItsBorder) {
  // Radius 100 reaches 100 along x but only 60 along y, and the border counts as inside. The point
  // (80, 40) tells the shapes apart: on a true circle its distance is about 89, but with y divided
  // by 0.6 it is about 104, so it is outside.
  const struct {
    double x, y;
    bool inside;
  } points[] = {{100, 0, true}, {-100, 0, true}, {0, 60, true},
                {0, -60, true}, {80, 40, false}, {101, 0, false}};
  // Parks the whole field far off first, so that fighters beyond the six placed next cannot fall
  // into the radius.
  for (size_t i = 0; i < fighters.size(); ++i) place(fighters[i], 50000 + 1000.0 * i, 50000);
  for (size_t i = 0; i < std::size(points); ++i) place(fighters[i], points[i].x, points[i].y);
  // The count lives in a struct because the lambda captures its own copy of the Value; both copies
  // refer to the same struct, so the test sees the increments.
  const Value calls = engine::struct_create({{"n", 0}});
  const Value every = engine::function_value([calls](const Value&, engine::Args) {
    calls.set("n", calls["n"] + Value(1));
    return Value(true);
  });
  const Value found = consumable_targeting_get_combatant_instances_in_radius(0, 0, 100, every);
  // Built in the order of `fighters`, since the result is compared position by position.
  std::vector<Value> expected;
  for (size_t i = 0; i < std::size(points); ++i) {
    if (points[i].inside) expected.push_back(fighters[i]);
  }
  ASSERT_EQ(engine::array_length(found), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(found.at(i), expected[i]);
  EXPECT_EQ(calls["n"], Value(4));  // once for each fighter in range
  const Value none =
      engine::function_value([](const Value&, engine::Args) { return Value(false); });
  // The same four are in range, but the filter turns them down, and the result is an empty array.
  EXPECT_EQ(
      engine::array_length(consumable_targeting_get_combatant_instances_in_radius(0, 0, 100, none)),
      0u);
}

TEST_F(Targeting, StartingAndEndingTheMode) {
  // An open inspector shows both outcomes: a start that is turned down leaves it open, a real one
  // closes it.
  tl_parse(engine::struct_create({{"id", "dude_inspector"}}));
  consumable_targeting_set("health_potion");  // not targetable
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_TRUE(tl_exists("dude_inspector"));
  // A mark that the start has to wipe: the aim goes back to 0 instead of staying where the last
  // aiming left it.
  aim().x = 7;
  consumable_targeting_set("meteor");
  EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("meteor"));
  EXPECT_EQ(aim().x, Value(0));
  EXPECT_FALSE(tl_exists("dude_inspector"));
  EXPECT_TRUE(consumable_get("meteor")["targeting_variables"]["num_enemies_captured"]
                  .is_struct_value());  // its targeting_start ran
  // The panel stands on the battle interface.
  if (!tl_exists("combat_ui")) tl_parse(engine::struct_create({{"id", "combat_ui"}}));
  consumable_targeting_frame_spawn("meteor");  // a second spawn replaces the first
  EXPECT_TRUE(tl_exists("consumable_targeting_frame"));
  EXPECT_TRUE(tl_has_parent("consumable_targeting_frame"));
  EXPECT_TRUE(tl_exists("targeting_frame_enemy_test_pup"));
  // The cell of an enemy type exists as soon as the panel is spawned, but stays inactive while
  // none of that type is counted.
  EXPECT_FALSE(tl_is_active("targeting_frame_enemy_test_pup"));
  consumable_targeting_clear();
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_FALSE(tl_exists("consumable_targeting_frame"));
  EXPECT_FALSE(tl_exists("targeting_frame_enemy_test_pup"));
  // What targeting_start stored is gone as well, so the next aiming does not begin with the last
  // one's captures.
  EXPECT_EQ(engine::struct_names_count(consumable_get("meteor")["targeting_variables"]), 0);
  consumable_targeting_clear();  // with the mode off: nothing
  EXPECT_FALSE(consumable_targeting_active());
}

TEST_F(Targeting, TheMessageFollowsTheAimedConsumable) {
  const Value message = consumable_get("meteor")["targeting_message"];
  consumable_targeting_set("meteor");
  // Setting the mode brought up the panel by itself; this test does not spawn it.
  Trellane* panel = tl_frame("consumable_targeting_frame");
  ASSERT_NE(panel, nullptr);
  const Value cells = panel->cells;
  ASSERT_EQ(engine::array_length(cells), 2u);
  const Value text = cells.at(1)["renderers"].at(0)["text"];
  // A method rather than a fixed string, so the text is worked out when asked for. That lets the
  // panel opened for the meteor show the phone's message below.
  ASSERT_TRUE(text.is_method());
  EXPECT_EQ(text(cells.at(1)), Value("DUDE. Where you gonna send this meteor?"));
  // The Burner Phone's message is a method of its targeting state.
  CONSUMABLE_TARGETING_MODE = "clumpy_potion";
  EXPECT_EQ(text(cells.at(1)), Value("Choose a group of Zarav to teleport."));
  // Only the phone's own state changes here, and the same method now gives the second message.
  consumable_get("clumpy_potion")["targeting_variables"].set("state", 1);
  EXPECT_EQ(text(cells.at(1)), Value("Send Zarav!"));
  // The meteor's field holds a text key, which the panel turns into the sentence checked above.
  EXPECT_EQ(message, Value("consumable_meteor_targeting"));
}

TEST_F(Targeting, TheBurnerPhoneAimsNearTheDudes) {
  std::vector<Value> dudes;
  engine::with<o_combatant>(o_combatant_object(), [&dudes](o_combatant& f) {
    // Team 0 are the dudes, whose positions alone make up the box.
    if (f.team == 0) dudes.push_back(f.id.value());
  });
  ASSERT_FALSE(dudes.empty());
  for (const Value& d : dudes) place(d, 1000, 500);
  // Moving a single dude is enough to stretch the box to x 1000 to 2000 and y 500 to 700.
  place(dudes.back(), 2000, 700);  // with one dude, the box is that dude's point widened
  // The box of the dudes' points widened by 3000: x from 1000 (or 2000 alone) to 2000, y from
  // 500 (or 700) to 700.
  const bool several = dudes.size() > 1;
  // The lower edges depend on the number of dudes: 1000 - 3000 = -2000 and 500 - 3000 = -2500 with
  // several, 2000 - 3000 = -1000 and 700 - 3000 = -2300 with one. The upper edges, 5000 and 3700,
  // come from the last dude either way.
  const double left = several ? -2000 : -1000, top = several ? -2500 : -2300;
  CONSUMABLE_TARGETING_MODE = "clumpy_potion";
  // Each case crosses one edge only. The axis that crosses is held at the edge and the other
  // passes unchanged: (6000, 600) becomes (5000, 600).
  const struct {
    double x, y, ax, ay;
  } cases[] = {{6000, 600, 5000, 600},
               {-2500, 600, left, 600},
               {1500, 9000, 1500, 3700},
               {1500, -9000, 1500, top}};
  for (const auto& c : cases) {
    consumable_targeting_set_pos(c.x, c.y);
    EXPECT_EQ(aim().x, Value(c.ax));
    EXPECT_EQ(aim().y, Value(c.ay));
  }
  // The bound belongs to the phone; with the meteor the same call stores a far point as given.
  CONSUMABLE_TARGETING_MODE = "meteor";
  consumable_targeting_set_pos(-90000, 90000);
  EXPECT_EQ(aim().x, Value(-90000));
  // The mode was written directly and not through consumable_targeting_set, so it is switched off
  // the same way.
  CONSUMABLE_TARGETING_MODE = Value();
}

TEST_F(Targeting, TheBattleDrawsTheAimedConsumablesInterfaceOverlayEveryFrame) {
  const Value calls = engine::struct_create({{"n", 0}});
  const Value overlay = engine::function_value([calls](const Value& self, engine::Args) {
    calls.set("n", calls["n"] + Value(1));
    calls.set("self", self);
    return Value();
  });
  // Constructing the definition also registers it, which is how consumable_targeting_set finds it
  // by id.
  const Value probe = Value(engine::struct_new<ConsumableInfo>(
      engine::struct_create({{"id", "c_overlay_probe"},
                             {"name", "Probe"},
                             {"icon", -1},
                             {"description", "probe"},
                             {"targetable", true},
                             {"targeting_gui_overlay", overlay}})));
  consumable_targeting_set("c_overlay_probe");
  engine::game_frames(3);
  EXPECT_EQ(calls["n"], Value(3));
  // The overlay runs with the definition itself as self, so it can read its consumable's fields.
  EXPECT_TRUE(calls["self"].same(probe));
  consumable_targeting_clear();
  engine::game_frames(1);
  EXPECT_EQ(calls["n"], Value(3));
  // Undoes both halves of the registration. The pop relies on the probe still being the last id.
  engine::struct_remove(CONSUMABLES, "c_overlay_probe");
  engine::array_pop(CONSUMABLE_IDS);
}

TEST_F(Targeting, TheTypePanelsListTheirTypesInTheirOrder) {
  auto ids = [](const Value& root) {
    std::vector<std::string> out;
    for (const Value& cell : engine::array_items(root["cells"])) {
      EXPECT_EQ(cell["active"], Value(false));  // hidden until a count is above 0
      out.push_back(engine::string(cell["id"]));
    }
    return out;
  };
  // The globals are pointed at new structs below and the old ones are not edited, so keeping the
  // old values is enough to restore them.
  const Value saved_types = ANIMAL_IDS_BY_TYPE, saved_order = ROSTER_ORDER,
              saved_tally = DUDE_TALLY;
  // Given out of alphabetical order on purpose: the panel sorts the enemy types by id.
  ANIMAL_IDS_BY_TYPE = engine::struct_create({{"zebra", 1}, {"ant", 1}, {"mole", 1}});
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    // Built anew after each switch of the mode, as the colour checked below depends on it.
    const Value enemies = consumable_targeting_enemy_overlay();
    EXPECT_EQ(ids(enemies),
              (std::vector<std::string>{"targeting_frame_enemy_ant", "targeting_frame_enemy_mole",
                                        "targeting_frame_enemy_zebra"}));
    EXPECT_EQ(enemies["cells"].at(0)["renderers"].at(0)["color"], Value(dark ? 1513239 : 458873));
    EXPECT_EQ(enemies["cells"].at(2)["properties"]["enemy_type_id"], Value("zebra"));
  }
  DARK_UI_MODE = false;
  ROSTER_ORDER = engine::array_of({"knight", "basic"});
  // The roster order decides first, so knight comes before basic although the tally lists basic
  // first. The medic is tallied but has no place in that order, so it goes to the end.
  DUDE_TALLY = engine::struct_create({{"basic", 2}, {"medic", 1}, {"knight", 1}});
  EXPECT_EQ(ids(consumable_targeting_dude_overlay()),
            (std::vector<std::string>{"targeting_frame_dude_knight", "targeting_frame_dude_basic",
                                      "targeting_frame_dude_medic"}));
  // Reached even if a comparison above fails, since EXPECT does not leave the test.
  ANIMAL_IDS_BY_TYPE = saved_types;
  ROSTER_ORDER = saved_order;
  DUDE_TALLY = saved_tally;
}

TEST_F(Targeting, DrawingTheAreaLeavesTheAlphaAtOne) {
  // Any value other than 1 will do: the draw ends by setting the alpha to 1, not by restoring the
  // caller's. Code that draws afterwards with its own alpha has to set it again.
  engine::draw_set_alpha(0.3);
  consumable_targeting_draw_ground_radius(100);
  EXPECT_DOUBLE_EQ(engine::draw_get_alpha(), 1);
  consumable_targeting_draw_ground_radius(100, 255, 0.2, true);
  EXPECT_DOUBLE_EQ(engine::draw_get_alpha(), 1);
}

TEST_F(Targeting, ActivationRefusesDuringTheCooldownAndForBattleOnlyOutsideCombat) {
  consumable_acquire("health_potion");
  consumable_acquire("cons_pocket_dice");
  CONSUMABLE_COOLDOWN_TIMER = 2;
  toasts_clear();
  // The cooldown only clicks; the pocket dice ignore it and are refused by their own check.
  EXPECT_TRUE(_consumable_activate("meteor").is_undefined());
  // The cooldown gives undefined and no toast, unlike a refusal, which gives false and a toast.
  // Aiming does not begin either.
  EXPECT_FALSE(consumable_targeting_active());
  // The dice are defined with uses_cooldown false, so the running timer does not stop them and
  // their usable check gives the answer.
  EXPECT_EQ(_consumable_activate("cons_pocket_dice"), Value(false));
  ASSERT_EQ(toasts_shown().size(), 1u);
  EXPECT_EQ(toasts_shown()[0].text, "Can't use at this time.");
  CONSUMABLE_COOLDOWN_TIMER = 0;
  consumable_acquire("meteor");
  // For a targetable consumable, activation only begins the aiming.
  _consumable_activate("meteor");
  EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("meteor"));
  // Pressing another consumable ends the aiming, then activates it.
  consumable_button_press(engine::struct_create(
      {{"properties",
        engine::struct_create(
            {{"variables", engine::struct_create({{"consumable_id", "clumpy_potion"}})}})}}));
  EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("clumpy_potion"));
  consumable_targeting_clear();
  GAMEPLAY_STATE = 2;  // the victory pause
  EXPECT_EQ(_consumable_activate("health_potion"), Value(false));
  // The toasts were not cleared since the first refusal, so this one is the second in the list.
  ASSERT_EQ(toasts_shown().size(), 2u);
  EXPECT_EQ(toasts_shown()[1].text, "Only usable during battle.");
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 1);
}

// Each battle-only consumable, used outside combat (here in the victory pause), is refused with
// its own failure text: nothing is spent, no aiming starts and the cooldown does not begin.
TEST_F(Targeting, BattleOnlyConsumablesAreRefusedOutsideCombat) {
  GAMEPLAY_STATE = 2;
  // These five share the battle-only failure message; Dude Juice and the Pocket Dice have messages
  // of their own.
  for (const char* id :
       {"meteor", "clumpy_potion", "lightning_potion", "health_potion", "socialism_potion"}) {
    SCOPED_TRACE(id);
    consumable_acquire(id);
    // Cleared in each pass, so index 0 is this consumable's own toast.
    toasts_clear();
    EXPECT_EQ(_consumable_activate(id), Value(false));
    ASSERT_EQ(toasts_shown().size(), 1u);
    EXPECT_EQ(toasts_shown()[0].text, "Only usable during battle.");
    EXPECT_EQ(consumable_get_num_owned(id), 1);
    EXPECT_FALSE(consumable_targeting_active());
    EXPECT_EQ(CONSUMABLE_COOLDOWN_TIMER, Value(0));
  }
}

}  // namespace
}  // namespace skirmada::testing
