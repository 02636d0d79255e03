#include "engine/world/room.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"

using namespace engine;

namespace engine {
inline void PrintTo(const Value& v, std::ostream* os) { *os << string(v); }
}  // namespace engine

namespace {

std::vector<std::string> g_log;

// Logs every event that matters to a room change, with the room it happened in.
class o_rt_logger : public Instance {
 public:
  Value name = "?";
  double steps = 0;
  void note(const std::string& what) {
    g_log.push_back(string(name) + ":" + what + "@" + room_get_name(room()));
  }
  void on_create() override { note("create"); }
  void on_destroy() override { note("destroy"); }
  void on_clean_up() override { note("clean_up"); }
  void on_room_start() override { note("room_start"); }
  void on_room_end() override { note("room_end"); }
  void on_game_end() override { note("game_end"); }
  void on_step() override { ++steps; }
  void on_end_step() override { note("end_step"); }
  void on_draw_gui_end() override { note("gui_end"); }
};

class o_rt_controller : public o_rt_logger {};

// The start-up object: no code creates it; the first room places it.
class o_rt_init : public o_rt_logger {
 public:
  void on_create() override {
    o_rt_logger::on_create();
    instance_create_depth(0, 0, 0, object_of<o_rt_controller>(),
                          struct_create({{"name", "controller"}}));
  }
};

class o_rt_walker : public o_rt_logger {
 public:
  void on_step() override {
    o_rt_logger::on_step();
    if (steps == 1 && room_get_name(room()) == "rm_start") {
      room_goto(room_get_index("rm_battle"));
      note("asked");
    }
  }
};

// Ends the game from its step when told to; its Room End asks for another room.
class o_rt_quitter : public o_rt_logger {
 public:
  static inline bool quit = false;
  void on_step() override {
    o_rt_logger::on_step();
    if (quit) game_end(4);
  }
  void on_room_end() override {
    o_rt_logger::on_room_end();
    room_goto(room_get_index("rm_start"));
  }
};

Value logger_obj() {
  static const Value v = object_register<o_rt_logger>(
      "o_rt_logger", {.vars = {ENGINE_VAR(o_rt_logger, name), ENGINE_VAR(o_rt_logger, steps)}});
  return v;
}
Value controller_obj() {
  logger_obj();
  static const Value v =
      object_register<o_rt_controller, o_rt_logger>("o_rt_controller", {.persistent = true});
  return v;
}
Value init_obj() {
  controller_obj();
  static const Value v = object_register<o_rt_init, o_rt_logger>("o_rt_init");
  return v;
}
Value walker_obj() {
  logger_obj();
  static const Value v = object_register<o_rt_walker, o_rt_logger>("o_rt_walker", {.depth = 7});
  return v;
}

Value quitter_obj() {
  logger_obj();
  static const Value v = object_register<o_rt_quitter, o_rt_logger>("o_rt_quitter");
  return v;
}

class RoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    g_log.clear();
    walker_obj();
    init_obj();
    quitter_obj();
    rm_start = room_register("rm_start", 800, 600,
                             {{init_obj(), 0, 0, NAN, struct_create({{"name", "init"}})},
                              {walker_obj(), 5, 6, NAN, struct_create({{"name", "walker"}})}});
    rm_battle = room_register("rm_battle", 1920, 1080,
                              {{logger_obj(), 1, 2, -50, struct_create({{"name", "fighter"}})}});
  }
  void TearDown() override { engine_reset(); }
  Value rm_start, rm_battle;
};

std::vector<std::string> without(const std::vector<std::string>& log, const std::string& what) {
  std::vector<std::string> out;
  for (auto& s : log) {
    if (s.find(":" + what + "@") == std::string::npos) out.push_back(s);
  }
  return out;
}

}  // namespace

