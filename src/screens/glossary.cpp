#include "src/screens/glossary.h"

#include "engine/core/strings.h"

namespace skirmada {

using namespace engine;

std::string keyword_variable(StrArg text) { return string("[c:v]{0}[/c]", Value(text.view())); }

std::string string_replace_colors(StrArg text) {
  const std::string values =
      string_replace_all(text.view(), "[c:v]", string(KEYWORD_VARIABLE_STRING));
  return string_replace_all(values, "[c:g]", string(KEYWORD_GLOSSARY_STRING));
}

}  // namespace skirmada
