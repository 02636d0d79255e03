/*
 * Turns a definition literal into a complete consumable record and enters it in the shared tables.
 * The type description lets other code reach the members by name, as the activation does with
 * info["use_function"]. A setup function such as consumable_lightning_setup builds the record, so
 * it has to run before the consumable is looked up, drawn or used.
 */
#include "src/items/consumables/consumable_info.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/data/struct_fields.h"
#include "src/items/consumables/consumables.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

// Built on the first call and kept. A new member must be listed here as well as in the class, or
// access by name will not reach it.
const StructType& ConsumableInfo::type_info() {
  static const StructType t("ConsumableInfo", nullptr,
                            {ENGINE_FIELD(ConsumableInfo, id),
                             ENGINE_FIELD(ConsumableInfo, name),
                             ENGINE_FIELD(ConsumableInfo, icon),
                             ENGINE_FIELD(ConsumableInfo, input_id),
                             ENGINE_FIELD(ConsumableInfo, glossary),
                             ENGINE_FIELD(ConsumableInfo, empowerment_relic),
                             ENGINE_FIELD(ConsumableInfo, discount_relic),
                             ENGINE_FIELD(ConsumableInfo, uses_cooldown),
                             ENGINE_FIELD(ConsumableInfo, description),
                             ENGINE_FIELD(ConsumableInfo, show_in_battle),
                             ENGINE_FIELD(ConsumableInfo, variables),
                             ENGINE_FIELD(ConsumableInfo, targetable),
                             ENGINE_FIELD(ConsumableInfo, targeting_message),
                             ENGINE_FIELD(ConsumableInfo, targeting_attachment_frame),
                             ENGINE_FIELD(ConsumableInfo, targeting_gui_overlay),
                             ENGINE_FIELD(ConsumableInfo, targeting_draw_ground),
                             ENGINE_FIELD(ConsumableInfo, targeting_start),
                             ENGINE_FIELD(ConsumableInfo, targeting_variables),
                             ENGINE_FIELD(ConsumableInfo, failure_message),
                             ENGINE_FIELD(ConsumableInfo, usable_function),
                             ENGINE_FIELD(ConsumableInfo, cost_modifier),
                             ENGINE_FIELD(ConsumableInfo, use_function)},
                            struct_factory<ConsumableInfo>);
  return t;
}

namespace {

// The default usable check, so a consumable whose literal names none is not refused by it.
const Value& always_true() {
  static const Value f = function_value([](const Value&, Args) { return Value(true); });
  return f;
}

const Value& does_nothing() {
  static const Value f = function_value([](const Value&, Args) { return Value(); });
  return f;
}

}  // namespace

ConsumableInfo::ConsumableInfo(const Value& literal) : Struct(type_info()) {
  const Value self = Value(this);
  // A method of the literal runs on this record; any other value stays as it is.
  const auto bound = [&self](const Value& v) { return v.is_method() ? method(self, v) : v; };
  loctext_set_sort_key("consumables");
  id = literal["id"];
  // The id "lightning_potion" gives the key "consumable_lightning_potion_name". The literal's name
  // is the text registered under it, while the record's own name field holds the key.
  const std::string key = "consumable_" + engine::string(id) + "_name";
  skd_loctext_setup(key, engine::string(literal["name"]),
                    "The name of a consumable item that can be used during gameplay.");
  name = key;
  icon = literal["icon"];
  input_id = struct_get_default(literal, "input_id", -1);
  glossary = struct_get_default(literal, "glossary", array_create(0));
  empowerment_relic = struct_get_default(literal, "empowerment_relic");
  discount_relic = struct_get_default(literal, "discount_relic");
  uses_cooldown = struct_get_default(literal, "uses_cooldown", true);
  description = literal["description"];
  show_in_battle = struct_get_default(literal, "show_in_battle", true);
  variables = struct_get_default(literal, "variables", struct_create());
  targetable = struct_get_default(literal, "targetable", false);
  // May be a text key or a method; bound() leaves a key as it is.
  targeting_message =
      bound(struct_get_default(literal, "targeting_message", "consumable_generic_target_location"));
  // These four hooks have no default: one that is absent stays undefined, as bound() wraps only
  // methods.
  targeting_attachment_frame = bound(literal["targeting_attachment_frame"]);
  targeting_gui_overlay = bound(literal["targeting_gui_overlay"]);
  targeting_draw_ground = bound(literal["targeting_draw_ground"]);
  targeting_start = bound(literal["targeting_start"]);
  // Starts as an empty struct whatever the literal holds.
  targeting_variables = struct_create();
  failure_message = struct_get_default(literal, "failure_message", "consumable_failure_generic");
  // Bound to this record and not to the literal, so inside the function self has the defaults
  // filled in as well.
  usable_function = method(self, struct_get_default(literal, "usable_function", always_true()));
  cost_modifier = struct_get_default(literal, "cost_modifier", 1);
  use_function = method(self, struct_get_default(literal, "use_function", does_nothing()));
  // Registration comes last, when all fields are set. Ids must be unique: a repeated one would
  // replace the record in CONSUMABLES yet add a second entry to CONSUMABLE_IDS, whose order is
  // also the order of the ranch row.
  struct_set(CONSUMABLES, engine::string(id), self);
  array_push(CONSUMABLE_IDS, id);
}

}  // namespace skirmada
