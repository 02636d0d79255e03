/*
 * Exercises the engine's object registry and instance functions through small test classes whose
 * handlers append to the shared log g_log, so that which events ran, and in what order, is
 * compared as a list of strings. The helper functions register each class on first use, parent
 * before child, and hand back the same object value afterwards. The fixture resets the engine and
 * empties the log before each of its tests, which is why ids and log tags can be written as fixed
 * numbers. The death test at the end stands outside the fixture and resets the engine itself,
 * because it has to enter a room with deliberately mismatched classes registered.
 */
#include "engine/world/instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"

using namespace engine;

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of Value;
// failed comparisons then print the value's text.
inline void PrintTo(const Value& v, std::ostream* os) { *os << string(v); }
}  // namespace engine

namespace {

std::vector<std::string> g_log;

// Numbers the instance from the first id instead of printing the raw id, so the first one made
// after a reset is "#0", the second "#1", whatever first_instance_id is.
std::string tag(const Instance& i) {
  return object_get_name(i.object_index) + "#" + std::to_string(i.id_number() - first_instance_id);
}

// Has one member of each kind a variable list can name here (Value, double, bool, string), so
// setting by name can be checked for each conversion. The last two members are snapshots taken in
// Create and are registered as internal, which keeps them out of the variable names.
class o_it_base : public Instance {
 public:
  Value hp = 10;
  double power = 1;
  bool flag = false;
  std::string label = "base";
  Value seen_other;
  Value hp_at_create;
  void on_create() override {
    // Copied at once, because a later look at hp could not tell whether the creation variables
    // were applied before or after Create.
    hp_at_create = hp;
    seen_other = other_value();
    g_log.push_back(tag(*this) + ":create");
  }
  void on_destroy() override { g_log.push_back(tag(*this) + ":destroy"); }
  void on_clean_up() override { g_log.push_back(tag(*this) + ":clean_up"); }
  void on_step() override { g_log.push_back(tag(*this) + ":step"); }
  void on_alarm(int n) override { g_log.push_back(tag(*this) + ":alarm" + std::to_string(n)); }
  void on_user_event(int n) override {
    // Logs the event type and number as the engine reports them during the handler, not just the
    // argument: user event 3 on the first instance gives "user3@7/13".
    g_log.push_back(tag(*this) + ":user" + std::to_string(n) + "@" + string_real(event_type()) +
                    "/" + string_real(event_number()));
  }
};

class o_it_child : public o_it_base {
 public:
  Value extra = "child";
  void on_step() override {
    o_it_base::on_step();  // event_inherited()
    g_log.push_back(tag(*this) + ":child_step");
  }
};

// Adds nothing of its own, so whatever it does comes from its ancestors; it gives the hierarchy a
// third level.
class o_it_grandchild : public o_it_child {};

class o_it_other : public Instance {
 public:
  void on_destroy() override {
    // Destroying oneself again from the Destroy event changes nothing.
    instance_destroy();
    g_log.push_back("other:destroy");
  }
  void on_clean_up() override { g_log.push_back("other:clean_up"); }
};

class o_it_hidden : public Instance {
 protected:
  // Protected on purpose: the event test expects a call of this handler through the object to
  // raise EngineError.
  void on_step() override {}
};

// The function-local static registers the class once per process. The value stays good across
// engine_reset, since a reset clears instances but keeps registered objects.
Value base_obj() {
  static const Value v = object_register<o_it_base>(
      "o_it_base", {.depth = 5,
                    .vars = {ENGINE_VAR(o_it_base, hp), ENGINE_VAR(o_it_base, power),
                             ENGINE_VAR(o_it_base, flag), ENGINE_VAR(o_it_base, label)},
                    .internal = {ENGINE_INTERNAL(o_it_base, seen_other),
                                 ENGINE_INTERNAL(o_it_base, hp_at_create)}});
  return v;
}
Value child_obj() {
  // The parent must be registered first, as registering a class whose direct parent has no object
  // throws. The same holds for the call in grandchild_obj.
  base_obj();
  static const Value v = object_register<o_it_child, o_it_base>(
      "o_it_child", {.vars = {ENGINE_VAR(o_it_child, extra)}});
  return v;
}
Value grandchild_obj() {
  child_obj();
  static const Value v = object_register<o_it_grandchild, o_it_child>("o_it_grandchild");
  return v;
}
Value other_obj() {
  static const Value v = object_register<o_it_other>("o_it_other");
  return v;
}
Value hidden_obj() {
  static const Value v = object_register<o_it_hidden>("o_it_hidden");
  return v;
}

Value make(const Value& obj, double x = 0, double y = 0, const Value& vars = Value()) {
  return instance_create_depth(x, y, 0, obj, vars);
}

// Returns the ids in the order the loop visits them, so one comparison checks both the selection
// and the order.
std::vector<Value> visit(const Value& target) {
  std::vector<Value> out;
  with(target, [&](Instance& i) { out.push_back(i.id); });
  return out;
}

class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    g_log.clear();
    // Registers the whole chain, since it calls child_obj, which calls base_obj. This happens
    // right after the reset, while registration is open.
    grandchild_obj();
    other_obj();
  }
  void TearDown() override { engine_reset(); }
};

}  // namespace

