#include "src/items/relics.h"

#include <string>

#include "src/battle/gameplay_callbacks.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/log/echo.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

void init_relics() {
  RELICS = struct_create();
  RELIC_IDS = array_create(0);
}

Value relic_get_variables(const Value& relic_id) {
  if (!relic_id.is_string()) return undefined;
  return struct_get(RELICS, relic_id.str())["effects"]["variables"];
}

void relic_groups_init() {
  RELIC_GROUPS = struct_create();
  struct_set(RELIC_GROUPS, "universal", array_create(0));
  struct_set(RELIC_GROUPS, "promoter", array_create(0));
  for (const Value& ids : {DUDE_TAG_IDS, DUDE_TYPE_IDS}) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      struct_set(RELIC_GROUPS, engine::string(ids.at(i)), array_create(0));
    }
  }
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(RELIC_IDS)); ++i) {
    const Value id = RELIC_IDS.at(i);
    const Value group = struct_get(RELICS, engine::string(id))["group"];
    const Value list = struct_get(RELIC_GROUPS, engine::string(group));
    if (list.is_array()) array_push(list, id);
  }
}

void relics_echo_unused_icons() {
  Value unused = array_create(0);
  const Value sprites = ASSET_LOOKUP["sprites"];
  for (const std::string& name : struct_get_names_list(sprites)) {
    if (name.rfind("sp_relic_", 0) != 0) continue;
    const Value sprite = struct_get(sprites, name);
    bool used = false;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(RELIC_IDS)) && !used; ++i) {
      used = struct_get(RELICS, engine::string(RELIC_IDS.at(i)))["icon"] == sprite;
    }
    if (!used) array_push(unused, Value(name));
  }
  echo("Unused relic icon sprites:", unused);
}

bool relic_owned(const Value& relic_id) {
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
bool relic_owned_or_loaned(const Value& relic_id) { return relic_owned(relic_id); }

}  // namespace skirmada
