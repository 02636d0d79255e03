#include "src/screens/relic_offers.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/screens/background_renderer.h"
#include "src/screens/gameplay_frames.h"
#include "src/screens/summary_frame.h"
#include "src/screens/tooltips.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"

namespace skirmada {

using namespace engine;

Value relic_icon_frame(const Value& relic_id, const Value& size) {
  const Value alpha = function_value([](const Value&, Args a) -> Value {
    if (a.empty()) return 1;
    const Value id = a[0]["properties"]["relic_id"];
    const bool gameplay_room = room() == room_battle() || room() == room_ranch();
    return gameplay_room && !relic_owned(id) ? 0.25 : 1;
  });
  const Value icon = struct_create(
      {{"size", 0.8},
       {"properties", struct_create({{"relic_id", relic_id}})},
       {"renderers", struct_create({{"sprite", relic_get_icon(relic_id)}, {"alpha", alpha}})}});
  // The counter over the icon, from the frame's own properties.
  const Value counter = struct_create({{"size", array_of({1, 1})},
                                       {"properties", struct_create({{"relic_id", relic_id}})},
                                       {"renderers", gameplay_frame_counter_renderer()}});
  struct_set(counter["renderers"], "text", function_value([](const Value&, Args a) -> Value {
               if (a.empty() || !a[0].is_struct_value()) return "";
               const Value p = a[0]["parent"]["properties"];
               return p.is_struct_value() ? p["counter_text"] : Value("");
             }));
  const Value frame = struct_create(
      {{"size", size.is_undefined() ? GAMEPLAY_SIDEBAR_ICON_SIZE : size},
       {"tags", gameplay_frame_get_id(relic_id, false)},
       {"interactive", true},
       {"properties", struct_create({{"relic_id", relic_id},
                                     {"flash_timer", 0},
                                     {"flash_fade_seconds", 0.2},
                                     {"counter", 0},
                                     {"counter_text", ""}})},
       {"renderers",
        array_of({background_renderer(static_cast<bool>(DARK_UI_MODE) ? 263172 : 74)})},
       {"cells_alignment", array_of({1, 1})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          mouseover_tooltip_spawn(item_hover_frame("relic", self["properties"]["relic_id"]),
                                  undefined, self["id"]);
          return Value();
        })},
       {"on_hover_end", function_value([](const Value&, Args) {
          mouseover_tooltip_despawn();
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          summary_frame_spawn(self["properties"]["relic_id"]);
          return Value();
        })},
       {"attachments", array_of({counter})},
       {"cells", array_of({icon})}});
  // A relic that counts on screen keeps its counter up to date through its own callbacks.
  const Value own = relic_get(relic_id)["frame_callbacks"];
  if (own.is_struct_value()) struct_set(frame, "callbacks", array_of({own}));
  return frame;
}

}  // namespace skirmada