TEST_F(InstanceTest, ObjectRegistry) {
  EXPECT_EQ(object_get_name(child_obj()), "o_it_child");
  EXPECT_EQ(object_get_parent(child_obj()), base_obj());
  // Two different answers: -100 for an object that exists but has no parent, -1 for an index that
  // names no object.
  EXPECT_EQ(object_get_parent(base_obj()), Value(-100));
  EXPECT_EQ(object_get_parent(Value::ref(RefType::Object, 9999)), Value(-1));
  EXPECT_TRUE(object_is_ancestor(grandchild_obj(), base_obj()));
  EXPECT_TRUE(object_is_ancestor(child_obj(), base_obj()));
  EXPECT_FALSE(object_is_ancestor(base_obj(), child_obj()));
  // Ancestry is strict: an object is not its own ancestor.
  EXPECT_FALSE(object_is_ancestor(base_obj(), base_obj()));
  EXPECT_TRUE(object_exists(base_obj()));
  EXPECT_TRUE(object_exists(Value(base_obj().integer())));  // an object index as a number
  EXPECT_FALSE(object_exists(Value(-1)));
  EXPECT_FALSE(object_exists(Value("o_it_base")));
  EXPECT_EQ(object_get_index("o_it_grandchild"), grandchild_obj());
  EXPECT_EQ(object_get_index("o_nothing"), Value(-1));
  EXPECT_EQ(object_get_name(Value(-4)), "<undefined>");
  EXPECT_EQ(object_of<o_it_child>(), child_obj());
  EXPECT_EQ(object_get_depth(base_obj()), 5);
  // Registering the same class again gives the same object.
  EXPECT_EQ((object_register<o_it_child, o_it_base>("o_it_child")), child_obj());
  EXPECT_THROW(object_of<Instance>(), EngineError);
  // The grandparent o_it_base is registered but the direct parent is not, and that is enough to
  // refuse the orphan: a gap in the chain is not skipped over.
  class o_unregistered_parent : public o_it_base {};
  class o_orphan : public o_unregistered_parent {};
  EXPECT_THROW((object_register<o_orphan, o_unregistered_parent>("o_orphan")), EngineError);
}

