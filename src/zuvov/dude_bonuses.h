#pragma once
// The bonuses of each dude type: the relics, trinkets and other dude types acting on it, which
// the stats recalculation gathers and the type's roster card shows.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One line on a dude type's roster card: a relic, trinket or other dude type acting on it. The
// direction is -1 when the receiver stands right before the source in ROSTER_ORDER, 1 right
// after it, undefined without a positional relation. sort_index is the direction + 1 (0 without
// one), "_" and the id.
class DudeBonus : public engine::Struct {
 public:
  engine::Value id;
  engine::Value icon;
  engine::Value text;
  engine::Value trinket = false;
  engine::Value direction;
  engine::Value sort_index;

  DudeBonus(const engine::Value& id, const engine::Value& icon, const engine::Value& text,
            const engine::Value& trinket, const engine::Value& direction = engine::undefined);
  static const engine::StructType& type_info();
};

// Dude type id -> array of DudeBonus records shown on its roster card; rebuilt by every stats
// recalculation, which sorts each list by sort_index, highest first, as its last step.
inline engine::Value DUDE_TYPE_BONUSES = engine::struct_create();

// Replaces DUDE_TYPE_BONUSES with a new empty struct.
void dude_bonuses_clear();
// Appends a bonus to the dude type's list unless the list already holds one with that id (the
// first registration wins). An undefined trinket counts as false.
void dude_bonus_add(const engine::Value& dude_type_id, const engine::Value& id,
                    const engine::Value& icon, const engine::Value& text,
                    const engine::Value& trinket = engine::undefined,
                    const engine::Value& direction = engine::undefined);
// A relic's bonus, with the relic's icon.
void dude_bonus_add_relic(const engine::Value& dude_type_id, const engine::Value& relic_id,
                          const engine::Value& text,
                          const engine::Value& direction = engine::undefined);
// A trinket's bonus, with the trinket's icon.
void dude_bonus_add_trinket(const engine::Value& dude_type_id, const engine::Value& trinket_id,
                            const engine::Value& text,
                            const engine::Value& direction = engine::undefined);
// Another dude type's bonus, with its icon, for one receiving type or an array of them (each
// element then without a direction).
void dude_bonus_add_from_dude_type(const engine::Value& dude_type_ids,
                                   const engine::Value& source_dude_type_id,
                                   const engine::Value& text,
                                   const engine::Value& direction = engine::undefined);

}  // namespace skirmada
