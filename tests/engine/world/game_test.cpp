#include "engine/world/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace engine {
inline void PrintTo(const Value& v, std::ostream* os) { *os << string(v); }
}  // namespace engine

namespace {

std::vector<std::string> g_log;

class o_gt_probe : public Instance {
 public:
  Value name = "?";
  void note(const std::string& what) { g_log.push_back(string(name) + ":" + what); }
  void on_begin_step() override { note("begin_step"); }
  void on_step() override { note("step"); }
  void on_end_step() override { note("end_step"); }
  void on_alarm(int n) override { note("alarm" + std::to_string(n)); }
  void on_draw_begin() override { note("draw_begin"); }
  void on_draw() override { note("draw"); }
  void on_draw_end() override { note("draw_end"); }
  void on_draw_gui_begin() override { note("gui_begin"); }
  void on_draw_gui() override { note("gui"); }
  void on_draw_gui_end() override { note("gui_end"); }
  void on_destroy() override { note("destroy"); }
  void on_clean_up() override { note("clean_up"); }
  void on_game_end() override { note("game_end"); }
};

// A probe that acts in its step, as a scripted test tells it to.
class o_gt_actor : public o_gt_probe {
 public:
  std::function<void(o_gt_actor&)> act;
  void on_step() override {
    o_gt_probe::on_step();
    if (act) act(*this);
    note("step_done");
  }
};

class o_gt_async : public Instance {
 public:
  std::vector<std::string> got;
  void on_async_http() override { got.push_back("http:" + string(async_load()["id"])); }
  void on_async_save_load() override {
    got.push_back("save_load:" + string(async_load()["status"]));
  }
  void on_async_system() override { got.push_back("system:" + string(async_load()["event_type"])); }
  void on_async_dialog() override { got.push_back("dialog:" + string(async_load()["result"])); }
  void on_step() override { got.push_back("step"); }
};

class o_gt_thrower : public Instance {
 public:
  Value what;
  void on_step() override {
    if (!what.is_undefined()) throw_value(what);
    runtime_error("the step failed");
  }
};

class o_gt_ticker : public Instance {
 public:
  int fired = 0;
  void on_create() override { alarm[0] = 2; }
  void on_alarm(int) override {
    ++fired;
    alarm[0] = 2;
  }
};

class o_gt_mover : public Instance {
 public:
  std::vector<double> seen;
  void on_begin_step() override { seen.push_back(x); }
  void on_step() override { seen.push_back(x); }
  void on_end_step() override { seen.push_back(x); }
  void on_draw() override { seen.push_back(x); }
};

class o_gt_plain : public Instance {};

class o_gt_chain : public Instance {
 public:
  std::vector<std::string> got;
  void on_async_dialog() override {
    got.push_back(string(async_load()["result"]));
    if (got.size() == 1) async_post(id, AsyncKind::Dialog, struct_create({{"result", "two"}}));
  }
};

Value probe_obj() {
  static const Value v =
      object_register<o_gt_probe>("o_gt_probe", {.vars = {ENGINE_VAR(o_gt_probe, name)}});
  return v;
}
Value actor_obj() {
  probe_obj();
  static const Value v = object_register<o_gt_actor, o_gt_probe>("o_gt_actor");
  return v;
}
Value async_obj() {
  static const Value v = object_register<o_gt_async>("o_gt_async");
  return v;
}
Value thrower_obj() {
  static const Value v = object_register<o_gt_thrower>(
      "o_gt_thrower", {.internal = {ENGINE_INTERNAL(o_gt_thrower, what)}});
  return v;
}

Value probe(const char* name, double depth = 0) {
  return instance_create_depth(0, 0, depth, probe_obj(), struct_create({{"name", name}}));
}
o_gt_actor& actor(const char* name, std::function<void(o_gt_actor&)> act, double depth = 0) {
  Value id = instance_create_depth(0, 0, depth, actor_obj(), struct_create({{"name", name}}));
  auto* a = instance_get<o_gt_actor>(id);
  a->act = std::move(act);
  return *a;
}

std::vector<std::string> only(const std::vector<std::string>& log,
                              const std::vector<std::string>& events) {
  std::vector<std::string> out;
  for (auto& s : log) {
    std::string ev = s.substr(s.find(':') + 1);
    if (std::find(events.begin(), events.end(), ev) != events.end()) out.push_back(s);
  }
  return out;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    g_log.clear();
    actor_obj();
    async_obj();
    thrower_obj();
    object_register<o_gt_ticker>("o_gt_ticker");
    object_register<o_gt_mover>("o_gt_mover");
    object_register<o_gt_plain>("o_gt_plain");
    object_register<o_gt_chain>("o_gt_chain");
    room_register("rm_test", 640, 480);
    game_start();
  }
  void TearDown() override { engine_reset(); }
};

}  // namespace

