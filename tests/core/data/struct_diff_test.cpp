#include "src/core/data/struct_diff.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }
Value A(std::initializer_list<Value> v) { return array_of(v); }

// The diff as path -> "old | new" texts (nested strings quoted by the engine's text form).
std::map<std::string, std::string> entries(const Value& diff) {
  std::map<std::string, std::string> out;
  for (const std::string& path : struct_get_names_list(diff)) {
    Value pair = struct_get(diff, path);
    out[path] = engine::string(pair[0]) + " | " + engine::string(pair[1]);
  }
  return out;
}

using Entries = std::map<std::string, std::string>;

}  // namespace

TEST(StructDiff, TheTwoStructsExample) {
  Value s0 = S({{"name", "Struct0"},
                {"age", 10},
                {"ideas", S({{"idea1", "Idea 1"}, {"idea2", "Idea 2"}, {"idea3", "Idea 3"}})}});
  Value s1 = S({{"name", "Struct1"},
                {"age", 10},
                {"height", 25},
                {"ideas", S({{"idea1", "Idea 1"}, {"idea3", "Idea 3"}, {"idea4", "Idea 4"}})}});
  Value diff = structs_get_diff(s0, s1);
  EXPECT_EQ(entries(diff), (Entries{{"name", "Struct0 | Struct1"},
                                    {"ideas/idea2", "Idea 2 | undefined"},
                                    {"ideas/idea4", "undefined | Idea 4"},
                                    {"height", "undefined | 25"}}));
  EXPECT_EQ(diff_get_type(diff["name"]), "changed");
  EXPECT_EQ(diff_get_type(diff["ideas/idea2"]), "deleted");
  EXPECT_EQ(diff_get_type(diff["ideas/idea4"]), "added");
  EXPECT_EQ(diff_get_type(diff["height"]), "added");

  Value dotted = structs_get_diff(s0, s1, undefined, undefined, ".");
  EXPECT_TRUE(struct_exists(dotted, "ideas.idea2"));
  EXPECT_TRUE(struct_exists(dotted, "ideas.idea4"));
}

TEST(StructDiff, EqualAndMissingInputs) {
  Value a = S({{"x", A({1, S({{"y", true}})})}});
  Value b = S({{"x", A({1, S({{"y", 1}})})}});
  EXPECT_EQ(struct_names_count(structs_get_diff(a, b)), 0);
  EXPECT_EQ(struct_names_count(structs_get_diff(undefined, undefined)), 0);
  EXPECT_EQ(entries(structs_get_diff(undefined, S({{"a", 1}}))), (Entries{{"a", "undefined | 1"}}));
  EXPECT_EQ(entries(structs_get_diff(S({{"a", 1}}), 5)), (Entries{{"a", "1 | undefined"}}));
  EXPECT_EQ(struct_names_count(structs_get_diff(S({{"u", undefined}}), S({{"u", pointer_null}}))),
            0);
}

TEST(StructDiff, ArraysCompareByIndex) {
  EXPECT_EQ(entries(structs_get_diff(S({{"list", A({1, 2, 3})}}), S({{"list", A({1, 3})}}))),
            (Entries{{"list/1", "2 | 3"}, {"list/2", "3 | undefined"}}));
  EXPECT_EQ(entries(arrays_get_diff(A({}), A({"x"}))), (Entries{{"0", "undefined | x"}}));
  EXPECT_EQ(entries(arrays_get_diff(A({}), A({"x"}), "root")),
            (Entries{{"root/0", "undefined | x"}}));
}

TEST(StructDiff, NewRemovedAndReplacedSubtrees) {
  EXPECT_EQ(entries(structs_get_diff(S({}), S({{"cfg", S({{"a", 1}, {"b", S({{"c", 2}})}})}}))),
            (Entries{{"cfg/a", "undefined | 1"}, {"cfg/b/c", "undefined | 2"}}));
  EXPECT_EQ(struct_names_count(structs_get_diff(S({}), S({{"e", S({})}, {"l", A({})}}))), 0);

  Value old_cfg = S({{"a", 1}});
  Value removed = structs_get_diff(S({{"cfg", old_cfg}}), S({}));
  ASSERT_TRUE(struct_exists(removed, "cfg"));
  EXPECT_TRUE(removed["cfg"][0].same(old_cfg));
  EXPECT_TRUE(removed["cfg"][1].is_undefined());
  EXPECT_EQ(diff_get_value_text(removed["cfg"], 0), "[Object]");
  EXPECT_EQ(diff_get_value_text(removed["cfg"], 1), "[DELETED]");

  EXPECT_EQ(entries(structs_get_diff(S({{"x", 5}}), S({{"x", S({{"y", 1}})}}))),
            (Entries{{"x/y", "undefined | 1"}}));
  EXPECT_EQ(entries(structs_get_diff(S({{"x", S({{"y", 1}})}}), S({{"x", 5}}))),
            (Entries{{"x", "{ y : 1 } | 5"}}));
  Value list_gone = structs_get_diff(S({{"l", A({1})}}), S({{"l", "text"}}));
  EXPECT_EQ(diff_get_value_text(list_gone["l"], 0), "[Array]");
}