TEST_F(RoomTest, Registry) {
  EXPECT_EQ(room(), Value(-1));
  EXPECT_EQ(room_first(), rm_start);
  EXPECT_EQ(room_last(), rm_battle);
  EXPECT_EQ(room_next(rm_start), rm_battle);
  EXPECT_EQ(room_next(rm_battle), Value(-1));
  EXPECT_EQ(room_previous(rm_battle), rm_start);
  EXPECT_EQ(room_get_name(rm_battle), "rm_battle");
  EXPECT_EQ(room_get_name(Value(1)), "rm_battle");  // rooms by index
  EXPECT_EQ(room_get_name(Value(7)), "<undefined>");
  EXPECT_TRUE(room_exists(rm_start));
  EXPECT_TRUE(room_exists(Value(0)));
  EXPECT_FALSE(room_exists(Value(2)));
  EXPECT_FALSE(room_exists(Value(0.5)));
  EXPECT_FALSE(room_exists(Value::ref(RefType::Sprite, 0)));
  EXPECT_EQ(room_get_index("rm_battle"), rm_battle);
  EXPECT_EQ(room_get_index("rm_none"), Value(-1));
  EXPECT_EQ(room_get_width(rm_battle), 1920);
  EXPECT_THROW(room_register("rm_start", 1, 1), EngineError);
  EXPECT_THROW(room_goto(Value(9)), EngineError);
  EXPECT_THROW(room_restart(), EngineError);  // no room entered yet
}

TEST_F(RoomTest, FirstRoomPlacesItsInstancesThenRunsRoomStart) {
  game_start();
  EXPECT_EQ(room(), rm_start);
  EXPECT_EQ(room_width(), 800);
  EXPECT_EQ(room_height(), 600);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init:create@rm_start", "controller:create@rm_start",
                                             "walker:create@rm_start", "init:room_start@rm_start",
                                             "controller:room_start@rm_start",
                                             "walker:room_start@rm_start"}));
  // A placed instance takes its object's depth unless the room names one.
  Instance* w = instance_get(instance_find(walker_obj(), 0));
  EXPECT_EQ(w->depth, 7);
  EXPECT_EQ(w->x, 5);
  EXPECT_EQ(instance_number(logger_obj()), 3);
}

TEST_F(RoomTest, RoomChangeHappensAtTheEndOfTheFrame) {
  game_start();
  Value controller = instance_find(controller_obj(), 0);
  Value walker = instance_find(walker_obj(), 0);
  g_log.clear();
  game_frame();
  // The frame that asked still runs to its end in the old room; then Room End for everyone,
  // Clean-Up (never Destroy) for the non-persistent, the new room's Create, Room Start for all.
  EXPECT_EQ(
      g_log,
      (std::vector<std::string>{
          "walker:asked@rm_start", "init:end_step@rm_start", "controller:end_step@rm_start",
          "walker:end_step@rm_start",
          // drawing goes by depth: the walker (7) is furthest back
          "walker:gui_end@rm_start", "init:gui_end@rm_start", "controller:gui_end@rm_start",
          "init:room_end@rm_start", "controller:room_end@rm_start", "walker:room_end@rm_start",
          "init:clean_up@rm_start", "walker:clean_up@rm_start", "fighter:create@rm_battle",
          "controller:room_start@rm_battle", "fighter:room_start@rm_battle"}));
  EXPECT_EQ(room(), rm_battle);
  EXPECT_EQ(room_width(), 1920);
  EXPECT_FALSE(instance_exists(walker));
  EXPECT_EQ(instance_get(walker), nullptr);
  // The persistent controller travelled with its state.
  ASSERT_TRUE(instance_exists(controller));
  EXPECT_EQ(static_cast<o_rt_logger*>(instance_get(controller))->steps, 1);
  EXPECT_EQ(instance_number(logger_obj()), 2);
  EXPECT_EQ(instance_get(instance_find(logger_obj(), 1))->depth, -50);
  // The freed instances are gone from storage too.
  EXPECT_EQ(detail::instance_storage_size(), 2u);
}

TEST_F(RoomTest, DeactivatedInstancesAreCleanedUpOrTravel) {
  game_start();
  Value controller = instance_find(controller_obj(), 0);
  Value walker = instance_find(walker_obj(), 0);
  instance_deactivate_object(controller);
  instance_deactivate_object(walker);
  g_log.clear();
  room_goto(rm_battle);
  game_frame();
  // A deactivated instance gets no Room End, but a non-persistent one still gets Clean-Up.
  EXPECT_EQ(without(without(g_log, "end_step"), "gui_end"),
            (std::vector<std::string>{"init:room_end@rm_start", "init:clean_up@rm_start",
                                      "walker:clean_up@rm_start", "fighter:create@rm_battle",
                                      "fighter:room_start@rm_battle"}));
  EXPECT_EQ(instance_get(walker), nullptr);
  // The persistent one travels, still deactivated.
  ASSERT_NE(instance_get(controller), nullptr);
  EXPECT_FALSE(instance_get(controller)->active());
  instance_activate_object(controller);
  EXPECT_TRUE(instance_exists(controller));
}

