// The developer's round jumper from the real start-up: the main menu's developer button opens
// the tier popup (its tiers, sizes, icons and colours in both interfaces, saved as PNGs); a tier
// button asks for the round, and the persistent controller jumps on that tier, clamped, ignores
// a cancelled or empty answer and other dialogs' answers, and tells of a text that is no number.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/dialog.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"
#include "src/screens/round_jumper.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/tooltips.h"
#include "tests/core/log/debug_capture.h"
#include "tests/graphics/exact_screen.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;
using t::click;
using t::frame_of;

namespace {

// Searches depth first: the starting frame itself, then everything below its cells, then its
// attachments. The first match wins, so a name used twice yields the one met earliest. Undefined
// means no match, which the recursion relies on to go on with the next child.
Value find_named(const Value& frame_or_id, const std::string& name) {
  const Value frame = frame_of(frame_or_id);
  if (frame["name"] == Value(name)) return frame;
  for (const char* kind : {"cells", "attachments"}) {
    const Value children = frame[kind];
    // The array check sits in the loop condition, so a frame without that kind of children is
    // passed over before its length is asked for.
    for (size_t i = 0; children.is_array() && i < array_length(children); ++i) {
      const Value found = find_named(children.at(static_cast<int64_t>(i)), name);
      if (!found.is_undefined()) return found;
    }
  }
  return undefined;
}

// The box is looked up through the frame's id and returned by reference, so the frame must exist
// and the result should be used only while it does.
const TrellaneBox& edge_of(const Value& frame) {
  return *struct_cast<TrellaneBox>(tl_frame(frame["id"])->edge);
}

// Starts the game for each test and stands in for the player at dialogs. A test queues its replies
// in answers_ before causing a dialog, then reads what was requested from asked_.
class RoundJumper : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    dialog_set_answer_hook([this](const DialogRequest& r) -> std::optional<DialogAnswer> {
      asked_.push_back(r);
      // With nothing queued the dialog counts as cancelled, so a test that wants a dismissal
      // simply leaves answers_ empty.
      if (answers_.empty()) return DialogAnswer{false, ""};
      DialogAnswer a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is destroyed. The
    // globals below outlive a test too, and are put back for the next one.
    dialog_set_answer_hook({});
    DEVELOPER_MODE = false;
    DARK_UI_MODE = false;
    TIER = 1;
    WEEK = 1;
    GAME_MODE = "classic";
    t::started_screen_close();
  }
  // The main menu built in developer mode and its round jumper button pressed.
  static void open_from_menu() {
    // Must be set before the room is entered, because the menu decides while it is being built
    // whether the button exists.
    DEVELOPER_MODE = true;
    room_goto(room_get_index("rm_mainmenu"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 10));
    game_frames(40);
    const Value button = find_named("mainmenu_ui", "Mainmenu Round Jumper Button");
    // A failed assertion here only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(button.is_struct_value());
    click(button["id"]);
    ASSERT_TRUE(tl_exists("round_jumper"));
  }
  // The popup has the header as cell 0 and the row of buttons as cell 1.
  static Value tier_buttons() { return cells_of(cells_of("round_jumper").at(1)); }
  static double controller_dialog_id() {
    // Stays at -2 if no controller instance runs, so a missing controller shows up as a failed id
    // check in the tests.
    double id = -2;
    with<o_persistent_controller>(o_persistent_controller_object(),
                                  [&](o_persistent_controller& c) { id = c.async_dialogue_id; });
    return id;
  }
  OffscreenPlatform platform_;
  std::vector<DialogRequest> asked_;
  std::vector<DialogAnswer> answers_;
};

TEST_F(RoundJumper, OnlyDevelopersHaveTheButton) {
  DEVELOPER_MODE = false;
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 10));
  game_frames(2);
  EXPECT_TRUE(find_named("mainmenu_ui", "Mainmenu Round Jumper Button").is_undefined());
}

