// The bard dude: his type, his set-up with and without his relics, the attack counter, the
// song's hearers (roster dudes before summons, never himself, the fallen or enemies), its stacks
// and the Tuning Fork's bonus, the Overcharged Amp's charge and split burst; the song pictures'
// cache; and his seven class relics.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/surface.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/temporary_hp.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/graphics/skd_depths.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/bard.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/fantasy_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Fixture for the tests below. They run the bard's hooks, his song and the relic hooks by direct
// calls, so a test decides exactly how many attacks, songs or knock-outs happen and in what order.
class Bard : public skirmada::testing::FantasyTest {
 protected:
  // The flash list is global, so it is emptied here; flashes() would otherwise count entries left
  // by an earlier test.
  void SetUp() override {
    FantasyTest::SetUp();
    init_depths();
    init_skd_depths();
    init_bard_relics();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
  }
  static o_combatant& bard(double x = 0, double y = 0) { return fighter("bard", x, y); }
  static o_combatant& dude(double x, double y = 0) { return fighter("thrower", x, y); }
  // A summon is the same dude as dude() makes, told apart by the temporary flag alone. The flag is
  // set after the spawn and before the song or knock-out that picks among the dudes.
  static o_combatant& summon(double x, double y = 0) {
    o_combatant& f = dude(x, y);
    f.temporary = true;
    return f;
  }
  static double stacks(const o_combatant& f, const char* id = "bard_song") {
    return real(entity_get_buff_stacks(f.combatant_id, id));
  }
  // Looks the method up on the instance by name and runs it inside with(), so that the instance is
  // the method's self. A hook that takes no argument, such as on_step, is handed undefined.
  static void hook(const o_combatant& f, const char* name, const Value& arg = undefined) {
    const Value m = variable_instance_get(f.id.value(), name);
    with(f.id.value(), [&] { m(arg); });
  }
  // The hit's struct carries nothing but direct_attack, so these tests also hold that the bard's
  // hook gets by on that one field.
  static void direct(const o_combatant& b, bool direct_attack = true) {
    hook(b, "on_deal_damage", struct_create({{"direct_attack", direct_attack}}));
  }
  // Plays the song without going through the attack counter, so the counter stays where it was.
  static void song(const o_combatant& b) {
    with(b.id.value(), [] { bard_play_song(); });
  }
  // Takes the hook from the relic's definition and returns it uncalled. A test can therefore run
  // it without owning the relic, as the Metronome test does, and must own() it wherever other code
  // looks at ownership.
  static Value relic_hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  static int flashes(const char* relic) {
    int n = 0;
    for (const Value& id : array_items(GAMEPLAY_FRAME_FLASHES)) n += id == Value(relic);
    return n;
  }
};

