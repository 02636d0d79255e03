/*
 * Holds the sound and music tables to what the engine registers from them. The fixture registers
 * the assets once, reads their names back by index, groups them by variant number and collects the
 * tables' ids; the tests share these results and walk the tables beside them. An id names a whole
 * variant group, while an asset name may carry the variant's number. On that basis the tests check
 * registration order, sound groups, fallback lists, the dude and enemy tables, and the timing of
 * paired music.
 */
#include "src/assets/sounds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/assets/assets.h"
#include "src/assets/sprites.h"

using namespace engine;
using namespace skirmada;

namespace {

// Splits at whitespace, so a fallback field can hold several ids in order. An empty field gives no
// words, and the loops over it then check nothing.
std::vector<std::string> words(std::string_view list) {
  std::istringstream in{std::string(list)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The three containers are static because SetUpTestSuite() runs once for the suite, before its
// first test. The tests treat them as read-only facts; a test that changed them would affect those
// after it.
class AssetSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_reset();
    assets_register_all();
    // The sound library's walk: every asset from index 0 while one exists.
    for (int64_t i = 0; audio_get_name(Value(static_cast<double>(i))) != "<undefined>"; ++i) {
      names_.push_back(audio_get_name(Value(static_cast<double>(i))));
    }
    // The sound library's rule: a last name part that starts with a digit is a variant number.
    for (const std::string& n : names_) {
      std::string id = n;
      // Only the last part counts: "sfx_combat_punch_0" is cut to "sfx_combat_punch", but
      // "mus_gameplay_1_battle" ends in "battle" and stays whole. The length test keeps a name
      // that ends in an underscore from being cut.
      size_t cut = n.rfind('_');
      if (cut != std::string::npos && cut + 1 < n.size() &&
          std::isdigit(static_cast<unsigned char>(n[cut + 1]))) {
        id = n.substr(0, cut);
      }
      // Names arrive in index order, so each group keeps its registration order, which the variant
      // test compares element by element.
      grouped_[id].push_back(n);
    }
    // Taken from the tables and not from the registry, so that comparing ids_ with grouped_ sets
    // two separate sources against each other.
    for (const SoundAsset& s : assets_sounds()) ids_.insert(std::string(s.id));
    for (const MusicTrack& m : assets_music()) ids_.insert(std::string(m.id));
  }
  // Expects an id without a variant number: "sfx_combat_punch" is found, the asset name
  // "sfx_combat_punch_0" is not.
  static bool is_sound(const std::string& id) { return ids_.count(id) > 0; }
  static inline std::vector<std::string> names_;
  static inline std::map<std::string, std::vector<std::string>> grouped_;
  static inline std::set<std::string> ids_;
};

TEST_F(AssetSounds, EveryAssetIsRegisteredContiguouslyInTheTablesOrder) {
  std::vector<std::string> expected;
  // The expected order is all sounds first, each expanded to its variants on the spot, then the
  // music. Inserting a table row therefore shifts the index of everything after it.
  for (const SoundAsset& s : assets_sounds()) {
    for (const std::string& n : assets_sound_asset_names(s)) expected.push_back(n);
  }
  for (const MusicTrack& m : assets_music()) expected.emplace_back(m.id);
  EXPECT_EQ(names_, expected);
  EXPECT_EQ(asset_count(asset_sound), static_cast<int64_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    Value a = asset_get_index(expected[i]);
    ASSERT_TRUE(a.is_ref()) << expected[i];
    EXPECT_EQ(a.ref_type(), RefType::Sound);
    EXPECT_EQ(a.integer(), static_cast<int64_t>(i));
    EXPECT_TRUE(audio_exists(a));
    EXPECT_EQ(audio_get_name(a), expected[i]);
  }
  EXPECT_FALSE(audio_exists(Value(-1)));
  // The index just past the end has to answer "<undefined>", since that answer is what stops the
  // walk in SetUpTestSuite().
  EXPECT_EQ(audio_get_name(Value(static_cast<double>(expected.size()))), "<undefined>");
  EXPECT_EQ(assets_sounds().size(), 315u + 8u);
  EXPECT_EQ(assets_music().size(), 26u);
}

TEST_F(AssetSounds, VariantsFormOneSoundEach) {
  // Every sound id of the tables is exactly the group its assets form, in variant order.
  size_t with_variants = 0;
  for (const SoundAsset& s : assets_sounds()) {
    // The lookup below would add an empty group for an absent id, so presence is asserted first.
    ASSERT_TRUE(grouped_.count(std::string(s.id))) << s.id;
    EXPECT_EQ(grouped_[std::string(s.id)], assets_sound_asset_names(s)) << s.id;
    // A count of 0 marks a sound without numbered variants; the comparison above already covers
    // its names.
    if (s.variants) {
      ++with_variants;
      EXPECT_EQ(grouped_[std::string(s.id)].size(), static_cast<size_t>(s.variants));
    }
  }
  // Without this, a table that had lost its variant counts would skip the size check for every row
  // and still pass.
  EXPECT_GT(with_variants, 0u);
  // This has to stand before the lookups by literal name below, because those would add an entry
  // for an absent key and change the size.
  EXPECT_EQ(grouped_.size(), ids_.size());  // no asset forms a sound of its own by mistake
  // Numbers are written without leading zeros, from 0.
  const std::vector<std::string> punch = {"sfx_combat_punch_0", "sfx_combat_punch_1",
                                          "sfx_combat_punch_2"};
  EXPECT_EQ(grouped_["sfx_combat_punch"], punch);
  // A digit at the start of a middle part is no variant number.
  EXPECT_EQ(grouped_["mus_gameplay_1_battle"], std::vector<std::string>{"mus_gameplay_1_battle"});
}

TEST_F(AssetSounds, TheFirstNamePartChoosesTheGroup) {
  // The whole first part is compared, not a prefix: "mus" alone is music, yet "music_box" is not.
  // Any other first part, and the empty name, lands in Sounds.
  const std::pair<const char*, SoundGroup> cases[] = {
      {"mus_gameplay_1_battle", SoundGroup::Music},
      {"mus_B_1", SoundGroup::Music},
      {"mus", SoundGroup::Music},
      {"amb_B", SoundGroup::Ambience},
      {"sfx_ui_click", SoundGroup::Sounds},
      {"snd_thud_hard_0", SoundGroup::Sounds},
      {"music_box", SoundGroup::Sounds},
      {"", SoundGroup::Sounds},
  };
  for (const auto& [name, group] : cases) EXPECT_EQ(assets_sound_group(name), group) << name;
  EXPECT_EQ(assets_sound_group_id(SoundGroup::Music), "sonavel_music");
  EXPECT_EQ(assets_sound_group_id(SoundGroup::Ambience), "sonavel_ambience");
  EXPECT_EQ(assets_sound_group_id(SoundGroup::Sounds), "sonavel_sounds");
  for (const SoundAsset& s : assets_sounds()) {
    EXPECT_EQ(assets_sound_group(s.id), SoundGroup::Sounds) << s.id;
  }
  for (const MusicTrack& m : assets_music()) {
    EXPECT_EQ(assets_sound_group(m.id), SoundGroup::Music) << m.id;
  }
}

TEST_F(AssetSounds, FallbacksNameRegisteredSounds) {
  std::map<std::string, const SoundAsset*> by_id;
  // The map keeps pointers into the table, so assets_sounds() has to return a lasting table and
  // not a temporary.
  for (const SoundAsset& s : assets_sounds()) by_id[std::string(s.id)] = &s;
  for (const SoundAsset& s : assets_sounds()) {
    for (const std::string& f : words(s.fallback)) {
      EXPECT_TRUE(is_sound(f)) << s.id << " falls back to " << f;
      // A sound that names itself would give nothing new to fall back to.
      EXPECT_NE(f, s.id);
    }
  }
  const std::pair<const char*, const char*> cases[] = {
      {"sfx_combat_deflect", "sfx_combat_spartan_block"},
      {"sfx_combat_faceplant", "sfx_throwable_thud"},
      {"sfx_combat_punch", "sfx_swing_neutral sfx_impact_club"},
      {"sfx_combat_stun_recover", "snd_get_up"},
      {"sfx_consumable_meteor_hit", "snd_meteor_impact"},
      {"sfx_ui_trinket_bind", "snd_relic_pick"},
      {"sfx_ui_merchant_show", "sfx_ui_purchase"},
      {"sfx_trooper_orbital_strike", "sfx_teleport_launch"},
      {"sfx_vozezer_shatter_world", "sfx_consumable_lightning_strike"},
      {"sfx_dude_druid_bear", "sfx_animal_bear_thrown"},
      {"sfx_ui_collectible_gold", ""},
      {"sfx_vozezer_gust", ""},
  };
  for (const auto& [id, fallback] : cases) {
    // For an absent id the map would yield a null pointer, which the next line would dereference.
    ASSERT_TRUE(by_id.count(id)) << id;
    EXPECT_EQ(by_id[id]->fallback, fallback) << id;
  }
  // This fallback is a flag of its own and not a word in the list, so the loop over the fallback
  // lists does not cover it.
  EXPECT_TRUE(by_id["sfx_combat_primal_rage"]->falls_back_to_thrown);
  EXPECT_TRUE(by_id["sfx_horse_panic"]->falls_back_to_thrown);
  EXPECT_FALSE(by_id["sfx_combat_deflect"]->falls_back_to_thrown);
}

TEST_F(AssetSounds, EveryDudeAndEnemyTypeHasItsSounds) {
  const auto& dudes = assets_dude_sounds();
  // The loop below pairs both tables by position, so the sizes must agree before it indexes the
  // second one.
  ASSERT_EQ(dudes.size(), assets_dude_type_ids().size());
  std::map<std::string, std::string> word;
  for (size_t i = 0; i < dudes.size(); ++i) {
    const DudeSounds& d = dudes[i];
    EXPECT_EQ(d.type, assets_dude_type_ids()[i]);
    word[std::string(d.type)] = d.word;
    EXPECT_TRUE(is_sound(assets_dude_thrown_sound(d))) << d.type;
    if (d.recruits) {
      EXPECT_TRUE(is_sound(assets_dude_recruit_sound(d))) << d.type;
    }
    if (!d.fallback_word.empty()) {
      DudeSounds f{d.fallback_word, d.fallback_word, "", true};
      EXPECT_TRUE(is_sound(assets_dude_thrown_sound(f))) << d.type;
      EXPECT_TRUE(is_sound(assets_dude_recruit_sound(f))) << d.type;
    }
  }
  // The four types whose sound word is not their id, and the echo without a recruit sound.
  std::set<std::string> differ;
  for (const DudeSounds& d : dudes) {
    if (d.word != d.type) differ.insert(std::string(d.type));
  }
  EXPECT_EQ(differ, (std::set<std::string>{"basic", "necromancer", "skeleton", "frankendude"}));
  EXPECT_EQ(word["basic"], "regular");
  EXPECT_EQ(word["necromancer"], "necro");
  EXPECT_EQ(word["skeleton"], "skele");
  EXPECT_EQ(word["frankendude"], "franken");
  for (const DudeSounds& d : dudes) {
    if (d.type == "echo") {
      EXPECT_FALSE(d.recruits);
      // A dude that does not recruit gets an empty name back, not the name of a sound that is
      // absent from the tables.
      EXPECT_EQ(assets_dude_recruit_sound(d), "");
      EXPECT_FALSE(is_sound("sfx_dude_echo_recruit"));
    }
  }
  // Every dude hits with the punch (else the swing and the club).
  EXPECT_TRUE(is_sound("sfx_combat_punch"));

  const auto& enemies = assets_enemy_sounds();
  // Enemy sounds run parallel to the enemy bodies, row by row, so a new enemy has to be added at
  // the same position in both.
  ASSERT_EQ(enemies.size(), assets_enemy_bodies().size());
  for (size_t i = 0; i < enemies.size(); ++i) {
    const EnemySounds& e = enemies[i];
    EXPECT_EQ(e.type, assets_enemy_bodies()[i].id);
    EXPECT_TRUE(is_sound(std::string(e.thrown))) << e.type;
    EXPECT_TRUE(is_sound(std::string(e.hit))) << e.type;
    if (!e.thrown_fallback.empty()) {
      EXPECT_TRUE(is_sound(std::string(e.thrown_fallback))) << e.type;
    }
    // Unlike thrown_fallback, which is a single id, hit_fallback is a list and has to be split
    // before its ids are looked up.
    for (const std::string& h : words(e.hit_fallback)) EXPECT_TRUE(is_sound(h)) << e.type;
  }
  // Thrown words that differ from the enemy id, and the hit lists the table states.
  std::map<std::string, const EnemySounds*> by_type;
  for (const EnemySounds& e : enemies) by_type[std::string(e.type)] = &e;
  EXPECT_EQ(by_type["rat_king"]->thrown, "sfx_animal_dogsized_rat_thrown");
  EXPECT_EQ(by_type["feral_hog"]->thrown, "sfx_animal_pig_thrown");
  EXPECT_EQ(by_type["duck"]->thrown, "sfx_animal_lil_duck_thrown");
  EXPECT_EQ(by_type["porcupine"]->thrown_fallback, "sfx_animal_alpha_wolf_thrown");
  EXPECT_EQ(by_type["cassowary"]->thrown_fallback, "sfx_animal_bigcat_thrown");
  EXPECT_EQ(by_type["toddler"]->hit, "sfx_combat_slap_small");
  // Compared as one string, so the order of the two fallbacks is fixed as well.
  EXPECT_EQ(by_type["toddler"]->hit_fallback, "sfx_collect_rise sfx_impact_slap");
  EXPECT_EQ(by_type["bigcat_sabertooth"]->hit, "sfx_animal_bigcat_sabertooth_hit");
  EXPECT_EQ(by_type["Kung Roo"]->hit_fallback, "");
  // Every animal sound of the named sounds is some type's.
  std::set<std::string> used;
  for (const EnemySounds& e : enemies) {
    used.insert(std::string(e.thrown));
    // Enemies without a thrown fallback add an empty string here, which does no harm because only
    // names that start with "sfx_animal_" are looked up.
    used.insert(std::string(e.thrown_fallback));
  }
  used.insert("sfx_animal_vozezer_cosmic_thrown");  // the step hook's, for the cosmic form
  for (const SoundAsset& s : assets_sounds()) {
    std::string id(s.id);
    // A search from position 0 that must also match at 0 is a test for the prefix.
    if (id.rfind("sfx_animal_", 0) == 0 && id.find("_thrown") != std::string::npos) {
      EXPECT_TRUE(used.count(id)) << id << " is no type's thrown sound";
    }
  }
}

TEST_F(AssetSounds, SyncedMusicPartnersHaveOneLengthAndIntrosHandOverToLoops) {
  std::map<std::string, const MusicTrack*> by_id;
  for (const MusicTrack& m : assets_music()) by_id[std::string(m.id)] = &m;
  int pairs = 0;
  for (const MusicTrack& m : assets_music()) {
    if (!m.partner.empty()) {
      ASSERT_TRUE(by_id.count(std::string(m.partner))) << m.id;
      const MusicTrack& p = *by_id[std::string(m.partner)];
      // Partners must name each other, so the loop meets a pair once from either side and counts
      // it twice.
      EXPECT_EQ(p.partner, m.id);
      EXPECT_EQ(p.bpm, m.bpm);
      Value a = asset_get_index(m.id), b = asset_get_index(p.id);
      // A floor of ten seconds keeps two tracks of zero length from passing as equal.
      EXPECT_GT(audio_sound_length(a), 10);
      EXPECT_DOUBLE_EQ(audio_sound_length(a), audio_sound_length(b)) << m.id;
      // Beats times 60 over the tempo gives seconds: 64 beats at 80 bpm would last 48. The
      // tolerance is one sample, as a length in whole samples may not hit that value exactly,
      // while the partners must still match each other.
      EXPECT_NEAR(audio_sound_length(a), m.beats * 60 / m.bpm, 1.0 / audio_sample_rate);
      ++pairs;
    }
    if (!m.loop.empty()) {
      // Only a track with "_intro" in its id may name a loop, and that loop must itself be a row
      // of the music table.
      EXPECT_NE(m.id.find("_intro"), std::string_view::npos);
      EXPECT_TRUE(by_id.count(std::string(m.loop))) << m.id;
    }
  }
  EXPECT_EQ(pairs, 10);  // five ranch and battle pairs
  const std::pair<const char*, double> tempos[] = {{"mus_gameplay_1_ranch", 80},
                                                   {"mus_gameplay_fields_battle", 78},
                                                   {"mus_gameplay_barrens_ranch", 90},
                                                   {"mus_gameplay_berg_battle", 75},
                                                   {"mus_gameplay_caves_ranch", 65}};
  for (const auto& [id, bpm] : tempos) EXPECT_EQ(by_id[id]->bpm, bpm) << id;
  EXPECT_EQ(by_id["mus_victory_intro"]->loop, "mus_victory_loop");
  EXPECT_EQ(by_id["mus_loss_intro"]->loop, "mus_loss_loop");
  EXPECT_EQ(by_id["mus_gold_star_victory_intro"]->loop, "mus_gold_star_victory_loop");
}

}  // namespace
