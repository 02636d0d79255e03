#pragma once
// Glossary keywords and their colour markup, and the glossary of keyword terms.
//
// Registered texts mark glossary keywords with "[c:g]" and values with "[c:v]", each closed by
// "[/c]"; string_replace_colors turns both into the text renderer's colour tags. The glossary
// holds one GlossaryTerm per keyword: the text keys of its name and description, an optional
// icon, related ids (glossary terms, combat stats, dude types) and, for a class mechanic, the
// dude type whose first ability fills the "{variables|" tokens of the description. The getters
// also answer for combat stat, dude type and consumable ids, so a list of related ids can mix
// all of them.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value KEYWORD_VARIABLE_STRING = "[c:fbd285]";
inline engine::Value KEYWORD_GLOSSARY_STRING = "[c:75AEA5]";

// Glossary term id -> GlossaryTerm, created empty when the program loads.
inline engine::Value GLOSSARY_TERMS = engine::struct_create();

// "[c:g]" + text + "[/c]".
std::string keyword(engine::StrArg text);
// "[c:v]" + text + "[/c]".
std::string keyword_variable(engine::StrArg text);
// keyword of the stat's display name in the current language.
std::string keyword_stat(engine::StrArg stat_id);
// keyword of the name of the dude type's first ability.
std::string keyword_ability(const engine::Value& dude_type_id);
// keyword of the consumable's display name, with "s" appended when plural.
std::string keyword_consumable(const engine::Value& consumable_id,
                               const engine::Value& plural = engine::undefined);
// The dude type's display name, with "s" appended when plural, else "'s" when possessive, in
// the value colour. A stat, type or consumable that is not registered is marked by its id.
std::string keyword_dude(const engine::Value& dude_type_id,
                         const engine::Value& plural = engine::undefined,
                         const engine::Value& possessive = engine::undefined);
// Every "[c:v]" replaced by KEYWORD_VARIABLE_STRING, then every "[c:g]" by
// KEYWORD_GLOSSARY_STRING; the closing "[/c]" marks stay.
std::string string_replace_colors(engine::StrArg text);

class GlossaryTerm : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value icon;              // sprite, or undefined
  engine::Value name = "";         // text key "glossary_term_" + id + "_name"
  engine::Value description = "";  // text key "glossary_term_" + id + "_description"
  engine::Value glossary;          // related ids, in display order; never undefined
  engine::Value dude_type;         // whose first ability's variables fill the description

  GlossaryTerm() : Struct(type_info()) {}
  // Registers the English name and description under the section "_glossary" (left as the
  // default section afterwards), each with a translator note that quotes the other text, and
  // files the term in GLOSSARY_TERMS.
  GlossaryTerm(const std::string& id, const engine::Value& icon, const std::string& english_name,
               const std::string& english_description,
               const engine::Value& glossary = engine::undefined,
               const engine::Value& dude_type = engine::undefined);
  static const engine::StructType& type_info();
};

// Defines the 53 glossary terms. Needs the combat stats, dude types and consumables registered.
void init_glossary();

// The term stored under the id, or undefined.
engine::Value glossary_term_get(const engine::Value& id);
// "glossary_term_" + id + "_name", whether or not the term exists.
std::string glossary_term_get_name_tag(const engine::Value& id);
// The related ids of any thing id (dude type, relic, trinket, consumable, combat stat, arena
// modifier, trait) or of a glossary term; undefined for anything else.
engine::Value thing_id_get_glossary_terms(const engine::Value& id);
// RGB 75AEA5 as an engine colour (blue in the high byte).
double glossary_term_get_name_color();
// Dude type icon, else stat icon (none for -1), else term icon, else consumable icon.
engine::Value glossary_term_get_icon(const engine::Value& id);
// Term name, else stat name, else the dude type's first ability's name, else consumable name,
// else "UNKNOWN:" + id.
std::string glossary_term_get_name(const engine::Value& id);
// The description with its colour tags, looked up in the same order as the name.
std::string glossary_term_get_description(const engine::Value& id);

}  // namespace skirmada
