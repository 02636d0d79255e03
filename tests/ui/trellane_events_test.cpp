// Callback definitions, the event bus and the frames' callbacks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "src/core/lists/ds_list.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

// Handlers made by cb append to log, so comparing log with a literal checks who ran, in what order
// and with what data. The other helpers look behind the bus: record parses a bare definition
// without a frame, and entry and listeners read the registry's map of events directly, which tells
// a registration that is merely queued from one that is gone.
class TrellaneEvents : public TrellaneTest {
 protected:
  // A callback that logs its word and the data it was given.
  Value cb(const std::string& word) {
    // The handler keeps a raw pointer to the fixture, so it may only run while the test lives.
    // With no data emitted the logged text is "word(undefined)".
    return fn([this, word](const Value&, Args args) {
      log.push_back(word + "(" + string(arg(args, 0)) + ")");
      return Value();
    });
  }
  // The reference points into the record that parsed holds. The next call assigns parsed again, so
  // a reference from an earlier call should not be used after it.
  TrellaneCallback& record(const Value& definition) {
    parsed = _tl_callback_parse(definition);
    return *struct_cast<TrellaneCallback>(parsed);
  }
  // Null when the registry has no entry for the event. The pointer owns nothing and a purge can
  // remove the entry, so tests look it up again after each step instead of keeping it.
  TrellaneCallbackEvent* entry(const char* event) {
    return struct_cast<TrellaneCallbackEvent>(ds_map_find_value(reg().callbacks, Value(event)));
  }
  // Returns -1 when the event has no entry at all, which keeps that state apart from an entry
  // whose list is empty (0).
  double listeners(const char* event) {
    TrellaneCallbackEvent* e = entry(event);
    return e ? ds_list_size(e->functions) : -1;
  }
  Log log;
  Value parsed;
};

// --- Callback definitions ----------------------------------------------------------------------

TEST_F(TrellaneEvents, DefinitionsNormaliseTheirEventNames) {
  TrellaneCallback& one = record(def({{"callback", cb("x")}, {"event", "language_change"}}));
  ASSERT_EQ(array_length(one.events), 1);
  EXPECT_EQ(one.events.at(0), Value("language_change"));
  EXPECT_TRUE(one.is_event_triggered());
  EXPECT_FALSE(one.is_delay_triggered());

  // Held in a variable so that same() can check identity: with both keys given, the caller's own
  // array is kept, and "a" is not merged into it.
  const Value b_only = arr({"b"});
  TrellaneCallback& both = record(def({{"event", "a"}, {"events", b_only}}));
  EXPECT_TRUE(both.events.same(b_only));
  EXPECT_EQ(both.event, Value("a"));

  // Names win over a delay: {"a", "b"} with 0.25 is event-triggered only. An empty array, or a
  // value such as 5 that is no array, counts as having no events, so a delay of 0.25 or 1 then
  // decides. A delay of 0 or -1 triggers nothing.
  struct Case {
    Value events;
    Value delay;
    bool event_triggered, delay_triggered;
  } cases[] = {{Value(), 0.5, false, true},  {Value(), 0, false, false},
               {Value(), -1, false, false},  {arr({"a", "b"}), 0.25, true, false},
               {arr({}), 0.25, false, true}, {arr({}), 0, false, false},
               {5, 1, false, true}};
  for (const Case& c : cases) {
    TrellaneCallback& r = record(def({{"events", c.events}, {"delay", c.delay}}));
    EXPECT_EQ(r.is_event_triggered(), c.event_triggered) << string(c.events);
    EXPECT_EQ(r.is_delay_triggered(), c.delay_triggered) << string(c.events);
  }
}

