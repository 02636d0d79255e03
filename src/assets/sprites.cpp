#include "src/assets/sprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/graphics/asset.h"
#include "engine/io/environment.h"
#include "src/assets/fallback_notes.h"
#include "src/assets/input_glyphs.h"
#include "src/assets/stand_ins.h"

namespace skirmada {

namespace {

using engine::SpriteDef;
using engine::SpriteEmblem;
using engine::SpriteFace;
using engine::SpriteShape;

// --- The ids the families are expanded over ----------------------------------------------

const std::vector<std::string_view> kDudeTypes = {
    "zombie",  "vampire", "ghost",   "frankendude", "necromancer", "skeleton",     "ninja",
    "samurai", "general", "knight",  "viking",      "medic",       "spartan",      "wizard",
    "paladin", "bard",    "warlock", "cleric",      "dentist",     "construction", "electrician",
    "finance", "manager", "cyborg",  "quantum",     "echo",        "psionic",      "time",
    "alien",   "trooper", "pirate",  "explorer",    "western",     "agent",        "mummy",
    "hacker",  "cave",    "mutant",  "farmer",      "assassin",    "lich",         "druid",
    "chef",    "ranger",  "basic",
};

// Feet, left edge, drawing scale and smear group of every enemy type, in the enemy table's
// order. The Vozezer's dormant form is the toddler's art; the scripted bosses state no scale.
const std::vector<EnemyBody> kEnemies = {
    {"toddler", 159, 154, 119, 1, "toddler"},
    {"rat", 273, 342, 151, 0.5, "rat"},
    {"duck", 470, 522, 363, 0.4, "duck"},
    {"duck_sized_horse", 553, 1031, 472, 0.5, "duck_sized_horse"},
    {"mallard_duck", 470, 522, 363, 0.6, "duck"},
    {"goose", 470, 522, 363, 0.75, "duck"},
    {"goat", 427, 561, 282, 0.6, "goat"},
    {"rat_king", 273, 342, 151, 0.7, "rat"},
    {"ram", 427, 561, 282, 0.8, "goat"},
    {"demon_goat", 427, 561, 272, 1.3, "demon_goat"},
    {"raven", 350, 512, 131, 0.5, "raven"},
    {"seagull", 350, 512, 131, 0.6, "raven"},
    {"crab", 320, 524, 86, 0.35, "crab"},
    {"stab_crab", 320, 524, 86, 0.7, "crab"},
    {"canada_goose", 470, 522, 363, 1, "duck"},
    {"wolf", 638, 825, 419, 0.55, "wolf"},
    {"horse", 526, 1022, 340, 0.75, "horse"},
    {"porcupine", 493, 555, 285, 0.6, "porcupine"},
    {"horse_stallion", 526, 1022, 340, 0.9, "horse"},
    {"wolf_alpha", 638, 825, 419, 0.75, "wolf"},
    {"wherewolf", 638, 825, 419, 1, "wolf"},
    {"horse_sized_duck", 606, 1063, 360, 1, "horse_sized_duck"},
    {"horse_unicorn", 526, 1022, 340, 1, "horse"},
    {"bee", 249, 316, 233, 1, "bee"},
    {"big_bee", 249, 381, 110, 1, "big_bee"},
    {"giga_wasp", 574, 661, 418, 1.4, "giga_wasp"},
    {"honey_badger", 450, 543, 285, 0.7, "honey_badger"},
    {"grizzly_bear", 515, 1015, 180, 0.85, "bear"},
    {"polar_bear", 515, 1015, 180, 1, "bear"},
    {"panda_bear", 515, 1015, 180, 0.55, "bear"},
    {"zombie_bear", 515, 1015, 180, 1.2, "bear"},
    {"snapping_turtle", 466, 524, 210, 0.75, "snapping_turtle"},
    {"shotgun_turtle", 1052, 1219, 475, 1, "shotgun_turtle"},
    {"feral_hog", 443, 595, 259, 0.85, "feral_hog"},
    {"rattlesnake", 267, 567, 110, 0.5, "snake"},
    {"king_cobra", 267, 567, 110, 1, "snake"},
    {"crocodile", 398, 996, 55, 0.85, "crocodile"},
    {"mega_croc", 398, 996, 55, 1.5, "crocodile"},
    {"poison_dart_frog", 198, 351, 55, 0.6, "frog"},
    {"bullfrog", 198, 351, 55, 1.5, "frog"},
    {"peregrine_falcon", 350, 512, 131, 0.7, "peregrine_falcon"},
    {"hyena", 666, 837, 380, 0.6, "hyena"},
    {"lowyena", 666, 837, 380, 0.9, "lowyena"},
    {"rhino", 615, 1258, 75, 1, "rhino"},
    {"woolly_rhino", 615, 1258, 75, 1.25, "rhino"},
    {"elephant", 759, 2665, 10, 0.75, "elephant"},
    {"mammoth", 759, 2665, 10, 1, "elephant"},
    {"moose", 382, 1087, 154, 1.1, "moose"},
    {"giant_moose", 382, 1087, 154, 1.5, "moose"},
    {"mantis_shrimp", 295, 574, 115, 0.5, "shrimp"},
    {"jumbo_shrimp", 295, 574, 105, 1, "shrimp"},
    {"cassowary", 426, 1094, 173, 0.6, "cassowary"},
    {"kangaroo", 443, 1092, 158, 0.7, "kangaroo"},
    {"Kung Roo", 443, 1092, 158, 1, "kangaroo"},
    {"hippo", 615, 1258, 75, 0.8, "hippo"},
    {"bigcat_cougar", 653, 956, 190, 0.45, "bigcat"},
    {"bigcat_leopard", 653, 956, 190, 0.55, "bigcat"},
    {"bigcat_panther", 653, 956, 190, 0.7, "bigcat"},
    {"bigcat_lioness", 653, 956, 190, 0.65, "bigcat"},
    {"bigcat_lion", 653, 956, 190, 0.9, "bigcat"},
    {"bigcat_tiger", 653, 956, 190, 0.95, "bigcat"},
    {"bigcat_sabertooth", 653, 956, 190, 1.1, "bigcat"},
    {"gorilla", 502, 796, 255, 0.85, "gorilla"},
    {"gorilla_silverback", 502, 796, 255, 1.1, "gorilla"},
    {"gorilla_diamondback", 502, 796, 255, 1.35, "gorilla"},
    {"the_goat", 865, 1168, 500, 1, "the_goat"},
    {"vevizodaz", 604, 1249, 270, 1, "vevizodaz"},
    {"vevizodaz_segment", 604, 1249, 291, 1, "vevizodaz_segment"},
    {"vozezer", 159, 154, 119, 1, "toddler", "toddler"},
};

const std::vector<std::string_view> kRelicIds = {
    "r_ablative_shield",
    "r_alchemy_table",
    "r_ancient_idol",
    "r_andon_cord",
    "r_antifragility_implant",
    "r_anubis_statue",
    "r_arsenal",
    "r_aspis",
    "r_bag_of_bones",
    "r_bandage",
    "r_bandoleer",
    "r_barrel_of_oranges",
    "r_bass_drum",
    "bat_wings",
    "r_battle_hymn",
    "battle_standard",
    "r_beam_splitter",
    "r_bear_arms",
    "r_bear_back",
    "r_bear_down",
    "r_bear_grill",
    "r_bear_hug",
    "r_bear_knuckle",
    "r_bear_mace",
    "blood_bag",
    "blood_siphon",
    "bone_broth",
    "brain_in_a_jar",
    "copper_bolts",
    "explosive_innards",
    "hollow_fangs",
    "r_old_tooth",
    "r_parrot",
    "belted_greaves",
    "r_bite_stick",
    "r_blaze_of_glory",
    "r_blow_dart",
    "r_bonus_check",
    "bony_backhand",
    "r_boombox",
    "r_brain_implant",
    "r_brilliant_smile",
    "r_bullet_time",
    "r_bulletproof_suit",
    "r_butterfly_stinger",
    "caged_tiger",
    "r_cairn",
    "r_canopic_jar",
    "r_catering_truck",
    "r_causal_chain",
    "r_cave_painting",
    "r_championship_belt",
    "r_chore_list",
    "r_chrono_towel",
    "r_circuit_breaker",
    "r_clerical_error",
    "r_cloning_tank",
    "r_coffee_time",
    "combat_boots",
    "r_conduit",
    "r_cool_shades",
    "r_cosmic_geode",
    "r_coupon",
    "r_cowbell",
    "r_cuffed_briefcase",
    "r_cutlass",
    "r_dancing_shoes",
    "r_dark_wand",
    "r_ddos",
    "r_deadline",
    "r_dental_explorer",
    "r_dental_drill",
    "r_disguise",
    "r_dissection_kit",
    "r_diversified_portfolio",
    "r_divining_rod",
    "dog_tag",
    "r_dory",
    "r_dream_fortress",
    "r_duality",
    "r_eagle_amulet",
    "r_earpiece",
    "ectoplasm_vial",
    "r_electrical_tape",
    "r_electrolytes",
    "r_elven_aura",
    "r_embalming_salt",
    "r_ember_staff",
    "r_emergency_ring",
    "r_employee_award",
    "r_enchanted_girdle",
    "r_everburning_torch",
    "r_exfiltrate",
    "expired_skin_cream",
    "r_explosive_arrow",
    "fairy_ring",
    "r_false_face",
    "false_fangs",
    "r_fence",
    "r_financial_calculator",
    "r_finger_guard",
    "r_firewall",
    "r_focus_mitts",
    "r_forcefield",
    "r_fork_bomb",
    "r_fossilizer",
    "r_fountain_of_youth",
    "frilled_shoulderpads",
    "r_frog_bottle",
    "r_fuzzy_socks",
    "r_leveraged_buyout",
    "r_golden_shield",
    "r_golden_tongue",
    "r_grappling_dummy",
    "gravestone",
    "r_ground_wire",
    "r_growth_hormone",
    "r_guitar_pick",
    "r_hair_of_the_dog",
    "r_hair_trigger",
    "r_hammer_belt",
    "r_hammer_of_smiting",
    "r_hard_hat",
    "r_hardtack",
    "r_heating_pad",
    "r_heroic_medal",
    "hidden_daggers",
    "r_holy_symbol",
    "r_holy_water",
    "r_hunters_blade",
    "r_ice_arrow",
    "r_ice_bath",
    "imposing_podium",
    "r_incense_holder",
    "r_incident_calendar",
    "r_inertia_bubble",
    "r_intercom",
    "r_ion_storm",
    "r_jaw_implant",
    "r_jazz_flute",
    "r_jobs_ad",
    "r_keratin_sheet",
    "knucklebones",
    "r_laughing_gas",
    "leaky_heart_valve",
    "lieutenant_sigil",
    "r_life_insurance",
    "r_lightning_rod",
    "r_line_of_credit",
    "liquid_courage",
    "r_liquid_metal",
    "living_hand",
    "loaded_dice",
    "r_lunch_pail",
    "r_mag_boots",
    "r_mana_collector",
    "r_marrow_leech",
    "r_marrow_scooper",
    "r_medallion_of_vengeance",
    "r_medical_nanites",
    "r_memento_mori",
    "r_memory_cube",
    "r_metronome",
    "r_mental_wall",
    "r_milkshake",
    "r_mind_spike",
    "r_mise_en_place",
    "mobius_strip",
    "r_moonshine",
    "r_mouthguard",
    "r_mouthwash",
    "naginata",
    "r_nailgun",
    "r_nebulizer",
    "r_neural_net",
    "r_nft",
    "r_nuclear_codes",
    "r_ohdang_button",
    "r_old_jacket",
    "r_open_floor_plan",
    "r_oregano",
    "organ_bucket",
    "organ_donor_list",
    "r_overactive_amygdala",
    "r_overcharged_amp",
    "r_overclocked_servos",
    "r_oversized_pauldrons",
    "parry_buckler",
    "r_particle_accelerator",
    "r_peg_leg",
    "r_piano_wire",
    "r_pitchfork",
    "r_pizza_party",
    "r_plague_mask",
    "r_plot_armor",
    "r_pneumatic_fist",
    "r_pocket_flask",
    "r_pocket_obelisk",
    "r_pocket_singularity",
    "r_postmortem",
    "r_power_siphon",
    "r_probe",
    "r_protective_cloak",
    "r_psychic_hood",
    "purple_heart",
    "r_pyre",
    "r_quantum_entanglement",
    "r_quantum_tunnel",
    "r_quark_nugget",
    "r_rad_infusion",
    "talking_head",
    "tattered_shoes",
    "venomous_lipstick",
    "willing_flesh",
    "winged_shoes",
    "r_red_team",
    "r_requiem",
    "r_retainer",
    "r_retractable_shield",
    "r_rewinder",
    "r_ring_of_shielding",
    "ritual_dagger",
    "r_river_raft",
    "rotting_steak",
    "r_rto_mandate",
    "r_rubber_arrow",
    "r_ruby_scepter",
    "r_rum_cask",
    "runic_tattoo",
    "r_rush_order",
    "r_saddle_horn",
    "r_safety_glasses",
    "r_salt_lick",
    "r_sandstorm",
    "r_sarcophagus",
    "r_scales_of_death",
    "r_scarabs",
    "r_schrodingers_box",
    "r_scorpion_stinger",
    "r_script_kitty",
    "r_scythe",
    "r_secret_orders",
    "r_sensitivity_training",
    "r_sequined_vest",
    "sewing_kit",
    "shadow_skin",
    "r_shadowy_funnel",
    "r_shield_belt",
    "r_shock_helmet",
    "r_six_shooter",
    "r_skull_drum",
    "r_cobra_juice",
    "r_soul_chain",
    "soul_reliquary",
    "r_spare_rock",
    "r_special_sauce",
    "r_spirit_bomb",
    "spooky_doll",
    "r_spray_n_pray",
    "r_sprinkler",
    "r_spurs",
    "r_stasis_cube",
    "r_steel_toed_boots",
    "r_superposition",
    "r_supply_drop",
    "r_tape_measure",
    "r_target_painter",
    "r_targeting_computer",
    "r_tax_break",
    "r_tax_evasion",
    "r_thagomizer",
    "r_thoughts_and_prayers",
    "r_ticking_clock",
    "r_time_dilator",
    "r_time_trigger",
    "r_tinderbox",
    "r_tiny_mirror",
    "tosei_gusoku",
    "tourniquet",
    "r_trench_coat",
    "r_trophy_necklace",
    "r_trucker_hat",
    "r_tuning_fork",
    "r_two_sided_scroll",
    "r_ufo_wax",
    "r_unholy_grail",
    "r_unstable_plasmid",
    "r_valkyrie_amulet",
    "r_vault",
    "r_velvet_robe",
    "r_venom_gland",
    "r_viral_load",
    "r_void_amethyst",
    "r_waffle_fries",
    "r_warp_deck",
    "r_wave_function",
    "r_white_hat",
    "r_wifi_adapter",
    "r_wire_stripper",
    "r_wrist_blade",
    "r_zinc_finger",
    // Relics whose icon the asset table leaves unnamed: their icon is registered under the
    // relic's own name like the others.
    "caboose",
    "pumpkin_latte",
    "dudeplicator",
    "captains_hat",
    "helmet",
    "smelling_salts",
    "motivational_poster",
    "healthcare",
    "bonfire",
    "living_will",
    "death_rattle",
    "keep_calm_poster",
    "half_full_glass",
    "bloody_talisman",
    "bean_burrito",
    "ancient_sword",
    "black_sheep",
    // The knight, medic and ninja class relics.
    "bagpipes",
    "scroll_of_mockery",
    "sturdy_helmet",
    "chestplate",
    "blacksmith_hammer",
    "rubber_glove",
    "medical_bag",
    "death_mask",
    "epinephrine",
    "morphine",
    "hand_sanitizer",
    "ninja_stars",
    "turbo_team",
    "assassin_song",
    "shadow_dagger",
    "smoke_bomb",
    "pocket_shuriken",
    "book_of_shadows",
    // The necrodude class relics.
    "flaming_skull",
    "bone_axe",
    "calcium_pills",
    "necronomicon",
    "frenzy_stone",
    "loyalty_card",
    "r_golden_glove",
    "haunted_mirror",
    "possessed_urn",
    "phantasm_crystal",
    "fresh_sheets",
    "r_lint_roller",
    "r_spell_book",
    "r_lava_pendant",
    "r_arcane_monocle",
    "r_heart_boxers",
    "r_snapback_sneakers",
    // The spartan, samurai, general and viking class relics with icons of their own.
    "tower_shield",
    "unit_tattoo",
    "ab_roller",
    "shield_spikes",
    "leather_bracer",
    "bamboo_practice",
    "hachimaki",
    "wakizashi",
    "katana_sharpener",
    "r_bokken",
    "booming_voice",
    "combat_radio",
    "gold_star",
    "grog",
    "lokis_arm",
    "odin_statue",
    "warhorn",
    "wolfskin_cloak",
    // The paladin's and the warlock's relics the asset table leaves unnamed.
    "r_book_of_life",
    "r_evil_quill",
    "r_uncanny_ledger",
};

const std::vector<IdAndName> kTrinkets = {
    {"tr_rocket_pants", "adhd"},
    {"tr_rage_alarm", "airhorn"},
    {"tr_bad_credit", "bad_credit"},
    {"tr_bag_of_nuts", "bag_of_nuts"},
    {"tr_kinetic_shield", "baseball_bat"},
    {"tr_wind_totem", "black_belt"},
    {"tr_bongos", "bongos"},
    {"tr_crazy_straw", "crazy_straw"},
    {"tr_tank_treads", "cutoff_jorts"},
    {"tr_overcharged_battery", "diss_track"},
    {"tr_grudge_bangle", "ear_gauges"},
    {"tr_vampiric_tattoo", "face_tattoo"},
    {"tr_fedora", "fedora"},
    {"tr_folding_chair", "folding_chair"},
    {"tr_friendship_bracelet", "friendship_bracelet"},
    {"tr_smoke_cloak", "ghillie_suit"},
    {"tr_glass_cannon", "glass_cannon"},
    {"tr_smart_medicine", "inhaler"},
    {"tr_laser_pointer", "laser_pointer"},
    {"tr_medical_license", "medical_license"},
    {"tr_neckbrace", "neckbrace"},
    {"tr_pet_rock", "pet_rock"},
    {"tr_receipts", "receipts"},
    {"tr_rizz", "rizz"},
    {"tr_scrubs", "scrubs"},
    {"tr_wrist_blade", "shiv"},
    {"tr_shovel", "shovel"},
    {"tr_peace_pipe", "socialism"},
    {"tr_shock_boots", "taser"},
    {"r_team_jersey", "team_jersey"},
    {"tr_therapy", "therapy"},
    {"tr_twisted_statue", "weighted_vest"},
};

// The second string has no underscores, which shows in the label: "chilidog" is one word and gets
// "Ch", where "chili_dog" would get "CD".
const std::vector<IdAndName> kFoods = {
    {"ft_baguette", "baguette"},  {"ft_chili_dog", "chilidog"}, {"ft_hot_pot", "hotpot"},
    {"ft_naan", "naan"},          {"ft_pretzel", "pretzel"},    {"ft_ramen", "ramen"},
    {"ft_red_curry", "redcurry"}, {"ft_taco", "taco"},
};

const std::vector<std::string_view> kStats = {
    "hpmax",
    "dps",
    "damage",
    "attack_speed",
    "speed",
    "visual_scale_modifier",
    "throw_resistance",
    "deflection",
    "thrown_cooldown",
    "size",
    "cleave",
    "knockout_rounds",
    "throw_targets",
    "throw_chance",
    "crit_chance",
    "regeneration",
    "lifesteal",
    "stun_resistance",
    "miss_chance",
    "crittable",
    "crit_resistance",
    "crit_weakness",
    "evasion",
    "taunt_resistance",
    "crit_damage",
    "toughness",
    "vulnerability",
    "healing_resistance",
    "healing_surge",
    "cleave_reduction",
    "block_chance",
    "piercing",
};

// Three spellings of id meet here and assets_trait_icon_name treats them differently: "t_knife"
// and "trait_snap" both land in the "sp_trait_" family, while the bare "evasive", "honk_blast" and
// "bloodthirsty" become "sp_evasive" and so on. dress knows those three by their full names, so a
// new bare id needs a mention there to be drawn as a trait and not as a plain disc. A "t_" and a
// "trait_" id with the same ending would share one icon name.
const std::vector<std::string_view> kTraits = {
    "trait_apes_together",
    "trait_backhand",
    "t_hellfire",
    "t_starburst",
    "trait_mudslinger",
    "trait_plagued",
    "trait_stable",
    "t_food_thief",
    "t_knife",
    "t_shotgun_shell",
    "t_phased",
    "t_hangry",
    "t_huge",
    "t_trample",
    "t_bite_instinct",
    "t_tail_whip",
    "t_marrow_eater",
    "t_primal_rage",
    "t_toxic_secretion",
    "t_sharp_horn",
    "trait_charger",
    "trait_cavitation_bubble",
    "trait_tripod",
    "trait_slashing_rampage",
    "trait_pinch",
    "evasive",
    "trait_quills",
    "trait_snap",
    "t_pack",
    "t_proud",
    "t_pounce",
    "t_sharp_claws",
    "t_vevizodaz",
    "honk_blast",
    "t_hunter",
    "trait_venom",
    "trait_peck",
    "bloodthirsty",
    "t_swarmer",
    "t_panicky",
    "t_rotten",
};

// The ids carry their family word themselves, so "sp_" is put in front and nothing is cut:
// "sp_arenamod_swamp", whose prefix dress looks for.
const std::vector<std::string_view> kArenaMods = {
    "arenamod_swamp",     "arenamod_careless", "arenamod_cauterized", "arenamod_sharp",
    "arenamod_resilient", "arenamod_raging",   "arenamod_gas",        "arenamod_separator",
};

// The relics that look their icon up by name and pass a stand-in picture of their own as its
// fallback, in the order the relic sets register them. The relics whose icons are referenced
// directly have none, nor have the few that pass another sprite (the Ticking Clock's stand-in
// serves the Bullet Time too; Parry Buckler takes the block-chance stat's own picture; the bard's
// four take two other relics' stand-ins, the run-speed stat's icon and the kills statistic's; and
// the knight's, the medic's and the necrodude's named relics take another relic's icon).
const std::vector<std::string_view> kRelicStandIns = {
    // The universal relics.
    "winged_shoes",
    "fairy_ring",
    "loaded_dice",
    "mobius_strip",
    "r_cosmic_geode",
    "r_ion_storm",
    // The promoter's prizes.
    "r_ice_bath",
    "r_butterfly_stinger",
    "r_mouthguard",
    "r_focus_mitts",
    "r_championship_belt",
    "r_heating_pad",
    "r_grappling_dummy",
    // The warrior family: the spartan's, samurai's, general's and viking's named icons.
    "r_aspis",
    "r_dory",
    "naginata",
    "tosei_gusoku",
    "frilled_shoulderpads",
    "imposing_podium",
    "combat_boots",
    "r_heroic_medal",
    "runic_tattoo",
    "r_valkyrie_amulet",
    // The undead family: the ghost's, vampire's, frankendude's and zombie's named icons, the lich's
    // and the mummy's sets, and the family's own named three.
    "spooky_doll",
    "ectoplasm_vial",
    "shadow_skin",
    "soul_reliquary",
    "organ_bucket",
    "organ_donor_list",
    "leaky_heart_valve",
    "r_jaw_implant",
    "r_old_jacket",
    "expired_skin_cream",
    "r_embalming_salt",
    "r_scarabs",
    "r_golden_tongue",
    "r_anubis_statue",
    "r_canopic_jar",
    "r_sarcophagus",
    "r_sandstorm",
    "r_bag_of_bones",
    "r_marrow_leech",
    "r_soul_chain",
    "r_spirit_bomb",
    "r_scythe",
    "r_scales_of_death",
    "r_unholy_grail",
    "ritual_dagger",
    "knucklebones",
    "r_memento_mori",
    // The fantasy family: the wizard's, paladin's, warlock's and cleric's named icons, and the
    // family's own six.
    "r_ember_staff",
    "r_enchanted_girdle",
    "r_two_sided_scroll",
    "r_everburning_torch",
    "r_battle_hymn",
    "r_medallion_of_vengeance",
    "r_golden_shield",
    "r_hammer_of_smiting",
    "r_ruby_scepter",
    "r_oversized_pauldrons",
    "r_velvet_robe",
    "r_pocket_obelisk",
    "r_dark_wand",
    "r_shadowy_funnel",
    "r_void_amethyst",
    "r_holy_symbol",
    "r_divining_rod",
    "r_thoughts_and_prayers",
    "r_clerical_error",
    "r_protective_cloak",
    "r_incense_holder",
    "r_mana_collector",
    "r_ring_of_shielding",
    "r_sequined_vest",
    "r_jazz_flute",
    "r_false_face",
    "r_emergency_ring",
    // The employed family and its classes.
    "r_safety_glasses",
    "r_tax_break",
    "r_incident_calendar",
    "r_rto_mandate",
    "r_sensitivity_training",
    "r_andon_cord",
    "r_coupon",
    "r_jobs_ad",
    "r_mouthwash",
    "r_tiny_mirror",
    "r_laughing_gas",
    "r_retainer",
    "r_dental_explorer",
    "r_dental_drill",
    "r_brilliant_smile",
    "r_steel_toed_boots",
    "r_lunch_pail",
    "r_boombox",
    "r_nailgun",
    "r_hammer_belt",
    "r_tape_measure",
    "r_hard_hat",
    "r_fuzzy_socks",
    "r_lightning_rod",
    "r_wire_stripper",
    "r_ground_wire",
    "r_circuit_breaker",
    "r_conduit",
    "r_electrical_tape",
    "r_line_of_credit",
    "r_leveraged_buyout",
    "r_nft",
    "r_life_insurance",
    "r_tax_evasion",
    "r_diversified_portfolio",
    "r_financial_calculator",
    "r_open_floor_plan",
    "r_bonus_check",
    "r_pizza_party",
    "r_postmortem",
    "r_intercom",
    "r_employee_award",
    "r_deadline",
    "r_trucker_hat",
    "r_pitchfork",
    "r_coffee_time",
    "r_chore_list",
    "r_salt_lick",
    "r_sprinkler",
    "r_fence",
    "r_oregano",
    "r_mise_en_place",
    "r_waffle_fries",
    "r_rush_order",
    "r_catering_truck",
    "r_special_sauce",
    "r_milkshake",
    // The sci-fi family and its classes.
    "r_pneumatic_fist",
    "r_wifi_adapter",
    "r_targeting_computer",
    "r_overclocked_servos",
    "r_mag_boots",
    "r_retractable_shield",
    "r_liquid_metal",
    "r_schrodingers_box",
    "r_quantum_entanglement",
    "r_superposition",
    "r_wave_function",
    "r_quantum_tunnel",
    "r_quark_nugget",
    "r_duality",
    "r_psychic_hood",
    "r_mind_spike",
    "r_dream_fortress",
    "r_neural_net",
    "r_mental_wall",
    "r_memory_cube",
    "r_antifragility_implant",
    "r_rewinder",
    "r_particle_accelerator",
    "r_causal_chain",
    "r_pocket_singularity",
    "r_fossilizer",
    "r_time_trigger",
    "r_chrono_towel",
    "r_rad_infusion",
    "r_beam_splitter",
    "r_brain_implant",
    "r_ufo_wax",
    "r_inertia_bubble",
    "r_dissection_kit",
    "r_probe",
    "r_shock_helmet",
    "r_target_painter",
    "r_supply_drop",
    "r_spray_n_pray",
    "r_hair_trigger",
    "r_blaze_of_glory",
    "r_cloning_tank",
    "r_zinc_finger",
    "r_keratin_sheet",
    "r_venom_gland",
    "r_growth_hormone",
    "r_viral_load",
    "r_overactive_amygdala",
    "r_unstable_plasmid",
    "r_forcefield",
    "r_time_dilator",
    "r_warp_deck",
    "r_power_siphon",
    "r_shield_belt",
    "r_stasis_cube",
    "r_ohdang_button",
    "r_medical_nanites",
    // The action family and its classes.
    "r_rum_cask",
    "r_barrel_of_oranges",
    "r_hair_of_the_dog",
    "r_cutlass",
    "r_hardtack",
    "r_pocket_flask",
    "r_peg_leg",
    "r_bandage",
    "r_blow_dart",
    "r_river_raft",
    "r_ancient_idol",
    "r_electrolytes",
    "r_fountain_of_youth",
    "r_tinderbox",
    "r_bandoleer",
    "r_six_shooter",
    "r_moonshine",
    "r_spurs",
    "r_bite_stick",
    "r_cowbell",
    "r_saddle_horn",
    "r_secret_orders",
    "r_cuffed_briefcase",
    "r_earpiece",
    "r_disguise",
    "r_piano_wire",
    "r_bulletproof_suit",
    "r_cool_shades",
    "r_fork_bomb",
    "r_script_kitty",
    "r_exfiltrate",
    "r_red_team",
    "r_firewall",
    "r_white_hat",
    "r_ddos",
    "r_thagomizer",
    "r_spare_rock",
    "r_skull_drum",
    "r_pyre",
    "r_trophy_necklace",
    "r_cairn",
    "r_cave_painting",
    "r_alchemy_table",
    "r_frog_bottle",
    "r_cobra_juice",
    "r_nebulizer",
    "r_plague_mask",
    "r_scorpion_stinger",
    "r_wrist_blade",
    "r_parrot",
    "r_arsenal",
    "r_vault",
    "r_ticking_clock",
    "r_plot_armor",
    "r_trench_coat",
    "r_nuclear_codes",
    // The druid's and the ranger's sets.
    "r_bear_grill",
    "r_bear_arms",
    "r_bear_mace",
    "r_bear_knuckle",
    "r_bear_hug",
    "r_bear_back",
    "r_bear_down",
    "r_finger_guard",
    "r_ice_arrow",
    "r_explosive_arrow",
    "r_rubber_arrow",
    "r_hunters_blade",
    "r_eagle_amulet",
    "r_elven_aura",
};

// The stand-ins of the combat stats' icons, named after the stat (or the group of stats) each
// serves: the damage stats share one, and so do attack speed and miss chance, the three
// resistances, the two weaknesses and the three cleave stats. Five stats have none.
const std::vector<std::string_view> kStatStandIns = {
    "hpmax",       "attack",       "attack_speed",  "speed",
    "resistance",  "deflection",   "cleave",        "knockout_rounds",
    "crit_chance", "regeneration", "lifesteal",     "stun_resistance",
    "crittable",   "weakness",     "evasion",       "taunt_resistance",
    "crit_damage", "toughness",    "healing_surge", "piercing",
};

// The traits whose definitions name another trait's icon, and so share its stand-in: Huge and
// Tripod Stable's, Slashing Rampage and Venom Toxic Secretion's, Charger and Proud Primal Rage's,
// Rotten Plagued's, Starburst Pounce's, Cavitation Bubble Shotgun Shell's, Backhand Snap's.
const std::vector<std::string_view> kTraitsSharingStandIns = {
    "t_huge",         "trait_tripod",  "trait_slashing_rampage",
    "trait_venom",    "trait_charger", "t_proud",
    "t_rotten",       "t_starburst",   "trait_cavitation_bubble",
    "trait_backhand",
};

// Every trinket has a stand-in of its own but the Rizz, which shares the Team Jersey's.
constexpr std::string_view kTrinketSharingStandIn = "rizz";

// Relics whose icons do not follow the rule.
struct IconException {
  std::string_view relic, icon;
};
constexpr IconException kRelicIconExceptions[] = {
    {"winged_shoes", "sp_relic_ragebait"},
    {"r_blow_dart", "sp_relic_blowgun"},
    {"r_cobra_juice", "sp_relic_snake_oil"},
    {"r_parrot", "sp_relic_belligerent_parrot"},
    {"r_dental_drill", "sp_relic_dental_filling"},
    {"r_leveraged_buyout", "sp_relic_golden_parachute"},
};

// --- Sprites with facts of their own -----------------------------------------------------

// A sprite whose facts are given outright: size, origin, frames and the placeholder's shape.
struct Fixed {
  std::string_view name;
  // Size in pixels, then the origin measured from the top-left corner. The origin need not be the
  // centre: "sp_meteor_strike" is 512 by 768 with its origin at (256, 768), so it stands on its
  // bottom middle, and "sp_arc", with its origin at (0, 80), extends to the right of the point it
  // is drawn at.
  double w, h, xo, yo;
  int frames;
  // Just a starting value: dress replaces it for a name in kPieces or kLooks. For the rest it
  // counts, since an Icon goes on to the family rules while a Blob, Panel, Figure or Disc keeps
  // the shape given here.
  SpriteShape shape;
};

constexpr SpriteShape kIcon = SpriteShape::Icon, kBlob = SpriteShape::Blob,
                      kPanel = SpriteShape::Panel, kFigure = SpriteShape::Figure,
                      kDisc = SpriteShape::Disc;

// The sprites the game names directly (the item, stat and trait icons come from their
// families below).
constexpr Fixed kNamed[] = {
    {"sp_block", 128, 128, 64, 64, 1, kIcon},
    {"sp_blood_splatter", 256, 160, 128, 80, 4, kBlob},
    {"sp_blood_splatter_nogore", 256, 160, 128, 80, 4, kBlob},
    {"sp_collectible_star", 128, 128, 64, 64, 1, kIcon},
    {"sp_combat_enrage", 128, 128, 64, 64, 1, kIcon},
    {"sp_famicon_action", 128, 128, 64, 64, 1, kIcon},
    {"sp_famicon_employed", 128, 128, 64, 64, 1, kIcon},
    {"sp_famicon_fallback", 128, 128, 64, 64, 1, kIcon},
    {"sp_famicon_fantasy", 128, 128, 64, 64, 1, kIcon},
    {"sp_famicon_scifi", 128, 128, 64, 64, 1, kIcon},
    {"sp_famicon_undead", 128, 128, 64, 64, 1, kIcon},
    {"sp_famicon_warrior", 128, 128, 64, 64, 1, kIcon},
    {"sp_filigree_cap", 48, 48, 24, 24, 1, kPanel},
    {"sp_game_mode_classic", 128, 128, 64, 64, 1, kIcon},
    {"sp_game_mode_custom", 128, 128, 64, 64, 1, kIcon},
    {"sp_game_mode_daily_challenge", 128, 128, 64, 64, 1, kIcon},
    {"sp_game_mode_rematch", 128, 128, 64, 64, 1, kIcon},
    {"sp_filigree_ornament", 192, 64, 96, 32, 1, kPanel},  // placed by its centre
    {"sp_healthbar_knocked_out", 20, 20, 10, 10, 1, kIcon},
    {"sp_healthbar_knocked_out_earlier", 20, 20, 10, 10, 1, kIcon},
    {"sp_healthbar_temp_hp", 1024, 134, 0, 0, 1, kPanel},  // as tall as the tallest block
    {"sp_hit", 256, 256, 128, 128, 4, kBlob},
    {"sp_hit_crit", 256, 256, 128, 128, 4, kBlob},
    {"sp_loading_spinner", 256, 256, 128, 128, 1, kIcon},
    {"sp_lock_icon", 128, 128, 64, 64, 1, kIcon},
    {"sp_particle_bunga", 64, 64, 32, 32, 1, kBlob},
    {"sp_particle_gore", 64, 64, 32, 32, 1, kBlob},
    {"sp_particle_nogore", 64, 64, 32, 32, 1, kBlob},
    {"sp_particle_skeledude", 64, 64, 32, 32, 1, kBlob},
    {"sp_particle_smoke", 128, 128, 64, 64, 4, kBlob},
    {"sp_particle_spooky_doll", 128, 128, 64, 64, 6, kBlob},
    {"sp_scoreboard_arrow", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_shuriken", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_bunga", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_burger", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_micromanage", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_novocaine", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_thrall", 128, 128, 64, 64, 1, kIcon},
    {"sp_sidebar_collapse_arrow", 64, 64, 32, 32, 1, kPanel},
    {"sp_tier_1", 128, 128, 64, 64, 1, kIcon},
    {"sp_tier_2", 128, 128, 64, 64, 1, kIcon},
    {"sp_tier_3", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_arrow", 64, 64, 32, 32, 1, kPanel},
    {"sp_ui_cursor", 96, 96, 0, 0, 1, kIcon},  // the pointer; its tip is the origin
    {"sp_ui_cash_bracket", 32, 96, 16, 48, 1, kPanel},
    {"sp_ui_done_mark", 128, 128, 64, 64, 1, kIcon},
    {"sp_unlock_icon", 128, 128, 64, 64, 1, kIcon},  // the open lock of a pinned best run
    // The visitors' portraits: the second image is the hovered look of the summon button.
    {"sp_ui_foodie_portrait", 256, 256, 128, 128, 2, kFigure},
    {"sp_ui_merchant_portrait", 256, 256, 128, 128, 2, kFigure},
    {"sp_ui_promoter_portrait", 256, 256, 128, 128, 2, kFigure},
    {"sp_ui_scavenger_portrait", 256, 256, 128, 128, 2, kFigure},
    // The run summary's food row: a steaming plate, seen nowhere else.
    {"sp_ui_food_row_portrait", 256, 256, 128, 128, 1, kIcon},
    // The Emperor Dude standing on the tier victory screen.
    {"sp_ui_emperor_portrait", 400, 400, 200, 200, 1, kFigure},
};

// Sprites the game reaches through its widgets' and effects' defaults and by role.
constexpr Fixed kRoles[] = {
    // Widget defaults.
    {"sp_ui_dropdown_arrow", 48, 48, 24, 24, 1, kPanel},
    {"sp_ui_slider_knob", 64, 64, 32, 32, 1, kIcon},
    {"sp_ui_slider_handle", 64, 64, 32, 32, 1, kIcon},
    {"sp_ui_cycler_arrow", 64, 64, 32, 32, 1, kPanel},
    {"sp_ui_cycler_default_arrow", 64, 64, 32, 32, 1, kPanel},
    {"sp_ui_toggle", 128, 64, 64, 32, 2, kPanel},
    {"sp_ui_checkbox", 64, 64, 32, 32, 2, kPanel},
    {"sp_ui_button", 256, 96, 128, 48, 1, kPanel},
    {"sp_ui_language", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_exit", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_settings", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_round_jumper", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_saves_signed_in", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_saves_guest", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_chart", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_community_chat", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_community_forum", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_achievements", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_matchup_simulator", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_battle_sandbox", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_achievements_room", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_audio_settings", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_menu", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_trinket_slot", 128, 128, 64, 64, 1, kIcon},  // no trinket bound
    {"sp_ui_accept", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_pause", 128, 128, 64, 64, 1, kIcon},
    {"sp_ui_play", 128, 128, 64, 64, 1, kIcon},
    {"sp_roster_direction_arrow", 64, 64, 32, 32, 1, kPanel},
    {"sp_glossary_header", 128, 128, 64, 64, 1, kIcon},
    {"sp_cash", 128, 128, 64, 64, 1, kIcon},
    {"sp_consumable_empowered", 128, 48, 64, 24, 1, kPanel},
    // Consumable icons, the quarter of the targeting ring (its corner at the origin) and the
    // falling meteor.
    {"sp_consumable_dude_juice", 128, 128, 64, 64, 1, kIcon},
    {"sp_consumable_health_potion", 128, 128, 64, 64, 1, kIcon},
    {"sp_consumable_strange_spores", 128, 128, 64, 64, 1, kIcon},
    {"sp_consumable_burner_phone", 128, 128, 64, 64, 1, kIcon},
    {"sp_consumable_bottled_lightning", 128, 128, 64, 64, 1, kIcon},
    {"sp_consumable_meteor", 128, 128, 64, 64, 1, kIcon},
    {"sp_consumable_pocket_dice", 128, 128, 64, 64, 1, kIcon},
    // The unlock table's reward icons and the small icons marked on the collection bars.
    {"sp_unlock_mini_pocket_dice", 48, 48, 24, 24, 1, kIcon},
    {"sp_unlock_mini_dude_juice", 48, 48, 24, 24, 1, kIcon},
    {"sp_unlock_mini_health_potion", 48, 48, 24, 24, 1, kIcon},
    {"sp_unlock_mini_meteor", 48, 48, 24, 24, 1, kIcon},
    {"sp_unlock_mini_lightning_potion", 48, 48, 24, 24, 1, kIcon},
    {"sp_unlock_mini_game_mode", 48, 48, 24, 24, 1, kIcon},
    {"sp_unlock_ensemble_slot", 128, 128, 64, 64, 1, kIcon},
    {"sp_unlock_mini_ensemble_slot", 48, 48, 24, 24, 1, kIcon},
    {"sp_consumable_targeting_ring", 512, 512, 0, 0, 1, kBlob},
    {"sp_meteor_strike", 512, 768, 256, 768, 6, kBlob},
    // Fighter icons given to types and records that name none.
    {"sp_icon_dude_type_default", 128, 128, 64, 64, 1, kIcon},
    {"sp_icon_dude_record_default", 128, 128, 64, 64, 1, kIcon},
    {"sp_icon_dude_placeholder", 128, 128, 64, 64, 1, kIcon},
    // Scoreboard sources.
    {"sp_scoreboard_attack", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_cleave", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_miss", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_prior", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_stat_knocked_out", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_stat_saves", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_stat_kills", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_stat_damage_dealt", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_stat_healing_done", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_stat_damage_prevented", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_stat_damage_taken", 128, 128, 64, 64, 1, kIcon},
    // Visitors' portraits.
    {"sp_ui_business_portrait", 256, 256, 128, 128, 2, kFigure},
    {"sp_ui_smuggler_portrait", 256, 256, 128, 128, 2, kFigure},
    {"sp_ui_whisperer_portrait", 256, 256, 128, 128, 2, kFigure},
    // Fighter marks and effects.
    {"sp_taunter", 128, 128, 64, 64, 1, kIcon},
    {"sp_taunted", 128, 128, 64, 64, 1, kIcon},
    {"sp_rum_overhead", 128, 128, 64, 64, 1, kIcon},
    {"sp_berserk_overhead", 128, 128, 64, 64, 1, kIcon},
    {"sp_mind_spike_mark", 128, 128, 64, 64, 1, kIcon},
    {"sp_mind_spike_enemy", 128, 128, 64, 64, 1, kIcon},
    {"sp_novocaine_mark", 64, 64, 32, 32, 1, kIcon},
    {"sp_canteen_sip", 64, 64, 32, 32, 1, kIcon},
    {"sp_hit_exploit", 256, 256, 128, 128, 1, kBlob},
    {"sp_doom_mark", 128, 128, 64, 64, 1, kIcon},
    {"sp_stun_stars", 128, 64, 64, 32, 1, kIcon},
    {"sp_toxin_stacks", 128, 128, 64, 64, 6, kIcon},
    {"sp_micromanage_marker", 128, 128, 64, 64, 2, kIcon},
    {"sp_counter_explorer", 32, 32, 16, 16, 1, kIcon},
    {"sp_counter_chef", 32, 32, 16, 16, 1, kIcon},
    {"sp_counter_hacker", 32, 32, 16, 16, 1, kIcon},
    {"sp_ghost_pulse", 512, 512, 256, 256, 1, kBlob},
    {"sp_ghost_phase_shift", 512, 512, 256, 256, 1, kBlob},
    {"sp_willing_flesh_ghost", 256, 384, 128, 192, 1, kBlob},
    {"sp_skeledude_pop", 256, 256, 128, 128, 1, kBlob},
    {"sp_skeledude_burn", 256, 256, 128, 128, 1, kBlob},
    {"sp_healing", 256, 256, 128, 128, 1, kBlob},
    {"sp_healing_medic", 256, 256, 128, 128, 1, kBlob},
    {"sp_eff_echo_heal", 256, 256, 128, 128, 1, kBlob},
    {"sp_burger", 128, 128, 64, 64, 1, kIcon},
    {"sp_bless", 150, 300, 75, 150, 1, kBlob},
    // A cleric's flash over his drawn body: origin on the middle of the body, as a dude's.
    {"sp_cleric_body_pulse", 480, 760, 240, 380, 1, kBlob},
    {"sp_song_aura", 512, 512, 256, 256, 1, kBlob},
    {"sp_force_field", 512, 512, 256, 256, 8, kBlob},
    {"sp_liquid_metal_puddle", 256, 96, 128, 48, 1, kBlob},
    {"sp_floofball", 96, 96, 48, 48, 2, kBlob},
    {"sp_floofball_burst", 192, 192, 96, 96, 4, kBlob},
    {"sp_time_anomaly", 96, 96, 48, 48, 1, kBlob},
    {"sp_anomaly_pop", 192, 192, 96, 96, 1, kBlob},
    {"sp_intern", 128, 192, 64, 96, 2, kFigure},
    {"sp_spark", 64, 64, 32, 32, 1, kBlob},
    {"sp_giblets", 64, 64, 32, 32, 4, kBlob},
    {"sp_fireball_fleck", 24, 24, 12, 12, 2, kBlob},
    {"sp_speed_line", 160, 12, 0, 6, 3, kBlob},
    {"sp_giblets_bloodless", 64, 64, 32, 32, 4, kBlob},
    {"sp_shadow", 240, 90, 120, 45, 1, kBlob},
    {"sp_round_shadow", 256, 96, 128, 48, 1, kBlob},
    {"sp_mainmenu_burst", 256, 256, 128, 128, 4, kBlob},
    {"sp_explosion", 256, 256, 128, 128, 5, kBlob},
    {"sp_explosion_tint", 256, 256, 128, 128, 5, kBlob},
    {"sp_circle", 256, 256, 128, 128, 1, kDisc},
    // Rings, beams and arcs, along x from the origin or about their centres.
    {"sp_divine_pulse_ring", 1100, 1100, 550, 550, 1, kBlob},
    {"sp_orbital_ring", 500, 500, 250, 250, 1, kBlob},
    {"sp_escort_marker", 150, 150, 75, 75, 1, kBlob},
    {"sp_orbital_beam", 200, 2000, 100, 2000, 1, kPanel},
    {"sp_arc", 1958, 160, 0, 80, 1, kBlob},
    {"sp_arc_glow", 1958, 160, 0, 80, 1, kBlob},
    {"sp_static_beam", 1958, 96, 0, 48, 1, kBlob},
    {"sp_dark_wand_beam", 1958, 96, 0, 48, 1, kBlob},  // the warlock's Dark Wand strike
    {"sp_discharge_core", 1958, 96, 0, 48, 1, kBlob},
    {"sp_discharge_glow", 1958, 96, 0, 48, 1, kBlob},
    {"sp_discharge_core_alt", 1958, 96, 0, 48, 1, kBlob},
    {"sp_discharge_glow_alt", 1958, 96, 0, 48, 1, kBlob},
    // The time anomaly's zap: its bolt over the glow it is drawn on.
    {"sp_anomaly_zap_upper", 1958, 128, 0, 64, 1, kBlob},
    {"sp_anomaly_zap_lower", 1958, 128, 0, 64, 1, kBlob},
    {"sp_tractor_beam", 1100, 96, 0, 48, 1, kBlob},
    {"sp_lightning_bolt", 256, 1024, 128, 1024, 4, kBlob},
    // The light lines a teleporting dude leaves: upright, in the dudes' pixel space (as wide as
    // the figure), standing on their origin at the bottom centre, the foot point they rise from.
    {"sp_teleport_line", 400, 800, 200, 800, 1, kBlob},
    {"sp_shockwave", 512, 512, 256, 256, 1, kBlob},
    {"sp_shockwave_boss", 1024, 1024, 512, 512, 1, kBlob},
    // Thrown things, projectiles and blasts.
    {"sp_thrown_bottle", 64, 96, 32, 48, 1, kIcon},
    {"sp_scarab", 64, 64, 32, 32, 1, kIcon},
    {"sp_ritual_dagger", 64, 64, 32, 32, 1, kIcon},
    {"sp_projectile_underlay", 64, 64, 32, 32, 1, kBlob},
    {"sp_thrown_milkshake", 64, 96, 32, 48, 1, kIcon},
    {"sp_thrown_rum_cask", 96, 96, 48, 48, 1, kIcon},
    {"sp_grenade", 116, 116, 58, 58, 2, kIcon},
    {"sp_laser_flash", 128, 128, 64, 64, 1, kBlob},
    {"sp_ranger_arrow", 128, 32, 64, 16, 8, kPanel},
    {"sp_ranger_streak", 256, 32, 256, 16, 1, kBlob},
    {"sp_ranger_arrow_impact", 128, 128, 64, 64, 1, kBlob},
    {"sp_shuriken", 64, 64, 32, 32, 1, kIcon},
    {"sp_tape_measure", 64, 64, 32, 32, 1, kIcon},
    {"sp_tape_measure_hit", 128, 128, 64, 64, 1, kBlob},
    {"sp_lasso_knot", 64, 64, 32, 32, 1, kIcon},
    {"sp_hippo_mud_ball", 96, 96, 48, 48, 1, kBlob},
    {"sp_fireball", 128, 96, 64, 48, 1, kBlob},
    {"sp_bunga", 128, 128, 64, 64, 1, kIcon},
    {"sp_construction_hammer", 128, 128, 64, 64, 1, kIcon},
    {"sp_club_impact", 256, 256, 128, 128, 1, kBlob},
    {"sp_hellfire_fireball", 128, 128, 64, 64, 1, kBlob},
    {"sp_hellfire_explosion", 256, 256, 128, 128, 6, kBlob},
    {"sp_starburst_star", 128, 128, 64, 64, 4, kIcon},
    {"sp_nuke_flash", 1024, 1024, 512, 512, 1, kBlob},
    {"sp_nuke_bomb", 128, 256, 64, 256, 1, kPanel},
    {"sp_nuke_ring", 1024, 1024, 512, 512, 1, kBlob},
    {"sp_nuke_puff", 256, 256, 128, 128, 4, kBlob},
    {"sp_nuke_cap", 1024, 512, 512, 512, 1, kBlob},
    {"sp_nuke_stem", 256, 1024, 128, 1024, 1, kPanel},
    // Bosses' effects.
    {"sp_goat_pulse_ring", 1100, 1100, 550, 550, 1, kBlob},
    {"sp_vevizodaz_mortar_shell", 96, 96, 48, 48, 1, kBlob},
    {"sp_vevizodaz_mortar_fleck", 32, 32, 16, 16, 1, kBlob},
    {"sp_vevizodaz_mortar_line", 512, 16, 0, 8, 1, kPanel},
    {"sp_vevizodaz_mortar_explosion", 256, 256, 128, 128, 6, kBlob},
    {"sp_scoreboard_vevizodaz_shock", 128, 128, 64, 64, 1, kIcon},
    {"sp_vozezer_ground_crack", 1024, 256, 512, 128, 3, kPanel},
    {"sp_vozezer_ring", 1142, 1142, 571, 571, 1, kBlob},
    {"sp_vozezer_shield", 1024, 1024, 512, 512, 1, kBlob},
    {"sp_vozezer_shield_cosmic", 2048, 2048, 1024, 1024, 1, kBlob},
    {"sp_vozezer_beam", 256, 2048, 128, 2048, 1, kPanel},
    {"sp_scoreboard_vozezer_lightning", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_vozezer_nova", 128, 128, 64, 64, 1, kIcon},
    {"sp_scoreboard_vozezer_wave", 128, 128, 64, 64, 1, kIcon},
    // Acts, arena and screens.
    {"sp_arena", 3000, 1500, 1500, 750, 1, kPanel},
    {"sp_arena_ring", 2048, 1024, 1024, 512, 1, kBlob},
    {"sp_starfield", 512, 512, 0, 0, 1, kPanel},
    {"sp_act_icon_flats", 256, 256, 128, 128, 1, kIcon},
    {"sp_act_icon_field", 256, 256, 128, 128, 1, kIcon},
    {"sp_act_icon_barrens", 256, 256, 128, 128, 1, kIcon},
    {"sp_act_icon_berg", 256, 256, 128, 128, 1, kIcon},
    {"sp_act_icon_cave", 256, 256, 128, 128, 1, kIcon},
    {"sp_act_icon_coliseum", 256, 256, 128, 128, 1, kIcon},
    {"sp_act_complete_mark", 256, 256, 128, 128, 1, kIcon},
    // The run map's round icons.
    {"sp_runmap_boss", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_star", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_flyer", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_relic", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_merchant", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_trainer", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_trained_return", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_food", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_promoter", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_smuggler", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_smuggler_return", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_business", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_investment", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_scavenger", 128, 128, 64, 64, 1, kIcon},
    {"sp_runmap_scavenger_return", 128, 128, 64, 64, 1, kIcon},
    {"sp_act_ground_flats", 1024, 512, 0, 0, 1, kPanel},
    {"sp_act_ground_flats_dark", 1024, 512, 0, 0, 1, kPanel},
    {"sp_act_ground_field", 1024, 512, 0, 0, 1, kPanel},
    {"sp_act_ground_barrens", 1024, 512, 0, 0, 1, kPanel},
    {"sp_act_ground_berg", 1024, 512, 0, 0, 1, kPanel},
    {"sp_act_ground_cave", 1024, 512, 0, 0, 1, kPanel},
    {"sp_act_ground_coliseum", 1024, 512, 0, 0, 1, kPanel},
    {"sp_act_ground_endless", 1024, 512, 0, 0, 1, kPanel},
    {"sp_flyer_paper", 512, 720, 0, 0, 1, kPanel},
    {"sp_screen_notch", 64, 256, 0, 128, 1, kPanel},
    {"sp_screen_corner", 128, 128, 0, 0, 1, kPanel},
    {"sp_splash_logo_a", 1000, 300, 500, 150, 1, kPanel},
    {"sp_splash_logo_b", 1000, 300, 500, 150, 1, kPanel},
    {"sp_splash_logo_c", 1000, 300, 500, 150, 1, kPanel},
    {"sp_splash_logo_d", 1000, 300, 500, 150, 1, kPanel},
    {"sp_tandry_logo", 256, 256, 128, 128, 1, kIcon},
    {"sp_tandry_logo_64", 64, 64, 32, 32, 1, kIcon},
    {"sp_tandry_logo_128", 128, 128, 64, 64, 1, kIcon},
    {"sp_tandry_logo_512", 512, 512, 256, 256, 1, kIcon},
    {"sp_tandry_back", 128, 128, 64, 64, 1, kIcon},
    {"sp_tandry_quit", 128, 128, 64, 64, 1, kIcon},
    {"sp_tandry_link", 128, 128, 64, 64, 1, kIcon},
    {"sp_title_logo", 1100, 480, 550, 240, 1, kPanel},
    {"sp_title_logo_chinese", 1100, 480, 550, 240, 1, kPanel},
    {"sp_login_email", 256, 256, 128, 128, 1, kIcon},
    {"sp_login_google", 256, 256, 128, 128, 1, kIcon},
    {"sp_login_google_device", 256, 256, 128, 128, 1, kIcon},
    {"sp_login_steam", 256, 256, 128, 128, 1, kIcon},
    {"sp_login_nintendo", 256, 256, 128, 128, 1, kIcon},
    {"sp_login_apple", 256, 256, 128, 128, 1, kIcon},
    {"sp_login_xbox", 256, 256, 128, 128, 1, kIcon},
    {"sp_tandry_title", 1024, 512, 512, 256, 1, kPanel},
    {"sp_game_title", 1024, 512, 512, 256, 1, kPanel},
    {"sp_login_backdrop", 2048, 1152, 1024, 576, 1, kPanel},
    {"sp_ui_boss_skull", 128, 128, 64, 64, 1, kIcon},  // the wobbling skull of boss rounds
};

// Side of the square icons that are made from id lists; icon puts the origin at half of it, (64,
// 64), so they turn and scale about their centre.
constexpr double kIconSize = 128;

// Turns a table row into a definition with no look yet. Colour, label, emblem and bounding box
// stay at the defaults of SpriteDef, so a caller that wants more has to set it afterwards, as
// build_defs does through dress.
SpriteDef fixed(const Fixed& f) {
  SpriteDef d;
  d.name = std::string(f.name);
  d.width = f.w;
  d.height = f.h;
  d.xoffset = f.xo;
  d.yoffset = f.yo;
  d.frames = f.frames;
  d.shape = f.shape;
  return d;
}

SpriteDef icon(std::string name) {
  SpriteDef d = fixed(Fixed{"", kIconSize, kIconSize, kIconSize / 2, kIconSize / 2, 1, kIcon});
  d.name = std::move(name);
  return d;
}

// --- Fighters ----------------------------------------------------------------------------

// A fighter body (or a sprite drawn in a body's pixel space): the feet at (foot_x, foot_y), the
// figure from `left` to its right edge and from the top of the sprite down to the feet, the
// origin above the feet at half the figure's height, a little room below the feet.
SpriteDef fighter(std::string name, double foot_x, double foot_y, double left, double right,
                  SpriteShape shape, int frames) {
  SpriteDef d;
  d.name = std::move(name);
  // Twice foot_x puts the feet in the middle of the width; a figure that reaches further right
  // widens the sprite so that its last column still fits. For the toddler, with feet at x 159 and
  // a right edge of 199, that is max(318, 200) = 318.
  d.width = std::max(2 * foot_x, std::ceil(right) + 1);
  // The room under the feet is about four percent of their height: feet at 154 give ceil(160.16) +
  // 1 = 162.
  d.height = std::ceil(foot_y * 1.04) + 1;
  d.xoffset = foot_x;
  // The origin sits at half the feet's height, so a sprite drawn at a point has that point at
  // mid-body; its feet are foot_y / 2 below it, which is 77 pixels for the toddler, before
  // scaling.
  d.yoffset = foot_y / 2;
  d.frames = frames;
  // The box encloses the figure and leaves out the margins of the sprite: for the toddler it runs
  // from 119 to 199 and from 0 down to 154, inside a picture of 318 by 162. The right edge is
  // rounded up to a whole pixel.
  d.bbox_left = left;
  d.bbox_top = 0;
  d.bbox_right = std::ceil(right);
  d.bbox_bottom = foot_y;
  d.shape = shape;
  return d;
}

// The right edge of an enemy figure: as far from the feet as its left edge, and never narrower
// than half its height, so that small collision radii still give a visible figure.
double enemy_right(double foot_x, double foot_y, double left) {
  // Worked on two rows: the toddler (feet 159, 154, left 119) gets max(199, 196) = 199, the
  // mirrored edge, while the emerged Vozezer (feet 700, 1546, left 420) gets max(980, 1193) =
  // 1193, because half its height reaches further than the mirrored edge. In the second case the
  // figure is no longer centred on its feet.
  return std::max(2 * foot_x - left, left + foot_y * 0.5);
}

// Reads the figure's geometry from a table row and works out the right edge, which the table does
// not store. The row's drawing scale is not applied: the sprite is in the pixels of the art.
SpriteDef enemy_fighter(std::string name, const EnemyBody& e, SpriteShape shape, int frames) {
  return fighter(std::move(name), e.foot_x, e.foot_y, e.left,
                 enemy_right(e.foot_x, e.foot_y, e.left), shape, frames);
}

// A sprite in the dudes' pixel space: the figure (by default 400 pixels wide) centred on the
// feet.
SpriteDef dude_fighter(std::string name, SpriteShape shape, int frames, double half_width = 200) {
  // Placed on the shared foot point, so that a body, its smear and a default body line up when
  // drawn at one position. half_width reaches to both sides of the feet: 200 gives the usual 400
  // pixels, the bear form passes 300 and the smears 400.
  SpriteDef d =
      fighter(std::move(name), ASSETS_DUDE_FOOT_X, ASSETS_DUDE_FOOT_Y,
              ASSETS_DUDE_FOOT_X - half_width, ASSETS_DUDE_FOOT_X + half_width, shape, frames);
  // Every dude sprite has one size, whatever its figure's width.
  d.width = 2 * ASSETS_DUDE_FOOT_X;
  return d;
}

// The Vozezer's emerged and cosmic forms: feet lines 1546 and 2294, radii 280 and 1300.
const EnemyBody kVozezerEmerged{"vozezer_emerged", 700, 1546, 420, 1, "vozezer_emerged"};
// Not rows of kEnemies, so the lookups by enemy id do not know the two forms, and add_fighters
// writes their sprite names out. The distance between foot_x and left is the radius: 1400 - 100 =
// 1300.
const EnemyBody kVozezerCosmic{"vozezer_cosmic", 1400, 2294, 100, 1, "vozezer_cosmic"};

// Finds a row by its exact id. The answer refers into the table, so it stays valid for the
// program's run. The callers here ask for "toddler" and "the_goat", both present.
const EnemyBody& enemy_row(std::string_view id) {
  for (const EnemyBody& e : kEnemies) {
    if (e.id == id) return e;
  }
  // An id that is not in the table gets the first row, the toddler's measures; this needs the
  // table to have at least one row.
  return kEnemies.front();
}

// Makes an enemy id fit for a sprite name. It matters for "Kung Roo", which becomes "kung_roo";
// ids already in small letters and underscores come back unchanged.
std::string lower_id(std::string_view id) {
  std::string s(id);
  for (char& c : s) {
    // The cast to unsigned char comes first because std::tolower is undefined for a negative value
    // other than EOF, which a plain char can hold.
    c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

// Appends the bodies, smears, overlays and icons of dudes and enemies to the list. Positions in
// the list become the registration order, so moving a line changes that order. It has to run
// before build_defs calls dress, which is what turns the icons added here into badges with
// initials.
void add_fighters(std::vector<SpriteDef>& out) {
  // Dude bodies, the druid's bear form, the bodies given to types and records that name none,
  // and the one swing smear every dude uses.
  for (std::string_view t : kDudeTypes) {
    out.push_back(dude_fighter(assets_dude_body_name(t), SpriteShape::Body, 3));
  }
  out.push_back(dude_fighter("sp_dude_druid_bear", SpriteShape::Beast, 3, 300));
  out.push_back(dude_fighter("sp_body_default", SpriteShape::Body, 3));
  out.push_back(dude_fighter("sp_body_placeholder", SpriteShape::Body, 3));
  // The box reaches 400 pixels to either side of the feet, twice the body's. "sp_smear_default",
  // added next, is the name assets_enemy_smear_name answers for an enemy type it does not know.
  out.push_back(dude_fighter("sp_smear_dude", SpriteShape::Smear, 1, 400));
  out.push_back(dude_fighter("sp_smear_default", SpriteShape::Smear, 1, 400));
  // Added as bare icons; dress later finds "sp_icon_dude_" and gives a disc with initials, "Zo"
  // for the zombie.
  for (std::string_view t : kDudeTypes) out.push_back(icon(assets_dude_icon_name(t)));

  // Enemy bodies (the toddler and the Vozezer upright, the rest beasts), the toddler style's
  // teddy bear, the Vozezer's two other forms, then one smear per group, drawn in the pixel
  // space of the group's first type.
  auto upright = [](std::string_view id) { return id == "toddler"; };
  for (const EnemyBody& e : kEnemies) {
    // A row with body_of borrows another type's art. The name function resolves to that type, so
    // the Vozezer would add "sp_enemy_toddler" a second time if it were not passed over.
    if (!e.body_of.empty()) continue;
    out.push_back(enemy_fighter(assets_enemy_body_name(e.id), e,
                                upright(e.id) ? SpriteShape::Body : SpriteShape::Beast, 3));
  }
  // Uses the toddler's measures, so the bear can take the toddler's place without a change of foot
  // point or box.
  out.push_back(enemy_fighter("sp_enemy_teddy", enemy_row("toddler"), SpriteShape::Beast, 3));
  out.push_back(enemy_fighter("sp_enemy_vozezer_emerged", kVozezerEmerged, SpriteShape::Body, 3));
  out.push_back(enemy_fighter("sp_enemy_vozezer_cosmic", kVozezerCosmic, SpriteShape::Body, 3));
  // Remembers the groups that have their smear. The views point at the names in kEnemies, which
  // outlive this local set.
  std::unordered_set<std::string_view> smears;
  for (const EnemyBody& e : kEnemies) {
    // insert reports false for a group seen before, so the first row of a group sets the smear's
    // measures. The mantis shrimp comes before the jumbo one, and "sp_smear_shrimp" is therefore
    // built with the left edge 115, not 105. Reordering the enemy table can change a smear.
    if (!smears.insert(e.smear).second) continue;
    out.push_back(enemy_fighter("sp_smear_" + std::string(e.smear), e, SpriteShape::Smear, 1));
  }
  // The G.O.A.T.'s leap wind and rush overlay are drawn sized like its body.
  out.push_back(enemy_fighter("sp_goat_leap_wind", enemy_row("the_goat"), SpriteShape::Blob, 2));
  out.push_back(enemy_fighter("sp_goat_rush_overlay", enemy_row("the_goat"), SpriteShape::Blob, 2));
  // The Vozezer's auras follow its emerged and cosmic bodies.
  out.push_back(enemy_fighter("sp_vozezer_aura_emerged", kVozezerEmerged, SpriteShape::Blob, 1));
  out.push_back(enemy_fighter("sp_vozezer_aura_cosmic", kVozezerCosmic, SpriteShape::Blob, 1));
  // Their smears, drawn over those bodies during swings.
  out.push_back(enemy_fighter("sp_smear_vozezer_emerged", kVozezerEmerged, SpriteShape::Smear, 1));
  out.push_back(enemy_fighter("sp_smear_vozezer_cosmic", kVozezerCosmic, SpriteShape::Smear, 1));
  for (const EnemyBody& e : kEnemies) {
    // Icons follow the art as bodies do: assets_enemy_icon_name turns "vozezer" into
    // "sp_icon_anim_toddler", which the toddler's row has added already.
    if (e.body_of.empty()) out.push_back(icon(assets_enemy_icon_name(e.id)));
  }
  // No enemy row stands for the teddy bear, so its icon is added by hand; its colour and letters
  // are in kLooks.
  out.push_back(icon("sp_icon_anim_teddy"));
}

// --- The pictures' looks -----------------------------------------------------------------
//
// Every sprite is drawn by the engine from its facts and the look given here: an icon is a
// badge whose outline tells its kind (a relic a shield, a trinket a square, a food a plate, a
// consumable a bottle, a stat a diamond, a trait a burst, an arena modifier a hexagon, a dude
// a disc, an animal a disc with ears), in a colour of its own, with the initials of its name or
// a symbol across it; the interface's pieces, grounds, logos and titles are pictures of their
// purpose.

// An engine colour (blue in the high byte) from red, green and blue.
constexpr double rgb(int r, int g, int b) { return b * 65536.0 + g * 256.0 + r; }

// The 32-bit FNV-1a hash. Written out, it gives one value for a name on every platform, which
// std::hash does not promise; another hash would recolour the icons made from id lists.
uint32_t text_hash(std::string_view s) {
  uint32_t h = 2166136261u;
  // Reading the bytes as unsigned keeps one above 127 from being sign-extended and flipping the
  // upper bits; the multiplication wraps modulo 2^32, as unsigned arithmetic defines.
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// A colour of the hue range [from, to) degrees picked by the name, saturated and fairly bright.
double hue_colour(std::string_view name, double from, double to, double sat = 0.62,
                  double val = 0.78) {
  uint32_t h = text_hash(name);
  // The remainder is 0 to 996, so the fraction stays below 1 and the end of the range is not
  // reached. With a range of 10 to 55 and a remainder of 498, hue is 10 + 498 / 997 * 45, about
  // 32.5.
  double hue = from + (h % 997) / 997.0 * (to - from);
  // Brings a negative start of the range onto the circle: traits use -30 to 40, and -20 becomes
  // 340. Without it the tests below would put -20 in the first sixth, red to yellow.
  hue = std::fmod(hue + 360, 360);
  // Other bits of the same hash vary the strength, so names with close hues can still differ.
  // Saturation moves from 0.10 below to 0.09 above its setting, value from 0.08 below to 0.07
  // above; the defaults 0.62 and 0.78 thus give 0.52 to 0.71 and 0.70 to 0.85.
  double s = sat + ((h >> 10) % 20) / 100.0 - 0.1, v = val + ((h >> 16) % 16) / 100.0 - 0.08;
  // The usual conversion from hue, saturation and value: c is the strongest channel's share, x the
  // middle one's and m the grey added to all three. Hue 90 with saturation 0.5 and value 0.8 gives
  // c = 0.4, x = 0.4 * (1 - |1.5 - 1|) = 0.2 and m = 0.4.
  double c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60, 2) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  // Each sixth of the circle names the channels that take c and x; the third stays 0. At hue 90
  // green takes 0.4 and red 0.2, so after m is added the colour is (0.6, 0.8, 0.4).
  if (hue < 60) {
    r = c, g = x;
  } else if (hue < 120) {
    r = x, g = c;
  } else if (hue < 180) {
    g = c, b = x;
  } else if (hue < 240) {
    g = x, b = c;
  } else if (hue < 300) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  // Clamping and rounding keep a channel within 0 to 255, so it cannot spill into its neighbour
  // when rgb packs the three; (0.6, 0.8, 0.4) becomes (153, 204, 102).
  auto byte = [](double t) { return static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * 255)); };
  return rgb(byte(r + m), byte(g + m), byte(b + m));
}

// The initials of an id's words ("ablative_shield" "AS", "arsenal" "Ar"), at most three,
// without the little words.
std::string initials(std::string_view id) {
  // Works in three passes: split the id at underscores and spaces, drop the little words, then
  // build letters from what is left. "bag_of_bones" gives "BB", "two_sided_scroll" gives "TSS" and
  // "fedora" gives "Fe". Little words are matched in small letters and as whole words, so "Of"
  // would stay.
  std::vector<std::string> words;
  std::string w;
  for (char c : id) {
    if (c == '_' || c == ' ') {
      // Empty pieces are dropped, so a doubled or leading separator adds no word, and later code
      // may read a word's first character.
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  std::vector<std::string> kept;
  for (const std::string& x : words) {
    // "r" and "t" are here as the id prefixes of relics and traits: an id passed with its prefix,
    // such as "r_pyre", is labelled as if it had none.
    if (x == "of" || x == "the" || x == "a" || x == "and" || x == "r" || x == "t") continue;
    kept.push_back(x);
  }
  // An id made of little words alone keeps them, so its label is not lost; with no word at all the
  // next line answers "?".
  if (kept.empty()) kept = words;
  if (kept.empty()) return "?";
  auto up = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  if (kept.size() == 1) {
    std::string s(1, up(kept[0][0]));
    if (kept[0].size() > 1) s += kept[0][1];
    return s;
  }
  std::string s;
  // The limit of three applies to the words that were kept: "hair_of_the_dog" has four words and
  // gives "HD".
  for (size_t i = 0; i < kept.size() && s.size() < 3; ++i) s += up(kept[i][0]);
  return s;
}

// A look for one sprite, found by comparing whole names. kLooks and kPortraits share the type, and
// dress uses it differently: a row of kLooks makes the sprite an Icon with an emblem, a row of
// kPortraits puts label and colour on a figure that keeps its shape.
struct Look {
  std::string_view name;
  // UTF-8 text; symbols outside ASCII are written as escaped bytes, so the encoding of the source
  // file does not matter.
  const char* label;
  SpriteEmblem emblem;
  // Packed by rgb with blue in the high byte; a usual 0xRRGGBB number would come out with red and
  // blue exchanged.
  double colour;
};

// Shared by the tables below, so a change here recolours a whole group of sprites. They are packed
// at compile time: kUiTeal is 118 * 65536 + 110 * 256 + 38 = 7761446. kCream also serves as the
// accent of the sprites found in kLooks and of several families.
constexpr double kUiTeal = rgb(38, 110, 118), kUiGold = rgb(226, 170, 52),
                 kUiRed = rgb(176, 52, 52), kUiGreen = rgb(64, 150, 76), kUiBlue = rgb(52, 96, 170),
                 kUiPurple = rgb(120, 70, 160), kUiGrey = rgb(110, 110, 120),
                 kCream = rgb(246, 232, 196);

// Icons named outright, with their symbol or letters.
const Look kLooks[] = {
    {"sp_ui_settings", "\xE2\x9A\x99", SpriteEmblem::Disc, kUiTeal},  // gear
    {"sp_ui_exit", "\xE2\x8F\x8F", SpriteEmblem::Disc, kUiRed},       // eject
    {"sp_ui_menu", "\xE2\x98\xB0", SpriteEmblem::Disc, kUiTeal},      // three bars
    {"sp_ui_trinket_slot", "+", SpriteEmblem::Hexagon, kUiGrey},      // an empty slot
    {"sp_ui_accept", "\xE2\x9C\x94", SpriteEmblem::Disc, kUiGreen},   // tick
    {"sp_ui_pause", "\xE2\x9D\x9A\xE2\x9D\x9A", SpriteEmblem::Disc, kUiBlue},
    {"sp_ui_play", "\xE2\x96\xB6", SpriteEmblem::Disc, kUiGreen},
    {"sp_ui_language", "Aa", SpriteEmblem::Disc, kUiBlue},
    {"sp_ui_audio_settings", "\xE2\x99\xAB", SpriteEmblem::Disc, kUiPurple},
    {"sp_ui_round_jumper", "\xC2\xBB", SpriteEmblem::Disc, kUiGold},
    {"sp_ui_saves_signed_in", "\xE2\x98\x81", SpriteEmblem::Disc, kUiBlue},   // a cloud
    {"sp_ui_saves_guest", "\xE2\x96\xA4", SpriteEmblem::Disc, kUiGrey},       // a save slot
    {"sp_ui_chart", "\xE2\x96\x87", SpriteEmblem::Disc, kUiGreen},            // a bar
    {"sp_ui_community_chat", "\xE2\x9C\x89", SpriteEmblem::Disc, kUiPurple},  // a letter
    {"sp_ui_community_forum", "\xE2\x98\xB7", SpriteEmblem::Disc, kUiTeal},   // threads
    {"sp_ui_achievements", "\xE2\x99\x9B", SpriteEmblem::Disc, kUiGold},      // a crown
    {"sp_ui_matchup_simulator", "\xE2\x9A\x94", SpriteEmblem::Disc, kUiRed},  // crossed swords
    {"sp_ui_battle_sandbox", "\xE2\x9A\x92", SpriteEmblem::Disc, kUiBlue},    // tools
    {"sp_ui_achievements_room", "\xE2\x98\x85", SpriteEmblem::Disc, kUiGold},
    {"sp_ui_done_mark", "\xE2\x9C\x94", SpriteEmblem::Star, kUiGreen},
    {"sp_ui_boss_skull", "\xE2\x98\xA0", SpriteEmblem::Burst, kUiRed},
    {"sp_ui_slider_knob", "\xE2\x97\x8F", SpriteEmblem::Disc, kUiGold},
    {"sp_ui_slider_handle", "\xE2\x97\x86", SpriteEmblem::Disc, kUiGold},
    // Emblems that headers show on both sides, the right one mirrored, carry marks that read the
    // same either way round.
    {"sp_glossary_header", "i", SpriteEmblem::Hexagon, kUiBlue},
    {"sp_cash", "$", SpriteEmblem::Disc, rgb(222, 182, 40)},
    {"sp_lock_icon", "\xE2\x9C\x96", SpriteEmblem::Square, kUiGrey},
    {"sp_unlock_icon", "\xE2\x9C\x94", SpriteEmblem::Square, kUiGold},
    {"sp_collectible_star", "\xE2\x98\x85", SpriteEmblem::Star, kCream},
    {"sp_combat_enrage", "!", SpriteEmblem::Burst, kUiRed},
    {"sp_block", "\xE2\x97\x86", SpriteEmblem::Shield, rgb(120, 140, 170)},
    {"sp_loading_spinner", "\xE2\x9C\xB9", SpriteEmblem::Disc, kUiTeal},
    // Headers show a tier's star on both sides of their text, the right one mirrored: the
    // numerals read the same either way round.
    {"sp_tier_1", "I", SpriteEmblem::Star, rgb(190, 120, 70)},
    {"sp_tier_2", "II", SpriteEmblem::Star, rgb(170, 170, 190)},
    {"sp_tier_3", "III", SpriteEmblem::Star, rgb(230, 190, 60)},
    {"sp_famicon_action", "\xE2\x9C\xA6", SpriteEmblem::Hexagon, rgb(214, 96, 44)},
    {"sp_famicon_employed", "\xE2\x9A\x92", SpriteEmblem::Hexagon, rgb(70, 120, 190)},  // tools
    {"sp_famicon_fallback", "?", SpriteEmblem::Hexagon, kUiGrey},
    {"sp_famicon_fantasy", "\xE2\x9C\xA7", SpriteEmblem::Hexagon, rgb(150, 80, 200)},
    {"sp_famicon_scifi", "\xE2\x9A\x9B", SpriteEmblem::Hexagon, rgb(40, 170, 190)},
    {"sp_famicon_undead", "\xE2\x98\xA0", SpriteEmblem::Hexagon, rgb(90, 140, 80)},
    {"sp_famicon_warrior", "\xE2\x9A\x94", SpriteEmblem::Hexagon, rgb(180, 60, 50)},
    {"sp_game_mode_classic", "\xE2\x9A\x94", SpriteEmblem::Square, rgb(176, 64, 48)},
    {"sp_game_mode_custom", "\xE2\x9C\x8E", SpriteEmblem::Square, rgb(64, 120, 176)},
    {"sp_game_mode_daily_challenge", "\xE2\x98\x80", SpriteEmblem::Square, rgb(214, 160, 40)},
    {"sp_game_mode_rematch", "\xE2\x86\xBA", SpriteEmblem::Square, rgb(120, 80, 170)},
    {"sp_healthbar_knocked_out", "\xE2\x9C\x96", SpriteEmblem::Disc, kUiRed},
    {"sp_healthbar_knocked_out_earlier", "\xE2\x9C\x96", SpriteEmblem::Disc, kUiGrey},
    {"sp_consumable_dude_juice", "DJ", SpriteEmblem::Potion, rgb(60, 170, 80)},
    {"sp_consumable_health_potion", "\xE2\x9C\x9A", SpriteEmblem::Potion, rgb(200, 50, 60)},
    {"sp_consumable_strange_spores", "\xE2\x9C\xBF", SpriteEmblem::Potion, rgb(150, 90, 190)},
    {"sp_consumable_burner_phone", "\xE2\x98\x8E", SpriteEmblem::Square, rgb(70, 80, 100)},
    {"sp_consumable_bottled_lightning", "\xE2\x9A\xA1", SpriteEmblem::Potion, rgb(230, 200, 50)},
    {"sp_consumable_meteor", "\xE2\x98\x84", SpriteEmblem::Burst, rgb(220, 110, 40)},
    {"sp_consumable_pocket_dice", "\xE2\x9A\x84", SpriteEmblem::Square, rgb(230, 230, 225)},
    {"sp_unlock_mini_pocket_dice", "\xE2\x9A\x84", SpriteEmblem::Square, rgb(230, 230, 225)},
    {"sp_unlock_mini_dude_juice", "DJ", SpriteEmblem::Potion, rgb(60, 170, 80)},
    {"sp_unlock_mini_health_potion", "\xE2\x9C\x9A", SpriteEmblem::Potion, rgb(200, 50, 60)},
    {"sp_unlock_mini_meteor", "\xE2\x98\x84", SpriteEmblem::Burst, rgb(220, 110, 40)},
    {"sp_unlock_mini_lightning_potion", "\xE2\x9A\xA1", SpriteEmblem::Potion, rgb(230, 200, 50)},
    {"sp_unlock_mini_game_mode", "\xE2\x9A\x94", SpriteEmblem::Square, rgb(176, 64, 48)},
    {"sp_unlock_ensemble_slot", "+", SpriteEmblem::Hexagon, kUiTeal},
    {"sp_unlock_mini_ensemble_slot", "+", SpriteEmblem::Hexagon, kUiTeal},
    {"sp_icon_dude_type_default", "D", SpriteEmblem::Disc, kUiGrey},
    {"sp_icon_dude_record_default", "D", SpriteEmblem::Disc, kUiGrey},
    {"sp_icon_dude_placeholder", "?", SpriteEmblem::Disc, kUiGrey},
    {"sp_scoreboard_attack", "\xE2\x9A\x94", SpriteEmblem::Square, rgb(190, 70, 50)},
    {"sp_scoreboard_cleave", "\xE2\x9C\x82", SpriteEmblem::Square, rgb(200, 120, 50)},
    {"sp_scoreboard_miss", "\xE2\x9C\x97", SpriteEmblem::Square, kUiGrey},
    {"sp_scoreboard_prior", "\xE2\x86\xBA", SpriteEmblem::Square, kUiBlue},
    {"sp_scoreboard_stat_knocked_out", "KO", SpriteEmblem::Square, kUiRed},
    {"sp_scoreboard_stat_saves", "\xE2\x9C\x9A", SpriteEmblem::Square, kUiGreen},
    {"sp_scoreboard_stat_kills", "\xE2\x98\xA0", SpriteEmblem::Square, rgb(90, 60, 60)},
    {"sp_scoreboard_stat_damage_dealt", "\xE2\x9A\x94", SpriteEmblem::Square, rgb(190, 70, 50)},
    {"sp_scoreboard_stat_healing_done", "\xE2\x99\xA5", SpriteEmblem::Square, rgb(70, 170, 90)},
    {"sp_scoreboard_stat_damage_prevented", "\xE2\x97\x86", SpriteEmblem::Shield,
     rgb(90, 120, 170)},
    {"sp_scoreboard_stat_damage_taken", "\xE2\x9C\x96", SpriteEmblem::Square, rgb(150, 60, 90)},
    {"sp_scoreboard_arrow", "\xE2\x9E\xB5", SpriteEmblem::Square, rgb(120, 150, 60)},
    {"sp_scoreboard_shuriken", "\xE2\x9C\xA6", SpriteEmblem::Square, rgb(70, 70, 90)},
    {"sp_scoreboard_bunga", "Bu", SpriteEmblem::Square, rgb(140, 110, 80)},
    {"sp_scoreboard_burger", "Bg", SpriteEmblem::Square, rgb(200, 140, 60)},
    {"sp_scoreboard_micromanage", "MM", SpriteEmblem::Square, rgb(70, 110, 170)},
    {"sp_scoreboard_novocaine", "Nv", SpriteEmblem::Square, rgb(90, 170, 200)},
    {"sp_scoreboard_thrall", "Th", SpriteEmblem::Square, rgb(110, 60, 140)},
    {"sp_scoreboard_vevizodaz_shock", "\xE2\x9A\xA1", SpriteEmblem::Square, rgb(70, 130, 210)},
    {"sp_scoreboard_vozezer_lightning", "\xE2\x9A\xA1", SpriteEmblem::Square, rgb(110, 80, 200)},
    {"sp_scoreboard_vozezer_nova", "\xE2\x9C\xB9", SpriteEmblem::Square, rgb(110, 80, 200)},
    {"sp_scoreboard_vozezer_wave", "\xE2\x89\x8B", SpriteEmblem::Square, rgb(110, 80, 200)},
    {"sp_runmap_boss", "\xE2\x98\xA0", SpriteEmblem::Burst, rgb(170, 40, 40)},
    {"sp_runmap_star", "\xE2\x98\x85", SpriteEmblem::Disc, rgb(220, 180, 40)},
    {"sp_runmap_flyer", "\xE2\x9C\x89", SpriteEmblem::Disc, rgb(200, 190, 160)},
    {"sp_runmap_relic", "\xE2\x99\xA6", SpriteEmblem::Shield, rgb(200, 150, 40)},
    {"sp_runmap_merchant", "$", SpriteEmblem::Disc, rgb(60, 140, 80)},
    {"sp_runmap_trainer", "\xE2\x9C\x8C", SpriteEmblem::Disc, rgb(70, 110, 180)},
    {"sp_runmap_trained_return", "\xE2\x86\xBA", SpriteEmblem::Disc, rgb(70, 110, 180)},
    {"sp_runmap_food", "\xE2\x99\xA8", SpriteEmblem::Plate, rgb(210, 120, 50)},
    {"sp_runmap_promoter", "\xE2\x98\x85", SpriteEmblem::Burst, rgb(200, 60, 120)},
    {"sp_runmap_smuggler", "\xE2\x9A\x93", SpriteEmblem::Disc, rgb(90, 80, 70)},
    {"sp_runmap_smuggler_return", "\xE2\x86\xBA", SpriteEmblem::Disc, rgb(90, 80, 70)},
    {"sp_runmap_business", "\xE2\x9A\x96", SpriteEmblem::Disc, rgb(60, 80, 120)},
    {"sp_runmap_investment", "%", SpriteEmblem::Disc, rgb(60, 80, 120)},
    {"sp_runmap_scavenger", "\xE2\x9A\x92", SpriteEmblem::Disc, rgb(140, 110, 70)},
    {"sp_runmap_scavenger_return", "\xE2\x86\xBA", SpriteEmblem::Disc, rgb(140, 110, 70)},
    {"sp_act_icon_flats", "Fl", SpriteEmblem::Hexagon, rgb(110, 170, 80)},
    {"sp_act_icon_field", "Fi", SpriteEmblem::Hexagon, rgb(200, 180, 70)},
    {"sp_act_icon_barrens", "Ba", SpriteEmblem::Hexagon, rgb(190, 130, 80)},
    {"sp_act_icon_berg", "Be", SpriteEmblem::Hexagon, rgb(120, 180, 220)},
    {"sp_act_icon_cave", "Ca", SpriteEmblem::Hexagon, rgb(100, 90, 110)},
    {"sp_act_icon_coliseum", "Co", SpriteEmblem::Hexagon, rgb(200, 160, 110)},
    {"sp_act_complete_mark", "\xE2\x9C\x94", SpriteEmblem::Star, kUiGreen},
    {"sp_tandry_logo", "T", SpriteEmblem::Hexagon, rgb(60, 90, 200)},
    {"sp_tandry_logo_64", "T", SpriteEmblem::Hexagon, rgb(60, 90, 200)},
    {"sp_tandry_logo_128", "T", SpriteEmblem::Hexagon, rgb(60, 90, 200)},
    {"sp_tandry_logo_512", "T", SpriteEmblem::Hexagon, rgb(60, 90, 200)},
    {"sp_tandry_back", "\xE2\x86\x90", SpriteEmblem::Disc, kCream},    // an arrow left
    {"sp_tandry_quit", "\xE2\x9C\x95", SpriteEmblem::Disc, kCream},    // a cross
    {"sp_tandry_link", "\xE2\x86\x97", SpriteEmblem::Square, kCream},  // an arrow out
    {"sp_login_email", "@", SpriteEmblem::Square, rgb(90, 100, 120)},
    {"sp_login_google", "G", SpriteEmblem::Square, rgb(66, 133, 244)},
    {"sp_login_google_device", "G", SpriteEmblem::Square, rgb(52, 168, 83)},
    {"sp_login_steam", "S", SpriteEmblem::Square, rgb(30, 50, 80)},
    {"sp_login_nintendo", "N", SpriteEmblem::Square, rgb(220, 40, 40)},
    {"sp_login_apple", "A", SpriteEmblem::Square, rgb(40, 40, 40)},
    {"sp_login_xbox", "X", SpriteEmblem::Square, rgb(16, 124, 16)},
    {"sp_taunter", "!", SpriteEmblem::Burst, rgb(220, 80, 40)},
    {"sp_taunted", "?", SpriteEmblem::Burst, rgb(200, 60, 60)},
    {"sp_rum_overhead", "Rm", SpriteEmblem::Potion, rgb(150, 90, 40)},
    {"sp_berserk_overhead", "!!", SpriteEmblem::Burst, rgb(235, 106, 84)},
    {"sp_mind_spike_mark", "\xE2\x9C\xA6", SpriteEmblem::Diamond, rgb(200, 80, 200)},
    {"sp_mind_spike_enemy", "\xE2\x9C\xA6", SpriteEmblem::Diamond, rgb(150, 40, 150)},
    {"sp_novocaine_mark", "N", SpriteEmblem::Disc, rgb(120, 190, 220)},
    {"sp_canteen_sip", "\xE2\x97\x8F", SpriteEmblem::Potion, rgb(90, 150, 200)},
    {"sp_hit_exploit", "</>", SpriteEmblem::Burst, rgb(99, 237, 61)},
    {"sp_doom_mark", "\xE2\x98\xA0", SpriteEmblem::Burst, rgb(60, 30, 70)},
    {"sp_stun_stars", "\xE2\x98\x85\xE2\x98\x85", SpriteEmblem::Disc, rgb(230, 200, 60)},
    {"sp_toxin_stacks", "\xE2\x98\xA3", SpriteEmblem::Disc, rgb(110, 180, 60)},
    {"sp_micromanage_marker", "!", SpriteEmblem::Diamond, rgb(70, 110, 170)},
    {"sp_counter_explorer", "E", SpriteEmblem::Disc, rgb(170, 130, 70)},
    {"sp_counter_chef", "C", SpriteEmblem::Disc, rgb(220, 220, 220)},
    {"sp_counter_hacker", "H", SpriteEmblem::Disc, rgb(50, 170, 80)},
    {"sp_burger", "Bg", SpriteEmblem::Plate, rgb(200, 140, 60)},
    {"sp_thrown_bottle", "", SpriteEmblem::Potion, rgb(90, 150, 90)},
    {"sp_thrown_milkshake", "", SpriteEmblem::Potion, rgb(240, 170, 200)},
    {"sp_thrown_rum_cask", "", SpriteEmblem::Square, rgb(140, 90, 40)},
    {"sp_scarab", "", SpriteEmblem::Ears, rgb(60, 140, 150)},
    {"sp_ritual_dagger", "\xE2\x80\xA0", SpriteEmblem::Diamond, rgb(150, 150, 170)},
    {"sp_grenade", "", SpriteEmblem::Disc, rgb(80, 110, 60)},
    {"sp_shuriken", "", SpriteEmblem::Star, rgb(110, 110, 130)},
    {"sp_tape_measure", "", SpriteEmblem::Square, rgb(230, 200, 40)},
    {"sp_lasso_knot", "", SpriteEmblem::Disc, rgb(170, 130, 80)},
    {"sp_bunga", "", SpriteEmblem::Burst, rgb(140, 120, 100)},
    {"sp_construction_hammer", "\xE2\x9A\x92", SpriteEmblem::Square, rgb(230, 170, 40)},
    {"sp_starburst_star", "", SpriteEmblem::Star, rgb(240, 220, 90)},
    {"sp_icon_anim_teddy", "Te", SpriteEmblem::Ears, rgb(170, 120, 80)},
    {"sp_nuke_bomb", "\xE2\x98\xA2", SpriteEmblem::Potion, rgb(80, 90, 70)},
    {"sp_ui_food_row_portrait", "\xE2\x99\xA8", SpriteEmblem::Plate, rgb(220, 120, 50)},
};

// The visitors' portraits: a figure with the mark of the trade on its chest.
const Look kPortraits[] = {
    {"sp_ui_foodie_portrait", "\xE2\x99\xA8", SpriteEmblem::Disc, rgb(220, 120, 50)},
    {"sp_ui_merchant_portrait", "$", SpriteEmblem::Disc, rgb(60, 150, 80)},
    {"sp_ui_promoter_portrait", "\xE2\x98\x85", SpriteEmblem::Disc, rgb(200, 60, 120)},
    {"sp_ui_scavenger_portrait", "\xE2\x9A\x92", SpriteEmblem::Disc, rgb(150, 115, 70)},
    {"sp_ui_business_portrait", "\xE2\x9A\x96", SpriteEmblem::Disc, rgb(60, 80, 130)},
    {"sp_ui_smuggler_portrait", "\xE2\x9A\x93", SpriteEmblem::Disc, rgb(95, 85, 75)},
    {"sp_ui_whisperer_portrait", "\xE2\x9C\x8C", SpriteEmblem::Disc, rgb(70, 110, 180)},
    {"sp_ui_emperor_portrait", "\xE2\x99\x9B", SpriteEmblem::Disc, rgb(200, 160, 40)},
    {"sp_intern", "\xE2\x9C\x8E", SpriteEmblem::Disc, rgb(120, 130, 150)},
};

// The pieces of the interface, grounds, logos and titles.
struct Piece {
  std::string_view name;
  // Replaces the shape from the size tables; width, height, origin and frames stay as they were
  // there.
  SpriteShape shape;
  double colour;
  // Tells pictures of one shape apart, so its meaning belongs to the shape. The arrows use 0 to 4,
  // the four studio logos 0 to 3, and the ground shadow takes 1 where the arena ring, also a Blob,
  // keeps 0.
  int variant = 0;
  // Text drawn across the piece, as in the titles and on the empowered button; left out where the
  // piece has no lettering.
  const char* label = "";
};

// Size and origin come from the definition that carries the name, so a row here that matches no
// definition has no effect. dress looks in this table first; a name that were also in kLooks would
// get its look from here.
const Piece kPieces[] = {
    {"sp_ui_button", SpriteShape::Button, kUiGold},
    {"sp_ui_toggle", SpriteShape::Toggle, kUiGrey},
    {"sp_ui_checkbox", SpriteShape::Checkbox, kUiGrey},
    {"sp_ui_arrow", SpriteShape::Arrow, kCream, 0},
    {"sp_ui_cycler_arrow", SpriteShape::Arrow, kCream, 0},
    {"sp_ui_cycler_default_arrow", SpriteShape::Arrow, kCream, 0},
    {"sp_ui_dropdown_arrow", SpriteShape::Arrow, kCream, 1},
    {"sp_sidebar_collapse_arrow", SpriteShape::Arrow, kCream, 2},
    {"sp_roster_direction_arrow", SpriteShape::Arrow, kUiGold, 3},
    {"sp_ranger_arrow", SpriteShape::Arrow, rgb(150, 110, 70), 0},
    {"sp_ui_cursor", SpriteShape::Arrow, rgb(250, 250, 250), 4},
    // Drawn tinted by the game: white, shaded in greys.
    {"sp_ui_cash_bracket", SpriteShape::Ornament, rgb(255, 255, 255)},
    {"sp_filigree_cap", SpriteShape::Ornament, rgb(255, 255, 255)},
    {"sp_filigree_ornament", SpriteShape::Ornament, rgb(255, 255, 255)},
    {"sp_consumable_targeting_ring", SpriteShape::QuarterRing, rgb(255, 255, 255)},
    {"sp_consumable_empowered", SpriteShape::Button, rgb(120, 200, 255), 0,
     "\xE2\x96\xB2\xE2\x96\xB2"},
    {"sp_healthbar_temp_hp", SpriteShape::Pattern, rgb(200, 200, 210)},
    {"sp_orbital_beam", SpriteShape::Beam, rgb(255, 220, 120)},
    {"sp_vozezer_beam", SpriteShape::Beam, rgb(170, 120, 255)},
    {"sp_nuke_stem", SpriteShape::Beam, rgb(255, 170, 90)},
    {"sp_vevizodaz_mortar_line", SpriteShape::Beam, rgb(255, 120, 80)},
    {"sp_static_beam", SpriteShape::Beam, rgb(150, 210, 255)},
    {"sp_dark_wand_beam", SpriteShape::Beam, rgb(180, 0, 210)},
    {"sp_discharge_core", SpriteShape::Beam, rgb(235, 245, 255)},
    {"sp_discharge_glow", SpriteShape::Beam, rgb(110, 170, 255)},
    {"sp_discharge_core_alt", SpriteShape::Beam, rgb(255, 240, 220)},
    {"sp_discharge_glow_alt", SpriteShape::Beam, rgb(255, 150, 90)},
    {"sp_anomaly_zap_upper", SpriteShape::Beam, rgb(245, 235, 255)},
    {"sp_anomaly_zap_lower", SpriteShape::Beam, rgb(150, 100, 255)},
    {"sp_tractor_beam", SpriteShape::Beam, rgb(140, 255, 170)},
    {"sp_teleport_line", SpriteShape::Beam, rgb(200, 160, 255)},
    {"sp_speed_line", SpriteShape::Beam, rgb(240, 240, 240)},
    {"sp_vozezer_ground_crack", SpriteShape::Crack, rgb(120, 90, 70)},
    {"sp_arena", SpriteShape::Ground, rgb(196, 170, 120)},
    // The cleared floor in the middle of the arena.
    {"sp_arena_ring", SpriteShape::Blob, rgb(226, 214, 176)},
    // The ground shadow: a white blob as wide as the sprite, lying flat, so that a shadow spans
    // twice its radius and takes the colour it is drawn or blended in.
    {"sp_shadow", SpriteShape::Blob, rgb(255, 255, 255), 1},
    {"sp_starfield", SpriteShape::Starfield, rgb(20, 10, 40)},
    {"sp_act_ground_flats", SpriteShape::Ground, rgb(110, 160, 80)},
    {"sp_act_ground_flats_dark", SpriteShape::Ground, rgb(60, 95, 55)},
    {"sp_act_ground_field", SpriteShape::Ground, rgb(190, 170, 80)},
    {"sp_act_ground_barrens", SpriteShape::Ground, rgb(180, 130, 90)},
    {"sp_act_ground_berg", SpriteShape::Ground, rgb(170, 200, 225)},
    {"sp_act_ground_cave", SpriteShape::Ground, rgb(90, 82, 95)},
    {"sp_act_ground_coliseum", SpriteShape::Ground, rgb(205, 175, 130)},
    {"sp_act_ground_endless", SpriteShape::Ground, rgb(90, 70, 130)},
    {"sp_login_backdrop", SpriteShape::Ground, rgb(40, 50, 90)},
    {"sp_flyer_paper", SpriteShape::Paper, kCream},
    {"sp_screen_notch", SpriteShape::Housing, kUiGrey, 0},
    {"sp_screen_corner", SpriteShape::Housing, kUiGrey, 1},
    {"sp_splash_logo_a", SpriteShape::StudioLogo, rgb(120, 40, 160), 0},
    {"sp_splash_logo_b", SpriteShape::StudioLogo, rgb(120, 40, 160), 1, "QLORY"},
    {"sp_splash_logo_c", SpriteShape::StudioLogo, rgb(120, 40, 160), 2},
    {"sp_splash_logo_d", SpriteShape::StudioLogo, rgb(120, 40, 160), 3, "GAMES"},
    {"sp_title_logo", SpriteShape::Title, rgb(170, 40, 40), 0, "SKIRMADA"},
    {"sp_title_logo_chinese", SpriteShape::Title, rgb(170, 40, 40), 0, "SKIRMADA"},
    {"sp_game_title", SpriteShape::Title, rgb(170, 40, 40), 0, "SKIRMADA"},
    {"sp_tandry_title", SpriteShape::Title, rgb(50, 80, 190), 0, "TANDRY"},
};

// Gives the sprite its look by its name and family.
void dress(SpriteDef& d) {
  // Tries four sources in turn and stops at the first that knows the name: pieces, named looks,
  // portraits, then the family prefix of an icon. The order matters for names that fit two:
  // "sp_icon_dude_placeholder" has a row in kLooks and shows "?", though its prefix would make it
  // a dude badge with initials.
  const std::string& n = d.name;
  // rfind with position 0 looks at the start alone, so a long name is not searched through for a
  // prefix that sits elsewhere.
  auto starts = [&](std::string_view p) { return n.rfind(p, 0) == 0; };
  // A view into d.name, cut without a check, so call it for a prefix known to be there. initials
  // copies what it needs, and d.name is not changed here, so the view stays valid.
  auto rest = [&](std::string_view p) { return std::string_view(n).substr(p.size()); };
  for (const Piece& p : kPieces) {
    if (p.name != n) continue;
    d.shape = p.shape;
    d.colour = p.colour;
    d.variant = p.variant;
    d.label = p.label;
    // Titles take a face of their own; the second colour goes to titles and studio logos, and the
    // other pieces keep the default accent.
    if (p.shape == SpriteShape::Title) d.face = SpriteFace::Title;
    if (p.shape == SpriteShape::Title || p.shape == SpriteShape::StudioLogo) {
      d.accent = p.shape == SpriteShape::Title ? rgb(240, 120, 30) : rgb(250, 200, 80);
    }
    return;
  }
  for (const Look& l : kLooks) {
    if (l.name != n) continue;
    // Forces the badge shape whatever the size tables said: "sp_hit_exploit" is listed there as a
    // Blob and "sp_nuke_bomb" as a Panel, and both end as icons with an emblem.
    d.shape = SpriteShape::Icon;
    d.label = l.label;
    d.emblem = l.emblem;
    d.colour = l.colour;
    d.face = SpriteFace::Symbol;
    d.accent = kCream;
    return;
  }
  for (const Look& l : kPortraits) {
    if (l.name != n) continue;
    // The shape stays Figure here: changing it to Icon, as above, would turn the visitor into a
    // badge.
    d.label = l.label;
    d.face = SpriteFace::Symbol;
    d.colour = l.colour;
    return;
  }
  // Bodies, smears, blobs and panels with no row of their own leave here with the shape they came
  // with. That is also why the dark red that build_defs gives to the blood sprites before this
  // call survives.
  if (d.shape != SpriteShape::Icon) return;
  d.face = SpriteFace::Interface;
  // From here on the outline comes from the family and the colour from the full sprite name, so an
  // icon keeps its colour as long as its name stays. "sp_relic_bag_of_bones" becomes a shield with
  // "BB" in a hue from the whole circle.
  if (starts("sp_relic_")) {
    d.emblem = SpriteEmblem::Shield;
    d.label = initials(rest("sp_relic_"));
    d.colour = hue_colour(n, 0, 360);
    d.accent = rgb(232, 190, 70);
  } else if (starts("sp_tr_")) {
    d.emblem = SpriteEmblem::Square;
    d.label = initials(rest("sp_tr_"));
    d.colour = hue_colour(n, 0, 360, 0.5, 0.7);
    d.accent = rgb(205, 210, 220);
  } else if (starts("sp_food_")) {
    d.emblem = SpriteEmblem::Plate;
    d.label = initials(rest("sp_food_"));
    // Hues 10 to 55 keep foods between red-orange and yellow, with a strong saturation of 0.60 to
    // 0.79.
    d.colour = hue_colour(n, 10, 55, 0.7, 0.85);
    d.accent = rgb(250, 245, 235);
  } else if (starts("sp_stat_")) {
    d.emblem = SpriteEmblem::Diamond;
    d.label = initials(rest("sp_stat_"));
    // Stats stay between cyan at 180 and purple at 290, apart from the warm foods and traits.
    d.colour = hue_colour(n, 180, 290, 0.55, 0.75);
    d.accent = kCream;
  } else if (starts("sp_trait_") || n == "sp_evasive" || n == "sp_honk_blast" ||
             n == "sp_bloodthirsty") {
    d.emblem = SpriteEmblem::Burst;
    // The three bare names lack "trait_", so just "sp_" is cut: "sp_honk_blast" gives "HB".
    // Cutting by the longer prefix would take off letters of the name itself.
    d.label = initials(starts("sp_trait_") ? rest("sp_trait_") : rest("sp_"));
    // The range starts below zero so that it can run through red: -30 is 330 degrees, and
    // hue_colour folds it back onto the circle.
    d.colour = hue_colour(n, -30, 40, 0.7, 0.75);
    d.accent = rgb(250, 220, 160);
  } else if (starts("sp_arenamod_")) {
    d.emblem = SpriteEmblem::Hexagon;
    d.label = initials(rest("sp_arenamod_"));
    d.colour = hue_colour(n, 60, 170, 0.55, 0.65);
    d.accent = kCream;
  } else if (starts("sp_icon_dude_")) {
    d.emblem = SpriteEmblem::Disc;
    d.label = initials(rest("sp_icon_dude_"));
    d.colour = hue_colour(n, 0, 360, 0.55, 0.72);
    d.accent = kCream;
  } else if (starts("sp_icon_anim_")) {
    d.emblem = SpriteEmblem::Ears;
    // The name went through lower_id, so the space in "Kung Roo" is an underscore by now and the
    // label is "KR".
    d.label = initials(rest("sp_icon_anim_"));
    d.colour = hue_colour(n, 15, 60, 0.5, 0.65);
    d.accent = rgb(240, 225, 200);
  } else {
    // An icon whose name fits no family still gets a badge: a disc with the initials of what
    // follows "sp_". To look otherwise, a new icon needs a row in kLooks or a prefix tested above.
    d.emblem = SpriteEmblem::Disc;
    d.label = initials(rest("sp_"));
    d.colour = hue_colour(n, 0, 360);
    d.accent = kCream;
  }
}

// A stand-in picture, the fallback that a definition looking its picture up by name passes: the
// initials of `label_id` on a plain disc in a muted shade of the colour of `own`, the picture it
// stands in for, so that it reads as the thing without passing for its picture.
SpriteDef stand_in(std::string name, std::string_view label_id, std::string_view own) {
  SpriteDef d = icon(std::move(name));
  d.face = SpriteFace::Interface;
  d.emblem = SpriteEmblem::Disc;
  d.label = initials(label_id);
  // For relics and trinkets, whose icons also draw from the whole circle, hashing the same name
  // gives the icon's own hue, duller and darker: saturation 0.20 to 0.39 and value 0.47 to 0.62.
  // Foods, stats and traits use narrower ranges, so there the two hues can differ.
  d.colour = hue_colour(own, 0, 360, 0.3, 0.55);
  d.accent = rgb(200, 200, 205);
  return d;
}

SpriteDef relic_stand_in(std::string_view relic_id) {
  const std::string own = assets_relic_icon_name(relic_id);
  return stand_in(assets_relic_fallback_name(relic_id),
                  std::string_view(own).substr(std::string_view("sp_relic_").size()), own);
}

std::vector<SpriteDef> build_defs() {
  std::vector<SpriteDef> out;
  for (const Fixed& f : kNamed) out.push_back(fixed(f));
  // Blood reads as blood: the splatters and particles shown with gore on are a dark red.
  for (SpriteDef& d : out) {
    // At this point the list holds just the rows of kNamed, and both names are among them. dress
    // has no row for either and leaves blobs alone, so the colour stays.
    if (d.name == "sp_blood_splatter" || d.name == "sp_particle_gore") d.colour = 1313430;
  }
  // The loops below add bare icons under names from the same naming functions that callers use
  // with an id, so a change to a naming rule reaches both the registered name and the one asked
  // for.
  for (std::string_view r : kRelicIds) out.push_back(icon(assets_relic_icon_name(r)));
  for (const IdAndName& t : kTrinkets) out.push_back(icon(assets_trinket_icon_name(t.name)));
  for (const IdAndName& f : kFoods) out.push_back(icon("sp_food_" + std::string(f.name)));
  for (std::string_view s : kStats) out.push_back(icon(assets_stat_icon_name(s)));
  for (std::string_view t : kTraits) out.push_back(icon(assets_trait_icon_name(t)));
  for (std::string_view a : kArenaMods) out.push_back(icon(assets_arenamod_icon_name(a)));
  add_fighters(out);
  for (const Fixed& f : kRoles) out.push_back(fixed(f));
  for (SpriteDef& d : out) dress(d);
  // The loop keeps the returned vector alive until it ends, so its elements can be moved out
  // instead of copied.
  for (SpriteDef& d : assets_input_glyph_defs()) out.push_back(std::move(d));
  for (std::string_view r : kRelicStandIns) out.push_back(relic_stand_in(r));
  for (std::string_view f : kStatStandIns) {
    // The colour comes from hashing the icon name made of f, and a group name is good enough for
    // that: "attack" hashes "sp_stat_attack", although no icon of that name is made.
    out.push_back(stand_in(assets_stat_fallback_name(f), f, assets_stat_icon_name(f)));
  }
  for (std::string_view t : kTraits) {
    // A trait that shows another's icon is passed over, since its definition asks by the shared
    // icon's name: Huge passes "sp_trait_stable" and arrives at "sp_trait_fallback_stable", which
    // the Stable trait adds itself.
    if (std::find(kTraitsSharingStandIns.begin(), kTraitsSharingStandIns.end(), t) !=
        kTraitsSharingStandIns.end()) {
      continue;
    }
    const std::string own = assets_trait_icon_name(t);
    // Cuts the family prefix, 9 characters for "sp_trait_" and 3 for "sp_", so the letters are
    // those of the trait: "sp_trait_pinch" leaves "pinch" and "sp_evasive" leaves "evasive". The
    // view points into own, which lives to the end of this round of the loop.
    const std::string_view stem =
        std::string_view(own).substr(own.rfind("sp_trait_", 0) == 0 ? 9 : 3);
    out.push_back(stand_in(assets_trait_fallback_name(own), stem, own));
  }
  for (const IdAndName& t : kTrinkets) {
    if (t.name == kTrinketSharingStandIn) continue;
    out.push_back(
        stand_in(assets_trinket_fallback_name(t.name), t.name, assets_trinket_icon_name(t.name)));
  }
  for (const IdAndName& f : kFoods) {
    out.push_back(
        stand_in(assets_food_fallback_name(f.name), f.name, "sp_food_" + std::string(f.name)));
  }
  return out;
}

}  // namespace

// This and the next seven functions hand out the tables themselves by const reference; nothing is
// copied, and a reference or a view taken from them holds for the program's run.
const std::vector<EnemyBody>& assets_enemy_bodies() { return kEnemies; }
const std::vector<std::string_view>& assets_dude_type_ids() { return kDudeTypes; }
const std::vector<std::string_view>& assets_relic_ids() { return kRelicIds; }
const std::vector<std::string_view>& assets_stat_ids() { return kStats; }
const std::vector<std::string_view>& assets_trait_ids() { return kTraits; }
const std::vector<std::string_view>& assets_arenamod_ids() { return kArenaMods; }
// Gives ids with picture words, not sprite names; pass the word through assets_trinket_icon_name
// to get the sprite, "fedora" to "sp_tr_fedora".
const std::vector<IdAndName>& assets_trinket_pictures() { return kTrinkets; }
const std::vector<IdAndName>& assets_food_icons() { return kFoods; }

// Does not check the id: an unknown type yields a name like the others, and the lookup by name is
// where the miss shows. Unlike an enemy id, this one is used as written, so it has to be in small
// letters already.
std::string assets_dude_body_name(std::string_view type_id) {
  return "sp_dude_" + std::string(type_id);
}

// The "sp_icon_dude_" prefix is what dress goes by; changed here alone, the icons would fall to
// the branch for names of no family.
std::string assets_dude_icon_name(std::string_view type_id) {
  return "sp_icon_dude_" + std::string(type_id);
}

namespace {
// The type whose art an enemy type shows (itself, or the type named by body_of).
std::string_view art_of(std::string_view type_id) {
  // body_of is followed for one step: the type it names is taken as it stands and not looked up
  // again, so it has to be a type with art of its own. "vozezer" leads to "toddler".
  for (const EnemyBody& e : kEnemies) {
    if (e.id == type_id) return e.body_of.empty() ? e.id : e.body_of;
  }
  // An unknown id is its own art. The view is then the caller's and lives no longer than the
  // caller's text; the functions below copy it at once.
  return type_id;
}
}  // namespace

// Resolves the art first and lowers the letters second, because the table is searched by the exact
// id: "Kung Roo" is found as written and then gives "sp_enemy_kung_roo".
std::string assets_enemy_body_name(std::string_view type_id) {
  return "sp_enemy_" + lower_id(art_of(type_id));
}

// Shares the art rule with the body, so a type cannot show one animal and carry the icon of
// another: "vozezer" gives "sp_icon_anim_toddler".
std::string assets_enemy_icon_name(std::string_view type_id) {
  return "sp_icon_anim_" + lower_id(art_of(type_id));
}

// Goes by the smear group and not by art_of: "canada_goose" has a body of its own name but swings
// "sp_smear_duck". The group is used as written, as in add_fighters, so the name asked for matches
// the one registered.
std::string assets_enemy_smear_name(std::string_view type_id) {
  for (const EnemyBody& e : kEnemies) {
    if (e.id == type_id) return "sp_smear_" + std::string(e.smear);
  }
  // add_fighters makes this sprite in the dudes' measures, so an unknown type still has a smear to
  // draw.
  return "sp_smear_default";
}

// The id is not checked against kStats, and build_defs relies on that when it hashes group names
// such as "weakness".
std::string assets_stat_icon_name(std::string_view stat_id) {
  return "sp_stat_" + std::string(stat_id);
}

std::string assets_trait_icon_name(std::string_view trait_id) {
  // substr(0, 2) accepts ids shorter than two characters. "trait_snap" begins with "tr", so it
  // goes on to the next line and gets its "sp_trait_" from its own text; "t_snap" and "trait_snap"
  // would name one picture.
  if (trait_id.substr(0, 2) == "t_") return "sp_trait_" + std::string(trait_id.substr(2));
  return "sp_" + std::string(trait_id);
}

std::string assets_arenamod_icon_name(std::string_view modifier_id) {
  return "sp_" + std::string(modifier_id);
}

// Takes the picture word from kTrinkets, not the trinket's id; "tr_fedora" would give
// "sp_tr_tr_fedora", which build_defs does not make.
std::string assets_trinket_icon_name(std::string_view picture) {
  return "sp_tr_" + std::string(picture);
}

// The exceptions are searched first, with the id whole, since their keys include the "r_" where
// the id has one. After that the prefix is cut: "r_pyre" gives "sp_relic_pyre", and "naginata",
// which has none, gives "sp_relic_naginata".
std::string assets_relic_icon_name(std::string_view relic_id) {
  for (const IconException& e : kRelicIconExceptions) {
    if (e.relic == relic_id) return std::string(e.icon);
  }
  if (relic_id.substr(0, 2) == "r_") relic_id.remove_prefix(2);
  return "sp_relic_" + std::string(relic_id);
}

// name may be a stat or a group from kStatStandIns. The caller has to know the group, as nothing
// here maps a stat to the one it shares.
std::string assets_stat_fallback_name(std::string_view name) {
  return "sp_stat_fallback_" + std::string(name);
}

std::string assets_trait_fallback_name(std::string_view icon_name) {
  const std::string_view family = icon_name.rfind("sp_trait_", 0) == 0 ? "sp_trait_" : "sp_";
  return "sp_trait_fallback_" + std::string(icon_name.substr(family.size()));
}

// Sends the Rizz to the Team Jersey's picture; the matching skip in build_defs uses the same
// constant, so the two agree. Another word keeps its own name, "shiv" giving
// "sp_tr_fallback_shiv".
std::string assets_trinket_fallback_name(std::string_view picture) {
  return "sp_tr_fallback_" +
         std::string(picture == kTrinketSharingStandIn ? "team_jersey" : picture);
}

std::string assets_food_fallback_name(std::string_view name) {
  return "sp_food_fallback_" + std::string(name);
}

std::string assets_relic_fallback_name(std::string_view relic_id) {
  // Going through the icon name carries the exceptions over: "r_blow_dart" gives
  // "sp_relic_fallback_blowgun". The cut below relies on the icon name beginning with "sp_relic_",
  // in the exception table too.
  const std::string own = assets_relic_icon_name(relic_id);
  return "sp_relic_fallback_" + own.substr(std::string_view("sp_relic_").size());
}

const std::vector<SpriteDef>& assets_sprite_defs() {
  // Built on the first call and kept, so later calls return the same list and the reference stays
  // valid. C++ makes the initialisation of a local static thread-safe.
  static const std::vector<SpriteDef> defs = build_defs();
  return defs;
}

// Registers in list order. It must run before code that looks sprites up by name,
// assets_input_glyphs_install among them: that one skips a name it cannot find and does not come
// back to it.
void assets_register_sprites() {
  for (const SpriteDef& d : assets_sprite_defs()) engine::sprite_register(d);
}

engine::Value assets_sprite_find(std::string_view name) {
  engine::Value v = engine::asset_get_index(name);
  // The registry holds assets of other kinds under names too, so a hit counts just when it refers
  // to a sprite; a shader with that name is treated as missing.
  if (v.is_ref() && v.ref_type() == engine::RefType::Sprite) return v;
  // Holds owned strings, since the caller's view may be gone by the next call. It grows by one
  // entry for a missing name and keeps it, so a name drawn each frame is logged once and not every
  // frame.
  static std::unordered_set<std::string> reported;  // main thread only
  if (reported.insert(std::string(name)).second) {
    engine::show_debug_message(engine::Value("sprites :: no sprite is named \"" +
                                             std::string(name) + "\"; its fallback is drawn"));
  }
  // -1 is a plain number and no reference, so callers tell a miss by is_ref, as SpriteMemo and the
  // overload below do. A miss is not remembered as an answer: a sprite registered later is found.
  return engine::Value(-1);
}

engine::Value assets_sprite_find(std::string_view name, const engine::Value& fallback) {
  // The note is made before the lookup, so a request is passed on whether or not the sprite
  // exists.
  fallback_note(FallbackKind::Sprite, engine::Value(std::string(name)), fallback);
  engine::Value v = assets_sprite_find(name);
  return v.is_ref() ? v : fallback;
}

}  // namespace skirmada