TEST_F(GameTest, EventOrderWithinAFrame) {
  Value a = probe("a", 10);
  Value b = probe("b", 20);
  Value c = probe("c", 10);
  instance_get(b)->alarm[0] = 1;
  instance_get(c)->visible = false;
  game_frame();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{
                "a:begin_step", "b:begin_step", "c:begin_step", "b:alarm0", "a:step", "b:step",
                "c:step", "a:end_step", "b:end_step", "c:end_step",
                // drawing by depth, larger first; equal depths in creation order;
                // an invisible instance draws nothing
                "b:draw_begin", "a:draw_begin", "b:draw", "a:draw", "b:draw_end", "a:draw_end",
                "b:gui_begin", "a:gui_begin", "b:gui", "a:gui", "b:gui_end", "a:gui_end"}));
  EXPECT_EQ(game_frame_count(), 1);
}

TEST_F(GameTest, DestroyInsideAStep) {
  probe("first");
  o_gt_actor* victim = nullptr;
  actor("killer", [&](o_gt_actor& me) {
    if (victim) instance_destroy(victim->id);
    instance_destroy();  // itself: the rest of its step still runs
    me.note("after_destroy");
  });
  victim = &actor("victim", nullptr);
  game_frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{
                       "first:begin_step", "killer:begin_step", "victim:begin_step", "first:step",
                       "killer:step", "victim:destroy", "victim:clean_up", "killer:destroy",
                       "killer:clean_up", "killer:after_destroy", "killer:step_done",
                       "first:end_step", "first:draw_begin", "first:draw", "first:draw_end",
                       "first:gui_begin", "first:gui", "first:gui_end"}));
  g_log.clear();
  game_frame();
  EXPECT_EQ(only(g_log, {"clean_up", "destroy", "step"}), std::vector<std::string>{"first:step"});
  EXPECT_EQ(detail::instance_storage_size(), 1u);  // freed at the end of the frame
}

TEST_F(GameTest, InstancesCreatedInAStepMissItButGetTheRestOfTheFrame) {
  actor("maker", [](o_gt_actor& me) {
    if (instance_number(actor_obj()) == 1) {
      Value made = instance_create_depth(0, 0, 0, probe_obj(), struct_create({{"name", "made"}}));
      EXPECT_TRUE(instance_exists(made));
    }
    (void)me;
  });
  game_frame();
  EXPECT_EQ(
      only(g_log, {"begin_step", "step", "end_step", "draw", "gui_end"}),
      (std::vector<std::string>{"maker:begin_step", "maker:step", "maker:end_step", "made:end_step",
                                "maker:draw", "made:draw", "maker:gui_end", "made:gui_end"}));
}

TEST_F(GameTest, AlarmsCountDownAndFire) {
  struct Case {
    const char* name;
    double set;
    std::vector<int> fires_at;  // frames (1-based) at which the alarm fires
  };
  const Case cases[] = {
      {"three frames", 3, {3}},    {"one frame", 1, {1}}, {"fraction", 1.5, {2}},
      {"zero never fires", 0, {}}, {"off", -1, {}},
  };
  for (const Case& c : cases) {
    engine_reset();
    room_register("rm_test", 640, 480);
    g_log.clear();
    Value p = probe("p");
    instance_get(p)->alarm[5] = c.set;
    std::vector<int> fired;
    for (int f = 1; f <= 5; ++f) {
      g_log.clear();
      game_frame();
      if (!only(g_log, {"alarm5"}).empty()) fired.push_back(f);
    }
    EXPECT_EQ(fired, c.fires_at) << c.name;
  }
}

