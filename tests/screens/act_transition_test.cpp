// The act transition from the real start-up: its frames as built for the first, a middle and the
// last act; the timeline of icons, completed mark, marker, reveal, run and fade; skipping by the
// back input; the placement of the runners; and the runners themselves.
#include "src/screens/act_transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/resolution.h"
#include "src/run/acts.h"
#include "src/screens/act_transition_controller.h"
#include "src/screens/act_transition_dude.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui_kit/back_action.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class ActTransition : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    enter_ranch(3, false);
  }
  void TearDown() override {
    act_transition_dismiss();
    RanchScreen::TearDown();
  }
  static Value props(const std::string& id) { return tl_get_frame_properties(Value(id)); }
  static bool visible(const std::string& id) {
    const Trellane* f = tl_frame(Value(id));
    return f && static_cast<bool>(f->visible);
  }
  static double visible_icons() {
    double n = 0;
    for (int i = 0; i < 6; ++i) n += visible("act_icon_" + std::to_string(i)) ? 1 : 0;
    return n;
  }
  static std::vector<std::string> main_frames() {
    std::vector<std::string> ids;
    const Value found = tl_tag_search("act_transition_main");
    for (const Value& id : array_items(found)) ids.push_back(string(id));
    return ids;
  }
  static ActTransitionController& controller() {
    return *struct_cast<ActTransitionController>(props("act_transition")["controller"]);
  }
  // Game-clock seconds run until the condition holds (at most 20 s).
  static double seconds_until(const std::function<bool()>& condition) {
    double t = 0;
    for (int i = 0; i < 1200 && !condition(); ++i) {
      game_frame();
      t += SECONDS_SINCE_UPDATE.number();
    }
    return t;
  }
};

TEST_F(ActTransition, TheFramesAsBuiltForTheFirstAMiddleAndTheLastAct) {
  struct Case {
    double act;
    std::vector<bool> active, completed;
    double current_act;
    const char* number_text;
  };
  const double last = array_length(ACT_INFO) - 1;  // the endless act, only through a shortcut
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, "Act 1"},
      {1, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, "Act 2"},
      {3, {1, 1, 1, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 2, "Act 4"},
      {last, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0}, 5, "Act 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    act_transition_spawn(c.act);
    game_frame();  // the frames take their tags when first laid out
    ASSERT_TRUE(tl_exists("act_transition"));
    EXPECT_EQ(controller().num_acts, Value(6));
    EXPECT_EQ(controller().new_act_number, Value(c.act));
    for (int i = 0; i < 6; ++i) {
      const Value p = props("act_icon_" + std::to_string(i));
      EXPECT_EQ(static_cast<bool>(p["act_active"]), c.active[i]) << i;
      EXPECT_EQ(static_cast<bool>(p["act_completed"]), c.completed[i]) << i;
      EXPECT_FALSE(visible("act_icon_" + std::to_string(i)));
    }
    EXPECT_FALSE(tl_exists("act_icon_6"));
    EXPECT_EQ(props("acts_row")["num_acts_shown"], Value(0));
    EXPECT_EQ(props("acts_row")["current_act"], Value(c.current_act));
    // Icons, then a filler between neighbours.
    EXPECT_EQ(array_length(tl_get_cells("acts_row")), 11);
    EXPECT_EQ(main_frames().size(), 3u);
    for (const std::string& id : main_frames()) EXPECT_FALSE(visible(id)) << id;
    const Value number = tl_get_cells("act_transition").at(3);
    EXPECT_EQ(number["renderers"].at(0)["text"], Value(c.number_text));
    act_transition_dismiss();
  }
}

