// The base enemy table and the build of the whole enemy table (init_animal_types, declared with
// the record in animal_type.h): the 36 base types with the boss, gorilla, cat and larger tables
// called between them, then the sort by difficulty, the id list in that order and the power
// rating. Hit sounds (and three thrown sounds) are chosen here, once, by what the sound registry
// holds: a list whose preferred id exists is that one id, else its fallback list as written; a
// single id falls back to another single id; a fixed list is taken as it is.

#include <initializer_list>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal_type.h"
#include "src/battle/bosses.h"
#include "src/battle/enemies/cat_enemies.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/enemies/full_game_animal_types.h"
#include "src/battle/enemies/gorilla_enemies.h"
#include "src/core/data/custom_sorter.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// Each row hands enemy_type_define an id, a shown name and the record enemy_definition makes from
// the id, two numbers, the hit sounds and a list of named fields. The id is written twice per row
// and the two copies match throughout, so a renamed or copied row needs both changed. A field a
// row leaves out is not passed at all, which differs from passing 0: toddler passes size 0, while
// raven passes no size.
void base_types_1_to_12() {
  // Has the lowest dps of the base rows, 0.06. Its fallback list holds two ids where the other
  // hit_sounds_preferred rows give one, and they matter only when sfx_combat_slap_small is not
  // registered.
  enemy_type_define("toddler", "Toddler",
                    enemy_definition("toddler", 159, 154,
                                     hit_sounds_preferred("sfx_combat_slap_small",
                                                          {"sfx_collect_rise", "sfx_impact_slap"}),
                                     {{"visual_scale", 1},
                                      {"left", 119},
                                      {"get_thrown_sound", "sfx_animal_toddler_thrown"},
                                      {"hpmax", 0.18},
                                      {"attack_speed", 0.65},
                                      {"dps", 0.06},
                                      {"size", 0},
                                      {"throw_chance", 0}}));
  // Shares 273, 342 and left 151 with rat_king further down; the two rows differ in visual_scale,
  // 0.5 against 0.7. A change to one of the shared numbers has to be made in both rows to keep
  // them alike.
  enemy_type_define(
      "rat", "Rat",
      enemy_definition("rat", 273, 342,
                       hit_sounds_preferred("sfx_combat_bite_small", {"sfx_sluggabun_bite_teeth"}),
                       {{"visual_scale", 0.5},
                        {"left", 151},
                        {"get_thrown_sound", "sfx_animal_rat_thrown"},
                        {"hpmax", 0.5},
                        {"attack_speed", 2},
                        {"dps", 0.3},
                        {"size", 0},
                        {"throw_chance", 0}}));
  // First of four rows with 470, 522 and left 363. From duck through mallard_duck and goose to
  // canada_goose, visual_scale goes 0.4, 0.6, 0.75, 1 and hpmax goes 0.3, 0.5, 0.8, 5, so a new
  // step in this family has a place in both series.
  enemy_type_define(
      "duck", "Lil' Duck",
      enemy_definition("duck", 470, 522,
                       hit_sounds_preferred("sfx_combat_winged", {"sfx_sluggabun_bite_teeth"}),
                       {{"visual_scale", 0.4},
                        {"left", 363},
                        {"get_thrown_sound", "sfx_animal_lil_duck_thrown"},
                        {"hpmax", 0.3},
                        {"attack_speed", 1.5},
                        {"dps", 0.15},
                        {"size", 0},
                        {"throw_chance", 0}}));
  // array_of makes a fixed list, so sfx_impact_club is passed on whether or not the registry holds
  // it. The rows around it ask for a preferred id and can fall back.
  enemy_type_define("duck_sized_horse", "Duck-Sized Horse",
                    enemy_definition("duck_sized_horse", 553, 1031, array_of({"sfx_impact_club"}),
                                     {{"visual_scale", 0.5},
                                      {"left", 472},
                                      {"get_thrown_sound", "sfx_animal_ducksized_horse_thrown"},
                                      {"hpmax", 0.4},
                                      {"attack_speed", 1},
                                      {"dps", 0.3},
                                      {"size", 0},
                                      {"throw_chance", 0}}));
  // Against duck, dps more than triples, from 0.15 to 0.5, while hpmax goes only from 0.3 to 0.5
  // and attack_speed stays at 1.5.
  enemy_type_define(
      "mallard_duck", "Mallard Duck",
      enemy_definition("mallard_duck", 470, 522,
                       hit_sounds_preferred("sfx_combat_winged", {"sfx_sluggabun_bite_teeth"}),
                       {{"visual_scale", 0.6},
                        {"left", 363},
                        {"get_thrown_sound", "sfx_animal_mallard_duck_thrown"},
                        {"hpmax", 0.5},
                        {"attack_speed", 1.5},
                        {"dps", 0.5},
                        {"size", 0},
                        {"throw_chance", 0}}));
  // The last of the duck family with size 0 and throw_chance 0. canada_goose, in the next group,
  // goes to size 1 and adds a throw_resistance.
  enemy_type_define(
      "goose", "Goose",
      enemy_definition("goose", 470, 522,
                       hit_sounds_preferred("sfx_combat_winged", {"sfx_sluggabun_bite_teeth"}),
                       {{"visual_scale", 0.75},
                        {"left", 363},
                        {"get_thrown_sound", "sfx_animal_goose_thrown"},
                        {"hpmax", 0.8},
                        {"attack_speed", 1.5},
                        {"dps", 0.6},
                        {"size", 0},
                        {"throw_chance", 0}}));
  // The first row with a throw_chance above 0, and it names throw_targets too. Base rows with
  // throw_chance 0 name no throw_targets, so raising a zero chance means deciding on that field as
  // well.
  enemy_type_define(
      "goat", "Goat",
      enemy_definition("goat", 427, 561,
                       hit_sounds_preferred("sfx_combat_headbutt", {"sfx_impact_club"}),
                       {{"visual_scale", 0.6},
                        {"left", 282},
                        {"get_thrown_sound", "sfx_animal_goat_thrown"},
                        {"hpmax", 1.8},
                        {"attack_speed", 1},
                        {"dps", 0.8},
                        {"size", 1},
                        {"throw_resistance", 0.25},
                        {"throw_chance", 0.15},
                        {"throw_targets", 1}}));
  // The key is rat_king although the shown name is Dog-Sized Rat, so a lookup by id must use
  // rat_king. Its hpmax of 4 is eight times the rat's 0.5 at the same attack_speed of 2.
  enemy_type_define(
      "rat_king", "Dog-Sized Rat",
      enemy_definition("rat_king", 273, 342,
                       hit_sounds_preferred("sfx_combat_bite_small", {"sfx_sluggabun_bite_teeth"}),
                       {{"traits", array_of({"trait_plagued"})},
                        {"visual_scale", 0.7},
                        {"left", 151},
                        {"get_thrown_sound", "sfx_animal_dogsized_rat_thrown"},
                        {"hpmax", 4},
                        {"attack_speed", 2},
                        {"dps", 1},
                        {"size", 1},
                        {"throw_resistance", 0.3},
                        {"throw_chance", 0}}));
  // Uses the goat's 427, 561 and left 282 at a larger visual_scale, 0.8 against 0.6. It starts at
  // week 20, which keeps it a candidate in difficulty_plot_spawn, where only a starting_week of
  // 100 or more rules a type out.
  enemy_type_define(
      "ram", "Ram",
      enemy_definition("ram", 427, 561,
                       hit_sounds_preferred("sfx_combat_headbutt", {"sfx_impact_club"}),
                       {{"visual_scale", 0.8},
                        {"left", 282},
                        {"get_thrown_sound", "sfx_animal_ram_thrown"},
                        {"starting_week", 20},
                        {"hpmax", 8},
                        {"attack_speed", 1},
                        {"dps", 1.2},
                        {"size", 2},
                        {"throw_resistance", 0.5},
                        {"throw_chance", 0.25},
                        {"throw_targets", 1}}));
  // starting_week 100 takes this row out of the nearest-enemy search in difficulty_plot_spawn,
  // whose test is "100 or more". Its hpmax of 700 and dps of 27 are the highest of the base rows.
  // The thrown sound is the ram's, so replacing that id touches two rows. left is 272 here, not
  // the 282 of goat and ram.
  enemy_type_define(
      "demon_goat", "Demon Goat",
      enemy_definition("demon_goat", 427, 561,
                       hit_sounds_preferred("sfx_combat_headbutt", {"sfx_impact_club"}),
                       {{"traits", array_of({"t_hellfire", "t_primal_rage", "t_sharp_horn"})},
                        {"visual_scale", 1.3},
                        {"left", 272},
                        {"get_thrown_sound", "sfx_animal_ram_thrown"},
                        {"starting_week", 100},
                        {"hpmax", 700},
                        {"attack_speed", 1},
                        {"dps", 27},
                        {"throw_resistance", 0.995},
                        {"stun_resistance", 20},
                        {"cleave", 6},
                        {"throw_chance", 0.35},
                        {"throw_targets", 3}}));
  // sound_fallback gives a single id where hit_sounds_preferred gives a list, so whatever reads
  // the hit sounds of a type has to accept both shapes. The same goes for seagull, both crabs,
  // porcupine and both snakes.
  enemy_type_define(
      "raven", "Raven",
      enemy_definition("raven", 350, 512,
                       sound_fallback("sfx_combat_raven_peck", "sfx_combat_bite_small"),
                       {{"traits", array_of({"trait_peck"})},
                        {"visual_scale", 0.5},
                        {"left", 131},
                        {"flying", true},
                        {"get_thrown_sound", "sfx_animal_raven_thrown"},
                        {"difficulty_modifier", 1},
                        {"hpmax", 2.5},
                        {"attack_speed", 1.5},
                        {"dps", 2},
                        {"throw_chance", 0}}));
  // Built on the raven's 350, 512 and left 131. Its hpmax is higher, 4 against 2.5, but its dps
  // and attack_speed are lower, and difficulty_modifier is 1.1 where the raven has 1. trait_peck
  // is common to both rows.
  enemy_type_define(
      "seagull", "Seagull",
      enemy_definition("seagull", 350, 512,
                       sound_fallback("sfx_combat_raven_peck", "sfx_combat_bite_small"),
                       {{"traits", array_of({"t_food_thief", "trait_peck"})},
                        {"visual_scale", 0.6},
                        {"left", 131},
                        {"flying", true},
                        {"get_thrown_sound", "sfx_animal_seagull_thrown"},
                        {"starting_week", 60},
                        {"difficulty_modifier", 1.1},
                        {"hpmax", 4},
                        {"attack_speed", 1},
                        {"dps", 1.8},
                        {"throw_chance", 0}}));
}