TEST_F(GameTest, AnAlarmCanRearmItself) {
  Value obj = object_of<o_gt_ticker>();
  auto* t = instance_get<o_gt_ticker>(instance_create_depth(0, 0, 0, obj));
  game_frames(7);
  EXPECT_EQ(t->fired, 3);  // frames 2, 4 and 6
  EXPECT_EQ(t->alarm[0], 1);
}

TEST_F(GameTest, MotionAndAnimation) {
  instance_set_sprite_hook([](const Value& s, SpriteFacts& f) {
    f.frames = 4;
    f.speed = s.number() == 1 ? 30 : 0.5;
    f.speed_per_game_frame = s.number() != 1;
    return true;
  });
  Value a = probe("a");
  Instance& i = *instance_get(a);
  i.x = 10;
  i.speed = 3;
  i.direction = 0;
  i.friction = 1;
  i.sprite_index = Value::ref(RefType::Sprite, 0);
  game_frame();
  // Friction first: 3 becomes 2, then the move.
  EXPECT_EQ(i.x, 12);
  EXPECT_EQ(i.xprevious, 10);
  EXPECT_EQ(i.image_index, 0.5);
  game_frame();
  game_frame();
  EXPECT_EQ(i.x, 13);  // 12 + 1 + 0: friction never goes past 0
  EXPECT_EQ(i.speed, 0);
  EXPECT_EQ(i.image_index, 1.5);
  for (int k = 0; k < 6; ++k) game_frame();
  EXPECT_EQ(i.image_index, 0.5);  // 4.5 wraps into [0, 4)

  i.friction = 0;
  i.gravity = 0.5;
  i.x = 0;
  i.y = 0;
  game_frame();
  game_frame();
  EXPECT_EQ(i.x, 0);
  EXPECT_EQ(i.y, 1.5);  // 0.5 then 1.0 downward
  EXPECT_EQ(i.vspeed, 1);
  EXPECT_EQ(i.direction, 270);

  // A sprite speed in frames per second is divided by the game speed.
  i.gravity = 0;
  i.image_index = 0;
  i.sprite_index = Value::ref(RefType::Sprite, 1);
  game_frame();
  EXPECT_DOUBLE_EQ(i.image_index, 0.5);
  i.image_speed = -1;
  game_frame();
  game_frame();
  EXPECT_DOUBLE_EQ(i.image_index, 3.5);  // backwards wraps too
  instance_set_sprite_hook(nullptr);
}

TEST_F(GameTest, MotionHappensBetweenStepAndEndStep) {
  Value obj = object_of<o_gt_mover>();
  auto* m = instance_get<o_gt_mover>(instance_create_depth(0, 0, 0, obj));
  m->hspeed = 2;
  game_frame();
  EXPECT_EQ(m->seen, (std::vector<double>{0, 0, 2, 2}));
  EXPECT_EQ(m->xprevious, 0);
}

TEST_F(GameTest, DefaultDrawAndObjectsWithoutAnEvent) {
  Value obj = object_of<o_gt_plain>();
  std::vector<Value> drawn;
  instance_set_default_draw_hook([&](Instance& i) { drawn.push_back(i.id); });
  Value front = instance_create_depth(0, 0, -5, obj);
  Value back = instance_create_depth(0, 0, 5, obj);
  Value bare = instance_create_depth(0, 0, 0, obj);
  Value hidden = instance_create_depth(0, 0, 0, obj);
  for (const Value& v : {front, back, hidden}) {
    instance_get(v)->sprite_index = Value::ref(RefType::Sprite, 2);
  }
  instance_get(hidden)->visible = false;
  instance_get(front)->alarm[0] = 1;
  game_frame();
  // Only instances with a sprite draw it, by depth; an invisible one does not.
  EXPECT_EQ(drawn, (std::vector<Value>{back, front}));
  // Without an alarm event, alarms do not count down.
  EXPECT_EQ(instance_get(front)->alarm[0], 1);
  instance_set_default_draw_hook(nullptr);
  game_frame();
  EXPECT_EQ(drawn.size(), 2u);
  (void)bare;
}

