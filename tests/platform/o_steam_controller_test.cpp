// The Steam controller against the Steam layer's stand-in: start-up, the frame pump, Steam Deck
// docking, session tickets, Steam's asynchronous events and game end.

#include "src/platform/o_steam_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "engine/core/buffer.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/startup/init_qlory.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_parse.h"

using namespace engine;
using namespace skirmada;

namespace {

class SteamController : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_steam_test", 640, 480));
    trellaneframes_unit_start();
    // The probe element exists to receive "resolution_change". Its callback counts the calls,
    // which is how the docking tests see that the display was redone.
    tl_parse(struct_create({{"id", "probe"}}));
    tl_callback_register("probe", "resolution_change", "count",
                         function_value([this](const Value&, Args) {
                           ++resolution_sets_;
                           return Value();
                         }));
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
    platform_set_os_type(os_windows);
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it is removed before anything else can print
    // into an object that is about to go away.
    set_debug_message_sink({});
    ECHO_ENABLED = false;
    steam_layer_stand_in(std::nullopt);
    platform_set_os_type(undefined);
    engine_reset();
  }
  // A controller over the stand-in, which is cleared of the create event's calls.
  o_steam_controller& create(SteamStandIn steam = {}) {
    steam_layer_stand_in(std::move(steam));
    const Value id = instance_create_depth(0, 0, 0, o_steam_controller_object());
    calls().clear();
    lines_.clear();
    return *instance_get<o_steam_controller>(id);
  }
  static std::vector<std::string>& calls() {
    return const_cast<SteamStandIn&>(*steam_layer_stand_in_get()).calls;
  }
  static SteamStandIn& steam() { return const_cast<SteamStandIn&>(*steam_layer_stand_in_get()); }
  // This only queues the event. Unlike a direct call, nothing changes until the test runs a frame.
  static void post(Value event) { async_post(Value(all), AsyncKind::Steam, std::move(event)); }
  bool printed(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  std::vector<std::string> lines_;
  int resolution_sets_ = 0;
};

TEST_F(SteamController, WithoutSteamItStartsAndNeverPumps) {
  steam_layer_stand_in(SteamStandIn{});
  // Set to false first so that the later check proves the create event itself turns it on.
  steam_using_gamepad_api = false;
  instance_create_depth(0, 0, 0, o_steam_controller_object());
  // Input and callbacks are set up even though the initialization reported 0; a failed start does
  // not cut the sequence short.
  EXPECT_EQ(steam_layer_stand_in_get()->calls,
            (std::vector<std::string>{"init", "input_init false", "enable_callbacks"}));
  EXPECT_EQ(lines_, std::vector<std::string>{"Steam initialization: 0"});
  EXPECT_TRUE(steam_using_gamepad_api == Value(true));
  game_frames(3);
  // Not initialised, not a Steam Deck: no update, no battery question.
  EXPECT_EQ(steam_layer_stand_in_get()->calls.size(), 3u);
  EXPECT_TRUE(steam_using_gamepad_api == Value(true));
}

TEST_F(SteamController, TheEnginesSteamReportsThatItDoesNotCarryTheGamepads) {
  instance_create_depth(0, 0, 0, o_steam_controller_object());
  EXPECT_TRUE(steam_using_gamepad_api == Value(true));
  // The create event assumes true until Steam answers. One frame later the engine's Steam has
  // answered that it does not carry the gamepads, and the flag drops to false.
  game_frames(1);
  EXPECT_TRUE(steam_using_gamepad_api == Value(false));
  // Steam's own answer again, the other way.
  post(struct_create(
      {{"event_type", "steam_input_configuration_loaded"}, {"uses_steam_gamepad_api", true}}));
  game_frames(1);
  EXPECT_TRUE(steam_using_gamepad_api == Value(true));
}

TEST_F(SteamController, AnInitialisedSteamIsPumpedEveryFrame) {
  create(SteamStandIn{.initialised = true});
  game_frames(3);
  EXPECT_EQ(calls(), (std::vector<std::string>{"update", "update", "update"}));
}

