// The display-name cache from the real start-up: records per context and user id, fallbacks,
// staleness by age and by whose name it is, the retrieval queue and the waiting callbacks.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_users.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::OnlineStartup;

// The clock reading, in Unix seconds, that cache_at puts back after each back-dated write. The
// tests get a record's age by subtracting from it, so kNow - 3600 is one hour old.
constexpr double kNow = 1740830400.0;

using Call = std::tuple<std::string, std::string, std::string>;

// Fixture for the cache alone: no request is sent here. The tests call the caching and lookup
// functions and then read what these left in three shared structs, the records, the queued ids and
// the waiting callbacks, each keyed by context first. SetUp empties them, because what one test
// leaves would change the counts of the next.
class AliasCache : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on from a
    // start-up that did not get this far.
    ASSERT_TRUE(enter_user_transition());
    // Comes after the transition, so that whatever the start-up cached or queued is gone before a
    // test counts anything.
    tandry_alias_clear_cache();
    // With nobody signed in, no id gets the shorter age limit of the current user. The staleness
    // test sets this itself.
    TANDRY_CURRENT_USER = "";
  }
  // A callback that notes each call.
  Value recorder() {
    // The closure holds the fixture by pointer, so it may run only while the test lives. The three
    // arguments are stored in the order name, user id, context.
    return function_value([this](const Value&, Args args) {
      calls_.emplace_back(string(arg(args, 0)), string(arg(args, 1)), string(arg(args, 2)));
      return Value();
    });
  }
  static std::vector<std::string> queued(const char* context) {
    std::vector<std::string> out;
    const Value ids = struct_get(TANDRY_ALIASES_TO_GET, context);
    // A context without a key gives an empty list, just as an empty array would. A test that must
    // tell the two apart asks struct_exists instead.
    if (!ids.is_array()) return out;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      out.push_back(string(ids.at(i)));
    }
    return out;
  }
  static void cache_at(double unix_seconds, const char* id, const char* alias,
                       const char* context = "tandry") {
    // A record takes its time from the clock at the moment of caching, so the clock is moved
    // first, the record written, and the clock set to kNow last. The reading is captured by value
    // because the clock function outlives this parameter.
    date_set_clock([unix_seconds] { return unix_seconds; });
    tandry_alias_cache(id, context, alias);
    date_set_clock([] { return kNow; });
  }
  std::vector<Call> calls_;
};

TEST_F(AliasCache, TheStartUpLeavesThreeEmptyRecordsAndARecordHoldsItsFields) {
  // After the avatar come whitelisted, suspended and reports. The call has no argument for
  // my_reports, which therefore reads false below.
  tandry_alias_cache("u1", "tandry", "Kim", "av7", true, false, 3);
  const Value record = TANDRY_ALIASES["tandry"]["u1"];
  auto* r = struct_cast<TandryAlias>(record);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->user_id, Value("u1"));
  EXPECT_EQ(r->context, Value("tandry"));
  EXPECT_EQ(r->alias, Value("Kim"));
  EXPECT_EQ(r->avatarId, Value("av7"));
  EXPECT_EQ(r->reports, Value(3));
  EXPECT_EQ(r->my_reports, Value(false));
  EXPECT_EQ(r->whitelisted, Value(true));
  EXPECT_EQ(r->suspended, Value(false));
  EXPECT_DOUBLE_EQ(real(r->time), date_current_datetime());
  // Defaults of the constructor, reports last.
  const TandryAlias plain(Value("u2"), Value("c"));
  EXPECT_EQ(plain.alias, Value(""));
  EXPECT_EQ(plain.avatarId, Value(""));
  EXPECT_EQ(plain.whitelisted, Value(false));
  EXPECT_EQ(plain.reports, Value(0));
}

