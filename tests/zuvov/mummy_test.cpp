// The Mummy Dude and his Doom: the type and its source; direct damage stored as Doom and the
// worked example of a curse; the tolerance of the threshold; one queue entry however often a
// fighter is queued; a healed fighter still struck for its health; the Golden Tongue; the Anubis
// Statue's heal from the whole Doom; the Embalming Salt's exclusions; the Scarabs' shares and the
// scarab's flight; the nearest mummy with ties to the later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/damage.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/mummy.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_battle.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Mummy : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    using skirmada::testing::action_starter_relic;
    action_starter_relic("r_embalming_salt", {{"chance", 1}});
    action_starter_relic("r_scarabs", {{"chance", 1}, {"num_enemies", 3}});
    action_starter_relic("r_golden_tongue", {{"hpmax", 0.3}, {"doom_increase", 0.3}});
    action_starter_relic("r_anubis_statue", {{"chance", 1}, {"healing_proportion", 1}});
    MUMMY_DOOMS_TRIGGERED = array_create(0);
  }
  static void own_relic(const char* id) { RELICS_OWNED.set(id, true); }
  o_combatant& mummy(double x = 0) {
    o_combatant& m = fighter("mummy", x);
    with(m.id.value(), [&] { m.setup(); });
    return m;
  }
  // An enemy of the given health (its maximum 1000).
  o_combatant& enemy(double hp, double x = 300) {
    o_combatant& e = foe(x, 0);
    set_hp(e, hp);
    return e;
  }
  static void direct(o_combatant& target, o_combatant& source, double amount) {
    take_damage(target.id.value(), source.id.value(), amount, false, undefined, true);
  }
  static bool queued(const o_combatant& f) {
    return array_contains(MUMMY_DOOMS_TRIGGERED, f.combatant_id);
  }
  // The battle object's Doom pass.
  static void doom_pass() {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(MUMMY_DOOMS_TRIGGERED)); ++i) {
      mummy_doom_trigger(MUMMY_DOOMS_TRIGGERED.at(i));
    }
    array_resize(MUMMY_DOOMS_TRIGGERED, 0);
  }
};

TEST_F(Mummy, TheTypeAndTheDoomSource) {
  const Value type = dude_type_get("mummy");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(dude_type_get_name("mummy"), "Mummy Dude");
  EXPECT_EQ(type["color"], Value(12237498));
  EXPECT_EQ(type["best_run_required"], Value(30));
  EXPECT_EQ(dude_synergy_get_name("mummy"), "Curse of Doom");
  EXPECT_EQ(dude_synergy_get_description("mummy").rfind(
                "All [c:75AEA5]Direct Damage[/c] he deals generates an equal amount of Doom", 0),
            0u);
  EXPECT_EQ(MUMMY_DOOM_SCOREBOARD_SOURCE["id"], Value("mummy_doom"));
  EXPECT_EQ(MUMMY_DOOM_SCOREBOARD_SOURCE["name"], Value(dude_synergy_get_name_tag("mummy")));
}

TEST_F(Mummy, TwoDirectHitsOfTenDoomAnEnemyOfFortyAndThePassStrikesItDown) {
  o_combatant& m = mummy();
  o_combatant& e = enemy(40);
  direct(e, m, 10);
  EXPECT_NEAR(hp(e), 30, 1e-9);
  EXPECT_NEAR(e.doom_stacks, 10, 1e-9);
  EXPECT_FALSE(queued(e));
  // Damage that is not direct stores nothing.
  take_damage(e.id.value(), m.id.value(), 0.5, false, undefined, false);
  EXPECT_NEAR(e.doom_stacks, 10, 1e-9);
  direct(e, m, 9.5);
  EXPECT_NEAR(hp(e), 20, 1e-9);
  EXPECT_NEAR(e.doom_stacks, 19.5, 1e-9);
  // Short of its health by less than the tolerance: queued, once, though both tests catch it.
  e.doom_stacks = 20 - 0.000005;
  doom_stacks_apply(e.id.value(), 0.000001);
  direct(e, m, 0);
  EXPECT_EQ(array_length(MUMMY_DOOMS_TRIGGERED), 1);
  // Healed above its Doom before the pass: still struck, for its health then.
  set_hp(e, 25);
  hits.clear();
  doom_pass();
  ASSERT_EQ(hits_on(e).size(), 1u);
  EXPECT_NEAR(hits_on(e)[0].damage, 25, 1e-9);
  EXPECT_EQ(hits_on(e)[0].source_info, MUMMY_DOOM_SCOREBOARD_SOURCE);
  EXPECT_EQ(hp(e), 0);
  EXPECT_EQ(e.doom_stacks, 0);
  EXPECT_EQ(array_length(MUMMY_DOOMS_TRIGGERED), 0);
}

