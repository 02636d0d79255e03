// The undead family's registrar and its own classes: the registration order and the three inline
// types, the ghost's trigger and his Phase Shift (the pair it picks, the shared fraction, the
// heals, the ghost relics), the necromancer's skeleton slot and its replacement, the free summon
// and the skeleton's Flaming Skull burn.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_ghost_body_pulse.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/items/gameplay_frames.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Places fighters at exact hit points, fires one ability at a time and compares the outcome with
// sums worked out by hand. Ghost tests mostly skip the chance roll and call the cast directly,
// then read the chosen pair back from the ghost's own variable. Necromancer tests run whole game
// frames because summoning depends on elapsed time, while the skeleton's burn is driven by single
// steps with a forced step length. Relics come from the base fixture unowned, so a test must own
// one before the action that reads it. Counts of skeletons and particle systems are totals for the
// whole world.
class Undead : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    sized_type("small", 100);
    sized_type("big", 1000);
  }
  // A ghost of maxhp hit points at most, at hp, dealing `damage` per hit.
  o_combatant& ghost(double maxhp, double hp_now, double damage) {
    o_combatant& g = fighter("ghost", -400);
    // The maximum goes into both the record's and the instance's stats, and before set_hp, which
    // divides by the record's value: ghost(50, 30, 5) gives a fraction of 30 / 50 = 0.6.
    struct_set(g.record()->stats, "hpmax", maxhp);
    struct_set(g.stats, "hpmax", maxhp);
    set_hp(g, hp_now);
    g.damage_realtime = damage;
    return g;
  }
  o_combatant& dude(const char* type, double hp_now, double x) {
    o_combatant& f = fighter(type, x);
    set_hp(f, hp_now);
    return f;
  }
  static void cast(const o_combatant& g) { ghost_phase_shift(g.id.value()); }
  static Value pair(const o_combatant& g) { return g.get("swap_target_instances"); }
  // The ghost pulses running on the fighter.
  static int pulses_on(const o_combatant& f) {
    int n = 0;
    with<eff_ghost_body_pulse>(eff_ghost_body_pulse_object(), [&](eff_ghost_body_pulse& p) {
      if (p.instance_target == f.id.value()) ++n;
    });
    return n;
  }
  // The particle systems the tracker holds.
  static double rings() {
    // Relies on the particle master that the base fixture creates; the count covers every system
    // it holds, so tests compare totals such as 4 and then 8.
    const Value master = instance_find(o_ql_particle_master_object(), 0);
    return array_length(variable_instance_get(master, "pt_systems_list"));
  }
  // Knocked-out skeletons stay in this list, so a replacement shows as one more rather than as an
  // unchanged count.
  static double skeletons() { return array_length(dude_type_get_dude_ids("skeleton")); }
};

TEST_F(Undead, TheRegistrarRegistersTheSixTypesInOrder) {
  const std::vector<const char*> order = {"zombie",      "vampire",     "ghost",
                                          "frankendude", "necromancer", "skeleton"};
  // Indexing starts at 0, so the six must also be the first types in the registry, not merely
  // adjacent.
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(DUDE_TYPE_IDS.at(i), Value(order[i])) << i;
  }
  const Value ghost = dude_type_get("ghost"), necro = dude_type_get("necromancer"),
              skeleton = dude_type_get("skeleton");
  EXPECT_EQ(ghost["stats"]["size"], Value(0));
  EXPECT_DOUBLE_EQ(real(ghost["stats"]["evasion"]), 0.1);
  EXPECT_EQ(ghost["color"], Value(13292195));
  EXPECT_EQ(necro["best_run_required"], Value(10));
  EXPECT_FALSE(static_cast<bool>(necro["temporary"]));
  EXPECT_TRUE(static_cast<bool>(skeleton["temporary"]));
  EXPECT_EQ(array_length(skeleton["synergies"]), 0);
  EXPECT_EQ(dude_synergy_get_name("ghost"), "Phase Shift");
  EXPECT_EQ(dude_synergy_get_name("necromancer"), "Skeledude Summoner");
  EXPECT_EQ(GHOST_HEAL_SCOREBOARD_SOURCE["id"], Value("ghost_heal"));
  EXPECT_EQ(GHOST_HEAL_SCOREBOARD_SOURCE["name"], Value(dude_synergy_get_name_tag("ghost")));
  EXPECT_EQ(GHOST_HEAL_SCOREBOARD_SOURCE["icon"], ghost["icon"]);
  EXPECT_EQ(dude_synergy_get_description("necromancer"),
            "The [c:fbd285]Necrodude[/c] [c:75AEA5]Summons[/c] a [c:fbd285]Skeledude[/c] when "
            "battle starts. When his [c:fbd285]Skeledude[/c] gets [c:75AEA5]Knocked Out[/c], "
            "the [c:fbd285]Necrodude[/c] [c:75AEA5]Summons[/c] a new one after "
            "[c:fbd285]6[/c] seconds.");
}

