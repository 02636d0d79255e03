/*
 * Turns a bard's direct hits into songs, and songs into buffs on other dudes plus, with one relic,
 * stored area damage. bard_setup writes the limits, the counters and a ready-made buff onto the
 * fighter, and the hit hook, the step hook and bard_play_song work from those fields, so set-up
 * has to come first. Relics join in three ways: some are read during set-up, some are looked up
 * while a song plays, and some bring hooks of their own. Those hooks work on the relic's own
 * variables and, to start a song, make the bard self. The pictures for the stack counts are drawn
 * on demand and kept in BARD_SURFACES.
 */
#include "src/zuvov/bard.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/assets/stand_ins.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combat_stat.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/eff_bard_song.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/sprite_functions.h"
#include "src/graphics/surface_utilities.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// The relic ids are spelled out again as literals in init_bard_relics, and both spellings must
// match or the ownership checks miss the relic. kSongBuff is the id the song's buff is applied
// under and also the one its stacks are counted by.
const Value kBard("bard");
const Value kSongBuff("bard_song");
const Value kGuitarPick("r_guitar_pick");
const Value kTuningFork("r_tuning_fork");
const Value kBassDrum("r_bass_drum");
const Value kAmp("r_overcharged_amp");
const Value kRequiem("r_requiem");
const Value kSongSound("sfx_combat_bard_song");
const Value kMetronome("r_metronome");
const Value kDancingShoes("r_dancing_shoes");

// bard_setup copies this onto the fighter, and bard_step reads the copy, so a changed value
// reaches a bard at his next set-up.
constexpr double kAmpInterval = 0.2;   // seconds between the amplifier's discharges
constexpr double kAmpRadius = 400;     // reach of a discharge around the bard
constexpr double kSurfaceScale = 0.6;  // the song picture against the aura sprite
// Ring i is drawn at 1 - 0.06 * i of the base, so the ninth ring (i = 8) still has 0.52 of it. The
// factor would turn negative from i = 17.
constexpr double kRingStep = 0.06;     // each further ring this much of the base scale smaller

// Reads the first entry of the registered type's synergies, so init_bard_dude must have run and
// the song must stay at index 0.
Value song_variables() { return dude_type_get(kBard)["synergies"].at(0)["variables"]; }

// A relic's variable while the relic is owned, else 0.
double owned_variable(const Value& relic, const char* name) {
  // The relic's variables are looked up only once ownership is confirmed. The 0 lets bard_setup
  // add the result without a case for a missing relic.
  return relic_owned(relic) ? real(relic_get_variables(relic)[name]) : 0;
}

// Fixes the song's numbers for this fighter: the ability's values plus those of the relics owned
// at this moment. A Guitar Pick, Tuning Fork or Bass Drum gained later counts from the next set-up
// on, whereas the Amp and the Tuning Fork's own buff are looked up at each song.
Value bard_setup(const Value&, Args) {
  auto* self = self_instance_as<o_combatant>("bard_setup");
  if (!self) return undefined;
  const Value v = song_variables();
  self->set("bard_attacks_counter", 0);
  // With the Guitar Pick this is 4 + 1 = 5 hearers, without it 4. bard_play_song lowers it further
  // when fewer dudes are available.
  self->set("bard_song_num_zuvov",
            real(v["song_num_zuvov"]) + owned_variable(kGuitarPick, "additional_zuvov"));
  self->set("bard_attacks_max", v["attacks_needed"]);
  // The same figure goes into the fighter's field, which the Tuning Fork's test uses, and into the
  // buff's stack_max. They have to agree for "full stacks" to mean the same in both: 4, or 4 + 4 =
  // 8 with the Guitar Pick.
  const double max_stacks =
      real(v["max_stacks"]) + owned_variable(kGuitarPick, "additional_stacks");
  self->set("bard_max_stacks", max_stacks);
  self->set("amp_interval", kAmpInterval);
  // A random starting point within the interval spreads the discharges of several bards over
  // different steps.
  self->set("amp_interval_timer", random(kAmpInterval));
  self->set("amp_damage", 0);
  // These are the values for one stack. Evasion is 0 without the Bass Drum, so the buff has the
  // same three stats in either case.
  const Value stats = struct_create({{"damage", v["damage_per_stack"]},
                                     {"speed", v["speed_per_stack"]},
                                     {"evasion", owned_variable(kBassDrum, "evasion_boost")}});
  // Made once per set-up and handed to buff_apply for each hearer of each song. The duration is 4
  // seconds, or 4 + 2 = 6 with the Tuning Fork.
  self->set(
      "buff_struct",
      struct_create({{"id", kSongBuff},
                     {"name", Value(dude_synergy_get_name(kBard))},
                     {"icon", dude_type_get_icon(kBard)},
                     {"dude_synergy", kBard},
                     {"duration", real(v["duration"]) + owned_variable(kTuningFork, "duration")},
                     {"stack_max", max_stacks},
                     {"effect_object", eff_bard_song_object()},
                     {"stats", stats}}));
  return undefined;
}

