// The tag queries: tagged and untagged children, running a function over the frames of a
// search, and destroying them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tags.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Ids = std::vector<std::string>;

// A frame definition with an id, tags and a drawing priority (the order among its siblings).
Value tagged(const char* id, const Value& tags, double priority, Fields more = {}) {
  Value d = def(more);
  d.set("id", id);
  d.set("tags", tags);
  d.set("priority", priority);
  return d;
}

class TagQueries : public TrellaneTest {
 protected:
  // root
  //   a [x y]       a1 [x], a2 [y]
  //   b [y], off    b1 [x y]
  //   c             c1 [x] (an attachment)
  void SetUp() override {
    TrellaneTest::SetUp();
    make(def({{"id", "root"},
              {"tags", "x"},
              {"cells",
               arr({tagged("a", arr({"x", "y"}), 1,
                           {{"cells", arr({tagged("a1", "x", 1), tagged("a2", "y", 2)})}}),
                    tagged("b", "y", 2,
                           {{"active", false}, {"cells", arr({tagged("b1", arr({"x", "y"}), 1)})}}),
                    tagged("c", arr({}), 3, {{"attachments", arr({tagged("c1", "x", 1)})}})})}}));
  }
};

TEST_F(TagQueries, TaggedAndUntaggedChildren) {
  const Value xy = arr({"x", "y"});
  struct Case {
    const char* what;
    bool tagged;
    Value frames, tags, match_all, active_only, recursive;
    Ids expected;
  };
  const Case cases[] = {
      {"direct children only", true, "root", "x", undefined, undefined, undefined, {"a"}},
      {"depth first, below active frames",
       true,
       "root",
       "x",
       undefined,
       undefined,
       true,
       {"a", "a1", "c1"}},
      {"inactive frames and their subtrees too",
       true,
       "root",
       "x",
       undefined,
       false,
       true,
       {"a", "a1", "b1", "c1"}},
      {"every tag", true, "root", xy, true, false, true, {"a", "b1"}},
      {"any tag", true, "root", xy, false, true, true, {"a", "a1", "a2", "c1"}},
      {"a one-element array is its tag",
       true,
       "root",
       arr({"x"}),
       false,
       undefined,
       true,
       {"a", "a1", "c1"}},
      {"an id twice counts twice, unknown ids skipped",
       true,
       arr({"a", "nobody", "a"}),
       "y",
       undefined,
       undefined,
       undefined,
       {"a2", "a2"}},
      {"the named frame itself is never listed",
       true,
       "a",
       "x",
       undefined,
       undefined,
       true,
       {"a1"}},
      {"untagged, depth first", false, "root", "x", undefined, undefined, true, {"a2", "c"}},
      {"untagged: lacking one of every tag",
       false,
       "root",
       xy,
       true,
       false,
       true,
       {"a1", "a2", "b", "c", "c1"}},
      {"untagged: carrying none of any tag", false, "root", xy, false, false, true, {"c"}},
      {"untagged by a tag nobody carries: the active children",
       false,
       "root",
       "nope",
       undefined,
       undefined,
       undefined,
       {"a", "c"}},
  };
  for (const Case& c : cases) {
    const Value found = c.tagged ? tl_get_tagged_children_ids(c.frames, c.tags, c.match_all,
                                                              c.active_only, c.recursive)
                                 : tl_get_untagged_children_ids(c.frames, c.tags, c.match_all,
                                                                c.active_only, c.recursive);
    EXPECT_EQ(texts(found), c.expected) << c.what;
  }
  // A result of the caller's own is appended to and handed back, nothing merged.
  const Value mine = arr({"a1"});
  const Value out = tl_get_tagged_children_ids("a", "x", undefined, undefined, undefined, mine);
  EXPECT_TRUE(out.same(mine));
  EXPECT_EQ(texts(mine), (Ids{"a1", "a1"}));
  EXPECT_EQ(error_of([] { tl_get_tagged_children_ids("root", 5); }), "Incorrect tag type: 5");
  EXPECT_EQ(error_of([] { tl_get_untagged_children_ids(7, "x"); }),
            "Trellane ID must be a string. ");
}

