// Flyer offers over a fixture pool of six dude types in three families: which types may be
// offered, the offer's size, the exclusion list, the family rule, the reroll test and the
// recruitable pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/log/echo.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"
#include "tests/run/run_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

using Ids = std::vector<std::string>;
using IdSet = std::set<std::string>;

// Two types in each of three families, after a tagless regular dude.
const char* const kFamilies[][2] = {{"knight", "warrior"}, {"squire", "warrior"},
                                    {"wizard", "fantasy"}, {"witch", "fantasy"},
                                    {"ghoul", "undead"},   {"wraith", "undead"}};

// The helpers are static and work on the global registries, so the captureless setup lambdas in
// the case tables can call them too.
class Flyers : public skirmada::testing::RunTest {
 protected:
  // What TearDown puts back is kept first: it runs also after a SetUp that failed.
  void SetUp() override {
    // TearDown indexes both entries unconditionally, so the vector has to be filled before
    // anything that can fail.
    saved_ = {WEEK, BEST_RUN};
    RunTest::SetUp();
    reset();
  }
  // The fixture pool on tier 1 of a classic run of round 1, nothing posted, no best run.
  static void reset() {
    build();
    DUDE_TYPES = struct_create();
    DUDE_TYPE_IDS = array_create(0);
    // Without a family this type has empty tags. It is registered first, yet it is expected in no
    // offer, only as the fallback of the recruitable pool.
    add("basic", Value());
    for (const auto& [id, family] : kFamilies) add(id, family);
    FLYERS_POSTED = array_create(0);
    DEVELOPER_MODE = false;
    WEEK = 1;
    BEST_RUN = 0;
  }
  void TearDown() override {
    WEEK = saved_[0];
    BEST_RUN = saved_[1];
    echo_disable();
    // The last test installs a sink that captures a local vector by reference; dropping it here
    // keeps later messages from writing to a vector that no longer exists.
    set_debug_message_sink({});
    RunTest::TearDown();
  }
  // A dude type record with its family (none when undefined).
  static Value add(const char* id, const Value& family) {
    const Value type =
        struct_create({{"id", id},
                       {"temporary", false},
                       {"developer", false},
                       {"best_run_required", 0},
                       {"tags", family.is_undefined() ? array_create(0) : array_of({family})}});
    struct_set(DUDE_TYPES, id, type);
    // The record and the id list are kept in step. The order of the calls matters, since the
    // availability test expects types in the order they were registered.
    array_push(DUDE_TYPE_IDS, Value(id));
    return type;
  }
  // Changes the registered record in place, so the next query sees the new value without
  // registering the type again.
  static void set(const char* id, const char* field, const Value& v) {
    struct_set(struct_get(DUDE_TYPES, id), field, v);
  }
  // Keeps order and duplicates, while id_set below loses both; tests that use the set check the
  // array's length as well where duplicates matter.
  static Ids ids(const Value& a) {
    Ids out;
    for (const Value& v : array_items(a)) out.push_back(v.str());
    return out;
  }
  static IdSet id_set(const Value& a) {
    const Ids list = ids(a);
    return IdSet(list.begin(), list.end());
  }
  // Reads the fixed table and not the record's tags, so it still answers "fantasy" for the wizard
  // after a test has retagged it. An unknown id gives an empty string.
  static std::string family(const std::string& id) {
    for (const auto& [type, fam] : kFamilies) {
      if (id == type) return fam;
    }
    return "";
  }
  static Value array_of_ids(const Ids& list) {
    const Value a = array_create(0);
    for (const std::string& id : list) array_push(a, Value(id));
    return a;
  }
  std::vector<Value> saved_;
};

