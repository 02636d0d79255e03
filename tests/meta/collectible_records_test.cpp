// The collectible registry, the record queries, the setters under the credit rule, the earning
// of rounds played, best rounds and stars, and the lazy counts, over a small fixture registry.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/class_relic_rows.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

using namespace engine;
using namespace skirmada;

namespace {

// Builds a small registry of made-up dude types, trinkets and relics in bare globals and drives
// the collectible functions against it, so the expected numbers and JSON can be written out in
// full. SetUp fills the id lists first and then derives the registry, the rows, the records, the
// change notes and the count caches from them, in that order of need. Tests write records either
// through the setters, which note a change of this run, or straight into COLLECTIBLES_BY_TIER,
// which stands for something earned before. The selected tier, WEEK and the room steer the
// results, so tests set them before the call they check.
class Collectibles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    // The room names matter as well as their existence: go() looks them up, and the credit rule
    // and the round that counts as beaten differ between the battle, the ranch and the main menu.
    for (const char* name : {"rm_mainmenu", "rm_battle", "rm_ranch"}) room_register(name, 64, 64);
    go("rm_mainmenu");
    init_tiers();
    TIER = 1;
    WEEK = 1;
    // The id arrays carry the order and the structs the data. Both are emptied, so a test sees
    // just the entries registered below.
    DUDE_TYPES = struct_create();
    DUDE_TYPE_IDS = array_create(0);
    TRINKETS = struct_create();
    TRINKET_IDS = array_create(0);
    RELICS = struct_create();
    RELIC_IDS = array_create(0);
    DUDE_TALLY = struct_create();
    ROSTER_ORDER = array_create(0);
    TRINKET_IDS_OWNED = array_create(0);
    RELIC_ACQUISITION_ORDER = array_create(0);
    dude("knight", "[\"fighters\"]");
    dude("mage", "[\"casters\"]");
    dude("basic", "[]");                           // the regular dude: no tags
    dude("summon", "[\"casters\"]", false, true);  // temporary
    dude("secret", "[\"fighters\"]", true);        // hidden
    trinket("t_ring");
    trinket("t_hidden", true);
    // Nine relics in one group are one more than a row of 8 holds, so r_a9 has to open a second
    // row.
    for (int i = 1; i <= 9; ++i) relic("r_a" + std::to_string(i), "[\"g_a\"]");
    relic("r_lone", "[]");
    // Two groups with g_b first: the relic belongs in g_b's row and must not show up again in
    // g_a's.
    relic("r_b", "[\"g_b\",\"g_a\"]");
    relic("r_hidden", "[\"g_a\"]", true);
    // Has to come last, since it reads the lists filled above. A test that registers more entries
    // calls it again before it looks at the registry or the rows.
    init_collectibles();
  }
  void TearDown() override { engine_reset(); }

  // room_goto leaves the change pending. Carrying it out here means the next statement already
  // runs in the new room, without a game frame in between.
  static void go(const char* name) {
    room_goto(room_get_index(name));
    detail::room_change_pending();
  }
  // The tags arrive as JSON text so that a list fits in one argument, and "[]" gives the untagged
  // case that the registry turns away. Struct and id array are filled together, as an id in one
  // alone would leave the registry inconsistent.
  static void dude(const std::string& id, const char* tags, bool hidden = false,
                   bool temporary = false) {
    struct_set(DUDE_TYPES, id,
               struct_create({{"id", id},
                              {"tags", json_parse(tags)},
                              {"hidden", hidden},
                              {"temporary", temporary}}));
    array_push(DUDE_TYPE_IDS, Value(id));
  }
  static void trinket(const std::string& id, bool hidden = false) {
    struct_set(TRINKETS, id, struct_create({{"id", id}, {"hidden", hidden}}));
    array_push(TRINKET_IDS, Value(id));
  }
  static void relic(const std::string& id, const char* groups, bool hidden = false) {
    struct_set(RELICS, id,
               struct_create({{"id", id}, {"groups", json_parse(groups)}, {"hidden", hidden}}));
    array_push(RELIC_IDS, Value(id));
  }
  static std::string changes() { return json_stringify(COLLECTIBLE_CHANGES_BY_TIER); }
  // Reads the flag directly. The count queries recount a stale tier and so would clear the very
  // thing a test wants to see.
  static bool stale(int tier) {
    return static_cast<bool>(COLLECTIBLE_COUNTS_CACHED.at(tier)["needs_refresh"]);
  }
  // Gives a test a fresh starting point: after it, a raised flag can come only from the call under
  // test. Tiers run from 1 to 3, and element 0 is left alone.
  static void refresh_all() {
    for (int t = 1; t <= 3; ++t) collectible_count_refresh(t);
  }
};