TEST_F(TagQueries, ExecuteWalksTheSearchFromItsLastId) {
  make(tagged("later", arr({"y", "z"}), 0));
  make(tagged("later_off", "y", 0, {{"active", false}}));
  Ids seen;
  const Value note = fn([&seen](const Value&, Args args) {
    seen.push_back(string(args[0]));
    return Value("ignored");
  });
  struct Case {
    const char* what;
    Value tags, match_all, active_only;
    Ids expected;
  };
  const Case cases[] = {
      {"active frames by default, newest first", "y", undefined, undefined, {"later", "a2", "a"}},
      {"inactive ones when asked",
       "y",
       undefined,
       false,
       {"later_off", "later", "b1", "b", "a2", "a"}},
      {"every tag", arr({"y", "x"}), undefined, undefined, {"a"}},
      {"any tag, each frame once",
       arr({"z", "x"}),
       false,
       undefined,
       {"c1", "a1", "a", "root", "later"}},
  };
  for (const Case& c : cases) {
    seen.clear();
    tl_tag_execute(c.tags, note, c.match_all, c.active_only);
    EXPECT_EQ(seen, c.expected) << c.what;
  }
  // The walk goes over the search's own array: a function that destroys the frames it is given
  // (and so edits the tag's list) still sees each of them.
  seen.clear();
  tl_tag_execute("x", fn([&seen](const Value&, Args args) {
                   seen.push_back(string(args[0]));
                   tl_destroy(args[0]);
                   return Value();
                 }));
  EXPECT_EQ(seen, (Ids{"c1", "a1", "a", "root"}));
  // root took its whole tree with it, the inactive b1 (tagged x) among it.
  for (const char* gone : {"a2", "b", "b1"}) EXPECT_FALSE(tl_exists(gone)) << gone;
  EXPECT_FALSE(tl_tag_exists("x", false));
}

TEST_F(TagQueries, DestroyTaggedLeavesInactiveFramesByDefault) {
  tl_destroy_tagged("y");
  // a went with its cells a1 and a2; b and its cell b1 are inactive and stay.
  for (const char* gone : {"a", "a1", "a2"}) EXPECT_FALSE(tl_exists(gone)) << gone;
  for (const char* kept : {"root", "b", "b1", "c", "c1"}) EXPECT_TRUE(tl_exists(kept)) << kept;
  EXPECT_EQ(texts(tl_tag_search("y", true, false)), (Ids{"b", "b1"}));
  // Every tag, inactive frames included: b1 carries both, b only y.
  tl_destroy_tagged(arr({"x", "y"}), true, false);
  EXPECT_FALSE(tl_exists("b1"));
  EXPECT_TRUE(tl_exists("b"));
  // A parent and its tagged attachment both listed: the attachment, handled first, is gone when
  // the parent is destroyed, and the parent's own destruction skips nothing else.
  tl_destroy_tagged(arr({"x", "nope"}), false);
  for (const char* gone : {"root", "c", "c1", "b"}) EXPECT_FALSE(tl_exists(gone)) << gone;
  EXPECT_EQ(ds_map_size(reg().tags), 0);
  // No tag at all fails the search's assertion.
  EXPECT_EQ(error_of([] { tl_destroy_tagged(); }), "Error: Assertion failed.");
  EXPECT_EQ(error_of([] { tl_tag_execute(arr({}), noop()); }), "Error: Assertion failed.");
  EXPECT_EQ(error_of([] { tl_tag_search(arr({})); }), "Error: Assertion failed.");
  EXPECT_EQ(error_of([] { tl_tag_search(arr({}), true, false); }), "Error: Assertion failed.");
}

}  // namespace