// Called after init_the_goat and before init_gorilla_enemies. The base rows are split into groups
// so that other tables can be defined between them; moving a row to another group changes its turn
// in the order of definition, which is the order the sort starts from.
void base_types_13_to_19() {
  // throw_resistance and stun_resistance are on different scales. In the base rows the first stays
  // below 1, with 0.995 the highest, while the second runs up to 40. A number copied from one
  // field to the other would be far out of range.
  enemy_type_define("crab", "Crab",
                    enemy_definition("crab", 320, 524,
                                     sound_fallback("sfx_combat_pinch", "sfx_combat_bite_small"),
                                     {{"traits", array_of({"trait_pinch"})},
                                      {"visual_scale", 0.35},
                                      {"left", 86},
                                      {"get_thrown_sound", "sfx_animal_crab_thrown"},
                                      {"difficulty_modifier", 1.1},
                                      {"hpmax", 4},
                                      {"attack_speed", 2},
                                      {"dps", 1.8},
                                      {"speed", 2},
                                      {"size", 1},
                                      {"throw_resistance", 0.4},
                                      {"stun_resistance", 2},
                                      {"throw_chance", 0}}));
  // Against crab, attack_speed halves from 2 to 1 while dps climbs from 1.8 to 7. The row states
  // dps by itself and does not derive it from attack_speed, so editing one leaves the other as
  // written.
  enemy_type_define("stab_crab", "Stab Crab",
                    enemy_definition("stab_crab", 320, 524,
                                     sound_fallback("sfx_combat_pinch", "sfx_combat_bite_small"),
                                     {{"traits", array_of({"t_knife", "trait_pinch"})},
                                      {"visual_scale", 0.7},
                                      {"left", 86},
                                      {"get_thrown_sound", "sfx_animal_crab_thrown"},
                                      {"difficulty_modifier", 1.1},
                                      {"hpmax", 50},
                                      {"attack_speed", 1},
                                      {"dps", 7},
                                      {"speed", 2},
                                      {"size", 1},
                                      {"throw_resistance", 0.95},
                                      {"stun_resistance", 3},
                                      {"cleave", 1},
                                      {"throw_chance", 0}}));
  // throw_chance 0.05 comes without throw_targets, as in wolf, and horse_sized_duck does the same
  // with 0.25. goat, ram and the horses name both fields.
  enemy_type_define(
      "canada_goose", "Canada Goose",
      enemy_definition("canada_goose", 470, 522,
                       hit_sounds_preferred("sfx_combat_winged", {"sfx_sluggabun_bite_teeth"}),
                       {{"visual_scale", 1},
                        {"left", 363},
                        {"get_thrown_sound", "sfx_animal_canada_goose_thrown"},
                        {"hpmax", 5},
                        {"attack_speed", 1.5},
                        {"dps", 1.5},
                        {"size", 1},
                        {"throw_resistance", 0.4},
                        {"throw_chance", 0.05}}));
  // wolf, wolf_alpha and wherewolf share 638, 825, left 419 and height_modifier 0.9, and step
  // visual_scale through 0.55, 0.75 and 1. The other two are in the next group, so a change to the
  // shared numbers has to be carried over there.
  enemy_type_define(
      "wolf", "Wolf",
      enemy_definition("wolf", 638, 825,
                       hit_sounds_preferred("sfx_combat_bite_large", {"sfx_shmu_bite_hit"}),
                       {{"traits", array_of({"t_pack"})},
                        {"height_modifier", 0.9},
                        {"visual_scale", 0.55},
                        {"left", 419},
                        {"get_thrown_sound", "sfx_animal_wolf_thrown"},
                        {"hpmax", 14},
                        {"attack_speed", 2},
                        {"dps", 2},
                        {"size", 1},
                        {"throw_resistance", 0.5},
                        {"throw_chance", 0.05}}));
  // One of two base rows with an ending_week, the other being horse_sized_duck.
  // difficulty_plot_spawn looks at starting_week alone, so the horse can still be printed as the
  // nearest enemy for a round after 80.
  enemy_type_define(
      "horse", "Horse",
      enemy_definition("horse", 526, 1022,
                       hit_sounds_preferred("sfx_combat_horse_hit", {"sfx_impact_club"}),
                       {{"traits", array_of({"t_panicky"})},
                        {"visual_scale", 0.75},
                        {"left", 340},
                        {"get_thrown_sound", "sfx_animal_horse_thrown"},
                        {"starting_week", 20},
                        {"ending_week", 80},
                        {"hpmax", 30},
                        {"attack_speed", 0.8},
                        {"dps", 3.4},
                        {"throw_resistance", 0.9},
                        {"throw_chance", 0.25},
                        {"throw_targets", 2}}));
  // Both the hit and the thrown sound are looked up with a backup. The thrown one falls back to
  // the alpha wolf's id, as it does for both snakes, so dropping that id from the registry takes
  // away the backup of three rows besides the sound of the wolves that use it directly.
  enemy_type_define(
      "porcupine", "Porcupine",
      enemy_definition(
          "porcupine", 493, 555, sound_fallback("sfx_combat_porcupine_hit", "sfx_impact_club"),
          {{"traits", array_of({"trait_quills"})},
           {"get_thrown_sound",
            sound_fallback("sfx_animal_porcupine_thrown", "sfx_animal_alpha_wolf_thrown")},
           {"visual_scale", 0.6},
           {"left", 285},
           {"hpmax", 22},
           {"attack_speed", 1},
           {"dps", 4.3},
           {"throw_resistance", 0.2},
           {"cleave", 1},
           {"throw_chance", 0}}));
  // Shares 526, 1022 and left 340 with horse and horse_unicorn. Unlike horse it names neither
  // starting_week nor ending_week, and it adds cleave 3.
  enemy_type_define(
      "horse_stallion", "Stallion",
      enemy_definition("horse_stallion", 526, 1022,
                       hit_sounds_preferred("sfx_combat_horse_hit", {"sfx_impact_club"}),
                       {{"traits", array_of({"t_panicky"})},
                        {"visual_scale", 0.9},
                        {"left", 340},
                        {"get_thrown_sound", "sfx_animal_stallion_thrown"},
                        {"hpmax", 45},
                        {"attack_speed", 1.5},
                        {"dps", 8},
                        {"throw_resistance", 0.95},
                        {"cleave", 3},
                        {"throw_chance", 0.25},
                        {"throw_targets", 3}}));
}