TEST_F(Bard, IsRegisteredBetweenThePaladinAndTheWarlockWithHisSong) {
  const Value ids = DUDE_TYPE_IDS;
  // A type that is not found keeps -1. Were all three missing, the first check would still fail,
  // since -1 is not -1 + 1.
  int64_t paladin = -1, at = -1, warlock = -1;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    if (ids.at(i) == Value("paladin")) paladin = i;
    if (ids.at(i) == Value("bard")) at = i;
    if (ids.at(i) == Value("warlock")) warlock = i;
  }
  EXPECT_EQ(at, paladin + 1);
  EXPECT_EQ(warlock, at + 1);
  const Value type = dude_type_get("bard");
  EXPECT_EQ(loctext("dude_bard_name"), "Bard Dude");
  EXPECT_EQ(type["color"], Value(6398708));
  EXPECT_EQ(type["tags"].at(0), Value("fantasy"));
  EXPECT_EQ(type["roles"].at(0), Value("aoe"));
  EXPECT_EQ(type["roles"].at(1), Value("control"));
  EXPECT_EQ(type["recruit_sound"], Value("sfx_dude_bard_recruit"));
  const Value stats = type["stats"];
  EXPECT_EQ(stats["size"], Value(1));
  EXPECT_EQ(stats["hpmax"], Value(1.2));
  EXPECT_EQ(stats["attack_speed"], Value(1.2));
  EXPECT_EQ(stats["dps"], Value(1.1));
  EXPECT_EQ(stats["speed"], Value(1.1));
  EXPECT_EQ(stats["evasion"], Value(0.1));
  for (const char* h : {"on_setup", "on_deal_damage", "on_step"}) {
    EXPECT_TRUE(type[h].is_method()) << h;
  }
  const Value ability = type["synergies"].at(0);
  EXPECT_EQ(dude_synergy_get_name("bard"), "Four Chord Song");
  const Value v = ability["variables"];
  EXPECT_EQ(v["attacks_needed"], Value(4));
  EXPECT_EQ(v["song_num_zuvov"], Value(4));
  EXPECT_EQ(v["max_stacks"], Value(4));
  EXPECT_EQ(v["duration"], Value(4));
  EXPECT_DOUBLE_EQ(real(v["damage_per_stack"]), 0.04);
  EXPECT_DOUBLE_EQ(real(v["speed_per_stack"]), 0.04);
  const std::string text = engine::string(loctext("dude_synergy_desc_bard_0"));
  // The description has to name its variable; a numbered slot left in the text would mean the name
  // was not filled in.
  EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
  EXPECT_NE(text.find("{variables|song_num_zuvov}"), std::string::npos) << text;
}

TEST_F(Bard, SetUpFixesTheSongFromTheRelicsOwnedThen) {
  struct Case {
    std::vector<const char*> owned;
    double zuvov, max_stacks, duration, evasion;
  };
  // Each relic alone moves only its own columns: the pick 4 to 5 dudes and 4 to 8 stacks, the fork
  // 4 to 6 seconds, the drum 0 to 0.02 evasion. The last row shows that the three do not disturb
  // one another.
  const Case cases[] = {
      {{}, 4, 4, 4, 0},
      {{"r_guitar_pick"}, 5, 8, 4, 0},
      {{"r_tuning_fork"}, 4, 4, 6, 0},
      {{"r_bass_drum"}, 4, 4, 4, 0.02},
      {{"r_guitar_pick", "r_tuning_fork", "r_bass_drum"}, 5, 8, 6, 0.02},
  };
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned.size());
    // Ownership is rebuilt before the bard is spawned because his set-up reads it. Without the
    // reset, a case would keep the relics of the one before.
    RELICS_OWNED = struct_create();
    for (const char* r : c.owned) own(r);
    const o_combatant& b = bard(0, y += 500);
    EXPECT_EQ(var(b, "bard_attacks_counter"), 0);
    EXPECT_EQ(var(b, "bard_attacks_max"), 4);
    EXPECT_EQ(var(b, "bard_song_num_zuvov"), c.zuvov);
    EXPECT_EQ(var(b, "bard_max_stacks"), c.max_stacks);
    EXPECT_DOUBLE_EQ(var(b, "amp_interval"), 0.2);
    // The first tick may fall anywhere in the interval, so a range is checked: 0 is allowed, the
    // full 0.2 is not.
    EXPECT_GE(var(b, "amp_interval_timer"), 0);
    EXPECT_LT(var(b, "amp_interval_timer"), 0.2);
    EXPECT_EQ(var(b, "amp_damage"), 0);
    const Value buff = variable_instance_get(b.id.value(), "buff_struct");
    EXPECT_EQ(buff["id"], Value("bard_song"));
    EXPECT_EQ(buff["name"], Value("Four Chord Song"));
    EXPECT_EQ(buff["dude_synergy"], Value("bard"));
    // The cap is held twice, on the bard and in the buff he hands out, and the two must agree.
    EXPECT_EQ(buff["stack_max"], Value(c.max_stacks));
    EXPECT_EQ(buff["duration"], Value(c.duration));
    EXPECT_DOUBLE_EQ(real(buff["stats"]["damage"]), 0.04);
    EXPECT_DOUBLE_EQ(real(buff["stats"]["speed"]), 0.04);
    EXPECT_DOUBLE_EQ(real(buff["stats"]["evasion"]), c.evasion);
  }
}

