#include "src/screens/summary_frame.h"

#include <string>

#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/tiers.h"
#include "src/screens/flyer_card.h"
#include "src/screens/skd_ui_kit.h"
#include "src/screens/tooltips.h"
#include "src/screens/trinket_frames.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using engine::undefined;
using engine::Value;

Value dude_summary_frame(const Value& dude_type_id, const Value& tier) {
  return flyer_dude_frame(dude_type_id, undefined, tier.is_undefined() ? TIER : tier, undefined);
}

Value dude_summary_equipment_frame(const Value&) { return undefined; }

void summary_frame_spawn(const Value& id, const Value& tier_arg) {
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  // Ids that are no text name nothing in the registries.
  const std::string key = id.is_string() ? engine::string(id) : std::string();
  Value content;
  if (key.empty()) {
    content = undefined;
  } else if (engine::struct_exists(DUDE_TYPES, key)) {
    content = dude_summary_frame(id, tier);
  } else if (engine::struct_exists(RELICS, key)) {
    content = item_hover_frame("relic", id, ZOOMED_TOOLTIP_SCALE, undefined);
  } else if (engine::struct_exists(TRINKETS, key)) {
    content = trinket_tooltip_frame(id, undefined, undefined, ZOOMED_TOOLTIP_SCALE, true, undefined,
                                    undefined);
  }
  popup_tooltip_spawn(content, undefined, undefined);
}

}  // namespace skirmada