// Counts the hits flagged direct_attack and plays a song when the count reaches the limit. Damage
// without that flag leaves the counter alone. With a limit of 4, hits one to three only store 1, 2
// and 3, and the fourth stores 0 and plays.
Value bard_deal_damage(const Value&, Args args) {
  auto* self = self_instance_as<o_combatant>("bard_deal_damage");
  if (!self || args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  const double counter = real(self->get("bard_attacks_counter")) + 1;
  const double needed = real(self->get("bard_attacks_max"));
  if (!real_ge(counter, needed)) {
    self->set("bard_attacks_counter", counter);
    return undefined;
  }
  // Subtracting the limit, instead of setting 0, keeps any surplus for the next song. The counter
  // is stored before the song starts, so whatever the song sets off already finds the new count.
  self->set("bard_attacks_counter", counter - needed);
  combatant_sound_play(kSongSound, undefined);
  bard_play_song();
  return undefined;
}

// The amplifier: what the songs charged goes out as one split burst at each tick.
Value bard_step(const Value&, Args) {
  auto* self = self_instance_as<o_combatant>("bard_step");
  if (!self) return undefined;
  // The timer runs on whether or not a charge is waiting, so a song's charge goes out at the next
  // tick, not at the moment of the song.
  double timer = real(self->get("amp_interval_timer")) - real(SLOMO_SECONDS);
  if (real_le(timer, 0)) {
    // Adding the interval to the remainder keeps the average rhythm: a timer of 0.01 after a step
    // of 0.016 stands at -0.006 and becomes 0.194. One step makes at most one discharge. After a
    // very long step the timer may still be below 0, and the following step then fires again.
    timer += real(self->get("amp_interval"));
    const Value charge = self->get("amp_damage");
    // Without the Overcharged Amp the charge stays at the 0 from set-up, so this test also keeps
    // the relic's variables from being read needlessly.
    if (real_gt(real(charge), 0)) {
      const Value amp = relic_get_variables(kAmp);
      deal_aoe_damage(self->id.value(), charge, self->x, self->y, kAmpRadius, -1, undefined, kAmp,
                      undefined, true, amp["num_enemies"]);
      self->set("amp_damage", 0);
    }
  }
  self->set("amp_interval_timer", timer);
  return undefined;
}

// Builds the song's record for the type. The numbered placeholders take the keywords passed along
// here, while those of the form {variables|name} refer to the struct below. bard_setup reads the
// same names, so renaming a variable means changing the text, the struct and the set-up together.
Value song_ability() {
  const std::string description = engine::string(
      "Every {variables|attacks_needed} times he deals {0}, the {1} plays a Song that inspires "
      "{variables|song_num_zuvov} random Zarav, granting {variables|speed_per_stack|percent} {2} "
      "and {3} for {variables|duration} seconds. This effect stacks up to "
      "{variables|max_stacks} times.",
      keyword("Direct Damage"), keyword_variable("Bard Dude"), keyword_stat("damage"),
      keyword_stat("speed"));
  return struct_create(
      {{"name", "Four Chord Song"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("damage"), Value("speed")})},
       {"variables", struct_create({{"attacks_needed", 4},
                                    {"song_num_zuvov", 4},
                                    {"damage_per_stack", 0.04},
                                    {"speed_per_stack", 0.04},
                                    {"duration", 4},
                                    {"max_stacks", 4}})},
       {"description", Value(description)}});
}

