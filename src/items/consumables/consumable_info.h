#pragma once
// ConsumableInfo: one consumable of the game, built once at start-up from a definition literal.
// The constructor registers the name text, takes every optional field with its default when the
// literal lacks it or holds undefined, binds the hooks to the new record and enters it into
// CONSUMABLES and CONSUMABLE_IDS.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class ConsumableInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name;  // text key "consumable_" + id + "_name"
  engine::Value icon;
  engine::Value input_id = -1;
  engine::Value glossary;
  engine::Value empowerment_relic;
  engine::Value discount_relic;
  engine::Value uses_cooldown = true;
  engine::Value description;  // text key, or a method given the definition
  engine::Value show_in_battle = true;
  engine::Value variables;
  engine::Value targetable = false;
  engine::Value targeting_message = "consumable_generic_target_location";
  engine::Value targeting_attachment_frame;
  engine::Value targeting_gui_overlay;
  engine::Value targeting_draw_ground;
  engine::Value targeting_start;
  engine::Value targeting_variables;
  engine::Value failure_message = "consumable_failure_generic";
  engine::Value usable_function;
  engine::Value cost_modifier = 1;
  engine::Value use_function;

  ConsumableInfo() : Struct(type_info()) {}
  explicit ConsumableInfo(const engine::Value& literal);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