TEST_F(Mummy, AKillingBlowQueuesNothingAndTheGoldenTongueStoresMore) {
  o_combatant& plain = mummy();
  o_combatant& e = enemy(10);
  direct(e, plain, 10);
  EXPECT_FALSE(queued(e));
  own_relic("r_golden_tongue");
  o_combatant& tongue = mummy(100);
  EXPECT_NEAR(real(variable_instance_get(tongue.id.value(), "damage_to_doom")), 1.3, 1e-9);
  o_combatant& f = enemy(100, 500);
  direct(f, tongue, 10);
  EXPECT_NEAR(f.doom_stacks, 13, 1e-9);
}

TEST_F(Mummy, TheAnubisStatueHealsFromTheWholeDoom) {
  own_relic("r_anubis_statue");
  o_combatant& m = mummy();
  o_combatant& hurt = fighter("basic", -300);
  set_hp(hurt, 10);
  o_combatant& e = enemy(100);
  e.doom_stacks = 30;
  doom_stacks_apply(e.id.value(), 10);
  EXPECT_NEAR(hp(hurt), 50, 1e-9);  // 10 + 40 x 1
  EXPECT_GT(booked("mummy", "healing_done", "r_anubis_statue"), 0);
  (void)m;
}

TEST_F(Mummy, TheEmbalmingSaltCopiesOntoOneFighterNotQueuedNorDoomed) {
  own_relic("r_embalming_salt");
  mummy();
  o_combatant& doomed = enemy(20, 300);
  doomed.doom_stacks = 20;
  o_combatant& already_queued = enemy(500, 400);
  o_combatant& already_doomed = enemy(50, 500);
  already_doomed.doom_stacks = 60;
  o_combatant& down = enemy(0, 600);
  o_combatant& shielded = enemy(500, 700);
  shielded.invulnerable = true;
  MUMMY_DOOMS_TRIGGERED = array_of({doomed.combatant_id, already_queued.combatant_id});
  mummy_doom_trigger(doomed.combatant_id);
  for (o_combatant* f : {&already_queued, &down, &shielded}) EXPECT_EQ(f->doom_stacks, 0);
  EXPECT_EQ(already_doomed.doom_stacks, 60);
  // With one free fighter left, the copy lands on it; bringing it to its health queues it.
  set_hp(already_queued, 0);
  o_combatant& free = enemy(20, 800);
  doomed.doom_stacks = 20;
  set_hp(doomed, 20);
  MUMMY_DOOMS_TRIGGERED = array_of({doomed.combatant_id});
  doom_pass();
  EXPECT_EQ(hp(doomed), 0);
  EXPECT_EQ(hp(free), 0);  // copied 20 Doom onto 20 health, struck in the same pass
}

TEST_F(Mummy, ScarabsCarryTheDoomInEqualSharesToTheLivingOnTheDoomedSide) {
  own_relic("r_scarabs");
  o_combatant& m = mummy();
  o_combatant& doomed = enemy(30, 300);
  doomed.doom_stacks = 30;
  o_combatant& a = enemy(500, 900);
  o_combatant& b = enemy(500, -900);
  mummy_doom_trigger(doomed.combatant_id);
  std::vector<o_scarab*> scarabs;
  with<o_scarab>(o_scarab_object(), [&](o_scarab& s) { scarabs.push_back(&s); });
  ASSERT_EQ(scarabs.size(), 2u);
  for (o_scarab* s : scarabs) {
    EXPECT_NEAR(real(s->damage), 15, 1e-9);
    EXPECT_EQ(s->caster, m.id.value());
    EXPECT_EQ(s->finished, Value(false));
  }
  EXPECT_NE(scarabs[0]->target, scarabs[1]->target);
  // None left standing: none sent.
  set_hp(a, 0);
  set_hp(b, 0);
  o_combatant& last = enemy(30, 1200);
  last.doom_stacks = 30;
  const size_t before = scarabs.size();
  mummy_doom_trigger(last.combatant_id);
  size_t active = 0;
  with<o_scarab>(o_scarab_object(), [&](o_scarab&) { ++active; });
  EXPECT_EQ(active, before);
}

TEST_F(Mummy, TheNearestMummyStrikesAndATieGoesToTheLater) {
  own_relic("r_scarabs");
  mummy(-100);
  o_combatant& second = mummy(100);
  mummy(400);
  o_combatant& e = enemy(30, 0);
  enemy(500, 2000);
  e.doom_stacks = 40;
  hits.clear();
  mummy_doom_trigger(e.combatant_id);
  ASSERT_EQ(hits_on(e).size(), 1u);
  EXPECT_NEAR(hits_on(e)[0].damage, 30, 1e-9);
  // The scarab's caster is the hit's source: the later of the two nearest.
  Value caster;
  with<o_scarab>(o_scarab_object(), [&](o_scarab& s) { caster = s.caster; });
  EXPECT_EQ(caster, second.id.value());
}