TEST_F(Bard, EveryFourthDirectAttackPlaysOneSong) {
  const o_combatant& b = bard();
  const o_combatant& d = dude(200);
  for (int i = 0; i < 3; ++i) direct(b);
  direct(b, false);  // not a direct attack: the counter stays
  direct(b, false);
  EXPECT_EQ(var(b, "bard_attacks_counter"), 3);
  EXPECT_EQ(stacks(d), 0);
  direct(b);
  EXPECT_EQ(var(b, "bard_attacks_counter"), 0);
  EXPECT_EQ(stacks(d), 1);
  // Seven more attacks are 4 + 3: the fourth plays the second song and sets the counter back to 0,
  // and the last three leave it at 3.
  for (int i = 0; i < 7; ++i) direct(b);
  EXPECT_EQ(stacks(d), 2);
  EXPECT_EQ(var(b, "bard_attacks_counter"), 3);
}

TEST_F(Bard, RosterDudesHearTheSongBeforeSummonsAndNeverHimTheFallenOrEnemies) {
  // Holds one number per distinct pair of summons that heard a song. Three summons give three
  // possible pairs; with even picks, all eight rounds would agree about once in 2187 runs.
  std::set<int> summons_chosen;
  for (int round = 0; round < 8; ++round) {
    const double y = round * 1000;
    const o_combatant& b = bard(0, y);
    std::vector<o_combatant*> roster = {&dude(100, y), &dude(200, y)};
    std::vector<o_combatant*> summons = {&summon(300, y), &summon(400, y), &summon(500, y)};
    o_combatant& fallen = dude(600, y);
    fallen.alive = false;
    o_combatant& enemy = foe(700, y);
    song(b);
    EXPECT_EQ(stacks(b), 0);
    EXPECT_EQ(stacks(fallen), 0);
    EXPECT_EQ(stacks(enemy), 0);
    for (const o_combatant* r : roster) EXPECT_EQ(stacks(*r), 1);
    int heard = 0, mask = 0;
    for (size_t i = 0; i < summons.size(); ++i) {
      heard += stacks(*summons[i]) == 1;
      // Bit i stands for summon i, so the first and the third hearing the song give 1 + 4 = 5.
      if (stacks(*summons[i]) == 1) mask |= 1 << i;
    }
    // The song reaches four dudes; the two roster dudes take the first places and leave two for
    // the three summons.
    EXPECT_EQ(heard, 2);
    summons_chosen.insert(mask);
    // Later rounds' songs would find these: take them off the field.
    for (o_combatant* f : roster) instance_destroy(f->id.value());
    for (o_combatant* f : summons) instance_destroy(f->id.value());
    instance_destroy(fallen.id.value());
    instance_destroy(enemy.id.value());
    instance_destroy(b.id.value());
  }
  EXPECT_GT(summons_chosen.size(), 1u);  // the summons are picked at random
}

