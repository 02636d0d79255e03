// A member function that stands for an object's method runs as its instance (SelfScope), and the
// read guard reports the reads that quietly give nothing: a field an instance does not have, a
// helper run with no current instance or one of another kind.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "engine/world/self_scope.h"

using namespace engine;

namespace {

class o_ss_actor : public Instance {
 public:
  Value hp = 10;
  std::function<void()> act;
  void on_step() override {
    if (act) act();
    act = nullptr;
  }
  // What a method of the object does: it runs as its instance, whoever calls it.
  void as_method(const std::function<void()>& body) {
    const SelfScope as_self(*this);
    body();
  }
};

class o_ss_other : public Instance {};

Value actor_obj() {
  static const Value v =
      object_register<o_ss_actor>("o_ss_actor", {.vars = {ENGINE_VAR(o_ss_actor, hp)}});
  return v;
}
Value other_obj() {
  static const Value v = object_register<o_ss_other>("o_ss_other");
  return v;
}

class SelfScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    actor_obj();
    other_obj();
    room_register("rm_self_scope", 100, 100);
    game_start();
    a = instance_create_depth(0, 0, 0, actor_obj());
    b = instance_create_depth(0, 0, 0, actor_obj());
    o = instance_create_depth(0, 0, 0, other_obj());
  }
  void TearDown() override {
    guard_enable(false);
    engine_reset();
  }
  o_ss_actor& actor(const Value& id) { return *instance_get<o_ss_actor>(id); }
  void in_step_of(const Value& who, std::function<void()> fn) {
    actor(who).act = std::move(fn);
    game_frame();
  }
  static std::string scope() {
    const Instance* s = self_instance();
    const Instance* t = other_instance();
    return std::to_string(s ? s->id_number() : 0) + "<-" + std::to_string(t ? t->id_number() : 0);
  }
  std::string pair(const Value& self, const Value& other) const {
    return std::to_string(instance_get(self)->id_number()) + "<-" +
           std::to_string(instance_get(other)->id_number());
  }

  Value a, b, o;
};

TEST_F(SelfScopeTest, AMethodRunsAsItsInstanceWhoeverCallsIt) {
  std::vector<std::string> seen;
  // From another instance's step: self is the instance, other the caller; both come back.
  in_step_of(a, [&] {
    actor(b).as_method([&] { seen.push_back(scope()); });
    seen.push_back(scope());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{pair(b, a), pair(a, a)}));
  // From outside any event: self and other are the instance; afterwards there is no self again.
  seen.clear();
  actor(b).as_method([&] { seen.push_back(scope()); });
  EXPECT_EQ(seen, (std::vector<std::string>{pair(b, b)}));
  EXPECT_EQ(self_instance(), nullptr);
  // Its own step calling it changes nothing; a body that throws still gives the caller back.
  seen.clear();
  in_step_of(a, [&] {
    actor(a).as_method([&] { seen.push_back(scope()); });
    try {
      actor(b).as_method([] { throw std::runtime_error("thrown"); });
    } catch (const std::runtime_error&) {
    }
    seen.push_back(scope());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{pair(a, a), pair(a, a)}));
  // Inside `with` over the actors, the visit goes on with the instance it was at.
  seen.clear();
  in_step_of(a, [&] {
    with(actor_obj(), [&](Instance& i) {
      actor(b).as_method([] {});
      seen.push_back(self_instance() == &i ? "kept" : "lost");
    });
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"kept", "kept"}));
}

TEST_F(SelfScopeTest, TheGuardReportsEachReadThatFindsNothingOnceWithItsCount) {
  // Off, nothing is kept.
  EXPECT_TRUE(instance_get(a)->get("radius").is_undefined());
  guard_enable(true);
  EXPECT_TRUE(guard_reports().empty());
  Instance& i = *instance_get(a);
  i.set("kept", Value());  // a run-time variable that holds undefined is still a variable
  EXPECT_TRUE(i.get("kept").is_undefined());
  EXPECT_EQ(i.get("hp"), Value(10));  // a named member
  EXPECT_EQ(i.get("x"), Value(0));    // a built-in
  EXPECT_TRUE(i.get("radius").is_undefined());
  EXPECT_TRUE(variable_instance_get(a, "radius").is_undefined());
  EXPECT_TRUE(a["shadow"].is_undefined());  // an id read as a struct
  EXPECT_TRUE(struct_get(a, "shadow").is_undefined());
  EXPECT_FALSE(variable_instance_exists(a, "radius"));  // asking is no read
  EXPECT_FALSE(i.has("radius"));
  const std::vector<GuardReport> reports = guard_reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].kind, GuardKind::missing_field);
  EXPECT_EQ(reports[0].subject, "o_ss_actor");
  EXPECT_EQ(reports[0].detail, "radius");
  EXPECT_EQ(reports[0].count, 2u);
  // The stack starts at the read's caller, past the engine's own frames.
  ASSERT_FALSE(reports[0].stack.empty());
  EXPECT_EQ(reports[0].stack.find("Instance::get"), std::string::npos) << reports[0].stack;
  EXPECT_EQ(reports[1].subject, "an instance id read as a struct");
  EXPECT_EQ(reports[1].detail, "shadow");
  EXPECT_EQ(reports[1].count, 2u);
  // Turning it on again starts afresh; off, the reads are no longer kept.
  guard_enable(true);
  EXPECT_TRUE(guard_reports().empty());
  guard_enable(false);
  i.get("radius");
  EXPECT_TRUE(guard_reports().empty());
}

TEST_F(SelfScopeTest, HelpersThatRunAsTheCurrentInstanceReportNoneAndAnotherKind) {
  guard_enable(true);
  const auto helper = [] { return self_instance_as<o_ss_actor>("actor_helper"); };
  EXPECT_EQ(helper(), nullptr);  // no current instance
  o_ss_actor* found = nullptr;
  in_step_of(a, [&] { found = helper(); });
  EXPECT_EQ(found, instance_get<o_ss_actor>(a));
  with(o, [&] { found = helper(); });  // an instance of another object
  EXPECT_EQ(found, nullptr);
  with(struct_create(), [&] { self_instance_for("any_helper"); });  // a struct as self
  const std::vector<GuardReport> reports = guard_reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].kind, GuardKind::no_self);
  EXPECT_EQ(reports[0].subject, "actor_helper");
  EXPECT_EQ(reports[0].detail, "");
  EXPECT_EQ(reports[1].kind, GuardKind::wrong_self);
  EXPECT_EQ(reports[1].detail, "o_ss_other");
  EXPECT_EQ(reports[2].kind, GuardKind::no_self);
  EXPECT_EQ(reports[2].subject, "any_helper");
  EXPECT_EQ(reports[2].detail, "struct");
}

}  // namespace
