/*
 * Builds interactive cells as plain definitions whose callbacks run later, when the cell is drawn,
 * selected or clicked. Relic and trinket cells come from one shared builder; the dude cell is
 * assembled apart because it also carries a click action. The collectible's id travels in the
 * button format's variables, and the select and click callbacks read it back from the frame's
 * properties. The background colour and the discovered flag are taken at build time, so a cell
 * must be rebuilt to show a later discovery.
 */
#include "src/meta/collection/collection_cells.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/shader.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/graphics/sprite_drawing.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collection/collectible_color.h"
#include "src/meta/collection/collection_detail_pane.h"
#include "src/meta/collection/collection_layout.h"
#include "src/meta/collection/collection_palette.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/dude_icon_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;
using namespace collection_palette;

namespace {

// Callbacks may be run with the frame as first argument or with no arguments, in which case self
// stands for the frame.
Value frame_arg(const Value& self, Args a) { return a.empty() ? self : a[0]; }

// The icon fitted to the canvas width; through the undiscovered shader of the mode as it is at
// this draw while the item is not shown as discovered.
Value item_icon_draw(const Value& self, Args a) {
  const Value canvas = frame_arg(self, a)["visual"]["canvas"];
  const bool discovered = static_cast<bool>(self["discovered"]);
  if (!discovered) {
    shader_set(static_cast<bool>(DARK_UI_MODE) ? sh_undiscovered_dark : sh_undiscovered_light);
  }
  draw_sprite_pixels(self["icon"], 0, real(canvas["xcenter"]), real(canvas["ycenter"]),
                     real(canvas["width"]), 0, c_white, 1);
  // Must mirror the condition that set the shader; otherwise whatever is drawn next would also go
  // through the undiscovered shader.
  if (!discovered) shader_reset();
  return undefined;
}

// The key names the id inside the variables struct and is also what the select callback looks up,
// so both sides stay in step for relics and trinkets alike.
Value item_cell(const std::string& prefix, const char* key, const Value& id, const Value& icon,
                const Value& size) {
  const Value icon_renderer = ui_kit_custom_renderer(
      struct_create(
          {{"icon", icon}, {"discovered", collectible_shows_as_discovered_in_collections_ui(id)}}),
      &item_icon_draw);
  // The lambda outlives this call, so it captures its own copy of the key's text rather than the
  // pointer.
  const std::string variable = key;
  return struct_create(
      {{"id", prefix + engine::string(id)},
       {"padding", 0.1},
       {"interactive", true},
       {"selectable", true},
       {"size", array_of({size, size})},
       {"renderers",
        array_of({background_renderer(collectible_get_interior_color(id), deep()), icon_renderer})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{key, id}})}})},
       {"on_select_start", function_value([variable](const Value& self, Args a) {
          collection_ui_spawn_tooltip(frame_arg(self, a)["properties"]["variables"][variable]);
          return Value();
        })}});
}

Value dude_voice(const Value& self, Args a) {
  const Value type = dude_type_get(frame_arg(self, a)["properties"]["variables"]["dude_type_id"]);
  // An id without a type struct ends here, before any sound is stopped or played.
  if (!type.is_struct_value()) return undefined;
  const Value recruit = type["recruit_sound"];
  const Value thrown = type["get_thrown_sound"];
  // Either line may still be sounding from an earlier click, so both are stopped first; quick
  // clicks then restart the voice instead of stacking it.
  sonavel_stop_sound(recruit);
  sonavel_stop_sound(thrown);
  // irandom(1) yields 0 or 1 inclusive, so each line has an even chance.
  sonavel_play(irandom(1) < 1 ? recruit : thrown);
  return undefined;
}

}  // namespace

Value collections_ui_relic_frame(const Value& relic_id, const Value& size) {
  return item_cell("collection_relic_", "relic_id", relic_id, relic_get_icon(relic_id), size);
}

Value collections_ui_trinket_frame(const Value& trinket_id, const Value& size) {
  return item_cell("collection_trinket_", "trinket_id", trinket_id, trinket_get_icon(trinket_id),
                   size);
}

Value collections_ui_dude_frame(const Value& dude_type_id) {
  // The size is a single number serving both sides, where the item cells pass a pair.
  return struct_create(
      {{"size", COLLECTIONS_UI_RELIC_ICON_SIZE},
       {"padding", 0.1},
       {"selectable", true},
       {"renderers",
        array_of({background_renderer(collectible_get_interior_color(dude_type_id), deep()),
                  dude_icon_renderer(dude_type_id)})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"dude_type_id", dude_type_id}})},
                                 {"action", function_value(&dude_voice)}})},
       {"on_select_start", function_value([](const Value& self, Args a) {
          collection_ui_spawn_tooltip(
              frame_arg(self, a)["properties"]["variables"]["dude_type_id"]);
          return Value();
        })}});
}

}  // namespace skirmada