TEST_F(InstanceTest, RegistrationClosesWhenTheFirstRoomIsEntered) {
  class o_it_late : public Instance {};
  room_register("rm_it_first", 100, 100);
  // Taken before the refused registration, to show below that the refusal adds no object and uses
  // up no index.
  const double objects = object_count();
  game_start();
  try {
    object_register<o_it_late>("o_it_late");
    ADD_FAILURE() << "a late registration went through";
  } catch (const EngineError& e) {
    // Checks the text as well as the type, so that an EngineError raised for some other reason
    // does not pass.
    EXPECT_NE(std::string(e.what()).find("o_it_late is registered after the first room"),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(room_register("rm_it_late", 100, 100), EngineError);
  EXPECT_EQ(object_count(), objects);
  // A class registered before still answers its object.
  EXPECT_EQ((object_register<o_it_child, o_it_base>("o_it_child")), child_obj());
  // engine_reset is the program's start again.
  engine_reset();
  const Value late = object_register<o_it_late>("o_it_late");
  // Indices count from 0, so with N objects present the next one gets index N. The count is the
  // one from before the reset, which shows that objects outlive it.
  EXPECT_EQ(late.integer(), static_cast<int64_t>(objects));  // indices in registration order
}

TEST_F(InstanceTest, CreateAppliesVariablesBeforeCreateAndGivesIncreasingIds) {
  // One variable of each sort: "hp" is a listed member and lands in the C++ field, while "mood"
  // belongs to no member and becomes a run-time variable.
  Value a = make(base_obj(), 3, 4, struct_create({{"hp", 99}, {"mood", "calm"}}));
  ASSERT_TRUE(a.is_ref());
  EXPECT_EQ(a.ref_type(), RefType::Instance);
  EXPECT_EQ(a.integer(), first_instance_id);
  auto* p = instance_get<o_it_base>(a);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hp_at_create, Value(99));  // set before Create ran
  EXPECT_EQ(p->get("mood"), Value("calm"));
  EXPECT_EQ(p->x, 3);
  EXPECT_EQ(p->ystart, 4);
  EXPECT_EQ(p->xprevious, 3);
  EXPECT_EQ(p->object_index.value(), base_obj());
  EXPECT_EQ(g_log, std::vector<std::string>{"o_it_base#0:create"});
  // Outside any event, Create sees the new instance itself as other.
  EXPECT_EQ(p->seen_other, a);

  instance_destroy(a);
  Value b = make(base_obj());
  EXPECT_EQ(b.integer(), first_instance_id + 1);  // ids are never reused
  // The look-up fails as soon as the instance is destroyed, without waiting for the frame to end.
  EXPECT_EQ(instance_get(a), nullptr);

  // Inside an event of another instance, Create sees that instance as other.
  Value created;
  // The loop makes b the current self, and creation passes that self on as the other of the new
  // instance.
  with(b, [&] { created = make(child_obj()); });
  EXPECT_EQ(instance_get<o_it_base>(created)->seen_other, b);

  // Refused in turn: an object that does not exist, creation variables that are not a struct, and
  // a layer name that nothing resolves.
  EXPECT_THROW(make(Value(-1)), EngineError);
  EXPECT_THROW(make(base_obj(), 0, 0, Value(5)), EngineError);
  EXPECT_THROW(instance_create_layer(0, 0, Value("Instances"), base_obj()), EngineError);
}

TEST_F(InstanceTest, LookupByIdAndClassAcrossManyIdsAndAReset) {
  std::vector<Value> ids;
  // Every third instance is a grandchild (k = 0, 3, 6, ...), so 100 of the 300 belong to the
  // o_it_base family and 200 to o_it_other. Number 7 is one of the others, as 7 % 3 is 1.
  for (int k = 0; k < 300; ++k) ids.push_back(make(k % 3 == 0 ? grandchild_obj() : other_obj()));
  instance_destroy(ids[7]);
  for (int k = 0; k < 300; ++k) {
    Instance* i = instance_get(ids[static_cast<size_t>(k)]);
    if (k == 7) {
      EXPECT_EQ(i, nullptr);
      continue;
    }
    ASSERT_NE(i, nullptr) << k;
    EXPECT_EQ(i->id.value(), ids[static_cast<size_t>(k)]);
    // The typed look-up gives the class of the object and its ancestors, nothing else.
    EXPECT_EQ(instance_get<o_it_base>(ids[static_cast<size_t>(k)]) != nullptr, k % 3 == 0) << k;
    EXPECT_EQ(instance_get<o_it_child>(ids[static_cast<size_t>(k)]) != nullptr, k % 3 == 0) << k;
    EXPECT_EQ(instance_get<o_it_other>(ids[static_cast<size_t>(k)]) != nullptr, k % 3 != 0) << k;
  }
  // Ids before the first, never handed out, or of no instance kind name nothing.
  EXPECT_EQ(instance_get(Value(first_instance_id - 1)), nullptr);
  EXPECT_EQ(instance_get(Value(first_instance_id + 300)), nullptr);
  EXPECT_EQ(instance_get(Value(1e12)), nullptr);
  // The number is that of a live instance, but the reference is of kind Object, so the kind is
  // checked before the number. A plain number, as in the line after, is taken as an id.
  EXPECT_EQ(instance_get(Value::ref(RefType::Object, first_instance_id)), nullptr);
  EXPECT_NE(instance_get(Value(static_cast<double>(ids[0].integer()))), nullptr);
  // After a reset the same ids are handed out again, to the new instances only.
  engine_reset();
  grandchild_obj();
  other_obj();
  EXPECT_EQ(instance_get(ids[5]), nullptr);
  const Value again = make(other_obj());
  EXPECT_EQ(again.integer(), first_instance_id);
  // An id kept from before the reset is just a number to the look-up: ids[0] equals the first id
  // handed out again, so it now names the new instance. Ids must not be carried over a reset.
  EXPECT_EQ(instance_get<o_it_other>(again), instance_get(ids[0]));
}

TEST_F(InstanceTest, CreateLayerUsesTheLayerHook) {
  instance_set_layer_hook([](const Value& layer, Value& id, double& depth) {
    // Returning false tells the engine that the layer is unknown, which makes
    // instance_create_layer throw, as "Nope" does below. On true, the id and depth written here go
    // to the instance.
    if (layer != Value("Effects")) return false;
    id = Value(7);
    depth = -300;
    return true;
  });
  Value a = instance_create_layer(1, 2, Value("Effects"), base_obj());
  EXPECT_EQ(instance_get(a)->depth, -300);
  EXPECT_EQ(instance_get(a)->layer, Value(7));
  // Creation by depth names no layer, so the instance keeps -1 there even while a hook is set.
  EXPECT_EQ(instance_get(make(base_obj()))->layer, Value(-1));
  EXPECT_THROW(instance_create_layer(0, 0, Value("Nope"), base_obj()), EngineError);
  // The hook belongs to the engine, not to an instance, so it is taken off before the test ends.
  instance_set_layer_hook(nullptr);
}

TEST_F(InstanceTest, DestroyRunsDestroyThenCleanUpOnce) {
  Value a = make(base_obj());
  Value b = make(base_obj());
  Value c = make(other_obj());
  g_log.clear();
  // The pointer is fetched before the destruction because instance_get gives null afterwards. It
  // stays usable for the checks below, as the object is kept until the frame ends.
  Instance* pa = instance_get(a);
  instance_destroy(a);
  instance_destroy(a);  // a second time does nothing
  // With false the Destroy event is left out but Clean Up still runs, hence the single
  // "#1:clean_up" entry in the log.
  instance_destroy(b, false);
  instance_destroy(c);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"o_it_base#0:destroy", "o_it_base#0:clean_up",
                                      "o_it_base#1:clean_up", "other:destroy", "other:clean_up"}));
  EXPECT_FALSE(instance_exists(a));
  EXPECT_FALSE(instance_exists(base_obj()));
  EXPECT_FALSE(pa->alive());
  EXPECT_EQ(static_cast<o_it_base*>(pa)->hp, Value(10));  // readable until the frame ends
  EXPECT_TRUE(visit(a).empty());
  EXPECT_EQ(instance_number(base_obj()), 0);
}

