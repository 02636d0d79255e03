// Every fallback the real start-up asks for is an asset of its own: the lookups note each pair
// of first choice and stand-in while the registries are built (relic, trinket, food and stat
// icons, the family and portrait icons, the dude and enemy sounds) and while each language's
// font set is chosen, and each stand-in must exist and differ from its first choice. The text
// table is walked directly: every registered key falls back on an English text of its own.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/assets/fallback_notes.h"
#include "src/assets/fonts.h"
#include "src/assets/sprites.h"
#include "src/assets/stand_ins.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/combat/combatant_sprites.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

bool is_sprite(const Value& v) { return v.is_ref() && v.ref_type() == RefType::Sprite; }

std::string shown(const Value& v) {
  if (is_sprite(v)) return sprite_get_name(v);
  if (v.is_array()) {
    std::string s = "[";
    for (const Value& e : array_items(v)) s += (s.size() > 1 ? " " : "") + shown(e);
    return s + "]";
  }
  return engine::string(v);
}

Value as_list(const Value& v) { return v.is_array() ? v : array_of({v}); }

// What is wrong with the pair's stand-in, "" when nothing.
std::string fault_of(const FallbackNote& n) {
  switch (n.kind) {
    case FallbackKind::Sprite:
      if (!is_sprite(n.fallback) || !sprite_exists(n.fallback)) return "names no sprite";
      if (sprite_get_name(n.fallback) == engine::string(n.first)) return "names the first choice";
      return "";
    case FallbackKind::Sound: {
      const Value stand_ins = as_list(n.fallback);
      if (array_length(stand_ins) == 0) return "names no sound";
      for (const Value& s : array_items(stand_ins)) {
        if (!sonavel_sound_exists(s)) return "names " + shown(s) + ", which is no sound";
        for (const Value& f : array_items(as_list(n.first))) {
          if (f == s) return "names the first choice " + shown(s);
        }
      }
      return "";
    }
    case FallbackKind::Font:
      if (n.fallback == Value(-1)) return "";  // the engine's own font, always there
      if (!n.fallback.is_string() || !assets_font_mapped(n.fallback.str())) {
        return "names no installed font";
      }
      if (n.fallback == n.first) return "names the first choice";
      return "";
    case FallbackKind::Text:
      break;
  }
  return "";
}

const char* kind_name(FallbackKind k) {
  switch (k) {
    case FallbackKind::Sprite:
      return "sprite";
    case FallbackKind::Sound:
      return "sound";
    case FallbackKind::Font:
      return "font";
    case FallbackKind::Text:
      return "text";
  }
  return "?";
}

// The language ids whose font sets differ (English, Russian, the two Chinese, Japanese, Korean).
constexpr double kFontSetLanguages[] = {0, 6, 8, 9, 10, 11};

class StartUpFallbacks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fallback_noting_set(true);
    skirmada::testing::fresh_launch();
    started_ = game_run_until([] { return room() == room_get_index("rm_user_transition"); }, 10);
    // Each language's font set is chosen in turn, English last, as a language change does.
    for (double language : kFontSetLanguages) {
      LOCTEXT->current_language = language;
      ql_fonts_refresh();
    }
    LOCTEXT->current_language = 0;
    ql_fonts_refresh();
    fallback_noting_set(false);
    notes_ = fallback_notes();
  }
  static void TearDownTestSuite() {
    notes_.clear();
    engine_reset();
  }

  // Each pair of the kind whose stand-in is at fault, one line each; how many were judged.
  static std::vector<std::string> faults(FallbackKind kind, int* judged) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    *judged = 0;
    for (const FallbackNote& n : notes_) {
      if (n.kind != kind) continue;
      ++*judged;
      const std::string fault = fault_of(n);
      const std::string line = std::string(kind_name(kind)) + " " + shown(n.first) + " -> " +
                               shown(n.fallback) + ": " + fault;
      if (!fault.empty() && seen.insert(line).second) out.push_back(line);
    }
    return out;
  }
  static bool noted(FallbackKind kind, const std::string& first) {
    for (const FallbackNote& n : notes_) {
      if (n.kind == kind && n.first.is_string() && n.first.str() == first) return true;
    }
    return false;
  }

  static inline bool started_ = false;
  static inline std::vector<FallbackNote> notes_;
};

TEST_F(StartUpFallbacks, EverySpriteLookedUpByNameFallsBackOnASpriteOfItsOwn) {
  ASSERT_TRUE(started_);
  int judged = 0;
  const std::vector<std::string> bad = faults(FallbackKind::Sprite, &judged);
  EXPECT_TRUE(bad.empty()) << bad.size() << " of " << judged << ":\n"
                           << ::testing::PrintToString(bad);
  // The lookups were noted: the universal relics that look their icons up by name, class and
  // family relics, trinkets, foods, stats, the action family and the promoter's portrait.
  for (const char* name :
       {"sp_relic_ragebait", "sp_relic_fairy_ring", "sp_relic_loaded_dice", "sp_relic_mobius_strip",
        "sp_relic_cosmic_geode", "sp_relic_ion_storm", "sp_relic_spare_rock", "sp_relic_naginata",
        "sp_relic_dark_wand", "sp_relic_bag_of_bones", "sp_tr_rizz", "sp_food_taco",
        "sp_stat_block_chance", "sp_famicon_action", "sp_ui_promoter_portrait"}) {
    EXPECT_TRUE(noted(FallbackKind::Sprite, name)) << name;
  }
  EXPECT_GT(judged, 300);
}

