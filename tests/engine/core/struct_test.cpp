#include "engine/core/struct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "tests/engine/core/builtin_cases.h"

using namespace engine;

namespace {

class Base : public Struct {
 public:
  Value hp = 10;
  static const StructType& type_info() {
    static const StructType t("Base", nullptr, {ENGINE_FIELD(Base, hp)}, struct_factory<Base>);
    return t;
  }
  Base() : Struct(type_info()) {}

 protected:
  explicit Base(const StructType& t) : Struct(t) {}
};

class Child : public Base {
 public:
  Value name = "child";
  Value tags;
  static const StructType& type_info() {
    static const StructType t("Child", &Base::type_info(),
                              {ENGINE_FIELD(Child, name), ENGINE_FIELD(Child, tags)},
                              struct_factory<Child>);
    return t;
  }
  Child() : Base(type_info()) {}
};

std::vector<std::string> names_of(const Value& s) { return struct_get_names_list(s); }

}  // namespace

TEST(Struct, NamesKeepInsertionOrderAfterRemoval) {
  Value s = struct_create({{"c", 1}, {"a", 2}, {"b", 3}});
  struct_remove(s, "a");
  struct_set(s, "a", 4);
  struct_set(s, "c", 5);  // overwriting keeps the place
  EXPECT_EQ(names_of(s), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(struct_names_count(s), 3);
  EXPECT_EQ(struct_get(s, "c"), Value(5));
  EXPECT_TRUE(struct_get(s, "missing").is_undefined());
  EXPECT_FALSE(struct_exists(s, "missing"));
  struct_remove(s, "missing");  // removing nothing is harmless
  EXPECT_EQ(struct_names_count(s), 3);
}

TEST(Struct, TheNamesOfUndefinedAreAnError) {
  for (auto names : {&struct_get_names, &variable_struct_get_names}) {
    try {
      names(undefined);
      ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), "struct_get_names :: argument 0 is not a struct");
    }
    // Other values that are no struct have no names.
    for (const Value& v : {Value(5), Value("text"), array_of({1})}) {
      EXPECT_EQ(array_length(names(v)), 0) << string(v);
    }
  }
  EXPECT_TRUE(struct_get_names_list(undefined).empty());
  EXPECT_EQ(struct_names_count(undefined), 0);
}

TEST(Struct, ManyFieldsUseTheIndexAndStayOrdered) {
  Value s = struct_create();
  for (int i = 0; i < 100; ++i) struct_set(s, "f" + std::to_string(i), i);
  for (int i = 0; i < 100; i += 2) struct_remove(s, "f" + std::to_string(i));
  auto names = names_of(s);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(names.front(), "f1");
  EXPECT_EQ(names.back(), "f99");
  EXPECT_EQ(struct_get(s, "f51"), Value(51));
  EXPECT_FALSE(struct_exists(s, "f50"));
}

// Removals from the front, the back and the middle of a large struct, each followed by a check of
// every field left (found by name, with its value, in insertion order), and additions in between.
TEST(Struct, RemovalsAnywhereKeepEveryLookupAndTheOrder) {
  Value s = struct_create();
  std::vector<int> expected;
  for (int i = 0; i < 300; ++i) {
    struct_set(s, "k" + std::to_string(i), i);
    expected.push_back(i);
  }
  std::mt19937 gen(7);
  int next = 300;
  for (int round = 0; round < 400 && !expected.empty(); ++round) {
    size_t at = 0;
    switch (round % 4) {
      case 0:
        at = 0;
        break;
      case 1:
        at = expected.size() - 1;
        break;
      default:
        at = gen() % expected.size();
        break;
    }
    struct_remove(s, "k" + std::to_string(expected[at]));
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    if (round % 5 == 0) {
      struct_set(s, "k" + std::to_string(next), next);
      expected.push_back(next++);
    }
    const auto names = names_of(s);
    ASSERT_EQ(names.size(), expected.size()) << round;
    for (size_t i = 0; i < expected.size(); ++i) {
      const std::string name = "k" + std::to_string(expected[i]);
      ASSERT_EQ(names[i], name) << round;
      ASSERT_EQ(struct_get(s, name), Value(expected[i])) << round;
    }
  }
  EXPECT_FALSE(struct_exists(s, "k0"));
}

