#pragma once
// Glossary keywords and their colour markup: "[c:g]" marks a glossary keyword and "[c:v]" a
// value in registered texts; string_replace_colors turns both into the text renderer's colour
// tags. The glossary terms themselves are defined by init_glossary; until the glossary screens
// exist the registry holds no terms.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value KEYWORD_VARIABLE_STRING = "[c:fbd285]";
inline engine::Value KEYWORD_GLOSSARY_STRING = "[c:75AEA5]";

// Glossary term id -> term, created empty when the program loads.
inline engine::Value GLOSSARY_TERMS = engine::struct_create();

// "[c:g]" + text + "[/c]".
std::string keyword(engine::StrArg text);
// "[c:v]" + text + "[/c]".
std::string keyword_variable(engine::StrArg text);
// keyword of the stat's display name in the current language.
std::string keyword_stat(engine::StrArg stat_id);
// keyword of the consumable's display name, with "s" appended when plural.
std::string keyword_consumable(const engine::Value& consumable_id,
                               const engine::Value& plural = engine::undefined);
// The dude type's display name, with "s" appended when plural, else "'s" when possessive, in
// the value colour.
std::string keyword_dude(const engine::Value& dude_type_id,
                         const engine::Value& plural = engine::undefined,
                         const engine::Value& possessive = engine::undefined);
// Every "[c:v]" replaced by KEYWORD_VARIABLE_STRING, then every "[c:g]" by
// KEYWORD_GLOSSARY_STRING; the closing "[/c]" marks stay.
std::string string_replace_colors(engine::StrArg text);
// Defines the glossary terms. The terms come with the glossary screens; until then the registry
// stays empty.
void init_glossary();

}  // namespace skirmada
