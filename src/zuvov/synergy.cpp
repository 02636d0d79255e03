/*
 * Turns a definition literal into a Synergy and answers lookups on it by type id and slot. The
 * constructor registers the English texts and keeps only their keys, so wording is resolved when a
 * getter asks for it. The getters go through one slot lookup that yields undefined for an unknown
 * type or a slot out of range, and each turns that into its own fallback.
 */
#include "src/zuvov/synergy.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_fill.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

// The field table is a local static, built on the first call and shared by later ones. Other code
// reads these members by string, such as synergy["indicator_value"], so a renamed field must be
// renamed there too.
const StructType& Synergy::type_info() {
  static const StructType t(
      "Synergy", nullptr,
      {ENGINE_FIELD(Synergy, slot_number), ENGINE_FIELD(Synergy, parent_type),
       ENGINE_FIELD(Synergy, name), ENGINE_FIELD(Synergy, description),
       ENGINE_FIELD(Synergy, glossary), ENGINE_FIELD(Synergy, variables),
       ENGINE_FIELD(Synergy, stat_refresh), ENGINE_FIELD(Synergy, indicator_style),
       ENGINE_FIELD(Synergy, indicator_value), ENGINE_FIELD(Synergy, stat_push)},
      struct_factory<Synergy>);
  return t;
}

namespace {

// The definition's key, undefined when it is missing: absent, undefined or a null pointer.
Value given(const Value& definition, const char* key) {
  const Value v = definition.is_struct_value() ? struct_get(definition, key) : Value();
  return v.same(pointer_null) ? Value() : v;
}

}  // namespace

Synergy::Synergy(const Value& definition, const Value& parent_type_id, const Value& slot)
    : Struct(type_info()) {
  const Value self(this);
  slot_number = slot.is_undefined() ? Value(0) : slot;
  parent_type = parent_type_id;
  // Both texts are read before either is registered, because each registration passes the other
  // text along as context.
  const Value given_name = given(definition, "name");
  const Value given_description = given(definition, "description");
  const std::string english_name =
      given_name.is_undefined() ? std::string("Name") : engine::string(given_name);
  const std::string english_description = given_description.is_undefined()
                                              ? std::string("Description")
                                              : engine::string(given_description);
  loctext_set_sort_key("zuvov");
  // Type "skeleton" in slot 0 gives the suffix "skeleton_0" and the name key
  // "dude_synergy_name_skeleton_0". The slot keeps the keys of two synergies of one type apart.
  const std::string suffix = engine::string(parent_type) + "_" + engine::string(slot_number);
  const std::string name_key = "dude_synergy_name_" + suffix;
  const std::string description_key = "dude_synergy_desc_" + suffix;
  skd_loctext_setup(name_key, english_name,
                    "The name of a special ability with description: " + english_description);
  skd_loctext_setup(description_key, english_description,
                    "A description of a special ability called: " + english_name);
  name = name_key;
  description = description_key;
  glossary = given(definition, "glossary");
  // A value that is no array, even a single id, is replaced by an empty array, so readers can test
  // for emptiness without checking the kind.
  if (!glossary.is_array()) glossary = array_create(0);
  variables = given(definition, "variables");
  if (!variables.is_struct_value()) variables = struct_create();
  // Binds a hook to this synergy; anything that is no method becomes undefined, which is what
  // callers test for to see that a hook is missing.
  const auto bound = [&self](const Value& m) { return m.is_method() ? method(self, m) : Value(); };
  stat_refresh = bound(given(definition, "stat_refresh"));
  const Value style = given(definition, "indicator_style");
  indicator_style = style.is_undefined() ? Value(0) : style;
  indicator_value = bound(given(definition, "indicator_value"));
  stat_push = bound(given(definition, "stat_push"));
}

namespace {

// The type's synergy in the slot, or undefined.
Value synergy_in_slot(const Value& type_id, const Value& slot) {
  const Value type = dude_type_get(type_id);
  if (!type.is_struct_value()) return undefined;
  const Value synergies = type["synergies"];
  const double index = slot.is_undefined() ? 0 : real(slot);
  // With two synergies, slots 0 and 1 pass while 2 and -1 give undefined. The cast then drops a
  // fraction, so 1.5 reads slot 1.
  if (!synergies.is_array() || index < 0 || index >= array_length(synergies)) return undefined;
  return synergies.at(static_cast<int64_t>(index));
}

}  // namespace

std::string dude_synergy_get_name_tag(const Value& type_id, const Value& slot) {
  const Value synergy = synergy_in_slot(type_id, slot);
  const Value name = synergy.is_struct_value() ? struct_get(synergy, "name") : Value();
  if (name.is_undefined()) return "Unnamed Synergy";
  return engine::string(name);
}

std::string dude_synergy_get_name(const Value& type_id, const Value& slot) {
  // Without a synergy, the fallback "Unnamed Synergy" is itself passed to loctext as the key.
  return loctext(dude_synergy_get_name_tag(type_id, slot));
}

std::string dude_synergy_get_description(const Value& type_id, const Value& slot) {
  const Value synergy = synergy_in_slot(type_id, slot);
  if (!synergy.is_struct_value()) return std::string();
  return skd_loctext_fill(engine::string(synergy["description"]), synergy["variables"], true);
}

Value dude_synergy_get_variable_value(const Value& type_id, const Value& variable_name,
                                      const Value& slot) {
  const Value synergy = synergy_in_slot(type_id, slot);
  if (!synergy.is_struct_value()) return undefined;
  const Value variables = synergy["variables"];
  if (!variables.is_struct_value()) return undefined;
  const Value entry = struct_get(variables, engine::string(variable_name));
  // The constructor binds the three hooks but not the methods inside variables, so such an entry
  // runs with whatever binding it already had.
  if (entry.is_method()) return method_call(entry, Args());
  return entry;
}

}  // namespace skirmada