TEST_F(InstanceTest, DestroyOfAnObjectDestroysItsDescendants) {
  make(base_obj());
  make(grandchild_obj());
  Value keep = make(other_obj());
  // Only the grandchild goes: it descends from o_it_child, whereas the o_it_base instance is above
  // that object in the hierarchy, so one instance of the base family is left.
  instance_destroy(child_obj());
  EXPECT_EQ(instance_number(base_obj()), 1);
  instance_destroy(all);
  EXPECT_FALSE(instance_exists(all));
  EXPECT_FALSE(instance_exists(keep));
}

TEST_F(InstanceTest, WithVisitsObjectAndDescendantsInCreationOrder) {
  Value a = make(base_obj());
  Value b = make(other_obj());
  Value c = make(grandchild_obj());
  Value d = make(child_obj());
  struct Case {
    const char* name;
    Value target;
    std::vector<Value> expected;
  };
  // The order is that of creation, not of class: for the middle object, c (a grandchild) comes
  // before d (a child) because it was made first. Targets that name nothing give an empty loop,
  // not an error.
  const Case cases[] = {
      {"object with descendants", base_obj(), {a, c, d}},
      {"middle object", child_obj(), {c, d}},
      {"leaf object", grandchild_obj(), {c}},
      {"all", Value(all), {a, b, c, d}},
      {"instance", c, {c}},
      {"instance id as a number", Value(static_cast<double>(d.integer())), {d}},
      {"object index as a number", Value(static_cast<double>(child_obj().integer())), {c, d}},
      {"noone", Value(noone), {}},
      {"undefined", Value(), {}},
      {"self outside events", Value(self), {}},
      {"an id never given", Value::ref(RefType::Instance, 123), {}},
      {"a string", Value("o_it_base"), {}},
  };
  for (const Case& c2 : cases) {
    EXPECT_EQ(visit(c2.target), c2.expected) << c2.name;
  }
}

TEST_F(InstanceTest, WithSkipsDestroyedAndDoesNotVisitCreated) {
  Value a = make(base_obj());
  Value b = make(base_obj());
  Value c = make(base_obj());
  std::vector<Value> seen;
  // The set of instances is fixed when the loop starts, but each is checked again before its turn.
  // So c is dropped, and the two made here wait for the next loop: 3 - 1 + 2 gives the 4 counted
  // below.
  with(base_obj(), [&](Instance& i) {
    seen.push_back(i.id);
    if (i.id.value() == a) {
      instance_destroy(c);     // later in the loop: skipped
      make(base_obj());        // created during the loop: not visited
      make(grandchild_obj());  // also a descendant: not visited
    }
  });
  EXPECT_EQ(seen, (std::vector<Value>{a, b}));
  EXPECT_EQ(instance_number(base_obj()), 4);
  // The next loop sees the new ones.
  EXPECT_EQ(visit(base_obj()).size(), 4u);
}

TEST_F(InstanceTest, WithSetsSelfAndOtherAndSupportsBreakAndStructs) {
  Value a = make(base_obj());
  Value b = make(child_obj());
  std::vector<std::string> seen;
  // Nested loops stack their context: the inner self is b and its other is the outer self, a. When
  // the inner loop ends, the outer self must be back, which the check after it confirms.
  with(a, [&](Instance& outer) {
    EXPECT_EQ(self_instance(), &outer);
    with(child_obj(), [&](Instance& inner) {
      EXPECT_EQ(self_value(), inner.id.value());
      EXPECT_EQ(other_value(), a);
      EXPECT_EQ(other_instance(), &outer);
      // `other` as a target is the caller.
      EXPECT_EQ(visit(Value(other)), std::vector<Value>{a});
      EXPECT_EQ(visit(Value(self)), std::vector<Value>{b});
      seen.push_back("inner");
    });
    EXPECT_EQ(self_instance(), &outer);
  });
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(self_instance(), nullptr);

  int visits = 0;
  // A body that returns bool ends the loop with false. Two instances are alive, so without the
  // break the count would be 2.
  with(all, [&]() -> bool {
    ++visits;
    return false;  // break
  });
  EXPECT_EQ(visits, 1);

  Value s = struct_create({{"n", 1}});
  int runs = 0;
  with(a, [&] {
    with(s, [&](const Value& me) {
      ++runs;
      EXPECT_EQ(me, s);
      EXPECT_EQ(self_value(), s);
      // Self is a struct here, so there is no current instance; code that wants an instance has to
      // allow for null. The other is still a.
      EXPECT_EQ(self_instance(), nullptr);
      EXPECT_EQ(other_value(), a);
      // A struct self is reachable as `self` too.
      with(self, [&](const Value& again) { EXPECT_EQ(again, s); });
    });
  });
  EXPECT_EQ(runs, 1);
  int instance_bodies = 0;
  // A body that takes an Instance& cannot receive a struct, so it is not run at all.
  with(s, [&](Instance&) { ++instance_bodies; });
  EXPECT_EQ(instance_bodies, 0);

  std::vector<std::string> labels;
  // The typed form visits only the instances of the target whose class fits: a is a plain
  // o_it_base and is passed over, which leaves one label.
  with<o_it_child>(base_obj(), [&](o_it_child& c) { labels.push_back(string(c.extra)); });
  EXPECT_EQ(labels, std::vector<std::string>{"child"});
}

