/*
 * Keeps the trinket binding in two mirrored records, TRINKETS_EQUIPPED from trinket to dude type
 * and DUDE_TYPE_TRINKETS the other way, so that a lookup from either side is one key read.
 * Acquiring, unbinding and clearing change both together, while TRINKET_IDS_OWNED is a list
 * derived from the first. Offers run from TRINKET_IDS through the filter for unbound ids to random
 * draws without replacement.
 */
#include "src/items/trinkets/trinket_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/data/array_basics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/run/item_acquisition_order.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

Value trinket_get_dude_type(const Value& trinket_id) {
  if (!trinket_id.is_string()) return undefined;
  return struct_get(TRINKETS_EQUIPPED, trinket_id.str());
}

double fedora_get_stacks() {
  const Value wielder = trinket_get_dude_type("tr_fedora");
  if (wielder.is_undefined()) return 0;
  double most = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ROSTER_ORDER)); ++i) {
    most = std::max(most, roster_get_num_zuvov_of_type(ROSTER_ORDER.at(i)));
  }
  // With counts 5, 3 and 2 and a wielder of the type with 3, this gives 2. The maximum counts the
  // wielding type too when ROSTER_ORDER lists it, so the largest type gets 0, not a negative
  // number.
  return most - roster_get_num_zuvov_of_type(wielder);
}

Value dude_type_get_trinket_id(const Value& dude_type_id) {
  if (!dude_type_id.is_string()) return undefined;
  return struct_get(DUDE_TYPE_TRINKETS, dude_type_id.str());
}

bool trinket_owned(const Value& trinket_id) {
  return trinket_id.is_string() && struct_exists(TRINKETS_EQUIPPED, trinket_id.str());
}

namespace {

// Takes the trinket out of both records and drops its first trinket entry from the item
// acquisition order.
void unbind(const Value& trinket_id, const Value& dude_type_id) {
  // TRINKET_IDS_OWNED still lists the trinket after this; trinket_acquire recomputes it once the
  // new binding is in place.
  struct_remove(TRINKETS_EQUIPPED, trinket_id.str());
  if (dude_type_id.is_string()) struct_remove(DUDE_TYPE_TRINKETS, dude_type_id.str());
  const Value order = ITEM_ACQUISITION_ORDER;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(order)); ++i) {
    const Value item = order.at(i);
    if (item["type"] == Value("trinket") && item["id"] == trinket_id) {
      array_delete(order, static_cast<double>(i), 1);
      // Stopping here keeps any later entry of the same trinket, and the loop never goes on over
      // indices that the deletion shifted.
      break;
    }
  }
}

}  // namespace

void trinket_acquire(const Value& trinket_id, const Value& dude_type_id) {
  const Value held = dude_type_get_trinket_id(dude_type_id);
  if (!held.is_undefined()) unbind(held, dude_type_id);
  // A trinket bound elsewhere would end up wielded by two types: it leaves its old wielder first.
  const Value wielder = trinket_get_dude_type(trinket_id);
  // If the type already held this very trinket, the unbind above has removed it and this one is
  // skipped, so only one acquisition entry goes. If A holds t1 and B holds t2, giving t2 to A
  // frees t1 and leaves B with none.
  if (trinket_owned(trinket_id)) unbind(trinket_id, wielder);
  struct_set(TRINKETS_EQUIPPED, trinket_id.str(), dude_type_id);
  struct_set(DUDE_TYPE_TRINKETS, engine::string(dude_type_id), trinket_id);
  TRINKET_IDS_OWNED = struct_get_names(TRINKETS_EQUIPPED);
  if (trinket_id == Value("tr_therapy")) achievement_progress_change("safe_space", 1);
  trinket_add_to_item_acquisition_order(trinket_id);
  gameplay_callbacks_refresh();
  zuvov_recalculate_stats();
  collectible_set_discovered(trinket_id);
}

Value trinkets_get_available() {
  const Value available = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(TRINKET_IDS)); ++i) {
    const Value id = TRINKET_IDS.at(i);
    if (!trinket_owned(id)) array_push(available, id);
  }
  return available;
}

Value trinkets_generate_options(const Value& count, const Value& exclusion) {
  return trinkets_options_from(trinkets_get_available(), count, exclusion);
}

Value trinkets_options_from(const Value& unowned, const Value& count, const Value& exclusion) {
  const double wanted = count.is_undefined() ? 3.0 : std::trunc(engine::real(count));
  const bool excluding = exclusion.is_array() && array_length(exclusion) > 0;
  // Drawing deletes from this array, so it must be a copy even when nothing is excluded; otherwise
  // the caller's list would shrink.
  const Value available = excluding ? array_create(0) : array_clone_shallow(unowned);
  if (excluding) {
    for (const Value& id : array_items(unowned)) {
      if (!array_contains(exclusion, id)) array_push(available, id);
    }
  }
  const Value options = array_create(0);
  for (double n = 0; n < wanted; ++n) {
    const double left = array_length(available);
    // Asking for 3 with 2 left returns 2, and the draw below never sees an empty list.
    if (left == 0) break;
    const double pick = irandom(left - 1);
    array_push(options, array_get(available, pick));
    array_delete(available, pick, 1);
  }
  return options;
}

void trinkets_clear() {
  TRINKETS_EQUIPPED = struct_create();
  DUDE_TYPE_TRINKETS = struct_create();
  TRINKET_IDS_OWNED = array_create(0);
}

}  // namespace skirmada