TEST(StructDiff, StopPrefixesCompareWholeSubtreesAsText) {
  Value before = S({{"cfg", S({{"a", S({{"x", 1}})}})}});
  Value after = S({{"cfg", S({{"a", S({{"x", 2}})}})}});
  EXPECT_EQ(entries(structs_get_diff(before, after)), (Entries{{"cfg/a/x", "1 | 2"}}));

  Value stopped = structs_get_diff(before, after, undefined, undefined, undefined, A({"cfg"}));
  EXPECT_EQ(entries(stopped), (Entries{{"cfg/a", "{ x : 1 } | { x : 2 }"}}));
  struct_set(before["cfg"]["a"], "x", 100);
  struct_set(after["cfg"]["a"], "x", 200);
  EXPECT_EQ(entries(stopped), (Entries{{"cfg/a", "{ x : 1 } | { x : 2 }"}}));

  Value siblings = structs_get_diff(S({{"cfgs", S({{"x", 1}})}}), S({{"cfgs", S({{"x", 2}})}}),
                                    undefined, undefined, undefined, A({"cfg"}));
  EXPECT_EQ(entries(siblings), (Entries{{"cfgs", "{ x : 1 } | { x : 2 }"}}));
  Value same = structs_get_diff(S({{"cfgs", S({{"x", 1}})}}), S({{"cfgs", S({{"x", true}})}}),
                                undefined, undefined, undefined, A({"cfg"}));
  EXPECT_EQ(struct_names_count(same), 0);
}

TEST(StructDiff, AddsToAGivenDiff) {
  Value diff = S({{"earlier", A({1, 2})}});
  Value out = structs_get_diff(S({{"a", 1}}), S({{"a", 2}}), undefined, diff);
  EXPECT_TRUE(out.same(diff));
  EXPECT_EQ(entries(diff), (Entries{{"earlier", "1 | 2"}, {"a", "1 | 2"}}));
}

TEST(StructDiff, TypesAndTexts) {
  struct TypeCase {
    Value pair;
    const char* type;
  };
  const TypeCase types[] = {{A({undefined, 1}), "added"},
                            {A({1, undefined}), "deleted"},
                            {A({pointer_null, 1}), "added"},
                            {A({1, 2}), "changed"},
                            {A({undefined, undefined}), "changed"},
                            {Value(5), "none"},
                            {A({1}), "none"},
                            {A({1, 2, 3}), "none"}};
  for (const auto& c : types) EXPECT_EQ(diff_get_type(c.pair), c.type) << engine::string(c.pair);

  struct TextCase {
    Value pair;
    double side;
    const char* text;
  };
  const TextCase texts[] = {
      {A({1, 2}), 0, "1.0000"},
      {A({1, 2}), 1, "2.0000"},
      {A({"", "x"}), 0, "---"},
      {A({"", "x"}), 1, "x"},
      {A({S({}), A({})}), 0, "[Object]"},
      {A({S({}), A({})}), 1, "[Array]"},
      {A({1, undefined}), 1, "[DELETED]"},
      {A({1, undefined}), 0, "1.0000"},
      {A({undefined, 1}), 0, "---"},
      {A({2.123456, 1234.5}), 0, "2.1235"},
      {A({true, false}), 0, "1.0000"},
      {Value(3), 0, "---"},
      {Value(3), 1, "---"},
  };
  for (const auto& c : texts) {
    EXPECT_EQ(diff_get_value_text(c.pair, c.side), c.text)
        << engine::string(c.pair) << " " << c.side;
  }
}

TEST(StructDiff, RefusesInputThatContainsItself) {
  Value loop = S({{"n", 1}});
  struct_set(loop, "me", loop);
  EXPECT_THROW(structs_get_diff(S({}), loop), EngineThrow);
  struct_remove(loop, "me");
}
