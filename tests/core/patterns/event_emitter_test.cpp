/*
 * Exercises an event emitter that keeps one listener list per event name and calls the list in
 * subscription order. The tests subscribe listeners that append to a shared call log, emit, and
 * compare the log with the expected order. They also pin down what happens when a list changes
 * while it is being walked: one-shot removal, late additions, removal of the whole event and
 * nested emits. The last test covers lifetime, where an emitter and the record its listener is
 * bound to hold each other.
 */
#include "src/core/patterns/event_emitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/gc.h"
#include "engine/core/method.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"

using namespace engine;
using namespace skirmada;

namespace {

class Emitter : public ::testing::Test {
 protected:
  // A listener that records its name and the data it receives.
  Value listener(const std::string& name) {
    // The lambda captures the fixture, so a listener must not be called after its test ends.
    // Emitting 5 to listener A logs "A(5)"; emitting without data logs "A(undefined)".
    return function_value([this, name](const Value&, Args args) {
      calls.push_back(name + "(" + string(arg(args, 0)) + ")");
      return undefined;
    });
  }
  Ref<EventEmitter> em = struct_new<EventEmitter>();
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(Emitter, CallsInSubscriptionOrderWithTheData) {
  em->on("hit", listener("A"));
  em->on("hit", listener("B"));
  em->on("hit", listener("C"));
  em->emit("hit", 5);
  em->emit("hit");
  EXPECT_EQ(calls, (Calls{"A(5)", "B(5)", "C(5)", "A(undefined)", "B(undefined)", "C(undefined)"}));
  calls.clear();
  em->emit("miss");  // no list: nobody is called and none is made
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(struct_exists(em->_events, "miss"));
}

TEST_F(Emitter, OnceListenersGoWithoutSkippingTheNext) {
  em->on("e", listener("A"));
  // The one-shot listener sits in the middle on purpose: taking it out during the walk moves C
  // into its place, and a walk that simply stepped on would miss C in the first emit.
  em->on("e", listener("once"), true);
  em->on("e", listener("C"));
  em->emit("e");
  em->emit("e");
  EXPECT_EQ(calls, (Calls{"A(undefined)", "once(undefined)", "C(undefined)", "A(undefined)",
                          "C(undefined)"}));
  auto two = struct_new<EventEmitter>();
  // The flag is given once as a number and once as a boolean; both count as true. Two neighbouring
  // one-shot listeners must both be removed by a single emit.
  two->on("e", listener("x"), 1);
  two->on("e", listener("y"), true);
  two->emit("e");
  EXPECT_EQ(array_length(two->_get_event_listeners("e")), 0);
  EXPECT_TRUE(struct_exists(two->_events, "e"));  // the empty list stays
}

TEST_F(Emitter, NumbersAndTheirTextAreOneEvent) {
  // Event names are compared by their text, so 5 and "5" share a list, and so do undefined and
  // "undefined".
  em->on(5, listener("five"));
  em->emit("5", "x");
  em->on(undefined, listener("u"));
  em->emit("undefined");
  EXPECT_EQ(calls, (Calls{"five(x)", "u(undefined)"}));
}

TEST_F(Emitter, OffRemovesOneEveryOrAll) {
  const Value same = listener("S");
  em->on("e", same);
  em->on("e", listener("T"));
  em->on("e", same);
  // Without the third argument the first match goes: S, T, S becomes T, S, which the order of the
  // next emit proves.
  em->off("e", same);
  em->emit("e");
  EXPECT_EQ(calls, (Calls{"T(undefined)", "S(undefined)"}));
  em->on("e", same);
  // The list is T, S, S by now; the true flag removes both copies of S and leaves T.
  em->off("e", same, true);
  calls.clear();
  em->emit("e");
  EXPECT_EQ(calls, (Calls{"T(undefined)"}));
  // A whole event, then a fresh list.
  em->off("e");
  EXPECT_FALSE(struct_exists(em->_events, "e"));
  calls.clear();
  em->emit("e");
  EXPECT_TRUE(calls.empty());
  em->on("e", listener("new"));
  em->on("other", listener("o"));
  em->emit("e");
  EXPECT_EQ(calls, (Calls{"new(undefined)"}));
  em->off();
  EXPECT_EQ(struct_names_count(em->_events), 0);
  em->off("nothing", same);  // no list: nothing happens
}

TEST_F(Emitter, ListenersAddedDuringAnEmitRunInIt) {
  const Value late = listener("late");
  em->on("e", function_value([&](const Value&, Args) {
           calls.push_back("adder");
           // The size check lets the listener subscribe "late" just on its first call. The new
           // entry still runs in the current emit, so the walk has to notice that the list has
           // grown.
           if (calls.size() == 1) em->on("e", late);
           return undefined;
         }));
  em->emit("e");
  EXPECT_EQ(calls, (Calls{"adder", "late(undefined)"}));
  // Removing the whole event inside an emit: the running emit finishes its own list.
  auto em2 = struct_new<EventEmitter>();
  // The emitter is captured by reference, which is valid because the emit finishes before em2
  // leaves scope.
  em2->on("e", function_value([&](const Value&, Args) {
            em2->off("e");
            return undefined;
          }));
  em2->on("e", listener("after"));
  calls.clear();
  em2->emit("e");
  EXPECT_EQ(calls, (Calls{"after(undefined)"}));
}

TEST_F(Emitter, AOnceListenerThatReEmitsIsCalledAgain) {
  int depth = 0;
  em->on("e", function_value([&](const Value&, Args) {
           calls.push_back("once");
           // The nested emit runs while the one-shot listener is still subscribed, since removal
           // follows the call. The depth counter stops the recursion at two calls; without it the
           // listener would re-enter itself endlessly.
           if (++depth < 2) em->emit("e");
           return undefined;
         }),
         true);
  em->emit("e");
  EXPECT_EQ(calls, (Calls{"once", "once"}));
  EXPECT_EQ(array_length(em->_get_event_listeners("e")), 0);
}

TEST_F(Emitter, NonMethodListenersAreFatal) {
  try {
    em->on("e", 5);
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "Listener is not a function.");
  }
}

TEST_F(Emitter, ListenersRunWithTheirOwnSelfAndTheEmitterAsOther) {
  // Emitted from code that runs with the emitter as self (a method of the emitter).
  const Value owner = struct_create({{"name", "owner"}});
  // This function is not bound to a struct, so when the listener calls it, it reads the self and
  // other that are current there.
  const Value self_of = function_value([](const Value&, Args) {
    return Value(string(self_value()["name"]) + "<-" +
                 (other_value().is_struct_value() ? std::string("emitter") : std::string("?")));
  });
  em->on("hit", method(owner, [&](const Value&, Args) -> Value {
           calls.push_back(string(self_of()));
           return undefined;
         }));
  // Wrapping the emit in a method of the emitter makes the emitter self at that moment; the
  // listener, bound to the owner, then sees it as other.
  method_call(method(Value(em),
                     [&](const Value&, Args) -> Value {
                       em->emit("hit");
                       return undefined;
                     }),
              Args());
  EXPECT_EQ(calls, Calls{"owner<-emitter"});
}

namespace {

// An instance that owns a record, whose emitter calls a listener bound to that record: the
// record and the emitter hold each other.
class o_emitter_owner : public Instance {
 public:
  Value owner;
};

Value emitter_owner_obj() {
  static const Value v = object_register<o_emitter_owner>(
      "o_emitter_owner", {.vars = {ENGINE_VAR(o_emitter_owner, owner)}});
  return v;
}

}  // namespace

TEST_F(Emitter, AnEmitterBoundToItsOwnerGoesAfterTheOwnersInstance) {
  engine_reset();
  const Value id = instance_create_depth(0, 0, 0, emitter_owner_obj());
  {
    Value owner = struct_create({{"hits", 0}});
    Ref<EventEmitter> emitter = struct_new<EventEmitter>();
    struct_set(owner, "emitter", Value(emitter));
    // The callback captures nothing and works through its self argument. The binding to the record
    // is what closes the cycle: record to emitter, emitter to listener, listener back to record.
    emitter->on("hit", method(owner, function_value([](const Value& self, Args) {
                                struct_set(self, "hits", struct_get(self, "hits") + Value(1));
                                return undefined;
                              })));
    // The instance variable keeps the pair reachable once the local handles of this block are
    // gone.
    instance_get<o_emitter_owner>(id)->owner = owner;
  }
  Value owner = instance_get<o_emitter_owner>(id)->owner;
  struct_cast<EventEmitter>(owner["emitter"])->emit("hit");
  EXPECT_EQ(owner["hits"], Value(1));
  Value weak_owner = weak_ref_create(owner);
  Value weak_emitter = weak_ref_create(owner["emitter"]);
  // Dropping the local handle leaves the instance as the holder that keeps the record alive, so
  // the next collection tests that link. The weak references do not count as holders.
  owner = Value();

  gc_collect_all();
  EXPECT_TRUE(weak_ref_alive(weak_owner)) << "the instance still holds its record";
  instance_destroy(id);
  engine_reset();  // the instance's memory goes, as at the end of a frame
  EXPECT_TRUE(weak_ref_alive(weak_emitter)) << "reference counts alone cannot free the pair";
  gc_collect_all();
  EXPECT_FALSE(weak_ref_alive(weak_owner));
  EXPECT_FALSE(weak_ref_alive(weak_emitter));
}
