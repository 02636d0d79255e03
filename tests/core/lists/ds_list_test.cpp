#include "src/core/lists/ds_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

namespace {

std::vector<std::string> texts(double list) {
  std::vector<std::string> out;
  for (double i = 0; i < ds_list_size(list); ++i)
    out.push_back(string(ds_list_find_value(list, i)));
  return out;
}

using Texts = std::vector<std::string>;

// A live-map count probe: maps are numbered from 0 upward and never reused, so the next handle
// tells how many maps were ever made, and the ones in between tell whether any survived.
int live_maps_below(double next) {
  int n = 0;
  for (double m = 0; m < next; ++m) n += ds_exists(m, ds_type_map) ? 1 : 0;
  return n;
}

TEST(DsListNew, HoldsItsArgumentsInOrder) {
  double empty = ds_list_new();
  EXPECT_TRUE(ds_exists(empty, ds_type_list));
  EXPECT_EQ(ds_list_size(empty), 0);
  double l = ds_list_new(3, 4, undefined);
  EXPECT_EQ(texts(l), (Texts{"3", "4", "undefined"}));
  ds_lists_destroy(empty, l);
}

TEST(DsListAddMap, MarksTheNewEntryOnly) {
  double l = ds_list_new("a", "b");
  double m = ds_map_create();
  ds_list_add_map(l, m);
  EXPECT_EQ(ds_list_size(l), 3);
  EXPECT_EQ(ds_list_find_value(l, 2), Value(m));
  EXPECT_TRUE(ds_list_is_map(l, 2));
  EXPECT_FALSE(ds_list_is_map(l, 0));
  EXPECT_FALSE(ds_list_is_map(l, 1));
  // The list owns the marked map now.
  ds_list_destroy(l);
  EXPECT_FALSE(ds_exists(m, ds_type_map));
}

TEST(DsListAddUnique, AddsEachMissingValueOnce) {
  struct Case {
    Texts start;
    std::vector<Value> add;
    Texts expect;
  };
  const Case cases[] = {
      {{}, {5, 5, 6}, {"5", "6"}},
      {{"6"}, {5, 5, 6}, {"6", "5"}},
      {{"1", "1"}, {}, {"1", "1"}},  // existing repeats stay
      {{}, {undefined, undefined}, {"undefined"}},
  };
  for (const Case& c : cases) {
    double l = ds_list_create();
    for (const std::string& s : c.start) ds_list_add(l, real(Value(s)));
    ds_list_add_unique(l, Args(c.add));
    EXPECT_EQ(texts(l), c.expect);
    ds_list_destroy(l);
  }
}

TEST(DsListMerge, AppendsSourceAndRefusesDeadLists) {
  double a = ds_list_new(1, 2, 3);
  double b = ds_list_new(4);
  double dead = ds_list_create();
  ds_list_destroy(dead);
  EXPECT_FALSE(ds_list_merge(dead, a));
  EXPECT_FALSE(ds_list_merge(a, dead));
  EXPECT_FALSE(ds_list_merge(a, undefined));
  EXPECT_FALSE(ds_list_merge("0", a));
  EXPECT_EQ(texts(a), (Texts{"1", "2", "3"}));

  EXPECT_TRUE(ds_list_merge(b, a));
  EXPECT_EQ(texts(b), (Texts{"4", "1", "2", "3"}));
  EXPECT_EQ(texts(a), (Texts{"1", "2", "3"}));

  // Into itself: the size is read once, so the list doubles instead of growing forever.
  EXPECT_TRUE(ds_list_merge(a, a));
  EXPECT_EQ(texts(a), (Texts{"1", "2", "3", "1", "2", "3"}));

  double empty = ds_list_create();
  EXPECT_TRUE(ds_list_merge(b, empty));
  EXPECT_EQ(ds_list_size(b), 4);
  ds_lists_destroy(a, b, empty);
}

TEST(DsListDeleteElement, FirstOrEveryOccurrence) {
  struct Case {
    std::vector<Value> start;
    Value value;
    int args;  // 2: no third argument; 3: the third argument below
    Value all;
    bool result;
    Texts expect;
  };
  const Case cases[] = {
      {{1, 2, 1}, 1, 2, undefined, true, {"2", "1"}},
      {{1, 2, 1}, 1, 3, true, true, {"2"}},
      {{1, 2, 1}, 1, 3, false, true, {"2", "1"}},
      // An explicit undefined is read by the truth test: false, not the default.
      {{1, 2, 1}, 1, 3, undefined, true, {"2", "1"}},
      {{1, 2, 1}, 7, 2, undefined, false, {"1", "2", "1"}},
      {{1, 2, 1}, 7, 3, true, false, {"1", "2", "1"}},
      {{}, 1, 2, undefined, false, {}},
      {{}, 1, 3, true, false, {}},
      {{4, 4, 4}, 4, 3, true, true, {}},
      // Engine equality: within the tolerance counts as the same value.
      {{1.000001, 2}, 1, 3, true, true, {"2"}},
      {{"a", "b", "a"}, "a", 3, 1, true, {"b"}},
  };
  for (const Case& c : cases) {
    double l = ds_list_new(Args(c.start));
    bool r = c.args == 2 ? ds_list_delete_element(l, c.value)
                         : ds_list_delete_element(l, c.value, c.all);
    EXPECT_EQ(r, c.result) << string(c.value);
    EXPECT_EQ(texts(l), c.expect) << string(c.value);
    ds_list_destroy(l);
  }
}

TEST(DsListDeleteDuplicates, KeepsTheLastOccurrenceAndNoScratchMap) {
  struct Case {
    std::vector<Value> start;
    Texts expect;
  };
  const Case cases[] = {
      {{"a", "b", "a", "c", "b"}, {"a", "c", "b"}},
      {{"x", "y", "z"}, {"x", "y", "z"}},
      {{}, {}},
      {{1, 1, 1}, {"1"}},
      // Map keys tell the number 1 from the text "1".
      {{1, "1", 1}, {"1", "1"}},
  };
  for (const Case& c : cases) {
    double l = ds_list_new(Args(c.start));
    ds_list_delete_duplicates(l);
    EXPECT_EQ(texts(l), c.expect);
    ds_list_destroy(l);
  }
  double next = ds_map_create();
  ds_map_destroy(next);
  EXPECT_EQ(live_maps_below(next), 0);
}

TEST(DsListPurgeAndDestroy, ReplaceAndEndLists) {
  double l = ds_list_new(1, 2);
  double fresh = ds_list_purge(l);
  EXPECT_FALSE(ds_exists(l, ds_type_list));
  EXPECT_TRUE(ds_exists(fresh, ds_type_list));
  EXPECT_EQ(ds_list_size(fresh), 0);

  ds_lists_destroy();  // nothing to do
  double a = ds_list_create(), b = ds_list_create();
  ds_lists_destroy(fresh, a, b);
  for (double h : {fresh, a, b}) EXPECT_FALSE(ds_exists(h, ds_type_list));
  // The engine's own error reaches the caller for a dead handle.
  EXPECT_THROW(ds_lists_destroy(a), EngineThrow);
}

TEST(DsListGetRandom, DrawsOnceAndOptionallyTakesTheEntry) {
  double one = ds_list_new("only");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ds_list_get_random(one), Value("only"));
  EXPECT_EQ(ds_list_get_random(one, true), Value("only"));
  EXPECT_EQ(ds_list_size(one), 0);