TEST_F(AliasCache, AnUpdateKeepsKnownNamesAndResetsTheFlags) {
  // One hour old on purpose: the last check of the time can then tell a renewed stamp from the
  // first one.
  cache_at(kNow - 3600, "u1", "Kim");
  tandry_alias_cache("u1", "tandry", "Kim", "av7", true, true, 4);
  // Empty strings mean "not given" for name and avatar, so the known ones stay. The flags are left
  // out here and fall back to false, false and 0 rather than keeping true, true and 4.
  tandry_alias_cache("u1", "tandry", "", "");
  EXPECT_EQ(tandry_alias_get_info("u1", "tandry", "alias"), Value("Kim"));
  EXPECT_EQ(tandry_alias_get_info("u1", "tandry", "avatarId"), Value("av7"));
  EXPECT_EQ(tandry_alias_get_info("u1", "tandry", "whitelisted"), Value(false));
  EXPECT_EQ(tandry_alias_get_info("u1", "tandry", "suspended"), Value(false));
  EXPECT_EQ(tandry_alias_get_info("u1", "tandry", "reports"), Value(0));
  EXPECT_DOUBLE_EQ(real(tandry_alias_get_info("u1", "tandry", "time")), date_current_datetime());
  // Contexts are apart.
  EXPECT_EQ(tandry_alias_get_info("u1", "other", "alias"), Value("u1"));
  // The empty id changes nothing.
  tandry_alias_cache("", "tandry", "Nobody");
  EXPECT_FALSE(struct_exists(TANDRY_ALIASES["tandry"], ""));
}