TEST_F(RoundJumper, ThePopupHasOneIconButtonPerTierInTheInterfacesColours) {
  struct Case {
    bool dark;
    double fill, dark_color;
    const char* png;
  };
  // Both interfaces run in one test. The mode is set before the popup is opened, since its colours
  // are checked as built.
  for (const Case& c : {Case{false, 2883781, 74, "round_jumper.png"},
                        Case{true, 4276545, 263172, "round_jumper_dark.png"}}) {
    SCOPED_TRACE(c.png);
    DARK_UI_MODE = c.dark;
    ASSERT_NO_FATAL_FAILURE(open_from_menu());
    game_frames(5);
    const Value root = tl_get_frame("round_jumper");
    const Value panel = root["renderers"].at(0);
    EXPECT_EQ(panel["main_color"], Value(c.fill));
    EXPECT_EQ(panel["border_color"], Value(c.dark_color));
    EXPECT_EQ(panel["highlightable_border"], Value(false));
    const Value header = cells_of("round_jumper").at(0);
    const Value title = header["renderers"].at(0);
    EXPECT_EQ(title["text"], Value("Choose Tier to Jump To"));
    EXPECT_EQ(title["color"], Value(13887992));
    EXPECT_EQ(title["shadow_color"], Value(c.dark_color));
    const Value buttons = tier_buttons();
    ASSERT_EQ(array_length(buttons), 3u);
    // The table has one entry more than there are buttons: index 0 gets none, and button i carries
    // tier i + 1, so the buttons stand for tiers 1 to 3.
    ASSERT_EQ(array_length(TIER_INFO), 4u);
    for (int64_t i = 0; i < 3; ++i) {
      const Value b = buttons.at(i);
      EXPECT_EQ(b["properties"]["variables"]["tier"], Value(i + 1));
      EXPECT_NEAR(real(edge_of(b).width), 400, 0.5);
      EXPECT_NEAR(real(edge_of(b).height), 200, 0.5);
      EXPECT_EQ(b["renderers"].at(0)["main_color"], Value(c.dark_color));
      EXPECT_EQ(b["renderers"].at(0)["border_color"], Value(c.dark_color));
      EXPECT_EQ(b["renderers"].at(1)["sprite"], tier_get_icon(i + 1));
      // The root owns their selection group.
      EXPECT_EQ(tl_get_selection_group_owner_frame(b["id"])["id"], Value("round_jumper"));
      // The title above them; left to right in one row.
      EXPECT_LE(real(edge_of(header).bottom), real(edge_of(b).top));
      if (i > 0) {
        EXPECT_GT(real(edge_of(b).left), real(edge_of(buttons.at(i - 1)).left));
      }
    }
    // The panel's fill shows inside its padding, left of the header.
    const TrellaneBox& e = edge_of(root);
    EXPECT_EQ(t::gui_pixel(real(e.left) + 50, real(e.top) + 50), t::backbuffer_rgb(c.fill));
    ASSERT_TRUE(t::started_screen_save("skirmada_round_jumper", c.png));
    popup_tooltips_clear_all();
    game_frames(2);
  }
}

TEST_F(RoundJumper, ATierButtonAsksForTheRoundAndTheAnswerJumpsOnThatTier) {
  ASSERT_NO_FATAL_FAILURE(open_from_menu());
  // Queued before the click, because the hook takes the reply as soon as the dialog is asked for.
  // Button index 1 is tier 2, the tier expected below.
  answers_ = {DialogAnswer{true, "45"}};
  click(tier_buttons().at(1)["id"]);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].kind, DialogRequest::Kind::String);
  EXPECT_EQ(asked_[0].message, "Input round number to jump to.");
  EXPECT_EQ(asked_[0].fallback, "1");
  // The controller remembers the id of the dialog it waits for; an answer is matched against it.
  EXPECT_EQ(controller_dialog_id(), asked_[0].id);
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  EXPECT_EQ(WEEK, Value(45));
  EXPECT_EQ(TIER, Value(2));
  EXPECT_EQ(GAME_MODE, Value("classic"));
  EXPECT_FALSE(tl_exists("round_jumper"));
  // The id stays after the answer.
  EXPECT_EQ(controller_dialog_id(), asked_[0].id);
}

