// Making typed records: alive while their constructors run, only on the heap, and the idioms
// that go with them (struct_cast, bind_method).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/gc.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"

using namespace engine;

namespace {

int g_greeter_destroyed = 0;

// The way the game's constructors declare their methods: bound to Value(this) in the
// constructor, one kept as a field and five more kept in a list.
class Greeter : public Struct {
 public:
  Value name;
  Value greet;
  Value actions;
  static const StructType& type_info() {
    static const StructType& t = *new StructType(
        "Greeter", nullptr,
        {ENGINE_FIELD(Greeter, name), ENGINE_FIELD(Greeter, greet), ENGINE_FIELD(Greeter, actions)},
        struct_factory<Greeter>);
    return t;
  }
  explicit Greeter(const Value& who = "nobody") : Struct(type_info()), name(who) {
    greet = method(Value(this), [](const Value& self, Args) { return "hello " + self["name"]; });
    actions = array_of({});
    for (int i = 0; i < 4; ++i) {
      array_push(actions, method(Value(this), [i](const Value& self, Args) {
                   return self["name"] + Value(":" + std::to_string(i));
                 }));
    }
    array_push(actions, bind_method<&Greeter::shout>(this));
  }
  ~Greeter() override { ++g_greeter_destroyed; }

  Value shout(const Value& suffix) { return name + Value("!") + (suffix ? suffix : Value("")); }
};

class Other : public Struct {
 public:
  static const StructType& type_info() {
    static const StructType& t = *new StructType("Other", nullptr, {}, struct_factory<Other>);
    return t;
  }
  Other() : Struct(type_info()) {}
};

class LoudGreeter : public Greeter {
 public:
  static const StructType& type_info() {
    static const StructType& t =
        *new StructType("LoudGreeter", &Greeter::type_info(), {}, struct_factory<LoudGreeter>);
    return t;
  }
  LoudGreeter() : Greeter("loud") {}
};

// A record larger than the allocator's small sizes, whose block the engine keeps for the next.
class BigRecord : public Struct {
 public:
  Value tag;
  double payload[240];
  static const StructType& type_info() {
    static const StructType& t = *new StructType(
        "BigRecord", nullptr, {ENGINE_FIELD(BigRecord, tag)}, struct_factory<BigRecord>);
    return t;
  }
  BigRecord() : Struct(type_info()) {
    for (double& d : payload) d = 1.5;
  }
};

std::string message_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineError& e) {
    return e.message();
  }
  return "no error";
}

}  // namespace

TEST(Record, ItsConstructorMayBindMethodsToItself) {
  g_greeter_destroyed = 0;
  Value weak;
  {
    Value g = Value(struct_new<Greeter>("Ada"));
    weak = weak_ref_create(g);
    // The field bound in the constructor is still there, and runs with the record as self.
    EXPECT_TRUE(is_method(g["greet"]));
    EXPECT_EQ(g["greet"](), Value("hello Ada"));
    EXPECT_EQ(method_get_self(g["greet"]), g);
    // Five methods in a list, each bound to the record.
    ASSERT_EQ(array_length(g["actions"]), 5);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(g["actions"][i](), Value("Ada:" + std::to_string(i)));
      EXPECT_EQ(method_get_self(g["actions"][i]), g);
    }
    EXPECT_EQ(g["actions"][4](), Value("Ada!"));
    EXPECT_EQ(g["actions"][4]("?"), Value("Ada!?"));
    EXPECT_EQ(g_greeter_destroyed, 0);
  }
  // The list's methods and the record hold each other: the collector frees them, once.
  EXPECT_TRUE(weak_ref_alive(weak));
  gc_collect_all();
  EXPECT_FALSE(weak_ref_alive(weak));
  weak = Value();
  EXPECT_EQ(g_greeter_destroyed, 1);
  gc_collect_all();
  EXPECT_EQ(g_greeter_destroyed, 1);
}

TEST(Record, AValueOfARecordOffTheHeapIsRefused) {
  const std::string refused =
      "a struct that is not on the heap cannot be held by a value (make it with struct_new)";
  Other local;
  EXPECT_FALSE(local.on_heap());
  EXPECT_EQ(message_of([&] { Value v(&local); }), refused);
  // Nor through a Ref, nor as a member of another object.
  EXPECT_EQ(message_of([&] { Value v{Ref<Other>(&local)}; }), refused);
  struct Holder {
    Other record;
  };
  auto holder = std::make_unique<Holder>();
  EXPECT_FALSE(holder->record.on_heap());
  EXPECT_EQ(message_of([&] { Value v(&holder->record); }), refused);
  // A stray release never disposes of it.
  Ref<Other> r(&local);
  r = Ref<Other>();
  EXPECT_TRUE(local.alive());
  // Records made by struct_new and make_ref are on the heap.
  EXPECT_TRUE(struct_new<Other>()->on_heap());
  EXPECT_TRUE(make_ref<Struct>()->on_heap());
  EXPECT_EQ(message_of([] { Value v(struct_new<Other>()); }), "no error");
}