// A registry taken apart from its front: the fields left keep their places (a caller that
// remembered one finds it there), a walk and the count see only the fields left, and no lookup of
// an unknown name (hash -1) finds the gaps.
TEST(Struct, FieldsTakenOutBeforeTheEndLeaveTheLaterPlacesAsTheyWere) {
  Value s = struct_create();
  Struct& st = *s.struct_obj();
  for (int i = 0; i < 60; ++i) struct_set(s, "r" + std::to_string(i), i);
  const int32_t last = variable_get_hash("r59");
  const int place = st.dynamic_place(last);
  ASSERT_EQ(place, 59);
  for (int i = 0; i < 20; ++i) struct_remove(s, "r" + std::to_string(i));
  EXPECT_EQ(st.dynamic_place(last), place);
  ASSERT_NE(st.dynamic_at(static_cast<size_t>(place), last), nullptr);
  EXPECT_EQ(*st.dynamic_at(static_cast<size_t>(place), last), Value(59));
  EXPECT_FALSE(st.exists(-1));
  EXPECT_EQ(st.peek(-1), nullptr);
  EXPECT_EQ(std::as_const(st).dynamic_at(0, -1), nullptr);
  EXPECT_EQ(st.count(), 40u);
  int walked = 0, sum = 0;
  st.for_each([&](int32_t, const Value& v) {
    ++walked;
    sum += static_cast<int>(v.number());
  });
  EXPECT_EQ(walked, 40);
  EXPECT_EQ(sum, (20 + 59) * 40 / 2);
  // A name taken out and set again goes to the end.
  struct_set(s, "r3", 3);
  EXPECT_EQ(names_of(s).back(), "r3");
  EXPECT_EQ(names_of(s).front(), "r20");
  // Taking out most of the rest closes the gaps; every field is still found in order.
  for (int i = 20; i < 55; ++i) struct_remove(s, "r" + std::to_string(i));
  const std::vector<std::string> left = {"r55", "r56", "r57", "r58", "r59", "r3"};
  EXPECT_EQ(names_of(s), left);
  for (const std::string& n : left) EXPECT_TRUE(struct_exists(s, n)) << n;
}

// A struct that keeps its size while its fields turn over (the oldest out, a new one in), many
// times its size: what was taken out is gone, what is left is found with its value, in order.
TEST(Struct, FieldsTurningOverManyTimesStayFoundAndOrdered) {
  Value s = struct_create();
  std::vector<int> expected;
  for (int i = 0; i < 100; ++i) {
    struct_set(s, "t" + std::to_string(i), i);
    expected.push_back(i);
  }
  for (int next = 100; next < 1300; ++next) {
    struct_remove(s, "t" + std::to_string(expected.front()));
    expected.erase(expected.begin());
    struct_set(s, "t" + std::to_string(next), next);
    expected.push_back(next);
    if (next % 97 != 0) continue;
    const auto names = names_of(s);
    ASSERT_EQ(names.size(), expected.size()) << next;
    for (size_t i = 0; i < expected.size(); ++i) {
      const std::string name = "t" + std::to_string(expected[i]);
      ASSERT_EQ(names[i], name) << next;
      ASSERT_EQ(struct_get(s, name), Value(expected[i])) << next;
    }
    for (int gone = expected.front() - 100; gone < expected.front(); ++gone) {
      if (gone >= 0) {
        ASSERT_FALSE(struct_exists(s, "t" + std::to_string(gone))) << next;
      }
    }
  }
}

TEST(Struct, HashedAccessMatchesNamedAccess) {
  Value s = struct_create({{"speed", 3}});
  int32_t h = variable_get_hash("speed");
  EXPECT_EQ(h, variable_get_hash("speed"));
  EXPECT_EQ(struct_get_from_hash(s, h), Value(3));
  struct_set_from_hash(s, h, 4);
  EXPECT_EQ(struct_get(s, "speed"), Value(4));
  EXPECT_EQ(variable_hash_name(h), "speed");
}

