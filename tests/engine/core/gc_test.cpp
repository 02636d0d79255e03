#include "engine/core/gc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"

using namespace engine;

namespace {

// How often each record's C++ destructor ran, by the record's number.
std::map<int, int> g_destroyed;
int g_next_node = 0;

class Node : public Struct {
 public:
  Value next;
  Value items;
  static const StructType& type_info() {
    static const StructType& t =
        *new StructType("GcNode", nullptr, {ENGINE_FIELD(Node, next), ENGINE_FIELD(Node, items)},
                        struct_factory<Node>);
    return t;
  }
  Node() : Node(type_info()) {}
  ~Node() override { ++g_destroyed[number]; }
  const int number;

 protected:
  explicit Node(const StructType& t) : Struct(t), number(g_next_node++) {}
};

// Runs a callback from a C++ destructor: a value captured by a native closure goes when the
// closure's function does, while the collector empties the garbage.
struct OnDestroy {
  std::function<void()> f;
  ~OnDestroy() {
    if (f) f();
  }
};

// A child type that lists its parent's field again: the member is one value, whatever the list.
class Relisted : public Node {
 public:
  static const StructType& type_info() {
    static const StructType& t = *new StructType(
        "GcRelisted", &Node::type_info(), {ENGINE_FIELD(Relisted, next)}, struct_factory<Relisted>);
    return t;
  }
  Relisted() : Node(type_info()) {}
};

// A record with a field of every kind: members, one listed twice, a field reached by its access
// and a shared one. It can live off the heap, where its type's places are not learnt.
Value g_walk_shared;
class WalkRecord : public Struct {
 public:
  Value first, twice, computed, last;
  static Value& computed_field(Struct& s) { return static_cast<WalkRecord&>(s).computed; }
  static Value& shared_field(Struct&) { return g_walk_shared; }
  static const StructType& type_info() {
    static const StructType& t = *new StructType(
        "GcWalkRecord", nullptr,
        {ENGINE_FIELD(WalkRecord, first), ENGINE_FIELD(WalkRecord, twice),
         FieldDef{"computed", computed_field, false}, FieldDef{"shared", shared_field, false, true},
         ENGINE_FIELD(WalkRecord, last),
         FieldDef{"again", [](Struct& s) -> Value& { return static_cast<WalkRecord&>(s).twice; },
                  true}},
        struct_factory<WalkRecord>);
    return t;
  }
  WalkRecord() : Struct(type_info()) {}
  void empty() noexcept { dispose(); }
};

class Gc : public ::testing::Test {
 protected:
  void SetUp() override {
    gc_collect_all();  // whatever earlier tests left
    g_destroyed.clear();
  }
  static bool dead(const Value& weak) { return !weak_ref_alive(weak); }
};

// A record whose C++ destructor notes its number, in the order they run.
std::vector<int> g_gone_order;
class Noted : public Struct {
 public:
  static const StructType& type_info() {
    static const StructType& t = *new StructType("GcNoted", nullptr, {}, struct_factory<Noted>);
    return t;
  }
  explicit Noted(int n = -1) : Struct(type_info()), number(n) {}
  ~Noted() override { g_gone_order.push_back(number); }
  const int number;
};

// A record with more fields than a disposal lets go at once.
constexpr size_t kWideFields = 75;
class Wide : public Struct {
 public:
  Value f[kWideFields];
  template <size_t I>
  static Value& field(Struct& s) {
    return static_cast<Wide&>(s).f[I];
  }
  template <size_t... I>
  static std::vector<FieldDef> fields(std::index_sequence<I...>) {
    static const std::vector<std::string> names = [] {
      std::vector<std::string> n;
      for (size_t i = 0; i < kWideFields; ++i) n.push_back("f" + std::to_string(i));
      return n;
    }();
    return {FieldDef{names[I].c_str(), &field<I>, true}...};
  }
  static const StructType& type_info() {
    static const StructType& t = *new StructType(
        "GcWide", nullptr, fields(std::make_index_sequence<kWideFields>()), struct_factory<Wide>);
    return t;
  }
  Wide() : Struct(type_info()) {}
  void empty() noexcept { dispose(); }
};

Value node() { return Value(struct_new<Node>()); }
int number_of(const Value& v) { return struct_cast<Node>(v)->number; }

}  // namespace

