#include "src/screens/glossary.h"

#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/combat/stats.h"

namespace skirmada {

using namespace engine;

std::string keyword(StrArg text) { return "[c:g]" + std::string(text.view()) + "[/c]"; }

std::string keyword_variable(StrArg text) { return "[c:v]" + std::string(text.view()) + "[/c]"; }

std::string keyword_stat(StrArg stat_id) { return keyword(stat_get_name(stat_id.view())); }

std::string string_replace_colors(StrArg text) {
  const std::string v = string_replace_all(text.view(), "[c:v]", KEYWORD_VARIABLE_STRING);
  return string_replace_all(v, "[c:g]", KEYWORD_GLOSSARY_STRING);
}

void init_glossary() {}

}  // namespace skirmada