// Large records come and go many times over (more than the blocks kept of a size): each new one
// is on the heap with its defaults and its own count, and one off the heap is still refused.
TEST(Record, LargeRecordsMadeAgainInFreedBlocksAreWholeNewRecords) {
  for (int round = 0; round < 3; ++round) {
    std::vector<Ref<BigRecord>> made;
    for (int i = 0; i < 700; ++i) {
      made.push_back(struct_new<BigRecord>());
      BigRecord& r = *made.back();
      ASSERT_TRUE(r.on_heap());
      ASSERT_EQ(r.strong_count(), 1);
      ASSERT_TRUE(r.tag.is_undefined());
      ASSERT_EQ(r.payload[0], 1.5);
      ASSERT_EQ(r.payload[239], 1.5);
      r.tag = i;
      r.payload[0] = -1;
    }
    for (int i = 0; i < 700; ++i) ASSERT_EQ(made[static_cast<size_t>(i)]->tag, Value(i));
  }
  BigRecord local;
  EXPECT_FALSE(local.on_heap());
  EXPECT_NE(message_of([&] { Value v(&local); }), "no error");
  // Made and let go on another thread as well.
  std::thread([] {
    for (int i = 0; i < 50; ++i) {
      Ref<BigRecord> r = struct_new<BigRecord>();
      EXPECT_TRUE(r->on_heap());
      EXPECT_EQ(r->payload[100], 1.5);
    }
  }).join();
}

// Small objects (records, struct literals, methods, strings, arrays and their storage) come
// and go many times over: each one made in a block another let go is a whole new object, on the
// heap with one count, its defaults and nothing of the one before; a block a weak reference
// still holds is not given out again.
TEST(Record, SmallObjectsMadeAgainInFreedBlocksAreWholeNewObjects) {
  static_cast<void>(weak_ref_create(Value(struct_new<Other>())));  // the types' own statics
  const size_t tracked = gc_tracked_count();
  Value watched;
  for (int round = 0; round < 3; ++round) {
    std::vector<Value> made;
    for (int i = 0; i < 3000; ++i) {
      Ref<Other> record = struct_new<Other>();
      ASSERT_TRUE(record->on_heap());
      ASSERT_EQ(record->strong_count(), 1);
      ASSERT_TRUE(record->gc_tracked());
      ASSERT_EQ(record->count(), 0u);
      record->set("n", i);
      made.push_back(Value(record));
      Value literal = struct_create();
      ASSERT_EQ(struct_names_count(literal), 0.0);
      struct_set(literal, "round", round);
      made.push_back(literal);
      Value pair = array_of({i, -i});
      made.push_back(pair);
      // Storage of its own, from 3 to 40 values.
      Value list = array_create(3 + i % 38, -1);
      ASSERT_EQ(array_get(list, 2), Value(-1));
      array_set(list, 0, i);
      made.push_back(list);
      made.push_back(Value("text " + std::to_string(i) + " of a round"));
      made.push_back(method(literal, [](const Value& self, Args) { return self["round"]; }));
    }
    for (int i = 0; i < 3000; ++i) {
      const size_t k = static_cast<size_t>(i) * 6;
      ASSERT_EQ(made[k]["n"], Value(i));
      ASSERT_EQ(struct_names_count(made[k]), 1.0);
      ASSERT_EQ(made[k + 1]["round"], Value(round));
      ASSERT_EQ(array_get(made[k + 2], 1), Value(-i));
      ASSERT_EQ(array_length(made[k + 3]), static_cast<double>(3 + i % 38));
      ASSERT_EQ(array_get(made[k + 3], 0), Value(i));
      ASSERT_EQ(array_get(made[k + 3], 2 + i % 38), Value(-1));
      ASSERT_EQ(made[k + 4], Value("text " + std::to_string(i) + " of a round"));
      ASSERT_EQ(made[k + 5](), Value(round));
    }
    if (round == 1) {
      ASSERT_FALSE(weak_ref_alive(watched));
    }
    watched = weak_ref_create(made[1]);
  }
  // The weak reference's struct went with its round; what came after never took its block.
  EXPECT_FALSE(weak_ref_alive(watched));
  EXPECT_TRUE(struct_get(watched, "ref").is_undefined());
  watched = Value();
  EXPECT_EQ(gc_tracked_count(), tracked);
  // Made on one thread and let go on another, then made again on both.
  std::vector<Value> handed;
  for (int i = 0; i < 500; ++i) handed.push_back(array_of({i, i + 1, i + 2}));
  std::thread([&] {
    handed.clear();
    for (int i = 0; i < 500; ++i) {
      Value a = array_of({i, i + 1, i + 2});
      EXPECT_EQ(array_get(a, 2), Value(i + 2));
      Value s = Value("far " + std::to_string(i) + " from the main thread");
      EXPECT_EQ(string(s), "far " + std::to_string(i) + " from the main thread");
    }
  }).join();
  for (int i = 0; i < 500; ++i) {
    Value a = array_of({i, i + 1, i + 2});
    ASSERT_EQ(array_get(a, 0), Value(i));
  }
  gc_collect_all();
  EXPECT_EQ(gc_tracked_count(), tracked);
}

