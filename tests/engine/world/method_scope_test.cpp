// Calling a method runs its body with self = the method's self and other = the caller's self,
// whichever way the call is made, and restores both afterwards, also when the body throws.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// An instance whose step runs what the test gives it.
class o_ms_actor : public Instance {
 public:
  Value hp = 10;
  std::function<void()> act;
  void on_step() override {
    if (act) act();
    act = nullptr;
  }
};

Value actor_obj() {
  static const Value v =
      object_register<o_ms_actor>("o_ms_actor", {.vars = {ENGINE_VAR(o_ms_actor, hp)}});
  return v;
}

// The ways game code calls a method.
enum class Path { method_call, value_call, method_call_with, struct_field, list_item };
const char* path_name(Path p) {
  switch (p) {
    case Path::method_call:
      return "method_call";
    case Path::value_call:
      return "value call";
    case Path::method_call_with:
      return "method_call_with its own self";
    case Path::struct_field:
      return "callback in a struct";
    case Path::list_item:
      return "callback in a list";
  }
  return "?";
}

Value call(Path p, const Value& m, const Value& arg) {
  switch (p) {
    case Path::method_call:
      return method_call(m, Args(&arg, 1));
    case Path::value_call:
      return m(arg);
    case Path::method_call_with:
      return method_call_with(m, method_get_self(m), Args(&arg, 1));
    case Path::struct_field: {
      Value holder = struct_create({{"callback", m}});
      return holder["callback"](arg);
    }
    case Path::list_item: {
      Value list = array_from({m});
      return list.at(0)(arg);
    }
  }
  return Value();
}

class MethodScope : public ::testing::TestWithParam<Path> {
 protected:
  void SetUp() override {
    engine_reset();
    actor_obj();
    room_register("rm_method_scope", 100, 100);
    game_start();
    a = instance_create_depth(0, 0, 0, actor_obj());
    b = instance_create_depth(0, 0, 0, actor_obj());
    c = instance_create_depth(0, 0, 0, actor_obj());
    s = struct_create({{"hp", 1}});
    names = {{a.integer(), "A"}, {b.integer(), "B"}, {c.integer(), "C"}};
  }
  void TearDown() override { engine_reset(); }

  std::string name(const Value& v) const {
    if (v.is_undefined()) return "-";
    if (v.is_struct_value()) return v.same(s) ? "S" : "struct";
    auto it = names.find(v.integer());
    return it == names.end() ? "?" : it->second;
  }
  // "self<-other" of the running code.
  std::string scope() const { return name(self_value()) + "<-" + name(other_value()); }

  // A method bound to `self` whose body notes its scope, then does what `then` says with the
  // argument (the rest of a chain, or nothing), then notes its scope again.
  Value probe(const Value& self, std::function<void(const Value& arg)> then = nullptr) {
    return method(self, [this, then](const Value& self_arg, Args args) -> Value {
      log.push_back(scope() +
                    (name(self_arg) == name(self_value()) ? "" : " (self argument differs)"));
      if (then) then(arg(args, 0));
      log.push_back("back in " + scope());
      return Value();
    });
  }

  // Runs fn in A's step event.
  void in_step_of(const Value& who, std::function<void()> fn) {
    instance_get<o_ms_actor>(who)->act = std::move(fn);
    game_frame();
  }

  Value a, b, c, s;
  std::map<int64_t, std::string> names;
  std::vector<std::string> log;
};