TEST_F(Undead, OnlyADirectHitOfHisOwnMakesTheGhostShift) {
  o_combatant& g = ghost(50, 50, 5);
  EXPECT_DOUBLE_EQ(var(g, "phase_shift_chance"), 0.3);
  EXPECT_DOUBLE_EQ(var(g, "phase_shift_heal_percent"), 1.0);
  // The starting time lies so far back that the first doll proc of a battle passes the half-second
  // pause and shows its ring.
  EXPECT_EQ(var(g, "spooky_doll_fx_timestamp"), -1000);
  // With the roll certain to succeed, an empty pair after a hit can only mean that the hit itself
  // was ruled out.
  variable_instance_set(g.id.value(), "phase_shift_chance", 1);
  o_combatant& beast = foe(300, 0);
  take_damage(beast.id.value(), g.id.value(), 1, false, undefined, false);  // area damage
  EXPECT_EQ(array_length(pair(g)), 0);
  take_damage(g.id.value(), g.id.value(), 1, false, undefined, true);  // self-inflicted
  EXPECT_EQ(array_length(pair(g)), 0);
  take_damage(beast.id.value(), g.id.value(), 1, false, undefined, true);
  // The ghost is the sole dude here, yet the pair has two entries because he fills both places.
  EXPECT_EQ(array_length(pair(g)), 2);
}

TEST_F(Undead, PhaseShiftSharesTheFractionThenHealsBoth) {
  o_combatant& g = ghost(50, 50, 5);
  o_combatant& low = dude("small", 20, 0);
  o_combatant& high = dude("small", 90, 200);
  cast(g);
  ASSERT_EQ(array_length(pair(g)), 2);
  EXPECT_EQ(pair(g).at(0), low.id.value());
  EXPECT_EQ(pair(g).at(1), high.id.value());
  // The fractions 0.2 and 0.9 average to 0.55, which is 55 of 100 for each; the heal is the
  // ghost's damage of 5 times his heal percent of 1.0.
  EXPECT_DOUBLE_EQ(hp(low), 60);  // 55 each, then 5 healed
  EXPECT_DOUBLE_EQ(hp(high), 60);
  EXPECT_DOUBLE_EQ(hp(g), 50);
  // Both heals of 5 are booked, but the 35 points the low dude gained from the sharing are not.
  EXPECT_DOUBLE_EQ(booked("ghost", "healing_done", "ghost_heal"), 10);
  EXPECT_EQ(pulses_on(low), 1);
  EXPECT_EQ(pulses_on(high), 1);
  // The ghost pulses as the caster, although neither place in the pair is his.
  EXPECT_EQ(pulses_on(g), 1);
}

