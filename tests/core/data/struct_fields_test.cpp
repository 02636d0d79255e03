/*
 * Checks the helpers that count, sum, round, pick, omit and create struct fields, mostly by
 * comparing a struct's printed text with an expected string. One such comparison covers values,
 * presence and field order together, while same() covers identity. Failures are caught either with
 * EXPECT_THROW or through raised, which turns them into text. Each test builds its own structs
 * through S, so no test depends on another having run.
 */
#include "src/core/data/struct_fields.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }
std::string text(const Value& v) { return engine::string(v); }

// An empty result means f finished, so an expected error text has to be non-empty to prove
// anything. Exceptions of other types pass through and fail the test.
template <class F>
std::string raised(F&& f) {
  try {
    f();
  } catch (const EngineError& e) {
    // The prefix lets one string comparison check both the message and whether the error aborts.
    return (e.abort() ? "fatal: " : "") + e.message();
  } catch (const EngineThrow& e) {
    return engine::string(e.value());
  }
  return "";
}

}  // namespace

TEST(StructIncrement, CountsAndRemovesAtZero) {
  Value s = S({{"two", 2}});
  EXPECT_TRUE(struct_increment(s, "new", 3).is_undefined());
  EXPECT_TRUE(struct_increment(s, "two", 3).is_undefined());
  // The existing field keeps its place and becomes 2 + 3 = 5; the missing one is appended with the
  // amount itself.
  EXPECT_EQ(text(s), "{ two : 5, new : 3 }");

  struct Case {
    Value start;  // undefined: the field is missing
    Value amount;
    bool removed;
  };
  // Removal allows a small tolerance: 1 + -0.999999 leaves 0.000001 and the field goes, while 1 +
  // -0.9 leaves 0.1 and it stays. As a start value true counts as 1, and the text "-2" works as a
  // number.
  const Case cases[] = {{2, -2, true},    {undefined, 0, true}, {1, -0.999999, true},
                        {1, -0.9, false}, {2, -1, false},       {true, -1, true},
                        {2, "-2", true}};
  for (const auto& c : cases) {
    // A missing field must be built as an empty struct, because a field that exists but holds
    // undefined raises an error instead, as checked further down.
    Value t = c.start.is_undefined() ? S({}) : S({{"k", c.start}});
    struct_increment(t, "k", c.amount, true);
    EXPECT_EQ(!struct_exists(t, "k"), c.removed) << text(c.start) << " + " << text(c.amount);
  }
  Value kept = S({{"k", 2}});
  // Without the fourth argument the field survives at 0.
  struct_increment(kept, "k", -2);
  EXPECT_EQ(kept["k"], Value(0));

  Value words = S({{"w", "ab"}});
  struct_increment(words, "w", "cd");
  EXPECT_EQ(words["w"], Value("abcd"));
  EXPECT_THROW(struct_increment(words, "w", 1), EngineError);
  EXPECT_THROW(struct_increment(S({{"u", undefined}}), "u", 1), EngineError);
  EXPECT_THROW(struct_increment(S({{"a", array_of({})}}), "a", 1), EngineError);
}

TEST(StructFields, PopValuesAndSums) {
  Value s = S({{"a", 1}, {"b", 2.5}, {"c", true}});
  EXPECT_EQ(text(struct_get_values(s)), "[ 1,2.50,true ]");
  EXPECT_EQ(text(struct_get_values(S({}))), "[  ]");
  // true counts as 1 here, so 1 + 2.5 + 1 = 4.5.
  EXPECT_EQ(struct_sum_values(s), Value(4.5));
  EXPECT_EQ(struct_sum_values(S({})), Value(0));
  EXPECT_THROW(struct_sum_values(S({{"x", "word"}})), EngineError);
  EXPECT_EQ(struct_pop(s, "a"), Value(1));
  EXPECT_FALSE(struct_exists(s, "a"));
  EXPECT_TRUE(struct_pop(s, "a").is_undefined());
  EXPECT_EQ(struct_names_count(s), 2);
}

TEST(StructFields, RoundAndCeilInPlace) {
  Value s = S({{"a", 2.5}, {"b", 3.5}, {"c", -1.2}});
  EXPECT_TRUE(struct_round_values(s).is_undefined());
  // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
  EXPECT_EQ(text(s), "{ a : 2, b : 4, c : -1 }");
  Value t = S({{"a", 1.2}, {"b", -1.2}});
  EXPECT_TRUE(struct_ceil_values(t).is_undefined());
  // Ceil moves towards positive infinity, so -1.2 becomes -1 and not -2.
  EXPECT_EQ(text(t), "{ a : 2, b : -1 }");
  EXPECT_THROW(struct_round_values(S({{"x", S({})}})), EngineError);
  EXPECT_THROW(struct_ceil_values(S({{"x", "word"}})), EngineError);
  // Fields before the one that fails stay changed.
  Value partly = S({{"a", 2.5}, {"b", "x"}, {"c", 3.5}});
  EXPECT_THROW(struct_round_values(partly), EngineError);
  EXPECT_EQ(text(partly), R"({ a : 2, b : "x", c : 3.50 })");
}

