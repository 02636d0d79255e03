#include "src/core/data/json_helpers.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"

using namespace engine;
using namespace skirmada;

TEST(JsonParseSafe, AnythingThatDoesNotParseGivesAFreshEmptyStruct) {
  for (const Value& text : {Value("not json"), Value("{\"a\": [1, 2"), Value(""), Value("   "),
                            undefined, Value(5), array_of({})}) {
    Value a = json_parse_safe(text);
    Value b = json_parse_safe(text);
    ASSERT_TRUE(a.is_struct_value()) << engine::string(text);
    EXPECT_EQ(struct_names_count(a), 0);
    EXPECT_FALSE(a.same(b));
  }
}

TEST(JsonParseSafe, ParsedValuesComeBackAsTheyAre) {
  EXPECT_EQ(engine::string(json_parse_safe("[1,2]")), "[ 1,2 ]");
  EXPECT_EQ(json_parse_safe("12.5"), Value(12.5));
  EXPECT_TRUE(json_parse_safe("null").is_undefined());
  EXPECT_EQ(json_parse_safe("{\"a\":{\"b\":true}}")["a"]["b"], Value(true));
}

TEST(StructClone, CopiesPlainDataWithoutSharing) {
  Value inner = struct_create({{"x", 1}});
  Value list = array_of({1, "two", inner});
  Value src = struct_create({{"inner", inner}, {"list", list}, {"flag", false}});
  Value copy = struct_clone(src);
  EXPECT_TRUE(structs_are_equal(src, copy));
  EXPECT_FALSE(copy["inner"].same(inner));
  EXPECT_FALSE(copy["list"].same(list));
  EXPECT_FALSE(copy["list"][2].same(inner));
  struct_set(copy["inner"], "x", 2);
  array_push(copy["list"], 4);
  EXPECT_EQ(inner["x"], Value(1));
  EXPECT_EQ(array_length(list), 3);
}

TEST(Jsonify, DropsMethodsAndAbsentFieldsFromStructsOnly) {
  Value m = function_value([](const Value&, Args) { return Value(1); });
  EXPECT_TRUE(jsonify(m).is_undefined());
  for (const Value& v : {Value(3), Value("s"), Value(true)}) EXPECT_EQ(jsonify(v), v);

  Value s = struct_create({{"real", 1.5},
                           {"none", undefined},
                           {"null", pointer_null},
                           {"fn", m},
                           {"list", array_of({m})}});
  Value j = jsonify(s);
  EXPECT_EQ(struct_get_names_list(j), (std::vector<std::string>{"real", "list"}));
  EXPECT_EQ(engine::string(j["list"]), "[ undefined ]");
  // The input is untouched.
  EXPECT_EQ(struct_names_count(s), 5);
  EXPECT_TRUE(s["fn"].is_method());

  Value a = array_of({2, m, undefined, struct_create({{"u", undefined}})});
  EXPECT_EQ(engine::string(jsonify(a)), "[ 2,undefined,undefined,{  } ]");
}

TEST(Jsonify, MakesNewContainersEvenForSharedOnes) {
  Value shared = struct_create({{"k", 1}});
  Value src = array_of({shared, shared});
  Value j = jsonify(src);
  EXPECT_FALSE(j.same(src));
  EXPECT_FALSE(j[0].same(shared));
  EXPECT_FALSE(j[0].same(j[1]));
  EXPECT_TRUE(structs_are_equal(j[0], shared));
}

TEST(Jsonify, TypedRecordsComeOutPlain) {
  struct Rec : Struct {
    Value hp = 3;
    static const StructType& type_info() {
      static const StructType t("Rec", nullptr, {ENGINE_FIELD(Rec, hp)}, struct_factory<Rec>);
      return t;
    }
    Rec() : Struct(type_info()) {}
  };
  Value r = Value(struct_new<Rec>());
  Value j = jsonify(r);
  EXPECT_EQ(engine::string(instanceof (j)), "struct");
  EXPECT_EQ(j["hp"], Value(3));
}

TEST(Jsonify, RefusesDataThatContainsItself) {
  Value loop = array_of({1});
  array_push(loop, loop);
  try {
    jsonify(loop);
    ADD_FAILURE() << "no error";
  } catch (const EngineThrow& e) {
    EXPECT_NE(engine::string(e.value()).find("jsonify"), std::string::npos);
  }
  array_resize(loop, 0);  // break the cycle so the array can go
}