TEST_F(Undead, OneDudeCanBeBothTheMostInjuredAndTheHealthiest) {
  own("haunted_mirror");
  own("phantasm_crystal");
  own("ectoplasm_vial");
  o_combatant& g = ghost(80, 80, 4);
  // The two places use different measures. By fraction, big is the most injured at 600 / 1000 =
  // 0.6 against 1.0 for the others; by plain hit points he is also the healthiest, 600 against 100
  // and 80.
  o_combatant& big = dude("big", 600, 0);
  o_combatant& small = dude("small", 100, 200);
  cast(g);
  ASSERT_EQ(array_length(pair(g)), 2);
  EXPECT_EQ(pair(g).at(0), big.id.value());
  EXPECT_EQ(pair(g).at(1), big.id.value());
  EXPECT_DOUBLE_EQ(hp(big), 608);  // the fraction stays, two heals of 4
  EXPECT_DOUBLE_EQ(hp(small), 100);
  // Relic buffs are given per entry of the pair, not per distinct dude, so one dude chosen twice
  // gets two stacks.
  EXPECT_EQ(stacks(big, "haunted_mirror"), 2);
  EXPECT_EQ(stacks(big, "phantasm_crystal"), 2);
  EXPECT_EQ(stacks(small, "haunted_mirror"), 0);
  // The vial: half the ghost's damage as temporary health, topped up for the second entry.
  EXPECT_TRUE(entity_has_buff(big.combatant_id, "ectoplasm_vial"));
}

TEST_F(Undead, AGhostAloneIsBothAndPulsesOnlyAtTheEnd) {
  own("possessed_urn");
  o_combatant& g = ghost(50, 30, 5);
  cast(g);
  ASSERT_EQ(array_length(pair(g)), 2);
  EXPECT_EQ(pair(g).at(0), g.id.value());
  EXPECT_EQ(pair(g).at(1), g.id.value());
  // Sharing with himself changes nothing, then two heals of 5 lift 30 to 40, still under his
  // maximum of 50.
  EXPECT_DOUBLE_EQ(hp(g), 40);
  EXPECT_EQ(pulses_on(g), 1);
  // The urn counts casts, not entries: one stack even though he was chosen twice.
  EXPECT_EQ(stacks(g, "possessed_urn"), 1);
}

TEST_F(Undead, TiesAreDrawnAtRandomAndSummonsAndTheFallenAreNeverCandidates) {
  o_combatant& g = ghost(50, 50, 0);
  o_combatant& a = dude("small", 40, 0);
  o_combatant& b = dude("small", 40, 200);
  o_combatant& skeleton = fighter("skeleton", 400);
  // At 1 hit point the skeleton would win the most-injured place if summons were eligible, and so
  // would the fallen dude below at 0.
  set_hp(skeleton, 1);
  o_combatant& fallen = dude("small", 0, 600);
  std::set<double> chosen;
  for (int i = 0; i < 40; ++i) {
    // Each cast evens out the pair, so the tie must be rebuilt every round: 0.4 and 1.0 average to
    // 0.7, leaving the chosen dude at 70 and the ghost at 35. The ghost's damage of 0 keeps heals
    // out of it.
    set_hp(a, 40);
    set_hp(b, 40);
    set_hp(g, 50);
    cast(g);
    ASSERT_EQ(array_length(pair(g)), 2);
    const Value first = pair(g).at(0);
    EXPECT_TRUE(first == a.id.value() || first == b.id.value());
    EXPECT_EQ(pair(g).at(1), g.id.value());  // 50 is the most hit points
    chosen.insert(real(first));
  }
  // With even odds, the chance that 40 draws all land on the same dude is 1 in 2 to the power of
  // 39.
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_DOUBLE_EQ(hp(skeleton), 1);
  EXPECT_DOUBLE_EQ(hp(fallen), 0);
  // Nobody hurt: everyone is a most-injured candidate.
  std::set<double> full;
  set_hp(a, 100);
  set_hp(b, 100);
  for (int i = 0; i < 40; ++i) {
    set_hp(a, 100);
    set_hp(b, 100);
    set_hp(g, 50);
    cast(g);
    full.insert(real(pair(g).at(0)));
  }
  // The ghost's 50 of 50 is a full fraction like the others' 100 of 100, so he joins the draw and
  // three different ids turn up.
  EXPECT_EQ(full.size(), 3u);
}

