#pragma once
// The buff inspector: a popup listing everything acting on one dude in battle, its own buffs and
// the buffs shared by all dudes and by its dude type, in two sections side by side, "BUFFS" and
// "TEMPORARY HEALTH". A row shows the source's icon and name and, where it matters, a gold
// number (the temporary health, else the stack count); clicking a row opens the summary of the
// relic, trinket, arena modifier, trait or dude type the buff comes from.
//
// Rows are snapshots built when the popup opens: the battle stands still while a popup is open,
// and nothing refreshes them.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One row: copies of what an applied buff shows, the content it comes from (at most one of the
// four source ids) and its ordering key.
class BuffInspectorBuffInfo : public engine::Struct {
 public:
  engine::Value id, name, icon, stacks = 1, dude_synergy, temp_health = 0, sort_index, trait_id,
                                relic_id, trinket_id, arenamod_id;

  BuffInspectorBuffInfo();
  // From an applied buff or applied global buff; an undefined stack count is 1, an undefined
  // temporary health 0. The name is the buff's own translated; the key is the temporary health
  // when there is some, else the stacks padded to five digits, "_" and that name; then the source
  // decides the name and icon (a nameless, iconless dude synergy's buff, an arena modifier, a
  // trinket, a relic, a trait, in that order).
  BuffInspectorBuffInfo(const engine::Value& buff,
                        const engine::Value& stack_count = engine::undefined,
                        const engine::Value& temp_health = engine::undefined);
  static const engine::StructType& type_info();
};

// The rows of the dude (its combatant id): its own buffs by id, then the "dude" and its type's
// team-wide buffs; those granting temporary health in the second list. Each list ordered by its
// key, descending.
struct BuffInspectorRows {
  engine::Value buffs, temp_health;
};
BuffInspectorRows buff_inspector_gather_rows(const engine::Value& dude_id);

// A row's frame: icon, name and, unless it holds one stack and no temporary health, the badge.
engine::Value _buff_frame(const engine::Value& buff_info);
// Opens the buff inspector of a roster dude over the battle.
void dude_buffs_inspector_spawn(const engine::Value& dude_id);

}  // namespace skirmada