TEST_F(SteamController, DockingASteamDeckRedoesTheDisplayOnEachFlip) {
  // A battery reading of 255 counts as docked, while 80 and 40 in these tests do not. The
  // controller starts undocked, so a Deck that is already docked still flips on its first frame
  // and redoes the display once.
  o_steam_controller& c = create(SteamStandIn{.steam_deck = true, .battery_power = 255});
  EXPECT_FALSE(static_cast<bool>(c.docked));
  game_frames(1);
  EXPECT_TRUE(static_cast<bool>(c.docked));
  EXPECT_EQ(resolution_sets_, 1);
  game_frames(3);
  EXPECT_EQ(resolution_sets_, 1);
  steam().battery_power = 80;
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(c.docked));
  EXPECT_EQ(resolution_sets_, 2);
  // Asked once a step, every step.
  EXPECT_EQ(calls(), std::vector<std::string>(6, "battery_power"));
}

TEST_F(SteamController, AnUndockedDeckAtStartStaysUndocked) {
  o_steam_controller& c = create(SteamStandIn{.steam_deck = true, .battery_power = 40});
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(c.docked));
  // The reading agrees with the undocked starting state, so there is no flip and the display is
  // left alone.
  EXPECT_EQ(resolution_sets_, 0);
}

TEST_F(SteamController, ATicketIsRequestedAnsweredAndReplaced) {
  o_steam_controller& c =
      create(SteamStandIn{.ticket_handle = 7, .ticket_bytes = {0, 15, 160, 255}});
  // No ticket held: nothing to cancel, nothing printed.
  c.steam_query_session_token();
  EXPECT_EQ(calls(), std::vector<std::string>{"get_auth_session_ticket"});
  EXPECT_TRUE(lines_.empty());
  EXPECT_FALSE(static_cast<bool>(c.query_complete));
  // The handle is copied because the second request replaces the field, and the test must later
  // show that this very buffer was freed.
  const Value first = c.auth_ticket_buffer;
  ASSERT_TRUE(buffer_exists(real(first)));
  EXPECT_EQ(c.auth_ticket_token, Value(""));
  game_frames(1);
  EXPECT_TRUE(static_cast<bool>(c.query_complete));
  EXPECT_EQ(c.auth_ticket_handle, Value(7));
  // Each byte becomes two hex digits: 0 gives 00, 15 gives 0f, 160 gives a0 and 255 gives ff.
  EXPECT_EQ(c.auth_ticket_token, Value("000fa0ff"));
  EXPECT_EQ(c.auth_ticket_buffer, first);  // kept while the ticket is ready
  // A new request drops the ready ticket at once and waits for the answer.
  steam().ticket_answered = false;
  c.steam_query_session_token();
  EXPECT_TRUE(printed("Invalidating old Steam session ticket."));
  // The held ticket, handle 7, is cancelled before the new one is requested. The first request had
  // nothing to cancel, so only one cancel appears.
  EXPECT_EQ(calls(), (std::vector<std::string>{"get_auth_session_ticket", "cancel_auth_ticket 7",
                                               "get_auth_session_ticket"}));
  EXPECT_FALSE(buffer_exists(real(first)));
  EXPECT_EQ(c.auth_ticket_token, Value(""));
  EXPECT_EQ(c.auth_ticket_handle, Value(0));
  EXPECT_FALSE(static_cast<bool>(c.query_complete));
  // Without an answer the query stays open over these five frames; waiting alone does not complete
  // it.
  game_frames(5);
  EXPECT_FALSE(static_cast<bool>(c.query_complete));
}

TEST_F(SteamController, AHandleThatIsNoNumberAboveZeroIsAFailedTicket) {
  // The text "7" and the value true are in the list because loose conversion would turn both into
  // positive numbers. The handle has to be a real number above zero.
  const Value handles[] = {Value(0), Value(-3), Value("7"), Value(true), undefined};
  for (const Value& h : handles) {
    SCOPED_TRACE(string(h));
    o_steam_controller& c = create(SteamStandIn{.ticket_handle = h, .ticket_bytes = {1, 2}});
    c.steam_query_session_token();
    // Read before the frame runs, because the failure sets the field to -1 and the buffer could
    // then no longer be checked as freed.
    const Value buffer = c.auth_ticket_buffer;
    game_frames(1);
    EXPECT_TRUE(printed("Steam ticket retrieval failed."));
    EXPECT_TRUE(static_cast<bool>(c.query_complete));
    EXPECT_EQ(c.auth_ticket_token, Value(""));
    EXPECT_EQ(c.auth_ticket_handle, Value(0));
    EXPECT_EQ(c.auth_ticket_buffer, Value(-1));
    EXPECT_FALSE(buffer_exists(real(buffer)));
    instance_destroy(c.id);
  }
}