TEST_F(Collectibles, TheRegistryAdmitsTaggedVisibleTypesThenTrinketsThenRelics) {
  // The order is part of the check: dude types, then trinkets, then relics, each in the order of
  // its id array. Fourteen ids remain of 19, after five are turned away.
  EXPECT_EQ(json_stringify(COLLECTIBLE_IDS),
            "[\"knight\",\"mage\",\"t_ring\",\"r_a1\",\"r_a2\",\"r_a3\",\"r_a4\",\"r_a5\","
            "\"r_a6\",\"r_a7\",\"r_a8\",\"r_a9\",\"r_lone\",\"r_b\"]");
  EXPECT_EQ(collectibles_get_num_ids(), 14);
  for (const char* out : {"basic", "summon", "secret", "t_hidden", "r_hidden"}) {
    EXPECT_FALSE(struct_exists(COLLECTIBLE_IDS_STRUCT, out)) << out;
    // The chain picks whichever of the three structs holds the id, since the five rejected ids are
    // spread over all of them. Each entry must also read as not collectible on its own record,
    // besides being absent from the registry.
    EXPECT_FALSE(static_cast<bool>(struct_get(struct_exists(DUDE_TYPES, out) ? DUDE_TYPES
                                              : struct_exists(TRINKETS, out) ? TRINKETS
                                                                             : RELICS,
                                              out)["collectible"]))
        << out;
  }
  // Having no row does not keep a relic out: r_lone has no group and is missing from the rows
  // below, yet it is a full collectible.
  EXPECT_TRUE(struct_exists(COLLECTIBLE_IDS_STRUCT, "r_lone"));
  EXPECT_TRUE(static_cast<bool>(struct_get(TRINKETS, "t_ring")["collectible"]));
  // Dude types a row each; relics by their first group in rows of 8; no row for a groupless relic.
  EXPECT_EQ(json_stringify(COLLECTIBLE_CHANGE_ROWS),
            "{\"knight\":[[\"knight\"]],\"mage\":[[\"mage\"]],"
            "\"g_a\":[[\"r_a1\",\"r_a2\",\"r_a3\",\"r_a4\",\"r_a5\",\"r_a6\",\"r_a7\",\"r_a8\"],"
            "[\"r_a9\"]],\"g_b\":[[\"r_b\"]]}");
  // Four tier slots everywhere; COLLECTIBLES is tier 1's map itself, then the selected tier's.
  EXPECT_EQ(json_stringify(COLLECTIBLES_BY_TIER), "[{},{},{},{}]");
  EXPECT_EQ(changes(), "[{},{},{},{}]");
  ASSERT_EQ(array_length(COLLECTIBLE_COUNTS_CACHED), 4);
  // A cache starts out stale with zero counts, so the first query has to count before it can
  // answer. Two sets of counts are kept, with and without what this run earned.
  EXPECT_EQ(json_stringify(COLLECTIBLE_COUNTS_CACHED.at(3)),
            "{\"tier\":3,\"needs_refresh\":true,\"excluding_current\":{\"total\":0,"
            "\"discovered\":0,\"silver_star\":0,\"gold_star\":0},\"totals\":{\"total\":0,"
            "\"discovered\":0,\"silver_star\":0,\"gold_star\":0}}");
  // Written through COLLECTIBLES and read by a query that looks in tier 1's element: this passes
  // only if both are the same struct and not a copy.
  struct_set(COLLECTIBLES, "mage", collectable_info_new("mage"));
  EXPECT_TRUE(collectible_is_discovered("mage"));
  tier_set(3);
  EXPECT_TRUE(COLLECTIBLES.same(COLLECTIBLES_BY_TIER.at(3)));
  EXPECT_EQ(json_stringify(collectable_info_new("x")),
            "{\"id\":\"x\",\"silver_star\":false,\"gold_star\":false,\"best_round\":0,"
            "\"rounds_played\":0}");
}