TEST_F(Undead, AFallenGhostCastsNothing) {
  own("possessed_urn");
  o_combatant& g = ghost(50, 0, 5);
  o_combatant& low = dude("small", 20, 0);
  cast(g);
  // The pair keeps its empty starting value, which shows that the cast stops before choosing
  // anyone, even with an injured dude available.
  EXPECT_EQ(array_length(pair(g)), 0);
  EXPECT_DOUBLE_EQ(hp(low), 20);
  EXPECT_EQ(stacks(g, "possessed_urn"), 0);
  EXPECT_EQ(pulses_on(g), 0);
}

TEST_F(Undead, TheDollCursesEnemiesNearEachChosenDudeAndShowsItsRingOnlyAfterAPause) {
  own("spooky_doll");
  o_combatant& g = ghost(50, 50, 0);
  o_combatant& low = dude("small", 20, 0);
  o_combatant& high = dude("small", 90, 300);
  o_combatant& both = foe(150, 0, 50);   // within 200 of both, edge to edge
  // He stands 250 from the low dude centre to centre, more than the doll's 200, so he is reached
  // only because radii are taken off the distance.
  o_combatant& near = foe(-250, 0, 50);  // near the low dude only
  o_combatant& far = foe(2000, 0, 50);
  low.radius = high.radius = 50;
  MATCH_TIMER_SLOMO = 10;
  const double flashes = array_length(GAMEPLAY_FRAME_FLASHES);
  cast(g);
  EXPECT_EQ(stacks(both, "doll"), 2);
  EXPECT_EQ(stacks(near, "doll"), 1);
  EXPECT_EQ(stacks(far, "doll"), 0);
  EXPECT_EQ(var(g, "spooky_doll_fx_timestamp"), 10);
  // One flash covers the whole cast, however many dudes were chosen or enemies cursed.
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), flashes + 1);
  EXPECT_EQ(rings(), 4);  // the first proc shows a ring (two systems) at each chosen dude
  // A proc within half a second of the last shows none, and moves the time on all the same.
  MATCH_TIMER_SLOMO = 10.4;
  // The first cast left both at 55, so the original fractions are restored to have the same two
  // chosen again.
  set_hp(low, 20);
  set_hp(high, 90);
  cast(g);
  EXPECT_EQ(rings(), 4);
  EXPECT_EQ(var(g, "spooky_doll_fx_timestamp"), 10.4);
  MATCH_TIMER_SLOMO = 11;
  // The pause since 10.4 is now 0.6 seconds. Both dudes are tied at 55, so one may fill both
  // places, but a ring is shown per entry and four systems are added either way.
  cast(g);
  EXPECT_EQ(rings(), 8);
}

TEST_F(Undead, TheNecromancerKeepsOneSkeletonAndReplacesALostOneAfterItsCooldown) {
  struct Case {
    bool necronomicon;
    int replaced_after;  // frames of 1/60 s
  };
  // The cooldown of 6 seconds is 360 frames; the relic's reduction of 0.5 makes it 3 seconds, or
  // 180 frames. The relic stays owned once given, so the case without it has to run first.
  for (const Case c : {Case{false, 360}, Case{true, 180}}) {
    if (c.necronomicon) own("necronomicon");
    o_combatant& necro = fighter("necromancer", 1000, 1000);
    EXPECT_EQ(array_length(necro.get("skeletons")), 0);
    // The second case starts with skeletons left over from the first, so counts are taken relative
    // to this one.
    const double before = skeletons();
    // Set-up leaves the slot list empty; the first frame of play fills it.
    game_frames(1);
    ASSERT_EQ(skeletons(), before + 1);
    const Value slot = necro.get("skeletons").at(0);
    EXPECT_EQ(slot["cooldown_max"], Value(c.necronomicon ? 3 : 6));
    const o_combatant* skel = combatant_instance(slot["instance"]);
    ASSERT_NE(skel, nullptr);
    EXPECT_DOUBLE_EQ(skel->x, 1000);
    EXPECT_DOUBLE_EQ(skel->y, 1020);
    EXPECT_TRUE(skel->temporary);
    game_frames(30);
    EXPECT_EQ(skeletons(), before + 1);  // one while it lives
    o_combatant& beast = foe(1200, 1000);
    still(*combatant_instance(slot["instance"]), 1000, 1020);
    take_damage(slot["instance"], beast.id.value(), 1e9);
    // Thrown by the blow, he is knocked out once he lands.
    const Value dude_id = slot["dude_id"];
    // The cooldown runs from the knock-out rather than from the blow, so the frame count below may
    // start only once he is down.
    ASSERT_TRUE(game_run_until([&] { return dude_is_knocked_out(dude_id); }, 300));
    // Checking 5 frames before and 5 frames after the due time allows a little slack: 355 and 365
    // frames without the relic, 175 and 185 with it.
    game_frames(c.replaced_after - 5);
    EXPECT_EQ(skeletons(), before + 1);
    game_frames(10);
    EXPECT_EQ(skeletons(), before + 2);
    // Left in the world, this necromancer could go on summoning and upset the counts of the next
    // case.
    instance_destroy(necro.id.value());
  }
}