TEST_F(Flyers, WhichTypesMayBeOffered) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    Value tier;  // undefined: TIER
    Ids available;
  };
  const Ids all = {"knight", "squire", "wizard", "witch", "ghoul", "wraith"};
  const std::vector<Case> cases = {
      {"the regular dude has no family", [] {}, Value(), all},
      {"posted",
       [] {
         FLYERS_POSTED = array_of({"witch", "knight"});
       },
       Value(),
       {"squire", "wizard", "ghoul", "wraith"}},
      {"temporary",
       [] { set("ghoul", "temporary", true); },
       Value(),
       {"knight", "squire", "wizard", "witch", "wraith"}},
      {"best run below its requirement",
       [] {
         set("wizard", "best_run_required", 25);
         BEST_RUN = 24;
       },
       Value(),
       {"knight", "squire", "witch", "ghoul", "wraith"}},
      {"best run reaching its requirement",
       [] {
         set("wizard", "best_run_required", 25);
         // The requirement is inclusive: 25 reaches 25, while 24 in the case before falls short.
         BEST_RUN = 25;
       },
       Value(), all},
      {"a requirement of 1 is none", [] { set("wizard", "best_run_required", 1); }, Value(), all},
      {"developer-only outside developer mode",
       [] { set("squire", "developer", true); },
       Value(),
       {"knight", "wizard", "witch", "ghoul", "wraith"}},
      {"developer-only in developer mode",
       [] {
         set("squire", "developer", true);
         DEVELOPER_MODE = true;
       },
       Value(), all},
      {"tagless",
       [] { set("wraith", "tags", array_create(0)); },
       Value(),
       {"knight", "squire", "wizard", "witch", "ghoul"}},
      {"tier 2: only gold stars of tier 1",
       [] {
         // The witch gets her star before the knight, yet the knight is expected first: the result
         // follows the registry, not the order of the stars. The ghoul's star in tier 2 does not
         // open tier 2.
         gold("witch", 1);
         gold("knight", 1);
         gold("ghoul", 2);
       },
       Value(2),
       {"knight", "witch"}},
      {"the current tier by default",
       [] {
         gold("ghoul", 2);
         // With no tier passed the current one counts, so tier 3 asks for a star in tier 2, which
         // only the ghoul has.
         TIER = 3;
       },
       Value(),
       {"ghoul"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setups change shared globals such as DEVELOPER_MODE and the records, so each case starts
    // from a fresh pool, and the reset must come before the setup.
    reset();
    c.setup();
    EXPECT_EQ(ids(flyers_get_available_dude_types(c.tier)), c.available);
  }
}

TEST_F(Flyers, TheOfferSizeByRoundAndBestRun) {
  struct Case {
    double week, best_run;
    double size;
  };
  // The pairs sit on both sides of each limit: round 2 gives two and round 3 gives three with no
  // best run, and in round 1 a best run of 19 gives two and 20 gives three. Either condition is
  // enough for the third.
  const std::vector<Case> cases = {{1, 19, 2}, {2, 19, 2}, {2, 0, 2}, {3, 0, 3},
                                   {9, 19, 3}, {1, 20, 3}, {2, 25, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "week " << c.week << " best " << c.best_run);
    WEEK = c.week;
    BEST_RUN = c.best_run;
    for (double seed = 1; seed <= 20; ++seed) {
      random_set_seed(seed);
      const Value offer = flyers_get_dude_type_ids();
      ASSERT_EQ(array_length(offer), c.size);
      EXPECT_EQ(id_set(offer).size(), c.size);  // distinct
    }
  }
}

TEST_F(Flyers, TheFirstTwoComeFromDifferentFamiliesTheThirdFromAny) {
  // With no best run, round 1 offers two types and round 3 offers three, so both sizes go through
  // the same family check.
  for (double week : {1, 3}) {
    WEEK = week;
    IdSet seen;
    bool third_shared = false;
    for (double seed = 1; seed <= 300; ++seed) {
      random_set_seed(seed);
      const Ids offer = ids(flyers_get_dude_type_ids());
      ASSERT_GE(offer.size(), 2u);
      EXPECT_NE(family(offer[0]), family(offer[1])) << offer[0] << " " << offer[1];
      // The size is tested first because an offer of two has no third entry to read.
      if (offer.size() == 3 &&
          (family(offer[2]) == family(offer[0]) || family(offer[2]) == family(offer[1]))) {
        third_shared = true;
      }
      seen.insert(offer.begin(), offer.end());
    }
    // Over 300 seeds every type turns up at least once, so the family rule shuts none out.
    EXPECT_EQ(seen.size(), 6u);
    if (week == 3) {
      EXPECT_TRUE(third_shared);
    }
  }
  // Two warriors and a wizard: the second draw must be the other family.
  FLYERS_POSTED = array_of({"witch", "ghoul", "wraith"});
  WEEK = 1;
  for (double seed = 1; seed <= 40; ++seed) {
    random_set_seed(seed);
    const IdSet offer = id_set(flyers_get_dude_type_ids());
    // Whichever warrior is drawn first, only the wizard is of another family; if the wizard comes
    // first, a warrior follows. He is in the offer either way.
    EXPECT_EQ(offer.count("wizard"), 1u);
    EXPECT_EQ(offer.size(), 2u);
  }
  // One family only: the family rule gives way and the offer is still full.
  set("wizard", "tags", array_of({"warrior"}));
  FLYERS_POSTED = array_of({"witch", "ghoul", "wraith"});
  WEEK = 3;
  for (double seed = 1; seed <= 20; ++seed) {
    random_set_seed(seed);
    // Three types are left for an offer of three, all warriors now, so each seed must give the
    // whole pool, in whatever order.
    EXPECT_EQ(id_set(flyers_get_dude_type_ids()), (IdSet{"knight", "squire", "wizard"}));
  }
}

TEST_F(Flyers, ExclusionsLeaveOnlyWhileThePoolExceedsTheSize) {
  struct Case {
    const char* what;
    Ids posted;
    double week;
    Value exclude;
    IdSet offer;  // every draw gives these (the pool left is the offer's size)
  };
  // Exclusions are taken in list order, and each removes its type only while the pool is larger
  // than the offer. With knight, wizard, witch and ghoul left and size 3, the knight leaves and
  // the pool is at three, so the excluded wizard and ghoul stay. At size 2 the knight and then the
  // wizard leave.
  const std::vector<Case> cases = {
      {"six, size 3, three excluded",
       {},
       3,
       array_of({"knight", "wizard", "ghoul"}),
       {"squire", "witch", "wraith"}},
      {"four, size 3: only the first excluded leaves",
       {"squire", "wraith"},
       3,
       array_of({"knight", "wizard", "ghoul"}),
       {"wizard", "witch", "ghoul"}},
      {"an id outside the pool changes nothing and takes no turn",
       {"squire", "wraith"},
       3,
       array_of({"gone", "witch", "knight"}),
       {"knight", "wizard", "ghoul"}},
      {"three left, size 3: nothing leaves",
       {"squire", "wraith", "witch"},
       3,
       array_of({"knight", "wizard", "ghoul"}),
       {"knight", "wizard", "ghoul"}},
      {"four, size 2: two leave",
       {"squire", "wraith"},
       1,
       array_of({"knight", "wizard", "ghoul"}),
       {"witch", "ghoul"}},
      {"two left, size 3: the offer is shorter",
       {"squire", "wraith", "witch", "knight"},
       3,
       array_of({"wizard"}),
       {"wizard", "ghoul"}},
      {"nothing left: an empty offer",
       {"knight", "squire", "wizard", "witch", "ghoul", "wraith"},
       3,
       Value(),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No reset is needed between these cases: the posted list and the round are all that vary, and
    // both are overwritten. The best run stays 0, so the round alone sets the size.
    FLYERS_POSTED = array_of_ids(c.posted);
    WEEK = c.week;
    for (double seed = 1; seed <= 25; ++seed) {
      random_set_seed(seed);
      const Value offer = flyers_get_dude_type_ids(c.exclude);
      EXPECT_EQ(id_set(offer), c.offer);
      // The set hides a type offered twice, so the length is compared separately.
      EXPECT_EQ(array_length(offer), c.offer.size());
    }
  }
}

TEST_F(Flyers, OffersDrawFromTheGlobalGenerator) {
  WEEK = 3;
  std::set<Ids> offers;
  for (double seed = 1; seed <= 30; ++seed) {
    random_set_seed(seed);
    const Ids once = ids(flyers_get_dude_type_ids());
    // Seeding again with the same number must repeat the offer exactly, order included; a draw
    // from any other source of randomness would break this.
    random_set_seed(seed);
    EXPECT_EQ(ids(flyers_get_dude_type_ids()), once);
    offers.insert(once);
  }
  // The offers are stored as ordered lists, so the same three types in another order count as a
  // different offer.
  EXPECT_GT(offers.size(), 10u);  // the draws, and their order, vary with the seed
}

TEST_F(Flyers, ARerollNeedsFourAvailable) {
  // Two of six posted leaves four, which is enough; posting the wizard as well leaves three, which
  // is not. Round 1 offers only two types, so the limit of four does not follow the offer's size.
  FLYERS_POSTED = array_of({"knight", "squire"});
  EXPECT_TRUE(flyers_can_reroll());
  array_push(FLYERS_POSTED, Value("wizard"));
  EXPECT_FALSE(flyers_can_reroll());
  // Emptied so that from here on only the tier narrows the pool.
  FLYERS_POSTED = array_create(0);
  TIER = 2;  // four with a gold star in tier 1, then three
  for (const char* id : {"knight", "squire", "wizard", "witch"}) gold(id, 1);
  EXPECT_TRUE(flyers_can_reroll());
  set("witch", "temporary", true);
  EXPECT_FALSE(flyers_can_reroll());
}

TEST_F(Flyers, TheRecruitablePool) {
  std::vector<std::string> lines;
  // The sink and the echo are both set up before the first query, so that messages about unknown
  // ids land in lines.
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  echo_enable();
  struct Case {
    Ids posted;
    Ids recruitable;
    bool logged;
  };
  // A posted id is kept once, at its first place, and an unregistered one is dropped with a
  // message. When nothing usable remains, as with an empty list or "retired" alone, the pool falls
  // back to the regular dude.
  const std::vector<Case> cases = {
      {{}, {"basic"}, false},
      {{"wizard", "knight"}, {"wizard", "knight"}, false},
      {{"wizard", "knight", "wizard"}, {"wizard", "knight"}, false},
      {{"retired", "ghoul"}, {"ghoul"}, true},
      {{"retired"}, {"basic"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.posted));
    FLYERS_POSTED = array_of_ids(c.posted);
    // Cleared for each case, so a message from an earlier one cannot count as this one's.
    lines.clear();
    // The pool must be the same with no round given, an early one and a late one.
    for (const Value& round : {Value(), Value(1), Value(14)}) {
      EXPECT_EQ(ids(get_recruitable_dude_types(round)), c.recruitable);
    }
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("retired") != std::string::npos;
    });
    EXPECT_EQ(logged, c.logged);
    EXPECT_EQ(array_length(FLYERS_POSTED), c.posted.size());  // the record itself is kept
  }
}

}  // namespace