TEST_F(TrellaneEvents, DefinitionsKeepDefaultsAndShareTheirRecords) {
  // An explicit undefined for "once" counts as not given and leaves the default false, while a key
  // the record does not know, "extra", is carried along. The absent callback becomes a method that
  // returns undefined, so it can be called without a check.
  TrellaneCallback& r = record(def({{"once", Value()}, {"extra", 3}}));
  EXPECT_EQ(r.once, Value(false));
  EXPECT_EQ(r.get("extra"), Value(3));
  ASSERT_TRUE(r.callback.is_method());
  EXPECT_TRUE(method_call(r.callback, Args()).is_undefined());
  EXPECT_FALSE(r.is_event_triggered() || r.is_delay_triggered());
  // Parsing something already parsed hands back the very same record, so a definition can pass
  // through the parser again without losing its identity.
  const Value again = _tl_callback_parse(parsed);
  EXPECT_TRUE(again.same(parsed));
}

// --- The bus ----------------------------------------------------------------------------------

TEST_F(TrellaneEvents, EmissionVisitsRegistrationsInOrderWithDataAndRecord) {
  make(def({{"id", "f"}}));
  Value seen_record;
  tl_callback_register("f", "ping", "a", cb("a"));
  // This handler stores its second argument, the registration's own record, and logs nothing. That
  // is why the log below goes from a to c although b ran between them.
  const Value b = tl_callback_register("f", "ping", "b", fn([&](const Value&, Args args) {
                                         seen_record = arg(args, 1);
                                         return Value();
                                       }));
  tl_callback_register("f", "ping", "c", cb("c"));
  tl_event_emit("ping", 4);
  EXPECT_EQ(log, (Log{"a(4)", "c(4)"}));
  EXPECT_TRUE(seen_record.same(b));
  EXPECT_TRUE(reg().active_callback_event.is_undefined());
  tl_event_emit("nobody listens", 1);
  // Registering on a frame that does not exist yields undefined instead of an error, so a caller
  // that needs the registration has to test the result.
  EXPECT_TRUE(tl_callback_register("missing", "ping", "z", cb("z")).is_undefined());
}

TEST_F(TrellaneEvents, InactiveAndOvertakenFramesAreSkippedUnlessAsked) {
  make(def({{"id", "f"}}));
  tl_callback_register("f", "e", "plain", cb("plain"));
  tl_callback_register("f", "e", "inactive_ok", cb("inactive_ok"), true);
  tl_callback_register("f", "e", "overtaken_ok", cb("overtaken_ok"), false, true);
  // The two trailing flags are independent. While "f" is inactive only the registration with the
  // first flag runs; once "f" is active again but overtaken by "dialog", only the one with the
  // second flag does. "plain" has neither and stays silent both times.
  tl_set_active("f", false);
  tl_event_emit("e");
  tl_set_active("f", true);
  make(def({{"id", "dialog"}, {"takeover", true}}));
  tl_event_emit("e");
  EXPECT_EQ(log, (Log{"inactive_ok(undefined)", "overtaken_ok(undefined)"}));
}

TEST_F(TrellaneEvents, RegistrationsDuringAnEmissionWaitForTheNext) {
  make(def({{"id", "f"}}));
  tl_callback_register("f", "e", "first", fn([&](const Value&, Args) {
                         log.push_back("first");
                         // The size test limits this to the first run. Without it the second
                         // emission would register "late" again and meet the duplicate-id error.
                         if (log.size() == 1) tl_callback_register("f", "e", "late", cb("late"));
                         return Value();
                       }));
  tl_event_emit("e", 1);
  EXPECT_EQ(log, (Log{"first"}));
  tl_event_emit("e", 2);
  EXPECT_EQ(log, (Log{"first", "first", "late(2)"}));
}

TEST_F(TrellaneEvents, APurgeDuringTheEmissionOfItsEventIsQueued) {
  make(def({{"id", "f"}}));
  tl_callback_register("f", "e", "purger", fn([&](const Value&, Args) {
                         // The purge names the event being emitted, so the record is only marked
                         // as destroying and put in callbacks_to_remove; it stays in the event's
                         // list until _tl_callbacks_drain takes it out. The purger repeats the
                         // call at each emission, which must be harmless both for a queued id and,
                         // at the third emission, for one already gone.
                         tl_callback_purge_ext("e", "victim");
                         return Value();
                       }));
  const Value victim = tl_callback_register("f", "e", "victim", cb("victim"));
  tl_event_emit("e", 1);
  EXPECT_EQ(victim["destroying"], Value(true));
  EXPECT_EQ(array_length(reg().callbacks_to_remove), 1);
  tl_event_emit("e", 2);  // still called before the drain
  _tl_callbacks_drain();
  tl_event_emit("e", 3);
  EXPECT_EQ(log, (Log{"victim(1)", "victim(2)"}));
  EXPECT_EQ(listeners("e"), 1);
  EXPECT_EQ(array_length(reg().callbacks_to_remove), 0);
  // Queueing twice queues once.
  tl_callback_queue_for_destruction(victim);
  EXPECT_EQ(array_length(reg().callbacks_to_remove), 0);
}