TEST_F(SteamController, TheEnginesSteamFailsEveryTicket) {
  const Value id = instance_create_depth(0, 0, 0, o_steam_controller_object());
  auto* c = instance_get<o_steam_controller>(id);
  c->steam_query_session_token();
  // No buffer is held even before the answer, but the failure message and the completed query
  // still come through the event a frame later.
  EXPECT_EQ(c->auth_ticket_buffer, Value(-1));
  game_frames(1);
  EXPECT_TRUE(printed("Steam ticket retrieval failed."));
  EXPECT_TRUE(static_cast<bool>(c->query_complete));
  EXPECT_EQ(c->auth_ticket_token, Value(""));
}

TEST_F(SteamController, EventsWithoutATypeOrOfAnotherTypeChangeNothing) {
  o_steam_controller& c = create();
  steam_using_gamepad_api = true;
  // This event has a handle but no event type, so the handle must not be taken over.
  post(struct_create({{"auth_ticket_handle", 7}}));
  game_frames(1);
  EXPECT_TRUE(lines_.empty());  // echo is off
  ECHO_ENABLED = true;
  post(struct_create({{"auth_ticket_handle", 7}}));
  // It carries the gamepad field with the opposite value, but under another type. The global must
  // stay true, which shows that the type is checked before the field is read.
  post(struct_create({{"event_type", "overlay_activated"}, {"uses_steam_gamepad_api", false}}));
  game_frames(1);
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[0].find("Steam async event"), std::string::npos);
  EXPECT_NE(lines_[0].find("auth_ticket_handle"), std::string::npos);
  EXPECT_EQ(c.auth_ticket_handle, Value(0));
  // A controller that has not asked for a ticket counts as complete, so a caller that waits on
  // this flag must start the query first.
  EXPECT_TRUE(static_cast<bool>(c.query_complete));
  EXPECT_TRUE(steam_using_gamepad_api == Value(true));
}

TEST_F(SteamController, BinaryToHexWritesTheHighDigitFirst) {
  o_steam_controller& c = create();
  const double bytes = buffer_create_from_bytes({0, 15, 160, 255, 9});
  // The position is moved to 2 to show that the conversion starts from the beginning anyway. It
  // leaves the position at the end, 5 for these five bytes.
  buffer_seek(bytes, buffer_seek_start, 2);
  EXPECT_EQ(c.binary_to_hex(bytes), Value("000fa0ff09"));
  EXPECT_EQ(buffer_tell(bytes), 5);
  const double empty = buffer_create_from_bytes({});
  EXPECT_EQ(c.binary_to_hex(empty), Value(""));
  buffer_delete(empty);
  // A deleted buffer and the handle -1 both give an empty string instead of an error, the same
  // result as an existing buffer with no bytes.
  EXPECT_EQ(c.binary_to_hex(empty), Value(""));
  EXPECT_EQ(c.binary_to_hex(-1), Value(""));
  buffer_delete(bytes);
}

TEST_F(SteamController, GameEndMarksTheTimelineAndShutsSteamDownEvenWithoutSteam) {
  o_steam_controller& c = create();
  c.steam_query_session_token();
  game_frames(1);
  calls().clear();
  game_end();
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "timeline_add_event steam_x|game_end|Game exited|10|-1|5|2", "shutdown"}));
}

TEST_F(SteamController, ASecondControllerReplacesTheFirstAndStartsSteamAgain) {
  const o_steam_controller& first = create();
  // The id is copied now because the reference ends when the second controller removes the first.
  const Value first_id = first.id;
  const Value second = instance_create_depth(0, 0, 0, o_steam_controller_object());
  EXPECT_FALSE(instance_exists(first_id));
  EXPECT_TRUE(instance_exists(second));
  EXPECT_EQ(instance_number(o_steam_controller_object()), 1);
  // The new controller goes through the full start sequence again. The list has no "shutdown", so
  // replacing a controller does not close Steam in between.
  EXPECT_EQ(calls(), (std::vector<std::string>{"init", "input_init false", "enable_callbacks"}));
  EXPECT_TRUE(object_get_persistent(o_steam_controller_object()));
}

}  // namespace
