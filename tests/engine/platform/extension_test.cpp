// The extension mechanism: the initialiser and its record, the extension-function call form,
// and the maps an extension posts as asynchronous events.

#include "engine/platform/extension.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// What the fake extension saw.
struct Seen {
  int initialisations = 0;
  const YYRunnerInterface* record = nullptr;
  uint64_t size = 0;
  // Starts at -1, so an echo that never ran can't be mistaken for one called with zero arguments.
  int argc = -1;
  // Kept after the call has returned, so the tests can run the record's getters over the arguments
  // afterwards.
  std::vector<RValue> args;
  CInstance* self = nullptr;
};
Seen g_seen;
// The fakes reach the engine through this record alone and use it without a null check, so
// fake_init must have run before fake_echo or fake_post is called.
const YYRunnerInterface* g_runner = nullptr;

extern "C" void fake_init(const YYRunnerInterface* record, uint64_t size) {
  ++g_seen.initialisations;
  g_seen.record = record;
  g_seen.size = size;
  g_runner = record;
}

// Keeps its arguments and answers the kind its first argument asks for.
extern "C" void fake_echo(RValue& result, CInstance* self, CInstance*, int argc, RValue* args) {
  g_seen.argc = argc;
  g_seen.args.assign(args, args + argc);
  g_seen.self = self;
  // Any other value, such as the 0 the tests pass, leaves the result untouched, and the caller
  // then reads it as undefined.
  const double what = g_runner->YYGetReal(args, 0);
  if (what == 1) {
    result.kind = RValueKind::real;
    result.real = 2.5;
  } else if (what == 2) {
    g_runner->YYCreateString(&result, "first");  // replaced: the first copy is freed
    // Argument 1 may be missing: the getter then gives null, and the string made from null is the
    // empty one. The call with Value(2) alone takes this path.
    g_runner->YYCreateString(&result, g_runner->YYGetString(args, 1));
  } else if (what == 3) {
    result.kind = RValueKind::pointer;
    result.ptr = g_runner->YYGetPtr(args, 1);
  }
}

// Posts one event of the type its first argument gives, with a text, a real and a refused
// repeat of the text's key.
extern "C" void fake_post(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const YYRunnerInterface& r = *g_runner;
  const int map = r.CreateDsMap();
  result.kind = RValueKind::real;
  // The result is 1 if both good entries are taken and all three bad ones refused: a repeated key,
  // a null text and a map id that was never created. The chain stops at the first surprise and
  // gives 0.
  result.real =
      r.DsMapAddString(map, "event_type", "fake_event") && r.DsMapAddDouble(map, "value", -7.25) &&
              !r.DsMapAddDouble(map, "event_type", 1) && !r.DsMapAddString(map, "other", nullptr) &&
              !r.DsMapAddDouble(map + 1000, "value", 1)
          ? 1
          : 0;
  // The map is posted whatever the checks above gave, and its event number is the caller's: 70
  // arrives as social, 75 as system, 12345 nowhere.
  r.CreateAsyncEventWithDSMap(map, static_cast<int>(r.YYGetReal(args, 0)));
}

// Plays the part of a shared library's symbol lookup: a known name gives the function's address,
// any other gives null.
void* fake_resolver(const char* name) {
  const std::string n = name;
  if (n == "YYExtensionInitialise") return reinterpret_cast<void*>(&fake_init);
  if (n == "fake_echo") return reinterpret_cast<void*>(&fake_echo);
  if (n == "fake_post") return reinterpret_cast<void*>(&fake_post);
  return nullptr;
}

class o_ext_listener : public Instance {
 public:
  std::vector<std::string> got;
  // Turns the event's map into one line, for example "social event_type=string:fake_event
  // value=number:-7.25". It reads async_load(), so it belongs inside an event handler.
  void record(const char* kind) {
    std::string line = kind;
    const Value m = async_load();
    for (const std::string& key : struct_get_names_list(m)) {
      line += " " + key + "=" + typeof_(m[key]) + ":" + string(m[key]);
    }
    got.push_back(line);
  }
  void on_async_social() override { record("social"); }
  void on_async_system() override { record("system"); }
};

class Extension : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    // The old records must go before the extension is made, because making it already runs
    // fake_init, which fills both globals.
    g_seen = Seen();
    g_runner = nullptr;
    extension = detail::extension_from_resolver(fake_resolver);
  }
  void TearDown() override {
    detail::extension_unload(extension);
    engine_reset();
  }
  o_ext_listener& listener() {
    // The static registers the object once for the whole process, while the room is registered and
    // the game started on each call. A test that resets the engine must call this again and drop
    // the old reference.
    static const Value obj = object_register<o_ext_listener>("o_ext_listener");
    room_register("rm_ext", 64, 64);
    game_start();
    return *instance_get<o_ext_listener>(instance_create_depth(0, 0, 0, obj));
  }
  int extension = -1;
};