// --- relics -------------------------------------------------------------------------------

Value metronome_evade(const Value& self, Args args) {
  // Here self is the relic, not the bard: the evading bard arrives as the event's target.
  const Value v = self["variables"];
  if (args.empty() || !random_roll(v["chance"])) return undefined;
  const o_combatant* bard = combatant_instance(args[0]["target"]);
  if (!bard) return undefined;
  // A tenth of the bard's maximum HP: with hpmax 200 he gets 20 temporary health for 2 seconds.
  const double amount =
      real(bard->combatant_struct["stats"]["hpmax"]) * real(v["temp_health_percent"]);
  buff_apply_temp_health(bard->combatant_id, kMetronome, amount, v["temp_health_duration"],
                         bard->type, kMetronome);
  return undefined;
}

// The argument is the stat template being refreshed, and the bonuses go into that template, not
// onto the living fighter.
Value dancing_shoes_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  stat_template_stat_change(args[0], "hpmax", v["hpmax_increase"]);
  stat_template_stat_change(args[0], "evasion", v["evasion_increase"]);
  return undefined;
}

// The roll comes before the check that the bard still exists. A song won this way leaves
// bard_attacks_counter as it was, so it neither delays nor hastens the next one earned by hits.
Value dancing_shoes_evade(const Value& self, Args args) {
  if (args.empty() || !random_roll(self["variables"]["chance"])) return undefined;
  const Value bard = args[0]["target"];
  if (!combatant_instance(bard)) return undefined;
  // bard_play_song takes its singer from self, and self is the relic in this hook, so the bard has
  // to be made self first.
  with(bard, [] { bard_play_song(); });
  return undefined;
}

// Writes a fresh buff into the relic's own variables, where bard_play_song picks it up. The relic
// is defined with an empty struct there, so this hook must have run before a song hands the buff
// out. stack_max is 1, so the bonus does not pile up.
Value tuning_fork_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", kTuningFork},
                            {"stack_max", 1},
                            {"duration", v["buff_duration"]},
                            {"stats", struct_create({{"damage", v["damage"]}})}}));
  return undefined;
}

Value tuning_fork_refresh(const Value& self, Args args) {
  if (!args.empty())
    stat_template_stat_change(args[0], "attack_speed", self["variables"]["attack_speed"]);
  return undefined;
}

// A knock-out: every living bard on the roster plays a Requiem for up to num_zuvov dudes not
// yet carrying one, regular dudes before summons, each dude at most once.
Value requiem_knockout(const Value& self, Args args) {
  // The knocked-out dude's instance is the argument; once it is gone, no Requiem is played.
  if (args.empty() || !instance_exists(args[0])) return undefined;
  const Value v = self["variables"];
  const Value buff =
      struct_create({{"id", kRequiem},
                     {"duration", v["duration"]},
                     {"stack_max", 1},
                     {"stats", struct_create({{"toughness", v["toughness_boost"]}})}});
  // The lists are filled once and shared by all the bards, and a chosen dude leaves them. That is
  // what keeps two bards from choosing the same one. They are destroyed by hand at the end, so no
  // return may slip in between.
  const Value regular = ds_list_create(), temporaries = ds_list_create();
  // Unlike the song, this also collects bards, so a bard can be a hearer of his own Requiem.
  with(o_dude_object(), [&] {
    const auto* f = self_instance_as<o_combatant>("requiem_knockout");
    if (!f || !f->alive || entity_has_buff(f->combatant_id, kRequiem)) return;
    ds_list_add(f->temporary ? temporaries : regular, f->id.value());
  });
  bool applied = false;
  const Value bards = dude_types_get_dude_ids(array_of({kBard}));
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(bards)); ++i) {
    const Value instance = dude_get(bards.at(i))["instance"];
    const auto* bard = combatant_instance(instance);
    if (!bard || !bard->alive) continue;
    // Worked out anew for each bard from what the earlier ones left: with 7 dudes eligible and
    // num_zuvov 5, the first bard takes 5 and the second 2. The limit also keeps the loop from
    // drawing on two empty lists.
    double n = std::min(real(v["num_zuvov"]),
                        static_cast<double>(ds_list_size(regular) + ds_list_size(temporaries)));
    for (; n > 0; --n) {
      const Value list = ds_list_empty(regular) ? temporaries : regular;
      const Value picked = ds_list_get_random(list);
      ds_list_delete_element(list, picked);
      buff_apply(variable_instance_get(picked, "combatant_id"), buff);
      applied = true;
    }
  }
  ds_list_destroy(regular);
  ds_list_destroy(temporaries);
  // The relic's frame flashes only if somebody received the buff, so a knock-out with no living
  // bard or no eligible dude shows nothing.
  if (applied) gameplay_frame_flash(kRequiem, v["duration"]);
  return undefined;
}

}  // namespace