TEST(StructFields, SetIfDefinedAndEmptiness) {
  Value s = S({{"k", 1}});
  struct_set_if_defined(s, "missing", undefined);
  struct_set_if_defined(s, "k", undefined);
  EXPECT_EQ(text(s), "{ k : 1 }");
  // Only undefined is skipped: a null pointer and 0 are both stored, which makes three fields with
  // k.
  struct_set_if_defined(s, "p", pointer_null);
  struct_set_if_defined(s, "z", 0);
  EXPECT_EQ(struct_names_count(s), 3);
  EXPECT_TRUE(struct_is_empty(S({})));
  // Emptiness goes by names, so a field holding undefined still counts.
  EXPECT_FALSE(struct_is_empty(S({{"u", undefined}})));
}

TEST(StructFields, GetAssert) {
  Value s = S({{"u", undefined}, {"k", 3}});
  // The assertion is about the field's presence, not its value.
  EXPECT_TRUE(struct_get_assert(s, "u").is_undefined());
  EXPECT_EQ(struct_get_assert(s, "k", "unused"), Value(3));
  // The further arguments are joined with a space to form the message; with none of them the error
  // still aborts, with an empty message.
  EXPECT_EQ(raised([&] { struct_get_assert(s, "x", "Missing", "key"); }), "fatal: Missing key");
  EXPECT_EQ(raised([&] { struct_get_assert(s, "x"); }), "fatal: ");
  // An undefined struct fails differently from a missing field: the text has no "fatal: " prefix.
  EXPECT_EQ(raised([] { struct_get_assert(undefined, "x"); }), "Error: Assertion failed.");
}

TEST(StructFields, PickAndOmit) {
  Value inner = S({{"deep", 1}});
  Value s = S({{"a", 1}, {"b", inner}, {"c", 3}});
  Value picked = struct_pick(s, array_of({"a", "b", "nope"}));
  EXPECT_EQ(struct_get_names_list(picked), (std::vector<std::string>{"a", "b"}));
  // Writing through the picked struct must not reach inner, which proves that the nested struct
  // was copied.
  struct_set(picked["b"], "deep", 2);
  EXPECT_EQ(inner["deep"], Value(1));
  EXPECT_EQ(struct_names_count(struct_pick(s)), 3);
  // A bare string is not a list of names and picks nothing, whereas struct_omit below accepts one
  // as a single name.
  EXPECT_EQ(struct_names_count(struct_pick(s, "a")), 0);

  EXPECT_EQ(struct_get_names_list(struct_omit(s, "b")), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(struct_get_names_list(struct_omit(s, array_of({"a", "c"}))),
            (std::vector<std::string>{"b"}));
  Value full = struct_omit(s, "zz");
  EXPECT_TRUE(structs_are_equal(full, s));
  EXPECT_FALSE(full["b"].same(inner));
  EXPECT_EQ(struct_names_count(s), 3);
}

TEST(StructFields, RemoveNullishValues) {
  Value b = S({{"c", undefined}, {"d", 1}, {"n", pointer_null}});
  Value e = array_of({undefined, S({{"x", undefined}})});
  Value s = S({{"a", undefined}, {"b", b}, {"e", e}});
  EXPECT_TRUE(struct_remove_nullish_values(s).same(s));
  // The clean-up goes down into nested structs but stops at arrays: b loses c and n, while e keeps
  // its undefined item and the struct holding x.
  EXPECT_EQ(text(s), "{ b : { d : 1 }, e : [ undefined,{ x : undefined } ] }");
  EXPECT_EQ(struct_remove_nullish_values(5), Value(5));
}

TEST(StructFields, CreateFromPairs) {
  // A last name without a value still creates its field, holding undefined.
  EXPECT_EQ(text(struct_create("a", 1, "b")), "{ a : 1, b : undefined }");
  EXPECT_TRUE(struct_exists(struct_create("a", 1, "b"), "b"));
  EXPECT_EQ(text(struct_create()), "{  }");
  EXPECT_EQ(text(struct_create("a", 1, "a", 2)), "{ a : 2 }");
  // The engine's own forms stay available beside the game's.
  EXPECT_EQ(text(struct_create({{"x", 1}})), "{ x : 1 }");
}