TEST_F(InstanceTest, DeactivatedInstancesAreInvisibleButKeepTheirVariables) {
  Value a = make(base_obj());
  Value b = make(child_obj());
  Value c = make(other_obj());
  // Marks the instance, so that the check after reactivation shows the same object came back with
  // its state and not a fresh one with hp 10.
  instance_get<o_it_base>(b)->hp = 42;
  instance_deactivate_object(child_obj());
  EXPECT_FALSE(instance_exists(b));
  EXPECT_TRUE(instance_exists(base_obj()));
  EXPECT_EQ(instance_number(base_obj()), 1);
  EXPECT_EQ(visit(all), (std::vector<Value>{a, c}));
  EXPECT_EQ(instance_find(base_obj(), 1), Value(noone));
  // Reading a variable by name treats a switched-off instance as missing and gives undefined,
  // whereas instance_get still returns it.
  EXPECT_EQ(variable_instance_get(b, "hp"), Value());
  ASSERT_NE(instance_get(b), nullptr);  // the instance is still there
  EXPECT_FALSE(instance_get(b)->active());
  instance_destroy(b);  // a deactivated instance cannot be destroyed
  EXPECT_TRUE(instance_get(b)->alive());

  instance_activate_object(b);
  EXPECT_EQ(instance_get<o_it_base>(b)->hp, Value(42));
  EXPECT_EQ(visit(base_obj()), (std::vector<Value>{a, b}));

  // The true argument spares the calling instance, so this has to run inside a loop that makes c
  // the self.
  with(c, [] { instance_deactivate_all(true); });
  EXPECT_EQ(visit(all), std::vector<Value>{c});
  instance_activate_all();
  EXPECT_EQ(visit(all), (std::vector<Value>{a, b, c}));
  instance_deactivate_all();
  EXPECT_FALSE(instance_exists(all));
  // Activation by object covers descendants too: b, a child, returns along with a, while c stays
  // off.
  instance_activate_object(base_obj());
  EXPECT_EQ(visit(all), (std::vector<Value>{a, b}));
  // Two entries for three instances, since o_it_other logs nothing in Create.
  EXPECT_TRUE(g_log.size() == 2);  // only the two Create events: no Destroy, no Clean-Up
}

TEST_F(InstanceTest, Queries) {
  Value a = make(base_obj(), 0, 0);
  Value b = make(child_obj(), 10, 0);
  Value c = make(base_obj(), -3, 4);
  make(other_obj(), 1, 1);
  struct Case {
    const char* name;
    Value got;
    Value expected;
  };
  // Distances behind the table: from the origin a is 0, b 10 and c 5 (a 3-4-5 triangle). From (5,
  // 0) both a and b are 5 away, and the earlier one wins. From (10, 0) a is 10 away and c about
  // 13.6, so c is furthest.
  const Case cases[] = {
      {"number of base", Value(instance_number(base_obj())), Value(3)},
      {"number of child", Value(instance_number(child_obj())), Value(1)},
      {"number of all", Value(instance_number(all)), Value(4)},
      {"find 0", instance_find(base_obj(), 0), a},
      {"find 1", instance_find(base_obj(), 1), b},
      {"find 2", instance_find(base_obj(), 2), c},
      {"find past the end", instance_find(base_obj(), 3), Value(noone)},
      {"find negative", instance_find(base_obj(), -1), Value(noone)},
      {"nearest to origin", instance_nearest(0, 0, base_obj()), a},
      {"nearest to (9, 0)", instance_nearest(9, 0, base_obj()), b},
      {"nearest tie goes to the first", instance_nearest(5, 0, base_obj()), a},
      {"furthest from origin", instance_furthest(0, 0, base_obj()), b},
      {"furthest from (10, 0)", instance_furthest(10, 0, base_obj()), c},
      {"nearest of none", instance_nearest(0, 0, grandchild_obj()), Value(noone)},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.expected) << k.name;
  EXPECT_TRUE(instance_exists(b));
  EXPECT_TRUE(instance_exists(child_obj()));
  EXPECT_FALSE(instance_exists(grandchild_obj()));
  EXPECT_FALSE(instance_exists(struct_create()));
  EXPECT_FALSE(instance_exists(Value(noone)));
}