TEST_F(Bard, SongsStackUpToTheCapAndTheGuitarPickRaisesBoth) {
  // reached is how many dudes hear the first song, cap the stacks each holds after many songs.
  struct Case {
    bool pick;
    double reached, cap;
  };
  for (const Case c : {Case{false, 4, 4}, Case{true, 5, 8}}) {
    SCOPED_TRACE(c.pick);
    RELICS_OWNED = struct_create();
    if (c.pick) own("r_guitar_pick");
    const double y = c.pick ? 2000 : 0;
    const o_combatant& b = bard(0, y);
    std::vector<o_combatant*> dudes;
    // Six dudes are more than either song can reach, so the count of hearers shows the song's own
    // limit, 4 or 5, and not a shortage of dudes.
    for (int i = 0; i < 6; ++i) dudes.push_back(&dude(100 + 100 * i, y));
    song(b);
    int heard = 0;
    for (const o_combatant* d : dudes) heard += stacks(*d) > 0;
    EXPECT_EQ(heard, c.reached);
    // With the first song this makes 21. Four hearers each time give 84 stacks over six dudes, 14
    // apiece on average against a cap of 4; with the pick it is 105, or 17.5 against 8. The
    // hearers have to change from song to song, or some dude would stay below the cap.
    for (int i = 0; i < 20; ++i) song(b);
    for (const o_combatant* d : dudes) EXPECT_EQ(stacks(*d), c.cap);
    for (o_combatant* d : dudes) instance_destroy(d->id.value());
    instance_destroy(b.id.value());
  }
}

TEST_F(Bard, TwoBardsBuildOneSongBuffOnTheSameDude) {
  const o_combatant& a = bard(0);
  const o_combatant& b = bard(0, 500);
  const o_combatant& d = dude(200);
  // Each bard's only other hearers are the other bard and the dude.
  song(a);
  // Both bards' buffs carry the id bard_song, so one song from each makes 2 stacks of a single
  // buff. Four more would make 6, which the cap cuts to 4.
  song(b);
  EXPECT_EQ(stacks(d), 2);
  for (int i = 0; i < 4; ++i) song(a);
  EXPECT_EQ(stacks(d), 4);  // one buff, capped at 4
}

TEST_F(Bard, TheTuningForkRewardsOnlyADudeAlreadyAtFullStacks) {
  own("r_tuning_fork");
  // The relic's buff_struct is empty at registration and filled by this hook, so the hook has to
  // run before the struct is read or a song is played.
  relic_hook("r_tuning_fork", "on_round_start")();
  const Value fork = relic_get_variables("r_tuning_fork")["buff_struct"];
  EXPECT_EQ(fork["id"], Value("r_tuning_fork"));
  EXPECT_EQ(fork["stack_max"], Value(1));
  EXPECT_EQ(fork["duration"], Value(2));
  EXPECT_DOUBLE_EQ(real(fork["stats"]["damage"]), 0.2);
  const o_combatant& b = bard();
  const o_combatant& d = dude(200);
  for (int i = 0; i < 3; ++i) song(b);
  EXPECT_EQ(stacks(d, "r_tuning_fork"), 0);
  song(b);  // the song that fills the stacks gives no bonus
  EXPECT_EQ(stacks(d), 4);
  EXPECT_EQ(stacks(d, "r_tuning_fork"), 0);
  // The fifth song is the first to find the dude at 4 stacks and gives the bonus. The sixth finds
  // him there again, but the bonus has a maximum of one stack.
  song(b);
  song(b);
  EXPECT_EQ(stacks(d, "r_tuning_fork"), 1);
  EXPECT_EQ(stacks(d), 4);
}

