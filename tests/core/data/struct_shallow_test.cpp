/*
 * Checks the helpers that clear, copy, merge and sort the fields of a struct without copying
 * nested values. Besides contents, the tests cover lifetime: a garbage collection is forced to see
 * whether a method's bound struct survives or goes. Sorting is tried with and without a path, with
 * gaps in the data, and with an instance id in place of a struct. The instance test resets the
 * engine before and after, because instances are shared engine state.
 */
#include "src/core/data/struct_shallow.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/gc.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/data/struct_inherit.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }
std::string text(const Value& v) { return engine::string(v); }
// Reads the array's items directly, so the argument must be an array.
std::vector<std::string> names(const Value& a) {
  std::vector<std::string> out;
  for (const Value& v : a.array_obj()->items) out.push_back(engine::string(v));
  return out;
}

class o_shallow_holder : public Instance {};

Value holder_obj() {
  // Registers the object on the first call only; later calls return the same value.
  static const Value v = object_register<o_shallow_holder>("o_shallow_holder");
  return v;
}

}  // namespace

TEST(StructShallow, Clear) {
  Value s = S({{"a", 1}, {"b", 2}, {"c", 3}});
  EXPECT_TRUE(struct_clear(s).is_undefined());
  EXPECT_EQ(struct_names_count(s), 0);
  Value e = S({});
  EXPECT_TRUE(struct_clear(e).is_undefined());
}

TEST(StructShallow, CopyShallow) {
  Value list = array_of({1});
  Value s = S({{"a", 1}, {"b", list}});
  Value c = struct_copy_shallow(s);
  // Shallow means that the list is shared, while the set of fields is separate: adding new to the
  // copy leaves s alone.
  EXPECT_TRUE(c["b"].same(list));
  struct_set(c, "new", 1);
  EXPECT_FALSE(struct_exists(s, "new"));
  // A listed name the source lacks still gets a field, holding undefined, so the result can have
  // more names than the source.
  EXPECT_EQ(text(struct_copy_shallow(s, array_of({"a", "zz"}))), "{ a : 1, zz : undefined }");
  // A bare string is not a list and copies nothing, although the omitting variant below takes one
  // as a single name.
  EXPECT_EQ(struct_names_count(struct_copy_shallow(s, "a")), 0);
}

TEST(StructShallow, CopyShallowOmit) {
  Value s = S({{"a", 1}, {"b", 2}, {"c", 3}});
  EXPECT_EQ(text(struct_copy_shallow_omit(s, "b")), "{ a : 1, c : 3 }");
  EXPECT_EQ(text(struct_copy_shallow_omit(s, array_of({"a", "c"}))), "{ b : 2 }");
  EXPECT_EQ(text(struct_copy_shallow_omit(s, "zz")), "{ a : 1, b : 2, c : 3 }");
  EXPECT_EQ(struct_names_count(s), 3);
}

TEST(StructShallow, MergeShallowSkipsUndefinedOnly) {
  Value source = S({{"a", 1}, {"b", undefined}, {"c", 0}, {"n", pointer_null}});
  Value target = S({{"b", 5}, {"d", 7}});
  EXPECT_TRUE(struct_merge_shallow(source, target).is_undefined());
  // The source's undefined b leaves the 5 in place, but 0 and null are merged. New names are
  // appended after the existing ones.
  EXPECT_EQ(text(target), "{ b : 5, d : 7, a : 1, c : 0, n : null }");
  Value only = S({});
  struct_merge_shallow(source, only, array_of({"a"}));
  EXPECT_EQ(text(only), "{ a : 1 }");
}

