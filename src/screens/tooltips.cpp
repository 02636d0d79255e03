/*
 * Handles two kinds of tooltip frames and builds the item card they can show. The mouseover
 * tooltip is a single frame under a fixed id, replaced by the next spawn. Popups stack instead:
 * POPUP_TOOLTIP_STACK holds their ids with the newest last, and the query and destroy functions at
 * the end work on that last entry. Both spawns write into the caller's definition before tl_parse,
 * so a definition is best built for one use.
 */
#include "src/screens/tooltips.h"

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

void mouseover_tooltip_despawn() {
  if (tl_exists("mouseover_tooltip")) tl_destroy("mouseover_tooltip");
}

// The old tooltip goes first, even when the new one is then refused for a definition that is no
// struct or during automatic screenshots.
void mouseover_tooltip_spawn(const Value& definition, const Value&, const Value& owner) {
  mouseover_tooltip_despawn();
  if (static_cast<bool>(AUTO_SCREENSHOTTING) || !definition.is_struct_value()) return;
  definition.set("id", "mouseover_tooltip");
  // Replaces any properties the definition already had, whereas popup_tooltip_spawn adds to them.
  definition.set("properties", struct_create({{"owner", owner}}));
  tl_parse(definition);
}

Value item_hover_frame(const Value& kind, const Value& id, const Value& scale, const Value&) {
  const Value s = scale.is_undefined() ? Value(1) : scale;
  const std::string k = engine::string(kind);
  std::string name, description;
  Value icon = -1;
  if (k == "consumable") {
    name = consumable_get_name(id);
    description = consumable_get_description(id);
    icon = consumable_get_icon(id);
  } else if (k == "relic") {
    // The id has to be in RELICS; summary_frame_spawn checks that before it calls.
    const Value info = struct_get(RELICS, engine::string(id));
    name = loctext(engine::string(info["name"]));
    description = loctext(engine::string(info["description"]));
    icon = info["icon"];
  } else {
    // Any other kind is taken as a dude type: the id itself serves as the name and the description
    // stays empty.
    name = engine::string(id);
    icon = dude_type_get_icon(id);
  }
  const Value header = struct_create(
      {{"size", array_of({-1, -1})},
       {"cells_gap", 10},
       {"cells",
        array_of({struct_create({{"size", Value(80) * s},
                                 {"renderers", array_of({struct_create({{"sprite", icon}})})}}),
                  struct_create({{"size", array_of({-1, -1})},
                                 {"renderers", array_of({struct_create({{"text", name},
                                                                        {"font", FONT_HEADER},
                                                                        {"scale", s}})})}})})}});
  const Value body =
      struct_create({{"size", array_of({-1, -1})},
                     {"renderers", array_of({struct_create({{"text", description},
                                                            {"font", FONT_REGULAR},
                                                            {"scale", s},
                                                            {"colorstring", true}})})}});
  return struct_create({{"size", array_of({-1, -1})},
                        {"padding", Value(20) * s},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", array_of({header, body})}});
}

Value popup_tooltip_spawn(const Value& definition, const Value& position,
                          const Value& destroyable) {
  // A popup destroyed by other means leaves the stack.
  for (int64_t i = static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK)) - 1; i >= 0; --i) {
    // Going from the end keeps the indices still to visit unchanged.
    if (!tl_exists(POPUP_TOOLTIP_STACK.at(i))) array_delete(POPUP_TOOLTIP_STACK, i, 1);
  }
  // A definition's own id is kept, which lets callers test for it by name, as summary_frame_spawn
  // does with dude_summary.
  Value id = definition["id"];
  if (id.is_undefined()) {
    id = Value("popup_tooltip_" +
               std::to_string(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK))));
    struct_set(definition, "id", id);
  }
  const Value at = position.is_undefined()
                       ? array_of({display_get_gui_width() / 2, display_get_gui_height() / 2})
                       : position;
  struct_set(definition, "position", at);
  // Existing properties are kept and only gain the flag, which popup_tooltip_destroyable later
  // reads back from the frame.
  const Value properties =
      definition["properties"].is_struct_value() ? definition["properties"] : struct_create();
  struct_set(properties, "popup_destroyable",
             destroyable.is_undefined() ? Value(true) : destroyable);
  struct_set(definition, "properties", properties);
  tl_parse(definition);
  sonavel_play("sfx_ui_hover");
  array_push(POPUP_TOOLTIP_STACK, id);
  return id;
}

void popup_tooltips_clear_all() {
  const Value stack = POPUP_TOOLTIP_STACK;
  // The global is emptied before the frames go, so code run by a destruction finds no popup on the
  // stack. The loop then works through the old list, newest first.
  POPUP_TOOLTIP_STACK = array_create(0);
  for (int64_t i = static_cast<int64_t>(array_length(stack)) - 1; i >= 0; --i) {
    if (tl_exists(stack.at(i))) tl_destroy(stack.at(i));
  }
}

}  // namespace skirmada

namespace skirmada {

using namespace engine;

bool popup_tooltip_exists() { return array_length(POPUP_TOOLTIP_STACK) > 0; }

bool popup_tooltip_destroyable() {
  if (!popup_tooltip_exists()) return false;
  const Value top =
      POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK)) - 1);
  const Value properties = tl_get_frame_properties(top);
  // A popup without properties or without the flag counts as closable; only a flag that converts
  // to false keeps it open.
  if (!properties.is_struct_value()) return true;
  const Value destroyable = properties["popup_destroyable"];
  return destroyable.is_undefined() || static_cast<bool>(destroyable);
}

void popup_tooltip_destroy_top() {
  if (!popup_tooltip_exists()) return;
  const int64_t last = static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK)) - 1;
  const Value top = POPUP_TOOLTIP_STACK.at(last);
  // The id leaves the stack before the frame is destroyed, so during the destruction the popup
  // below is already the top one. The flag is not tested here; a caller that respects it asks
  // popup_tooltip_destroyable first.
  array_delete(POPUP_TOOLTIP_STACK, last, 1);
  tl_destroy(top);
}

}  // namespace skirmada