TEST_F(Bard, TheAmpChargesTwiceHisDpsAndSplitsItAtTheNextTick) {
  own("r_overcharged_amp");
  o_combatant& b = bard();
  b.dps_realtime = 50;
  o_combatant& e1 = foe(100, 0);
  o_combatant& e2 = foe(-100, 0);
  foe(2000, 0);  // beyond the reach of 400
  song(b);
  EXPECT_DOUBLE_EQ(var(b, "amp_damage"), 100);
  // With 0.1 seconds to pass, the timer goes from 0.05 to -0.05, and adding the interval of 0.2
  // gives 0.15. Resetting it to a full 0.2 would lose the 0.05 of overshoot.
  variable_instance_set(b.id.value(), "amp_interval_timer", 0.05);
  SLOMO_SECONDS = 0.1;
  hits.clear();
  hook(b, "on_step");
  EXPECT_DOUBLE_EQ(var(b, "amp_interval_timer"), 0.15);  // the tick keeps its phase
  EXPECT_EQ(var(b, "amp_damage"), 0);
  ASSERT_EQ(hits.size(), 2u);
  std::set<double> targets;
  for (const auto& h : hits) {
    // The charge of 100 is shared among the enemies actually hit: two are in reach, so each takes
    // 50, although the relic allows three.
    EXPECT_NEAR(h.damage, 50, 1e-9);
    EXPECT_EQ(h.relic_id, Value("r_overcharged_amp"));
    targets.insert(real(h.target));
  }
  EXPECT_EQ(targets, (std::set<double>{real(e1.id.value()), real(e2.id.value())}));
  // The burst is not a direct attack: it never advances the counter.
  EXPECT_EQ(var(b, "bard_attacks_counter"), 0);
  // Without a charge the tick deals nothing.
  hits.clear();
  // Makes the tick fall due again, so that the lack of hits comes from the empty charge and not
  // from the timer.
  variable_instance_set(b.id.value(), "amp_interval_timer", 0.05);
  hook(b, "on_step");
  EXPECT_TRUE(hits.empty());
}

TEST_F(Bard, WithoutTheAmpASongChargesNothing) {
  o_combatant& b = bard();
  // His dps is set so that a charge of 0 can only come from the missing relic, not from twice
  // nothing.
  b.dps_realtime = 50;
  song(b);
  EXPECT_EQ(var(b, "amp_damage"), 0);
}

TEST_F(Bard, TheSongPicturesAreCachedPerStackCountAndFreedOnClear) {
  // The cache outlives a test, so it is cleared first. An entry of -1 means no picture has been
  // drawn for that stack count.
  bard_surfaces_clear();
  for (double i = 0; i < 10; ++i) EXPECT_EQ(BARD_SURFACES.at(i), Value(-1));
  const double three = bard_get_surface(3);
  ASSERT_TRUE(surface_exists(three));
  EXPECT_EQ(bard_get_surface(3), three);     // two dudes at 3 stacks share it
  EXPECT_EQ(surface_get_width(three), 307);  // 0.6 of the aura sprite, whole pixels
  EXPECT_EQ(surface_get_height(three), 307);
  const double none = bard_get_surface(0);
  EXPECT_NE(none, three);
  // A surface lost by the engine is drawn again.
  surface_free(three);
  // The entry for 3 still holds the number of the freed surface and not -1, so the lookup must ask
  // whether the surface exists.
  const double again = bard_get_surface(3);
  EXPECT_TRUE(surface_exists(again));
  bard_surfaces_clear();
  EXPECT_FALSE(surface_exists(again));
  for (double i = 0; i < 10; ++i) EXPECT_EQ(BARD_SURFACES.at(i), Value(-1));
  EXPECT_TRUE(surface_exists(bard_get_surface(3)));
}

TEST_F(Bard, HisSevenRelicsAskForABardAndHoldTheirNumbers) {
  const char* order[] = {"r_bass_drum",   "r_metronome", "r_guitar_pick",    "r_dancing_shoes",
                         "r_tuning_fork", "r_requiem",   "r_overcharged_amp"};
  for (const char* id : order) {
    SCOPED_TRACE(id);
    EXPECT_EQ(relic_get(id)["requirements"]["dude_types"], Value("bard"));
    const std::string text = engine::string(loctext("relic_" + std::string(id) + "_desc"));
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    EXPECT_NE(text.find("{variables|"), std::string::npos) << text;
  }
  const Value ids = RELIC_IDS;
  int64_t first = -1;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    if (ids.at(i) == Value("r_bass_drum")) first = i;
  }
  // Stops the test here if the first relic is missing, since the loop below would then start
  // reading at index -1.
  ASSERT_GE(first, 0);
  for (int64_t i = 0; i < 7; ++i) EXPECT_EQ(ids.at(first + i), Value(order[i]));
  EXPECT_DOUBLE_EQ(real(relic_get_variables("r_bass_drum")["evasion_boost"]), 0.02);
  EXPECT_DOUBLE_EQ(real(relic_get_variables("r_metronome")["chance"]), 0.4);
  EXPECT_DOUBLE_EQ(real(relic_get_variables("r_dancing_shoes")["chance"]), 0.5);
  EXPECT_EQ(relic_get_variables("r_requiem")["num_zuvov"], Value(5));
  EXPECT_EQ(relic_get_variables("r_overcharged_amp")["num_enemies"], Value(3));
  // Empty until the fork's round-start hook fills it.
  EXPECT_EQ(struct_names_count(relic_get_variables("r_tuning_fork")["buff_struct"]), 0);
}

