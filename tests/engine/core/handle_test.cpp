#include "engine/core/handle.h"

#include <gtest/gtest.h>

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
