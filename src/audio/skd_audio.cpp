/*
 * Holds the balance of the game's sounds as tables and writes it into the sound library once at
 * start-up. init_skd_audio sets up the bus and the falloff, gives whole groups their values, then
 * walks the tables and hands each id with its row's value to a library setter. The tempos skip the
 * setters and go into MUSIC_BPM. Retuning a sound means moving its id to another row or changing
 * the row's value, with no change to the code below the tables.
 */
#include "src/audio/skd_audio.h"

#include <initializer_list>

#include "engine/audio/audio.h"
#include "src/audio/skd_sound_groups.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_group_settings.h"
#include "src/audio/sonavel/sonavel_sound.h"

namespace skirmada {

using namespace engine;

namespace {

// One value shared by a list of ids. The list does not own its strings' array: that array lives as
// long as the tables because the rows are written in place at namespace scope. A Row filled from a
// temporary list would be left pointing at a dead array.
struct Row {
  double value;
  std::initializer_list<const char*> ids;
};

// Gains of single sounds (a factor on the sound's volume).
const Row kGains[] = {
    {0.3, {"snd_brightpickup", "sfx_animal_bigcat_hit"}},
    {0.5, {"sfx_explode_small_flesh"}},
    {0.6, {"sfx_static_proc", "sfx_vevizodaz_mortar_shoot", "sfx_animal_bear_thrown"}},
    {0.7, {"sfx_animal_badger_thrown"}},
    {0.75, {"sfx_dude_ranger_arrow"}},
    {0.8,
     {"sfx_combat_raven_peck", "sfx_animal_raven_thrown", "sfx_animal_wolf_thrown",
      "sfx_animal_alpha_wolf_thrown", "sfx_animal_falcon_thrown", "sfx_animal_ram_thrown",
      "sfx_dude_western_thrown", "sfx_trooper_orbital_strike", "sfx_mutant_ball_burst",
      "sfx_dude_trooper_thrown", "sfx_dude_trooper_recruit", "snd_qlory_jingle"}},
    {0.9, {"sfx_dude_cleric_thrown", "sfx_dude_cleric_recruit"}},
    {1.0,
     {"sfx_combat_poof_large", "sfx_combat_construction_hammer_impact",
      "sfx_vevizodaz_mortar_explode", "sfx_dude_cave_thrown", "sfx_dude_cave_recruit",
      "sfx_dude_ranger_recruit", "sfx_consumable_strange_spores", "sfx_combat_relic_living_will"}},
    {1.2,
     {"sfx_dude_skele_thrown", "sfx_dude_samurai_thrown", "sfx_dude_franken_thrown",
      "sfx_dude_franken_recruit", "sfx_dude_viking_thrown", "sfx_dude_medic_thrown",
      "sfx_dude_spartan_thrown", "sfx_dude_construction_thrown", "sfx_dude_agent_thrown",
      "sfx_cowboy_lasso_pull", "sfx_dude_chef_thrown", "sfx_dude_chef_recruit",
      "sfx_dude_mutant_thrown", "sfx_willing_flesh_begin", "sfx_nuclear_explosion"}},
    {1.3,
     {"sfx_cowboy_lasso_cast", "sfx_warp_deck_teleport", "sfx_combat_pocket_obelisk_teleport",
      "sfx_combat_quantum_teleport"}},
    {1.4,
     {"sfx_combat_stun_recover", "sfx_combat_unicorn_starburst_launch",
      "sfx_combat_unicorn_starburst_explode", "sfx_ui_merchant_show", "sfx_ui_merchant_hide",
      "sfx_animal_lil_duck_thrown", "sfx_animal_mallard_duck_thrown",
      "sfx_animal_horsesized_duck_thrown", "sfx_animal_hippo_thrown", "sfx_animal_elephant_thrown",
      "sfx_animal_crocodile_thrown", "sfx_animal_rhino_thrown", "sfx_animal_moose_thrown",
      "sfx_animal_kangaroo_thrown", "sfx_animal_cassowary_thrown", "sfx_combat_ghost_ethereal",
      "sfx_combat_samurai_dash", "sfx_dude_mummy_thrown"}},
    {1.5,
     {"sfx_combat_horse_hit",
      "sfx_combat_shuriken_throw",
      "sfx_combat_vevizodaz_bite",
      "sfx_vozezer_nova",
      "sfx_vozezer_teleport",
      "sfx_vozezer_gust",
      "sfx_explosion_cavitation",
      "sfx_animal_bigcat_thrown",
      "sfx_animal_bigcat_large_thrown",
      "sfx_animal_bigcat_tiger_thrown",
      "sfx_animal_bigcat_lion_thrown",
      "sfx_animal_bigcat_sabertooth_thrown",
      "sfx_animal_porcupine_thrown",
      "sfx_dude_necro_thrown",
      "sfx_dude_necro_recruit",
      "sfx_dude_bard_thrown",
      "sfx_dude_bard_recruit",
      "sfx_dude_zombie_thrown",
      "sfx_dude_zombie_recruit",
      "sfx_dude_ranger_thrown",
      "sfx_consumable_lightning_strike",
      "sfx_consumable_lightning_thunder",
      "sfx_consumable_strange_spores_tick",
      "sfx_consumable_meteor_hit"}},
    {1.6, {"sfx_combat_dark_wand"}},
    {1.75,
     {"sfx_consumable_dude_juice", "sfx_consumable_health_potion",
      "sfx_combat_relic_half_full_glass", "sfx_combat_relic_smelling_salts"}},
    {2.0,
     {"sfx_ui_ricochet", "sfx_ui_collectible_end", "sfx_combat_bee_hit",
      "sfx_vevizodaz_train_start", "sfx_vevizodaz_train_loop", "sfx_combat_hippo_mud_splat",
      "sfx_animal_bee_thrown", "sfx_animal_big_bee_thrown", "sfx_animal_snapping_turtle_thrown",
      "sfx_dude_warlock_thrown", "sfx_dude_warlock_recruit", "sfx_combat_wizard_cast_fireball",
      "sfx_combat_fireball_explode", "sfx_combat_bard_song", "sfx_combat_life_insurance_payout",
      "sfx_combat_clerical_error"}},
    {2.5,
     {"sfx_combat_zombie_explode", "sfx_combat_shotgun_turtle_blast", "sfx_combat_holy_symbol"}},
    {3.0,
     {"sfx_ui_collectible_discover", "sfx_ui_collectible_silver", "sfx_dude_paladin_thrown",
      "sfx_dude_paladin_recruit", "sfx_dude_wizard_thrown", "sfx_dude_wizard_recruit",
      "sfx_combat_ohdang_button"}},
    {4.0, {"sfx_combat_vengeance", "sfx_combat_book_of_life_activate"}},
    {5.0, {"sfx_ui_collectible_gold"}},
};

// Gains of music tracks; the music group's base gain multiplies in as well.
const Row kMusicGains[] = {
    {1.1,
     {"mus_gameplay_fields_battle", "mus_gameplay_fields_ranch", "mus_gameplay_berg_battle",
      "mus_gameplay_berg_ranch"}},
    {1.25,
     {"mus_gameplay_caves_battle", "mus_gameplay_caves_ranch", "mus_victory_loop",
      "mus_victory_intro", "mus_gold_star_victory_loop", "mus_gold_star_victory_intro",
      "mus_loss_loop", "mus_loss_intro", "mus_preboss_gold"}},
    {1.35, {"mus_bossfight"}},
    {1.45, {"mus_bossfight_silver"}},
    {1.65, {"mus_bossfight_gold"}},
    {2.2,
     {"mus_vozezer_chant", "mus_vozezer_chant_ramp", "mus_vozezer_weak", "mus_vozezer_cosmic"}},
};

// The same 0.05 that the combat, zuvov and animals groups receive below, given to these sounds by
// id.
const Row kCooldowns[] = {
    {0.05,
     {"snd_thud_hard", "sfx_impact_bite", "sfx_swing_slap", "sfx_impact_slap",
      "sfx_sluggabun_bite_teeth", "sfx_collect_rise", "sfx_impact_club", "sfx_shmu_bite_hit",
      "sfx_swing_neutral", "sfx_explode_small_flesh", "sfx_vevizodaz_mortar_shoot",
      "sfx_vevizodaz_mortar_explode"}},
};

// Equal to the combat group's gain spread, but set on a single sound.
const Row kGainVariability[] = {{0.25, {"snd_thud_hard"}}};

// Three sounds of the game groups replace their group's spread: the raven's peck, the viking's
// berserk and the construction hammer's impact.
const Row kPitchVariability[] = {
    {0.05, {"sfx_combat_construction_hammer_impact"}},
    {0.1, {"sfx_explosion_cavitation", "sfx_combat_viking_berserk"}},
    {0.15, {"sfx_vevizodaz_mortar_shoot", "sfx_vevizodaz_mortar_explode"}},
    {0.2, {"snd_thud_mild"}},
    {0.3, {"sfx_combat_raven_peck"}},
};

// No other sound has its priority set here.
const Row kPriorities[] = {{10, {"sfx_combat_zombie_explode"}}};

// A fast run of collectible reveals climbs by 0.01 a sound up to double pitch; a reveal more
// than 0.3 s after the previous one starts at 1 again.
const char* const kRisingPitch[] = {"sfx_ui_collectible_discover", "sfx_ui_collectible_silver",
                                    "sfx_ui_collectible_gold"};

// Pairs one track with one number, since the tempo is stored under the track's id and does not
// pass through apply.
struct Tempo {
  const char* track;
  double bpm;
};
// Each biome's ranch and battle tracks share one tempo.
const Tempo kTempos[] = {
    {"mus_gameplay_1_battle", 80},       {"mus_gameplay_1_ranch", 80},
    {"mus_gameplay_fields_battle", 78},  {"mus_gameplay_fields_ranch", 78},
    {"mus_gameplay_berg_battle", 75},    {"mus_gameplay_berg_ranch", 75},
    {"mus_gameplay_caves_battle", 65},   {"mus_gameplay_caves_ranch", 65},
    {"mus_gameplay_barrens_battle", 90}, {"mus_gameplay_barrens_ranch", 90},
};

// Calls the setter once per id, row by row from the top: the first row of kGains gives two calls,
// both with 0.3. An id listed in two rows of a table would end with the later row's value. N is
// deduced from the table, so a new row needs no count. The setter is a plain function pointer, so
// a lambda passed here must capture nothing.
template <size_t N>
void apply(const Row (&rows)[N], void (*setter)(const Value&, const Value&)) {
  for (const Row& r : rows) {
    for (const char* id : r.ids) setter(id, r.value);
  }
}

}  // namespace

void init_skd_audio() {
  // Has to stay ahead of the group setters below: they write into the sounds that belong to a
  // group at that moment, and a sound joining later would miss the values.
  _skd_combat_sounds_setup();

  COMPRESSOR = audio_effect_create(AudioEffectType::Compressor);
  COMPRESSOR_BUS = audio_bus_create();
  COMPRESSOR_EMITTER = audio_emitter_create();
  // Needs both the emitter and the bus to exist, hence its place after the two create calls.
  audio_emitter_bus(COMPRESSOR_EMITTER, COMPRESSOR_BUS);
  COMPRESSOR.set("bypass", false);
  // For a signal sent through the effect, an input gain of 2 means that a level of 0.25 already
  // reaches the threshold of 0.5.
  COMPRESSOR.set("ingain", 2);
  COMPRESSOR.set("threshold", 0.5);
  // So high a ratio makes the effect a limiter: a signal 10 dB over the threshold comes out only
  // 0.001 dB over it.
  COMPRESSOR.set("ratio", 10000);
  COMPRESSOR.set("attack", 0.01);
  COMPRESSOR.set("release", 0.1);
  COMPRESSOR.set("outgain", 1);

  // The model is global, while the three numbers below take effect only on emitters that are given
  // them. Between the two distances the gain falls in a straight line: at 6500 pixels it is 1 -
  // (6500 - 3000) / (10000 - 3000) = 0.5.
  audio_falloff_set_model(audio_falloff_linear_distance_clamped);
  FALLOFF_REF = 3000;
  FALLOFF_MAX = 10000;
  FALLOFF_FACTOR = 1;

  // Multiplies with the gains in kMusicGains, which is why those can exceed 1: mus_bossfight_gold
  // comes to 0.5 * 1.65 = 0.825 and the Vozezer tracks to 0.5 * 2.2 = 1.1, before any other
  // volume.
  sonavel_group_set_gain_base("sonavel_music", 0.5);
  sonavel_group_set_gain_base("combat", 0.5);
  sonavel_group_set_pitch_variability("combat", 0.2);
  sonavel_group_set_gain_variability("combat", 0.25);
  sonavel_group_set_cooldown("combat", 0.05);
  // The zuvov and animals groups get spreads and a cooldown but no base gain here, unlike combat.
  sonavel_group_set_pitch_variability("zuvov", 0.15);
  sonavel_group_set_gain_variability("zuvov", 0.1);
  sonavel_group_set_cooldown("zuvov", 0.05);
  sonavel_group_set_pitch_variability("animals", 0.3);
  sonavel_group_set_gain_variability("animals", 0.1);
  sonavel_group_set_cooldown("animals", 0.05);

  // Single sounds are tuned from here on, and no group setter may follow: sfx_combat_raven_peck
  // keeps its pitch spread of 0.3 only because nothing writes a group's spread over it afterwards.
  // The lambda gives the library setter the exact two-argument form that apply takes, and serves
  // both gain tables.
  const auto gain = [](const Value& id, const Value& v) { sonavel_sound_set_gain(id, v); };
  apply(kGains, gain);
  apply(kMusicGains, gain);
  apply(kCooldowns, [](const Value& id, const Value& v) { sonavel_sound_set_cooldown(id, v); });
  apply(kGainVariability,
        [](const Value& id, const Value& v) { sonavel_sound_set_gain_variability(id, v); });
  apply(kPitchVariability,
        [](const Value& id, const Value& v) { sonavel_sound_set_pitch_variability(id, v); });
  apply(kPriorities, [](const Value& id, const Value& v) { sonavel_sound_set_priority(id, v); });
  // The numbers are the step, the starting pitch, the highest pitch and the longest pause in
  // seconds that keeps a run going. At 0.01 a sound, the climb from 1.0 to 2.0 takes 100 steps.
  for (const char* id : kRisingPitch) sonavel_sound_set_pitch_increment(id, 0.01, 1.0, 2.0, 0.3);

  // Only the biome tracks get a tempo. Boss, victory, loss and Vozezer tracks have no entry, so
  // code that reads MUSIC_BPM must be ready for undefined.
  for (const Tempo& t : kTempos) struct_set(MUSIC_BPM, t.track, t.bpm);
}

}  // namespace skirmada
