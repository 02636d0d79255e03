/*
 * Tests a state machine that steps through numbered states, each with a time limit held in a
 * table, in two forms: a struct and a set of functions working on the calling instance's
 * variables. An update adds the frame's seconds to a timer, derives the progress, and moves to the
 * next state once the limit is reached. The fixture sets the global time base by hand, so the
 * expected timers follow from plain arithmetic.
 */
#include "src/core/patterns/state_manager.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/time/ql_delta_time.h"

using namespace engine;
using namespace skirmada;

namespace {

class StateMachines : public ::testing::Test {
 protected:
  void SetUp() override { frame(0.05, 1); }
  void TearDown() override {
    // The time base is global and outlives the test, so it is put back to one second at normal
    // speed.
    frame(1, 1);
    engine_reset();
  }
  // Sets the time base as an update would: the frame's seconds and the gameplay speed.
  static void frame(double seconds, double spd) {
    SECONDS_SINCE_UPDATE = seconds;
    SPD = spd;
    // Gameplay seconds are real seconds scaled by the speed: 0.05 at speed 3 gives 0.15, and speed
    // 0 pauses them.
    SLOMO_SECONDS = seconds * spd;
  }
};

class o_popper : public Instance {
 public:
  // The state functions work on the instance's own variables, which this call sets up before the
  // first update.
  void on_create() override { init_states(); }
};

}  // namespace

TEST_F(StateMachines, StartsEmpty) {
  auto sm = struct_new<StateManager>();
  EXPECT_EQ(string(struct_get_names(Value(sm))),
            "[ \"timer\",\"state_prior\",\"state\",\"maxtimes\",\"maxtime\",\"progress\" ]");
  EXPECT_EQ(sm->state, Value(0));
  EXPECT_EQ(array_length(sm->maxtimes), 0);
  // Outside its table the machine stays put, counting time with no progress.
  EXPECT_FALSE(sm->update());
  EXPECT_FALSE(sm->update());
  EXPECT_NEAR(sm->timer.number(), 0.1, 1e-12);
  EXPECT_EQ(sm->progress, Value(0));
  // With an empty table the next state is already past the end, so the machine falls back to state
  // 0.
  sm->advance();
  EXPECT_EQ(sm->state, Value(0));
  EXPECT_EQ(sm->maxtime, Value(0));
}

TEST_F(StateMachines, FrameTable) {
  auto sm = struct_new<StateManager>();
  sm->set_maxtime(0, 0.1);
  sm->set_maxtime(1, 0.15);
  struct Frame {
    bool changed;
    double state, timer, progress, prior;
  };
  // At 0.05 seconds a frame, state 0 is half done after one update and ends on the second. State 1
  // lasts 0.15, so progress runs 1/3, 2/3 and the third update wraps to state 0, with 1 as the
  // prior state.
  const Frame frames[] = {
      {false, 0, 0.05, 0.5, 0},    {true, 1, 0, 0, 0}, {false, 1, 0.05, 1.0 / 3, 0},
      {false, 1, 0.1, 2.0 / 3, 0}, {true, 0, 0, 0, 1}, {false, 0, 0.05, 0.5, 1},
  };
  for (const Frame& f : frames) {
    EXPECT_EQ(sm->update(false), f.changed);
    EXPECT_EQ(sm->state, Value(f.state));
    EXPECT_NEAR(sm->timer.number(), f.timer, 1e-9);
    EXPECT_NEAR(sm->progress.number(), f.progress, 1e-9);
    EXPECT_EQ(sm->state_prior, Value(f.prior));
  }
}

TEST_F(StateMachines, OneChangePerUpdateAndOvershootDropped) {
  auto sm = struct_new<StateManager>();
  for (int i = 0; i < 3; ++i) sm->set_maxtime(i, 0.01);
  frame(0.05, 3);  // 0.15 gameplay seconds cover all three states
  EXPECT_TRUE(sm->update(true));
  EXPECT_EQ(sm->state, Value(1));
  EXPECT_EQ(sm->timer, Value(0));
  // A state of time 0 lasts exactly one update.
  auto zero = struct_new<StateManager>();
  zero->set_maxtime(0, 0);
  zero->set_maxtime(1, 1);
  // Even with no time passing, a timer of 0 reaches a limit of 0, so the comparison includes
  // equality.
  frame(0, 0);
  EXPECT_TRUE(zero->update());
  EXPECT_EQ(zero->state, Value(1));
}

