/*
 * Chooses between a dude panel and an icon panel by the collectible's kind, then leaves the
 * painting to renderer callbacks. What must hold still between draws, such as the pose, the phase
 * offset and the discovered flag, is settled at build time and kept in the renderer's own struct.
 * What moves or may change, such as the clock, the frame's boxes and the shader for the UI mode,
 * is read at each draw. Discs are centred on the frame's edge box, while pictures are scaled to
 * its canvas.
 */
#include "src/meta/collection/collection_picture_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/run/tiers.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/summary_frame.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined falls back; an explicit 0 or false from the caller is kept.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

void undiscovered_shader_set() {
  shader_set(dark() ? sh_undiscovered_dark : sh_undiscovered_light);
}

Value arg0(Args args) { return args.size() > 0 ? args[0] : Value(); }

Value dude_draw(const Value& self, Args args) {
  const Value frame = arg0(args);
  const Value edge = frame["visual"]["edge"];
  const Value canvas = frame["visual"]["canvas"];
  const double x = real(edge["xcenter"]), y = real(edge["ycenter"]);
  // Chosen at each draw, unlike the icon panel's disc, whose colour is fixed in circle_color when
  // that panel is built.
  const double disc = dark() ? PICTURE_DISC_DARK : PICTURE_DISC_LIGHT;
  // Painted before the shader is set, so the disc keeps its plain colour even when the dude on it
  // is drawn as undiscovered. The radius is 0.35 of the edge height: 140 for a panel 400 high.
  draw_circle_colour(x, y, real(edge["height"]) * 0.35, disc, disc, false);
  const bool discovered = static_cast<bool>(self["discovered"]);
  if (!discovered) undiscovered_shader_set();
  dude_sprite_draw_to_fit(self["dude_type"], self["dude_subimage"], x, y,
                          real(canvas["width"]) * 0.9, real(canvas["height"]) * 0.9,
                          real(self["timer_offset"]), real(self["dude_xscale"]));
  // Undoes the shader under the same condition that set it, so later draws are not affected.
  if (!discovered) shader_reset();
  return Value();
}

Value disc_draw(const Value& self, Args args) {
  const Value edge = arg0(args)["visual"]["edge"];
  const double colour = real(self["circle_color"]);
  draw_circle_colour(real(edge["xcenter"]), real(edge["ycenter"]), real(edge["height"]) * 0.35,
                     colour, colour, false);
  return Value();
}

Value icon_draw(const Value& self, Args args) {
  const Value sprite = self["relic_sprite"];
  // An id in no registry has no icon: its panel shows the disc alone.
  if (!sprite_exists(sprite)) return Value();
  const Value frame = arg0(args);
  const Value edge = frame["visual"]["edge"];
  const Value canvas = frame["visual"]["canvas"];
  // The smaller ratio keeps the proportions and fits both sides: a 100 by 200 sprite on a 400 by
  // 400 canvas gets min(4, 2) = 2 and is drawn 200 by 400. The existence check above has to come
  // first, as the sizes are divisors here.
  const double scale = std::min(real(canvas["width"]) / sprite_get_width(sprite),
                                real(canvas["height"]) / sprite_get_height(sprite));
  // Three sines of different speed make the icon drift without an obvious loop: up to 10 pixels
  // sideways in about 9 seconds, 10 pixels up and down in about 7, and a tilt of up to 5 in about
  // 21. The offset, fixed per build, keeps panels from moving in step.
  const double t = real(TRELLANEFRAMES->total_seconds);
  const double offset = real(self["timer_offset"]);
  const double x = real(edge["xcenter"]) + 10 * std::sin(0.7 * t + offset);
  // The extra 20 shifts the phase, so the vertical sway does not start together with the
  // horizontal one.
  const double y = real(edge["ycenter"]) + 10 * std::sin(0.9 * t + offset + 20);
  const double angle = 5 * std::sin(0.3 * t + offset);
  const bool discovered = static_cast<bool>(self["discovered"]);
  if (!discovered) undiscovered_shader_set();
  draw_sprite_ext(sprite, 0, x, y, scale, scale, angle, 0xFFFFFF, 1);
  if (!discovered) shader_reset();
  return Value();
}

bool in_run_room() { return room() == room_ranch() || room() == room_battle(); }