TEST_F(GameTest, AsyncEventsArriveNextFrameAtTheirTarget) {
  Value a = instance_create_depth(0, 0, 0, async_obj());
  Value b = instance_create_depth(0, 0, 0, async_obj());
  auto* pa = instance_get<o_gt_async>(a);
  auto* pb = instance_get<o_gt_async>(b);
  EXPECT_EQ(async_load(), Value());
  async_post(a, AsyncKind::Http, struct_create({{"id", 7}}));
  async_post(b, AsyncKind::SaveLoad, struct_create({{"status", true}}));
  async_post(all, AsyncKind::System, struct_create({{"event_type", "gamepad discovered"}}));
  async_post(Value::ref(RefType::Instance, 999999), AsyncKind::Http, struct_create());
  EXPECT_EQ(async_pending(), 4u);
  EXPECT_TRUE(pa->got.empty());  // nothing before the next frame
  game_frame();
  EXPECT_EQ(pa->got, (std::vector<std::string>{"http:7", "system:gamepad discovered", "step"}));
  EXPECT_EQ(pb->got,
            (std::vector<std::string>{"save_load:true", "system:gamepad discovered", "step"}));
  EXPECT_EQ(async_pending(), 0u);
  EXPECT_EQ(async_load(), Value());  // only valid inside the handler
}

TEST_F(GameTest, AsyncEventsPostedDuringDeliveryWaitAndDeactivatedTargetsKeepTheirs) {
  Value obj = object_of<o_gt_chain>();
  Value a = instance_create_depth(0, 0, 0, obj);
  auto* p = instance_get<o_gt_chain>(a);
  async_post(a, AsyncKind::Dialog, struct_create({{"result", "one"}}));
  game_frame();
  EXPECT_EQ(p->got, std::vector<std::string>{"one"});
  instance_deactivate_object(a);
  game_frame();
  game_frame();
  EXPECT_EQ(p->got, std::vector<std::string>{"one"});
  EXPECT_EQ(async_pending(), 1u);
  instance_activate_object(a);
  game_frame();
  EXPECT_EQ(p->got, (std::vector<std::string>{"one", "two"}));
  // A gone target drops its events.
  async_post(a, AsyncKind::Dialog, struct_create({{"result", "three"}}));
  instance_destroy(a);
  game_frame();
  EXPECT_EQ(async_pending(), 0u);
  EXPECT_THROW(async_post(a, AsyncKind::Dialog, Value(3)), EngineError);
}

TEST_F(GameTest, AsyncPostIsThreadSafe) {
  Value a = instance_create_depth(0, 0, 0, async_obj());
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([a, t] {
      for (int k = 0; k < 250; ++k) {
        async_post(a, AsyncKind::Http, struct_create({{"id", t * 1000 + k}}));
      }
    });
  }
  for (auto& w : workers) w.join();
  game_frame();
  auto* p = instance_get<o_gt_async>(a);
  EXPECT_EQ(p->got.size(), 1001u);  // 1000 responses and one step
}