// Called between the gorilla and the cat tables. The four rows here have the higher
// throw_resistance values, 0.85, 0.99, 0.9 and 0.99, and all of them take their hit sounds as
// lists.
void base_types_20_to_23() {
  // Names neither throw_chance nor throw_targets, and wherewolf leaves both out too. That is not
  // the same input as the written throw_chance of 0 in rows such as rat. Its attack_speed is half
  // the wolf's, 1 against 2, with dps 5 against 2.
  enemy_type_define(
      "wolf_alpha", "Alpha Wolf",
      enemy_definition("wolf_alpha", 638, 825,
                       hit_sounds_preferred("sfx_combat_bite_large", {"sfx_shmu_bite_hit"}),
                       {{"traits", array_of({"t_hunter"})},
                        {"height_modifier", 0.9},
                        {"visual_scale", 0.75},
                        {"left", 419},
                        {"get_thrown_sound", "sfx_animal_alpha_wolf_thrown"},
                        {"hpmax", 45},
                        {"attack_speed", 1},
                        {"dps", 5},
                        {"size", 2},
                        {"throw_resistance", 0.85}}));
  // The spelling wherewolf is the key as well as the shown name, so a lookup has to match it
  // letter for letter. It carries t_pack like wolf, not the t_hunter of wolf_alpha, and reuses the
  // alpha wolf's thrown sound.
  enemy_type_define(
      "wherewolf", "Wherewolf",
      enemy_definition("wherewolf", 638, 825,
                       hit_sounds_preferred("sfx_combat_bite_large", {"sfx_shmu_bite_hit"}),
                       {{"traits", array_of({"t_pack", "t_phased"})},
                        {"height_modifier", 0.9},
                        {"visual_scale", 1},
                        {"left", 419},
                        {"get_thrown_sound", "sfx_animal_alpha_wolf_thrown"},
                        {"starting_week", 60},
                        {"difficulty_modifier", 1.1},
                        {"hpmax", 200},
                        {"attack_speed", 1.2},
                        {"dps", 16},
                        {"size", 2},
                        {"throw_resistance", 0.99},
                        {"cleave", 3}}));
  // Takes the same hit sounds as the duck family but has its own 606, 1063 and left 360, so edits
  // to the duck numbers do not apply here. Its weeks run from 20 to 85, close to the horse's 20 to
  // 80.
  enemy_type_define(
      "horse_sized_duck", "Horse-Sized Duck",
      enemy_definition("horse_sized_duck", 606, 1063,
                       hit_sounds_preferred("sfx_combat_winged", {"sfx_sluggabun_bite_teeth"}),
                       {{"traits", array_of({"honk_blast"})},
                        {"visual_scale", 1},
                        {"left", 360},
                        {"get_thrown_sound", "sfx_animal_horsesized_duck_thrown"},
                        {"starting_week", 20},
                        {"ending_week", 85},
                        {"hpmax", 55},
                        {"attack_speed", 0.8},
                        {"dps", 7},
                        {"size", 2},
                        {"throw_resistance", 0.9},
                        {"throw_chance", 0.25}}));
  // Its throw_chance of 0.5 is the highest of the base rows. Compared with horse_stallion, hpmax
  // goes from 45 to 200 while attack_speed falls from 1.5 to 0.7; cleave stays at 3.
  enemy_type_define(
      "horse_unicorn", "Unicorn",
      enemy_definition("horse_unicorn", 526, 1022,
                       hit_sounds_preferred("sfx_combat_horse_hit", {"sfx_impact_club"}),
                       {{"traits", array_of({"t_starburst", "t_panicky", "t_sharp_horn"})},
                        {"visual_scale", 1},
                        {"left", 340},
                        {"get_thrown_sound", "sfx_animal_unicorn_thrown"},
                        {"hpmax", 200},
                        {"attack_speed", 0.7},
                        {"dps", 10},
                        {"throw_resistance", 0.99},
                        {"stun_resistance", 5},
                        {"cleave", 3},
                        {"throw_chance", 0.5},
                        {"throw_targets", 4}}));
}

