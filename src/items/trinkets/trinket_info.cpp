/*
 * Builds a trinket definition from an id, two English texts and an options record, then publishes
 * it in the shared registry. The id yields the two text keys, and the fields hold those keys, not
 * the English words, so a getter can look the text up when it is shown. The steps run in
 * dependency order: texts, plain fields, the records derived from them, and last the entry into
 * the registry.
 */
#include "src/items/trinkets/trinket_info.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/assertions.h"
#include "src/items/relics/relic_info.h"
#include "src/items/trinkets/trinkets.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

const StructType& TrinketInfo::type_info() {
  static const StructType t(
      "TrinketInfo", nullptr,
      {ENGINE_FIELD(TrinketInfo, id), ENGINE_FIELD(TrinketInfo, name),
       ENGINE_FIELD(TrinketInfo, hidden), ENGINE_FIELD(TrinketInfo, description),
       ENGINE_FIELD(TrinketInfo, positional), ENGINE_FIELD(TrinketInfo, glossary),
       ENGINE_FIELD(TrinketInfo, developer), ENGINE_FIELD(TrinketInfo, icon),
       ENGINE_FIELD(TrinketInfo, effects), ENGINE_FIELD(TrinketInfo, scoreboard_source),
       ENGINE_FIELD(TrinketInfo, frame_callbacks), ENGINE_FIELD(TrinketInfo, callback_ids)},
      struct_factory<TrinketInfo>);
  return t;
}

// The plural has to go first: once the relic step had turned " dude" into " Dude", the search for
// " dudes" would find nothing. So "Heal all dudes near a dude" becomes "Heal all Zarav near a
// dude" and then "Heal all Zarav near a Dude".
std::string trinket_description_capitalise(const std::string& description) {
  return relic_description_capitalise(engine::string_replace_all(description, " dudes", " Zarav"));
}

TrinketInfo::TrinketInfo(const Value& trinket_id, const Value& english_name,
                         const Value& english_description, const Value& options)
    : Struct(type_info()) {
  id = trinket_id;
  const std::string id_text = engine::string(trinket_id);
  const std::string name_key = "trinket_" + id_text + "_name";
  const std::string desc_key = "trinket_" + id_text + "_desc";
  loctext_set_sort_key("trinket");
  const std::string english = engine::string(english_name);
  const std::string desc = trinket_description_capitalise(engine::string(english_description));
  skd_loctext_setup(name_key, english, "The name for a Trinket with the description: " + desc);
  skd_loctext_setup(desc_key, desc, "The description for a Trinket called: " + english);

  name = name_key;
  description = desc_key;
  hidden = struct_get_default(options, "hidden", false);
  positional = struct_get_default(options, "positional", false);
  glossary = struct_get_default(options, "glossary");
  developer = struct_get_default(options, "developer", false);
  icon = struct_get_default(options, "icon");
  if (icon.is_undefined()) {
    const Value parts[] = {Value("TrinketInfo"), id, Value("needs an icon")};
    assert_fail(Args(parts, 3));
  }
  effects = struct_get_default(options, "effects", struct_create());
  // Built from the finished fields, so id, name and icon must be set above this line; the name
  // passed on is the text key.
  scoreboard_source = Value(struct_new<ScoreboardSourceInfo>(id, name, icon));
  frame_callbacks = struct_get_default(options, "frame_callbacks");

  callback_ids = gameplay_callbacks_bind_hooks(effects);
  // The map is keyed by the id's text, while the list keeps the id as given. The push is
  // unconditional, so each id should be constructed once or it is listed twice.
  struct_set(TRINKETS, id_text, Value(this));
  array_push(TRINKET_IDS, id);
}

}  // namespace skirmada