TEST_F(Collectibles, ClassRelicsHaveRowsOfTheirOwnAndADudeTypesRowHoldsOnlyItself) {
  // Nine relics of the knight's class, mixed with others in the registry; one relic only shares
  // the class as a later group, one names the regular dude (no collectible) first.
  for (int i = 1; i <= 9; ++i) {
    relic("r_k" + std::to_string(i), "[\"knight\"]");
    // Slipped in after the fourth class relic, so the nine are not neighbours in the registry. The
    // rows must gather by group and not by runs of adjacent ids.
    if (i == 4) relic("r_b2", "[\"g_b\",\"knight\"]");
  }
  // "basic" is a dude type but has no tags and so is no collectible. Its relic therefore gets an
  // ordinary group row, while relics of a collectible dude type go to
  // COLLECTIBLE_CLASS_RELIC_ROWS.
  relic("r_basic", "[\"basic\"]");
  init_collectibles();
  EXPECT_EQ(json_stringify(COLLECTIBLE_CHANGE_ROWS),
            "{\"knight\":[[\"knight\"]],\"mage\":[[\"mage\"]],"
            "\"g_a\":[[\"r_a1\",\"r_a2\",\"r_a3\",\"r_a4\",\"r_a5\",\"r_a6\",\"r_a7\",\"r_a8\"],"
            "[\"r_a9\"]],\"g_b\":[[\"r_b\",\"r_b2\"]],\"basic\":[[\"r_basic\"]]}");
  EXPECT_EQ(json_stringify(COLLECTIBLE_CLASS_RELIC_ROWS),
            "{\"knight\":[[\"r_k1\",\"r_k2\",\"r_k3\",\"r_k4\",\"r_k5\",\"r_k6\",\"r_k7\","
            "\"r_k8\"],[\"r_k9\"]]}");
  // Built anew at each start-up: a class relic gone from the registry leaves no row.
  RELICS = struct_create();
  // The id array goes together with the struct, since the registry walks the ids and looks each
  // one up.
  RELIC_IDS = array_create(0);
  init_collectibles();
  EXPECT_EQ(json_stringify(COLLECTIBLE_CLASS_RELIC_ROWS), "{}");
}

TEST_F(Collectibles, QueriesReadDiscoveryInTierOneAndStarsPerTier) {
  // Discovered this run.
  collectible_set_discovered("knight");
  EXPECT_TRUE(collectible_is_discovered("knight"));
  EXPECT_FALSE(collectible_is_discovered("knight", true));
  EXPECT_EQ(collectible_get_state("knight", true), Value("none"));
  EXPECT_EQ(collectible_get_state("knight"), Value("discovered"));
  // Discovered before; silver star of this run in tier 2.
  struct_set(COLLECTIBLES_BY_TIER.at(1), "mage", collectable_info_new("mage"));
  tier_set(2);
  collectible_set_silver_star("mage", 2, true);
  EXPECT_EQ(collectible_get_state("mage", false, 2), Value("silver_star"));
  // With this run's silver star left out, the state falls back to the earlier discovery and not to
  // none, because that record was written without a change note.
  EXPECT_EQ(collectible_get_state("mage", true, 2), Value("discovered"));
  EXPECT_TRUE(collectible_has_new_silver_star("mage"));
  // A gold flag wins over a false silver flag, even without a discovery.
  const Value odd = collectable_info_new("t_ring");
  odd.set("gold_star", true);
  struct_set(COLLECTIBLES_BY_TIER.at(3), "t_ring", odd);
  EXPECT_EQ(collectible_get_state("t_ring", false, 3), Value("gold_star"));
  EXPECT_FALSE(collectible_is_discovered("t_ring"));
  EXPECT_FALSE(collectible_has_state("t_ring", "none", false, 3));
  // Best round and rounds played follow the selected tier.
  collectible_get("knight", 1).set("best_round", 40);
  tier_set(3);
  EXPECT_EQ(collectible_get_best_round("knight"), Value(0));
  tier_set(1);
  EXPECT_EQ(collectible_get_best_round("knight"), Value(40));
  EXPECT_EQ(collectible_get_rounds_played("nobody"), Value(0));
}