TEST_F(Bard, TheMetronomeGivesATenthOfHisMaximumAsTemporaryHealth) {
  o_combatant& b = bard();
  // A round maximum makes the expected tenth 50.
  b.combatant_struct["stats"].set("hpmax", 500);
  const Value evade = struct_create({{"target", b.id.value()}});
  // A chance of 0 and then of 1 settles the roll both ways, so the test does not hang on the
  // random seed.
  tune("r_metronome", "chance", 0);
  relic_hook("r_metronome", "on_evade_bard")(evade);
  EXPECT_EQ(combatant_get_temp_hp_value(b.combatant_id), 0);
  tune("r_metronome", "chance", 1);
  relic_hook("r_metronome", "on_evade_bard")(evade);
  EXPECT_NEAR(combatant_get_temp_hp_value(b.combatant_id), 50, 1e-9);
  EXPECT_TRUE(entity_has_buff(b.combatant_id, "r_metronome"));
}

TEST_F(Bard, TheDancingShoesPlayAWholeSongWithoutTouchingTheCounter) {
  // The amp is owned so that its charge, twice 50, shows that the shoes play the full song and do
  // not merely hand out stacks.
  own("r_overcharged_amp");
  o_combatant& b = bard();
  b.dps_realtime = 50;
  const o_combatant& d = dude(200);
  direct(b);
  direct(b);
  const Value evade = struct_create({{"target", b.id.value()}});
  tune("r_dancing_shoes", "chance", 0);
  relic_hook("r_dancing_shoes", "on_evade_bard")(evade);
  EXPECT_EQ(stacks(d), 0);
  tune("r_dancing_shoes", "chance", 1);
  relic_hook("r_dancing_shoes", "on_evade_bard")(evade);
  EXPECT_EQ(stacks(d), 1);
  EXPECT_DOUBLE_EQ(var(b, "amp_damage"), 100);
  // Two attacks were counted before the evade. A song played through the counter would have set it
  // back to 0.
  EXPECT_EQ(var(b, "bard_attacks_counter"), 2);
}

TEST_F(Bard, TheShoesAndTheForkChangeTheBardsTemplate) {
  const Value sheet = struct_get(STAT_TEMPLATES, "bard");
  ASSERT_TRUE(sheet.is_struct_value());
  const Value stats = sheet["stats"];
  // The numbers are copied out first because the hooks change the sheet in place, and stats refers
  // to that same sheet.
  const double hpmax = real(stats["hpmax"]), evasion = real(stats["evasion"]),
               attack_speed = real(stats["attack_speed"]);
  relic_hook("r_dancing_shoes", "on_stat_refresh_bard")(sheet);
  relic_hook("r_tuning_fork", "on_stat_refresh_bard")(sheet);
  EXPECT_NEAR(real(stats["hpmax"]), hpmax * 1.2, 1e-9);
  // The relic takes a tenth off the chance of being hit instead of adding to evasion: 0.1 would
  // become 1 - 0.9 * 0.9 = 0.19, not 0.2.
  EXPECT_NEAR(real(stats["evasion"]), 1 - (1 - evasion) * 0.9, 1e-9);
  EXPECT_NEAR(real(stats["attack_speed"]), attack_speed * 1.3, 1e-9);
}