TEST_F(AliasCache, FallbacksByKey) {
  struct Case {
    std::string id, key;
    Value expected;
  };
  // Only the empty id becomes "Guest" in this function. The id "guest" comes back as it is, by the
  // same rule that turns "u9" into "u9", whereas tandry_alias_get_cached answers "Guest" for both.
  // A key that is not known reads as 0.
  const std::vector<Case> cases = {
      {"u9", "alias", Value("u9")},
      {"", "alias", Value("Guest")},
      {"guest", "alias", Value("guest")},
      {"u9", "avatarId", Value("")},
      {"u9", "my_reports", Value(false)},
      {"u9", "time", Value(date_create_datetime(1990, 1, 1, 1, 1, 1))},
      {"u9", "reports", Value(0)},
      {"u9", "anything", Value(0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tandry_alias_get_info(c.id, "tandry", c.key), c.expected) << c.id << " " << c.key;
  }
  // A cached record with an empty alias reads as the id and as not cached.
  struct_set(TANDRY_ALIASES, "tandry",
             struct_create({{"u3", struct_create({{"alias", ""}, {"time", 1.0}})}}));
  EXPECT_EQ(tandry_alias_get_info("u3", "tandry", "alias"), Value("u3"));
  EXPECT_FALSE(tandry_alias_exists_in_cache("u3"));
  // An unknown key gives 0 on an existing record too, not only when the record is missing.
  EXPECT_EQ(tandry_alias_get_info("u3", "tandry", "nothing"), Value(0));
}

TEST_F(AliasCache, GuestsAreNeverQueued) {
  const Value cb = recorder();
  EXPECT_EQ(tandry_alias_get_cached("", "tandry", cb), Value("Guest"));
  EXPECT_EQ(tandry_alias_get_cached("guest", "tandry", cb), Value("Guest"));
  EXPECT_FALSE(tandry_alias_exists_in_cache(""));
  // Not even an empty entry for the context may appear, since the request for all contexts goes by
  // the keys of this struct.
  EXPECT_EQ(struct_names_count(TANDRY_ALIASES_TO_GET), 0);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(AliasCache, LookupsQueueWhatIsMissingOrStaleAndCallBackWhatIsCached) {
  const Value cb = recorder();
  // Nothing cached: the id itself, queued once with both callbacks, none called yet.
  EXPECT_EQ(tandry_alias_get_cached("u1", "tandry", cb), Value("u1"));
  EXPECT_EQ(tandry_alias_get_cached("u1", "tandry", cb), Value("u1"));
  EXPECT_EQ(queued("tandry"), std::vector<std::string>{"u1"});
  // The id is queued once but each lookup adds its callback, even when it is the same one: two
  // lookups, one id, two callbacks.
  EXPECT_EQ(array_length(TANDRY_ALIAS_CALLBACKS["tandry"]["u1"]), 2);
  EXPECT_TRUE(calls_.empty());
  // Caching the last queued id removes the context's key; the callbacks stay for the retrieval.
  tandry_alias_cache("u1", "tandry", "Kim");
  EXPECT_FALSE(struct_exists(TANDRY_ALIASES_TO_GET, "tandry"));
  EXPECT_EQ(array_length(TANDRY_ALIAS_CALLBACKS["tandry"]["u1"]), 2);
  EXPECT_TRUE(calls_.empty());
  // Fresh: called once at once, not queued.
  EXPECT_EQ(tandry_alias_get_cached("u1", "tandry", cb), Value("Kim"));
  // One call, not three: only the callback of this lookup runs. The two from the first lookups are
  // still waiting, as a plain caching does not serve them.
  EXPECT_EQ(calls_, (std::vector<Call>{{"Kim", "u1", "tandry"}}));
  EXPECT_FALSE(struct_exists(TANDRY_ALIASES_TO_GET, "tandry"));
  // Stale: the old name at once, and queued again.
  cache_at(kNow - 25 * 3600, "u2", "Old", "room");
  calls_.clear();
  // 25 hours is past the 24 allowed for a user who is not signed in. The lookup still answers and
  // calls back with the old name, so a caller never has to wait for the refresh.
  EXPECT_EQ(tandry_alias_get_cached("u2", "room", cb), Value("Old"));
  EXPECT_EQ(calls_, (std::vector<Call>{{"Old", "u2", "room"}}));
  EXPECT_EQ(queued("room"), std::vector<std::string>{"u2"});
}

TEST_F(AliasCache, TheSignedInUsersNameGoesStaleAfterAnHour) {
  struct Case {
    double age_seconds;
    bool current;
    bool queued;
  };
  // The limit is one hour for the signed-in user and 24 hours for others. At 23.5 hours the same
  // record is fresh for one and stale for the other; 59 and 61 minutes lie on both sides of the
  // hour, and a day plus 60 seconds is just past the long limit.
  const std::vector<Case> cases = {
      {23.5 * 3600, false, false}, {23.5 * 3600, true, true}, {59 * 60, false, false},
      {59 * 60, true, false},      {61 * 60, true, true},     {24 * 3600 + 60, false, true},
  };
  for (const Case& c : cases) {
    // Each round needs an empty queue, or an id queued by the round before would pass for this
    // one's.
    tandry_alias_clear_cache();
    cache_at(kNow - c.age_seconds, "u5", "Pat");
    TANDRY_CURRENT_USER = c.current ? "u5" : "someone";
    EXPECT_EQ(tandry_alias_get_cached("u5"), Value("Pat"));
    EXPECT_EQ(!queued("tandry").empty(), c.queued) << c.age_seconds << " " << c.current;
  }
  // No time at all counts as 1990.
  tandry_alias_clear_cache();
  struct_set(TANDRY_ALIASES, "tandry", struct_create({{"u6", struct_create({{"alias", "Al"}})}}));
  EXPECT_EQ(tandry_alias_get_cached("u6"), Value("Al"));
  // A record without a time is far older than any limit, so its name is used but the id is queued.
  EXPECT_EQ(queued("tandry"), std::vector<std::string>{"u6"});
}

TEST_F(AliasCache, ANameEqualToTheIdIsQueuedOnEveryLookup) {
  // This record is fresh, so age cannot be what queues it below. A name equal to the id counts as
  // no name found yet.
  tandry_alias_cache("u7", "tandry", "u7");
  tandry_alias_get_cached("u7");
  EXPECT_EQ(queued("tandry"), std::vector<std::string>{"u7"});
  tandry_alias_cache("u7", "tandry", "u7");
  // Caching takes the id out of the queue whatever the name is; only the next lookup puts it back.
  EXPECT_TRUE(queued("tandry").empty());
  tandry_alias_get_cached("u7");
  EXPECT_EQ(queued("tandry"), std::vector<std::string>{"u7"});
}

TEST_F(AliasCache, ClearingEmptiesCacheQueueAndCallbacks) {
  tandry_alias_cache("u1", "tandry", "Kim", "av7");
  // Flagging fills the queue and the callbacks without a lookup. With the record of u1 above, all
  // three structs hold something before the clearing.
  tandry_alias_flag_for_retrieval("u2", "tandry", recorder());
  tandry_alias_clear_cache();
  EXPECT_EQ(struct_names_count(TANDRY_ALIASES), 0);
  EXPECT_EQ(struct_names_count(TANDRY_ALIASES_TO_GET), 0);
  EXPECT_EQ(struct_names_count(TANDRY_ALIAS_CALLBACKS), 0);
}

}  // namespace
}  // namespace skirmada
