#include "src/screens/relic_offers.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/items/relics.h"
#include "src/items/relics/requirements.h"
#include "src/meta/best_runs.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"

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