struct RequiemCase {
  const char* name;
  int bards, regular, temporary;
  int buffed_regular, buffed_temporary;  // bards counted with the regular dudes
};

TEST_F(Bard, TheRequiemReachesFiveDudesPerLivingBardRegularDudesFirst) {
  own("r_requiem");
  // One bard reaches five: himself, two dudes and two of the four summons. Two bards reach ten:
  // all eight in the second case, ten of twelve in the third. With no bard the reach is 0.
  const RequiemCase cases[] = {
      {"one bard, two dudes, four summons", 1, 2, 4, 3, 2},
      {"two bards among eight dudes", 2, 6, 0, 8, 0},
      {"two bards, ten dudes", 2, 10, 0, 10, 0},
      {"no bard", 0, 3, 2, 0, 0},
  };
  double y = 0;
  for (const RequiemCase& c : cases) {
    SCOPED_TRACE(c.name);
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    y += 1000;
    std::vector<o_combatant*> regular, temporary;
    for (int i = 0; i < c.bards; ++i) regular.push_back(&bard(100 * i, y));
    for (int i = 0; i < c.regular; ++i) regular.push_back(&dude(300 + 100 * i, y));
    for (int i = 0; i < c.temporary; ++i) temporary.push_back(&summon(1500 + 100 * i, y));
    o_combatant& fallen = dude(-300, y);
    fallen.alive = false;
    relic_hook("r_requiem", "on_knockout")(fallen.id.value());
    int r = 0, t = 0;
    for (const o_combatant* f : regular) r += entity_has_buff(f->combatant_id, "r_requiem");
    for (const o_combatant* f : temporary) t += entity_has_buff(f->combatant_id, "r_requiem");
    EXPECT_EQ(r, c.buffed_regular);
    EXPECT_EQ(t, c.buffed_temporary);
    EXPECT_FALSE(entity_has_buff(fallen.combatant_id, "r_requiem"));
    // A knock-out flashes the relic once however many dudes it buffs, and not at all when it buffs
    // nobody.
    EXPECT_EQ(flashes("r_requiem"), c.buffed_regular + c.buffed_temporary > 0 ? 1 : 0);
    // A second knock-out reaches only the dudes without the buff.
    if (c.bards == 1) {
      o_combatant& late = dude(3000, y);
      relic_hook("r_requiem", "on_knockout")(fallen.id.value());
      EXPECT_TRUE(entity_has_buff(late.combatant_id, "r_requiem"));
      // Counted afresh, because the loop below goes over all the summons again, including the two
      // buffed before.
      t = 0;
      for (const o_combatant* f : temporary) t += entity_has_buff(f->combatant_id, "r_requiem");
      EXPECT_EQ(t, 4);  // the rest of the summons, four in all
      regular.push_back(&late);
    }
    // The dudes stay on the field, so they are marked as fallen. Left alive, the bards of earlier
    // cases would raise the reach of the next one, and the case without a bard would find five.
    for (o_combatant* f : regular) {
      buff_remove_all_with_id(f->combatant_id, "r_requiem");
      f->alive = false;
    }
    for (o_combatant* f : temporary) {
      buff_remove_all_with_id(f->combatant_id, "r_requiem");
      f->alive = false;
    }
  }
}

TEST_F(Bard, TheRequiemIsSilentWhileEveryBardIsDown) {
  own("r_requiem");
  o_combatant& b = bard();
  const o_combatant& d = dude(200);
  // He is the only bard, so his own knock-out leaves none alive and the reach is 0, even though
  // his instance still exists.
  b.alive = false;
  relic_hook("r_requiem", "on_knockout")(b.id.value());
  EXPECT_FALSE(entity_has_buff(d.combatant_id, "r_requiem"));
  EXPECT_EQ(flashes("r_requiem"), 0);
}

}  // namespace