TEST_P(MethodScope, SelfAndOtherFollowEachCall) {
  const Path path = GetParam();
  struct Case {
    const char* name;
    std::function<void()> run;  // in A's step
    std::vector<std::string> expected;
  };
  std::vector<Case> cases = {
      {"instance to instance",
       [&] {
         call(path, probe(b), Value());
         log.push_back("after " + scope());
       },
       {"B<-A", "back in B<-A", "after A<-A"}},
      {"instance to struct",
       [&] {
         call(path, probe(s), Value());
         log.push_back("after " + scope());
       },
       {"S<-A", "back in S<-A", "after A<-A"}},
      {"struct to instance",
       [&] {
         with(s, [&] { call(path, probe(b), Value()); });
         log.push_back("after " + scope());
       },
       {"B<-S", "back in B<-S", "after A<-A"}},
      {"three deep",
       [&] {
         Value to_c = probe(c);
         Value to_s = probe(s, [&](const Value& next) { call(path, next, Value()); });
         Value to_b = probe(b, [&](const Value& next) { call(path, next, to_c); });
         call(path, to_b, to_s);
         log.push_back("after " + scope());
       },
       {"B<-A", "S<-B", "C<-S", "back in C<-S", "back in S<-B", "back in B<-A", "after A<-A"}},
      {"a throw in the middle",
       [&] {
         Value thrower = probe(s, [](const Value&) { throw_value(Value("boom")); });
         Value to_b = probe(b, [&](const Value&) { call(path, thrower, Value()); });
         try {
           call(path, to_b, Value());
         } catch (const EngineThrow& e) {
           log.push_back("caught " + string(e.value()) + " in " + scope());
         }
         // The stack of scopes is whole again: a further call nests as usual.
         call(path, probe(c), Value());
       },
       {"B<-A", "S<-B", "caught boom in A<-A", "C<-A", "back in C<-A"}},
      {"a method without self keeps the caller's",
       [&] {
         with(s, [&] {
           call(path,
                method(Value(),
                       [&](const Value& self_arg, Args) -> Value {
                         log.push_back(scope() + " given " + name(self_arg));
                         return Value();
                       }),
                Value());
         });
       },
       {"S<-A given S"}},
  };
  for (Case& k : cases) {
    log.clear();
    in_step_of(a, k.run);
    EXPECT_EQ(log, k.expected) << k.name << " by " << path_name(path);
    EXPECT_EQ(scope(), "-<--") << k.name << ": nothing is left on the scope stack";
  }
}

TEST_P(MethodScope, DestroyAndSetActOnTheBoundSelf) {
  const Path path = GetParam();
  in_step_of(a, [&] {
    call(path,
         method(b,
                [](const Value&, Args) -> Value {
                  variable_instance_set(Value(self), "hp", Value(5));
                  instance_destroy();
                  // Other is the caller: it can be reached, and is not what was destroyed.
                  variable_instance_set(Value(other), "hp", Value(7));
                  return Value();
                }),
         Value());
    log.push_back(instance_exists(a) ? "A lives" : "A gone");
  });
  EXPECT_EQ(log, std::vector<std::string>{"A lives"});
  EXPECT_TRUE(instance_exists(a));
  EXPECT_FALSE(instance_exists(b));
  EXPECT_EQ(instance_get<o_ms_actor>(a)->hp, Value(7));
  // On a struct self, self is the struct.
  in_step_of(a, [&] {
    call(path,
         method(s,
                [](const Value&, Args) -> Value {
                  variable_instance_set(Value(self), "hp", Value(3));
                  return Value();
                }),
         Value());
  });
  EXPECT_EQ(s["hp"], Value(3));
  EXPECT_EQ(instance_get<o_ms_actor>(a)->hp, Value(7));
}

INSTANTIATE_TEST_SUITE_P(EveryCallPath, MethodScope,
                         ::testing::Values(Path::method_call, Path::value_call,
                                           Path::method_call_with, Path::struct_field,
                                           Path::list_item));

class MethodScopeFrame : public MethodScope {};

TEST_F(MethodScopeFrame, DelayedCallsAndMethodsOutsideEventsRunAsTheirSelf) {
  // A delayed call has no caller: other is its own self.
  in_step_of(a, [&] { call_later(1, time_source_units_frames, probe(b)); });
  game_frame();
  EXPECT_EQ(log, (std::vector<std::string>{"B<-B", "back in B<-B"}));
  log.clear();
  method_call(probe(s), Args());
  EXPECT_EQ(log, (std::vector<std::string>{"S<-S", "back in S<-S"}));
  log.clear();
  // A method bound to an instance that is gone runs with no self instance.
  Value gone = probe(c);
  instance_destroy(c);
  method_call(method(c,
                     [&](const Value&, Args) -> Value {
                       log.push_back(self_instance() ? "an instance" : "no instance");
                       return Value();
                     }),
              Args());
  EXPECT_EQ(log, std::vector<std::string>{"no instance"});
  (void)gone;
}

}  // namespace