TEST_F(TrellaneEvents, AnIdlessRegistrationIsConsumedByTheFirstEmissionReachingIt) {
  Trellane& f = make(def({{"id", "f"}}));
  tl_callback_register("f", "e", Value(), cb("once"));
  tl_set_active("f", false);
  tl_event_emit("e", 1);  // not called, consumed all the same
  // The frame's own array lets go of the registration during the emission, while the bus keeps its
  // entry until the drain. As it was the only listener, the drain then removes the whole event.
  EXPECT_EQ(array_length(f.callbacks), 0);
  _tl_callbacks_drain();
  EXPECT_EQ(entry("e"), nullptr);
  tl_set_active("f", true);
  tl_event_emit("e", 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TrellaneEvents, ReRegisteringAnId) {
  make(def({{"id", "f"}}));
  const Value old = tl_callback_register("f", "e", "dup", cb("old"));
  EXPECT_EQ(error_of([&] { tl_callback_register("f", "e", "dup", cb("new")); }),
            "Can't register callback with ID dup because it already exists.");
  // Queued for removal, the old registration gives way at once.
  tl_callback_queue_for_destruction(old);
  // Registering over a queued id finishes the pending removal first, which also takes the old
  // record out of callbacks_to_remove. Otherwise a later drain would still have an entry under an
  // id that now belongs to the new registration.
  const Value fresh = tl_callback_register("f", "e", "dup", cb("new"));
  ASSERT_FALSE(fresh.is_undefined());
  EXPECT_EQ(array_length(reg().callbacks_to_remove), 0);
  tl_event_emit("e", 1);
  EXPECT_EQ(log, (Log{"new(1)"}));
  // The same id is free under another event.
  EXPECT_FALSE(tl_callback_register("f", "other", "dup", cb("x")).is_undefined());
}

TEST_F(TrellaneEvents, AForcedPurgeThatEmptiesTheEventKeepsTheNewRegistrationLive) {
  make(def({{"id", "f"}}));
  // Inside an emission of "e" the only registration is queued, then replaced.
  tl_callback_register("f", "e", "self", fn([&](const Value&, Args) {
                         log.push_back("old");
                         // Only the first run replaces itself. The purge queues the running
                         // registration, and registering the same id forces it out, leaving the
                         // list empty for a moment in the middle of the walk. The event must come
                         // out of this with "new" listed, and the drain must not take "new" for
                         // the old one.
                         if (log.size() == 1) {
                           tl_callback_purge_ext("e", "self");
                           tl_callback_register("f", "e", "self", cb("new"));
                         }
                         return Value();
                       }));
  tl_event_emit("e", 1);
  ASSERT_NE(entry("e"), nullptr);
  EXPECT_EQ(listeners("e"), 1);
  _tl_callbacks_drain();
  tl_event_emit("e", 2);
  EXPECT_EQ(log, (Log{"old", "new(2)"}));
}

TEST_F(TrellaneEvents, RemovalsDuringAnEmissionNeverReadPastItsList) {
  make(def({{"id", "f"}}));
  // A nested emission of another event purges at once; a purge of the whole event frees its list.
  tl_callback_register("f", "e", "a", fn([&](const Value&, Args) {
                         log.push_back("a");
                         // While "other" is being emitted, "e" is no longer the active event, so
                         // the purge inside removes "b" at once. The outer walk over "e" is still
                         // at "a" when its list shrinks from three to two; it must skip "b" and
                         // still reach "c".
                         tl_event_emit("other");
                         return Value();
                       }));
  tl_callback_register("f", "e", "b", cb("b"));
  tl_callback_register("f", "e", "c", cb("c"));
  tl_callback_register("f", "other", "purger", fn([&](const Value&, Args) {
                         tl_callback_purge_ext("e", "b");  // "e" is not the innermost emission
                         return Value();
                       }));
  tl_event_emit("e", 1);
  EXPECT_EQ(log, (Log{"a", "c(1)"}));
  EXPECT_EQ(listeners("e"), 2);

  log.clear();
  tl_callback_register("f", "wipe", "w1", fn([&](const Value&, Args) {
                         log.push_back("w1");
                         // Removes the event whose list is being walked. The emission has to
                         // notice this when the handler returns: "w2" is not called, and the entry
                         // is already gone without a drain.
                         tl_callbacks_purge_event("wipe");
                         return Value();
                       }));
  tl_callback_register("f", "wipe", "w2", cb("w2"));
  tl_event_emit("wipe");
  EXPECT_EQ(log, (Log{"w1"}));
  EXPECT_EQ(entry("wipe"), nullptr);
  // False reports that there was no such event left to purge.
  EXPECT_EQ(tl_callbacks_purge_event("wipe"), Value(false));
}

TEST_F(TrellaneEvents, PurgingByRecordOrId) {
  Trellane& f = make(def({{"id", "f"}}));
  const Value a = tl_callback_register("f", "e", "a", cb("a"));
  tl_callback_register("f", "e", "b", cb("b"));
  // Outside an emission a purge takes effect immediately, by record here and by id in the next
  // call. Removing the last listener removes the event's entry too, and the frame's array is
  // emptied along with it.
  tl_callback_purge_ext("e", a);
  tl_callback_purge_ext("e", "b", true);
  EXPECT_EQ(entry("e"), nullptr);
  EXPECT_EQ(array_length(f.callbacks), 0);
  // A record without id finds nothing but still cleans up an emptied event.
  tl_callback_register("f", "x", Value(), cb("once"));
  // The registration under "x" has no id either, yet the two must not be matched on that: the
  // listener stays.
  tl_callback_purge_ext("x", def({}));
  EXPECT_EQ(listeners("x"), 1);
  tl_callback_purge_ext("nothing", "a");
}

TEST_F(TrellaneEvents, AQueuedRegistrationOfAPurgedEventIsPassedOverByTheDrain) {
  make(def({{"id", "f"}}));
  const Value old = tl_callback_register("f", "e", "r", cb("r"));
  tl_callback_queue_for_destruction(old);
  tl_callbacks_purge_event("e");
  // The queue still holds the old record when the same id is registered anew. The drain has to
  // tell them apart by record, not by id, or it would remove the fresh registration.
  const Value fresh = tl_callback_register("f", "e", "r", cb("fresh"));
  _tl_callbacks_drain();
  ASSERT_NE(entry("e"), nullptr);
  EXPECT_TRUE(ds_map_find_value(entry("e")->lookup, Value("r")).same(fresh));
  tl_event_emit("e", 1);
  EXPECT_EQ(log, (Log{"fresh(1)"}));
}

TEST_F(TrellaneEvents, CleaningAnEventUpTwiceEndsTheProgram) {
  Ref<TrellaneCallbackEvent> e = make_ref<TrellaneCallbackEvent>(Value("twice"));
  // Made outside the registry, so nothing else cleans it up and the first explicit call is the
  // legitimate one. The message carries the event's name.
  e->cleanup();
  EXPECT_EQ(error_of([&] { e->cleanup(); }), "Duplicate cleanup in trellane callback event twice");
}

TEST_F(TrellaneEvents, InputEventsGoFromTheMostSpecificName) {
  make(def({{"id", "f"}}));
  Value first_data;
  for (const char* name : {"input_press_back_0", "input_press_back", "input_press"}) {
    // Each handler sits under its own event, so the order in the log comes from the trigger and
    // not from the order of registration. The data is built once per trigger: same() checks that
    // all three names receive the identical struct.
    tl_callback_register("f", name, name, fn([this, name, &first_data](const Value&, Args args) {
                           log.push_back(name);
                           if (first_data.is_undefined()) first_data = arg(args, 0);
                           EXPECT_TRUE(arg(args, 0).same(first_data));
                           return Value();
                         }));
  }
  _tl_trigger_input_event(tl_event_input_press, "back", 0);
  EXPECT_EQ(log, (Log{"input_press_back_0", "input_press_back", "input_press"}));
  EXPECT_EQ(first_data["input_action"], Value("back"));
  EXPECT_EQ(first_data["player_id"], Value(0));
  EXPECT_EQ(tl_event_input_release(Value(), 1), "input_release_1");
}

TEST_F(TrellaneEvents, NestedEmissionsRestoreTheActiveEvent) {
  make(def({{"id", "f"}}));
  // A purge decides between queueing and immediate removal by the active event, so the inner
  // emission must put "A" back when it ends. Resetting to undefined would make later purges in A's
  // handlers act at once.
  tl_callback_register("f", "A", "a", fn([&](const Value&, Args) {
                         log.push_back("in A: " + string(reg().active_callback_event));
                         tl_event_emit("B");
                         log.push_back("back in A: " + string(reg().active_callback_event));
                         return Value();
                       }));
  tl_callback_register("f", "B", "b", fn([&](const Value&, Args) {
                         log.push_back("in B: " + string(reg().active_callback_event));
                         return Value();
                       }));
  tl_event_emit("A");
  EXPECT_EQ(log, (Log{"in A: A", "in B: B", "back in A: A"}));
}

TEST_F(TrellaneEvents, ADelayedRegistrationIsHandedToTheDelayedMethods) {
  make(def({{"id", "f"}}));
  Value frame_arg, data_arg;
  // Run as a delayed method, the callback receives the frame first and the emitted data second,
  // unlike a direct call, which gets the data and then the record.
  tl_callback_register("f", "e", "later", fn([&](const Value&, Args args) {
                         frame_arg = arg(args, 0);
                         data_arg = arg(args, 1);
                         return Value();
                       }),
                       false, false, 0.5);
  tl_event_emit("e", "payload");
  EXPECT_TRUE(data_arg.is_undefined());
  ASSERT_EQ(array_length(reg().delayed_methods), 1);
  tl_event_emit("e", "ignored");  // the id is waiting
  EXPECT_EQ(array_length(reg().delayed_methods), 1);
  // The clock is set by hand. Reaching exactly the delay of 0.5 is enough for the method to be
  // due.
  reg().total_seconds = 0.5;
  _tl_delayed_methods_run(reg().delayed_methods);
  EXPECT_TRUE(frame_arg.same(frame("f").self()));
  EXPECT_EQ(data_arg, Value("payload"));
}

// --- Frame callbacks -------------------------------------------------------------------------

TEST_F(TrellaneEvents, AnEventDefinitionRegistersUnderEveryNameWithOneGeneratedId) {
  Trellane& f = make(def(
      {{"id", "menu"}, {"callbacks", def({{"events", arr({"a", "b"})}, {"callback", cb("x")}})}}));
  // Index 0 holds the definition itself; the registrations follow it, one for each event in order.
  const Value ra = f.callbacks.at(1);
  const Value rb = f.callbacks.at(2);
  ASSERT_TRUE(struct_cast<TrellaneCallbackInfo>(ra) && struct_cast<TrellaneCallbackInfo>(rb));
  const std::string id = ra["id"].str();
  // The generated id is the frame's id, the first event's name and ten more characters. Position 7
  // is the first after the seven of "menu_a_", and it must not be a digit. Both registrations
  // share the id, which works because ids only clash within one event.
  EXPECT_EQ(id.rfind("menu_a_", 0), 0u);
  EXPECT_EQ(id.size(), std::string("menu_a_").size() + 10);
  EXPECT_EQ(std::string("0123456789").find(id[7]), std::string::npos);
  EXPECT_EQ(rb["id"], Value(id));
  EXPECT_TRUE(f.callbacks.at(0)["id"].is_undefined());  // not written back
  tl_event_emit("b", 9);
  EXPECT_EQ(log, (Log{"x(9)"}));
}

TEST_F(TrellaneEvents, OnceCallbacksRegisterWithoutIdAndGoAfterOneEmission) {
  make(def(
      {{"id", "menu"},
       {"callbacks", def({{"events", arr({"a", "b"})}, {"once", true}, {"callback", cb("x")}})}}));
  // Each event uses up its own registration. The first "a" queues only the one under "a", which
  // still hears 2 and is gone before 3; the one under "b" is untouched until it hears 4.
  tl_event_emit("a", 1);
  tl_event_emit("a", 2);  // queued, and called until the drain
  _tl_callbacks_drain();
  tl_event_emit("a", 3);
  tl_event_emit("b", 4);
  _tl_callbacks_drain();
  tl_event_emit("b", 5);
  EXPECT_EQ(log, (Log{"x(1)", "x(2)", "x(4)"}));
}

TEST_F(TrellaneEvents, DelayDefinitionsBecomeDelayedMethods) {
  make(def({{"id", "menu"},
            {"callbacks", arr({def({{"delay", 1}, {"repeating", true}, {"callback", cb("r")}}),
                               def({{"delay", 2}, {"callback", cb("s")}})})}}));
  ASSERT_EQ(array_length(reg().delayed_methods), 2);
  // Only the repeating definition gets a generated id: "menu_" plus ten characters makes fifteen.
  // The single-shot one is left without.
  const std::string id = reg().delayed_methods.at(0)["id"].str();
  EXPECT_EQ(id.rfind("menu_", 0), 0u);
  EXPECT_EQ(id.size(), 15u);
  EXPECT_TRUE(reg().delayed_methods.at(1)["id"].is_undefined());
  EXPECT_EQ(reg().delayed_methods.at(0)["repeating"], Value(true));
}

TEST_F(TrellaneEvents, PersistentCallbacksRunWhileInactiveAndOvertaken) {
  make(def({{"id", "p"},
            {"callbacks", def({{"event", "e"}, {"persistent", true}, {"callback", cb("p")}})}}));
  // The frame stays inactive when the other takes over, so the second emission reaches it only if
  // persistence lifts both restrictions together.
  tl_set_active("p", false);
  tl_event_emit("e", 1);
  make(def({{"takeover", true}}));
  tl_event_emit("e", 2);
  EXPECT_EQ(log, (Log{"p(1)", "p(2)"}));
}

TEST_F(TrellaneEvents, BadDefinitionsStopRegistration) {
  EXPECT_EQ(error_of([&] {
              make(def({{"callbacks", def({{"event", "e"}, {"callback", 5}})}}));
            }),
            "Callback `callback` should have been a method, got number ");
  const std::string message = error_of([&] { make(def({{"callbacks", def({{"delay", 0}})}})); });
  // Searching back from position 0 tests for a prefix; the text of the definition follows the
  // brace and is not compared.
  EXPECT_EQ(message.rfind("Callback is neither delay-triggered nor event-triggered: {", 0), 0u)
      << message;
  // Entries that are not structs are passed over without an error and leave nothing in the frame's
  // array.
  Trellane& skipped = make(def({{"callbacks", arr({5, "text"})}}));
  EXPECT_EQ(array_length(skipped.callbacks), 0);
}

// Two definitions that name the same id under the same event, on one frame or on two, meet
// the bus's duplicate-id error; the same id under another event is no clash.
TEST_F(TrellaneEvents, DefinitionsThatShareAnIdUnderOneEventClash) {
  const auto callback = [&](const char* event) {
    return def({{"event", event}, {"id", "shared"}, {"callback", cb(event)}});
  };
  const char* clash = "Can't register callback with ID shared because it already exists.";
  EXPECT_EQ(error_of([&] {
              make(def({{"callbacks", arr({callback("e"), callback("e")})}}));
            }),
            clash);
  make(def({{"id", "first"}, {"callbacks", callback("f")}}));
  EXPECT_EQ(error_of([&] { make(def({{"id", "second"}, {"callbacks", callback("f")}})); }), clash);
  // An empty string from error_of means that nothing failed.
  EXPECT_EQ(error_of([&] { make(def({{"id", "third"}, {"callbacks", callback("g")}})); }), "");
  tl_event_emit("f", 1);
  EXPECT_EQ(log, (Log{"f(1)"}));
}

// An event whose list ran empty while its lookup still names a registration (bookkeeping that
// only a change from outside can break) stops the purge and the drain at their assertions.
TEST_F(TrellaneEvents, AnEmptyListWithIdsLeftInTheLookupFailsTheAssertion) {
  make(def({{"id", "f"}}));
  const struct {
    const char* what;
    std::function<void()> end;
    const char* error;
  } cases[] = {
      {"a purge of an id the event does not have", [] { tl_callback_purge_ext("e", "nothing"); },
       "Ran out of functions, but we still have some in the lookup. "},
      {"the drain of the last listed registration",
       [] {
         // The registration is queued outside any emission and so waits for the drain. Removing it
         // empties the list while "lost" is still in the lookup, which is the state the drain
         // asserts against.
         tl_callback_queue_for_destruction(tl_callback_register("f", "e", "queued", Value()));
         _tl_callbacks_drain();
       },
       "Callbacks for e are not being properly cleaned up. "},
  };
  for (const auto& c : cases) {
    // "lost" stays in the lookup but leaves the list.
    const Value lost = tl_callback_register("f", "e", "lost", cb("lost"));
    // Breaks the bookkeeping on purpose: the list loses the record and the lookup keeps its id.
    ds_list_delete_element(entry("e")->functions, lost);
    EXPECT_EQ(error_of(c.end), c.error) << c.what;
    // The failed step can leave the event and the queue behind, so both are cleared before the
    // next case registers "lost" again.
    tl_callbacks_purge_event("e");
    array_resize(reg().callbacks_to_remove, 0);
    ASSERT_EQ(entry("e"), nullptr);
  }
}

TEST_F(TrellaneEvents, DestroyingAFramePurgesItsCallbacks) {
  Trellane& f = make(def(
      {{"id", "f"}, {"callbacks", def({{"event", "e"}, {"id", "mine"}, {"callback", cb("x")}})}}));
  // Keeps the frame's struct alive past tl_destroy, since f is only a reference and is read
  // afterwards. What remains in its array is the definition; the registration made from it is
  // gone.
  const Value hold = f.self();
  tl_destroy("f");
  EXPECT_EQ(entry("e"), nullptr);
  ASSERT_EQ(array_length(f.callbacks), 1);
  EXPECT_TRUE(struct_cast<TrellaneCallback>(f.callbacks.at(0)));
}

TEST_F(TrellaneEvents, AFrameDestroyedDuringAnEmission) {
  make(def({{"id", "killer"}}));
  tl_callback_register("killer", "e", "kill", fn([&](const Value&, Args) {
                         tl_destroy("f");
                         return Value();
                       }));
  make(def({{"id", "f"},
            {"callbacks", arr({def({{"event", "e"}, {"callback", cb("e1")}}),
                               def({{"event", "other"}, {"callback", cb("o")}})})}}));
  // Index 1 because "killer" registered first. That order also matters for the emission: the frame
  // is destroyed before the walk reaches its registration, which must then be skipped.
  const Value mine = ds_list_find_value(entry("e")->functions, 1);
  tl_event_emit("e", 1);
  // Its registration under the event being emitted is queued, the other one gone at once.
  EXPECT_EQ(mine["destroying"], Value(true));
  EXPECT_EQ(listeners("e"), 2);
  EXPECT_EQ(entry("other"), nullptr);
  // The queued registration is still listed, but its frame no longer exists, so the log stays
  // empty. Its handler also asks to destroy "f" a second time, which has to pass quietly.
  tl_event_emit("e", 2);
  EXPECT_TRUE(log.empty());
  _tl_callbacks_drain();
  EXPECT_EQ(listeners("e"), 1);
}

}  // namespace