TEST(Record, StructCastChecksTheType) {
  Value greeter = Value(struct_new<Greeter>());
  Value loud = Value(struct_new<LoudGreeter>());
  Value other = Value(struct_new<Other>());
  Value plain = struct_create();
  EXPECT_EQ(struct_cast<Greeter>(greeter), greeter.struct_obj());
  EXPECT_EQ(struct_cast<Greeter>(loud), loud.struct_obj());  // a descendant type counts
  EXPECT_EQ(struct_cast<LoudGreeter>(greeter), nullptr);
  EXPECT_EQ(struct_cast<Greeter>(other), nullptr);
  EXPECT_EQ(struct_cast<Greeter>(plain), nullptr);
  EXPECT_EQ(struct_cast<Greeter>(weak_ref_create(greeter)), nullptr);
  EXPECT_EQ(struct_cast<Greeter>(Value(3)), nullptr);
  EXPECT_EQ(struct_cast<Greeter>(greeter["greet"]), nullptr);  // a method is no record
  EXPECT_EQ(struct_cast<Struct>(plain), plain.struct_obj());
  for (const Value& g : {greeter, loud}) {
    struct_set(g, "actions", undefined);  // break the cycles
  }
}

TEST(Record, ABoundMemberFunctionNeedsItsKindOfSelf) {
  Value g = Value(struct_new<Greeter>("Bo"));
  Value shout = bind_method<&Greeter::shout>(g);
  EXPECT_EQ(shout(), Value("Bo!"));
  // All bound to one member function share its function.
  EXPECT_EQ(method_get_index(shout), method_get_index(g["actions"][4]));
  Value rebound = method(Value(struct_new<Other>()), shout);
  EXPECT_EQ(message_of([&] { rebound(); }), "method :: self is not a Greeter");
  struct_set(g, "actions", undefined);
}

namespace {

// A record whose class has a member, `hp`, that its field list leaves out: by name it would
// read a run-time field of the same name while the class reads its own member.
class Unlisted : public Struct {
 public:
  Value name = "wolf", hp = 10;
  static const StructType& type_info() {
    static const StructType& t = *new StructType(
        "Unlisted", nullptr, {ENGINE_FIELD(Unlisted, name)}, struct_factory<Unlisted>);
    return t;
  }
  Unlisted() : Struct(type_info()) {}
};

// The same class with its list whole.
class Listed : public Struct {
 public:
  Value name = "wolf", hp = 10;
  static const StructType& type_info() {
    static const StructType& t =
        *new StructType("Listed", nullptr, {ENGINE_FIELD(Listed, name), ENGINE_FIELD(Listed, hp)},
                        struct_factory<Listed>);
    return t;
  }
  Listed() : Struct(type_info()) {}
};

}  // namespace

// In every build, not only a debug one: the first record of a type whose class and list disagree
// stops the program, naming the type and the place of the member left out.
TEST(RecordDeathTest, AMemberLeftOutOfTheListIsRefusedWhenTheFirstRecordIsMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH({ Value v(struct_new<Unlisted>()); },
               "record type Unlisted has a Value member at byte [0-9]+ that its field list");
  // The whole list passes, and its member is the field by name.
  Value ok(struct_new<Listed>());
  struct_set(ok, "hp", 3);
  EXPECT_EQ(struct_cast<Listed>(ok)->hp, Value(3));
  const Value names = struct_get_names(ok);
  ASSERT_EQ(array_length(names), 2);
  EXPECT_EQ(string(array_get(names, 0)), "name");
  EXPECT_EQ(string(array_get(names, 1)), "hp");
}