TEST(Struct, AHeldNameIsOneHashUntilItsLastReleaseAndNeverEntersTheTable) {
  const int32_t speed = variable_get_hash("speed");
  const size_t names = variable_hash_count();
  EXPECT_EQ(variable_find_hash("q7held"), -1);
  const int32_t h = variable_hash_hold("q7held");
  EXPECT_EQ(variable_hash_hold("q7held"), h);
  // Generic access by the text reaches the field keyed by the held hash.
  EXPECT_EQ(variable_get_hash("q7held"), h);
  EXPECT_EQ(variable_find_hash("q7held"), h);
  Value s = struct_create();
  struct_set_from_hash(s, h, 5);
  EXPECT_EQ(struct_get(s, "q7held"), Value(5));
  EXPECT_EQ(names_of(s), std::vector<std::string>{"q7held"});
  struct_remove(s, "q7held");
  variable_hash_release(h);
  EXPECT_EQ(variable_find_hash("q7held"), h);  // one hold is left
  variable_hash_release(h);
  EXPECT_EQ(variable_find_hash("q7held"), -1);
  EXPECT_EQ(variable_hash_name(h), "");
  // A name in the table gives its own hash, which a release leaves as it is.
  EXPECT_EQ(variable_hash_hold("speed"), speed);
  variable_hash_release(speed);
  EXPECT_EQ(variable_find_hash("speed"), speed);
  // Names held and released one after another take a bounded number of hashes: released ones
  // are given out again, the oldest first.
  std::vector<int32_t> seen;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "q7turn" + std::to_string(i);
    const int32_t held = variable_hash_hold(name);
    EXPECT_EQ(variable_hash_name(held), name);
    seen.push_back(held);
    variable_hash_release(held);
  }
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_LE(seen.size(), 1100u);
  EXPECT_EQ(variable_find_hash("q7turn0"), -1);
  EXPECT_EQ(variable_hash_count(), names);
}

TEST(Struct, WritesThroughAnyCopyAreSeenByAll) {
  Value a = struct_create();
  Value b = a;
  b.set("x", 1);
  EXPECT_EQ(a["x"], Value(1));
  EXPECT_THROW(struct_set(Value(1), "x", 1), EngineError);
}

TEST(Struct, TypedRecordIsSeenByName) {
  auto c = struct_new<Child>();
  Value v(c);
  c->hp = 25;
  EXPECT_EQ(struct_get(v, "hp"), Value(25));
  struct_set(v, "name", "renamed");
  EXPECT_EQ(c->name, Value("renamed"));
  struct_set(v, "extra", true);
  EXPECT_EQ(names_of(v), (std::vector<std::string>{"hp", "name", "tags", "extra"}));
  struct_remove(v, "tags");
  EXPECT_FALSE(struct_exists(v, "tags"));
  EXPECT_EQ(names_of(v), (std::vector<std::string>{"hp", "name", "extra"}));
  struct_set(v, "tags", 1);
  EXPECT_TRUE(struct_exists(v, "tags"));

  EXPECT_EQ(instanceof (v), Value("Child"));
  EXPECT_EQ(instanceof (struct_create()), Value("struct"));
  EXPECT_TRUE(is_instanceof(v, Base::type_info()));
  EXPECT_TRUE(is_instanceof(v, Base::type_info().function()));
  EXPECT_FALSE(is_instanceof(Value(struct_new<Base>()), Child::type_info()));
}

namespace {

// A record with more typed fields than a word has bits.
class Wide : public Struct {
 public:
  static constexpr size_t kFields = 70;
  Value v[kFields];
  static const StructType& type_info() {
    static const StructType t("Wide", nullptr, fields(std::make_index_sequence<kFields>()),
                              struct_factory<Wide>);
    return t;
  }
  Wide() : Struct(type_info()) {
    for (size_t i = 0; i < kFields; ++i) v[i] = static_cast<double>(i);
  }

 private:
  template <size_t I>
  static Value& access(Struct& s) {
    return static_cast<Wide&>(s).v[I];
  }
  template <size_t... I>
  static std::vector<FieldDef> fields(std::index_sequence<I...>) {
    static const std::vector<std::string> names = [] {
      std::vector<std::string> n;
      for (size_t i = 0; i < kFields; ++i) n.push_back("w" + std::to_string(i));
      return n;
    }();
    return {FieldDef{names[I].c_str(), &access<I>, true}...};
  }
};

}  // namespace

