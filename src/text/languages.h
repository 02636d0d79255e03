#pragma once
// The fifteen languages of the text table (LOCTEXT.language_info), which of them may be
// selected, and the switch of the current language.
//
//   id  name                     os_code  region_code  lk_code
//    0  English                  en       en-US        en
//    1  German                   de       de-DE        de
//    2  French                   fr       fr-FR        fr
//    3  Italian                  it       it-IT        it
//    4  Spanish (Latin America)  es       es-MX        es-419
//    5  Spanish (Spain)          es       es-ES        es
//    6  Russian                  ru       ru-RU        ru
//    7  Portuguese               pt       pt-BR        pt-BR
//    8  Chinese (Simplified)     zh       zh-CN        zh-Hans   (CJK)
//    9  Japanese                 ja       ja-JP        ja        (CJK)
//   10  Korean                   ko       ko-KR        ko        (CJK)
//   11  Chinese (Traditional)    zh       zh-TW        zh        (CJK)
//   12  Polish                   pl       pl-PL        pl
//   13  Turkish                  tr       tr-TR        tr
//   14  Automatic                xx       xx-XX        xx
//
// The getters take an optional language (undefined: the current one). An id outside 0 to 14
// reads English's record, except that it is never enabled.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Builds the language table, registers the language names, the input names (sort key
// "keybinds") and the setting words (sort key "settings"), clears the sort key and loads the
// translations file.
void init_qlory_languages();

// Stores a new LanguageInfo at index id of LOCTEXT.language_info (growing it); an undefined
// lk_code takes the os_code.
void loctext_setup_language(const engine::Value& id, const engine::Value& name,
                            const engine::Value& os_code, const engine::Value& region_code,
                            const engine::Value& lk_code = engine::undefined);

// Makes the language current (English when it is not enabled), refreshes the font set on every
// call, and then, when the current language changed, emits the UI event "language_change"
// without a payload.
void loctext_set_current_language(const engine::Value& language);

bool language_is_enabled(const engine::Value& language = engine::undefined);
std::string language_get_region_code(const engine::Value& language = engine::undefined);
std::string language_get_lk_code(const engine::Value& language = engine::undefined);
bool language_is_cjk(const engine::Value& language = engine::undefined);
std::string loctext_language_get_region_code(const engine::Value& language);
// Stores the value as the language's `enabled` flag; an id outside 0 to 14 changes nothing.
void language_set_enabled(const engine::Value& language, const engine::Value& enabled);

}  // namespace skirmada
