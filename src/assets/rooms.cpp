/*
 * Lists the rooms with the objects they place and registers them with the engine in table order,
 * which decides the room indices. Registering asks for a room's instances at that moment, so the
 * objects have to be registered first.
 */
#include "src/assets/rooms.h"

#include <string>

#include "engine/world/object.h"

namespace skirmada {

namespace {

// New rooms belong at the end: a row added in the middle moves the later indices that game code
// names.
const std::vector<RoomAsset> kRooms = {
    {"rm_init", {"o_init"}},                            // 0: builds every registry
    {"rm_qlory_splash", {"o_qlory_splash"}},            // the studio splash, first time only
    {"rm_mainmenu", {"o_mainmenu"}},                    //
    {"rm_battle", {"o_gameplay"}},                      // 3
    {"rm_ranch", {"o_ranch"}},                          // 4
    {"rm_custom_matchup", {"o_custom_matchup"}},        // 5: the custom matchup editor
    {"rm_best_runs", {"o_best_runs"}},                  //
    {"rm_collections", {"o_collections"}},              //
    {"rm_settings", {"o_settings"}},                    //
    {"rm_achievements", {"o_achievements"}},            //
    {"rm_tandry_login", {"o_tandry_login_manager"}},    // the account screens
    {"rm_user_transition", {"o_user_transitioner"}},    // 11
    {"rm_save_and_exit", {"o_save_and_exit"}},          // 12
    {"rm_saves_manager", {"o_saves_manager"}},          // 13
    {"rm_xbox_gamepad_init", {"o_xbox_gamepad_init"}},  // the console start screen
};

}  // namespace

const std::vector<RoomAsset>& assets_rooms() { return kRooms; }

std::vector<engine::RoomInstance> assets_room_instances(const RoomAsset& room) {
  std::vector<engine::RoomInstance> out;
  for (std::string_view object : room.placed) {
    engine::Value o = engine::object_get_index(object);
    // Unknown objects are left out, so a room can come out with fewer instances than names, or
    // none.
    if (!engine::object_exists(o)) continue;
    engine::RoomInstance i;
    i.object = o;
    out.push_back(i);
  }
  return out;
}

void assets_register_rooms() {
  for (const RoomAsset& r : kRooms) {
    // A room that exists already is passed over, so a second call adds nothing.
    if (engine::room_exists(engine::room_get_index(r.name))) continue;
    engine::room_register(std::string(r.name), r.width, r.height, assets_room_instances(r));
  }
}

}  // namespace skirmada
