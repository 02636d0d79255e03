#include "src/core/data/custom_sorter.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }

// The "index" fields of the structs, with "new" marking the struct tagged new.
std::string indices(const Value& a) {
  std::string out;
  for (const Value& s : a.array_obj()->items) {
    if (!out.empty()) out += ",";
    if (s["tag"] == Value("new")) out += "new ";
    out += s["index"].is_undefined() ? "-" : engine::string(s["index"]);
  }
  return out;
}

Value with_index(double i) { return S({{"index", i}}); }

}  // namespace

TEST(SortBy, AscendingDescendingAndStability) {
  Value a = array_of({with_index(2), with_index(0), with_index(1)});
  EXPECT_TRUE(sort_by(a, "index").same(a));
  EXPECT_EQ(indices(a), "0,1,2");
  sort_by(a, "index", false);
  EXPECT_EQ(indices(a), "2,1,0");

  array_insert(a, 1, S({{"index", 1}, {"tag", "new"}}));
  EXPECT_EQ(indices(a), "2,new 1,1,0");
  sort_by(a, "index", false);
  EXPECT_EQ(indices(a), "2,new 1,1,0");
  sort_by(a, "index", false);
  EXPECT_EQ(indices(a), "2,new 1,1,0");
  sort_by(a, "index", true);
  EXPECT_EQ(indices(a), "0,new 1,1,2");
  sort_by(a, "index");
  EXPECT_EQ(indices(a), "0,new 1,1,2");
}

TEST(SortBy, LeavesShortAndNonArraysAlone) {
  Value one = array_of({with_index(1)});
  Value empty = array_of({});
  Value s = S({{"index", 1}});
  for (const Value& v : {one, empty, undefined, s}) EXPECT_TRUE(sort_by(v, "index").same(v));
  EXPECT_EQ(indices(one), "1");
}

TEST(SortBy, MissingFirstAscendingLastDescending) {
  Value a = array_of({with_index(1), S({}), with_index(0), S({{"index", undefined}})});
  sort_by(a, "index");
  EXPECT_EQ(indices(a), "-,-,0,1");
  sort_by(a, "index", false);
  EXPECT_EQ(indices(a), "1,0,-,-");
}

TEST(SortBy, TextIgnoresCaseAndStaysUnchanged) {
  Value a = array_of({S({{"n", "b"}}), S({{"n", "A"}}), S({{"n", "c"}})});
  sort_by(a, "n");
  EXPECT_EQ(engine::string(a), R"([ { n : "A" },{ n : "b" },{ n : "c" } ])");
}

TEST(SortBy, PathFields) {
  auto rec = [](const char* name, double v) {
    return S({{"name", name}, {"outer", S({{"inner", v}})}});
  };
  Value a = array_of({rec("x", 3), rec("y", 1), S({{"name", "none"}}), rec("z", 2)});
  sort_by(a, array_of({"outer", "inner"}));
  std::string order;
  for (const Value& s : a.array_obj()->items) order += engine::string(s["name"]) + " ";
  EXPECT_EQ(order, "none y z x ");
}

TEST(SortBy, MixedKindsFollowOneTotalOrder) {
  // Missing, then numbers of every kind by value, then text, then other kinds, whatever the
  // starting order; a comparison that is not an order could not sort these reliably.
  random_set_seed(11);
  std::vector<Value> items;
  for (int i = 0; i < 300; ++i) {
    switch (i % 6) {
      case 0:
        items.push_back(S({{"k", random(100)}}));
        break;
      case 1:
        items.push_back(S({{"k", Value::int64(static_cast<int64_t>(irandom(100)))}}));
        break;
      case 2:
        items.push_back(S({{"k", std::string(1, static_cast<char>('a' + i % 26))}}));
        break;
      case 3:
        items.push_back(S({{"k", i % 2 == 0}}));
        break;
      case 4:
        items.push_back(S({{"k", array_of({i})}}));
        break;
      default:
        items.push_back(S({}));
        break;
    }
  }
  Value a = array_from(items);
  auto rank = [](const Value& v) {
    if (v.is_undefined()) return 0;
    if (v.is_numeric()) return 1;
    if (v.is_string()) return 2;
    return 3;
  };
  for (bool up : {true, false}) {
    sort_by(a, "k", up);
    const auto& sorted = a.array_obj()->items;
    for (size_t i = 1; i < sorted.size(); ++i) {
      Value p = sorted[i - 1]["k"], q = sorted[i]["k"];
      if (!up) std::swap(p, q);
      ASSERT_LE(rank(p), rank(q)) << i;
      if (rank(p) == rank(q) && rank(p) == 1) {
        ASSERT_LE(p.number(), q.number()) << i;
      }
      if (rank(p) == rank(q) && rank(p) == 2) {
        ASSERT_LE(p.str(), q.str()) << i;
      }
    }
  }
  // Other kinds keep their relative order (the arrays hold their original positions).
  std::vector<double> others;
  for (const Value& s : a.array_obj()->items) {
    if (s["k"].is_array()) others.push_back(s["k"][0].number());
  }
  EXPECT_TRUE(std::is_sorted(others.begin(), others.end()));
}

