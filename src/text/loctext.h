#pragma once
// The text table: every text the player reads is registered once under a key with its English
// text and a note for translators, and looked up by key in the current language, falling back
// to English and then to the key itself.
//
// Languages are ids 0 to 14: 0 English, 1 German, 2 French, 3 Italian, 4 Spanish (Latin
// America), 5 Spanish (Spain), 6 Russian, 7 Portuguese, 8 Chinese (Simplified), 9 Japanese,
// 10 Korean, 11 Chinese (Traditional), 12 Polish, 13 Turkish, 14 Automatic. A lookup also takes
// -1 for English; an id outside 0 to 14 reads English too.
//
// Registration writes the English map, `keys`, `tags` and `info`; the maps of the other
// languages are written only by the translations loader and may hold keys that nothing
// registers. A lookup reads whichever map it is asked for, so translations loaded before a key
// is registered are found at once, and a key deleted and registered again finds them again.
// Entries of a translations file that are not texts count as absent.

#include <functional>
#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline constexpr double LANGUAGE_COUNT = 15;
inline constexpr double LANGUAGE_ENGLISH = 0;
inline constexpr double LANGUAGE_TURKISH = 13;
inline constexpr double LANGUAGE_AUTOMATIC = 14;

class LocText : public engine::Struct {
 public:
  // Every registered key once, in registration order; a key registered again moves to the end.
  engine::Value keys;
  // One map (struct) from key to text for each language id 0 to 14; map 0 is the English table.
  engine::Value text;
  // Key -> LocTextInfo of every registered key.
  engine::Value info;
  // Tag -> array of the keys registered with it, each once; no tag maps to an empty array.
  engine::Value tags;
  // When true, a text that is found shows as "<" + key + ">".
  engine::Value show_keys = false;
  // The sort key of registrations that give none: a text, an array of texts, or undefined.
  engine::Value sort_key_default;
  // The language of every lookup that names none.
  engine::Value current_language = 0;
  // LanguageInfo records by id (filled by init_qlory_languages).
  engine::Value language_info;

  LocText();
  static const engine::StructType& type_info();
  // The language the platform asks for: on Steam (desktops and the Steam Deck) the Steam
  // client's interface language, elsewhere the system's language and region (os_get_language,
  // os_get_region); English (0) for any the game does not offer, never the automatic choice.
  // Whether the language has translations is not asked here.
  static double infer_language();
};

// The one text table of the program, made when the program loads.
inline const engine::Ref<LocText> LOCTEXT = engine::make_ref<LocText>();

// Registers the key (replacing an earlier registration of it completely, which moves it to the
// end of `keys`; its translations stay) and returns it. An undefined sort key takes
// LOCTEXT.sort_key_default as it is at the call; an undefined description becomes "", undefined
// tags a new empty array; cms_full_path and character_limit are kept in the record when given.
// With console echo on, a text holding "tk" in any case echoes "ERROR: Found 'tk' in loctext".
std::string loctext_setup(engine::StrArg key, engine::StrArg text,
                          const engine::Value& sort_key = engine::undefined,
                          const engine::Value& description = engine::undefined,
                          const engine::Value& tags = engine::undefined,
                          const engine::Value& cms_full_path = engine::undefined,
                          const engine::Value& character_limit = engine::undefined);

// The key's text in the language (undefined: the current one): the English text when the
// language has none, and the key itself when English has none either. When show_keys is on, a
// text found (also through English) shows as "<" + key + ">"; a key found nowhere stays the
// bare key. With uppercase, the text goes through turkish_uppercase in the asked language (the
// English fallback does not).
std::string loctext(engine::StrArg key, const engine::Value& language = engine::undefined,
                    bool uppercase = false);
// loctext in the current language, then string_fill with the struct's fields.
std::string loctext_fill(engine::StrArg key, const engine::Value& values);
// For texts written directly in code in place of a key: the text itself, and string_fill of it.
std::string loctext_ph(engine::StrArg text, const engine::Value& language = engine::undefined,
                       bool uppercase = false);
std::string loctext_ph_fill(engine::StrArg text, const engine::Value& values);

// In Turkish (13) every "i" becomes "İ" (U+0130); nothing else changes, in any language.
std::string turkish_uppercase(engine::StrArg text,
                              const engine::Value& language = engine::undefined);

// The watcher of registrations, for the checks of the table: told of every registration that
// loctext_setup makes, with the key and its new record, after the record is stored. An empty
// function takes it away; none is set while the game runs.
void loctext_set_setup_watcher(
    std::function<void(const std::string& key, const engine::Value& record)> watcher);

void loctext_set_sort_key(const engine::Value& sort_key);
void loctext_clear_sort_key();

// The language's map (key -> text), English for an id outside 0 to 14.
engine::Value loctext_get_lookup(const engine::Value& language);
// True for English, for any key; otherwise whether the language's map has a text for the key (an
// empty text counts; an entry that is no text does not).
bool loctext_is_translated(engine::StrArg key, const engine::Value& language = engine::undefined);

// Removes the key's registration: its tag memberships (a tag left without keys goes), its
// English text, its record and its place in `keys`. The other languages keep their entries.
// False when the key is not registered (nothing changes), true otherwise.
bool loctext_delete(engine::StrArg key);
// Deletes every key registered with the tag; nothing when the tag has no keys.
void loctext_delete_tagged(engine::StrArg tag);

// The developer tools over the table (they change nothing in it):
// The number of pieces of every English text split at single spaces, echoed as "Loctext Total
// word count:".
double loctext_count_all_words();
// In a developer configuration, writes {version, branch_name "develop", strings: key -> English
// text} as JSON to the file. Always false; the shipped game writes nothing.
bool loctext_export_english(engine::StrArg file_name, const engine::Value& version);
// In a developer configuration and signed in as the designated developer account (the first
// entry of DEVS), echoes each English text registered under a second key, and their count.
void loctext_echo_duplicates();
// Echoes the heading of the missing-glyph check, which checks nothing further.
void loctext_echo_missing_glyphs();

}  // namespace skirmada