TEST(StructShallow, AMethodBoundToItsOwnStructKeepsItsBindingWhereverItIsCopied) {
  // The source holds a method bound to itself; each helper puts it into another struct, and
  // the source goes away.
  const std::function<void(const Value&, const Value&)> copies[] = {
      [](const Value& src, const Value& out) { struct_set(out, "copy", struct_copy_shallow(src)); },
      [](const Value& src, const Value& out) { struct_merge_shallow(src, out); },
      [](const Value& src, const Value& out) { struct_inherit(out, src, undefined, true); },
  };
  for (size_t i = 0; i < std::size(copies); ++i) {
    Value out = S({});
    {
      Value src = S({{"v", 9}});
      struct_set(src, "fn",
                 method(src, [](const Value& self, Args) { return struct_get(self, "v"); }));
      // src goes out of scope right after this call, so from then on only the copied method can
      // keep that struct alive.
      copies[i](src, out);
    }
    // Without a forced collection the struct might merely not have been collected yet, and the
    // check would prove nothing.
    gc_collect_all();
    // The first helper returns a new struct, stored under "copy"; the other two write straight
    // into out.
    const Value holder = struct_exists(out, "copy") ? out["copy"] : out;
    // Getting 9 needs the original src, because the method reads v from its self.
    EXPECT_EQ(holder["fn"](), Value(9)) << "helper " << i;
  }
  // Kept in its own struct alone, the method still leaves the struct free to go.
  Value watch;
  {
    Value src = S({{"v", 1}});
    struct_set(src, "fn", method(src, [](const Value& self, Args) { return self; }));
    // The weak reference lets the test watch src without keeping it alive. Together with the loop
    // above it pins both sides: a copied method holds its struct, a method in its own struct does
    // not.
    watch = weak_ref_create(src);
  }
  gc_collect_all();
  EXPECT_FALSE(weak_ref_alive(watch));
}

TEST(StructShallow, UndefinedHasNoNamesToWalk) {
  Value target = S({{"t", 1}});
  struct Case {
    const char* call;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"clear", [] { struct_clear(undefined); }},
      {"copy", [] { struct_copy_shallow(undefined); }},
      {"copy omit", [] { struct_copy_shallow_omit(undefined, "a"); }},
      {"merge", [&] { struct_merge_shallow(undefined, target); }},
      {"names sorted", [] { struct_get_names_sorted(undefined, "cost"); }},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.call << ": no error";
    } catch (const EngineError& e) {
      // The error comes from reading the names, which each helper does before it writes, so target
      // must still print as { t : 1 }.
      EXPECT_EQ(e.message(), "struct_get_names :: argument 0 is not a struct") << c.call;
    }
  }
  EXPECT_EQ(text(target), "{ t : 1 }");
}

TEST(StructShallow, NamesSortedByAValueInsideEachField) {
  Value s = S({{"x", S({{"cost", 3}})}, {"y", S({{"cost", 1}})}, {"z", S({{"cost", 2}})}});
  EXPECT_EQ(names(struct_get_names_sorted(s, "cost")), (std::vector<std::string>{"y", "z", "x"}));
  EXPECT_EQ(names(struct_get_names_sorted(s, "cost", false)),
            (std::vector<std::string>{"x", "z", "y"}));
  Value gaps =
      S({{"p", S({{"cost", -1}})}, {"q", S({})}, {"r", S({{"cost", 1}})}, {"u", undefined}});
  // Fields without a cost, q and the undefined u, sort as 0 would, between -1 and 1, and keep
  // their order relative to each other.
  EXPECT_EQ(names(struct_get_names_sorted(gaps, array_of({"cost"}))),
            (std::vector<std::string>{"p", "q", "u", "r"}));
  EXPECT_EQ(names(struct_get_names_sorted(S({}), "cost")), std::vector<std::string>{});
  // A single field whose value is not even a struct is still listed.
  EXPECT_EQ(names(struct_get_names_sorted(S({{"only", 1}}), "cost")),
            std::vector<std::string>{"only"});
  // Without a path, the field values themselves decide.
  Value plain = S({{"b", 2}, {"a", 1}, {"c", "Text"}});
  // Numbers come before text: 1, 2, then "Text". The path "/" gives the same order as no path at
  // all.
  EXPECT_EQ(names(struct_get_names_sorted(plain, undefined)),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(names(struct_get_names_sorted(plain, "/")), (std::vector<std::string>{"a", "b", "c"}));
}

// A number handed on as the struct is taken as an instance id: the names are that instance's
// variables, and an id with no instance has none.
TEST(StructShallow, AnInstanceIdGivesTheNamesOfItsVariables) {
  engine_reset();
  const Value id = instance_create_depth(0, 0, 0, holder_obj());
  variable_instance_set(id, "loot", 3);
  EXPECT_EQ(names(struct_get_names_sorted(id, "cost")), std::vector<std::string>{"loot"});
  // The same id as a plain number, without its instance type, must find the same variables.
  const Value as_number = Value(static_cast<double>(id.integer()));
  EXPECT_EQ(names(struct_get_names_sorted(as_number, "cost")), std::vector<std::string>{"loot"});
  instance_destroy(id);
  // After the instance is destroyed its id gives an empty list, where undefined raises an error.
  EXPECT_EQ(names(struct_get_names_sorted(id, "cost")), std::vector<std::string>{});
  engine_reset();
}