TEST_F(Mummy, AScarabFliesOnTheGroundPlaneAndHitsInTheCastersName) {
  o_combatant& m = mummy(-500);
  o_combatant& t = enemy(500, 40);
  t.radius = 30;
  t.z = 0;
  auto* s = instance_get<o_scarab>(instance_create_depth(0, 0, 0, o_scarab_object()));
  ASSERT_NE(s, nullptr);
  EXPECT_GE(s->fly_speed, 2820 - 1e-9);
  EXPECT_LE(s->fly_speed, 3180 + 1e-9);
  s->caster = m.id.value();
  s->target = t.id.value();
  s->damage = 12;
  // Within one frame's reach: it lands on the target's centre and hits in that same step,
  // however high it flies.
  s->z = 1000;
  hits.clear();
  SLOMO_SECONDS = 1.0 / 60;
  with(s->id.value(), [&] { s->on_step(); });
  EXPECT_NEAR(s->x, 40, 1e-9);
  EXPECT_EQ(s->finished, Value(true));
  ASSERT_EQ(hits_on(t).size(), 1u);
  EXPECT_NEAR(hits_on(t)[0].damage, 12, 1e-9);
  EXPECT_EQ(hits_on(t)[0].relic_id, Value("r_scarabs"));
  EXPECT_NEAR(t.doom_stacks, 12, 1e-9);  // the mummy's own direct damage stores Doom
  // While the game stands still the scarab neither moves nor hits.
  s->finished = false;
  s->x = -400;
  SPD = 0;
  const double z = s->z;
  with(s->id.value(), [&] { s->on_step(); });
  EXPECT_NEAR(s->x, -400, 1e-9);
  EXPECT_EQ(s->z, z);
  SPD = 1;
  // A caster who is down: it flies and ends without a hit.
  set_hp(m, 0);
  hits.clear();
  for (int i = 0; i < 30 && s->finished == Value(false); ++i) {
    with(s->id.value(), [&] { s->on_step(); });
  }
  EXPECT_EQ(s->finished, Value(true));
  EXPECT_TRUE(hits_on(t).empty());
}

TEST_F(Mummy, TheSarcophagusSavesAFelledMummyWhenItsStrikeDoomsTheMostDoomedEnemy) {
  init_mummy_relics();  // the set as the game registers it, hooks included
  const Value killed = relic_get("r_sarcophagus")["effects"]["on_killed_mummy"];
  const Value setup = relic_get("r_sarcophagus")["effects"]["on_setup_mummy"];
  struct Case {
    const char* name;
    double doom_a, hp_a, doom_b, hp_b;  // two enemies
    double since_last;                  // seconds since the last save
    bool saved;
    double counter;  // the frame counter's rise
  };
  // The strike is 5 x the mummy's dps; the most doomed enemy (ties to the first) takes it.
  const std::vector<Case> cases = {
      {"the strike leaves the doomed at its Doom", 10, 500, 30, 40, 1000, true, 1},
      {"a strike short of the Doom still counts", 10, 500, 30, 5000, 1000, false, 1},
      {"no enemy carries Doom", 0, 500, 0, 40, 1000, false, 0},
      {"within the cooldown", 10, 500, 30, 40, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MATCH_TIMER_SLOMO = 100;
    o_combatant& m = mummy();
    m.dps_realtime = 4;
    setup(m.id.value());
    variable_instance_set(m.id.value(), "sarcophagus_timestamp", 100 - c.since_last);
    o_combatant& a = enemy(c.hp_a, 300);
    a.doom_stacks = c.doom_a;
    o_combatant& b = enemy(c.hp_b, 600);
    b.doom_stacks = c.doom_b;
    set_hp(m, 0);
    hits.clear();
    killed(struct_create({{"target", m.id.value()}}));
    EXPECT_EQ(hp(m) > 0, c.saved);
    if (c.counter > 0) {
      ASSERT_EQ(hits_on(b).size(), 1u);
      EXPECT_NEAR(hits_on(b)[0].damage, 20, 1e-9);
      EXPECT_TRUE(hits_on(a).empty());
    } else {
      EXPECT_TRUE(hits.empty());
    }
    if (c.saved) {
      EXPECT_TRUE(m.alive);
      EXPECT_EQ(variable_instance_get(m.id.value(), "sarcophagus_timestamp"), Value(100));
    }
    for (o_combatant* f : {&m, &a, &b}) instance_destroy(f->id.value());
  }
}

}  // namespace
