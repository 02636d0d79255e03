/*
 * Checks the conversion between engine values and JSON text in both directions, then the
 * neighbouring digest, base64, zlib and map built-ins. Values are written with json_stringify,
 * read back with json_parse, and compared either as text or by same_tree, which also notices a
 * changed kind or field order. Malformed or too deeply nested input must raise an EngineError,
 * whose message is compared as well as its type. Tables of cases drive the larger tests, with
 * SCOPED_TRACE or a streamed value naming the entry that failed. The last test runs small lambdas
 * through builtin_cases and compares a printed form of each result.
 */
#include "engine/core/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/ds_json.h"
#include "engine/core/error.h"
#include "engine/core/hash.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "tests/engine/core/builtin_cases.h"

using namespace engine;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::literals;

namespace {

// Strict comparison of two trees: same kinds all the way down, reals bit for bit, struct fields
// in the same order. Records the first difference.
bool same_tree(const Value& a, const Value& b, std::string& why, const std::string& path = "$") {
  // Kinds are settled first because the branches below read b with the accessor chosen for a. It
  // also makes a real 5 differ from a 64-bit 5, a change that comparing the numbers alone would
  // hide.
  if (a.type() != b.type()) {
    why = path + ": " + typeof(a) + " against " + typeof(b);
    return false;
  }
  switch (a.type()) {
    case Type::Real: {
      double x = a.raw_real(), y = b.raw_real();
      // Comparing the bytes tells 0.0 from -0.0, which == would call equal.
      if (std::memcmp(&x, &y, sizeof x) != 0) {
        why =
            path + ": " + std::to_string(a.raw_real()) + " against " + std::to_string(b.raw_real());
        return false;
      }
      return true;
    }
    case Type::Int32:
    case Type::Int64:
    case Type::Bool:
      // One branch serves the three kinds since integer() reads them all, and the check at the top
      // has already ruled out a bool against an integer.
      if (a.integer() != b.integer()) {
        why = path + ": " + std::to_string(a.integer()) + " against " + std::to_string(b.integer());
        return false;
      }
      return true;
    case Type::String:
      if (a.str() != b.str()) {
        why = path + ": \"" + a.str() + "\" against \"" + b.str() + "\"";
        return false;
      }
      return true;
    case Type::Array: {
      const auto& x = a.array_obj()->items;
      const auto& y = b.array_obj()->items;
      // The loop below indexes y by the length of x, so unequal lengths have to be turned away
      // before it.
      if (x.size() != y.size()) {
        why = path + ": lengths " + std::to_string(x.size()) + " and " + std::to_string(y.size());
        return false;
      }
      for (size_t i = 0; i < x.size(); ++i) {
        // The path grows by one step per level, and the first false return unwinds without
        // touching why again. In the tree of the first test, a wrong tag would be reported at
        // "$.units[0].tags[2]".
        if (!same_tree(x[i], y[i], why, path + "[" + std::to_string(i) + "]")) return false;
      }
      return true;
    }
    case Type::Struct: {
      // The name lists are compared as sequences, so the same fields in another order count as a
      // difference. Once they match, looking up each name in both structs pairs the right values.
      auto names = struct_get_names_list(a);
      if (names != struct_get_names_list(b)) {
        why = path + ": field names differ";
        return false;
      }
      for (const auto& n : names) {
        if (!same_tree(struct_get(a, n), struct_get(b, n), why, path + "." + n)) return false;
      }
      return true;
    }
    default:
      // Kinds without a branch of their own, such as undefined inside a tree, are left to the
      // value's own comparison.
      return a.same(b);
  }
}

// The text in between is the compact form, as no second argument is given; pretty text is tested
// by calling json_parse and json_stringify directly.
Value round_trip(const Value& v) { return json_parse(json_stringify(v)); }

// The message of the engine error that json_parse raises for the text ("" when none).
std::string parse_error(std::string_view text) {
  // Catches EngineError alone, so an exception of another type leaves the helper and fails the
  // test instead of passing for a parse error.
  try {
    json_parse(text);
  } catch (const EngineError& e) {
    return e.message();
  }
  return "";
}

// Builds a value with the given number of containers around a single 0: nested(2, false) parses
// "[[0]]" and nested(2, true) parses {"a":{"a":0}}. Since it goes through json_parse, asking for
// more levels than the parser allows raises here, which the parser's depth test relies on.
Value nested(int levels, bool objects) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
  text += "0";
  for (int i = 0; i < levels; ++i) text += objects ? "}" : "]";
  return json_parse(text);
}

}  // namespace

