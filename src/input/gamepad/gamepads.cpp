#include "src/input/gamepad/gamepads.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/io/environment.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

void destroy_map(const Value& map) {
  if (detail::gamepad_map_ready(map)) ds_map_destroy(map);
}

// The containers of an earlier init_gamepad (tests and a restarted start-up call it again).
void destroy_earlier() {
  if (ACTIVE_GAMEPADS.is_numeric() && ds_exists(ACTIVE_GAMEPADS, ds_type_list)) {
    ds_list_destroy(ACTIVE_GAMEPADS);
  }
  destroy_map(JOYCON_MODES);
  destroy_map(GAMEPAD_BUTTON_COLORS);  // with the nested colour maps
  destroy_map(GAMEPAD_KEY_REMAPS);
  if (GAMEPAD_SPRITES_FOR_PLATFORMS.is_array()) {
    for (double i = 0; i < 4 && i < array_length(GAMEPAD_SPRITES_FOR_PLATFORMS); ++i) {
      destroy_map(array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, i));
    }
  }
}

struct FaceColour {
  double style, button, colour;
};
constexpr FaceColour kFaceColours[] = {
    {0, 32769, 65382},   {0, 32770, 3612670},  {0, 32771, 16754513}, {0, 32772, 764159},
    {1, 32769, 5272572}, {1, 32770, 16758785}, {1, 32771, 16614399}, {1, 32772, 65382},
};

}  // namespace

void init_gamepad() {
  destroy_earlier();
  CURSOR_LAST_X = -1;
  CURSOR_LAST_Y = -1;
  GAMEPAD_DEADZONE = 0.2;
  GAMEPAD_ACTIVE = false;

  ACTIVE_GAMEPADS = ds_list_create();
  GAMEPAD_STYLE = Value::int64(0);
  GAMEPAD_SPRITES = -1;

  JOYCON_MODES = ds_map_create();
  GAMEPAD_BUTTON_COLORS = ds_map_create();
  GAMEPAD_KEY_REMAPS = ds_map_create();

  for (const FaceColour& c : kFaceColours) {
    gamepad_style_set_button_color(Value::int64(static_cast<int64_t>(c.style)), c.button, c.colour);
  }

  GAMEPAD_SPRITES_FOR_PLATFORMS = array_create(5, -1);
  for (double i = 0; i < 4; ++i) array_set(GAMEPAD_SPRITES_FOR_PLATFORMS, i, ds_map_create());
  array_set(GAMEPAD_SPRITES_FOR_PLATFORMS, 4, array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, 3));

  if (on_switch(false)) {
    GAMEPAD_STYLE = Value::int64(GAMEPAD_STYLE_SWITCH);
  } else if (check_on_platform(os_ps4, false)) {
    GAMEPAD_STYLE = Value::int64(GAMEPAD_STYLE_PLAYSTATION);
  } else {
    GAMEPAD_STYLE = Value::int64(GAMEPAD_STYLE_XBOX);
  }
  GAMEPAD_SPRITES = array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, real(GAMEPAD_STYLE));
}

namespace detail {

double active_gamepads_count() {
  return ACTIVE_GAMEPADS.is_numeric() && ds_exists(ACTIVE_GAMEPADS, ds_type_list)
             ? ds_list_size(ACTIVE_GAMEPADS)
             : 0;
}

double active_gamepad_slot(double position) {
  if (position < 0 || position >= active_gamepads_count()) return -1;
  const Value slot = ds_list_find_value(ACTIVE_GAMEPADS, position);
  return slot.is_numeric() ? slot.number() : -1;
}

bool gamepad_map_ready(const Value& map) { return map.is_numeric() && ds_exists(map, ds_type_map); }

}  // namespace detail

}  // namespace skirmada
