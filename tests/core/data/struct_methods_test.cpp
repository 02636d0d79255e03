/*
 * Checks rebinding of methods held in struct fields, the static chain of struct types, and deep
 * merging. Two small types, Child derived from Parent, supply a static chain with one step to
 * climb. Bindings are observed by calling a method that returns its own self and comparing the
 * result by identity.
 */
#include "src/core/data/struct_methods.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"

using namespace engine;
using namespace skirmada;

namespace {

class Parent : public Struct {
 public:
  // The type is built once, on the first call, and the same object is returned afterwards, which
  // the identity checks on statics rely on.
  static const StructType& type_info() {
    static const StructType t("Parent", nullptr, {}, struct_factory<Parent>);
    return t;
  }
  Parent() : Struct(type_info()) {}

 protected:
  // Lets a derived type hand its own type up to Struct; through the public constructor a Child
  // would be registered as a Parent.
  explicit Parent(const StructType& t) : Struct(t) {}
};

class Child : public Parent {
 public:
  static const StructType& type_info() {
    // Naming Parent's type here builds it first, whatever order the tests run in.
    static const StructType t("Child", &Parent::type_info(), {}, struct_factory<Child>);
    return t;
  }
  Child() : Parent(type_info()) {}
};

// A callable that answers with the self it was given, so a call reveals the current binding.
Value self_of() {
  return function_value([](const Value& self, Args) { return self; });
}

}  // namespace

TEST(StructBindMethods, RebindsTopLevelMethodsOnly) {
  Value other = struct_create();
  Value s = struct_create({{"n", 3}});
  // Starting out bound to other means that a call returning s can only come from rebinding.
  struct_set(s, "f", method(other, self_of()));
  struct_set(s, "g", method(other, self_of()));
  struct_set(s, "inner", struct_create({{"h", method(other, self_of())}}));
  EXPECT_TRUE(struct_bind_methods(s, array_of({"f"})).is_undefined());
  EXPECT_TRUE(s["f"]().same(s));
  EXPECT_TRUE(s["g"]().same(other));
  struct_bind_methods(s, "g");  // not an array: nothing
  EXPECT_TRUE(s["g"]().same(other));
  // Without a list every method directly in s is rebound, but the one inside inner keeps its self
  // and the number n is untouched.
  struct_bind_methods(s);
  EXPECT_TRUE(s["g"]().same(s));
  EXPECT_TRUE(s["inner"]["h"]().same(other));
  EXPECT_EQ(s["n"], Value(3));
}

TEST(Statics, SetConstructorAndGetParent) {
  Value plain = struct_create();
  static_set_constructor(plain, Child::type_info().function());
  EXPECT_TRUE(static_get(plain).same(Child::type_info().statics()));

  Value child = Value(struct_new<Child>());
  // The first argument is the caller's self and the second the struct to look at; with self
  // undefined, only the struct can give the answer.
  EXPECT_TRUE(static_get_parent(undefined, child).same(Parent::type_info().statics()));
  // Without a struct it works on the caller's self.
  EXPECT_TRUE(static_get_parent(child).same(Parent::type_info().statics()));
}

TEST(StructMergeDeep, SourceWinsAndNestedStructsKeepTheirIdentity) {
  Value src_array = array_of({1, 2, 3, 4});
  Value source = struct_create({{"a_string", "stuff"},
                                {"a_number", 20},
                                {"an_array", src_array},
                                {"a_struct", struct_create({{"sub_variable", "yep"}})}});
  Value target_struct = struct_create({{"sub_variable", "nope"}});
  Value target = struct_create({{"a_string", "stuff OR WHAT?"},
                                {"an_array", array_of({1, 2, 2, 4})},
                                {"a_struct", target_struct}});
  EXPECT_TRUE(struct_merge_deep(source, target).is_undefined());
  EXPECT_TRUE(structs_are_equal(target, source));
  // Arrays are replaced by copies, while a struct present on both sides is kept and merged into.
  // Whoever already holds target_struct therefore sees the new value.
  EXPECT_FALSE(target["an_array"].same(src_array));
  EXPECT_TRUE(target["a_struct"].same(target_struct));
  EXPECT_EQ(target_struct["sub_variable"], Value("yep"));

  Value only = struct_create({{"mine", 1}, {"a", 5}, {"u", 1}});
  Value from = struct_create({{"a", struct_create({{"y", 1}})}, {"u", undefined}});
  // Covers three cases: mine is absent from the source and stays, the number 5 gives way to a copy
  // of the source's struct, and undefined overwrites the 1 while the field itself remains.
  struct_merge_deep(from, only);
  EXPECT_EQ(only["mine"], Value(1));
  EXPECT_TRUE(structs_are_equal(only["a"], from["a"]));
  EXPECT_FALSE(only["a"].same(from["a"]));
  EXPECT_TRUE(struct_exists(only, "u"));
  EXPECT_TRUE(only["u"].is_undefined());

  Value same = struct_create({{"k", 1}});
  struct_merge_deep(struct_create(), same);
  EXPECT_EQ(engine::string(same), "{ k : 1 }");
}

TEST(StructMergeDeep, MethodsFollowTheirSelf) {
  Value third = struct_create();
  Value source = struct_create();
  Value nested = struct_create();
  struct_set(source, "own", method(source, self_of()));
  struct_set(source, "theirs", method(third, self_of()));
  struct_set(nested, "deep", method(nested, self_of()));
  struct_set(source, "nested", nested);
  Value target = struct_create();
  struct_merge_deep(source, target);
  // A method bound to the struct that holds it follows the merge to the receiving struct, at the
  // nested level too. One bound to a third struct keeps that binding.
  EXPECT_TRUE(target["own"]().same(target));
  EXPECT_TRUE(target["theirs"]().same(third));
  EXPECT_TRUE(target["nested"]["deep"]().same(target["nested"]));
}

TEST(StructMethods, UndefinedHasNoNamesToWalk) {
  Value target = struct_create({{"t", 1}});
  // Both helpers read the names first, so the error comes before anything is written and target
  // stays unchanged.
  for (auto run : std::initializer_list<std::function<void()>>{
           [] { struct_bind_methods(undefined); }, [&] { struct_merge_deep(undefined, target); }}) {
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), "struct_get_names :: argument 0 is not a struct");
    }
  }
  EXPECT_EQ(engine::string(target), "{ t : 1 }");
}

TEST(StructMergeDeep, RefusesASourceThatContainsItself) {
  Value loop = struct_create();
  struct_set(loop, "me", loop);
  // A source that reaches itself must end in an error, since copying it level by level would never
  // finish.
  EXPECT_THROW(struct_merge_deep(loop, struct_create()), EngineThrow);
  // Breaks the cycle, so that only the local handle still refers to the struct when the test ends.
  struct_remove(loop, "me");
}
