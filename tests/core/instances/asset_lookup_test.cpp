#include "src/core/instances/asset_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_lookup_thing : public Instance {};

class AssetLookup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    asset_register(asset_sprite, "sp_lookup_hero");
    asset_register(asset_sprite, "sp_lookup_enemy");
    asset_register(asset_sound, "sfx_lookup_hit");
    asset_register(asset_particlesystem, "ps_lookup_smoke");
    object_register<o_lookup_thing>("o_lookup_thing");
  }
  void SetUp() override {
    room_register("rm_lookup", 100, 100);
    ECHO_ENABLED = true;
    set_debug_message_sink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    set_debug_message_sink({});
    ECHO_ENABLED = false;
    engine_reset();
  }
  bool echoed(const std::string& text) const {
    for (const std::string& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace

TEST_F(AssetLookup, ResolvesEveryKindByName) {
  asset_lookup_init();
  EXPECT_EQ(sprite_get_id_by_name("sp_lookup_hero"), asset_get_index("sp_lookup_hero"));
  EXPECT_EQ(sprite_get_id_by_name("sp_lookup_hero").ref_type(), RefType::Sprite);
  EXPECT_EQ(audio_get_id_by_name("sfx_lookup_hit"), asset_get_index("sfx_lookup_hit"));
  EXPECT_EQ(object_get_id_by_name("o_lookup_thing"), object_of<o_lookup_thing>());
  EXPECT_EQ(room_get_id_by_name("rm_lookup"), room_get_index("rm_lookup"));
  EXPECT_EQ(particle_asset_get_id_by_name("ps_lookup_smoke"), asset_get_index("ps_lookup_smoke"));
  // Each map holds its own kind only.
  EXPECT_EQ(audio_get_id_by_name("sp_lookup_hero"), Value(-1));
  EXPECT_EQ(ASSET_LOOKUP["spine_sprites"]["sp_lookup_hero"], Value(false));
  EXPECT_EQ(string(struct_get_names(ASSET_LOOKUP)),
            "[ \"sprites\",\"spine_sprites\",\"sounds\",\"objects\",\"rooms\",\"particles\" ]");
}

TEST_F(AssetLookup, MissingNamesAnswerMinusOne) {
  asset_lookup_init();
  using Getter = Value (*)(const Value&);
  const Getter getters[] = {sprite_get_id_by_name, audio_get_id_by_name, object_get_id_by_name,
                            room_get_id_by_name, particle_asset_get_id_by_name};
  for (Getter g : getters) {
    EXPECT_EQ(g(""), Value(-1));
    EXPECT_EQ(g(5), Value(-1));
    EXPECT_EQ(g(undefined), Value(-1));
    EXPECT_EQ(g("no_asset_has_this_name"), Value(-1));
    EXPECT_TRUE(g("no_asset_has_this_name").is_real());
  }
}

TEST_F(AssetLookup, SummaryLinesAndRebuild) {
  asset_lookup_init();
  EXPECT_TRUE(echoed("| Asset Lookup Initialized "));
  const std::string sprites = string(struct_names_count(ASSET_LOOKUP["sprites"]));
  EXPECT_TRUE(echoed("| " + sprites + " Sprites "));
  EXPECT_TRUE(echoed("|     0 Spine Sprites "));
  EXPECT_TRUE(echoed("| 1 Rooms "));
  EXPECT_TRUE(echoed("| =================="));
  EXPECT_FALSE(echoed("Duplicate"));
  // A later room is seen only after a rebuild, which reports no duplicates.
  room_register("rm_lookup_later", 10, 10);
  EXPECT_EQ(room_get_id_by_name("rm_lookup_later"), Value(-1));
  lines.clear();
  asset_lookup_init();
  EXPECT_EQ(room_get_id_by_name("rm_lookup_later"), room_get_index("rm_lookup_later"));
  EXPECT_FALSE(echoed("Duplicate"));
  EXPECT_TRUE(echoed("| 2 Rooms "));
}

TEST_F(AssetLookup, SkeletalSpritesAndParticleSystems) {
  asset_lookup_init();
  EXPECT_FALSE(sprite_is_spine(undefined));
  EXPECT_FALSE(sprite_is_spine(Value::ref(RefType::Sprite, 100000)));
  EXPECT_FALSE(sprite_is_spine(sprite_get_id_by_name("sp_lookup_enemy")));
  // A sprite made after start-up gets its flag stored on the first question.
  const int64_t late = asset_register(asset_sprite, "sp_lookup_late");
  EXPECT_FALSE(struct_exists(ASSET_LOOKUP["spine_sprites"], "sp_lookup_late"));
  EXPECT_FALSE(sprite_is_spine(Value::ref(RefType::Sprite, late)));
  EXPECT_TRUE(struct_exists(ASSET_LOOKUP["spine_sprites"], "sp_lookup_late"));
  EXPECT_FALSE(particle_asset_exists(undefined));
  EXPECT_FALSE(particle_asset_exists(""));
  EXPECT_FALSE(particle_asset_exists("ps_nothing"));
  EXPECT_TRUE(particle_asset_exists("ps_lookup_smoke"));
  EXPECT_TRUE(particle_asset_exists(asset_get_index("ps_lookup_smoke")));
  EXPECT_FALSE(particle_asset_exists(Value::ref(RefType::ParticleSystem, 9999)));
}