// The hooks are bound here by their event names, and the song's record is built in the same call.
// The colour is packed with red in the lowest byte: 244 + 162 * 256 + 97 * 65536 = 6398708.
void init_bard_dude() {
  const Value definition = struct_create({{"sprite", dude_body_sprite("bard")},
                                          {"icon", dude_icon_sprite("bard")},
                                          {"color", 6398708},  // red 244, green 162, blue 97
                                          {"tags", array_of({Value("fantasy")})},
                                          {"get_thrown_sound", "sfx_dude_bard_thrown"},
                                          {"recruit_sound", "sfx_dude_bard_recruit"},
                                          {"roles", array_of({Value("aoe"), Value("control")})},
                                          {"size", 1},
                                          {"hpmax", 1.2},
                                          {"attack_speed", 1.2},
                                          {"dps", 1.1},
                                          {"speed", 1.1},
                                          {"evasion", 0.1},
                                          {"synergies", array_of({song_ability()})},
                                          {"on_setup", function_value(bard_setup)},
                                          {"on_deal_damage", function_value(bard_deal_damage)},
                                          {"on_step", function_value(bard_step)}});
  struct_new<DudeType>(kBard, Value("Bard Dude"), definition);
}

// Collects the possible hearers, draws from them at random without putting anyone back, then
// charges the amplifier. It returns at once when self is no combatant.
void bard_play_song() {
  auto* bard = self_instance_as<o_combatant>("bard_play_song");
  if (!bard) return;
  // Taken before the loop below, because inside it self is the dude being visited. The comparison
  // with this id is what keeps the singer out of his own audience.
  const Value me = bard->id.value();
  const double max_stacks = real(bard->get("bard_max_stacks"));
  const Value buff = bard->get("buff_struct");
  // Two lists give the order of preference: summons are drawn only once the roster list is empty.
  const Value roster = ds_list_create(), temporaries = ds_list_create();
  with(o_dude_object(), [&] {
    const auto* f = self_instance_as<o_combatant>("bard_play_song");
    if (!f || f->id.value() == me || !f->alive) return;
    ds_list_add(f->temporary ? temporaries : roster, f->id.value());
  });
  // With 4 hearers wanted, 2 roster dudes and 1 summon, n becomes 3: both roster dudes hear the
  // song, then the summon. With nobody else alive n is 0 and the loop is skipped.
  double n = std::min(real(bard->get("bard_song_num_zuvov")),
                      static_cast<double>(ds_list_size(roster) + ds_list_size(temporaries)));
  const bool fork = relic_owned(kTuningFork);
  for (; n > 0; --n) {
    const Value list = ds_list_empty(roster) ? temporaries : roster;
    const Value target = ds_list_get_random(list);
    // Removing the pick makes each dude hear a song at most once.
    ds_list_delete_element(list, target);
    const Value id = variable_instance_get(target, "combatant_id");
    // The stacks are counted before this song adds its own. With a cap of 4, a dude at 3 stacks
    // reaches 4 now without the Tuning Fork's bonus and gets it from the next song, if he still
    // has all 4 then.
    if (fork && real_ge(real(entity_get_buff_stacks(id, kSongBuff)), max_stacks)) {
      buff_apply(id, relic_get_variables(kTuningFork)["buff_struct"]);
    }
    buff_apply(id, buff);
  }
  ds_list_destroy(roster);
  ds_list_destroy(temporaries);
  // The charge adds up until bard_step sends it out: at a real-time DPS of 50 a song adds 100, and
  // two songs between ticks add 200. It is added even when the song found no hearer.
  if (relic_owned(kAmp)) {
    bard->set("amp_damage",
              real(bard->get("amp_damage")) +
                  bard->dps_realtime * real(relic_get_variables(kAmp)["damage_percent"]));
  }
}