TEST_F(StateMachines, SlowedClockAndWaitingStates) {
  auto sm = struct_new<StateManager>();
  // Setting entry 3 of an empty table fills entries 0 to 2 with -1, the mark of a state that waits
  // until something advances it.
  sm->set_maxtime(3, 2);
  EXPECT_EQ(string(sm->maxtimes), "[ -1,-1,-1,2 ]");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(sm->update());
  EXPECT_EQ(sm->progress, Value(0));
  EXPECT_NEAR(sm->timer.number(), 0.25, 1e-12);  // a waiting state keeps counting
  sm->advance(3);
  EXPECT_EQ(sm->maxtime, Value(2));
  frame(0.05, 0);
  EXPECT_FALSE(sm->update(true));  // paused gameplay time
  EXPECT_EQ(sm->timer, Value(0));
  EXPECT_FALSE(sm->update());  // real time goes on
  // One real frame of 0.05 against a limit of 2 gives 0.025; the paused update before it added
  // nothing.
  EXPECT_NEAR(sm->progress.number(), 0.025, 1e-12);
  // A missing time never ends the state.
  sm->set_maxtime(4);
  sm->advance(4);
  EXPECT_FALSE(sm->update());
  EXPECT_EQ(sm->progress, Value(0));
}

TEST_F(StateMachines, AdvanceWrapsToStateZero) {
  auto sm = struct_new<StateManager>();
  for (int i = 0; i < 4; ++i) sm->set_maxtime(i, 1);
  sm->advance(2);
  // The table has four entries, so 7 is out of range and leads to state 0, as do -2 and the step
  // after 3. The prior state records where the machine came from, not the rejected number.
  sm->advance(7);
  EXPECT_EQ(sm->state, Value(0));
  EXPECT_EQ(sm->state_prior, Value(2));
  sm->advance(3);
  sm->advance(-2);
  EXPECT_EQ(sm->state, Value(0));
  EXPECT_EQ(sm->state_prior, Value(3));
  sm->advance(3);
  sm->advance();
  EXPECT_EQ(sm->state, Value(0));
  EXPECT_EQ(sm->state_prior, Value(3));
  EXPECT_EQ(sm->timer, Value(0));
  EXPECT_EQ(sm->maxtime, Value(1));
}

TEST_F(StateMachines, InstanceFormCountsGameplaySecondsByDefault) {
  object_register<o_popper>("o_popper");
  const Value pop = instance_create_depth(0, 0, 0, object_of<o_popper>());
  Instance* p = instance_get(pop);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->get("state"), Value(0));
  EXPECT_EQ(p->get("state_timer"), Value(0));
  p->set("state_maxtimes", array_of({0.1, -1, 0.05}));
  frame(0.05, 0.5);
  std::vector<bool> changes;
  // Here the default is gameplay time, unlike the struct's update: 0.05 at speed 0.5 adds 0.025,
  // so the limit of 0.1 is reached on the fourth call.
  with(pop, [&] { changes.push_back(update_state_timer()); });
  EXPECT_NEAR(p->get("state_timer").number(), 0.025, 1e-12);
  with(pop, [&] {
    for (int i = 0; i < 3; ++i) changes.push_back(update_state_timer());
  });
  EXPECT_EQ(changes, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(p->get("state"), Value(1));
  // A state of time -1 waits, its timer still growing.
  with(pop, [&] { EXPECT_FALSE(update_state_timer(false)); });
  EXPECT_NEAR(p->get("state_timer").number(), 0.05, 1e-12);
  with(pop, [&] { state_change(2); });
  EXPECT_EQ(p->get("state_timer"), Value(0));
  // Real time adds the full 0.05, which is exactly the limit of state 2.
  with(pop, [&] { EXPECT_TRUE(update_state_timer(false)); });
  EXPECT_EQ(p->get("state"), Value(0));      // past the last state
  EXPECT_THROW(init_states(), EngineError);  // no calling instance
}
