#include "src/screens/relic_offers.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "src/items/relics.h"
#include "src/items/relics/requirements.h"
#include "src/meta/best_runs.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

engine::Value relics_get_stash_contents(const engine::Value&) { return engine::array_create(0); }

bool relic_is_in_scavenger(const Value& relic_id) {
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(SCAVENGER_OFFERS_ACCEPTED)); ++i) {
    const Value offer = SCAVENGER_OFFERS_ACCEPTED.at(i);
    if (offer["relic_to_gain"] == relic_id) return true;
    const Value borrowed = offer["relics_to_borrow"];
    if (borrowed.is_array() && array_contains(borrowed, relic_id)) return true;
  }
  return false;
}

Value relic_source_frame(const Value& relic_id, const Value& scale) {
  const Value relic = relic_get(relic_id);
  const Value groups = relic.is_struct_value() ? relic["groups"] : Value();
  if (!groups.is_array() || array_length(groups) == 0) return undefined;
  const Value group = groups.at(0);
  if (!dude_type_get(group).is_struct_value()) return undefined;
  const Value icon = dude_type_get_icon(group);
  if (!sprite_exists(icon)) return undefined;
  const double s = scale.is_undefined() ? 1 : real(scale);
  return struct_create({{"name", "Relic Source"},
                        {"size", std::round(72 * s)},
                        {"renderers", array_of({struct_create({{"sprite", icon}})})}});
}

Value relics_get_available_ids(const Value& round, const Value& only_free, const Value& promoter) {
  const Value week = round.is_undefined() ? WEEK : round;
  if (week <= Value(2) && BEST_RUN < Value(15)) {
    return array_of({"motivational_poster", "healthcare", "winged_shoes"});
  }
  const bool want_promoter = static_cast<bool>(promoter);
  Value ids = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(RELIC_IDS)); ++i) {
    const Value id = RELIC_IDS.at(i);
    const Value relic = relic_get(id);
    if (relic.is_undefined()) continue;
    if (static_cast<bool>(relic["developer"]) && !static_cast<bool>(DEVELOPER_MODE)) continue;
    if (static_cast<bool>(relic["promoter"]) != want_promoter) continue;
    if (static_cast<bool>(only_free) && !static_cast<bool>(relic["free"])) continue;
    if (!requirements_met(relic["requirements"])) continue;
    if (relic_owned(id) || relic_is_in_scavenger(id)) continue;
    array_push(ids, id);
  }
  return ids;
}

Value relic_summary_button() {
  return struct_create(
      {{"id", "relic_summary_button"},
       {"size", 110},
       {"format", struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}})},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"sprite", asset_get_index("sp_glossary_header")}})})}});
}

}  // namespace skirmada
