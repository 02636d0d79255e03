#pragma once
// Hit points of a fighter record: every change goes through these four, which keep `hp` and
// `hp_percent` (hp / the hpmax of stats) consistent, flag the type in COMBATANT_TYPE_HP_CHANGED
// for the health bars, and refresh the fighter's alive state when the health reaches 0 or
// leaves it. They take the record itself; its stats must hold a positive hpmax.

#include "engine/core/value.h"

namespace skirmada {

// Adds a signed amount to hp_percent x hpmax (the fraction is the reference), clamped to
// 0..hpmax. A change of 0, or one that the clamp swallows, notifies nobody.
void combatant_hp_change(const engine::Value& record, const engine::Value& amount);
// Sets hp to the amount clamped to 0..hpmax; nothing when that equals the stored hp.
void combatant_hp_set(const engine::Value& record, const engine::Value& hit_points);
// combatant_hp_set with the fraction of hpmax (clamped).
void combatant_hp_set_percent(const engine::Value& record, const engine::Value& fraction);
// combatant_hp_change with the fraction of hpmax.
void combatant_hp_change_by_percent(const engine::Value& record, const engine::Value& fraction);

}  // namespace skirmada