TEST_F(ActTransition, TheTimelineOfTheSecondAct) {
  // Three dudes, the middle one knocked out and dragged; pictures of the marker and the run.
  for (int i = 0; i < 2; ++i) dude_generate("basic", undefined).set("knockout_rounds", i);
  act_transition_spawn(1);
  const double frame = 1.0 / 30;
  std::set<double> shown_at;
  double t = 0, completed_at = -1, marker_at = -1, reveal_at = -1, fade_at = -1;
  double previous_icons = 0;
  Value num_acts_shown;
  int announced_twice = 0;
  for (int i = 0; i < 1200 && tl_exists("act_transition"); ++i) {
    game_frame();
    t += SECONDS_SINCE_UPDATE.number();
    if (!tl_exists("act_transition")) break;
    num_acts_shown = props("acts_row")["num_acts_shown"];
    const double icons = visible_icons();
    if (icons > previous_icons + 1) ++announced_twice;  // more than one icon in one update
    if (icons > previous_icons) shown_at.insert(t);
    previous_icons = icons;
    if (completed_at < 0 && static_cast<bool>(props("act_icon_0")["act_completed"]))
      completed_at = t;
    if (marker_at < 0 && props("acts_row")["current_act"] == Value(1)) {
      marker_at = t;
      EXPECT_TRUE(static_cast<bool>(props("act_icon_1")["act_active"]));
    }
    if (marker_at > 0 && t > marker_at + 0.5 && t < marker_at + 0.5 + frame) {
      EXPECT_TRUE(started_screen_save("skirmada_act_transition", "act_transition_marker.png"));
    }
    if (reveal_at < 0 && visible("main_body_icon")) {
      reveal_at = t;
      for (const std::string& id : main_frames()) EXPECT_TRUE(visible(id)) << id;
    }
    // Once the reveal is over the roster is put near the right edge, to leave sooner.
    if (reveal_at > 0 && t > reveal_at + 1 && t < reveal_at + 1 + frame) {
      EXPECT_TRUE(started_screen_save("skirmada_act_transition", "act_transition_run.png"));
    }
    if (reveal_at > 0 && t > reveal_at + 2.2 && t < reveal_at + 2.2 + frame) {
      EXPECT_EQ(controller().states["state"], Value(6));
      const Value runners = props("zuvov_run_area")["zuvov"];
      for (const Value& r : array_items(runners)) r.set("x", GUIWIDTH);
    }
    if (fade_at < 0 && tl_exists("transition_fadeout")) fade_at = t;
  }
  ASSERT_EQ(shown_at.size(), 6u);
  EXPECT_EQ(announced_twice, 0);
  EXPECT_NEAR(*shown_at.begin(), 0.5, 2 * frame);
  // One icon each tenth of a second: the sixth once five sixths of the state have passed.
  EXPECT_NEAR(*shown_at.rbegin(), 1.0, 2 * frame);
  EXPECT_EQ(num_acts_shown, Value(6));
  EXPECT_NEAR(completed_at, 1.6, 2 * frame);
  EXPECT_NEAR(marker_at, 2.6, 2 * frame);
  EXPECT_NEAR(reveal_at, 3.6, 2 * frame);
  // The runners take seconds to cross; the fade then takes half a second to black.
  EXPECT_GT(fade_at, reveal_at + 2.2);
  EXPECT_FALSE(tl_exists("act_transition"));
  EXPECT_TRUE(tl_exists("transition_fadeout"));
  EXPECT_NEAR(t - fade_at, 0.5, 3 * frame);
  EXPECT_GT(seconds_until([] { return !tl_exists("transition_fadeout"); }), 0.4);
  EXPECT_FALSE(tl_exists("transition_fadeout"));
}

TEST_F(ActTransition, TheFirstActHasNothingToMarkCompleted) {
  act_transition_spawn(0);
  const double lit = seconds_until(
      [] { return static_cast<bool>(tl_get_frame_properties("act_icon_0")["act_active"]); });
  EXPECT_NEAR(lit, 1.6, 2.0 / 30);
  EXPECT_EQ(props("acts_row")["current_act"], Value(0));
  EXPECT_EQ(controller().states["state"], Value(4));
  for (int i = 0; i < 60; ++i) {
    game_frame();
    EXPECT_FALSE(static_cast<bool>(props("act_icon_0")["act_completed"]));
  }
}

TEST_F(ActTransition, TheBackInputSkipsToTheFadeOnlyWhileItRuns) {
  act_transition_spawn(2);
  trigger_back_action();  // state 0: nothing
  EXPECT_EQ(controller().states["state"], Value(0));
  seconds_until([this] { return controller().states["state"] == Value(2); });
  trigger_back_action();
  EXPECT_EQ(controller().states["state"], Value(7));
  game_frame();
  EXPECT_TRUE(tl_exists("transition_fadeout"));
  EXPECT_TRUE(tl_exists("act_transition"));  // until the overlay is black
  const double gone = seconds_until([] { return !tl_exists("act_transition"); });
  EXPECT_NEAR(gone, 0.5, 2.0 / 30);
  // A click on the screen is the same back action.
  act_transition_spawn(2);
  seconds_until([this] { return controller().states["state"] == Value(1); });
  click("act_transition");
  EXPECT_TRUE(tl_exists("transition_fadeout"));
}

