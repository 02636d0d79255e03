// The idioms engine/README.md shows, as game code writes them: if one of them stops compiling or
// behaves otherwise, the guide is wrong.
#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/gc.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// A record whose fields are listed by name in type_info, which is how the engine learns of them;
// the C++ members stay directly usable as well.
class Buff : public Struct {
 public:
  Value owner, stacks = 1, on_tick;
  // The function-local static is built on the first call and shared by the records of this type.
  static const StructType& type_info() {
    static const StructType t(
        "Buff", nullptr,
        {ENGINE_FIELD(Buff, owner), ENGINE_FIELD(Buff, stacks), ENGINE_FIELD(Buff, on_tick)},
        struct_factory<Buff>);
    return t;
  }
  Buff() : Struct(type_info()) {}
  // Delegating to Buff() sets the type first; tick is then bound to this very object, so on_tick
  // can be called without passing a self.
  explicit Buff(const Value& o) : Buff() {
    owner = o;
    on_tick = bind_method<&Buff::tick>(this);
  }
  Value tick(Args) {
    stacks += 1;
    return undefined;
  }
};

class o_idiom_button : public Instance {
 public:
  // label is registered through ENGINE_VAR and can be read by name; steps is a plain C++ member,
  // reached through a typed pointer.
  Value label = "";
  int steps = 0;
  void on_create() override { image_speed = 0; }
  void on_step() override { ++steps; }
};

Value o_idiom_button_register() {
  return object_register<o_idiom_button>(
      "o_idiom_button", {.depth = -10, .vars = {ENGINE_VAR(o_idiom_button, label)}});
}
Value o_idiom_button_object() { return object_of<o_idiom_button>(); }

class Idioms : public ::testing::Test {
 protected:
  // The order matters: the reset comes first, and the object must be registered before the room
  // that places it.
  void SetUp() override {
    engine_reset();
    o_idiom_button_register();
    rm_test = room_register("rm_idioms", 640, 480, {RoomInstance{o_idiom_button_object()}});
    game_start(rm_test);
  }
  void TearDown() override { engine_reset(); }
  Value rm_test;
};

TEST_F(Idioms, ValuesArithmeticAndArrays) {
  // hp runs 100 - 15 = 85, then ++ gives 86.
  Value hp = 100, name = "Knight", hits = array_of({1, 2, 3});
  hp -= 15;
  ++hp;
  name += "!";
  EXPECT_EQ(hp, Value(86));
  EXPECT_EQ(name, Value("Knight!"));
  EXPECT_EQ(hits.at(2), Value(3));
  // Index 3 is one past the last of three elements; both ways of reading it throw.
  EXPECT_THROW(hits.at(3), EngineThrow);
  EXPECT_THROW(array_get(hits, 3), EngineThrow);
  EXPECT_NE(Value::ref(RefType::Sprite, 3), Value::ref(RefType::Object, 3));
}

TEST_F(Idioms, ARecordBindsItsMethodsInItsConstructor) {
  Value b = Value(struct_new<Buff>(Value("dude")));
  Buff* p = struct_cast<Buff>(b);
  ASSERT_NE(p, nullptr);
  p->on_tick();
  EXPECT_EQ(p->stacks, Value(2));
  // A struct of another type casts to null, so callers can test the result.
  EXPECT_EQ(struct_cast<Buff>(struct_create()), nullptr);
  // An owner and what it owns may name each other; the collector frees the pair.
  Value owner = struct_create();
  Value buff = Value(struct_new<Buff>(owner));
  owner.set("buffs", array_of({buff}));
  Value weak = weak_ref_create(owner);
  // The local handles would keep the pair alive, so they are dropped before collecting. The weak
  // reference does not count as an owner.
  owner = Value();
  buff = Value();
  gc_collect();
  EXPECT_FALSE(weak_ref_alive(weak));
}

TEST_F(Idioms, AMethodRunsAsItsSelf) {
  game_frames(1);
  Value button = instance_find(o_idiom_button_object(), 0);
  ASSERT_TRUE(instance_exists(button));
  // instance_destroy takes its target from the current self, which method has set to the button.
  Value m = method(button, [](const Value&, Args) {
    instance_destroy();
    return Value();
  });
  m();
  EXPECT_FALSE(instance_exists(button));
}

TEST_F(Idioms, ObjectsWithAndHeadlessClocks) {
  Value second = instance_create_depth(0, 0, 0, o_idiom_button_object());
  int visited = 0;
  with<o_idiom_button>(o_idiom_button_object(), [&](o_idiom_button& b) {
    ++visited;
    b.label = "seen";
  });
  // The button the room placed, plus the one created above.
  EXPECT_EQ(visited, 2);
  EXPECT_EQ(variable_instance_get(second, "label"), Value("seen"));
  game_frames(3);
  EXPECT_EQ(instance_get<o_idiom_button>(second)->steps, 3);
  // Headless time advances by a fixed 1/60 second a frame, in microseconds: 3 frames give 50000,
  // however long the test takes.
  EXPECT_DOUBLE_EQ(get_timer(), 3 * 1e6 / 60);
  EXPECT_EQ(room(), rm_test);
}

}  // namespace
