/*
 * Drives the asynchronous dialogs without a user: a hook supplies the answers, and two listener
 * instances record the async event that each answer raises. A request gets its id at once, but its
 * event reaches the instances only when a game frame runs, so the tests call game_frame() before
 * they look at the records. Each recorded entry has the form id|status|result, which lets one
 * string comparison cover the whole event map. The blocking get_string takes its answer from the
 * same hook and raises no event.
 */
#include "engine/io/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

class o_dt_listener : public Instance {
 public:
  std::vector<std::string> got;
  void on_async_dialog() override {
    Value m = async_load();
    got.push_back(string(m["id"]) + "|" + string(m["status"]) + "|" + string(m["result"]));
  }
};

// The function-local static registers the object on the first call only; later tests reuse the
// same value although the engine is reset between them.
Value listener_obj() {
  static const Value v = object_register<o_dt_listener>("o_dt_listener");
  return v;
}

class DialogTest : public ::testing::Test {
 protected:
  // The object and the room are registered before game_start(), and the instances are created
  // after it, once there is a running room to hold them.
  void SetUp() override {
    engine_reset();
    listener_obj();
    room_register("rm_dialog", 640, 480);
    game_start();
    a = instance_get<o_dt_listener>(instance_create_depth(0, 0, 0, listener_obj()));
    b = instance_get<o_dt_listener>(instance_create_depth(0, 0, 0, listener_obj()));
  }
  void TearDown() override {
    // A hook may capture locals of the test body by reference, so it must not outlive the test.
    dialog_set_answer_hook({});
    engine_reset();
  }
  o_dt_listener* a = nullptr;
  o_dt_listener* b = nullptr;
};

// Formats an id through Value, the same text conversion the listener applies to the id in the
// event map.
std::string id_text(double id) { return string(Value(id)); }

TEST_F(DialogTest, AnAnswerFromTheHookArrivesAsOneEventForEveryInstance) {
  std::vector<DialogRequest> asked;
  dialog_set_answer_hook([&](const DialogRequest& r) -> std::optional<DialogAnswer> {
    asked.push_back(r);
    return DialogAnswer{true, "7"};
  });
  double id = get_string_async("Input round number to jump to.", 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, DialogRequest::Kind::String);
  EXPECT_EQ(asked[0].id, id);
  EXPECT_EQ(asked[0].message, "Input round number to jump to.");
  // The numeric default 1 reaches the hook as the text "1".
  EXPECT_EQ(asked[0].fallback, "1");
  EXPECT_TRUE(a->got.empty());  // delivered between frames
  game_frame();
  const std::vector<std::string> one{id_text(id) + "|true|7"};
  EXPECT_EQ(a->got, one);
  EXPECT_EQ(b->got, one);
  // Two more frames show that the answer is delivered once and not repeated.
  game_frames(2);
  EXPECT_EQ(a->got, one);
}

TEST_F(DialogTest, WhoAnswersWhat) {
  struct Case {
    const char* name;
    DialogHook hook;
    const char* message_event;  // status|result of show_message_async
    const char* string_event;   // of get_string_async
    const char* blocking;       // get_string's answer
  };
  const std::vector<Case> cases = {
      {"no hook, headless: dismissed", {}, "false|", "false|", ""},
      {"the hook confirms",
       [](const DialogRequest& r) -> std::optional<DialogAnswer> {
         return DialogAnswer{true, r.kind == DialogRequest::Kind::String ? "typed" : "ignored"};
       },
       "true|", "true|typed", "typed"},
      {"the hook dismisses, its text is dropped",
       [](const DialogRequest&) -> std::optional<DialogAnswer> {
         return DialogAnswer{false, "typed"};
       },
       "false|", "false|", ""},
      {"the hook leaves it to the engine",
       [](const DialogRequest&) -> std::optional<DialogAnswer> { return std::nullopt; }, "false|",
       "false|", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same two instances serve every case, so entries from the previous case have to go first.
    a->got.clear();
    dialog_set_answer_hook(c.hook);
    double m = show_message_async("Reset initiated.");
    double s = get_string_async("Bug report title", "");
    EXPECT_EQ(get_string("Screenshot Name", ""), c.blocking);
    EXPECT_GT(s, m);
    game_frame();
    // Exactly two entries are expected, in the order of the requests. With the confirming hook
    // these are m|true| and s|true|typed: a message has no result even though the hook returned
    // "ignored" for it.
    EXPECT_EQ(a->got, (std::vector<std::string>{id_text(m) + "|" + c.message_event,
                                                id_text(s) + "|" + c.string_event}));
  }
}

TEST_F(DialogTest, IdsAreNeverReused) {
  double first = show_message_async("one");
  // A full reset in between must not restart the numbering, or a late answer could match a newer
  // request.
  engine_reset();
  double second = get_string_async("two", "");
  EXPECT_GE(first, 1);
  EXPECT_GT(second, first);
}

}  // namespace