TEST_F(Extension, TheInitialiserGetsTheWholeRecordOnceBeforeAnyCall) {
  EXPECT_EQ(g_seen.initialisations, 1);
  EXPECT_EQ(g_seen.record, &detail::extension_runner_interface());
  // The size is checked against a literal as well as the engine's own function, so a change in the
  // record's layout fails here.
  EXPECT_EQ(g_seen.size, 800u);
  EXPECT_EQ(detail::extension_runner_interface_size(), 800u);
  const YYRunnerInterface& r = *g_seen.record;
  EXPECT_TRUE(r.DebugConsoleOutput && r.YYGetReal && r.YYGetPtr && r.YYGetString &&
              r.YYCreateString && r.CreateDsMap && r.DsMapAddDouble && r.DsMapAddString &&
              r.CreateAsyncEventWithDSMap);
  // The reserved entries are present but null; they hold the named functions at their offsets in
  // the struct.
  EXPECT_EQ(r.reserved_1_7[0], nullptr);
  EXPECT_EQ(r.reserved_49_97[48], nullptr);
  // The console takes texts as they stand: no format, no line feed added.
  std::vector<std::string> console;
  set_debug_message_sink([&](const std::string& text) { console.push_back(text); });
  r.DebugConsoleOutput("100% done {0} \n ");
  r.DebugConsoleOutput(nullptr);
  // The sink captures the local console by reference, so it has to be removed before the test
  // returns.
  set_debug_message_sink({});
  EXPECT_EQ(console, std::vector<std::string>{"100% done {0} \n "});

  ExtensionCall echo = extension_function(extension, "fake_echo", 3);
  ASSERT_TRUE(echo);
  extension_call(echo, {Value(0)});
  extension_call(echo, {Value(0)});
  EXPECT_EQ(g_seen.initialisations, 1);
  EXPECT_FALSE(extension_function(extension, "fake_missing", 0));
  // An extension number that was never given out yields an empty call, just like an unknown name.
  EXPECT_FALSE(extension_function(extension + 100, "fake_echo", 0));
  EXPECT_EQ(extension_load("/nonexistent/libnothing.so"), -1);
}

TEST_F(Extension, ArgumentsAndResultsCrossInTheCallForm) {
  ExtensionCall echo = extension_function(extension, "fake_echo", 6);
  int window = 0;
  const Value text = "d\xc3\xa9j\xc3\xa0";
  EXPECT_EQ(extension_call(echo, {Value(1), text, Value::pointer(&window), Value(true),
                                  Value::int64(1LL << 40)}),
            Value(2.5));
  ASSERT_EQ(g_seen.argc, 6);  // the declared count, the missing last one undefined
  const std::vector<RValueKind> kinds = {RValueKind::real,    RValueKind::string,
                                         RValueKind::pointer, RValueKind::boolean,
                                         RValueKind::int64,   RValueKind::undefined};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(g_seen.args[i].kind, kinds[i]) << i;
  const RValue* a = g_seen.args.data();
  // The getters don't convert texts or pointers: asking for the wrong kind gives null. YYGetReal
  // does read booleans and int64 values, and gives 0 for a string or undefined.
  EXPECT_STREQ(g_runner->YYGetString(a, 1), text.str().c_str());
  EXPECT_EQ(g_runner->YYGetString(a, 0), nullptr);
  EXPECT_EQ(g_runner->YYGetPtr(a, 2), &window);
  EXPECT_EQ(g_runner->YYGetPtr(a, 0), nullptr);
  EXPECT_EQ(g_runner->YYGetReal(a, 3), 1);
  // 2 to the 40th doesn't fit in 32 bits but is exact in a double, so a narrowing on the way would
  // show.
  EXPECT_EQ(g_runner->YYGetReal(a, 4), static_cast<double>(1LL << 40));
  EXPECT_EQ(g_runner->YYGetReal(a, 1), 0);
  EXPECT_EQ(g_runner->YYGetReal(a, 5), 0);

  const Value answer = extension_call(echo, {Value(2), text});
  EXPECT_TRUE(answer.is_string());
  EXPECT_EQ(answer, text);
  EXPECT_EQ(extension_call(echo, {Value(2)}), Value(""));  // a null text reads as ""
  const Value ptr = extension_call(echo, {Value(3), Value::pointer(&window)});
  EXPECT_TRUE(ptr.is_ptr());
  EXPECT_EQ(ptr.raw_pointer(), &window);
  EXPECT_TRUE(extension_call(echo, {Value(0)}).is_undefined());  // nothing written
  // The second member is the declared argument count: two arguments for a count of one throw
  // instead of losing the extra one.
  EXPECT_THROW(extension_call(ExtensionCall{echo.function, 1}, {Value(0), Value(0)}), EngineThrow);
  EXPECT_TRUE(extension_call(ExtensionCall{}, {Value(1)}).is_undefined());
}

TEST_F(Extension, PostedMapsArriveAsTheirEventAtEveryInstance) {
  o_ext_listener& l = listener();
  ExtensionCall post = extension_function(extension, "fake_post", 1);
  EXPECT_EQ(extension_call(post, {Value(70)}), Value(1));
  EXPECT_EQ(extension_call(post, {Value(75)}), Value(1));
  EXPECT_EQ(extension_call(post, {Value(12345)}), Value(1));  // no such event: dropped
  // From another thread, as a listener thread of an extension posts.
  std::thread([&] { extension_call(post, {Value(70)}); }).join();
  // Posting only queues the map; the handlers run inside game_frame(), in the order of the posts.
  EXPECT_TRUE(l.got.empty());
  game_frame();
  const std::string entries = " event_type=string:fake_event value=number:-7.25";
  EXPECT_EQ(l.got,
            (std::vector<std::string>{"social" + entries, "system" + entries, "social" + entries}));
  game_frame();
  EXPECT_EQ(l.got.size(), 3u);  // each map is delivered once

  // Posted but not yet handed on: a reset drops it.
  extension_call(post, {Value(70)});
  engine_reset();
  o_ext_listener& again = listener();
  game_frame();
  EXPECT_TRUE(again.got.empty());
}

TEST_F(Extension, ALibraryLoadsOnceByItsPath) {
  const int a = extension_load("libm.so.6");
  ASSERT_GE(a, 0);
  EXPECT_EQ(extension_load("libm.so.6"), a);
  EXPECT_NE(a, extension);
  EXPECT_FALSE(extension_function(a, "fake_echo", 0));
  detail::extension_unload(a);
  // libm does have a cos, so the empty answer comes from the unloading and not from a missing
  // name.
  EXPECT_FALSE(extension_function(a, "cos", 0));
}

}  // namespace