TEST_F(StartUpFallbacks, AStandInServesOneFirstChoiceUnlessTheyShareItOnPurpose) {
  ASSERT_TRUE(started_);
  // A relic's, trinket's or food's stand-in is its own: no two first choices share one, but for
  // the pairs that share on purpose (the Rizz and the Team Jersey, the Ticking Clock and the
  // Bullet Time, the bard's Bass Drum and Overcharged Amp with the class relics whose stand-ins
  // they borrow). The stats and the traits that share one stand-in share it by their groups.
  std::map<std::string, std::set<std::string>> users;
  for (const FallbackNote& n : notes_) {
    if (n.kind != FallbackKind::Sprite || !is_sprite(n.fallback)) continue;
    const std::string stand_in = sprite_get_name(n.fallback);
    if (stand_in.rfind("sp_stat_fallback_", 0) == 0) continue;
    if (stand_in.rfind("sp_trait_fallback_", 0) == 0) continue;
    users[stand_in].insert(engine::string(n.first));
  }
  const std::map<std::string, std::set<std::string>> shared = {
      {assets_trinket_fallback_name("team_jersey"), {"sp_tr_team_jersey", "sp_tr_rizz"}},
      {assets_relic_fallback_name("r_ticking_clock"),
       {"sp_relic_ticking_clock", "sp_relic_bullet_time"}},
      {assets_relic_fallback_name("r_skull_drum"), {"sp_relic_skull_drum", "sp_relic_bass_drum"}},
      {assets_relic_fallback_name("r_conduit"), {"sp_relic_conduit", "sp_relic_overcharged_amp"}},
  };
  for (const auto& [stand_in, firsts] : users) {
    const auto it = shared.find(stand_in);
    if (it != shared.end()) {
      EXPECT_EQ(firsts, it->second) << stand_in;
    } else {
      EXPECT_EQ(firsts.size(), 1u)
          << stand_in << " stands in for " << ::testing::PrintToString(firsts);
    }
  }
}

TEST_F(StartUpFallbacks, EverySoundWithAStandInFallsBackOnASoundOfItsOwn) {
  ASSERT_TRUE(started_);
  int judged = 0;
  const std::vector<std::string> bad = faults(FallbackKind::Sound, &judged);
  EXPECT_TRUE(bad.empty()) << bad.size() << " of " << judged << ":\n"
                           << ::testing::PrintToString(bad);
  // The dude types' thrown and recruit sounds and the enemies' hit lists were noted.
  EXPECT_TRUE(noted(FallbackKind::Sound, "sfx_dude_cave_thrown"));
  EXPECT_TRUE(noted(FallbackKind::Sound, "sfx_dude_lich_recruit"));
  EXPECT_TRUE(noted(FallbackKind::Sound, "sfx_combat_raven_peck"));
  EXPECT_GT(judged, 100);
}

TEST_F(StartUpFallbacks, EveryFontSetFallsBackOnTheRegularSetAndThatOnTheEnginesFont) {
  ASSERT_TRUE(started_);
  int judged = 0;
  const std::vector<std::string> bad = faults(FallbackKind::Font, &judged);
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
  std::set<std::string> sets;
  for (const FallbackNote& n : notes_) {
    if (n.kind == FallbackKind::Font) sets.insert(engine::string(n.first));
  }
  // The regular set and the five of the other scripts.
  EXPECT_EQ(sets.size(), 6u) << ::testing::PrintToString(sets);
}

TEST_F(StartUpFallbacks, EveryRegisteredTextFallsBackOnAnEnglishTextOfItsOwn) {
  ASSERT_TRUE(started_);
  // A language without a key's text shows the English one: it is there, and it is not the key.
  const Value english = LOCTEXT->text.at(0);
  std::vector<std::string> bad;
  const Value keys = LOCTEXT->keys;
  for (const Value& key : array_items(keys)) {
    const Value text = struct_get(english, key.str());
    if (!text.is_string() || text.str().empty() || text == key) bad.push_back(key.str());
  }
  EXPECT_TRUE(bad.empty()) << bad.size() << " of " << array_length(keys) << ":\n"
                           << ::testing::PrintToString(bad);
  EXPECT_GT(array_length(keys), 1000);
}

TEST_F(StartUpFallbacks, TheDefaultSpritesOfCombatantTypesAndRecordsAreSprites) {
  ASSERT_TRUE(started_);
  for (const Value& s :
       {combatant_sprite_body_default(), combatant_sprite_body_placeholder(),
        combatant_sprite_smear_default(), combatant_sprite_smear_dude(),
        combatant_sprite_icon_type_default(), combatant_sprite_icon_record_default(),
        combatant_sprite_icon_placeholder()}) {
    EXPECT_TRUE(is_sprite(s) && sprite_exists(s)) << shown(s);
  }
}

}  // namespace