TEST_F(RoundJumper, AnswersAreClampedOrIgnored) {
  struct Case {
    DialogAnswer answer;
    double round;        // 0: no jump, the popup stays
    bool toast = false;  // "Something went wrong." told
  };
  // Rounds are held to 1 to 133: "0" and "-5" become 1, "500" becomes 133. Spaces around a number
  // do no harm. An empty text and a cancelled "12" end quietly, while "abc" and "nan" are
  // reported, so "nan" must not pass as a number.
  const std::vector<Case> cases = {
      {{true, "1"}, 1},     {{true, "0"}, 1},         {{true, "-5"}, 1},
      {{true, "500"}, 133}, {{true, " 7 "}, 7},       {{true, ""}, 0},
      {{false, "12"}, 0},   {{true, "abc"}, 0, true}, {{true, "nan"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.answer.result + "\"");
    ASSERT_NO_FATAL_FAILURE(open_from_menu());
    t::toasts_clear();
    // No case asks for round 77, so finding it unchanged afterwards proves that no jump took
    // place.
    WEEK = 77;
    answers_ = {c.answer};
    std::vector<std::string> errors;  // the console lines that report a failed jump
    {
      // The capture lives only in this block, so just the lines written during the click are
      // examined.
      skirmada::testing::DebugCapture capture;
      click(tier_buttons().at(2)["id"]);
      for (const std::string& line : capture.lines) {
        std::string caller, message;
        // The message is read only if the line could be split; other console output is skipped.
        if (skirmada::testing::split_echo_line(line, &caller, nullptr, &message) &&
            message.find("unable to convert") != std::string::npos) {
          errors.push_back(caller + ": " + message);
        }
      }
    }
    if (c.round == 0) {
      // The error goes to the console as the controller caught it, beside the toast.
      ASSERT_EQ(errors.size(), c.toast ? 1u : 0u);
      if (c.toast) {
        // rfind with position 0 finds the text only at the very start, so this checks that the
        // controller is the caller.
        EXPECT_EQ(errors[0].rfind("o_persistent_controller: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("\"" + c.answer.result + "\""), std::string::npos) << errors[0];
      }
      EXPECT_TRUE(tl_exists("round_jumper"));
      EXPECT_EQ(WEEK, Value(77));
      EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
      const std::vector<t::Toast> toasts = t::toasts_shown();
      EXPECT_EQ(toasts.size(), c.toast ? 1u : 0u);
      // The size check above does not end the test, so the list may still be empty here.
      if (c.toast && !toasts.empty()) {
        EXPECT_EQ(toasts[0].text, "Something went wrong.");
      }
    } else {
      ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
      EXPECT_EQ(WEEK, Value(c.round));
      EXPECT_EQ(TIER, Value(3));
    }
    popup_tooltips_clear_all();
  }
}

// A second dialog replaces the remembered id. With "5" then "", the 5 belongs to the old id and
// the empty text asks for nothing, so round 77 stays. With "" then "9", the later answer matches
// and jumps to 9.
TEST_F(RoundJumper, OnlyTheLatestDialogIsAnswered) {
  struct Case {
    const char* first;
    const char* second;
    double round;  // 0: no jump
  };
  for (const Case& c : {Case{"5", "", 0}, Case{"", "9", 9}}) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    ASSERT_NO_FATAL_FAILURE(open_from_menu());
    WEEK = 77;
    // Both asked within one frame: the first answer arrives after the second dialog opened.
    answers_ = {DialogAnswer{true, c.first}, DialogAnswer{true, c.second}};
    // Called directly rather than through a tier button, so no tier has been selected.
    get_round_to_jump_to();
    get_round_to_jump_to();
    game_frames(3);
    if (c.round == 0) {
      EXPECT_EQ(WEEK, Value(77));
      EXPECT_TRUE(tl_exists("round_jumper"));
    } else {
      ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
      EXPECT_EQ(WEEK, Value(c.round));
      // No button was selected: tier 1.
      EXPECT_EQ(TIER, Value(1));
    }
    popup_tooltips_clear_all();
  }
}

TEST_F(RoundJumper, AnswersOfOtherDialogsAndMissingIdsAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(open_from_menu());
  get_round_to_jump_to();  // dismissed: the controller now waits for this id
  game_frames(2);
  const double pending = controller_dialog_id();
  // Rules out the -2 of a missing controller, without which the ignored answers below would prove
  // nothing.
  ASSERT_GT(pending, 0);
  WEEK = 77;
  // Three answers that must be ignored: one without an id, one with the id next to the pending
  // one, and one that is no struct at all. The first two are confirmed with "5", so only the id
  // check keeps them from jumping.
  async_post(Value(all), AsyncKind::Dialog, struct_create({{"status", true}, {"result", "5"}}));
  async_post(Value(all), AsyncKind::Dialog,
             struct_create({{"id", pending + 1}, {"status", true}, {"result", "5"}}));
  async_post(Value(all), AsyncKind::Dialog, undefined);
  game_frames(3);
  EXPECT_EQ(WEEK, Value(77));
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
  // The pending id itself, confirmed late, still jumps.
  async_post(Value(all), AsyncKind::Dialog,
             struct_create({{"id", pending}, {"status", true}, {"result", "12"}}));
  // Dismissing the dialog did not clear the remembered id, so this answer still matches and leads
  // to round 12.
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  EXPECT_EQ(WEEK, Value(12));
}

}  // namespace
