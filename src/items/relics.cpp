/*
 * Looks up relic data and keeps the record of which relics the run owns. Lookups go through
 * relic_get, which gives undefined for an id that is not a string, and the name, icon and
 * description getters pass that on as undefined or empty text. relic_acquire changes ownership,
 * then runs the pickup effect and refreshes what depends on owned relics, in that order.
 */
#include "src/items/relics.h"

#include <string>

#include "engine/core/strings.h"

#include "engine/graphics/sprite.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/log/echo.h"
#include "src/meta/collectibles.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/scavenger_offers.h"
#include "src/startup/dev_config.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_fill.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/renderers/trellane_colorstring.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

Value relic_get_variables(const Value& relic_id) {
  if (!relic_id.is_string()) return undefined;
  return struct_get(RELIC_VARIABLES, relic_id.str());
}

std::string relic_get_description(const Value& relic_id, const Value& plain) {
  const Value info = relic_get(relic_id);
  if (info.is_undefined()) return std::string();
  // The variables are filled into the text first; the plain form then parses the result and keeps
  // just its text, so markup from the filled values goes too.
  const std::string text =
      skd_loctext_fill(engine::string(info["description"]), relic_get_variables(relic_id), true);
  if (!static_cast<bool>(plain)) return text;
  return engine::string(_colorstring_to_text(_colorstring_parse(Value(text))));
}

Value relic_get_glossary_terms(const Value& relic_id) {
  const Value info = relic_get(relic_id);
  return info.is_undefined() ? Value() : info["glossary"];
}

std::string relic_get_name(const Value& relic_id) {
  const Value relic = relic_get(relic_id);
  if (relic.is_undefined()) return "";
  return loctext(engine::string(relic["name"]));
}

Value relic_get_icon(const Value& relic_id) {
  const Value relic = relic_get(relic_id);
  return relic.is_undefined() ? Value() : relic["icon"];
}

Value relics_unused_icon_names() {
  // The candidates: sprites named with "icon" anywhere, less the families the relics never use.
  const Value unused = struct_create();
  const Value sprites = ASSET_LOOKUP["sprites"];
  for (const std::string& name : struct_get_names_list(sprites)) {
    if (name.find("icon") == std::string::npos) continue;
    bool excluded = false;
    for (const char* prefix : {"sp_icon_dude_", "sp_icon_anim_", "sp_icon_shop_", "sp_ui_"}) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // sp_icon_shop_bag is excluded, sp_relic_icon_bag is kept.
      excluded = excluded || name.rfind(prefix, 0) == 0;
    }
    if (!excluded) struct_set(unused, name, true);
  }
  const Value ids = RELIC_IDS;
  for (const Value& id : array_items(ids)) {
    const std::string name = sprite_get_name(relic_get(id)["icon"]);
    // Relics may share an icon, so the name can already be gone.
    if (struct_exists(unused, name)) struct_remove(unused, name);
  }
  const Value names = array_create(0);
  for (const std::string& name : struct_get_names_list(unused)) array_push(names, Value(name));
  return names;
}

void relics_echo_unused_icons() {
  if (!dev_config()) return;
  const Value names = relics_unused_icon_names();
  echo_heading("Unused relic icon sprites:");
  for (const Value& name : array_items(names)) echo("  ", name);
}

bool relic_owned(const Value& relic_id) {
  // Ownership is the presence of the key; the stored value is not looked at.
  return relic_id.is_string() && struct_exists(RELICS_OWNED, relic_id.str());
}

void relics_clear() {
  RELICS_OWNED = struct_create();
  RELIC_ACQUISITION_ORDER = array_create(0);
  gameplay_callbacks_refresh();
}

Value relic_get(const Value& relic_id) {
  if (!relic_id.is_string()) return undefined;
  return struct_get(RELICS, relic_id.str());
}

// Loans live in the accepted scavenger offers and never enter RELICS_OWNED here, so relic_owned
// stays false for a relic that is only lent.
bool relic_owned_or_loaned(const Value& relic_id) {
  if (relic_owned(relic_id)) return true;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(SCAVENGER_OFFERS_ACCEPTED)); ++i) {
    const Value borrowed = SCAVENGER_OFFERS_ACCEPTED.at(i)["relics_to_borrow"];
    for (int64_t j = 0; j < static_cast<int64_t>(array_length(borrowed)); ++j) {
      if (borrowed.at(j) == relic_id) return true;
    }
  }
  return false;
}

void relic_trigger_effect_type(const Value& relic_id, const Value& effect_name,
                               const Value& argument) {
  const Value info = relic_get(relic_id);
  if (!info.is_struct_value()) {
    echo("Relics: no relic", relic_id, "to run", effect_name, "on");
    return;
  }
  const Value effects = info["effects"];
  const Value hook =
      effects.is_struct_value() ? struct_get(effects, engine::string(effect_name)) : Value();
  // A relic without this effect is an ordinary case and passes silently, unlike an unknown id,
  // which is logged.
  if (hook.is_undefined()) return;
  hook(argument);
}

void relic_trigger_pickup(const Value& relic_id) {
  relic_trigger_effect_type(relic_id, Value("on_pickup"), undefined);
}

void relic_acquire(const Value& relic_id) {
  if (!relic_get(relic_id).is_struct_value()) {
    // A save of another version may name a relic this one lacks: its data stays as it is.
    echo("Relics: can't acquire unknown relic", relic_id);
    return;
  }
  bool acquired_before = false;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(RELIC_ACQUISITION_ORDER)); ++i) {
    // The order list decides, not RELICS_OWNED. A relic acquired again keeps its first place in
    // both orders, but its pickup effect still runs again.
    if (RELIC_ACQUISITION_ORDER.at(i) == relic_id) acquired_before = true;
  }
  if (!acquired_before) array_push(RELIC_ACQUISITION_ORDER, relic_id);
  // Owned before the pickup effect runs, so an effect that asks relic_owned about its own relic
  // gets true.
  struct_set(RELICS_OWNED, relic_id.str(), true);
  relic_trigger_pickup(relic_id);
  collectible_set_discovered(relic_id);
  if (!acquired_before) {
    relic_add_to_item_acquisition_order(relic_id);
    item_acquisition_order_refresh_scavenger();
  }
  // Follows the pickup effect, so callbacks and stats take in whatever it changed; listeners to
  // the event then find both up to date.
  gameplay_callbacks_refresh();
  zuvov_recalculate_stats();
  tl_event_emit(Value("relic_acquire"));
  if (relic_id == Value("loaded_dice")) tl_event_emit(Value("consumable_purchased"));
}

}  // namespace skirmada
