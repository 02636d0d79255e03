/*
 * Runs the asset registrations in sequence; the whole run must precede the first room, after which
 * room_register raises an error.
 */
#include "src/assets/assets.h"

#include "src/assets/fonts.h"
#include "src/assets/rooms.h"
#include "src/assets/shaders.h"
#include "src/assets/sounds.h"
#include "src/assets/sprites.h"

namespace skirmada {

void assets_register_all() {
  assets_register_sprites();
  assets_register_sounds();
  assets_register_shaders();
  assets_register_fonts();
  assets_register_rooms();
}

}  // namespace skirmada