TEST(Struct, RemovedTypedFieldsAreAbsentOneByOneOnEitherSideOfTheWord) {
  // Each removal is seen at its own field only, by name and by hash, and a set brings it back.
  for (const std::vector<size_t>& removed : std::vector<std::vector<size_t>>{
           {0}, {63}, {64}, {69}, {62, 63, 64, 65}, {1, 69}, {70 - 1, 0, 64, 63}}) {
    auto w = struct_new<Wide>();
    Value v(w);
    for (size_t k : removed) struct_remove(v, "w" + std::to_string(k));
    std::vector<std::string> expected;
    for (size_t i = 0; i < Wide::kFields; ++i) {
      const std::string name = "w" + std::to_string(i);
      const bool gone = std::find(removed.begin(), removed.end(), i) != removed.end();
      EXPECT_EQ(struct_exists(v, name), !gone) << name;
      EXPECT_EQ(w->peek(variable_get_hash(name)) == nullptr, gone) << name;
      EXPECT_EQ(struct_get(v, name), gone ? Value() : Value(static_cast<double>(i))) << name;
      if (!gone) expected.push_back(name);
    }
    EXPECT_EQ(names_of(v), expected);
    // Removing a field that is gone removes nothing.
    EXPECT_FALSE(w->remove(variable_get_hash("w" + std::to_string(removed[0]))));
    for (size_t k : removed) struct_set(v, "w" + std::to_string(k), -1);
    for (size_t k : removed) {
      EXPECT_TRUE(struct_exists(v, "w" + std::to_string(k)));
      EXPECT_EQ(w->v[k], Value(-1));
    }
    EXPECT_EQ(names_of(v).size(), Wide::kFields);
  }
}

TEST(Struct, StaticsFollowTheConstructorChain) {
  Value c(struct_new<Child>());
  EXPECT_EQ(static_get(c), Child::type_info().statics());
  EXPECT_EQ(static_get(static_get(c)), Base::type_info().statics());
  EXPECT_EQ(static_get(Child::type_info().function()), Child::type_info().statics());
  Value plain = struct_create();
  static_set(plain, Base::type_info().statics());
  EXPECT_EQ(static_get(plain), Base::type_info().statics());
}

TEST(Struct, VariableCloneIsDeepAndKeepsTypes) {
  auto c = struct_new<Child>();
  c->tags = array_of({1, array_of({2})});
  Value src(c);
  Value copy = variable_clone(src);
  EXPECT_NE(copy, src);
  EXPECT_EQ(instanceof (copy), Value("Child"));
  EXPECT_EQ(static_get(copy), static_get(src));
  Value tags = copy["tags"];
  EXPECT_NE(tags, c->tags);
  EXPECT_NE(tags[1], c->tags[1]);
  EXPECT_EQ(tags[1][0], Value(2));
  array_push(tags[1], 3);
  EXPECT_EQ(array_length(c->tags[1]), 1);
}

TEST(Struct, WeakReferencesSeeTheStructDie) {
  Value w;
  {
    Value s = struct_create({{"a", 1}});
    w = weak_ref_create(s);
    EXPECT_TRUE(weak_ref_alive(w));
    EXPECT_EQ(struct_get(w, "ref"), s);
    EXPECT_TRUE(weak_ref_any_alive(array_of({w})));
  }
  EXPECT_FALSE(weak_ref_alive(w));
  EXPECT_TRUE(struct_get(w, "ref").is_undefined());
  EXPECT_THROW(weak_ref_create(Value(3)), EngineError);
}

