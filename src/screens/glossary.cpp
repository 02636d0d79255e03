/*
 * Wraps names in the short colour marks that string_replace_colors later turns into real colour
 * tags. The stat and consumable helpers end in keyword, the dude helper in keyword_variable, so
 * the marks are written in just two places.
 */
#include "src/screens/glossary.h"

#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/combat/stats.h"
#include "src/items/consumables/consumables.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

std::string keyword(StrArg text) { return "[c:g]" + std::string(text.view()) + "[/c]"; }

std::string keyword_variable(StrArg text) { return "[c:v]" + std::string(text.view()) + "[/c]"; }

std::string keyword_stat(StrArg stat_id) { return keyword(stat_get_name(stat_id.view())); }

std::string keyword_consumable(const Value& consumable_id, const Value& plural) {
  const Value info = consumable_get(consumable_id);
  // Without a definition, or when its name is not text, the id itself is shown.
  std::string name = info.is_struct_value() && info["name"].is_string()
                         ? loctext(engine::string(info["name"]))
                         : engine::string(consumable_id);
  if (static_cast<bool>(plural)) name += "s";
  return keyword(name);
}

std::string keyword_dude(const Value& dude_type_id, const Value& plural, const Value& possessive) {
  const Value type = dude_type_get(dude_type_id);
  std::string name =
      type.is_struct_value() ? loctext(engine::string(type["name"])) : engine::string(dude_type_id);
  // Plural wins when both flags are set: "Cat" gives "Cats", not "Cat's".
  if (static_cast<bool>(plural)) {
    name += "s";
  } else if (static_cast<bool>(possessive)) {
    name += "'s";
  }
  return keyword_variable(name);
}

std::string string_replace_colors(StrArg text) {
  // For example "[c:v]3[/c]" becomes "[c:fbd285]3[/c]".
  const std::string v = string_replace_all(text.view(), "[c:v]", KEYWORD_VARIABLE_STRING);
  return string_replace_all(v, "[c:g]", KEYWORD_GLOSSARY_STRING);
}

void init_glossary() {}

}  // namespace skirmada
