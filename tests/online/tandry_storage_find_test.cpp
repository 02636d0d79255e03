// Finding a crate's cached items by owner, collaborators and tags, and the place a value would
// take on an item's cached record board; both from the local metadata cache of the real
// start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/online/tandry_leaderboard.h"
#include "src/online/tandry_search_cache.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_storage_find.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;

namespace {

// Two fixtures start the online layer and fill crate "c" through
// tandry_storage_cache_item_metadata, and each test then walks a table of queries with the answers
// expected from that crate. Rows of a table share one cached state, so they only query. The purge
// in the first test comes after its table because it removes an item the rows count on. Helpers
// turn plain strings into engine lists and back, so that expected results can be written as
// ordinary vectors.
Value list_of(const std::vector<std::string>& texts) {
  const Value out = array_create(0);
  for (const std::string& t : texts) array_push(out, Value(t));
  return out;
}

// Keeps the list's order, so comparing the result with a vector checks the order of the found
// items as well as which ones they are.
std::vector<std::string> texts_of(const Value& list) {
  std::vector<std::string> out;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    out.push_back(string(list.at(i)));
  }
  return out;
}

class StorageFind : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    // A failed start ends SetUp here, and gtest then skips the test body instead of querying an
    // empty cache.
    ASSERT_TRUE(start());
    // Owner first in each list of collaborators.
    cache("I1", {"u1", "u2"}, {"red", "big"});
    // Same pair as I1 with the owner swapped, which tells an owner match from a collaborator
    // match: "u1" as owner gives I1 alone, as collaborator both.
    cache("I2", {"u2", "u1"}, {"red"});
    cache("I3", {"u3"}, {"blue"});
    // Carries the same tags as I1, so the tag rows would list it if items without collaborators
    // were let through.
    cache("I4", {}, {"red", "big"});  // no collaborators: never found
    cache_plain("I5");                // no collaborators field at all
  }
  static void cache(const char* iid, const std::vector<std::string>& collaborators,
                    const std::vector<std::string>& tags) {
    tandry_storage_cache_item_metadata(
        "c", iid,
        struct_create(
            {{"itemId", iid}, {"collaborators", list_of(collaborators)}, {"tags", list_of(tags)}}),
        false);
  }
  static void cache_plain(const char* iid) {
    tandry_storage_cache_item_metadata("c", iid, struct_create({{"itemId", iid}}), false);
  }
};

TEST_F(StorageFind, OwnerCollaboratorsAndTagsNarrowTheCachedItems) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    // An owner of undefined or "" sets no condition; the rows use both.
    Value user, collaborators, tags, all;
    V expected;
  };
  // Results follow from the five items above. For "either tag", I1 has big, I3 has blue and I2 has
  // only red, which leaves I1 and I3. For "all together", I2 is owned by u2, lists u1, has red and
  // lacks big, while I1 already fails on the owner.
  const std::vector<Case> cases = {
      {"crate alone", undefined, undefined, undefined, undefined, V{"I1", "I2", "I3"}},
      {"owner", "u1", undefined, undefined, undefined, V{"I1"}},
      {"second collaborator is no owner", "u2", undefined, undefined, undefined, V{"I2"}},
      {"collaborator in any place", "", "u1", undefined, undefined, V{"I1", "I2"}},
      {"collaborators as a list", "", list_of({"u1", "u2"}), undefined, undefined, V{"I1", "I2"}},
      {"an empty list adds nothing", "", list_of({}), undefined, undefined, V{"I1", "I2", "I3"}},
      {"a collaborator nobody has", "", "u9", undefined, undefined, V{}},
      {"one tag", "", undefined, "red", undefined, V{"I1", "I2"}},
      {"both tags", "", undefined, list_of({"red", "big"}), true, V{"I1"}},
      {"either tag", "", undefined, list_of({"big", "blue"}), false, V{"I1", "I3"}},
      {"a negative tag", "", undefined, "-red", undefined, V{"I3"}},
      {"all together", "u2", "u1", list_of({"red", "-big"}), true, V{"I2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(texts_of(tandry_storage_find("c", c.user, c.collaborators, c.tags, c.all)),
              c.expected);
  }
  // Purged items are gone from the answers; an unknown crate answers nothing and is created.
  tandry_storage_purge_item("c", "I1", false);
  // I2 still lists u1, but in second place, so no item owned by u1 is left.
  EXPECT_EQ(texts_of(tandry_storage_find("c", "u1")), V{});
  EXPECT_EQ(texts_of(tandry_storage_find("nowhere")), V{});
  EXPECT_TRUE(struct_exists(TANDRY_CRATE_METADATA, "nowhere"));
}