Value dude_sprite_frame(const Value& id, const Value& height, const Value& tier,
                        bool always_discovered, bool show_run_details) {
  const Value badges =
      dude_type_tags_frame(id, undefined, dark() ? PICTURE_DISC_DARK : PICTURE_DISC_LIGHT,
                           undefined, undefined, undefined, show_run_details, tier);
  // The run details are also the badges' click flag: without them (the collection screen) a
  // badge keeps its hover card and opens no zoomed one.
  if (!show_run_details && badges.is_struct_value() && badges["cells"].is_array()) {
    for (const Value& badge : array_items(badges["cells"])) badge.set("on_click", undefined);
  }
  const Value tags = struct_create(
      {{"anchor", array_of({1, 1})}, {"origin", array_of({1, 1})}, {"template", badges}});
  // Undefined outside a run room or without run details, and it still takes the third place in the
  // attachments below.
  const Value equipment =
      show_run_details && in_run_room() ? dude_summary_equipment_frame(id) : Value();
  // Facing, starting subimage and phase are picked once here; picking them in the draw callback
  // would make the dude flicker between poses. An always_discovered request skips the state
  // lookup.
  const Value picture = ui_kit_custom_renderer(
      struct_create({{"dude_type", id},
                     {"dude_xscale", choose({Value(-1), Value(1)})},
                     {"dude_subimage", choose({Value(0), Value(2)})},
                     {"timer_offset", random(20)},
                     {"discovered",
                      always_discovered || collectible_shows_as_discovered_in_collections_ui(id)}}),
      &dude_draw);
  return struct_create(
      {{"name", "Dude Sprite"},
       {"size", array_of({1, height})},
       {"priority", 1},
       {"padding", 20},
       {"attachments",
        array_of({collectibles_item_status_frame(id, undefined, tier), tags, equipment})},
       {"renderers",
        array_of({background_renderer(dark() ? PICTURE_PANEL_DARK : PICTURE_PANEL_LIGHT, undefined,
                                      undefined, undefined, undefined),
                  picture})}});
}

Value icon_tooltip_frame(const Value& id, const Value& kind, const Value& tier) {
  // The kind numbers used here are 1 for a trinket and 2 for a relic; 0, a dude type, has already
  // been sent to the other builder.
  const bool trinket = kind == Value(1);
  // -1 is no sprite, so any other kind reaches the early return in icon_draw.
  Value sprite = -1;
  if (kind == Value(2)) sprite = relic_get_icon(id);
  if (trinket) sprite = trinket_get_icon(id);
  // Trinket panels use one set of colours in both UI modes, with the border colour repeated for
  // the disc. Relic panels follow the mode at build time.
  const Value background =
      trinket ? background_renderer(PICTURE_TRINKET_PANEL, PICTURE_TRINKET_BORDER, undefined, false,
                                    undefined)
              : background_renderer(dark() ? PICTURE_PANEL_DARK : PICTURE_PANEL_LIGHT, undefined,
                                    undefined, undefined, undefined);
  const double circle = trinket  ? PICTURE_TRINKET_BORDER
                        : dark() ? PICTURE_DISC_DARK
                                 : PICTURE_DISC_LIGHT;
  // The icon is a separate attachment of size 400, centred on the panel by its anchor and origin.
  // Its scale therefore comes from its own canvas, while the disc behind it is sized by the
  // panel's height.
  const Value icon = struct_create(
      {{"anchor", array_of({0.5, 0.5})},
       {"origin", array_of({0.5, 0.5})},
       {"attachment_box", "edge"},
       {"size", 400},
       {"renderers",
        array_of({ui_kit_custom_renderer(
            struct_create({{"relic_sprite", sprite},
                           {"timer_offset", random(20)},
                           {"discovered", collectible_shows_as_discovered_in_collections_ui(id)}}),
            &icon_draw)})}});
  return struct_create(
      {{"name", "Icon Tooltip Frame"},
       {"size", array_of({1, 0})},
       {"padding", 20},
       {"renderers",
        array_of({background,
                  ui_kit_custom_renderer(struct_create({{"circle_color", circle}}), &disc_draw)})},
       {"attachments", array_of({icon, collectibles_item_status_frame(id, undefined, tier)})}});
}

}  // namespace

Value collection_ui_tooltip_visual_frame(const Value& collectible_id, const Value&,
                                         const Value& height, const Value& tier_arg,
                                         const Value& always_discovered,
                                         const Value& show_run_details) {
  // Read when the panel is built, so its badges keep this tier until the next build.
  const Value tier = or_default(tier_arg, TIER);
  const Value kind = collectible_id_get_type(collectible_id);
  if (kind == Value(0)) {
    return dude_sprite_frame(collectible_id, or_default(height, 0), tier,
                             static_cast<bool>(or_default(always_discovered, false)),
                             static_cast<bool>(or_default(show_run_details, false)));
  }
  // The height, always_discovered and show_run_details arguments do not reach this branch; an
  // icon's discovered look depends on the item's state alone.
  return icon_tooltip_frame(collectible_id, kind, tier);
}

}  // namespace skirmada
