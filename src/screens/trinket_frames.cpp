/*
 * Builds the frame definitions that show a trinket or a dude type; nothing here puts them into the
 * frame tree. The data for names, icons, counts and bound trinkets is read while a definition is
 * built, whereas the icon's wobble is computed from the running clock by functions stored in it.
 * These functions and the click handlers capture nothing: what they need is kept in the frame's
 * properties or button variables and read back from the frame they are given.
 */
#include "src/screens/trinket_frames.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/text/numberstring.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/run/tiers.h"
#include "src/screens/clickable_description_frame.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/summary_frame.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// The red byte is the lowest one here too, so 0xD3E9F8 is red 0xF8, green 0xE9, blue 0xD3.
constexpr double kCream = 0xD3E9F8;
constexpr double kGold = 0x21A0E4;
constexpr double kIconPanel = 0x554044;
constexpr double kIconPanelBorder = 0x2E2224;

double pick(double dark, double light) { return static_cast<bool>(DARK_UI_MODE) ? dark : light; }
Value pair(const Value& a, const Value& b) { return array_of({a, b}); }
// Only undefined is replaced; an explicit 0 or false passes through, which is how a caller can
// turn the background off.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// Reads 0 while there is no TRELLANEFRAMES object; the icon then rests in the pose its phase
// gives.
double ui_clock() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0.0; }
// The wobble phase kept in the icon attachment's properties.
double phase_of(Args args) {
  // A call without a frame, or with one that has no properties struct, falls back to phase 0 and
  // does not fail.
  if (args.size() == 0 || !args[0].is_struct_value()) return 0;
  const Value properties = args[0]["properties"];
  return properties.is_struct_value() ? properties["timer_offset"].number() : 0;
}

}  // namespace