class LeaderboardPlacement : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // Entries keep the order given and nothing here sorts them, so each board must be written best
    // first for its direction.
    const auto board = [](std::initializer_list<double> values) {
      const Value out = array_create(0);
      for (double v : values) array_push(out, struct_create({{"value", v}, {"userId", "u"}}));
      return out;
    };
    const Value odd = board({100, 80});
    // Makes the board 100, no value, 80. It has to happen before the caching below, because the
    // cached record is a copy.
    array_insert(odd, 1, struct_create({{"userId", "no value"}}));
    tandry_storage_cache_item_metadata(
        "c", "L",
        struct_create({{"itemId", "L"},
                       {"name", "boards"},
                       {"records", struct_create({{"high", board({100, 80, 50})},
                                                  {"low", board({10, 20, 30})},
                                                  {"odd", odd},
                                                  {"empty", array_create(0)},
                                                  {"text", "not a board"}})}}),
        false);
    tandry_storage_cache_item_metadata("c", "N", struct_create({{"itemId", "N"}}), false);
  }
};

TEST_F(LeaderboardPlacement, PlacesFollowTheBoardTheDirectionAndItsSize) {
  struct Case {
    const char* what;
    const char* item;
    const char* record;
    double value;
    bool lower;
    Value size;
    // Zero-based place. 0 also answers for a missing or empty board, and -1 means the value gets
    // no place.
    double expected;
  };
  // On "high" (100, 80, 50), 90 passes 100 and beats 80, giving 1. 79.999995 counts as equal to 80
  // and also gets 1, where a strict comparison would give 2. 40 is below all three entries, so it
  // gets 3 if the size is 5, but -1 if the size is 3 or undefined. On "odd", 90 skips the entry
  // without a value yet still counts it, giving 2.
  const std::vector<Case> cases = {
      {"not cached", "X", "high", 5, false, undefined, 0},
      {"no records", "N", "high", 5, false, undefined, 0},
      {"no such board", "L", "none", 5, false, undefined, 0},
      {"empty board", "L", "empty", 5, false, undefined, 0},
      {"board that is no list", "L", "text", 5, false, undefined, 0},
      {"between", "L", "high", 90, false, undefined, 1},
      {"tie goes ahead", "L", "high", 100, false, undefined, 0},
      {"within the tolerance ties", "L", "high", 79.999995, false, undefined, 1},
      {"below all, room left", "L", "high", 40, false, 5, 3},
      {"below all, board full", "L", "high", 40, false, 3, -1},
      {"below all, no size", "L", "high", 40, false, undefined, -1},
      {"lower is better, between", "L", "low", 20, true, undefined, 1},
      {"lower is better, best", "L", "low", 5, true, undefined, 0},
      {"lower is better, room left", "L", "low", 35, true, 4, 3},
      {"within the tolerance above", "L", "low", 20.000005, true, undefined, 1},
      {"an entry without a value never matches", "L", "odd", 90, false, undefined, 2},
      {"by name", "*boards", "high", 60, false, undefined, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lookup must not insert the value: 40 with size 5 lands at 3 only while the board still
    // has its three entries after the earlier rows.
    EXPECT_EQ(tandry_storage_get_leadboard_value_placement("c", c.item, c.record, c.value, c.lower,
                                                           c.size),
              c.expected);
  }
}

}  // namespace