TEST_F(GameTest, CallLater) {
  Value a = probe("a");
  std::vector<std::string> calls;
  call_later(2, time_source_units_frames, method(a, [&](const Value& self, Args) -> Value {
               calls.push_back("frames@" + std::to_string(game_frame_count()));
               EXPECT_EQ(self_value(), self);  // runs as its instance
               return Value();
             }));
  Value every = call_later(1, time_source_units_frames, function_value([&](const Value&, Args) {
                             calls.push_back("every@" + std::to_string(game_frame_count()));
                             return Value();
                           }),
                           true);
  // Half a second at 60 frames per second is 30 frames.
  call_later(0.5, time_source_units_seconds, function_value([&](const Value&, Args) {
               calls.push_back("seconds@" + std::to_string(game_frame_count()));
               return Value();
             }));
  Value gone = probe("gone");
  call_later(1, time_source_units_frames, method(gone, [&](const Value&, Args) -> Value {
               calls.push_back("gone");
               return Value();
             }));
  instance_destroy(gone);
  game_frames(3);
  call_cancel(every);
  game_frames(30);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"every@1", "frames@2", "every@2", "every@3", "seconds@30"}));
  EXPECT_THROW(call_later(1, time_source_units_frames, Value(3)), EngineError);
  EXPECT_THROW(call_later(1, 7, function_value([](const Value&, Args) { return Value(); })),
               EngineError);
}

TEST_F(GameTest, SpeedDeltaTimeAndFps) {
  EXPECT_EQ(game_get_speed(gamespeed_fps), 60);
  EXPECT_DOUBLE_EQ(game_get_speed(gamespeed_microseconds), 1e6 / 60);
  game_frame();
  EXPECT_DOUBLE_EQ(delta_time(), 1e6 / 60);
  EXPECT_EQ(fps(), 0);  // not measured yet
  game_frames(59);
  EXPECT_EQ(fps(), 60);
  game_set_speed(20000, gamespeed_microseconds);
  EXPECT_EQ(room_speed(), 50);
  game_frame();
  EXPECT_DOUBLE_EQ(delta_time(), 20000);
  game_frames(50);
  EXPECT_EQ(fps(), 50);
  EXPECT_GT(fps_real(), 0);
  EXPECT_THROW(game_set_speed(0, gamespeed_fps), EngineError);
}

TEST_F(GameTest, GameEndRunsGameEndAndCleanUpAndStopsTheLoop) {
  probe("a");
  actor("quitter", [](o_gt_actor&) { game_end(3); });
  EXPECT_FALSE(game_frame());
  EXPECT_EQ(only(g_log, {"end_step", "gui_end", "game_end", "clean_up", "destroy"}),
            (std::vector<std::string>{"a:end_step", "quitter:end_step", "a:gui_end",
                                      "quitter:gui_end", "a:game_end", "quitter:game_end",
                                      "a:clean_up", "quitter:clean_up"}));
  EXPECT_TRUE(game_ended());
  EXPECT_EQ(game_exit_code(), 3);
  EXPECT_FALSE(instance_exists(all));
  EXPECT_EQ(game_frames(10), 0);
  EXPECT_EQ(game_run(), 3);
}

TEST_F(GameTest, RunUntilAndDeterminism) {
  auto run = [] {
    engine_reset();
    room_register("rm_test", 640, 480);
    Value a = probe("a");
    instance_get(a)->speed = 1.25;
    instance_get(a)->direction = 30;
    int frames = 0;
    bool held = game_run_until(
        [&] {
          ++frames;
          return instance_get(a)->x > 10;
        },
        100);
    EXPECT_TRUE(held);
    return std::make_pair(frames, instance_get(a)->y.value());
  };
  auto first = run();
  auto second = run();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.first, 11);  // checked before the first frame, then after each of 10
  EXPECT_EQ(game_frame_count(), 10);
  EXPECT_FALSE(game_run_until([] { return false; }, 5));
  EXPECT_EQ(game_frame_count(), 15);
}