  // Exactly one draw of the engine's generator per call.
  double l = ds_list_new(10, 20, 30);
  random_set_seed(77);
  ds_list_get_random(l);
  double after_call = random(1);
  random_set_seed(77);
  irandom(2);
  EXPECT_EQ(after_call, random(1));

  // Each entry about equally often.
  random_set_seed(5);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) counts[static_cast<int>(real(ds_list_get_random(l))) / 10 - 1]++;
  for (int c : counts) EXPECT_NEAR(c, 1000, 120);

  // Deleting keeps the other two in their order.
  for (int seed = 0; seed < 20; ++seed) {
    random_set_seed(seed);
    double m = ds_list_new(10, 20, 30);
    Value got = ds_list_get_random(m, true);
    Texts rest;
    for (const char* s : {"10", "20", "30"}) {
      if (string(got) != s) rest.push_back(s);
    }
    EXPECT_EQ(texts(m), rest);
    ds_list_destroy(m);
  }
  ds_lists_destroy(one, l);
}

TEST(DsListGetRandom, EmptyListGivesUndefinedAndStaysEmpty) {
  double l = ds_list_create();
  for (int seed = 0; seed < 50; ++seed) {
    random_set_seed(seed);
    EXPECT_TRUE(is_undefined(ds_list_get_random(l, true)));
    EXPECT_EQ(ds_list_size(l), 0);
  }
  ds_list_destroy(l);
}

TEST(DsListContains, OnlyLiveListsHoldValues) {
  double l = ds_list_new(1, "b");
  double dead = ds_list_new(1);
  ds_list_destroy(dead);
  EXPECT_TRUE(ds_list_contains(l, 1));
  EXPECT_TRUE(ds_list_contains(l, "b"));
  EXPECT_FALSE(ds_list_contains(l, 2));
  EXPECT_FALSE(ds_list_contains(undefined, 1));
  EXPECT_FALSE(ds_list_contains(Value(string(l)), 1));
  EXPECT_FALSE(ds_list_contains(dead, 1));
  ds_list_destroy(l);
}

TEST(DsListSum, AddsWithTheEnginesAddition) {
  double empty = ds_list_create();
  EXPECT_EQ(ds_list_sum(empty), Value(0));
  double l = ds_list_new(1, 2.5, 3);
  EXPECT_EQ(ds_list_sum(l).real(), 6.5);
  double bad = ds_list_new(1, struct_create());
  EXPECT_THROW(ds_list_sum(bad), EngineThrow);
  ds_lists_destroy(empty, l, bad);
}

TEST(DsListToString, SeparatorBetweenEntriesOnly) {
  double empty = ds_list_create();
  double one = ds_list_new("solo");
  double three = ds_list_new(1, 2, 3);
  EXPECT_EQ(ds_list_to_string(empty), "");
  EXPECT_EQ(ds_list_to_string(one), "solo");
  EXPECT_EQ(ds_list_to_string(three), "1, 2, 3");
  EXPECT_EQ(ds_list_to_string(three, "|"), "1|2|3");
  // A given separator is used as it stands, even undefined.
  EXPECT_EQ(ds_list_to_string(three, undefined), "1undefined2undefined3");
  ds_lists_destroy(empty, one, three);
}

}  // namespace
