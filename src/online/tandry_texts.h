#pragma once
// The service's own texts: captions, prompts, waiting lines, confirmations and errors of the
// sign-in, account, connection and platform-permission screens. They live in the game's text
// table under the stored key "rst_" + short key (a number as key becomes its text), tagged
// "tandry", registered once at start-up with their English wording and read back by short key.
// Translations come from the game's translations file under the same stored keys.

#include <string>

#include "engine/core/value.h"
#include "src/online/tandry_sounds.h"

namespace skirmada {

// The text of "rst_" + key in the current language; the English text when that language lacks
// it; "rst_" + key itself when English lacks it too (also before tandry_init_text ran).
std::string tandry_get_text(const engine::Value& key);
// Registers "rst_" + key with the English text, the table's current default sort key, the note
// (undefined: "") and the tags ["tandry"].
void tandry_text_setup(const engine::Value& key, const engine::Value& english,
                       const engine::Value& note = engine::undefined);
// Whether the language (undefined: the current one) has the text; always true for English.
bool tandry_text_is_translated(const engine::Value& key,
                               const engine::Value& language = engine::undefined);
// "locale=" + the current language's region code ("locale=en-US" in English), for the query of
// a service web page's address; no "?" or "&".
std::string tandry_language_get_query_parameter();
// Registers the 104 service texts in four groups by sort key (["ui_gameplay"], ["ui_tandry"],
// ["ui_tandry", "cert_switch"], ["ui_tandry", "cert_xbox"]), with their translator notes, then
// clears the default sort key. Runs once, at the client's start-up after the sounds.
void tandry_init_text();
// The maker's web address (scheme and host, no trailing "/") that the terms, account, support
// and deletion-help texts point to: SKIRMADA_MAKER_WEB_ADDRESS when set, else the built-in one.
std::string tandry_maker_web_address();

}  // namespace skirmada