TEST_F(Undead, AFreeSummonIsNeverReplaced) {
  skeledude_summon(300, 400);
  ASSERT_EQ(skeletons(), 1);
  const Value id = dude_type_get_dude_ids("skeleton").at(0);
  o_combatant& skel = *combatant_instance(combatant_get_instance(id));
  EXPECT_DOUBLE_EQ(skel.x, 300);
  EXPECT_DOUBLE_EQ(skel.y, 400);
  o_combatant& beast = foe(500, 400);
  still(skel, 300, 400);
  take_damage(skel.id.value(), beast.id.value(), 1e9);
  // Ten seconds leaves 240 frames for the fall on top of a necromancer's 360-frame cooldown, so a
  // replacement would have appeared by now.
  game_frames(600);
  EXPECT_EQ(skeletons(), 1);
}

TEST_F(Undead, TheFlamingSkullBurnsTheSkeletonsHitPointsAroundAndOnHimself) {
  tune("flaming_skull", "damage_percent", 30.0 / 80);  // 30 of his 80 hit points
  o_combatant& skel = fighter("skeleton");
  o_combatant& beast = foe(200, 0);
  EXPECT_DOUBLE_EQ(var(skel, "flaming_skull_maxtime"), 1);
  EXPECT_LT(var(skel, "flaming_skull_timer"), 1);
  const Value kept = SLOMO_SECONDS;
  // A step of 0.1 seconds takes the timer from 0.95 to 1.05, past its maximum of 1, and the
  // remainder of 0.05 is carried over instead of being dropped.
  SLOMO_SECONDS = 0.1;
  // Not owned: the timer wraps and nothing burns.
  variable_instance_set(skel.id.value(), "flaming_skull_timer", 0.95);
  skel.on_step();
  EXPECT_NEAR(var(skel, "flaming_skull_timer"), 0.05, 1e-9);
  EXPECT_TRUE(hits.empty());
  own("flaming_skull");
  // A full burn would be 30, but he has 10 left, and that caps the damage both to the enemy and to
  // himself, so the burn knocks him out.
  set_hp(skel, 10);
  variable_instance_set(skel.id.value(), "flaming_skull_timer", 0.95);
  skel.on_step();
  // Restored before the ASSERT lines, since a failing one leaves the test at once and would pass
  // the forced step length on to later tests.
  SLOMO_SECONDS = kept;
  const auto burned = hits_on(beast);
  ASSERT_EQ(burned.size(), 1u);
  EXPECT_DOUBLE_EQ(burned[0].damage, 10);
  EXPECT_EQ(burned[0].relic_id, Value("flaming_skull"));
  const auto self = hits_on(skel);
  ASSERT_EQ(self.size(), 1u);
  EXPECT_DOUBLE_EQ(self[0].damage, 10);
  EXPECT_DOUBLE_EQ(hp(skel), 0);
}

}  // namespace
