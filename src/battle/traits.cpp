/*
 * Builds trait records, keeps them in the TRAITS registry by id, and connects their hooks to the
 * battle's callback bus. The TraitInfo constructor binds the hooks, registers the texts and stores
 * the finished record, and the lookup functions read it back. enemies_register_trait_callbacks
 * then walks from enemy types to traits to hooks and appends each hook to the bus list of its
 * event. The traits must be built before that call, since an unknown id is only logged and passed
 * over.
 */
#include "src/battle/traits.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/graphics/asset.h"
#include "src/assets/fallback_notes.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/core/log/tracelet.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_fill.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

void log_line(const std::string& text) {
  if (TRACELET) tracelet("combat", text);
}

// Trait id -> the events its hooks are registered under on the current bus. A battle that
// registers the types of later waves into its bus must not register a shared hook a second
// time, so the record lasts as long as the bus it describes: a rebuilt bus starts a new one.
Value registered_on_bus = struct_create();
// Undefined until the first registration, so that call sees a different bus and starts a new
// record.
Value registered_bus;

}  // namespace

// The table is built on the first call and shared afterwards. A field must be listed here to be
// read by name, as trait["effects"] and trait["callback_ids"] are further down.
const StructType& TraitInfo::type_info() {
  static const StructType t(
      "TraitInfo", nullptr,
      {ENGINE_FIELD(TraitInfo, id), ENGINE_FIELD(TraitInfo, name), ENGINE_FIELD(TraitInfo, icon),
       ENGINE_FIELD(TraitInfo, description), ENGINE_FIELD(TraitInfo, glossary),
       ENGINE_FIELD(TraitInfo, stats), ENGINE_FIELD(TraitInfo, functions),
       ENGINE_FIELD(TraitInfo, effects), ENGINE_FIELD(TraitInfo, callback_ids),
       ENGINE_FIELD(TraitInfo, scoreboard_source)},
      struct_factory<TraitInfo>);
  return t;
}

// The order matters: the icon is settled before the scoreboard source takes it, and the English
// name and description are used for the text entries before both fields are overwritten with text
// keys. The record enters TRAITS last, when it is complete.
TraitInfo::TraitInfo(const Value& info) : Struct(type_info()) {
  const Value self(this);
  id = struct_get(info, "id");
  name = struct_get(info, "name");
  icon = struct_get(info, "icon");
  std::string working = engine::string(id);
  // "t_phased" becomes "trait_phased" and so the sprite "sp_trait_phased". The prefix test is
  // needed because the replacement takes the first "t_" anywhere: without it "trait_tripod" would
  // turn into "traitrait_tripod".
  if (string_starts_with(working, "t_")) working = string_replace(working, "t_", "trait_");
  const Value own_name("sp_" + working);
  fallback_note(FallbackKind::Sprite, own_name, icon);
  const Value own_icon = asset_get_index(own_name);
  // asset_get_index gives -1 for a name without an asset, and then the icon from the definition
  // stays.
  if (own_icon != Value(-1)) icon = own_icon;
  description = struct_get(info, "description");
  glossary = struct_get(info, "glossary");
  if (glossary.is_undefined()) glossary = array_create(0);
  stats = struct_get(info, "stats");
  functions = struct_get(info, "functions");
  effects = struct_get(info, "effects");
  if (effects.is_undefined()) effects = struct_create();
  callback_ids = array_create(0);
  for (const std::string& field : struct_get_names_list(effects)) {
    const Value hook = struct_get(effects, field);
    // Effects also holds plain data such as variables. Only methods are bound and listed, so
    // callback_ids never names a field that cannot be called.
    if (!hook.is_method()) continue;
    struct_set(effects, field, method(effects, hook));
    array_push(callback_ids, field);
  }
  loctext_set_sort_key("combatant_traits");
  const std::string key = "combatant_trait_" + engine::string(id);
  // These copies keep the English wording, which also goes into the notes that accompany each text
  // entry.
  const std::string english_name = engine::string(name);
  const std::string english_description = engine::string(description);
  skd_loctext_setup(
      key + "_name", english_name,
      "The name of a combatant trait with description: '" + english_description + "'.");
  skd_loctext_setup(key + "_description", english_description,
                    "The description of the combatant trait '" + english_name + "'.");
  scoreboard_source = Value(struct_new<ScoreboardSourceInfo>(id, key + "_name", icon));
  name = key + "_name";
  description = key + "_description";
  struct_set(TRAITS, engine::string(id), self);
}

