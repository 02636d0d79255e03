#pragma once
// Glossary keywords and their colour markup: "[c:g]" marks a glossary keyword and "[c:v]" a
// value in registered texts; string_replace_colors turns both into the text renderer's colour
// tags. The glossary terms and screens come later; this unit holds the markup.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value KEYWORD_VARIABLE_STRING = "[c:fbd285]";
inline engine::Value KEYWORD_GLOSSARY_STRING = "[c:75AEA5]";

// "[c:v]" + text + "[/c]".
std::string keyword_variable(engine::StrArg text);
// Every "[c:v]" replaced by KEYWORD_VARIABLE_STRING, then every "[c:g]" by
// KEYWORD_GLOSSARY_STRING; the closing "[/c]" marks stay.
std::string string_replace_colors(engine::StrArg text);

}  // namespace skirmada