// The last base group, called after the cat table, with only init_full_game_animal_types between
// it and the sort. The two local lambdas hold sound choices that several rows repeat, and each has
// to stand above the first row that calls it.
void base_types_24_to_36() {
  // Has the lowest hpmax of the base rows, 0.1, and is the only one to set impact_visual_scale. It
  // is marked flying but names no flight_height, as raven and seagull do; big_bee and giga_wasp
  // give one.
  enemy_type_define(
      "bee", "Bee",
      enemy_definition("bee", 249, 316,
                       hit_sounds_preferred("sfx_combat_bee_hit", {"sfx_impact_slap"}),
                       {{"traits", array_of({"evasive"})},
                        {"visual_scale", 1},
                        {"left", 233},
                        {"flying", true},
                        {"impact_visual_scale", 0.6},
                        {"get_thrown_sound", "sfx_animal_bee_thrown"},
                        {"starting_week", 20},
                        {"hpmax", 0.1},
                        {"attack_speed", 1},
                        {"dps", 0.2},
                        {"speed", 4},
                        {"throw_chance", 0}}));
  // Not simply a larger bee: the first number, 249, is the same, but 316 becomes 381 and left goes
  // from 233 to 110. Both rows have visual_scale 1, so the difference in size does not come from
  // that field.
  enemy_type_define(
      "big_bee", "Big Bee",
      enemy_definition("big_bee", 249, 381,
                       hit_sounds_preferred("sfx_combat_big_bee_hit", {"sfx_impact_slap"}),
                       {{"traits", array_of({"evasive"})},
                        {"visual_scale", 1},
                        {"left", 110},
                        {"flying", true},
                        {"flight_height", 100},
                        {"get_thrown_sound", "sfx_animal_big_bee_thrown"},
                        {"starting_week", 20},
                        {"hpmax", 60},
                        {"attack_speed", 1.6},
                        {"dps", 8},
                        {"speed", 4},
                        {"stun_resistance", 2},
                        {"cleave", 3},
                        {"throw_chance", 0}}));
  // The key is giga_wasp while the shown name is Queen Bee. Starting at week 95 keeps it inside
  // the search of difficulty_plot_spawn, just under the limit of 100. Its stun_resistance of 40 is
  // the highest of the base rows, twice the 20 of demon_goat, zombie_bear and shotgun_turtle.
  enemy_type_define(
      "giga_wasp", "Queen Bee",
      enemy_definition("giga_wasp", 574, 661,
                       hit_sounds_preferred("sfx_combat_big_bee_hit", {"sfx_impact_slap"}),
                       {{"traits", array_of({"evasive", "t_toxic_secretion"})},
                        {"visual_scale", 1.4},
                        {"left", 418},
                        {"flying", true},
                        {"flight_height", 200},
                        {"get_thrown_sound", "sfx_animal_big_bee_thrown"},
                        {"starting_week", 95},
                        {"hpmax", 400},
                        {"attack_speed", 1.1},
                        {"dps", 26},
                        {"speed", 4},
                        {"throw_resistance", 0.99},
                        {"stun_resistance", 40},
                        {"cleave", 4},
                        {"cleave_reduction", 0.15},
                        {"throw_chance", 0}}));
  // The second row with a fixed hit-sound list, after duck_sized_horse: sfx_combat_bite_large is
  // passed on without a registry check or a backup. If that id is renamed, this row has nothing
  // else to turn to.
  enemy_type_define("honey_badger", "Honey Badger",
                    enemy_definition("honey_badger", 450, 543, array_of({"sfx_combat_bite_large"}),
                                     {{"traits", array_of({"bloodthirsty"})},
                                      {"visual_scale", 0.7},
                                      {"left", 285},
                                      {"get_thrown_sound", "sfx_animal_badger_thrown"},
                                      {"starting_week", 20},
                                      {"hpmax", 7},
                                      {"attack_speed", 1.5},
                                      {"dps", 3.5},
                                      {"speed", 3},
                                      {"size", 1},
                                      {"throw_resistance", 0.8},
                                      {"stun_resistance", 4},
                                      {"throw_chance", 0}}));
  // Called once in each of the four bear rows, so each makes its own lookup and an edit here
  // reaches all four. With sfx_combat_slash_large registered the answer is a list of just that id;
  // otherwise it is the list holding sfx_combat_bite_large.
  const auto bear_hits = [] {
    return hit_sounds_preferred("sfx_combat_slash_large", {"sfx_combat_bite_large"});
  };
  // The four bears share 515, 1015, left 180, height_modifier 1.75 and size 3, a size no other
  // base row has. They are told apart by visual_scale, from 0.55 for panda_bear to 1.2 for
  // zombie_bear.
  enemy_type_define("grizzly_bear", "Grizzly Bear",
                    enemy_definition("grizzly_bear", 515, 1015, bear_hits(),
                                     {{"traits", array_of({"t_primal_rage"})},
                                      {"height_modifier", 1.75},
                                      {"visual_scale", 0.85},
                                      {"left", 180},
                                      {"get_thrown_sound", "sfx_animal_bear_thrown"},
                                      {"starting_week", 60},
                                      {"hpmax", 250},
                                      {"attack_speed", 1.1},
                                      {"dps", 17},
                                      {"size", 3},
                                      {"throw_resistance", 0.99},
                                      {"stun_resistance", 6},
                                      {"cleave", 4},
                                      {"cleave_reduction", 0.15},
                                      {"throw_chance", 0.4},
                                      {"throw_targets", 7}}));
  // Slower than the grizzly but stronger in dps: attack_speed 0.9 against 1.1, dps 19 against 17.
  // cleave rises from 4 to 6 with the same cleave_reduction of 0.15, and the throw fields are
  // equal.
  enemy_type_define("polar_bear", "Polar Bear",
                    enemy_definition("polar_bear", 515, 1015, bear_hits(),
                                     {{"traits", array_of({"t_primal_rage"})},
                                      {"height_modifier", 1.75},
                                      {"visual_scale", 1},
                                      {"left", 180},
                                      {"get_thrown_sound", "sfx_animal_bear_thrown"},
                                      {"starting_week", 70},
                                      {"hpmax", 300},
                                      {"attack_speed", 0.9},
                                      {"dps", 19},
                                      {"size", 3},
                                      {"throw_resistance", 0.99},
                                      {"stun_resistance", 8},
                                      {"cleave", 6},
                                      {"cleave_reduction", 0.15},
                                      {"throw_chance", 0.4},
                                      {"throw_targets", 7}}));
  // The only bear without traits, a starting_week or a cleave_reduction. Its hpmax of 40 is less
  // than a sixth of the grizzly's 250, although size is 3 for both.
  enemy_type_define("panda_bear", "Panda Bear",
                    enemy_definition("panda_bear", 515, 1015, bear_hits(),
                                     {{"height_modifier", 1.75},
                                      {"visual_scale", 0.55},
                                      {"left", 180},
                                      {"get_thrown_sound", "sfx_animal_bear_thrown"},
                                      {"hpmax", 40},
                                      {"attack_speed", 0.8},
                                      {"dps", 6},
                                      {"size", 3},
                                      {"throw_resistance", 0.97},
                                      {"stun_resistance", 2},
                                      {"cleave", 1},
                                      {"throw_chance", 0.2},
                                      {"throw_targets", 3}}));
  // Has the highest cleave, cleave_reduction and throw_targets of the base rows: 10, 0.22 and 12.
  // As with giga_wasp, week 95 still lets difficulty_plot_spawn consider it.
  enemy_type_define("zombie_bear", "Zombear",
                    enemy_definition("zombie_bear", 515, 1015, bear_hits(),
                                     {{"traits", array_of({"t_rotten", "t_primal_rage"})},
                                      {"height_modifier", 1.75},
                                      {"visual_scale", 1.2},
                                      {"left", 180},
                                      {"get_thrown_sound", "sfx_animal_bear_thrown"},
                                      {"starting_week", 95},
                                      {"hpmax", 500},
                                      {"attack_speed", 1},
                                      {"dps", 23},
                                      {"size", 3},
                                      {"throw_resistance", 0.99},
                                      {"stun_resistance", 20},
                                      {"cleave", 10},
                                      {"cleave_reduction", 0.22},
                                      {"throw_chance", 0.45},
                                      {"throw_targets", 12}}));
  // speed 0.5 is below that of the other base rows that name a speed, except shotgun_turtle at
  // 0.3. It sets throw_resistance but says nothing of throw_chance, while shotgun_turtle writes
  // that as 0.
  enemy_type_define("snapping_turtle", "Snapping Turtle",
                    enemy_definition("snapping_turtle", 466, 524,
                                     hit_sounds_preferred("sfx_combat_snapping_turtle_hit",
                                                          {"sfx_combat_bite_large"}),
                                     {{"traits", array_of({"trait_snap"})},
                                      {"visual_scale", 0.75},
                                      {"left", 210},
                                      {"get_thrown_sound", "sfx_animal_snapping_turtle_thrown"},
                                      {"difficulty_modifier", 1},
                                      {"hpmax", 10},
                                      {"attack_speed", 0.6},
                                      {"dps", 3.5},
                                      {"speed", 0.5},
                                      {"size", 1},
                                      {"throw_resistance", 0.5}}));
  // Shares its sounds and trait_snap with snapping_turtle but not its geometry: 1052, 1219 and
  // left 475 replace 466, 524 and 210, so the numbers of one row cannot be copied to the other.
  // Its throw_resistance of 0.995 equals the demon goat's, the highest of the base rows.
  enemy_type_define("shotgun_turtle", "Shotgun Turtle",
                    enemy_definition("shotgun_turtle", 1052, 1219,
                                     hit_sounds_preferred("sfx_combat_snapping_turtle_hit",
                                                          {"sfx_combat_bite_large"}),
                                     {{"traits", array_of({"t_shotgun_shell", "trait_snap"})},
                                      {"visual_scale", 1},
                                      {"left", 475},
                                      {"get_thrown_sound", "sfx_animal_snapping_turtle_thrown"},
                                      {"starting_week", 80},
                                      {"hpmax", 250},
                                      {"attack_speed", 1.1},
                                      {"dps", 17},
                                      {"speed", 0.3},
                                      {"throw_resistance", 0.995},
                                      {"stun_resistance", 20},
                                      {"cleave", 4},
                                      {"throw_chance", 0}}));
  // Takes the wolf's choice of hit sounds. height_modifier 0.7 is the lowest of the base rows that
  // set it.
  enemy_type_define(
      "feral_hog", "Feral Hog",
      enemy_definition("feral_hog", 443, 595,
                       hit_sounds_preferred("sfx_combat_bite_large", {"sfx_shmu_bite_hit"}),
                       {{"traits", array_of({"t_swarmer"})},
                        {"visual_scale", 0.85},
                        {"left", 259},
                        {"height_modifier", 0.7},
                        {"get_thrown_sound", "sfx_animal_pig_thrown"},
                        {"starting_week", 20},
                        {"hpmax", 10},
                        {"attack_speed", 0.9},
                        {"dps", 2},
                        {"size", 1},
                        {"throw_resistance", 0.5},
                        {"cleave", 1},
                        {"throw_chance", 0.1},
                        {"throw_targets", 2}}));
  // Used by both snakes. The answer is one id, not a list, which is the form the other rows give
  // get_thrown_sound in.
  const auto snake_thrown = [] {
    return sound_fallback("sfx_animal_rattlesnake_thrown", "sfx_animal_alpha_wolf_thrown");
  };
  // throw_resistance is written out as 0 here and in king_cobra, the only base rows to do so;
  // others without resistance, such as rat, leave the field out. For the hit sound,
  // sfx_combat_bite_small is the first choice here, while for raven and the crabs it is the
  // backup.
  enemy_type_define("rattlesnake", "Rattlesnake",
                    enemy_definition("rattlesnake", 267, 567,
                                     sound_fallback("sfx_combat_bite_small", "sfx_shmu_bite_hit"),
                                     {{"traits", array_of({"trait_venom"})},
                                      {"get_thrown_sound", snake_thrown()},
                                      {"visual_scale", 0.5},
                                      {"left", 110},
                                      {"height_modifier", 1},
                                      {"hpmax", 15},
                                      {"attack_speed", 1},
                                      {"dps", 4},
                                      {"speed", 2},
                                      {"throw_resistance", 0},
                                      {"throw_chance", 0}}));
  // Twice the rattlesnake's visual_scale on the same 267, 567 and left 110. It adds a
  // starting_week of 40, a difficulty_modifier of 1.1 and cleave 3.
  enemy_type_define("king_cobra", "King Cobra",
                    enemy_definition("king_cobra", 267, 567,
                                     sound_fallback("sfx_combat_bite_small", "sfx_shmu_bite_hit"),
                                     {{"traits", array_of({"trait_venom"})},
                                      {"get_thrown_sound", snake_thrown()},
                                      {"visual_scale", 1},
                                      {"left", 110},
                                      {"height_modifier", 1},
                                      {"starting_week", 40},
                                      {"difficulty_modifier", 1.1},
                                      {"hpmax", 50},
                                      {"attack_speed", 1.5},
                                      {"dps", 10},
                                      {"speed", 2},
                                      {"throw_resistance", 0},
                                      {"cleave", 3},
                                      {"throw_chance", 0}}));
}

}  // namespace

