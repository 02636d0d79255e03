#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

void init_skd_settings() {
  SETTINGS = struct_create();
  SETTINGS_ORDER = array_create(0);
  SPLASH_SCREEN_ENABLED = true;
  POPUP_ANIMATIONS_ENABLED = true;
  VICTORY_BOUNCING = 2;
  VICTORY_BOUNCE_COOLDOWNS = array_of({10, 2, 0});
  GORE = true;
  COMBAT_SOUND_MODIFIER = 1;
  CAMERA_SHAKE_ENABLED = true;
  ARENA_RING_VISIBLE = true;
  POPUP_TEXT_ENABLED = false;
  ROUNDED_CORNERS = false;
  HEALTH_BARS_VISIBLE = true;
  COMBAT_UI_VISIBLE = true;
  HEALTHBAR_SORTING = true;
  KILL_FEED_ENABLED = true;
}

}  // namespace skirmada