TEST_F(Collectibles, GettingAMissingRecordMarksItsTierAndTheLowerOnesStale) {
  refresh_all();
  // Getting is not a pure read: a missing record is created and stored. The tier's counts and
  // those below it may then no longer hold, so their caches are flagged.
  const Value record = collectible_get("r_b", 3);
  EXPECT_TRUE(stale(3) && stale(2) && stale(1));
  refresh_all();
  // The second call finds the stored struct, returns that same one and leaves the three caches
  // fresh.
  EXPECT_TRUE(collectible_get("r_b", 3).same(record));
  EXPECT_FALSE(stale(3) || stale(2) || stale(1));
  // Staleness goes downwards only: a record made in tier 2 flags 2 and 1 and leaves tier 3's count
  // alone.
  collectible_get("r_lone", 2);
  EXPECT_TRUE(stale(2) && stale(1));
  EXPECT_FALSE(stale(3));
}

TEST_F(Collectibles, ChangeRecordNotesEachNewStateInItsTier) {
  tier_set(2);
  // Tier 2 is selected, yet the note lands in element 1, because discoveries are kept in tier 1
  // whichever tier the run is on.
  collectible_set_discovered("r_a1");
  EXPECT_EQ(changes(), "[{},{\"r_a1\":{\"discovered\":true}},{},{}]");
  EXPECT_FALSE(run_has_collectible_changes()) << "tier 1's discoveries are not tier 2's changes";
  EXPECT_TRUE(collectible_is_newly_discovered("r_a1"));
  EXPECT_TRUE(collectible_has_new_state_this_run("r_a1", "discovered", 3)) << "reads element 1";
  // Gold is noted before silver on purpose: the JSON below lists keys in the order they were first
  // set, so the expected text depends on these two lines staying in this order.
  collectible_change_set_new("r_a1", "gold_star", 2);
  collectible_change_set_new("r_a1", "silver_star", 2);
  EXPECT_EQ(json_stringify(collectible_changes_get()),
            "{\"r_a1\":{\"gold_star\":true,\"silver_star\":true}}");
  EXPECT_TRUE(run_has_collectible_changes());
  // Clears tier 1's element too, not just the selected tier 2's, which is why the discovery no
  // longer counts as new afterwards.
  collectible_changes_reset();
  EXPECT_FALSE(run_has_collectible_changes());
  EXPECT_FALSE(collectible_is_newly_discovered("r_a1"));
}

TEST_F(Collectibles, AGoldStarSpreadsDownAndBringsTheSilverStarWithoutADiscoveryChange) {
  // One call fills three tiers. Tier 3 takes gold and then its own silver, and tier 2 does the
  // same when the star is passed down. The order of the keys in the expected text records this
  // sequence.
  collectible_set_gold_star("knight", 3);
  // Tier 1 hears the silver star spread from tier 2 before its own gold star.
  const std::string both = "{\"knight\":{\"gold_star\":true,\"silver_star\":true}}";
  EXPECT_EQ(changes(), "[{},{\"knight\":{\"silver_star\":true,\"gold_star\":true}}," + both + "," +
                           both + "]");
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(collectible_get_state("knight", false, t), Value("gold_star")) << t;
    EXPECT_TRUE(collectible_has_state("knight", "silver_star", false, t)) << t;
  }
  EXPECT_TRUE(collectible_is_discovered("knight"));
  EXPECT_TRUE(collectible_is_discovered("knight", true)) << "no discovered change on this path";
  // Re-awarding what is held records nothing and leaves the caches fresh.
  refresh_all();
  // Compared as text, so an added key and a mere change in key order would both be caught.
  const std::string before = changes();
  collectible_set_silver_star("knight", 1);
  collectible_set_discovered("knight");
  EXPECT_EQ(changes(), before);
  EXPECT_FALSE(stale(1) || stale(2) || stale(3));
  // Ids outside the registry are ignored by every setter.
  for (const char* id : {"summon", "r_hidden", "nothing"}) {
    collectible_set_discovered(id);
    collectible_set_silver_star(id);
    collectible_set_gold_star(id, 3);
  }
  EXPECT_EQ(changes(), before);
  EXPECT_EQ(struct_names_count(COLLECTIBLES_BY_TIER.at(1)), 1);
}

