/*
 * Checks one lookup by asset name from two sides: sprites and sounds entered directly through
 * asset_register, and objects and rooms entered through their own register functions.
 */
#include "engine/graphics/asset.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"

using namespace engine;

TEST(Asset, IndicesAreContiguousPerKindAndLookUpByName) {
  // Later checks are relative to s0, so sprites registered earlier do not upset them.
  int64_t s0 = asset_register(asset_sprite, "sp_test_first");
  int64_t s1 = asset_register(asset_sprite, "sp_test_second");
  int64_t a0 = asset_register(asset_sound, "sfx_test_hit");
  EXPECT_EQ(s1, s0 + 1);
  EXPECT_EQ(asset_register(asset_sprite, "sp_test_first"), s0);  // registering again keeps it
  // The count is one past the last index: if s0 is 0, s1 is 1 and the count 2, so the repeated
  // registration added no entry.
  EXPECT_EQ(asset_count(asset_sprite), s1 + 1);

  Value ref = asset_get_index("sp_test_second");
  EXPECT_EQ(ref.ref_type(), RefType::Sprite);
  EXPECT_EQ(ref.integer(), s1);
  EXPECT_EQ(asset_get_type("sfx_test_hit"), asset_sound);
  EXPECT_EQ(asset_get_index("sfx_test_hit").integer(), a0);
  EXPECT_EQ(asset_get_index("no_such_asset"), Value(-1));
  EXPECT_EQ(asset_get_type("no_such_asset"), asset_unknown);
  EXPECT_EQ(asset_name(asset_sprite, s1), "sp_test_second");
  EXPECT_EQ(asset_name(asset_sprite, 9999), "");
  Value ids = asset_get_ids(asset_sprite);
  EXPECT_EQ(ids[static_cast<int>(s1)].integer(), s1);
  // A name belongs to one kind only, which lets asset_get_index work without being told the kind.
  EXPECT_THROW(asset_register(asset_font, "sp_test_first"), EngineError);
}

namespace {
// Empty because only its registration matters; no instance is created.
class o_asset_probe : public Instance {};
}  // namespace

TEST(Asset, ObjectsAndRoomsAnswerThroughTheSameLookup) {
  Value obj = object_register<o_asset_probe>("o_asset_probe");
  Value rm = room_register("rm_asset_probe", 640, 360);
  EXPECT_EQ(asset_get_index("o_asset_probe"), obj);
  EXPECT_EQ(asset_get_type("o_asset_probe"), asset_object);
  EXPECT_EQ(asset_get_index("rm_asset_probe"), rm);
  EXPECT_EQ(asset_get_type("rm_asset_probe"), asset_room);
  EXPECT_TRUE(array_contains(asset_get_ids(asset_room), rm));
  EXPECT_TRUE(array_contains(asset_get_ids(asset_object), obj));
  engine_reset();
}