// Runner records of roster dudes: which are knocked out, by index.
class Runners : public ActTransition {
 protected:
  static Value runners(const std::vector<bool>& knocked_out) {
    const Value list = array_create(0);
    for (bool ko : knocked_out) {
      const Value dude = dude_generate("basic", undefined);
      if (ko) dude.set("knockout_rounds", 1);
      array_push(list, Value(struct_new<ActTransitionDude>(dude["id"])));
    }
    return list;
  }
};

TEST_F(Runners, PlacingThemOnTheStrip) {
  // One runner keeps what its constructor gave it.
  const Value one = runners({false});
  const Value x = one.at(0)["x"];
  act_transition_place_runners(one);
  EXPECT_EQ(one.at(0)["x"], x);
  EXPECT_EQ(one.at(0)["y"], Value(0));
  EXPECT_LE(x, Value(-100));
  EXPECT_GE(x, Value(-900));

  // Every runner knocked out: nobody drags.
  const Value all_down = runners({true, true, true});
  act_transition_place_runners(all_down);
  for (const Value& r : array_items(all_down)) EXPECT_TRUE(r["dragger"].is_undefined());

  const Value mixed = runners({false, true, false, true, true});
  act_transition_place_runners(mixed);
  std::multiset<double> xs;
  double last_y = -1e9;
  for (const Value& r : array_items(mixed)) {
    xs.insert(r["x"].number());
    EXPECT_GE(r["y"].number(), last_y);  // sorted from the top down
    last_y = r["y"].number();
    if (static_cast<bool>(r["unconscious"])) {
      ASSERT_TRUE(r["dragger"].is_struct_value());
      EXPECT_FALSE(static_cast<bool>(r["dragger"]["unconscious"]));
      EXPECT_EQ(r["y"], r["dragger"]["y"] - 1);
    } else {
      EXPECT_TRUE(r["dragger"].is_undefined());
      // A conscious runner's height is one of the five steps of the strip.
      const double step = (r["y"].number() + 200) / 80;
      EXPECT_DOUBLE_EQ(step, std::round(step));
    }
  }
  EXPECT_EQ(xs, (std::multiset<double>{-180, -160, -140, -120, -100}));
}

TEST_F(Runners, TheyRunHopAndAreDraggedAndEachTypeSoundsOnce) {
  act_transition_spawn(1);  // the controller the runners report to
  const Value list = runners({false, false, true, true});
  ActTransitionDude& a = *struct_cast<ActTransitionDude>(list.at(0));
  ActTransitionDude& b = *struct_cast<ActTransitionDude>(list.at(1));
  ActTransitionDude& dragged = *struct_cast<ActTransitionDude>(list.at(2));
  ActTransitionDude& lying = *struct_cast<ActTransitionDude>(list.at(3));
  dragged.dragger = list.at(0);
  a.x = GUI_XCENTER - 50;
  b.x = GUI_XCENTER - 500;
  const double lying_x = lying.x.number(), dragged_x = dragged.x.number();
  double highest = 0;
  std::set<double> leans;
  for (int i = 0; i < 120; ++i) {
    game_frame();
    for (int k = 0; k < 4; ++k) struct_cast<ActTransitionDude>(list.at(k))->_update({});
    highest = std::max(highest, a.z.number());
    leans.insert(a.rotation.number() > 0 ? 1 : -1);
  }
  EXPECT_TRUE(static_cast<bool>(a.crossed_midpoint));
  EXPECT_TRUE(static_cast<bool>(b.crossed_midpoint));
  EXPECT_EQ(json_stringify(controller().dude_sounds_played), "[\"basic\"]");
  EXPECT_GT(highest, 5);        // hops
  EXPECT_LT(highest, 20);       // a step's bob of about 10 pixels, not a leap
  EXPECT_EQ(leans.size(), 2u);  // leans to both sides
  EXPECT_EQ(lying.x.number(), lying_x);
  EXPECT_GT(dragged.x.number(), dragged_x);  // pulled towards its dragger
  EXPECT_LT(dragged.x.number(), a.x.number());
  EXPECT_EQ(dragged.z, Value(0));
  EXPECT_FALSE(static_cast<bool>(dragged.crossed_midpoint));
}

}  // namespace