Value trait_get(const Value& trait_id) {
  // An id that is not a string gives undefined, the same answer as an id nobody registered, so
  // callers need one test for both.
  if (!trait_id.is_string()) return undefined;
  return struct_get(TRAITS, trait_id.str());
}

void trait_register(const Value& trait) { struct_set(TRAITS, engine::string(trait["id"]), trait); }

std::string trait_get_name(const Value& trait_id) {
  const Value t = trait_get(trait_id);
  return loctext(t.is_struct_value() ? engine::string(t["name"]) : std::string("Unknown Trait"));
}

std::string trait_get_description(const Value& trait_id) {
  const Value t = trait_get(trait_id);
  return skd_loctext_fill(engine::string(t["description"]), t["effects"]["variables"], true);
}

Value trait_get_icon(const Value& trait_id) { return trait_get(trait_id)["icon"]; }

Value trait_get_glossary_terms(const Value& trait_id) { return trait_get(trait_id)["glossary"]; }

void enemies_register_trait_callbacks(const Value& type_ids) {
  // No list given (undefined, or the engine's null pointer): every enemy type in the battle.
  const bool all = type_ids.is_undefined() || type_ids.same(pointer_null);
  const Value ids = all ? struct_get_names(ANIMAL_IDS_BY_TYPE) : type_ids;
  // The bus is compared by identity, so a rebuilt one counts as new even if it has the same
  // contents. Without the reset, hooks noted for the old bus would be skipped and never reach the
  // new one.
  if (!registered_bus.same(GAMEPLAY_CALLBACKS)) {
    registered_bus = GAMEPLAY_CALLBACKS;
    registered_on_bus = struct_create();
  }
  const Value registered = registered_on_bus;
  for (const Value& type_id : array_items(ids)) {
    const Value type = animal_type_get(type_id);
    if (!type.is_struct_value()) {
      log_line("No enemy type " + engine::string(type_id) + " to bind the traits of.");
      continue;
    }
    const std::string owner = engine::string(type_id);
    // A trait list that is no array counts as no traits.
    const Value traits = type["traits"];
    if (!traits.is_array()) continue;
    for (const Value& trait_id : array_items(traits)) {
      const std::string tid = engine::string(trait_id);
      // The record is kept per trait and then per event, so two different traits can answer the
      // same event while one trait cannot be added to it twice. For an unknown trait it stays
      // empty, and its hooks can still be bound by a later call once the trait exists.
      Value bound = struct_get(registered, tid);
      if (!bound.is_struct_value()) {
        bound = struct_create();
        struct_set(registered, tid, bound);
      }
      const Value trait = trait_get(trait_id);
      if (!trait.is_struct_value()) {
        log_line("Type " + owner + " lists the unknown trait " + tid + "; no hooks are bound.");
        continue;
      }
      const Value effects = trait["effects"];
      for (const Value& hook_name : array_items(trait["callback_ids"])) {
        const std::string hook = engine::string(hook_name);
        // For a type with the id "crab", "on_attack_owner" becomes "on_attack_crab".
        // "on_round_start" stays as it is, so the second type with the same trait finds it already
        // bound and skips it. A trait listed twice by one type is caught by the same test.
        const std::string event = string_replace(hook, "owner", owner);
        if (struct_exists(bound, event)) continue;
        struct_set(bound, event, true);
        Value list = struct_get(GAMEPLAY_CALLBACKS, event);
        if (!list.is_array()) {
          list = array_create(0);
          struct_set(GAMEPLAY_CALLBACKS, event, list);
        }
        // The method added is the one already bound to the trait's effects, so types that share a
        // trait also share its variables.
        array_push(list, struct_get(effects, hook));
      }
    }
  }
}

}  // namespace skirmada