// The values sit at the edges of what the text can carry: 9007199254740993 is 2^53 + 1, which no
// double holds, "most" is the smallest 64-bit integer, and "tiny" lies in the subnormal range. The
// name mixes UTF-8 sequences of two, three and four bytes, and the innermost array holds an empty
// array and an empty struct.
TEST(JsonRoundTrip, NestedTreeComesBackExactly) {
  Value tree = struct_create({
      {"name", "Zuvov \xE2\x98\x83 \xF0\x9D\x84\x9E \xC3\xA9t\xC3\xA9"},
      {"big", Value::int64(9007199254740993)},
      {"most", Value::int64(std::numeric_limits<int64_t>::min())},
      {"negative", -42},
      {"tenth", 0.1},
      {"huge", 1e300},
      {"tiny", -2.5e-310},
      {"flag", false},
      {"units",
       array_of({
           struct_create({{"id", 1}, {"tags", array_of({"a", "", "c d"})}}),
           struct_create({{"id", -2.75},
                          {"inner", struct_create({{"deep", array_of({array_of({}), struct_create(),
                                                                      true})}})}}),
       })},
  });
  // The original tree is kept for the comparison, and why is filled in by same_tree before the
  // failure message is streamed.
  Value back = round_trip(tree);
  std::string why;
  EXPECT_TRUE(same_tree(tree, back, why)) << why;
  EXPECT_TRUE(back.get("big").is_int64());
  EXPECT_EQ(back.get("big").integer(), 9007199254740993);
  EXPECT_EQ(json_stringify(back), json_stringify(tree));
  // A second trip changes nothing either, pretty or not.
  EXPECT_TRUE(same_tree(tree, json_parse(json_stringify(tree, true)), why)) << why;
}

TEST(JsonRoundTrip, RealsReadBackBitForBit) {
  // The constant seed gives the same sequence of reals on each run, so a failure can be repeated.
  std::mt19937_64 gen(12345);
  std::vector<double> reals = {0.1,
                               1.0 / 3,
                               -1e-7,
                               5e-324,
                               1.7976931348623157e308,
                               1e21,
                               1e22,
                               9007199254740992.0,
                               9007199254740994.0,
                               -0x1p60,
                               123.456e7};
  while (reals.size() < 2000) {
    // Using random bits as a double, rather than drawing from a numeric range, spreads the samples
    // over the whole span of exponents, both signs and the subnormals.
    uint64_t bits = gen();
    double d;
    std::memcpy(&d, &bits, 8);
    // Infinities and NaN are left out because they are written as null and so cannot come back as
    // reals.
    if (std::isfinite(d)) reals.push_back(d);
  }
  for (double d : reals) {
    Value back = round_trip(Value(d));
    // The kind is asserted before the value because a whole real such as 9007199254740994 would
    // return as a 64-bit integer if it were written as plain digits.
    ASSERT_TRUE(back.is_real()) << json_stringify(Value(d));
    // -0 is written as 0; every other real comes back with the same bits.
    if (d == 0) continue;
    // With zeros skipped above and NaN kept out of the list, == holds only for identical bits, so
    // it is strict enough here.
    ASSERT_EQ(back.raw_real(), d) << json_stringify(Value(d));
  }
}