TEST_F(Collectibles, CreditStopsPastTheWinningRoundInTheBattleAndRanchRoomsOnly) {
  struct Case {
    const char* room;
    double week;
    bool credit;
  };
  const Case cases[] = {
      {"rm_battle", 105, true}, {"rm_battle", 106, false},  {"rm_ranch", 105, true},
      {"rm_ranch", 106, false}, {"rm_mainmenu", 106, true}, {"rm_mainmenu", 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.week));
    go(c.room);
    WEEK = c.week;
    EXPECT_EQ(collectibles_can_earn_credit(), c.credit);
    collectible_changes_reset();
    // A new array cuts the link between COLLECTIBLES and its tier's element. It has to be pointed
    // at the new element 1 by hand, or it would still show the records of the case before.
    COLLECTIBLES_BY_TIER = json_parse("[{},{},{},{}]");
    COLLECTIBLES = COLLECTIBLES_BY_TIER.at(1);
    collectible_set_discovered("mage");
    collectible_set_gold_star("r_a2");
    EXPECT_EQ(collectible_is_discovered("mage"), c.credit);
    EXPECT_EQ(collectible_is_discovered("r_a2"), c.credit) << "no record written when refused";
    EXPECT_EQ(run_has_collectible_changes(), c.credit);
  }
  // Tier 2's winning round is 110.
  go("rm_ranch");
  tier_set(2);
  WEEK = 110;
  // Round 110 in the ranch would be refused in tier 1, where 106 already is. The limit follows the
  // selected tier.
  EXPECT_TRUE(collectibles_can_earn_credit());
}

