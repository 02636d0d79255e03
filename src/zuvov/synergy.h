#pragma once
// Synergy: the special ability of a dude type, built from a synergy definition literal for its
// parent type and its slot (its index in the type's `synergies`). Its name and description are
// text keys; its methods run with the synergy as self, so that `variables` is the synergy's own.
// A definition key counts as missing when it is absent or undefined.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class Synergy : public engine::Struct {
 public:
  engine::Value slot_number = 0;
  engine::Value parent_type = "";  // the dude type id
  engine::Value name = "";         // "dude_synergy_name_" + parent_type + "_" + slot_number
  engine::Value description = "";
  engine::Value glossary;             // glossary term ids
  engine::Value variables;            // tuning values: numbers, or methods that compute one
  engine::Value stat_refresh;         // (stat template) while the type's template recalculates
  engine::Value indicator_style = 0;  // 0 text, 1 sprite
  engine::Value indicator_value;      // () the indicator's content; none without it
  engine::Value stat_push;            // () after every template has recalculated

  Synergy() : Struct(type_info()) {}
  Synergy(const engine::Value& definition, const engine::Value& parent_type_id,
          const engine::Value& slot = engine::undefined);
  static const engine::StructType& type_info();
};

// The getters look the type up anew on every call; a missing slot is slot 0.
// The text key of the name of the type's synergy in the slot; "Unnamed Synergy" when the type
// has no synergy there.
std::string dude_synergy_get_name_tag(const engine::Value& type_id,
                                      const engine::Value& slot = engine::undefined);
// That name in the current language.
std::string dude_synergy_get_name(const engine::Value& type_id,
                                  const engine::Value& slot = engine::undefined);
// The synergy's description key filled with its variables, values marked; "" when the type has
// no synergy there.
std::string dude_synergy_get_description(const engine::Value& type_id,
                                         const engine::Value& slot = engine::undefined);
// The entry of the synergy's variables under the name (a method entry is called with no
// arguments and its result given); undefined when there is no such entry.
engine::Value dude_synergy_get_variable_value(const engine::Value& type_id,
                                              const engine::Value& variable_name,
                                              const engine::Value& slot = engine::undefined);

}  // namespace skirmada