TEST_F(GameTest, UnhandledErrorsGoToTheHandlerAndEndTheGame) {
  struct Case {
    const char* name;
    Value thrown;
    Value handler_result;
    bool handler_ends;
    const char* message;
    int exit_code;
  };
  const Case cases[] = {
      {"engine error", Value(), Value(), false, "the step failed", 1},
      {"thrown text is wrapped", Value("boom"), Value(), false,
       "Unable to find a handler for exception boom\n", 1},
      {"thrown struct as it is", struct_create({{"message", "own"}}), Value(), false, "own", 1},
      {"handler result is the exit code", Value(), Value(4), false, "the step failed", 4},
      {"handler calls game_end", Value(), Value(), true, "the step failed", 2},
  };
  for (const Case& c : cases) {
    engine_reset();
    room_register("rm_test", 640, 480);
    g_log.clear();
    probe("a");
    Value t = instance_create_depth(0, 0, 0, thrower_obj());
    instance_get<o_gt_thrower>(t)->what = c.thrown;
    probe("b");
    Value record;
    Value previous =
        exception_unhandled_handler(function_value([&record, &c](const Value&, Args args) -> Value {
          record = arg(args, 0);
          if (c.handler_ends) game_end(2);
          return c.handler_result;
        }));
    EXPECT_EQ(previous, Value()) << c.name;
    EXPECT_FALSE(game_frame()) << c.name;
    EXPECT_TRUE(game_ended()) << c.name;
    EXPECT_EQ(game_exit_code(), c.exit_code) << c.name;
    EXPECT_EQ(record["message"], Value(c.message)) << c.name;
    if (!c.thrown.is_struct_value()) {
      EXPECT_TRUE(record["longMessage"].is_string()) << c.name;
      EXPECT_TRUE(record["script"].is_string()) << c.name;
      EXPECT_TRUE(record["stacktrace"].is_array()) << c.name;
    }
    // The rest of the frame is abandoned.
    EXPECT_EQ(only(g_log, {"step", "end_step"}), std::vector<std::string>{"a:step"}) << c.name;
  }
}

TEST_F(GameTest, WithoutAHandlerErrorsPropagateAndTheEngineStaysUsable) {
  probe("a");
  Value t = instance_create_depth(0, 0, 0, thrower_obj());
  EXPECT_THROW(game_frame(), EngineError);
  EXPECT_FALSE(game_ended());
  EXPECT_EQ(self_instance(), nullptr);  // no scope left behind
  instance_destroy(t);
  g_log.clear();
  EXPECT_TRUE(game_frame());
  EXPECT_EQ(only(g_log, {"step"}), std::vector<std::string>{"a:step"});
  exception_unhandled_handler(function_value([](const Value&, Args) { return Value(); }));
  EXPECT_EQ(exception_unhandled_handler(Value()).is_method(), true);
  EXPECT_THROW(exception_unhandled_handler(Value(1)), EngineError);
}

TEST_F(GameTest, AWindowedPlatformBracketsDrawingAndMeasuresTime) {
  struct FakePlatform : Platform {
    std::vector<std::string>* log;
    int64_t clock = 1000;
    int polls = 0;
    std::vector<int64_t> waits;
    bool headless() const override { return false; }
    int64_t now_us() override { return clock; }
    bool poll_events() override {
      log->push_back("poll");
      return ++polls < 4;  // the user closes the window in the fourth frame
    }
    void draw_begin() override { log->push_back("platform:draw_begin"); }
    void gui_begin() override { log->push_back("platform:gui_begin"); }
    void present() override { log->push_back("platform:present"); }
    void wait_until(int64_t t) override {
      waits.push_back(t);
      clock = t + 500;  // the frame's work and sleep took a little longer
    }
  } platform;
  platform.log = &g_log;
  game_set_platform(&platform);
  probe("a");
  g_log.clear();
  EXPECT_EQ(game_run(), 0);
  EXPECT_EQ(platform.polls, 4);
  EXPECT_EQ(platform.waits.size(), 3u);
  EXPECT_EQ(platform.waits[0], 1000 + 16667);
  // Measured: from one frame start to the next, the overshoot included.
  EXPECT_DOUBLE_EQ(delta_time(), 16667 + 500);
  std::vector<std::string> first_frame(g_log.begin(), g_log.begin() + 13);
  EXPECT_EQ(first_frame, (std::vector<std::string>{
                             "poll", "a:begin_step", "a:step", "a:end_step", "platform:draw_begin",
                             "a:draw_begin", "a:draw", "a:draw_end", "platform:gui_begin",
                             "a:gui_begin", "a:gui", "a:gui_end", "platform:present"}));
  EXPECT_TRUE(game_ended());
  EXPECT_EQ(g_log.back(), "a:clean_up");
  game_set_platform(nullptr);
}