TEST_F(Gc, CyclesOfEveryShapeAreFreed) {
  // Each case builds a garbage cycle and returns a struct in it.
  const std::vector<std::pair<const char*, std::function<Value()>>> cases = {
      {"record pair",
       [] {
         Value a = node(), b = node();
         struct_cast<Node>(a)->next = b;
         struct_cast<Node>(b)->next = a;
         return a;
       }},
      {"struct pair",
       [] {
         Value a = struct_create(), b = struct_create();
         struct_set(a, "b", b);
         struct_set(b, "a", a);
         return a;
       }},
      {"struct through an array",
       [] {
         Value a = struct_create();
         struct_set(a, "list", array_of({a, 1, "x"}));
         return a;
       }},
      {"method bound to its owner, kept in a list",
       [] {
         Value a = node();
         struct_cast<Node>(a)->items =
             array_of({method(a, function_value([](const Value&, Args) { return Value(); }))});
         return a;
       }},
      {"ring of three",
       [] {
         Value a = node(), b = node(), c = node();
         struct_cast<Node>(a)->next = b;
         struct_cast<Node>(b)->next = c;
         struct_cast<Node>(c)->next = a;
         return a;
       }},
  };
  for (const auto& [name, build] : cases) {
    Value weak = weak_ref_create(build());
    EXPECT_FALSE(dead(weak)) << name << ": reference counts alone cannot free a cycle";
    const GcRunStats r = gc_collect_all();
    EXPECT_TRUE(dead(weak)) << name;
    EXPECT_GE(r.collected, 1u) << name;
    EXPECT_TRUE(r.full);
  }
  // Every record destructor ran exactly once, and a second collection finds nothing.
  EXPECT_EQ(g_destroyed.size(), 6u);
  for (const auto& [number, count] : g_destroyed) EXPECT_EQ(count, 1) << "node " << number;
  EXPECT_EQ(gc_collect_all().collected, 0u);
  for (const auto& [number, count] : g_destroyed) EXPECT_EQ(count, 1) << "node " << number;
}

TEST_F(Gc, ArraysOfArraysAreFreedWhateverTheirStorage) {
  // Nested arrays in a cycle through a record: held inside the array (two items or fewer), in a
  // block of their own (grown past that), and shrunk back after growing.
  const std::vector<std::pair<const char*, std::function<void(const Value&)>>> shapes = {
      {"inline", [](const Value&) {}},
      {"grown", [](const Value& inner) { array_push(inner, 1, 2, 3, "x"); }},
      {"shrunk",
       [](const Value& inner) {
         array_push(inner, 1, 2, 3);
         array_resize(inner, 1);
       }},
      {"emptied",
       [](const Value& inner) {
         array_push(inner, 1, 2, 3);
         array_delete(inner, 0, 4);
       }},
  };
  for (const auto& [name, shape] : shapes) {
    Value a = node();
    Value b = node();  // reached only through the nested arrays
    Value inner = array_of({b});
    Value outer = array_of({inner});
    shape(inner);
    if (array_length(inner) == 0) array_push(inner, b);
    struct_cast<Node>(b)->next = a;
    struct_cast<Node>(a)->items = array_of({outer, array_of({outer, inner})});
    const Value weak = weak_ref_create(a);
    const Value weak_inner = weak_ref_create(b);
    a = Value();
    b = Value();
    inner = Value();
    outer = Value();
    EXPECT_FALSE(dead(weak)) << name;
    const GcRunStats r = gc_collect_all();
    EXPECT_TRUE(dead(weak)) << name;
    EXPECT_TRUE(dead(weak_inner)) << name;
    EXPECT_EQ(r.collected, 6u) << name << ": the two records and their four arrays";
  }
  EXPECT_EQ(g_destroyed.size(), 8u);
  for (const auto& [number, count] : g_destroyed) EXPECT_EQ(count, 1) << "node " << number;
}