TEST_F(InstanceTest, VariablesByName) {
  Value a = make(child_obj(), 5, 6);
  auto* p = instance_get<o_it_child>(a);
  // Built-ins, named members of the object and its parent, run-time variables.
  variable_instance_set(a, "x", 50);
  // Value members take any type, so hp can become a string. Typed members convert instead: flag
  // turns 1 into true, and label turns 7 into "7".
  variable_instance_set(a, "hp", "lots");
  variable_instance_set(a, "power", 2.5);
  variable_instance_set(a, "flag", 1);
  variable_instance_set(a, "label", 7);
  variable_instance_set(a, "extra", array_of({1, 2}));
  variable_instance_set(a, "fresh", 3);
  EXPECT_EQ(p->x, 50);
  EXPECT_EQ(p->hp, Value("lots"));
  EXPECT_EQ(p->power, 2.5);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "7");
  EXPECT_TRUE(p->extra.is_array());
  EXPECT_EQ(variable_instance_get(a, "fresh"), Value(3));
  EXPECT_EQ(variable_instance_get(a, "y"), Value(6));
  EXPECT_EQ(variable_instance_get(a, "id"), a);
  EXPECT_EQ(variable_instance_get(a, "object_index"), child_obj());
  EXPECT_EQ(variable_instance_get(a, "missing"), Value());
  EXPECT_TRUE(variable_instance_exists(a, "x"));
  EXPECT_TRUE(variable_instance_exists(a, "power"));
  EXPECT_TRUE(variable_instance_exists(a, "fresh"));
  EXPECT_FALSE(variable_instance_exists(a, "missing"));
  // Names come parent first, then the child's own list, then run-time variables. Built-ins such as
  // x and the members registered as internal are not among them.
  EXPECT_EQ(string(variable_instance_get_names(a)),
            string(array_of({"hp", "power", "flag", "label", "extra", "fresh"})));
  // An object names its first instance.
  EXPECT_EQ(variable_instance_get(base_obj(), "fresh"), Value(3));
  // Read-only built-ins and missing instances raise the engine's error.
  EXPECT_THROW(variable_instance_set(a, "id", 1), EngineError);
  EXPECT_THROW(variable_instance_set(a, "image_number", 1), EngineError);
  // The member behind x is a number, so a string that cannot be converted is an error, not a
  // silent 0.
  EXPECT_THROW(variable_instance_set(a, "x", "not a number"), EngineError);
  // Writing to a missing instance throws, while reading from one gives undefined, as the next line
  // shows.
  EXPECT_THROW(variable_instance_set(Value(noone), "x", 1), EngineError);
  EXPECT_EQ(variable_instance_get(Value(noone), "x"), Value());
  // Alarms by name are an array.
  variable_instance_set(a, "alarm", array_of({4, 5}));
  // A short array sets just the entries it has: 0 and 1 change, and the rest keep -1. Reading the
  // variable back gives all alarm_count entries.
  EXPECT_EQ(p->alarm[0], 4);
  EXPECT_EQ(p->alarm[1], 5);
  EXPECT_EQ(p->alarm[2], -1);
  EXPECT_EQ(array_length(variable_instance_get(a, "alarm")), alarm_count);
  // Structs go through the struct functions.
  Value s = struct_create({{"k", 1}});
  variable_instance_set(s, "j", 2);
  EXPECT_EQ(variable_instance_get(s, "j"), Value(2));
  EXPECT_TRUE(variable_instance_exists(s, "k"));
}

TEST_F(InstanceTest, StructGetNamesTakesANumberAsAnInstanceId) {
  Value a = make(child_obj());
  variable_instance_set(a, "fresh", 3);
  const std::string expected = string(array_of({"hp", "power", "flag", "label", "extra", "fresh"}));
  // The id itself, and the same id as a plain number, list the instance's variables.
  EXPECT_EQ(string(struct_get_names(a)), expected);
  EXPECT_EQ(string(struct_get_names(Value(static_cast<double>(a.integer())))), expected);
  // A switched-off instance keeps its variables.
  instance_deactivate_object(a);
  EXPECT_EQ(string(struct_get_names(a)), expected);
  instance_activate_object(a);
  // No instance under the number: no names, and no error.
  Value b = make(base_obj());
  instance_destroy(b);
  // A destroyed instance, an id never handed out and noone: three ways for a value to name no
  // instance.
  for (const Value& none : {b, Value(static_cast<double>(a.integer() + 1000)), Value(noone)}) {
    EXPECT_EQ(array_length(struct_get_names(none)), 0) << string(none);
  }
  // The object's index is no instance id.
  EXPECT_EQ(array_length(struct_get_names(child_obj())), 0);
}