// Can be run again, since it clears before it fills. The old stat templates have to go first: the
// test matches any template whose source is an AnimalType, so run after the table calls it could
// not tell new ones from old. Sounds are looked up while the rows are built, so the sound registry
// must be filled beforehand; an id registered later has no effect until the next run.
void init_animal_types() {
  // A rebuilt table replaces the earlier one, stat templates included.
  stat_templates_remove(
      [](const Value& source) { return struct_cast<AnimalType>(source) != nullptr; });
  // These three containers are replaced before the first row is defined. Without that, a second
  // run would add its rows to those of the first.
  ANIMAL_TYPES = struct_create();
  ANIMAL_TYPES_ARRAY = array_create(0);
  ANIMAL_TYPE_IDS = array_create(0);
  // From here to init_full_game_animal_types the calls follow the order of definition, base groups
  // and other tables in turn. A new table belongs in this stretch: called after the sort, its
  // types would miss both the ordering and the rebuilt id list.
  base_types_1_to_12();
  init_the_goat();
  base_types_13_to_19();
  init_gorilla_enemies();
  base_types_20_to_23();
  init_cat_enemies();
  base_types_24_to_36();
  init_full_game_animal_types();
  // Sorts on difficulty_index, which every record must carry by now, as nothing between the last
  // table call and this line sets it.
  sort_by(ANIMAL_TYPES_ARRAY, "difficulty_index", true);
  // Started over so that the ids come out in sorted order and once per record, whatever the list
  // held before. difficulty_plot_spawn walks this list and keeps the first of equally near types,
  // so the order decides its ties.
  ANIMAL_TYPE_IDS = array_create(0);
  for (const Value& t : array_items(ANIMAL_TYPES_ARRAY)) array_push(ANIMAL_TYPE_IDS, t["id"]);
  // Comes last, when the sorted array and the id list agree. Moved above the loop, it would run
  // with an id list that does not yet match the array.
  animaltypes_calculate_power();
}

}  // namespace skirmada