TEST_F(Gc, WhatAnOutsideReferenceReachesSurvives) {
  // A cycle A <-> B with a tail C, held from outside in turn by a C++ local, a global-like
  // holder, a ds list, a closure and a bound method's self.
  auto build = [] {
    Value a = node(), b = node(), c = node();
    struct_cast<Node>(a)->next = b;
    struct_cast<Node>(b)->next = a;
    struct_cast<Node>(b)->items = array_of({c});
    return a;
  };
  Value local;
  static Value global_holder;
  double list = ds_list_create();
  Value closure;
  Value bound;
  const std::vector<std::pair<const char*, std::function<void(const Value&)>>> hold = {
      {"a C++ local", [&](const Value& a) { local = a; }},
      {"a global", [&](const Value& a) { global_holder = a; }},
      {"a ds list", [&](const Value& a) { ds_list_add(list, a); }},
      {"a native closure",
       [&](const Value& a) { closure = function_value([a](const Value&, Args) { return a; }); }},
      {"a method's self",
       [&](const Value& a) {
         bound = method(a, function_value([](const Value& self, Args) { return self; }));
       }},
  };
  for (const auto& [name, keep] : hold) {
    Value a = build();
    Node* b = struct_cast<Node>(struct_cast<Node>(a)->next);
    Value weak_c = weak_ref_create(b->items.at(0));
    keep(a);
    a = Value();
    gc_collect_all();
    EXPECT_FALSE(dead(weak_c)) << name;
    EXPECT_TRUE(g_destroyed.empty()) << name;
  }
  // Let go of them all: everything goes at the next collection, each record once.
  local = global_holder = closure = bound = Value();
  ds_list_destroy(list);
  gc_collect_all();
  EXPECT_EQ(g_destroyed.size(), 15u);
  for (const auto& [number, count] : g_destroyed) EXPECT_EQ(count, 1) << "node " << number;
}

namespace {

class o_gc_holder : public Instance {
 public:
  Value record;
};

Value holder_obj() {
  static const Value v =
      object_register<o_gc_holder>("o_gc_holder", {.vars = {ENGINE_VAR(o_gc_holder, record)}});
  return v;
}

}  // namespace

TEST_F(Gc, AFieldListedTwiceIsOneReference) {
  // A garbage record whose member is listed twice, holding an array that a local holds too.
  Value kept = array_of({1, 2});
  Value weak_record;
  {
    Value r = Value(struct_new<Relisted>());
    struct_set(r, "self", r);  // a cycle
    struct_cast<Relisted>(r)->next = kept;
    weak_record = weak_ref_create(r);
  }
  gc_collect_all();
  EXPECT_FALSE(weak_ref_alive(weak_record));
  EXPECT_EQ(array_length(kept), 2) << "the local's array survives the record";
  EXPECT_EQ(kept.heap()->strong_count(), 1);
}

TEST_F(Gc, ARecordWithManyFieldsLetsThemGoInTheirOrder) {
  // More fields than one batch of a disposal, of every kind: numbers and strings, records held
  // only here (each goes as its field is let go, in the fields' order), one record held by two
  // fields (it goes with the second) and one held from outside as well (it stays).
  g_gone_order.clear();
  const Ref<Wide> wide = struct_new<Wide>();
  const Value outside = Value(struct_new<Noted>(1000));
  Value twice = Value(struct_new<Noted>(2000));
  std::vector<int> expected;
  for (size_t i = 0; i < kWideFields; ++i) {
    const int n = static_cast<int>(i);
    if (i == 20 || i == 61) {
      wide->f[i] = twice;
      if (i == 61) expected.push_back(2000);
    } else if (i == 40) {
      wide->f[i] = outside;
    } else if (i % 5 == 0) {
      wide->f[i] = n;
    } else if (i % 5 == 1) {
      wide->f[i] = "text " + std::to_string(i);
    } else {
      wide->f[i] = Value(struct_new<Noted>(n));
      expected.push_back(n);
    }
  }
  twice = Value();  // held by the two fields only
  ASSERT_TRUE(g_gone_order.empty());
  wide->empty();
  EXPECT_EQ(g_gone_order, expected);
  for (size_t i = 0; i < kWideFields; ++i) EXPECT_TRUE(wide->f[i].is_undefined()) << i;
  EXPECT_EQ(outside.heap()->strong_count(), 1);
  EXPECT_EQ(struct_cast<Noted>(outside)->number, 1000);
}