TEST_F(Collectibles, BestRoundsAndStarsFollowTheRoundAndTheRoster) {
  struct Case {
    const char* name;
    const char* room;
    double tier, week, knights;
    // States of the knight (a dude type), the relic and the trinket in the tier afterwards.
    const char* knight;
    const char* relic;
    double best;
  };
  // In the ranch the round beaten is WEEK less one, in battle it is WEEK itself: 61 in the ranch
  // gives 60, 105 in battle gives 105. A dude type needs 10 on the roster for silver and 15 for
  // gold, while relics and trinkets need just the round. In the last case 119 lies past tier 1's
  // 105, so no star is given but the best round still rises.
  const Case cases[] = {
      {"ranch after round 59", "rm_ranch", 1, 60, 20, "discovered", "discovered", 59},
      {"ranch after round 60", "rm_ranch", 1, 61, 20, "silver_star", "silver_star", 60},
      {"9 dudes at 60", "rm_ranch", 1, 61, 9, "discovered", "silver_star", 60},
      {"10 dudes at 60", "rm_ranch", 1, 61, 10, "silver_star", "silver_star", 60},
      {"14 dudes at the win", "rm_battle", 1, 105, 14, "silver_star", "gold_star", 105},
      {"15 dudes at the win", "rm_battle", 1, 105, 15, "gold_star", "gold_star", 105},
      {"tier 2 win", "rm_battle", 2, 110, 15, "gold_star", "gold_star", 110},
      {"tier 2 round 105", "rm_battle", 2, 105, 15, "silver_star", "silver_star", 105},
      {"endless tail", "rm_ranch", 1, 120, 20, "discovered", "discovered", 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COLLECTIBLES_BY_TIER = json_parse("[{},{},{},{}]");
    collectible_changes_reset();
    // Comes after the new array, because selecting the tier also points COLLECTIBLES at that
    // tier's new element.
    tier_set(c.tier);
    // The main menu has no round limit, so the discoveries are credited whatever WEEK the case
    // before left behind.
    go("rm_mainmenu");
    for (const char* id : {"knight", "r_a3", "t_ring"}) collectible_set_discovered(id);
    // The discoveries are preparation. With their notes dropped, they count as made before the
    // run, and any change found at the end must come from the update.
    collectible_changes_reset();
    go(c.room);
    WEEK = c.week;
    ROSTER_ORDER = array_of({"knight", "basic"});
    // The regular dude and the hidden relic are carried along so that the update meets owned ids
    // that are no collectibles. It must pass over them without making records.
    DUDE_TALLY = struct_create({{"knight", c.knights}, {"basic", 3}});
    RELIC_ACQUISITION_ORDER = array_of({"r_a3", "r_hidden"});
    TRINKET_IDS_OWNED = array_of({"t_ring"});
    collectibles_update_best_round();
    const double t = c.tier;
    EXPECT_EQ(collectible_get_state("knight", false, t), Value(c.knight));
    EXPECT_EQ(collectible_get_state("r_a3", false, t), Value(c.relic));
    EXPECT_EQ(collectible_get_state("t_ring", false, t), Value(c.relic));
    EXPECT_EQ(collectible_get_best_round("r_a3"), Value(c.best));
    EXPECT_EQ(collectible_get_best_round("knight"), Value(c.best));
    // Stars spread to the lower tiers; the change record holds exactly what is new.
    EXPECT_EQ(collectible_get_state("r_a3", false, 1), Value(c.relic));
    EXPECT_EQ(run_has_collectible_changes(), std::string(c.relic) != "discovered");
    EXPECT_FALSE(struct_exists(COLLECTIBLES, "basic"));
    EXPECT_FALSE(struct_exists(COLLECTIBLES, "r_hidden"));
  }
  // A lower round leaves the best round where it is.
  go("rm_ranch");
  tier_set(1);
  // The record still holds 119 from the last case, so 10 is lower and must not replace it.
  collectible_set_best_round("r_a3", 10);
  EXPECT_EQ(collectible_get_best_round("r_a3"), Value(119));
}

TEST_F(Collectibles, RoundsPlayedCountInTheRunTierWithoutCreditCachesOrChanges) {
  go("rm_battle");
  tier_set(3);
  WEEK = 200;  // past the winning round: rounds still count
  ROSTER_ORDER = array_of({"knight", "mage", "basic"});
  TRINKET_IDS_OWNED = array_of({"t_ring"});
  RELIC_ACQUISITION_ORDER = array_of({"r_b"});
  // Fresh caches first: the calls below create records, and unlike collectible_get they must do so
  // without flagging a tier.
  refresh_all();
  collectibles_increment_rounds_played();
  collectibles_increment_rounds_played();
  EXPECT_EQ(collectible_get_rounds_played("knight"), Value(2));
  EXPECT_EQ(collectible_get_rounds_played("t_ring"), Value(2));
  EXPECT_EQ(collectible_get_rounds_played("r_b"), Value(2));
  EXPECT_EQ(json_stringify(struct_get_names(COLLECTIBLES_BY_TIER.at(3))),
            "[\"knight\",\"mage\",\"t_ring\",\"r_b\"]")
      << "roster, trinkets, relics; no regular dude";
  EXPECT_EQ(json_stringify(COLLECTIBLES_BY_TIER.at(1)), "{}");
  EXPECT_EQ(changes(), "[{},{},{},{}]");
  EXPECT_FALSE(stale(3));
  // In tier 1 the record these make is a discovery, with no change and no stale cache.
  tier_set(1);
  // A plain record in tier 1 is what discovery means, so a round played is enough to make one.
  // With no note of this run it reads as an earlier discovery, even when this run is left out.
  collectible_increment_rounds_played("mage");
  EXPECT_TRUE(collectible_is_discovered("mage", true));
  EXPECT_FALSE(stale(1));
}

TEST_F(Collectibles, CountsRecountLazilyAndLeaveThisRunOutOnRequest) {
  collectible_set_discovered("knight");                                          // this run
  struct_set(COLLECTIBLES_BY_TIER.at(1), "mage", collectable_info_new("mage"));  // before
  tier_set(2);
  collectible_set_silver_star("mage", 2);  // this run, spreads to tier 1
  collectible_count_cache_invalidate(1);
  // Knight and mage are both in tier 1. Leaving this run out drops the knight and keeps the mage,
  // whose record was written without a note.
  EXPECT_EQ(collectibles_get_num_discovered(), 2);
  EXPECT_EQ(collectibles_get_num_discovered(true), 1);
  EXPECT_EQ(collectibles_get_num_silver_stars_tier(false, 2), 1);
  EXPECT_EQ(collectibles_get_num_silver_stars_tier(true, 2), 0);
  EXPECT_EQ(collectibles_get_num_silver_stars_tier(false, 3), 0);
  EXPECT_EQ(collectibles_get_num_earned_for_tier(3, "discovered"), 2) << "every tier's cache";
  tier_set(3);
  EXPECT_EQ(collectibles_get_num_discovered(), 2) << "whatever the current tier";
  // A fresh cache is read as it stands: a record written behind its back is not counted.
  struct_set(COLLECTIBLES_BY_TIER.at(1), "t_ring", collectable_info_new("t_ring"));
  EXPECT_EQ(collectibles_get_num_discovered(), 2);
  collectible_count_cache_invalidate(1);
  EXPECT_EQ(collectibles_get_num_discovered(), 3);
  // Both stars on a tier: two star counts and three in its total.
  collectible_set_gold_star("r_a5", 1);
  // Four discoveries (knight, mage, t_ring, r_a5), two silver stars (the mage's, passed down from
  // tier 2, and the one r_a5's gold brought along) and one gold star make 7.
  EXPECT_EQ(collectibles_get_num_earned_for_tier(1, "total"), 4 + 2 + 1);
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(false, 1), 1);
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(true, 1), 0);
}

