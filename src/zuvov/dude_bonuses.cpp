/*
 * Collects, per dude type, the records of what acts on that type. The relic, trinket and dude-type
 * helpers only look up the source's icon and set the trinket flag; they all end in dude_bonus_add,
 * which drops repeated ids and creates a type's list on its first bonus. The lists live in one
 * shared struct that is cleared before they are gathered anew.
 */
#include "src/zuvov/dude_bonuses.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

DudeBonus::DudeBonus(const Value& id_, const Value& icon_, const Value& text_,
                     const Value& trinket_, const Value& direction_)
    : Struct(type_info()),
      id(id_),
      icon(icon_),
      text(text_),
      trinket(trinket_),
      direction(direction_) {
  // Maps direction -1, none and 1 to the digits 0, 1 and 2, so an id "x" with direction 1 gets
  // "2_x". The digit leads the string, so sorting compares direction first and id second.
  const double digit = direction.is_undefined() ? 1 : direction.number() + 1;
  sort_index = Value(engine::string(Value(digit)) + "_" + engine::string(id));
}

const StructType& DudeBonus::type_info() {
  static const StructType t(
      "DudeBonus", nullptr,
      {ENGINE_FIELD(DudeBonus, id), ENGINE_FIELD(DudeBonus, icon), ENGINE_FIELD(DudeBonus, text),
       ENGINE_FIELD(DudeBonus, trinket), ENGINE_FIELD(DudeBonus, direction),
       ENGINE_FIELD(DudeBonus, sort_index)},
      nullptr);
  return t;
}

// Without a clear, a bonus added again under the same id would keep its old text and direction.
void dude_bonuses_clear() { DUDE_TYPE_BONUSES = struct_create(); }

void dude_bonus_add(const Value& dude_type_id, const Value& id, const Value& icon,
                    const Value& text, const Value& trinket, const Value& direction) {
  const std::string type = engine::string(dude_type_id);
  const Value list = struct_get(DUDE_TYPE_BONUSES, type);
  if (list.is_array()) {
    for (const Value& bonus : array_items(list)) {
      // Only the id is compared: a relic and a trinket with equal ids would collide, and the same
      // source with another direction is dropped too.
      if (bonus["id"] == id) return;
    }
  }
  const Value bonus = struct_new<DudeBonus>(
      id, icon, text, trinket.is_undefined() ? Value(false) : trinket, direction);
  if (list.is_array()) {
    // The push changes the stored array itself, so only a newly made list has to be set in the
    // struct.
    array_push(list, bonus);
  } else {
    DUDE_TYPE_BONUSES.set(type, array_of({bonus}));
  }
}

void dude_bonus_add_relic(const Value& dude_type_id, const Value& relic_id, const Value& text,
                          const Value& direction) {
  dude_bonus_add(dude_type_id, relic_id, relic_get_icon(relic_id), text, false, direction);
}

void dude_bonus_add_trinket(const Value& dude_type_id, const Value& trinket_id, const Value& text,
                            const Value& direction) {
  dude_bonus_add(dude_type_id, trinket_id, trinket_get_icon(trinket_id), text, true, direction);
}

void dude_bonus_add_from_dude_type(const Value& dude_type_ids, const Value& source_dude_type_id,
                                   const Value& text, const Value& direction) {
  if (dude_type_ids.is_array()) {
    // Walks a copy of the ids and calls itself for each one, so the single-type path below does
    // the adding.
    for (const Value& type : std::vector<Value>(array_items(dude_type_ids)))
      dude_bonus_add_from_dude_type(type, source_dude_type_id, text);
    return;
  }
  dude_bonus_add(dude_type_ids, source_dude_type_id, dude_type_get_icon(source_dude_type_id), text,
                 false, direction);
}

}  // namespace skirmada
