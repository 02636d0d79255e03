/*
 * Checks a mapping kept in two directions, from a group to its member array and from an element to
 * its group. Most tests start from KitchenScenario, which fills a fresh mapping, and then move,
 * remove or merge elements and compare the member order read through members. After such changes
 * expect_consistent reads both stored structs directly, because a change that updates just one
 * direction could still pass a single lookup. Failing calls go through failure, which turns what
 * was raised into text that can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/core/lists/two_way_group.h"

using namespace engine;
using namespace skirmada;

namespace {

// Copies the ids out into strings, since the engine array behind them is the live member array and
// changes with later calls.
std::vector<std::string> members(const Value& twg, const Value& group) {
  std::vector<std::string> out;
  Value a = twg_group_get_elements(twg, group);
  for (double i = 0; i < array_length(a); ++i) out.push_back(a[static_cast<int>(i)].str());
  return out;
}

using Names = std::vector<std::string>;

// Every element listed in exactly one member array, mapped to that group, and no empty group.
void expect_consistent(const Value& twg) {
  const Value groups = twg["group_elements"];
  const Value elements = twg["element_groups"];
  size_t listed = 0;
  for (const std::string& g : struct_get_names_list(groups)) {
    const Value arr = struct_get(groups, g);
    EXPECT_GT(array_length(arr), 0) << g;
    for (double i = 0; i < array_length(arr); ++i) {
      EXPECT_EQ(struct_get(elements, arr[static_cast<int>(i)].str()), Value(g));
      ++listed;
    }
  }
  // The loop shows that listed elements map back to their group. The count adds the other
  // direction: an element left in element_groups without a place in an array, or one listed twice,
  // makes the two numbers differ.
  EXPECT_EQ(listed, struct_get_names_list(elements).size());
}

// The failure a call raises: an assertion's text, or "fatal: " and show_error's message.
std::string failure(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineError& e) {
    // The prefix keeps a fatal error apart from an assertion that happens to carry the same text.
    return "fatal: " + e.message();
  } catch (const EngineThrow& e) {
    return string(e.value());
  }
  return "(none)";
}

class KitchenScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed is set before place draws an id, so the generated id is the same on each run.
    random_set_seed(42);
    twg_ = two_way_group_create();
    place();
  }
  // Kept apart from SetUp so that a test can clear the mapping and fill it again; generated_ then
  // takes a newly drawn id.
  void place() {
    twg_element_set_group(twg_, "Pot", "Kitchen");
    twg_element_set_group(twg_, "Pan", "Kitchen");
    generated_ = twg_group_id_generate(twg_);
    // Drawing an id does not create a group. The group comes into being here, with its first
    // element.
    twg_element_set_group(twg_, "Toilet", generated_);
    twg_element_set_group(twg_, "Bed", "Bedroom");
  }
  Value twg_;
  std::string generated_;
};

TEST(TwoWayGroupBasics, ANewGroupHasNoGroups) {
  Value twg = two_way_group_create();
  EXPECT_EQ(instanceof (twg), Value("TwoWayGroup"));
  EXPECT_FALSE(twg_group_exists(twg, "Anything"));
  EXPECT_EQ(twg_group_get_num_elements(twg, "Anything"), 0);
  EXPECT_EQ(array_length(twg_group_get_elements(twg, "Anything")), 0);
  // The count lookup accepts undefined and answers 0, while twg_group_exists fails its assertion
  // on the same value.
  EXPECT_EQ(twg_group_get_num_elements(twg, undefined), 0);
  // The empty string means "no group". It cannot clash with a real group, because setting an empty
  // group id is refused.
  EXPECT_EQ(twg_element_get_group(twg, "Pot"), "");
}

TEST_F(KitchenScenario, LookupsInBothDirections) {
  EXPECT_EQ(twg_group_get_num_elements(twg_, "Kitchen"), 2);
  EXPECT_EQ(twg_group_get_num_elements(twg_, "Bedroom"), 1);
  EXPECT_EQ(twg_group_get_num_elements(twg_, generated_), 1);
  EXPECT_EQ(twg_group_get_num_elements(twg_, "Porch"), 0);
  EXPECT_EQ(twg_element_get_group(twg_, "Pot"), "Kitchen");
  EXPECT_TRUE(twg_element_is_in_group(twg_, "Pot", "Kitchen"));
  EXPECT_TRUE(twg_element_is_in_group(twg_, "Toilet", generated_));
  EXPECT_FALSE(twg_element_is_in_group(twg_, "Bed", generated_));
  EXPECT_EQ(members(twg_, "Kitchen"), (Names{"Pot", "Pan"}));
  // The member array itself, not a copy.
  EXPECT_TRUE(
      twg_group_get_elements(twg_, "Kitchen").same(twg_group_get_elements(twg_, "Kitchen")));
  expect_consistent(twg_);
}

TEST_F(KitchenScenario, RemovingTheLastElementRemovesTheGroup) {
  twg_element_unset_group(twg_, "Bed");
  EXPECT_FALSE(twg_element_is_in_group(twg_, "Bed", "Bedroom"));
  EXPECT_FALSE(twg_group_exists(twg_, "Bedroom"));
  twg_element_unset_group(twg_, "Bed");  // no group: nothing happens
  EXPECT_TRUE(twg_group_exists(twg_, "Kitchen"));
  // Both members leave at once, so the group goes too and both elements must answer with the empty
  // string afterwards.
  twg_group_unset_elements(twg_, "Kitchen");
  EXPECT_FALSE(twg_group_exists(twg_, "Kitchen"));
  EXPECT_EQ(twg_element_get_group(twg_, "Pot"), "");
  EXPECT_EQ(twg_element_get_group(twg_, "Pan"), "");
  expect_consistent(twg_);
}

TEST_F(KitchenScenario, ClearForgetsEverything) {
  // Taken before the clear: its length can stay 2 only if clearing lets go of the member arrays
  // instead of emptying them in place.
  Value old_kitchen = twg_group_get_elements(twg_, "Kitchen");
  twg_clear(twg_);
  EXPECT_FALSE(twg_element_is_in_group(twg_, "Pot", "Kitchen"));
  EXPECT_EQ(twg_group_get_num_elements(twg_, generated_), 0);
  for (const std::string& g : {std::string("Kitchen"), std::string("Bedroom"), generated_}) {
    EXPECT_FALSE(twg_group_exists(twg_, g)) << g;
  }
  EXPECT_EQ(array_length(old_kitchen), 2);  // arrays handed out before stay as they were
}

TEST_F(KitchenScenario, MergeAppendsTheSourceReversed) {
  // The merge is run on a mapping that was cleared and refilled, so leftovers from before the
  // clear would show up in the member lists.
  twg_clear(twg_);
  place();
  // Kitchen holds Pot, Pan and is taken from its end: Pan is appended after Bed first, then Pot,
  // which gives Bed, Pan, Pot.
  twg_groups_merge(twg_, "Kitchen", "Bedroom");
  EXPECT_FALSE(twg_group_exists(twg_, "Kitchen"));
  EXPECT_EQ(members(twg_, "Bedroom"), (Names{"Bed", "Pan", "Pot"}));
  EXPECT_EQ(twg_element_get_group(twg_, "Pot"), "Bedroom");
  // Into itself, or from a group that does not exist: nothing changes.
  twg_groups_merge(twg_, "Bedroom", "Bedroom");
  twg_groups_merge(twg_, "Porch", "Bedroom");
  EXPECT_EQ(members(twg_, "Bedroom"), (Names{"Bed", "Pan", "Pot"}));
  // Into a new group.
  twg_groups_merge(twg_, "Bedroom", "Attic");
  EXPECT_EQ(members(twg_, "Attic"), (Names{"Pot", "Pan", "Bed"}));
  expect_consistent(twg_);
}

TEST_F(KitchenScenario, MovingKeepsPlacesAndOrder) {
  twg_element_set_group(twg_, "Pot", "Kitchen");  // already there: keeps its place
  EXPECT_EQ(members(twg_, "Kitchen"), (Names{"Pot", "Pan"}));
  twg_element_set_group(twg_, "Pot", "Bedroom");
  EXPECT_EQ(members(twg_, "Kitchen"), (Names{"Pan"}));
  EXPECT_EQ(members(twg_, "Bedroom"), (Names{"Bed", "Pot"}));
  twg_element_set_group(twg_, "Toilet", "Bedroom");  // its generated group goes with it
  EXPECT_FALSE(twg_group_exists(twg_, generated_));
  // A single id instead of an array; then an array after the present members.
  twg_group_set_elements(twg_, "Garage", "Car");
  EXPECT_EQ(members(twg_, "Garage"), (Names{"Car"}));
  // Car is already in Garage and keeps its first place, Bike is new, and Pan comes over from
  // Kitchen. Pan was Kitchen's last member after Pot left, so Kitchen disappears.
  twg_group_set_elements(twg_, "Garage", array_of({"Bike", "Pan", "Car"}));
  EXPECT_EQ(members(twg_, "Garage"), (Names{"Car", "Bike", "Pan"}));
  EXPECT_FALSE(twg_group_exists(twg_, "Kitchen"));
  // Another group's own member array moves completely.
  twg_group_set_elements(twg_, "Shed", twg_group_get_elements(twg_, "Garage"));
  EXPECT_EQ(members(twg_, "Shed"), (Names{"Car", "Bike", "Pan"}));
  EXPECT_FALSE(twg_group_exists(twg_, "Garage"));
  expect_consistent(twg_);
}

TEST_F(KitchenScenario, BadIdsFailTheirChecksAndChangeNothing) {
  const std::string plain = "Error: Assertion failed.";
  // Each of the two ids must be a string, and the group id must not be empty. The member list
  // checked below shows that the tests on the ids come before any change, as Pot is still in its
  // old place.
  EXPECT_EQ(failure([&] { twg_element_set_group(twg_, "Pot", ""); }), plain);
  EXPECT_EQ(failure([&] { twg_element_set_group(twg_, "Pot", 5); }), plain);
  EXPECT_EQ(failure([&] { twg_element_set_group(twg_, 5, "Kitchen"); }), plain);
  EXPECT_EQ(failure([&] { twg_element_set_group(twg_, "Pot", undefined); }), plain);
  EXPECT_EQ(members(twg_, "Kitchen"), (Names{"Pot", "Pan"}));
  EXPECT_EQ(failure([&] { twg_group_exists(twg_, ""); }), plain);
  EXPECT_EQ(failure([&] { twg_group_exists(twg_, undefined); }), plain);
  const std::string fatal = "fatal: Two way group doesn't exist.";
  // A struct of another kind, or no struct at all, in place of the mapping ends in the fatal error
  // and not in a plain assertion.
  EXPECT_EQ(failure([] { twg_group_exists(struct_create(), "Kitchen"); }), fatal);
  EXPECT_EQ(failure([] { twg_group_id_generate(undefined); }), fatal);
  expect_consistent(twg_);
}

TEST_F(KitchenScenario, GeneratedIdsAreFreshConsonantFirst) {
  const std::string letters = "bcdfghjklmnpqrstvwxz";
  const std::string chars = "0123456789" + letters;
  EXPECT_EQ(generated_.size(), 6u);
  for (int i = 0; i < 200; ++i) {
    const std::string id = twg_group_id_generate(twg_);
    ASSERT_EQ(id.size(), 6u);
    // The first character must come from the 20 letters; the later ones may be digits as well.
    EXPECT_NE(letters.find(id[0]), std::string::npos) << id;
    for (char c : id) EXPECT_NE(chars.find(c), std::string::npos) << id;
    // The drawn ids are never given an element, so none of them becomes a group during the loop.
    EXPECT_FALSE(twg_group_exists(twg_, id));
  }
  EXPECT_EQ(twg_group_id_generate(twg_, 3).size(), 3u);
  EXPECT_EQ(twg_group_id_generate(twg_, undefined).size(), 6u);
  // With every one-letter id taken but one, the generator keeps drawing until it finds it.
  Value small = two_way_group_create();
  // A one-character id must be a letter, so there are 20 of them. substr(1) leaves out "b" and the
  // loop takes the other 19 as groups, which makes "b" the one possible answer.
  for (char c : letters.substr(1))
    twg_element_set_group(small, std::string("e") + c, std::string(1, c));
  EXPECT_EQ(twg_group_id_generate(small, 1), "b");
}

}  // namespace