// Defines the relics together with their texts, variables and hooks. A hook name ending in the
// type's id, such as on_evade_bard, belongs to bards, while on_knockout and on_round_start name no
// type.
void init_bard_relics() {
  const std::string possessive = keyword_variable(dude_type_get_name(kBard) + "'s");
  const std::string dude = keyword_dude(kBard);
  const std::string song = keyword_ability(kBard);
  const Value requirement = class_relic_requirements("bard");
  // The four relics that look their icon up by name fall back on pictures that serve elsewhere:
  // the Bass Drum and the Overcharged Amp on the stand-ins of the cave's Skull Drum and the
  // electrician's Conduit, the Dancing Shoes on the run-speed stat's icon and the Requiem on the
  // icon of the scoreboard's kills.
  const auto named = [](const char* sprite, const Value& fallback) {
    return sprite_fallback(Value(sprite), fallback);
  };
  // No hooks: bard_setup reads evasion_boost by name and puts it into the song's buff. At 0.02 per
  // stack, 4 stacks make 0.08 and the Guitar Pick's 8 make 0.16.
  class_relic_define(
      "r_bass_drum", "Bass Drum",
      engine::string("The {0} {1} inspires your Zarav to dance, granting "
                     "{variables|evasion_boost|percent} {2} per stack.",
                     possessive, song, keyword_stat("evasion")),
      named("sp_relic_bass_drum", asset_get_index(assets_relic_fallback_name("r_skull_drum"))),
      {"bard", "evasion"}, requirement, struct_create({{"evasion_boost", 0.02}}));
  class_relic_define(
      "r_metronome", "Metronome",
      engine::string("When the {0} {1}, he has a {variables|chance|percent} chance to gain {2} "
                     "for {variables|temp_health_duration} seconds equal to "
                     "{variables|temp_health_percent|percent} of his {3}.",
                     dude, keyword("Evades"), keyword("Temporary Health"), keyword_stat("hpmax")),
      relic_set_own_icon("r_metronome"), {"gt_temphealth", "evasion", "hpmax"}, requirement,
      struct_create({{"chance", 0.4}, {"temp_health_duration", 2}, {"temp_health_percent", 0.1}}),
      {{"on_evade_bard", function_value(metronome_evade)}});
  // Also without hooks, since bard_setup adds both variables to the song's limits. Raising
  // additional_stacks so far that the cap passes 9 would leave BARD_SURFACES, which has slots for
  // 0 to 9.
  class_relic_define(
      "r_guitar_pick", "Guitar Pick",
      engine::string("The {0} {1} can stack {variables|additional_stacks} more times, and it "
                     "affects {variables|additional_zuvov} more Dude.",
                     possessive, song),
      relic_set_own_icon("r_guitar_pick"), {"bard"}, requirement,
      struct_create({{"additional_stacks", 4}, {"additional_zuvov", 1}}));
  // The fallback icon is read straight from the "speed" stat's record, so that stat must be
  // registered before this runs.
  class_relic_define(
      "r_dancing_shoes", "Dancing Shoes",
      engine::string("The {0} gains {variables|hpmax_increase|percent} {1} and "
                     "{variables|evasion_increase|percent} {2}, and he has a "
                     "{variables|chance|percent} chance to play his {3} whenever he {4}.",
                     dude, keyword_stat("hpmax"), keyword_stat("evasion"), song, keyword("Evades")),
      named("sp_relic_dancing_shoes", stat_find("speed")->icon), {"bard", "hpmax", "evasion"},
      requirement,
      struct_create({{"chance", 0.5}, {"hpmax_increase", 0.2}, {"evasion_increase", 0.1}}),
      {{"on_stat_refresh_bard", function_value(dancing_shoes_refresh)},
       {"on_evade_bard", function_value(dancing_shoes_evade)}});
  // Two durations are kept apart here: duration lengthens the song's buff and is read at set-up,
  // while buff_duration is the length of the bonus for hearers at full stacks.
  class_relic_define(
      "r_tuning_fork", "Tuning Fork",
      engine::string("The {0} gains {variables|attack_speed|percent} {1}, and his {2} lasts for "
                     "{variables|duration} more seconds. Any Dude who hears the {3} while at "
                     "full stacks gains {variables|damage|percent} {4} for "
                     "{variables|buff_duration} seconds.",
                     dude, keyword_stat("attack_speed"), song, song, keyword_stat("damage")),
      relic_set_own_icon("r_tuning_fork"), {"bard", "attack_speed", "damage"}, requirement,
      struct_create({{"duration", 2},
                     {"attack_speed", 0.3},
                     {"damage", 0.2},
                     {"buff_duration", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(tuning_fork_round_start)},
       {"on_stat_refresh_bard", function_value(tuning_fork_refresh)}});
  class_relic_define(
      "r_requiem", "Requiem",
      engine::string("When any Dude gets {0}, the {1} plays a Requiem, granting "
                     "{variables|toughness_boost|percent} {2} to {variables|num_zuvov} random "
                     "Zarav for {variables|duration} seconds.",
                     keyword("Knocked Out"), dude, keyword_stat("toughness")),
      named("sp_relic_requiem", assets_sprite_find("sp_scoreboard_stat_kills")),
      {"gt_knocked_out", "toughness"}, requirement,
      struct_create({{"num_zuvov", 5}, {"toughness_boost", 0.2}, {"duration", 4}}),
      {{"on_knockout", function_value(requiem_knockout)}});
  // No hooks either: bard_play_song reads damage_percent when it charges, and bard_step reads
  // num_enemies when it discharges.
  class_relic_define(
      "r_overcharged_amp", "Overcharged Amp",
      engine::string("The {0} {1} deals damage for {variables|damage_percent|percent} of his "
                     "{2}, split between {variables|num_enemies} nearby enemies.",
                     possessive, song, keyword_stat("dps")),
      named("sp_relic_overcharged_amp", asset_get_index(assets_relic_fallback_name("r_conduit"))),
      {"bard", "dps"}, requirement, struct_create({{"damage_percent", 2}, {"num_enemies", 3}}));
}

// Returns the kept picture if its surface still exists and otherwise draws it anew, because
// surfaces can be lost while the game runs. The count is used directly as an index, so it must lie
// between 0 and 9; the present caps of 4 and 8 do.
double bard_get_surface(const Value& stacks) {
  const double n = real(stacks);
  const double kept = real(BARD_SURFACES.at(n));
  if (surface_exists(kept)) return kept;
  const Value aura = assets_sprite_find("sp_song_aura");
  // The surface and the rings use the same scale, so the first and largest ring is exactly as big
  // as the surface.
  const double w = sprite_get_width(aura) * kSurfaceScale;
  const double h = sprite_get_height(aura) * kSurfaceScale;
  const double surface = surface_create(w, h);
  array_set(BARD_SURFACES, n, surface);
  surface_set_target(surface);
  // Black adds nothing in additive blending, so the clear gives the rings a neutral ground to
  // build up on. For 0 stacks the picture stays plain black.
  draw_clear_alpha(c_black, 1);
  blend_additive();
  for (double i = 0; i < n; ++i) {
    // The third ring, i = 2, comes out at (1 - 0.12) * 0.6 = 0.528.
    const double s = (1 - kRingStep * i) * kSurfaceScale;
    draw_sprite_ext(aura, 0, w * 0.5, h * 0.5, s, s, 0, c_white, 1);
  }
  // Blend mode and render target are global drawing state. Without these two resets whatever is
  // drawn next would be blended additively and land on this surface.
  blend_normal();
  surface_reset_target();
  return surface;
}

// Each slot takes back what surface_purge returns in place of the old handle, and bard_get_surface
// tests that value before using it.
void bard_surfaces_clear() {
  for (double i = 0; i < array_length(BARD_SURFACES); ++i) {
    array_set(BARD_SURFACES, i, surface_purge(BARD_SURFACES.at(i)));
  }
}

}  // namespace skirmada