TEST(JsonParse, Numbers) {
  struct Case {
    const char* text;
    Type type;
    double real;
    int64_t int64;
  };
  // Numbers too large for a double are expected as infinity and those too small as zero, with no
  // error. The last two entries have a long run of zeros and an exponent that would fit by itself;
  // the two together leave the range.
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"0", Type::Real, 0, 0},
      {"42", Type::Real, 42, 0},
      {"-17", Type::Real, -17, 0},
      {"0.1", Type::Real, 0.1, 0},
      {"-12.5e-1", Type::Real, -1.25, 0},
      {"1E2", Type::Real, 100, 0},
      {"1e+300", Type::Real, 1e300, 0},
      {"5e-324", Type::Real, 5e-324, 0},
      {"9007199254740992", Type::Real, 9007199254740992.0, 0},
      {"-9007199254740992", Type::Real, -9007199254740992.0, 0},
      {"9007199254740993", Type::Int64, 0, 9007199254740993},
      {"-9007199254740993", Type::Int64, 0, -9007199254740993},
      {"9223372036854775807", Type::Int64, 0, std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", Type::Int64, 0, std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", Type::Real, 9223372036854775808.0, 0},
      {"-9223372036854775809", Type::Real, -9223372036854775808.0, 0},
      {"123456789012345678901234567890", Type::Real, 1.2345678901234568e29, 0},
      {"9007199254740993.0", Type::Real, 9007199254740992.0, 0},
      {"1e400", Type::Real, inf, 0},
      {"-1e400", Type::Real, -inf, 0},
      {"1e-400", Type::Real, 0, 0},
      {"0.0000000000000000000000000000000001e-300", Type::Real, 0, 0},
      {"1000000000000000000000000000000000000000e300", Type::Real, inf, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Value v = json_parse(c.text);
    ASSERT_EQ(v.type(), c.type);
    // The type picks which expected column counts; the other one is a filler 0 in the table.
    if (c.type == Type::Real) {
      EXPECT_EQ(v.raw_real(), c.real);
    } else {
      EXPECT_EQ(v.integer(), c.int64);
    }
  }
  // The table compares with ==, which cannot see the sign of zero, so negative zero is checked by
  // its sign bit, both when written directly and when reached by underflow.
  EXPECT_TRUE(std::signbit(json_parse("-0").raw_real()));
  EXPECT_TRUE(std::signbit(json_parse("-1e-400").raw_real()));
}

TEST(JsonParse, ScalarsAndWhitespace) {
  EXPECT_TRUE(json_parse(" \t\r\n true \n").is_bool());
  EXPECT_FALSE(static_cast<bool>(json_parse("false")));
  EXPECT_TRUE(json_parse("null").is_undefined());
  EXPECT_EQ(json_parse("\"text\"").str(), "text");
  EXPECT_EQ(json_parse("\"\"").str(), "");
  // A byte order mark before the text is skipped.
  EXPECT_TRUE(json_parse("\xEF\xBB\xBF{}").is_struct_value());

  // Blanks stand around the brackets, colons and commas and inside the empty object and array; the
  // compact text that comes back shows that none of them reached the value.
  Value v = json_parse(" { \"a\" : [ 1 , 2 ] ,\n\t\"b\" : { } , \"c\":[ ] } ");
  EXPECT_EQ(json_stringify(v), "{\"a\":[1,2],\"b\":{},\"c\":[]}");
}

TEST(JsonParse, NullIsUndefinedBothWays) {
  Value v = json_parse("{\"a\":null,\"b\":[null,1]}");
  // A null member is a field that exists and holds undefined, not a missing field. Dropping it on
  // reading would lose the key when the struct is written again.
  EXPECT_TRUE(struct_exists(v, "a"));
  EXPECT_TRUE(v.get("a").is_undefined());
  EXPECT_TRUE(v.get("b").at(0).is_undefined());
  EXPECT_EQ(json_stringify(v), "{\"a\":null,\"b\":[null,1]}");
  EXPECT_EQ(json_stringify(undefined), "null");
}