TEST_F(GameTest, GameEndOutsideAFrameEndsAtOnce) {
  engine_reset();
  room_register("rm_test", 640, 480);
  game_frames(2);
  game_end(3);
  EXPECT_TRUE(game_ended());
  EXPECT_EQ(game_exit_code(), 3);
  EXPECT_FALSE(game_frame());
}

TEST_F(GameTest, HeadlessClocksAdvanceByTheFrameTimeFromAFixedStart) {
  const double day = 45658;  // 2025-01-01 00:00:00 UTC, the default start
  EXPECT_EQ(get_timer(), 0);
  EXPECT_EQ(current_time(), 0);
  EXPECT_EQ(date_current_datetime(), day);
  std::vector<double> seen;
  actor("clock", [&](o_gt_actor&) { seen.push_back(get_timer()); });
  game_frames(3);
  // Read inside the frame's events, the clocks already count that frame.
  EXPECT_EQ(seen, (std::vector<double>{1e6 / 60, 2 * 1e6 / 60, 3 * 1e6 / 60}));
  EXPECT_DOUBLE_EQ(get_timer(), 3 * 1e6 / 60);
  EXPECT_DOUBLE_EQ(current_time(), 3 * 1e3 / 60);
  game_frames(57);
  EXPECT_DOUBLE_EQ(get_timer(), 1e6);
  EXPECT_EQ(date_current_datetime(), day + 1.0 / 86400);
  game_set_speed(30, gamespeed_fps);
  game_frame();
  EXPECT_DOUBLE_EQ(get_timer(), 1e6 + 1e6 / 30);
  // The start can be set; a test's own date clock still wins.
  game_set_clock_start(game_clock_start_default + 86400);
  EXPECT_EQ(date_current_datetime(), day + 1 + 1.0 / 86400);
  date_set_clock([] { return 0.0; });
  EXPECT_EQ(date_current_datetime(), 25569);  // 1970-01-01
  date_set_clock({});
  // With a window the machine's clocks count.
  struct Windowed : Platform {
    bool headless() const override { return false; }
  } windowed;
  game_set_platform(&windowed);
  game_frame();
  EXPECT_NE(get_timer(), 1e6 + 2 * 1e6 / 30);
  EXPECT_NE(date_current_datetime(), day + 1 + 1.0 / 86400);
  game_set_platform(nullptr);
  EXPECT_DOUBLE_EQ(get_timer(), 1e6 + 1e6 / 30);
  // engine_reset puts them back to the start.
  engine_reset();
  EXPECT_EQ(get_timer(), 0);
  EXPECT_EQ(date_current_datetime(), day);
  // Clocks handed back to the machine follow the frames again from the loop's next use.
  date_set_frame_clock(nullptr, nullptr);
  EXPECT_NE(date_current_datetime(), day);
  engine_reset();
  EXPECT_EQ(get_timer(), 0);
  EXPECT_EQ(date_current_datetime(), day);
}

namespace {
struct BetweenFrames {
  int calls = 0;
  bool inside_event = false;
  size_t stored = 0;
};
BetweenFrames g_between;
void note_between_frames() {
  ++g_between.calls;
  g_between.inside_event = g_between.inside_event || event_type() != -1 || self_instance();
  g_between.stored = detail::instance_storage_size();
}
}  // namespace

TEST_F(GameTest, BetweenFramesHooksRunOnceAFrameAfterTheDeadAreFreed) {
  static const bool added = [] {
    detail::add_between_frames_hook(&note_between_frames);
    return true;
  }();
  (void)added;
  g_between = BetweenFrames();
  probe("a");
  actor("doomed", [](o_gt_actor& me) { instance_destroy(me.id); });
  game_frames(2);
  EXPECT_EQ(g_between.calls, 2);
  EXPECT_FALSE(g_between.inside_event);
  EXPECT_EQ(g_between.stored, 1u);  // only "a" is left
}