// What the game's struct helpers take from the built-ins: names listed once in a fixed
// (insertion) order, fields that hold undefined still present, missing fields read as
// undefined, no fields for what is no struct but an error for the names of undefined and for
// writes, constructor names and ancestry, deep copies that keep their type and statics, weak
// references and the self of a bound method.
TEST(Struct, WhatTheGameReliesOn) {
  const Value plain = struct_create({{"b", 1}, {"a", undefined}});
  const Value child(struct_new<Child>());
  const Value fn = function_value([](const Value& self, Args) { return self; });
  builtin_cases::expect_cases({
      {"struct_get_names in insertion order", [&] { return struct_get_names(plain); },
       "array [ \"b\",\"a\" ]"},
      {"struct_get_names of undefined", [] { return struct_get_names(undefined); },
       "error: struct_get_names :: argument 0 is not a struct"},
      {"struct_get_names of a number that is no instance", [] { return struct_get_names(3); },
       "array [  ]"},
      {"struct_names_count", [&] { return Value(struct_names_count(plain)); }, "number 2"},
      {"struct_names_count of an empty struct",
       [] { return Value(struct_names_count(struct_create())); }, "number 0"},
      {"struct_exists of a field holding undefined",
       [&] { return Value(struct_exists(plain, "a")); }, "bool true"},
      {"struct_exists of a missing field", [&] { return Value(struct_exists(plain, "z")); },
       "bool false"},
      {"variable_struct_get of a missing field", [&] { return variable_struct_get(plain, "z"); },
       "undefined undefined"},
      {"struct_get of what is no struct", [] { return struct_get(3, "a"); }, "undefined undefined"},
      {"struct_get_from_hash of a missing field",
       [&] { return struct_get_from_hash(plain, variable_get_hash("zz_missing")); },
       "undefined undefined"},
      {"struct_remove of a missing field changes nothing",
       [] {
         const Value s = struct_create({{"x", 1}});
         struct_remove(s, "y");
         return Value(struct_names_count(s));
       },
       "number 1"},
      {"struct_set on what is no struct",
       [] {
         struct_set(undefined, "x", 1);
         return Value();
       },
       "error: struct_set :: argument 0 is not a struct"},
      {"struct_foreach hands each name and value",
       [&] {
         std::string seen;
         struct_foreach(plain, function_value([&seen](const Value&, Args args) {
                          seen += string(arg(args, 0)) + "=" + string(arg(args, 1)) + ";";
                          return Value();
                        }));
         return Value(seen);
       },
       "string \"b=1;a=undefined;\""},
      {"instanceof of a literal", [] { return instanceof (struct_create()); }, "string \"struct\""},
      {"instanceof of a typed record", [&] { return instanceof (child); }, "string \"Child\""},
      {"is_instanceof of an ancestor",
       [&] { return Value(is_instanceof(child, Base::type_info())); }, "bool true"},
      {"is_instanceof of a literal",
       [] { return Value(is_instanceof(struct_create(), Base::type_info())); }, "bool false"},
      {"variable_clone keeps the type and the statics",
       [&] {
         const Value copy = variable_clone(child);
         return Value(instanceof
                      (copy).str() +
                          (static_get(copy) == static_get(child) ? " with" : " without"));
       },
       "string \"Child with\""},
      {"variable_clone copies nested arrays",
       [] {
         const Value s = struct_create({{"list", array_of({1})}});
         return Value(!variable_clone(s)["list"].same(s["list"]));
       },
       "bool true"},
      {"a weak reference's ref is its struct",
       [&] { return Value(struct_get(weak_ref_create(plain), "ref").same(plain)); }, "bool true"},
      {"method binds a function to a struct",
       [&] { return Value(method_get_self(method(plain, fn)).same(plain)); }, "bool true"},
      {"method rebinds a bound method",
       [&] { return Value(method_call(method(child, method(plain, fn)), {}).same(child)); },
       "bool true"},
      {"static_set gives a plain struct a constructor's statics",
       [] {
         const Value s = struct_create();
         static_set(s, Base::type_info().statics());
         return Value(static_get(s) == Base::type_info().statics());
       },
       "bool true"},
  });
}

TEST(Method, SelfAndArgumentCount) {
  Value fn = function_create("count_args", [](const Value& self, Args args) -> Value {
    return array_of({self, static_cast<double>(args.size()), arg(args, 1)});
  });
  Value s = struct_create();
  Value m = method(s, fn);
  EXPECT_EQ(method_get_self(m), s);
  EXPECT_EQ(method_get_index(m), fn);
  Value r = m(1, undefined);
  EXPECT_EQ(r[0], s);
  EXPECT_EQ(r[1], Value(2));  // an explicit undefined counts as an argument
  EXPECT_TRUE(r[2].is_undefined());
  EXPECT_EQ(m()[1], Value(0));
  EXPECT_TRUE(fn()[0].is_undefined());
  EXPECT_TRUE(is_struct(m));
  EXPECT_TRUE(is_method(m));
  EXPECT_FALSE(is_method(s));
}

TEST(Method, MethodHeldByItsOwnSelfDoesNotKeepItAlive) {
  Value w;
  Value survivor;
  {
    Value s = struct_create({{"n", 7}});
    s.set("get_n", method(s, [](const Value& self, Args) -> Value { return self["n"]; }));
    EXPECT_EQ(s["get_n"](), Value(7));
    survivor = s["get_n"];
    w = weak_ref_create(s);
  }
  // The struct is gone although its own method still refers to it.
  EXPECT_FALSE(weak_ref_alive(w));
  EXPECT_TRUE(method_get_self(survivor).is_undefined());
}

