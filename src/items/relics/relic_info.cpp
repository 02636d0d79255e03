/*
 * Turns the arguments of one relic registration into a record that other code can look up by id.
 * The constructor derives two text keys from the id, registers the English texts under them, and
 * takes the remaining fields from the options or from defaults. Entering RELICS and RELIC_IDS
 * comes last, so a relic found there already has its fields set and its hooks bound.
 */
#include "src/items/relics/relic_info.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/data/struct_fields.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

// The table is a local static, built on the first call and shared by every relic after that. Both
// constructors pass it to Struct, so it must not depend on a finished RelicInfo.
const StructType& RelicInfo::type_info() {
  static const StructType t(
      "RelicInfo", nullptr,
      {ENGINE_FIELD(RelicInfo, id), ENGINE_FIELD(RelicInfo, name),
       ENGINE_FIELD(RelicInfo, collectible), ENGINE_FIELD(RelicInfo, promoter),
       ENGINE_FIELD(RelicInfo, hidden), ENGINE_FIELD(RelicInfo, positional),
       ENGINE_FIELD(RelicInfo, description), ENGINE_FIELD(RelicInfo, developer),
       ENGINE_FIELD(RelicInfo, requirements), ENGINE_FIELD(RelicInfo, glossary),
       ENGINE_FIELD(RelicInfo, groups), ENGINE_FIELD(RelicInfo, frame_callbacks),
       ENGINE_FIELD(RelicInfo, icon), ENGINE_FIELD(RelicInfo, cost_modifier),
       ENGINE_FIELD(RelicInfo, free), ENGINE_FIELD(RelicInfo, stackable),
       ENGINE_FIELD(RelicInfo, effects), ENGINE_FIELD(RelicInfo, callback_ids)},
      struct_factory<RelicInfo>);
  return t;
}

// Works on a copy. The first replacement keeps the length, so the search can go on 5 characters
// later, just past the match: in "Each dude heals" the match is at 4 and the letter at 5 changes.
// A text that begins with the word has no space before it and keeps its small letter there.
std::string relic_description_capitalise(const std::string& description) {
  std::string out = description;
  for (size_t at = out.find(" dude"); at != std::string::npos; at = out.find(" dude", at + 5)) {
    out[at + 1] = 'D';
  }
  // The plural is a word of its own.
  return engine::string_replace_all(out, " zuvov", " Zarav");
}

RelicInfo::RelicInfo(const Value& relic_id, const Value& english_name,
                     const Value& english_description, const Value& options)
    : Struct(type_info()) {
  id = relic_id;
  // The id's text is the stem of both keys and the key in both registries: "healthcare" gives
  // relic_healthcare_name and relic_healthcare_desc.
  const std::string id_text = engine::string(relic_id);
  const std::string name_key = "relic_" + id_text + "_name";
  const std::string desc_key = "relic_" + id_text + "_desc";
  loctext_set_sort_key("relics");
  const std::string english = engine::string(english_name);
  const std::string desc = relic_description_capitalise(engine::string(english_description));
  skd_loctext_setup(name_key, english, "The name for a Relic with the description: " + desc);
  skd_loctext_setup(desc_key, desc, "The description for a Relic called: " + english);

  name = name_key;
  collectible = false;
  promoter = struct_get_default(options, "promoter", false);
  hidden = struct_get_default(options, "hidden", false);
  positional = struct_get_default(options, "positional", false);
  description = desc_key;
  developer = struct_get_default(options, "developer", false);
  requirements = struct_get_default(options, "requirements");
  glossary = struct_get_default(options, "glossary", array_create(0));
  // Not read from the options: a relic starts in no group, and the source badge treats an empty
  // list as having no source.
  groups = array_create(0);
  frame_callbacks = struct_get_default(options, "frame_callbacks");
  icon = struct_get_default(options, "icon");
  cost_modifier = struct_get_default(options, "cost_modifier", 1);
  free = struct_get_default(options, "free", true);
  stackable = struct_get_default(options, "stackable", false);
  effects = struct_get_default(options, "effects", struct_create());
  // A relic without variables still gets an entry in RELIC_VARIABLES, an empty record.
  const Value variables = struct_get_default(effects, "variables", struct_create());
  struct_set(RELIC_VARIABLES, id_text, variables);
  callback_ids = gameplay_callbacks_bind_hooks(effects);
  struct_set(RELICS, id_text, Value(this));
  // Ids must be unique: nothing here checks for a repeat, and registering one twice would list it
  // twice.
  array_push(RELIC_IDS, id);
}

}  // namespace skirmada