Value trinket_tooltip_frame(const Value& trinket_id, const Value& width_arg,
                            const Value& icon_height_arg, const Value& scale_arg,
                            const Value& show_collectible_status_arg,
                            const Value& show_background_arg, const Value& tier_arg) {
  const Value width = or_default(width_arg, FLYER_WIDTH);
  const Value icon_height = or_default(icon_height_arg, 450);
  const Value s = or_default(scale_arg, 1);
  const bool show_collectible_status =
      static_cast<bool>(or_default(show_collectible_status_arg, false));
  const bool show_background = static_cast<bool>(or_default(show_background_arg, true));
  const Value tier = or_default(tier_arg, TIER);

  // Only a height above 1 is multiplied by the scale: 450 at scale 0.5 becomes 225, while 0.5
  // stays 0.5. Exactly 1 also stays as it is.
  const Value panel_height = icon_height > Value(1) ? icon_height * s : icon_height;
  const Value name = trinket_get_name(trinket_id);
  const Value icon = trinket_get_icon(trinket_id);
  // Both numbers are drawn once per card, so cards shown side by side wobble out of step and
  // finish their bounce at different times. Swapping or adding draws here would change what later
  // users of the same random sequence get.
  const double timer_offset = random(20);
  const double bounce_seconds = random_range(0.6, 0.8);

  // The maximum limits only the width, to 0.9; infinity leaves the height free.
  const Value name_frame = struct_create(
      {{"size", pair(-1, -1)},
       {"size_max", pair(0.9, infinity)},
       {"padding", 10 * s},
       {"priority", 1},
       {"renderers", array_of({background_renderer(pick(0x272727, 0x280D9D)),
                               struct_create({{"text", name},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.9 * s},
                                              {"color", kCream}})})}});
  const Value name_block = struct_create(
      {{"name", "Name and Filigree"},
       {"size", pair(1, -1)},
       {"attachments",
        array_of({struct_create({{"template", horizontal_filigree_frame(1, kGold)}})})},
       {"cells_alignment", pair(1, 1)},
       {"cells", array_of({name_frame})}});

  // Offset and rotation are functions, not values, so they follow the clock. Each swings between
  // -5 and 5, at different rates: about 9 seconds a cycle for x (2 pi / 0.7), 7 for y and 6.3 for
  // the rotation. At time 0 with phase 0 the offset is (0, 4.56), because sin(20) is about 0.913,
  // and the rotation is 0. The swing does not grow with the card's scale.
  const Value icon_sprite = struct_create(
      {{"sprite", icon},
       {"box", "edge"},
       {"offset", function_value([](const Value&, Args args) {
          const double t = ui_clock(), phase = phase_of(args);
          return array_of({5 * std::sin(0.7 * t + phase), 5 * std::sin(0.9 * t + phase + 20)});
        })},
       {"rotation", function_value([](const Value&, Args args) {
          return Value(5 * std::sin(ui_clock() + phase_of(args)));
        })}});
  // The phase must be stored under timer_offset on this very frame, the owner of the sprite
  // renderer, because phase_of looks it up there.
  const Value icon_attachment = struct_create(
      {{"name", "Icon Attachment"},
       {"anchor", pair(0.5, 0.5)},
       {"origin", pair(0.5, 0.5)},
       {"attachment_box", "edge"},
       {"size", pair(0.8, 0.8)},
       {"padding", 0.08},
       {"properties", struct_create({{"timer_offset", timer_offset}})},
       {"renderers",
        array_of(
            {struct_create({{"type", "circle"}, {"color", kIconPanelBorder}, {"box", "canvas"}}),
             icon_sprite})}});
  // Without the badge this is undefined, and the icon panel's attachments still have two entries,
  // the second of them undefined. The tier matters for the badge alone.
  const Value badge =
      show_collectible_status
          ? struct_create(
                {{"origin", pair(0, 1)},
                 {"anchor", pair(0, 1)},
                 {"template", collectibles_item_status_frame(trinket_id, undefined, tier)}})
          : Value();
  const Value icon_panel = struct_create(
      {{"name", "Trinket Icon"},
       {"size", pair(1, panel_height)},
       {"padding", 10 * s},
       {"renderers",
        array_of({background_renderer(kIconPanel, kIconPanelBorder, undefined, false, undefined)})},
       {"attachments", array_of({icon_attachment, badge})}});

  const Value description = clickable_description_frame(trinket_id, undefined, s, 0, -1, undefined);
  // Other code depends on three parts of this struct: the trinket_id property, from which the
  // chooser makes its buttons, and the tag and the animator id, through which a reroll makes the
  // cards bounce. Without a background the padding drops to 0, so the content fills the full width
  // * s; with one, at scale 0.5, it is 10.
  return struct_create(
      {{"name", "Trinket Tooltip Display"},
       {"properties", struct_create({{"trinket_id", trinket_id}})},
       {"tags", array_of({"trinket_tooltip"})},
       {"size", pair(width * s, -1)},
       {"renderers", array_of({show_background ? background_renderer(pick(0x272727, 0x280D9D),
                                                                     pick(0x040404, 0x00004A),
                                                                     undefined, false, undefined)
                                               : Value()})},
       {"animators", array_of({struct_create({{"id", "reroll_bounce"},
                                              {"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"seconds", bounce_seconds}})})},
       {"padding", show_background ? 20 * s : Value(0)},
       {"cells_type", "column"},
       {"cells_gap", 20 * s},
       {"cells_alignment", pair(1, 1)},
       {"cells", array_of({name_block, icon_panel, description})}});
}

// The type's id is stored in the properties for the click handler. The strip with the count is an
// attachment, so it lies over the icon and takes no room from it.
Value run_summary_dude_frame(const Value& dude_type_id, const Value& size_arg) {
  const Value size = or_default(size_arg, RUN_SUMMARY_ICON_SIZE);
  // The count as it stands now: the frame keeps it while it lives.
  const Value count = struct_create(
      {{"name", "Dude Counter Frame"},
       {"size", pair(1, 0.4)},
       {"origin", pair(0, 0)},
       {"anchor", pair(0, 0)},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"renderers",
        array_of({struct_create(
            {{"font", FONT_OUTLINE},
             {"scale", FONT_HEADER_BASE_SCALE * 0.5},
             {"alignment", pair(0, 1)},
             {"color", kCream},
             {"text", numberstring_add_commas(roster_get_num_zuvov_of_type(dude_type_id))}})})}});
  return struct_create(
      {{"name", "Run Summary Dude"},
       {"size", size},
       {"padding", 0.1},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"animators", struct_create({{"type", "ease_out_elastic"},
                                    {"start_value", 0.9},
                                    {"end_value", 1},
                                    {"seconds", 0.5},
                                    {"fields", "scale"}})},
       {"interactive", true},
       {"on_click", function_value([](const Value& self, Args) {
          sonavel_play("sfx_ui_click");
          tl_play_animator(self["id"]);
          summary_frame_spawn(self["properties"]["dude_type_id"]);
          return Value();
        })},
       {"renderers", array_of({background_renderer(pick(4276545, 2883781), pick(263172, 74)),
                               struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})},
       {"attachments", array_of({count})}});
}

// Bound or not is decided once, while the frame is built, and sets the name, sprite and fill
// together. A trinket bound later shows only in a newly built frame.
Value run_summary_trinket_frame(const Value& dude_type_id) {
  const Value trinket = dude_type_get_trinket_id(dude_type_id);
  const bool bound = !trinket.is_undefined();
  const Value sprite = bound ? trinket_get_icon(trinket) : asset_get_index("sp_ui_trinket_slot");
  return struct_create(
      {{"name", bound ? "Run Summary Trinket" : "Run Summary Trinket Slot"},
       {"size", RUN_SUMMARY_ICON_SIZE},
       {"padding", 0.1},
       {"renderers", array_of({background_renderer(bound ? 7493212 : 3023396, 10858101),
                               struct_create({{"sprite", sprite}, {"color", 16777215}})})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"trinket_id", trinket}})},
                                 {"action", function_value([](const Value&, Args args) {
                                    if (args.size() == 0) return Value();
                                    const Value id =
                                        args[0]["properties"]["variables"]["trinket_id"];
                                    if (id.is_undefined()) {
                                      skd_infostream_spawn(Value(loctext("trinket_not_bound")));
                                    } else {
                                      summary_frame_spawn(id);
                                    }
                                    return Value();
                                  })}})}});
}

}  // namespace skirmada