TEST(JsonParse, KeysKeepTheirOrder) {
  Value v = json_parse("{\"zeta\":1,\"alpha\":2,\"mid\":3,\"\":4}");
  EXPECT_THAT(struct_get_names_list(v), ::testing::ElementsAre("zeta", "alpha", "mid", ""));
  EXPECT_EQ(json_stringify(v), "{\"zeta\":1,\"alpha\":2,\"mid\":3,\"\":4}");

  // A repeated name keeps its first place and its last value.
  Value d = json_parse("{\"a\":1,\"b\":2,\"a\":3}");
  EXPECT_EQ(json_stringify(d), "{\"a\":3,\"b\":2}");

  // Past the size where a struct indexes its fields, order and lookup still hold.
  std::string text = "{";
  // Names run from k30 down to k1, so an alphabetical order, which would start at k1, cannot be
  // mistaken for the order of the text.
  for (int i = 30; i > 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Replaces the comma left after the last member, giving a text that ends in "k1":1} and can be
  // compared whole with the output below.
  text.back() = '}';
  Value many = json_parse(text);
  EXPECT_EQ(struct_get_names_list(many).front(), "k30");
  EXPECT_EQ(many.get("k7").real(), 7);
  EXPECT_EQ(json_stringify(many), text);
}

TEST(JsonParse, Escapes) {
  Value v = json_parse(
      "\"q\\\"b\\\\s\\/b\\b f\\f n\\n r\\r t\\t A\\u0041 \\u00e9 \\u20AC \\ud834\\udd1e\"");
  EXPECT_EQ(v.str(), "q\"b\\s/b\b f\f n\n r\r t\t AA \xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E");
  // Raw UTF-8 passes through unchanged.
  EXPECT_EQ(json_parse("\"\xC3\xA9\xF0\x9F\x98\x80\"").str(), "\xC3\xA9\xF0\x9F\x98\x80");
  // A surrogate without its partner becomes U+FFFD; what follows it is read as usual.
  EXPECT_EQ(json_parse("\"\\ud800x\"").str(), "\xEF\xBF\xBDx");
  EXPECT_EQ(json_parse("\"\\udc00\"").str(), "\xEF\xBF\xBD");
  // The escape after the lone surrogate is no partner for it, yet it must still be read and give
  // A. The expected text is split in two because A is a hex digit and would otherwise extend the
  // \xBD escape.
  EXPECT_EQ(json_parse("\"\\ud800\\u0041\"").str(),
            "\xEF\xBF\xBD"
            "A");
  EXPECT_EQ(json_parse("\"\\ud800\\ud800\\udc00\"").str(), "\xEF\xBF\xBD\xF0\x90\x80\x80");
  // Escaped names are names like any other.
  EXPECT_EQ(json_parse("{\"h\\u00e9\\n\":1}").get("h\xC3\xA9\n").real(), 1);
}