TEST_F(RoomTest, RestartNextAndTheLastRequestWins) {
  game_start();
  game_frame();  // the walker moves on to the battle room
  ASSERT_EQ(room(), rm_battle);
  EXPECT_EQ(room_goto_target(), -1);
  EXPECT_THROW(room_goto_next(), EngineError);
  room_goto_previous();
  EXPECT_EQ(room_goto_target(), rm_start.number());
  room_restart();  // the last request wins
  EXPECT_EQ(room_goto_target(), rm_battle.number());
  g_log.clear();
  game_frame();
  EXPECT_EQ(room(), rm_battle);
  EXPECT_EQ(without(without(g_log, "end_step"), "gui_end"),
            (std::vector<std::string>{"controller:room_end@rm_battle", "fighter:room_end@rm_battle",
                                      "fighter:clean_up@rm_battle", "fighter:create@rm_battle",
                                      "controller:room_start@rm_battle",
                                      "fighter:room_start@rm_battle"}));
  room_goto_previous();
  game_frame();
  EXPECT_EQ(room(), rm_start);
  EXPECT_EQ(room_goto_target(), -1);  // taken
  // Re-entering builds the room afresh: its start-up object runs again and, as the engine
  // does, places another persistent controller.
  EXPECT_EQ(instance_number(controller_obj()), 2);
  room_goto_next();
  game_frame();
  EXPECT_EQ(room(), rm_battle);
}

TEST_F(RoomTest, EndingTheGameEndsItsRoomThenTheGameThenCleansUp) {
  // A window that reports itself closed at its next poll.
  struct ClosedWindow : Platform {
    bool closed = false;
    bool poll_events() override { return !closed; }
  };
  struct Case {
    const char* how;
    std::function<void(ClosedWindow&)> end;
  };
  const std::vector<Case> cases = {
      {"game_end in a step",
       [](ClosedWindow&) {
         o_rt_quitter::quit = true;
         game_frame();
       }},
      {"the window closed",
       [](ClosedWindow& w) {
         w.closed = true;
         game_frame();
       }},
      {"game_end between frames", [](ClosedWindow&) { game_end(4); }},
  };
  for (const Case& c : cases) {
    engine_reset();
    g_log.clear();
    o_rt_quitter::quit = false;
    ClosedWindow window;
    game_set_platform(&window);
    rm_start = room_register("rm_start", 800, 600,
                             {{init_obj(), 0, 0, NAN, struct_create({{"name", "init"}})},
                              {walker_obj(), 5, 6, NAN, struct_create({{"name", "walker"}})}});
    rm_battle = room_register("rm_battle", 1920, 1080,
                              {{logger_obj(), 1, 2, -50, struct_create({{"name", "fighter"}})}});
    game_start();
    game_frame();  // the walker leads on to the battle room
    ASSERT_EQ(room(), rm_battle) << c.how;
    instance_create_depth(0, 0, 0, quitter_obj(), struct_create({{"name", "quitter"}}));
    instance_deactivate_object(
        instance_create_depth(0, 0, 0, logger_obj(), struct_create({{"name", "parked"}})));
    g_log.clear();
    c.end(window);
    // Room End and Game End on every active instance, the persistent one too; then Clean-Up
    // for everyone, the deactivated one included. The room change asked for in Room End is
    // never carried out.
    EXPECT_EQ(
        without(without(g_log, "end_step"), "gui_end"),
        (std::vector<std::string>{"controller:room_end@rm_battle", "fighter:room_end@rm_battle",
                                  "quitter:room_end@rm_battle", "controller:game_end@rm_battle",
                                  "fighter:game_end@rm_battle", "quitter:game_end@rm_battle",
                                  "controller:clean_up@rm_battle", "fighter:clean_up@rm_battle",
                                  "quitter:clean_up@rm_battle", "parked:clean_up@rm_battle"}))
        << c.how;
    EXPECT_TRUE(game_ended()) << c.how;
    EXPECT_EQ(room(), rm_battle) << c.how;
    EXPECT_FALSE(instance_exists(all)) << c.how;
    EXPECT_FALSE(game_frame()) << c.how;
    game_set_platform(nullptr);
  }
  o_rt_quitter::quit = false;
}
