#include "engine/core/handle.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/core/ds.h"

using namespace engine;

namespace {

std::vector<int64_t> handles(const HandleRegistry<std::string>& r) {
  std::vector<int64_t> out;
  for (const auto& [h, s] : r) out.push_back(h);
  return out;
}

}  // namespace

TEST(HandleRegistry, HandlesCountUpAndAreNeverGivenTwice) {
  HandleRegistry<std::string> r;
  EXPECT_EQ(r.create("a"), 0);
  EXPECT_EQ(r.create("b"), 1);
  EXPECT_EQ(r.create("c"), 2);
  ASSERT_NE(r.find(1), nullptr);
  EXPECT_EQ(*r.find(1), "b");  // and now remembered
  EXPECT_TRUE(r.erase(1));
  EXPECT_EQ(r.find(1), nullptr) << "the remembered handle is forgotten with its object";
  EXPECT_FALSE(r.erase(1));
  EXPECT_EQ(r.create("d"), 3) << "a destroyed handle is not given again";
  EXPECT_EQ(r.find(1), nullptr);
  EXPECT_EQ(r.find(-1), nullptr);
  EXPECT_EQ(r.find(99), nullptr);
  EXPECT_EQ(handles(r), (std::vector<int64_t>{0, 2, 3}));  // creation order
  EXPECT_EQ(*r.take(0), "a");
  EXPECT_EQ(r.take(0), nullptr);
  EXPECT_EQ(r.size(), 2u);

  r.clear();
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(r.create("e"), 4) << "clearing keeps the numbering";
  r.reset();
  EXPECT_EQ(r.find(4), nullptr);
  EXPECT_EQ(r.create("f"), 0) << "a reset starts a fresh engine";
}

TEST(HandleRegistry, ManyRemovalsKeepTheOthersInOrder) {
  HandleRegistry<std::string> r;
  for (int i = 0; i < 1000; ++i) r.create(std::to_string(i));
  for (int i = 1; i < 1000; i += 2) ASSERT_TRUE(r.erase(i));
  EXPECT_EQ(r.size(), 500u);
  std::vector<int64_t> expected;
  for (int i = 0; i < 1000; i += 2) expected.push_back(i);
  EXPECT_EQ(handles(r), expected);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(r.find(i) != nullptr, i % 2 == 0) << i;
    if (i % 2 == 0) {
      ASSERT_EQ(*r.find(i), std::to_string(i));
    }
  }
  // Removing from the front, one by one, as a nested container's destruction does.
  for (int i = 0; i < 1000; i += 2) ASSERT_TRUE(r.erase(i));
  EXPECT_TRUE(r.empty());
  EXPECT_TRUE(handles(r).empty());
  EXPECT_EQ(r.create("next"), 1000);
}

TEST(HandleRegistry, LookupsAgreeWithAPlainMapThroughCompactions) {
  // Removals in runs, scattered and at the front, so that compactions leave gaps of every size
  // before, among and after the handles looked up; every handle ever given (and a few never
  // given) is looked up against a plain map after each round.
  HandleRegistry<int64_t> r;
  std::map<int64_t, int64_t> plain;
  std::mt19937 rng(7);
  int64_t given = 0;
  for (int round = 0; round < 60; ++round) {
    const int creations = static_cast<int>(rng() % 40);
    for (int i = 0; i < creations; ++i) {
      const int64_t h = r.create(given);
      ASSERT_EQ(h, given);
      plain[h] = given++;
    }
    const int removals = static_cast<int>(rng() % 45);
    for (int i = 0; i < removals && !plain.empty(); ++i) {
      auto it = plain.begin();
      if (rng() % 3 != 0) std::advance(it, static_cast<long>(rng() % plain.size()));
      // Sometimes a whole run after the chosen one.
      const int run = rng() % 4 == 0 ? static_cast<int>(rng() % 12) : 1;
      for (int k = 0; k < run && it != plain.end(); ++k) {
        ASSERT_TRUE(r.erase(it->first));
        it = plain.erase(it);
      }
    }
    ASSERT_EQ(r.size(), plain.size());
    for (int64_t h = -2; h < given + 3; ++h) {
      const int64_t* found = r.find(h);
      const auto it = plain.find(h);
      ASSERT_EQ(found != nullptr, it != plain.end()) << "round " << round << " handle " << h;
      if (found) {
        ASSERT_EQ(*found, it->second);
      }
    }
  }
}

TEST(HandleRegistry, EveryNumberedKindKeepsItsOwnNumbering) {
  // Each kind counts on its own: a list and a map may share a number, never two lists.
  const double list = ds_list_create();
  const double map = ds_map_create();
  const double buffer = buffer_create(4, 1, 1);
  ds_list_destroy(list);
  const double next_list = ds_list_create();
  EXPECT_GT(next_list, list);
  EXPECT_FALSE(ds_exists(list, ds_type_list));
  EXPECT_TRUE(ds_exists(next_list, ds_type_list));
  EXPECT_TRUE(ds_exists(map, ds_type_map));
  buffer_delete(buffer);
  const double next_buffer = buffer_create(4, 1, 1);
  EXPECT_GT(next_buffer, buffer);
  EXPECT_FALSE(buffer_exists(buffer));
  ds_list_destroy(next_list);
  ds_map_destroy(map);
  buffer_delete(next_buffer);
}