TEST_F(InstanceTest, MotionVariablesStayConsistent) {
  Value a = make(base_obj());
  Instance& i = *instance_get(a);
  struct Case {
    const char* name;
    void (*apply)(Instance&);
    double speed, direction, hspeed, vspeed;
  };
  // Speed and direction, and hspeed and vspeed, are two views of one motion, so setting either
  // pair must update the other. Since y grows downwards, vspeed is -speed * sin(direction): speed
  // 4 at 90 degrees gives (0, -4).
  const Case cases[] = {
      {"speed then direction 90",
       [](Instance& m) {
         m.speed = 4;
         m.direction = 90;
       },
       4, 90, 0, -4},
      {"direction 180",
       [](Instance& m) {
         m.speed = 2;
         m.direction = 180;
       },
       2, 180, -2, 0},
      {"direction 45",
       [](Instance& m) {
         m.speed = 2;
         m.direction = 45;
       },
       2, 45, 1.41421356, -1.41421356},
      {"direction wraps",
       [](Instance& m) {
         m.speed = 1;
         // Directions are kept from 0 up to 360, so -90 reads back as 270, which points down and
         // gives vspeed 1.
         m.direction = -90;
       },
       1, 270, 0, 1},
      {"hspeed and vspeed",
       [](Instance& m) {
         // Speed is sqrt(9 + 16) = 5. The direction is the angle of (3, -4) with y turned upwards,
         // about -53.13 degrees, stored as 306.87.
         m.hspeed = 3;
         m.vspeed = 4;
       },
       5, 306.869898, 3, 4},
      {"vspeed only",
       [](Instance& m) {
         m.hspeed = 0;
         m.vspeed = -2;
       },
       2, 90, 0, -2},
      {"compound",
       [](Instance& m) {
         m.hspeed = 1;
         m.hspeed += 2;
         m.vspeed = 0;
       },
       3, 0, 3, 0},
      {"motion_set", [](Instance& m) { m.motion_set(270, 3); }, 3, 270, 0, 3},
      {"motion_add",
       [](Instance& m) {
         // Adds the vectors (1, 0) and (0, -1), giving (1, -1): length 1.41421356 at 45 degrees.
         m.motion_set(0, 1);
         m.motion_add(90, 1);
       },
       1.41421356, 45, 1, -1},
      {"by name",
       [](Instance& m) {
         m.set("speed", Value(6));
         m.set("direction", Value(0));
       },
       6, 0, 6, 0},
  };
  for (const Case& c : cases) {
    // All cases share one instance, so the motion is cleared before each. Direction needs its own
    // line, because zero speed does not reset it.
    i.hspeed = 0;
    i.vspeed = 0;
    i.direction = 0;
    c.apply(i);
    EXPECT_NEAR(i.speed, c.speed, 1e-6) << c.name;
    EXPECT_NEAR(i.direction, c.direction, 1e-6) << c.name;
    EXPECT_NEAR(i.hspeed, c.hspeed, 1e-6) << c.name;
    EXPECT_NEAR(i.vspeed, c.vspeed, 1e-6) << c.name;
  }
  // Axis directions give exact components.
  i.speed = 3;
  i.direction = 90;
  // An exact comparison on purpose: computing the cosine of 90 degrees in floating point leaves
  // about 6e-17, enough to make a moving instance drift sideways.
  EXPECT_EQ(i.hspeed.value(), 0.0);
  EXPECT_EQ(i.vspeed.value(), -3.0);
  // Stopping keeps the direction.
  i.speed = 0;
  EXPECT_EQ(i.direction, 90);
}

TEST_F(InstanceTest, EventPerformAndUserEvents) {
  Value a = make(child_obj());
  Value b = make(base_obj());
  g_log.clear();
  with(a, [] {
    // Goes through the virtual handler, so the child's on_step runs and calls its parent's: two
    // log entries. The call by object further down runs the o_it_base handler alone and adds one.
    event_perform(ev_step, ev_step_normal);  // the instance's own handler, with inheritance
    event_perform(ev_alarm, 0);
    // User events share a number range with other events of type 7 and start at 10, so number 3 is
    // reported as 13.
    event_user(3);
    event_perform_object(base_obj(), ev_step, ev_step_normal);  // the parent's handler alone
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"o_it_child#0:step", "o_it_child#0:child_step",
                                             "o_it_child#0:alarm0", "o_it_child#0:user3@7/13",
                                             "o_it_child#0:step"}));
  // The self must be an instance of the named object or of a descendant. b is a plain o_it_base,
  // so a child's handler cannot be run on it.
  with(b, [] { EXPECT_THROW(event_perform_object(child_obj(), ev_step, 0), EngineError); });
  with(b, [] { EXPECT_THROW(event_user(16), EngineError); });
  EXPECT_EQ(event_type(), -1);
  Value h = make(hidden_obj());
  // The instance is of the right object this time, so the error comes from the handler being
  // protected in its class.
  with(h, [] { EXPECT_THROW(event_perform_object(hidden_obj(), ev_step, 0), EngineError); });
}