TEST_F(Collectibles, TheGrandTotalIsKeptUntilAnInvalidationOrAReset) {
  struct_set(COLLECTIBLES_BY_TIER.at(1), "mage", collectable_info_new("mage"));
  // The record was written directly, so nothing has flagged the caches. The reset forces the count
  // that follows.
  collectible_count_cache_reset();
  EXPECT_EQ(collectibles_get_total_earned(), 3) << "one discovery counts once per tier";
  struct_get(COLLECTIBLES_BY_TIER.at(1), "mage").set("silver_star", true);
  EXPECT_EQ(collectibles_get_total_earned(), 3);
  // Flags tier 2 alone. The recount finds the discovery there but no star, because the silver star
  // sits in tier 1, whose fresh cache still says 1. The total stays 1 + 1 + 1.
  collectible_count_cache_invalidate(2);
  EXPECT_FALSE(stale(1));
  EXPECT_TRUE(stale(2));
  EXPECT_EQ(collectibles_get_total_earned(), 3) << "tier 1's cache stayed fresh";
  collectible_count_cache_invalidate(1);
  // Tier 1 now counts the discovery and the silver star: 2 + 1 + 1 is 4.
  EXPECT_EQ(collectibles_get_total_earned(), 4);
  // A reset of every tier's records drops the kept total with the caches.
  collectibles_by_tier_reset();
  EXPECT_EQ(collectibles_get_total_earned(), 0);
}

// The per-tier arrays are indexed by the tier as they stand: a tier past them (or below 0) is the
// engine's index error, never a slot made on the way. Ids that are no collectible have no kind
// and no sprite.
TEST_F(Collectibles, ATierOutsideThePerTierArraysIsTheIndexErrorAndUnknownIdsHaveNoKind) {
  struct Case {
    const char* call;
    // The call is wrapped so that it runs inside the try below and not while the table is being
    // built.
    std::function<void()> run;
    const char* message;
  };
  const Case cases[] = {
      {"collectible_changes_get(4)", [] { collectible_changes_get(4); },
       "index out of bounds (index 4, length 4)"},
      {"collectible_get(knight, 4)", [] { collectible_get("knight", 4); },
       "index out of bounds (index 4, length 4)"},
      {"collectible_count_cache_get(4)", [] { collectible_count_cache_get(4); },
       "index out of bounds (index 4, length 4)"},
      {"collectible_count_cache_get(-1)", [] { collectible_count_cache_get(-1); },
       "index out of bounds (index -1, length 4)"},
      {"collectible_count_cache_invalidate(7)", [] { collectible_count_cache_invalidate(7); },
       "index out of bounds (index 7, length 4)"},
      {"collectible_count_refresh(5)", [] { collectible_count_refresh(5); },
       "index out of bounds (index 5, length 4)"},
  };
  // Taken before the calls and compared as a whole afterwards, so an added fifth element or a flag
  // raised before the error would show.
  const std::string saved = json_stringify(COLLECTIBLE_COUNTS_CACHED);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    try {
      c.run();
      // Reached only when the call returns normally, so a bad index that is quietly accepted fails
      // the test.
      ADD_FAILURE() << "answered";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
  EXPECT_EQ(json_stringify(COLLECTIBLE_COUNTS_CACHED), saved) << "the saved caches, one per tier";
  EXPECT_EQ(changes(), "[{},{},{},{}]");

  // Besides unknown strings, a number and undefined go in, since an id comes as an untyped Value.
  // Both must give undefined and not an error.
  for (const Value& id : {Value("nothing"), Value("basic"), Value(7), Value()}) {
    SCOPED_TRACE(engine::string(id));
    if (id == Value("basic")) {
      EXPECT_EQ(collectible_id_get_type(id), Value(0)) << "a dude type, though no collectible";
      continue;
    }
    EXPECT_TRUE(collectible_id_get_type(id).is_undefined());
    EXPECT_TRUE(collectible_get_sprite(id).is_undefined());
  }
  // Kinds are numbers: 0 for a dude type, as above, 1 for a trinket and 2 for a relic.
  EXPECT_EQ(collectible_id_get_type("t_ring"), Value(1));
  EXPECT_EQ(collectible_id_get_type("r_lone"), Value(2));
}

}  // namespace