// A position is the line and column of the offending character, counted from 1, and text that ends
// too soon is reported one column past its end: "{" gives column 2. A bad escape is placed at its
// backslash, a bad hex digit at the digit itself. Columns count characters, not bytes: in the
// entry with three accented letters the last is at column 8, though it is the tenth byte.
TEST(JsonParse, MalformedTextRaisesWithItsPlace) {
  // The text is a string_view so that an entry can contain a NUL, as the last one does; a plain
  // char pointer would end before it.
  struct Case {
    std::string_view text;
    const char* message;
  };
  const Case cases[] = {
      {"", "json_parse :: the text is empty"},
      {" \n\t ", "json_parse :: the text is empty"},
      {"{", "json_parse :: unexpected end of text at line 1, column 2"},
      {"[1,]", "json_parse :: unexpected character ']' at line 1, column 4"},
      {"{\"a\" 1}", "json_parse :: unexpected character '1' at line 1, column 6 (expected ':'"},
      {"tru", "json_parse :: unexpected end of text at line 1, column 4 (expected 'true')"},
      {"nul1", "json_parse :: unexpected character '1' at line 1, column 4 (expected 'null')"},
      {"{} x", "json_parse :: unexpected character 'x' at line 1, column 4 (expected the end"},
      {"[1 2]", "unexpected character '2' at line 1, column 4 (expected ',' or ']')"},
      {"{\"a\":1,}", "unexpected character '}' at line 1, column 8 (expected a member name"},
      {"{\"a\":1 \"b\":2}", "unexpected character '\"' at line 1, column 8 (expected ',' or '}')"},
      {"{1:2}", "unexpected character '1' at line 1, column 2"},
      {"[01]", "unexpected character '1' at line 1, column 3 (a number has no leading zeros)"},
      {"1.", "unexpected end of text at line 1, column 3 (expected a digit after '.')"},
      {"1.e5", "unexpected character 'e' at line 1, column 3"},
      {"-", "unexpected end of text at line 1, column 2 (expected a digit)"},
      {"+1", "unexpected character '+' at line 1, column 1 (expected a value)"},
      {"1e", "unexpected end of text at line 1, column 3 (expected a digit in the exponent)"},
      {"NaN", "unexpected character 'N' at line 1, column 1"},
      {"'a'", "unexpected character ''' at line 1, column 1"},
      {"\"abc", "unexpected end of text at line 1, column 5 (expected '\"' to close the string)"},
      {"\"a\\qb\"", "invalid escape '\\q' at line 1, column 3"},
      {"\"\\u12G4\"", "unexpected character 'G' at line 1, column 6 (expected four hex digits"},
      {"\"a\tb\"", "control character U+0009 in a string (it needs an escape) at line 1, column 3"},
      {"\"ab\\n\nc\"",
       "control character U+000A in a string (it needs an escape) at line 1, "
       "column 6"},
      {"{\n  \"a\": [1,\n  }", "unexpected character '}' at line 3, column 3 (expected a value)"},
      {"[\"\xC3\xA9\xC3\xA9\", \xC3\xA9]",
       "unexpected character '\xC3\xA9' at line 1, column 8 (expected a value)"},
      {"[\x01]", "unexpected character U+0001 at line 1, column 2"},
      {"[\xFF]", "unexpected byte 0xFF at line 1, column 2"},
      {"[1]\0"sv, "unexpected character U+0000 at line 1, column 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::string message = parse_error(c.text);
    // Many entries give just part of the message, so the function prefix is checked separately. An
    // accepted text yields "" from parse_error and fails here.
    EXPECT_THAT(message, StartsWith("json_parse :: "));
    EXPECT_THAT(message, HasSubstr(c.message));
  }
}

TEST(JsonParse, ValueArgumentMustBeAString) {
  EXPECT_EQ(json_parse(Value("[1]")).at(0).real(), 1);
  // The number is refused, not converted: its text "5" would be valid JSON and would parse.
  EXPECT_THROW(json_parse(Value(5)), EngineError);
  EXPECT_THROW(json_parse(undefined), EngineError);
  EXPECT_THROW(json_parse(array_of({})), EngineError);
}

// The limit is inclusive: json_max_depth nested containers are accepted and one more raises.
// Arrays and objects are both tried because each kind must count towards it.
TEST(JsonParse, DepthGuard) {
  for (bool objects : {false, true}) {
    SCOPED_TRACE(objects ? "objects" : "arrays");
    EXPECT_NO_THROW(nested(json_max_depth, objects));
    try {
      // Reaching the next statement means that nothing was raised, hence the explicit failure
      // there. EXPECT_THROW would not give access to the message, which has to name the limit.
      nested(json_max_depth + 1, objects);
      ADD_FAILURE() << "no error for " << json_max_depth + 1 << " levels";
    } catch (const EngineError& e) {
      EXPECT_THAT(e.message(), HasSubstr("json_parse :: nesting deeper than 512 levels at line 1"));
    }
  }
  // Far deeper text fails the same way instead of exhausting the stack.
  EXPECT_THAT(parse_error(std::string(100000, '[')), HasSubstr("nesting deeper than 512"));
}

// Whole reals up to 2^53 are written as plain digits, while 0x1p60 takes the exponent form, so the
// parser reads it as a real again. NaN and the infinities have no JSON spelling and become null. A
// reference is written as its bare number and a pointer as its address in decimal, so neither
// returns as its own kind.
TEST(JsonStringify, Numbers) {
  struct Case {
    Value v;
    const char* text;
  };
  const Case cases[] = {
      {3.0, "3"},
      {-0.0, "0"},
      {-7, "-7"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.3333333333333333"},
      {123456.789, "123456.789"},
      {1e-7, "1e-07"},
      {1e300, "1e+300"},
      {9007199254740992.0, "9007199254740992"},
      {0x1p60, "1.152921504606847e+18"},
      {NaN, "null"},
      {infinity, "null"},
      {-infinity, "null"},
      {Value::int32(-12), "-12"},
      {Value::int64(9007199254740993), "9007199254740993"},
      {Value::int64(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {true, "true"},
      {false, "false"},
      {Value::ref(RefType::Instance, 100005), "100005"},
      {pointer_null, "null"},
      {Value::pointer(reinterpret_cast<void*>(uintptr_t{0x10})), "16"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(json_stringify(c.v), c.text) << typeof(c.v);
  }
  // A whole real past 2^53 reads back as a real, not as a 64-bit integer.
  EXPECT_TRUE(round_trip(0x1p60).is_real());
}

TEST(JsonStringify, StringEscapes) {
  EXPECT_EQ(json_stringify("q\"b\\s/\n\t\r\b\f\x01\x1f\x7f \xC3\xA9\xF0\x9F\x98\x80"),
            "\"q\\\"b\\\\s/\\n\\t\\r\\b\\f\\u0001\\u001f\x7f \xC3\xA9\xF0\x9F\x98\x80\"");
  // Every byte value survives the trip, names as well as values.
  std::string all;
  // The bytes from 0x80 upwards, in plain ascending order, are not valid UTF-8, so this also shows
  // that neither direction repairs or rejects such text.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(round_trip(all).str(), all);
  Value s = struct_create({{all, all}});
  EXPECT_EQ(round_trip(s).get(all).str(), all);
}

TEST(JsonStringify, PrettyText) {
  Value v =
      struct_create({{"a", 1},
                     {"b", array_of({true, "x"})},
                     {"c", struct_create()},
                     {"d", array_of({})},
                     {"e", struct_create({{"f", undefined}, {"g", array_of({array_of({2})})}})}});
  EXPECT_EQ(json_stringify(v),
            "{\"a\":1,\"b\":[true,\"x\"],\"c\":{},\"d\":[],\"e\":{\"f\":null,\"g\":[[2]]}}");
  // Each level adds two spaces and a colon gains one space after it. Empty containers stay on one
  // line even in pretty text, which is why "c" and "d" are not spread out.
  EXPECT_EQ(json_stringify(v, true),
            "{\n"
            "  \"a\": 1,\n"
            "  \"b\": [\n"
            "    true,\n"
            "    \"x\"\n"
            "  ],\n"
            "  \"c\": {},\n"
            "  \"d\": [],\n"
            "  \"e\": {\n"
            "    \"f\": null,\n"
            "    \"g\": [\n"
            "      [\n"
            "        2\n"
            "      ]\n"
            "    ]\n"
            "  }\n"
            "}");
  EXPECT_EQ(json_stringify(array_of({}), true), "[]");
  EXPECT_EQ(json_stringify(5, true), "5");
}

TEST(JsonStringify, MethodsAreLeftOut) {
  // The function's result does not matter; the value is needed as something JSON cannot express.
  Value f = function_value([](const Value&, Args) { return Value(1); });
  Value s = struct_create({{"a", 1}, {"m", f}, {"b", 2}});
  // The method sits between two ordinary fields, so a comma written before the field is skipped
  // would show up as a doubled one.
  EXPECT_EQ(json_stringify(s), "{\"a\":1,\"b\":2}");
  EXPECT_EQ(json_stringify(struct_create({{"m", f}}), true), "{}");
  // In an array the function becomes null instead of vanishing, since leaving it out would move 2
  // from index 2 to index 1.
  EXPECT_EQ(json_stringify(array_of({1, f, 2})), "[1,null,2]");
  // A method bound to the struct that holds it.
  Value self = struct_create({{"x", 1}});
  // The struct now reaches itself through the bound method. Writing it succeeds because methods
  // are skipped without looking at what they are bound to; following the binding would never end.
  self.set("run", method(self, f));
  EXPECT_EQ(json_stringify(self), "{\"x\":1}");
}

namespace {

// A record with two declared fields, used to compare them with fields added at run time.
class Point : public Struct {
 public:
  Value x = 0, y = 0;
  // The function-local static is built on the first call, so the description is ready whenever a
  // constructor asks for it and is shared by all Points.
  static const StructType& type_info() {
    static const StructType t("Point", nullptr, {ENGINE_FIELD(Point, x), ENGINE_FIELD(Point, y)},
                              struct_factory<Point>);
    return t;
  }
  Point() : Struct(type_info()) {}
};

}  // namespace

// The label is set before y receives its value, yet y is written first: declared fields come in
// the order of their declaration and added ones follow, whatever the order of assignment.
TEST(JsonStringify, TypedRecordsWriteTheirFieldsFirst) {
  auto p = struct_new<Point>();
  p->x = 1.5;
  p->set("label", "here");
  p->y = -2;
  EXPECT_EQ(json_stringify(Value(p)), "{\"x\":1.5,\"y\":-2,\"label\":\"here\"}");
  // Removing a declared field takes it out of the text altogether, not leaving a null, and the
  // others keep their places.
  p->remove("x");
  EXPECT_EQ(json_stringify(Value(p)), "{\"y\":-2,\"label\":\"here\"}");
}

TEST(JsonStringify, DepthGuard) {
  for (bool objects : {false, true}) {
    SCOPED_TRACE(objects ? "objects" : "arrays");
    Value deep = nested(json_max_depth, objects);
    // The length proves that all the levels were written. An object level costs six characters,
    // {"a": and }, and an array level two, plus one for the inner 0: 3073 and 1025.
    EXPECT_EQ(json_stringify(deep).size(), objects ? 512u * 6 + 1 : 512u * 2 + 1);
    // The extra level is wrapped around the finished value because json_parse would refuse a text
    // this deep before json_stringify could be tried.
    Value deeper = objects ? struct_create({{"a", deep}}) : array_of({deep});
    try {
      json_stringify(deeper);
      ADD_FAILURE() << "no error for " << json_max_depth + 1 << " levels";
    } catch (const EngineError& e) {
      EXPECT_THAT(e.message(), StartsWith("json_stringify :: nesting deeper than 512 levels"));
    }
  }
  // A struct or array that holds itself raises instead of running away.
  Value s = struct_create({{"a", 1}});
  // A struct value refers to shared contents, so this makes a real cycle, not a nested copy. The
  // depth limit is what ends the walk.
  s.set("self", s);
  EXPECT_THROW(json_stringify(s), EngineError);
  // The cycle is undone by hand after the check, so the struct no longer holds itself when s goes
  // out of scope; the array below is emptied for the same reason.
  struct_remove(s, "self");
  Value a = array_of({1});
  array_push(a, a);
  EXPECT_THROW(json_stringify(a, true), EngineError);
  array_items(a).clear();
}

// What the game's saves, requests and logs take from the JSON, digest, base64 and zlib
// built-ins: null read as undefined, malformed text refused with an error, compact and pretty
// text, maps written with every real in six decimals (so that the short form can drop
// ".000000" from whole numbers), 32 lowercase hex digits, the standard base64 alphabet and a
// zlib stream at the default level.
TEST(Json, WhatTheGameReliesOn) {
  // Maps are named by numeric handles that must be destroyed explicitly, so this helper owns one
  // for the length of a case: it creates the map, lets fill add entries, takes the text and then
  // destroys the map before returning.
  const auto map_text = [](const std::function<void(double)>& fill) {
    const double m = ds_map_create();
    fill(m);
    std::string text = json_encode(m);
    ds_map_destroy(m);
    return Value(text);
  };
  // Each entry has a label, a lambda giving a value, and the expected printed form, which starts
  // with the kind of the value. Calls expected to fail are listed in the same table, with "error:
  // " before the engine's message.
  builtin_cases::expect_cases({
      {"json_parse of null", [] { return json_parse(Value("null")); }, "undefined undefined"},
      {"json_parse of an array", [] { return json_parse(Value("[1,2]")); }, "array [ 1,2 ]"},
      {"json_parse of a number", [] { return json_parse(Value("3.5")); }, "number 3.50"},
      {"json_parse of a bool", [] { return json_parse(Value("true")); }, "bool true"},
      {"json_parse of an object, in the order of its text",
       [] { return json_parse(Value(R"({"b":1,"a":[null]})")); },
       "struct { b : 1, a : [ undefined ] }"},
      {"json_parse of malformed text", [] { return json_parse(Value("{bad")); },
       "error: json_parse :: unexpected character 'b' at line 1, column 2 (expected a member "
       "name in double quotes)"},
      {"json_parse of the empty text", [] { return json_parse(Value("")); },
       "error: json_parse :: the text is empty"},
      {"json_parse of what is no string", [] { return json_parse(Value(3)); },
       "error: json_parse :: argument 0 is not a string"},
      {"json_stringify is compact",
       [] {
         return Value(json_stringify(
             struct_create({{"a", 3}, {"b", 2.5}, {"c", undefined}, {"d", array_of({"x"})}})));
       },
       R"(string "{"a":3,"b":2.5,"c":null,"d":["x"]}")"},
      {"json_stringify pretty spreads over indented lines",
       [] {
         return Value(json_stringify(struct_create({{"a", 1}, {"b", array_of({2})}}), true));
       },
       "string \"{\n  \"a\": 1,\n  \"b\": [\n    2\n  ]\n}\""},
      {"json_encode writes reals with six decimals",
       [&] {
         // Whole numbers also get the six decimals here, so 3 becomes 3.000000, whereas
         // json_stringify above writes it as 3.
         return map_text([](double m) {
           ds_map_set(m, "hp", 3);
           ds_map_set(m, "speed", 2.5);
         });
       },
       R"(string "{"hp":3.000000,"speed":2.500000}")"},
      {"json_encode writes a marked map nested",
       [&] {
         // The inner map is just a number in this code; adding it with ds_map_add_map is what lets
         // the encoder write its contents as a nested object. The undefined entry appears as null.
         return map_text([](double m) {
           const double inner = ds_map_create();
           ds_map_set(inner, "k", "v");
           ds_map_add_map(m, "m", inner);
           ds_map_set(m, "n", undefined);
         });
       },
       R"(string "{"m":{"k":"v"},"n":null}")"},
      {"json_encode of what is no map", [] { return Value(json_encode(-5)); },
       "error: json_encode :: map -5 does not exist"},
      {"md5_string_utf8 of the empty text", [] { return Value(md5_string_utf8("")); },
       "string \"d41d8cd98f00b204e9800998ecf8427e\""},
      {"md5_string_utf8 of UTF-8 bytes", [] { return Value(md5_string_utf8("\xC3\xA9")); },
       "string \"66ddcd97cfdeabb2f6fb8a999b4bc76f\""},
      {"md5_string_unicode reads 16-bit units", [] { return Value(md5_string_unicode("a")); },
       "string \"4144e195f46de78a3623da7364d04f11\""},
      {"md5_string_unicode of a character above U+FFFF",
       [] { return Value(md5_string_unicode("\xF0\x9F\x98\x80")); },
       "string \"3a027bf5e5541e10f98dc576cc42b991\""},
      {"base64_encode uses + and / with = padding", [] { return Value(base64_encode("\xFB\xFF")); },
       "string \"+/8=\""},
      {"base64_decode stops at the first =", [] { return Value(base64_decode("YWI=Zm9v")); },
       "string \"ab\""},
      {"base64_decode stops outside the alphabet", [] { return Value(base64_decode("YWJj*Zm9v")); },
       "string \"abc\""},
      {"zlib_compress makes a zlib stream at the default level",
       [] {
         // Only the two header bytes are compared, since the compressed data after them may vary
         // between zlib builds. 120 and 156 are 0x78 and 0x9C, and the top two bits of the second,
         // binary 10, mark the default level.
         const std::vector<uint8_t> z = zlib_compress(text_bytes("hello hello hello"));
         return array_of({z.at(0), z.at(1)});
       },
       "array [ 120,156 ]"},
  });
}