TEST_F(InstanceTest, SpriteFactsDriveImageNumberSizeAndBoundingBox) {
  // Stands in for the sprite system: it knows only sprite 3 and answers false for others. The
  // numbers below follow from these facts.
  instance_set_sprite_hook([](const Value& sprite, SpriteFacts& f) {
    if (sprite.number() != 3) return false;
    f.frames = 4;
    f.width = 32;
    f.height = 16;
    f.xoffset = 16;
    f.yoffset = 8;
    return true;
  });
  Value a = make(base_obj(), 100, 50);
  Instance& i = *instance_get(a);
  EXPECT_EQ(i.image_number(), 0);  // no sprite
  EXPECT_EQ(i.bbox_left(), 100);
  i.sprite_index = Value::ref(RefType::Sprite, 3);
  i.image_xscale = 2;
  EXPECT_EQ(i.image_number(), 4);
  EXPECT_EQ(i.sprite_width(), 64);
  EXPECT_EQ(i.sprite_height(), 16);
  // The offset scales with the sprite: 100 - 16 * 2 = 68. The right edge is the last pixel
  // covered, so 68 + 64 - 1 = 131. Vertically, 50 - 8 = 42 and 42 + 16 - 1 = 57.
  EXPECT_EQ(i.bbox_left(), 68);
  EXPECT_EQ(i.bbox_right(), 131);
  EXPECT_EQ(i.bbox_top(), 42);
  EXPECT_EQ(i.bbox_bottom(), 57);
  i.image_xscale = 1;
  i.image_angle = 90;  // a quarter turn counter-clockwise
  // The quarter turn swaps the half extents of 16 and 8: left is 100 - 8 = 92 and right 100 + 8 -
  // 1 = 107, top is 50 - 16 = 34 and bottom 50 + 16 - 1 = 65.
  EXPECT_EQ(i.bbox_left(), 92);
  EXPECT_EQ(i.bbox_right(), 107);
  EXPECT_EQ(i.bbox_top(), 34);
  EXPECT_EQ(i.bbox_bottom(), 65);
  EXPECT_THROW(variable_instance_set(a, "bbox_left", 0), EngineError);
  instance_set_sprite_hook(nullptr);
  EXPECT_EQ(i.image_number(), 1);  // without a hook a sprite has one frame
}

namespace {

// An object whose class has a Value member, `hp`, that its list leaves out: by name it would
// read a run-time variable of the same name while the class reads its own member.
class o_it_unlisted : public Instance {
 public:
  double speed_bonus = 2;
  Value name = "wolf";
  std::string title = "alpha";
  Value hp = 10;
};

// The same class with its Value members named, its cache declared as C++ state, and a Value
// reached under another name by a read-only variable.
class o_it_listed : public Instance {
 public:
  double speed_bonus = 2;
  Value name = "wolf";
  std::string title = "alpha";
  Value hp = 10;
  Value cache;
  Value setup_method = "setup";
};

class o_it_listed_child : public o_it_listed {
 public:
  Value mood = "calm";
};

}  // namespace

// In every build: the first instance of an object whose class and list disagree stops the
// program, naming the object and the place of the member left out; the number and string
// members beside it do not count.
TEST(InstanceDeathTest, AValueMemberLeftOutOfTheListIsRefusedWhenTheFirstInstanceIsMade) {
  // In this style the child process starts the test program afresh and runs this test from its
  // beginning, so the registrations and game_start below happen there too before the fatal call.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine_reset();
  const Value unlisted = object_register<o_it_unlisted>(
      "o_it_unlisted",
      {.vars = {ENGINE_VAR(o_it_unlisted, speed_bonus), ENGINE_VAR(o_it_unlisted, name),
                ENGINE_VAR(o_it_unlisted, title)}});
  // Leaves out speed_bonus and title without harm, since only Value members are scanned. The null
  // setter makes "setup" read-only, and the entry after it ties that name to setup_method, so the
  // scan counts the member as covered.
  const Value listed = object_register<o_it_listed>(
      "o_it_listed",
      {.vars = {ENGINE_VAR(o_it_listed, name), ENGINE_VAR(o_it_listed, hp),
                VarDef{"setup",
                       [](Instance& i) { return static_cast<o_it_listed&>(i).setup_method; },
                       nullptr, ENGINE_INTERNAL(o_it_listed, setup_method)}},
       .internal = {ENGINE_INTERNAL(o_it_listed, cache)}});
  const Value child = object_register<o_it_listed_child, o_it_listed>(
      "o_it_listed_child", {.vars = {ENGINE_VAR(o_it_listed_child, mood)}});
  // Entering a room closes registration, so all three objects have to be registered above this
  // line.
  game_start(room_register("rm_it_unlisted", 100, 100));
  // Without making one, the scan names the one member left out, by its place.
  const std::vector<std::ptrdiff_t> left_out = object_info(unlisted)->unlisted_members();
  ASSERT_EQ(left_out.size(), 1u);
  // A real object is measured because offsetof is only conditionally supported for a class that is
  // not standard-layout, such as one with virtual functions.
  const o_it_unlisted probe;
  EXPECT_EQ(left_out[0],
            reinterpret_cast<const char*>(&probe.hp) - reinterpret_cast<const char*>(&probe));
  EXPECT_DEATH(instance_create_depth(0, 0, 0, unlisted),
               "object o_it_unlisted has a Value member at byte [0-9]+ that its variable list");
  // The whole list passes, for the child as well (its parent's list counts), and the member is
  // the variable by name.
  EXPECT_TRUE(object_info(child)->unlisted_members().empty());
  const Value a = instance_create_depth(0, 0, 0, listed);
  const Value b = instance_create_depth(0, 0, 0, child);
  variable_instance_set(a, "hp", 3);
  variable_instance_set(b, "mood", "cross");
  EXPECT_EQ(instance_get<o_it_listed>(a)->hp, Value(3));
  EXPECT_EQ(instance_get<o_it_listed_child>(b)->mood, Value("cross"));
  // The child's own list holds only "mood"; "setup" is found through the list of its parent.
  EXPECT_EQ(variable_instance_get(b, "setup"), Value("setup"));
  // Clears the instances made here and opens registration again, as this test has no fixture to do
  // it.
  engine_reset();
}
