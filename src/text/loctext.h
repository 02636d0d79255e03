#pragma once
// The text table: every text the player reads is looked up by key in the current language,
// falling back to English and then to the key itself.
//
// This is the table's first form: one map of texts per language and the current language, with
// lookup, named-placeholder filling and the registration of the duration templates. Translations,
// the language records, tags and the developer tools come with the full localisation.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Languages by id, in the order they are defined at start-up.
inline constexpr double LANGUAGE_COUNT = 15;

class LocText : public engine::Struct {
 public:
  // One map from key to text for each language id 0 to 14; map 0 is English.
  engine::Value text;
  // The language of every lookup that names none: 0 English, 1 German, 2 French, 3 Italian,
  // 4 Spanish (Latin America), 5 Spanish (Spain), 6 Russian, 7 Portuguese, 8 Chinese
  // (Simplified), 9 Japanese, 10 Korean, 11 Chinese (Traditional), 12 Polish, 13 Turkish,
  // 14 Automatic.
  engine::Value current_language = 0;
  // The sort key given to the texts registered from now on.
  engine::Value sort_key_default = "";
  // Key -> the translator's note, and key -> the sort key the text was filed under.
  engine::Value notes;
  engine::Value sort_keys;

  LocText();
  static const engine::StructType& type_info();
};

// The one text table of the program.
inline const engine::Ref<LocText> LOCTEXT = engine::make_ref<LocText>();

// The key's text in the language (the current one when undefined; -1 reads as English); the
// English text when the language has none; the key itself when English has none either.
std::string loctext(engine::StrArg key, const engine::Value& language = engine::undefined);
// The key's text in the current language with every "{field}" filled from the struct's fields
// (string_fill).
std::string loctext_fill(engine::StrArg key, const engine::Value& values);

// Registers the game's general texts that the core library reads: the duration templates.
void init_skd_loctext();

// Sets the sort key of the texts registered from now on.
void loctext_set_sort_key(engine::StrArg key);
// Registers the key with its English text and the translator's note, filed under the current
// sort key; an empty English text registers nothing.
void skd_loctext_setup(engine::StrArg key, engine::StrArg english_text, engine::StrArg note);
// The English export for translators: only a development configuration writes it, so the
// shipped game answers false and writes nothing.
bool loctext_export_english(engine::StrArg file_name, const engine::Value& version);

}  // namespace skirmada
