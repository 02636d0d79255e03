#pragma once
// The game's rooms: fourteen, registered at start-up in one fixed order, so that room 0 is the
// start-up room and the battle, ranch, custom matchup editor, user-transition, save-and-exit
// and saves-manager rooms keep the indices 3, 4, 5, 11, 12 and 13 (game code still names them).
// Each room places its objects, which no code creates, when it starts. An object is placed once
// it is registered: a room whose objects do not exist yet when the rooms are registered stays
// empty of them.

#include <string_view>
#include <vector>

#include "engine/world/room.h"

namespace skirmada {

// Rooms are as large as the interface's safe area; every room's view is set at run time.
inline constexpr double ASSETS_ROOM_WIDTH = 3840;
inline constexpr double ASSETS_ROOM_HEIGHT = 2160;

struct RoomAsset {
  std::string_view name;
  // The objects the room places, by name, at its top-left corner.
  std::vector<std::string_view> placed;
  double width = ASSETS_ROOM_WIDTH, height = ASSETS_ROOM_HEIGHT;
};

// In registration (index) order.
const std::vector<RoomAsset>& assets_rooms();
// The placed instances of a room whose objects exist now.
std::vector<engine::RoomInstance> assets_room_instances(const RoomAsset& room);
// Registers every room not registered yet.
void assets_register_rooms();

}  // namespace skirmada
