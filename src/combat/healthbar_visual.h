#pragma once
// The tweened displayed state of the health bars: HealthbarAddon, one overlay amount (or a class
// counter's fraction) that slides to each new target in 0.1 s of the battle clock with a
// quadratic ease-out, and HealthbarVisual, one fighter's bar: its shown hit-point fraction and
// the overlays that weigh on it. Both move only when their `update` runs, that is when their bar
// is drawn; a change of target is dated one UI step back and restarts from the shown value, so
// the shown value never jumps.

#include <cstdint>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// What the steps of many bars read that no bar's step changes, found once for a pass over the
// bars rather than once a bar.
struct HealthbarStepShared {
  bool floof_healing = false;  // FLOOFBALL_HEALING is a map holding some entry
  static HealthbarStepShared now();
};

class HealthbarAddon : public engine::Struct {
 public:
  engine::Value current = 0, previous = 0, target = 0, timestamp, tween_duration = 0.1, update;
  HealthbarAddon();
  static const engine::StructType& type_info();
  // One step of the tween towards new_target.
  void step(double new_target);
  engine::Value update_(engine::Args args);
};

class HealthbarVisual : public engine::Struct {
 public:
  engine::Value update, combatant_struct, hp_display_current, hp_display_previous, hp_target,
      hp_previous_timestamp, uses_pact, pact, temp, laughing_gas, doom, floof, uses_lich, lich,
      uses_bad_credit, bad_credit, tween_duration = 0.1;
  HealthbarVisual();
  HealthbarVisual(const engine::Value& combatant_struct, const engine::Value& uses_pact);
  ~HealthbarVisual() override;
  static const engine::StructType& type_info();
  // One step of the hit-point tween, then every overlay fed its amount from the fighter; the
  // second form for a pass over many bars, with what they share found once before it.
  void step();
  void step(const HealthbarStepShared& shared);
  engine::Value update_(engine::Args);

 private:
  // The fighter's id as a key of ENTITY_BUFFS: the string object of the id last asked for, held
  // by a weak count (so its memory is never another string's: a value that holds it holds the
  // same text), and the text's name hash.
  engine::HeapObject* buffs_key_text_ = nullptr;
  int32_t buffs_key_ = -1;
  int32_t buffs_key_of(const engine::Value& id);
};

// A new visual of the combatant record, as a value.
engine::Value healthbar_visual_create(const engine::Value& combatant_struct,
                                      const engine::Value& uses_pact = engine::undefined);
// A new add-on, as a value.
engine::Value healthbar_addon_create();

}  // namespace skirmada