TEST(Method, BoundToAnotherStructKeepsItAlive) {
  Value holder = struct_create();
  Value w;
  {
    Value target = struct_create({{"n", 1}});
    w = weak_ref_create(target);
    holder.set("m", method(target, [](const Value& self, Args) -> Value { return self["n"]; }));
  }
  EXPECT_TRUE(weak_ref_alive(w));
  EXPECT_EQ(holder["m"](), Value(1));
}

namespace {
// Assigned during a test, after Late's type came to be, so it is torn down at exit after the
// type's own static: the record must still go cleanly.
Value g_record_held_until_exit;

class Late : public Struct {
 public:
  Value payload = array_of({1, 2});
  static const StructType& type_info() {
    static const StructType t("Late", nullptr, {ENGINE_FIELD(Late, payload)}, struct_factory<Late>);
    return t;
  }
  Late() : Struct(type_info()) {}
};
}  // namespace

TEST(Struct, GlobalRecordsOutliveTheirTypesStatic) {
  g_record_held_until_exit = Value(struct_new<Late>());
  EXPECT_EQ(instanceof (g_record_held_until_exit), Value("Late"));
}

// A watched struct counts its next change, whichever way the field is reached for writing, and
// no read; the watch then ends until it is asked for again.
TEST(Struct, AWatchEndsAtTheFirstChangeAndNotAtReads) {
  const int32_t a = variable_get_hash("a");
  struct Case {
    const char* name;
    void (*change)(Struct& s, int32_t a);
  };
  const Case cases[] = {
      {"set by name", [](Struct& s, int32_t) { s.set("a", 2); }},
      {"set by hash", [](Struct& s, int32_t a) { s.set(a, 2); }},
      {"a new field", [](Struct& s, int32_t) { s.set("b", 2); }},
      {"removed", [](Struct& s, int32_t a) { s.remove(a); }},
      {"find", [](Struct& s, int32_t a) { *s.find(a) = 2; }},
      {"find by name", [](Struct& s, int32_t) { *s.find("a") = 2; }},
      {"dynamic_at", [](Struct& s, int32_t a) { *s.dynamic_at(0, a) = 2; }},
      {"for_each", [](Struct& s, int32_t) { s.for_each([](int32_t, Value& v) { v = 2; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value v = struct_create({{"a", 1}});
    Struct& s = *v.struct_obj();
    ASSERT_TRUE(s.watch());
    const uint64_t before = Struct::watched_changes();
    const uint64_t stamp = s.watch_stamp();
    EXPECT_NE(stamp, 0u);
    ASSERT_TRUE(s.watch());  // watched already: the same watch
    EXPECT_EQ(s.watch_stamp(), stamp);
    const Struct& read = s;
    EXPECT_EQ(read.get(a).number(), 1);
    EXPECT_EQ(read.peek("a")->number(), 1);
    EXPECT_EQ(read.dynamic_at(0, a)->number(), 1);
    read.for_each([](int32_t, const Value&) {});
    EXPECT_EQ(struct_get_names_list(v), std::vector<std::string>{"a"});
    EXPECT_TRUE(struct_exists(v, "a"));
    (void)variable_clone(v);
    EXPECT_EQ(Struct::watched_changes(), before);
    EXPECT_EQ(s.watch_stamp(), stamp);
    // Another struct's change moves the count and leaves this watch as it was.
    const Value other = struct_create({{"a", 1}});
    ASSERT_TRUE(other.struct_obj()->watch());
    other.struct_obj()->set(a, 3);
    EXPECT_EQ(Struct::watched_changes(), before + 1);
    EXPECT_EQ(s.watch_stamp(), stamp);
    c.change(s, a);
    EXPECT_EQ(Struct::watched_changes(), before + 2);
    EXPECT_EQ(s.watch_stamp(), 0u);
    c.change(s, a);  // no longer watched
    EXPECT_EQ(Struct::watched_changes(), before + 2);
    // A watch begun again is another: a reader of the first one sees the change.
    ASSERT_TRUE(s.watch());
    EXPECT_NE(s.watch_stamp(), 0u);
    EXPECT_NE(s.watch_stamp(), stamp);
  }
  // Disposal counts as a change; a record is never watched.
  Value gone = struct_create({{"a", 1}});
  ASSERT_TRUE(gone.struct_obj()->watch());
  const uint64_t before = Struct::watched_changes();
  gone = Value();
  EXPECT_EQ(Struct::watched_changes(), before + 1);
  EXPECT_FALSE(make_ref<Base>()->watch());
}