TEST_F(Gc, ARecordIsWalkedAndEmptiedByItsFieldList) {
  // The collector's walk visits the fields in their order, a member listed twice once, a field
  // reached by its access, never the shared one, then the statics. Emptying clears every owned
  // field and leaves the shared one, in a record on the heap and in one that is not (whose
  // type's places need not be learnt).
  g_walk_shared = array_of({0});
  const Value a = array_of({1}), b = array_of({2}), c = array_of({3}), d = array_of({4});
  auto fill = [&](WalkRecord& r) {
    r.first = a;
    r.twice = b;
    r.computed = c;
    r.last = d;
  };
  auto emptied = [&](WalkRecord& r) {
    r.empty();
    return r.first.is_undefined() && r.twice.is_undefined() && r.computed.is_undefined() &&
           r.last.is_undefined() && g_walk_shared.is_array();
  };
  {
    WalkRecord local;
    fill(local);
    EXPECT_TRUE(emptied(local)) << "off the heap";
  }
  const Ref<WalkRecord> held = struct_new<WalkRecord>();
  fill(*held);
  static std::vector<GcObject*> seen;
  seen.clear();
  GcVisitor visit([](GcVisitor&, GcObject& o) noexcept { seen.push_back(&o); });
  held->gc_traverse(visit);
  auto container = [](const Value& v) { return static_cast<GcObject*>(v.heap()); };
  const std::vector<GcObject*> expected{container(a), container(b), container(c), container(d),
                                        container(held->statics())};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(emptied(*held)) << "on the heap";
  EXPECT_EQ(a.heap()->strong_count(), 1);
  EXPECT_EQ(b.heap()->strong_count(), 1);
  g_walk_shared = Value();
}

TEST_F(Gc, AnInstanceVariableKeepsItsCycleUntilTheInstanceGoes) {
  engine_reset();
  const Value id = instance_create_depth(0, 0, 0, holder_obj());
  auto* holder = instance_get<o_gc_holder>(id);
  {
    Value a = node(), b = node();
    struct_cast<Node>(a)->next = b;
    struct_cast<Node>(b)->next = a;
    holder->record = a;
  }
  Value weak = weak_ref_create(holder->record);
  gc_collect_all();
  EXPECT_FALSE(dead(weak));
  instance_destroy(id);
  gc_collect_all();
  EXPECT_FALSE(dead(weak)) << "a destroyed instance keeps its variables until its memory goes";
  engine_reset();  // which the end of the frame does; so does a reset
  gc_collect_all();
  EXPECT_TRUE(dead(weak));
  weak = Value();
  EXPECT_EQ(g_destroyed.size(), 2u);
}

TEST_F(Gc, WeakReferencesToGarbageReadDeadWhileItIsFreed) {
  // While the garbage is emptied, a destructor reads a weak reference to another member of the
  // same garbage: it must see it dead, not bring it back.
  Value a = node(), b = node();
  Value weak_b = weak_ref_create(b);
  Value seen = "not run";
  bool alive_then = true;
  auto probe = std::make_shared<OnDestroy>();
  probe->f = [&] {
    seen = struct_get(weak_b, "ref");
    alive_then = weak_ref_alive(weak_b);
  };
  // The closure (and the probe) goes when a's method does.
  struct_cast<Node>(a)->items = array_of(
      {method(a, function_value([p = std::move(probe)](const Value&, Args) { return Value(); }))});
  struct_cast<Node>(a)->next = b;
  struct_cast<Node>(b)->next = a;
  a = b = Value();
  gc_collect_all();
  EXPECT_TRUE(seen.is_undefined()) << string(seen);
  EXPECT_FALSE(alive_then);
  EXPECT_TRUE(dead(weak_b));
  // b's memory (and its C++ destructor) waits for the last weak reference.
  EXPECT_EQ(g_destroyed.size(), 1u);
  weak_b = Value();
  EXPECT_EQ(g_destroyed.size(), 2u);
  for (const auto& [number, count] : g_destroyed) EXPECT_EQ(count, 1);
}