TEST(SortBy, DiscriminatorSharesTheFirstValueRead) {
  Value a = array_of(
      {S({{"id", "x"}, {"v", 1}}), S({{"id", "z"}, {"v", 2}}), S({{"id", "x"}, {"v", 3}})});
  Value sorter = Value(struct_new<CustomSorter>(a, "v", true, "id"));
  // The two x structs sort as one value, so they end up side by side in their own order.
  std::string ids;
  for (const Value& s : a.array_obj()->items)
    ids += engine::string(s["id"]) + engine::string(s["v"]);
  EXPECT_TRUE(ids == "x1x3z2" || ids == "z2x1x3") << ids;
  Value cache = sorter["sort_values"];
  EXPECT_EQ(struct_names_count(cache), 2);
  EXPECT_TRUE(cache["x"] == Value(1) || cache["x"] == Value(3));

  // A struct whose discriminator is missing or the null pointer stops the sort.
  for (const Value& key : {undefined, pointer_null}) {
    Value bad = array_of({S({{"id", "x"}, {"v", 1}}), S({{"id", key}, {"v", 2}})});
    try {
      sort_by(bad, "v", true, "id");
      ADD_FAILURE() << "no error for " << engine::string(key);
    } catch (const EngineThrow& e) {
      EXPECT_EQ(engine::string(e.value()), "Error: Assertion failed.");
    }
  }
}

TEST(CustomSorter, RecordsItsSettings) {
  Value a = array_of({with_index(1), with_index(0)});
  Value sorter = Value(struct_new<CustomSorter>(a, "index"));
  EXPECT_EQ(sorter["num_elements"], Value(2));
  EXPECT_GE(sorter["iterations"].number(), 1);
  EXPECT_TRUE(sorter["array_of_structs"].same(a));
  EXPECT_EQ(sorter["uses_nested_field"], Value(false));
  EXPECT_EQ(sorter["field_hash"], Value(static_cast<double>(variable_get_hash("index"))));
  EXPECT_EQ(sorter["ascending"], Value(true));
  EXPECT_TRUE(sorter["discriminator"].is_undefined());
  EXPECT_TRUE(sorter["get_sort_value"].same(
      struct_get(static_get(sorter), "_get_sort_value_without_discriminator")));
  EXPECT_EQ(indices(a), "0,1");

  Value nested = Value(struct_new<CustomSorter>(a, array_of({"index"}), false));
  EXPECT_EQ(nested["uses_nested_field"], Value(true));
  EXPECT_TRUE(nested["field_hash"].is_undefined());
  EXPECT_EQ(indices(a), "1,0");

  Value empty = Value(struct_new<CustomSorter>(array_of({}), "index"));
  EXPECT_EQ(struct_get_names_list(empty), (std::vector<std::string>{"num_elements"}));
}

TEST(CustomSorter, CompareStructsRule) {
  Value a = array_of({with_index(0), with_index(1)});
  Value up = Value(struct_new<CustomSorter>(a, "k"));
  Value down = Value(struct_new<CustomSorter>(a, "k", false));
  Value cmp = struct_get(static_get(up), "_compare_structs");
  auto compare = [&](const Value& sorter, const Value& x, const Value& y) {
    const Value args[] = {S({{"k", x}}), S({{"k", y}})};
    return method_call_with(cmp, sorter, Args(args, 2)).number();
  };
  struct Case {
    Value x, y;
    double ascending, descending;
  };
  const Case cases[] = {
      {1, 2, -1, 1},
      {2, 1, 1, -1},
      {1, 1.000001, 1, 1},
      {"b", "B", 1, 1},
      {"a", "b", -1, 1},
      {undefined, 5, -1, 1},
      {5, undefined, 1, -1},
      {undefined, undefined, -1, 1},
      {5, "5", 0, 0},
      {true, 1, 0, 0},
      {array_of({}), array_of({}), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare(up, c.x, c.y), c.ascending)
        << engine::string(c.x) << " " << engine::string(c.y);
    EXPECT_EQ(compare(down, c.x, c.y), c.descending) << engine::string(c.x);
  }
  double before = up["iterations"].number();
  compare(up, 1, 2);
  EXPECT_EQ(up["iterations"].number(), before + 1);
  Value norm = struct_get(static_get(up), "normalize_sort_value");
  const Value text[] = {Value("MiXeD")};
  EXPECT_EQ(method_call_with(norm, up, Args(text, 1)), Value("mixed"));
}
