#include "src/assets/rooms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/assets.h"
#include "tests/support/fresh_process.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(AssetRooms, FifteenRoomsInOneOrderWithTheDesignsIndicesKept) {
  engine_reset();
  assets_register_all();
  ASSERT_EQ(assets_rooms().size(), 15u);
  EXPECT_EQ(array_length(asset_get_ids(asset_room)), 15);
  const std::pair<int, const char*> kept[] = {
      {0, "rm_init"},           {3, "rm_battle"},           {4, "rm_ranch"},
      {5, "rm_custom_matchup"}, {11, "rm_user_transition"}, {12, "rm_save_and_exit"},
      {13, "rm_saves_manager"},
  };
  for (const auto& [index, name] : kept) {
    Value r = asset_get_index(name);
    ASSERT_TRUE(r.is_ref()) << name;
    EXPECT_EQ(r.ref_type(), RefType::Room);
    EXPECT_EQ(r.integer(), index) << name;
  }
  std::set<std::string> names;
  for (size_t i = 0; i < assets_rooms().size(); ++i) {
    const RoomAsset& a = assets_rooms()[i];
    Value r = room_get_index(a.name);
    EXPECT_EQ(r.integer(), static_cast<int64_t>(i)) << a.name;
    EXPECT_EQ(room_get_name(r), a.name);
    EXPECT_EQ(room_get_width(r), 3840);
    EXPECT_EQ(room_get_height(r), 2160);
    EXPECT_EQ(a.placed.size(), 1u) << a.name;
    names.insert(std::string(a.name));
  }
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(assets_rooms()[0].placed[0], "o_init");
  // The six the music tells apart are six rooms.
  std::set<int64_t> six;
  for (const char* n : {"rm_init", "rm_user_transition", "rm_qlory_splash", "rm_mainmenu",
                        "rm_ranch", "rm_battle"}) {
    six.insert(room_get_index(n).integer());
  }
  EXPECT_EQ(six.size(), 6u);
  // Registering again adds nothing.
  assets_register_all();
  EXPECT_EQ(array_length(asset_get_ids(asset_room)), 15);
}

// In a fresh run of the program for this test alone: an earlier test of this process may have
// registered the game's objects, which no reset takes back.
TEST(AssetRooms, TheFirstRoomIsEmptyUntilItsObjectExists) {
  IN_FRESH_PROCESS({
    engine_reset();
    assets_register_all();
    // None of the game's room objects exists yet: entering the first room places nothing.
    ASSERT_FALSE(object_exists(object_get_index("o_init")));
    game_start();
    EXPECT_EQ(room_get_name(room()), "rm_init");
    EXPECT_EQ(instance_number(Value(all)), 0);
    engine_reset();
  });
}

class o_assets_probe : public Instance {};

TEST(AssetRooms, ARoomPlacesTheObjectsThatExistByName) {
  static const Value probe = object_register<o_assets_probe>("o_assets_probe", {});
  engine_reset();
  RoomAsset a{"rm_assets_probe", {"o_assets_probe", "o_assets_not_built_yet"}};
  auto placed = assets_room_instances(a);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].object, probe);
  room_register(std::string(a.name), a.width, a.height, placed);
  game_start();
  EXPECT_EQ(instance_number(probe), 1);
  engine_reset();
}

}  // namespace