TEST_F(Gc, AReleaseOnAnotherThreadIsFreedOnTheMainThread) {
  Value a = node();
  const int n = number_of(a);
  std::thread([v = std::move(a)]() mutable { v = Value(); }).join();
  // The record is dead; its memory waits for the main thread.
  EXPECT_EQ(g_destroyed.count(n), 0u);
  gc_collect_all();
  EXPECT_EQ(g_destroyed[n], 1);
}

TEST_F(Gc, BetweenFramesItRunsInIncrementsPastTheThreshold) {
  const size_t threshold = gc_get_threshold();
  gc_set_threshold(1000);
  const int64_t runs = gc_run_count();
  // Below the threshold nothing runs.
  EXPECT_FALSE(gc_collect_increment(100));
  EXPECT_EQ(gc_run_count(), runs);

  // 3,000 pairs of garbage among 3,000 live records: the pass runs in increments, each about as
  // large as the budget allows, and frees every pair.
  std::vector<Value> keep;
  std::vector<Value> weak;
  for (int i = 0; i < 3000; ++i) {
    keep.push_back(node());
    Value a = node(), b = node();
    struct_cast<Node>(a)->next = b;
    struct_cast<Node>(b)->next = a;
    weak.push_back(weak_ref_create(a));
  }
  int increments = 0;
  size_t collected = 0;
  while (gc_collect_increment(50)) {
    ++increments;
    collected += gc_last_run().collected;
    EXPECT_FALSE(gc_last_run().full);
    ASSERT_LT(increments, 1000);
  }
  EXPECT_GT(increments, 1);
  EXPECT_EQ(collected, 6000u);
  for (const Value& w : weak) ASSERT_TRUE(dead(w));
  weak.clear();
  EXPECT_EQ(g_destroyed.size(), 6000u);
  // The pass has ended: the next increment waits for new growth.
  EXPECT_FALSE(gc_collect_increment(50));
  gc_set_threshold(threshold);
}

TEST_F(Gc, TheBuiltInsReportTheRuns) {
  {
    Value a = struct_create(), b = struct_create();
    struct_set(a, "b", b);
    struct_set(b, "a", a);
  }
  gc_collect();
  Value stats = gc_get_stats();
  EXPECT_EQ(stats["objects_collected"].real(), 2);
  EXPECT_GE(stats["objects_touched"].real(), 2);
  EXPECT_GE(stats["objects_collected_total"].real(), 2);
  // Counted before the stats record and its array were made.
  EXPECT_EQ(stats["objects_alive"].real() + 2, static_cast<double>(gc_tracked_count()));
  EXPECT_EQ(stats["generation_collected"].real(), 1);
  EXPECT_GE(stats["traversal_time"].real(), 0);

  // Switched off, the collector does not run between frames.
  gc_enable(false);
  const int64_t runs = gc_run_count();
  const size_t threshold = gc_get_threshold();
  gc_set_threshold(0);
  std::vector<Value> grown;
  for (size_t i = 0; i < gc_tracked_count() / 4 + 100; ++i) grown.push_back(struct_create());
  gc_maybe_collect_between_frames();
  EXPECT_EQ(gc_run_count(), runs);
  gc_enable(true);
  gc_maybe_collect_between_frames();
  EXPECT_EQ(gc_run_count(), runs + 1);
  gc_set_threshold(threshold);
}
