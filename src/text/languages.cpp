/*
 * Fills LOCTEXT's language table from a fixed list of rows, reads its records and switches the
 * current language. A strict lookup yields nothing for an unknown id and guards the enabled flag;
 * a lenient one falls back to English for the codes and the CJK flag. Until init_qlory_languages
 * has stored the records, the switch can only choose English.
 */
#include "src/text/languages.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/text/language_info.h"
#include "src/text/loctext.h"
#include "src/text/loctext_load_languages.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"

namespace skirmada {

using namespace engine;

namespace {

// The record of an id from 0 to 14 (undefined: the current language), or nullptr.
LanguageInfo* exact_record(const Value& language) {
  const double l = language.is_undefined() ? real(LOCTEXT->current_language) : real(language);
  // The negated range test refuses NaN as well, and the floor test stops 2.5 from being cast to id
  // 2.
  if (!(l >= 0 && l < LANGUAGE_COUNT) || l != std::floor(l)) return nullptr;
  const Value& table = LOCTEXT->language_info;
  if (!table.is_array() || l >= array_length(table)) return nullptr;
  const Value& r = table.array_obj()->items[static_cast<size_t>(l)];
  return r.is_struct_value() ? dynamic_cast<LanguageInfo*>(r.struct_obj()) : nullptr;
}

// The record of the language, English's for an id outside the table.
LanguageInfo* record(const Value& language) {
  LanguageInfo* r = exact_record(language);
  return r ? r : exact_record(LANGUAGE_ENGLISH);
}

std::string text_of(const Value& v) { return v.is_undefined() ? std::string() : string(v); }

struct Row {
  const char* name;
  const char* os_code;
  const char* region_code;
  const char* lk_code;  // nullptr: the os_code
};

// A row's position is its id. Inserting or moving a row would shift ids that other code fixes by
// number, such as 13 in turkish_uppercase or 8 to 11 in LanguageInfo.
const Row kLanguages[] = {
    {"English", "en", "en-US", nullptr},
    {"German", "de", "de-DE", nullptr},
    {"French", "fr", "fr-FR", nullptr},
    {"Italian", "it", "it-IT", nullptr},
    {"Spanish (Latin America)", "es", "es-MX", "es-419"},
    {"Spanish (Spain)", "es", "es-ES", nullptr},
    {"Russian", "ru", "ru-RU", nullptr},
    {"Portuguese", "pt", "pt-BR", "pt-BR"},
    {"Chinese (Simplified)", "zh", "zh-CN", "zh-Hans"},
    {"Japanese", "ja", "ja-JP", nullptr},
    {"Korean", "ko", "ko-KR", nullptr},
    {"Chinese (Traditional)", "zh", "zh-TW", nullptr},
    {"Polish", "pl", "pl-PL", nullptr},
    {"Turkish", "tr", "tr-TR", nullptr},
    {"Automatic", "xx", "xx-XX", nullptr},
};

}  // namespace

void init_qlory_languages() {
  for (int id = 0; id < static_cast<int>(std::size(kLanguages)); ++id) {
    const Row& r = kLanguages[id];
    loctext_setup_language(id, r.name, r.os_code, r.region_code,
                           r.lk_code ? Value(r.lk_code) : undefined);
  }
  // The registrations below give no sort key and take this default at the moment of the call, so
  // each group has to follow its own setter.
  loctext_set_sort_key("keybinds");
  const std::string input = "The name of an input";
  loctext_setup("left_mouse", "Left Mouse", undefined, input);
  loctext_setup("right_mouse", "Right Mouse", undefined, input);
  loctext_setup("up", "Up", undefined, input);
  loctext_setup("dn", "Dn", undefined, input);
  loctext_setup("lf", "Lf", undefined, input);
  loctext_setup("rt", "Rt", undefined, input);
  loctext_setup("sp", "Sp", undefined, input + "(short for 'Space')");
  loctext_setup("kd_en", "En", undefined, input + " (short for 'Enter')");
  loctext_set_sort_key("settings");
  loctext_setup("off", "Off", undefined, "Used for displaying when a setting is turned off.");
  loctext_setup("on", "On", undefined, "Used for displaying when a setting is turned on.");
  loctext_setup("yes", "Yes", undefined,
                "Used for displaying when a yes/no setting is set to 'yes'.");
  loctext_setup("no", "No", undefined, "Used for displaying when a yes/no setting is set to 'no'.");
  loctext_setup("keyboard_ime_error",
                "That key belongs to your input method. Switch the input method off to bind it.",
                undefined,
                "A popup message shown when the player tries to bind a key that the system's input "
                "method editor takes.");
  loctext_setup("settings_reset_popup", "Your settings have been reset.", undefined,
                "A popup message that will appear when your settings get reset.");
  // Without this, later registrations that give no sort key would be filed under "settings".
  loctext_clear_sort_key();
  loctext_load_languages();
}

void loctext_setup_language(const Value& id, const Value& name, const Value& os_code,
                            const Value& region_code, const Value& lk_code) {
  // The constructor registers the name, so setting up an id again replaces that text too, and the
  // enabled flag returns to its starting value.
  const Value record = Value(make_ref<LanguageInfo>(id, name, os_code, region_code,
                                                    lk_code.is_undefined() ? os_code : lk_code));
  array_set(LOCTEXT->language_info, real(id), record);
}

void loctext_set_current_language(const Value& language) {
  // With Japanese (9) disabled and English current, asking for 9 chooses 0: the fonts are
  // refreshed, but no event goes out because nothing changed.
  const double chosen = language_is_enabled(language) ? real(language) : LANGUAGE_ENGLISH;
  const bool changed = real(LOCTEXT->current_language) != chosen;
  // Stored before the refresh and the event, so that code run by either already looks texts up in
  // the new language.
  LOCTEXT->current_language = chosen;
  ql_fonts_refresh();
  if (changed) tl_event_emit("language_change", undefined);
}

bool language_is_enabled(const Value& language) {
  // The strict lookup matters: id 20 would otherwise read English's record and count as enabled.
  LanguageInfo* r = exact_record(language);
  return r && static_cast<bool>(r->enabled);
}

std::string language_get_region_code(const Value& language) {
  LanguageInfo* r = record(language);
  return r ? text_of(r->region_code) : std::string();
}

std::string language_get_lk_code(const Value& language) {
  LanguageInfo* r = record(language);
  return r ? text_of(r->lk_code) : std::string();
}

bool language_is_cjk(const Value& language) {
  LanguageInfo* r = record(language);
  return r && static_cast<bool>(r->is_cjk);
}

std::string loctext_language_get_region_code(const Value& language) {
  // Undefined means English here, whereas language_get_region_code would take it as the current
  // language.
  return language_get_region_code(language.is_undefined() ? Value(LANGUAGE_ENGLISH) : language);
}

void language_set_enabled(const Value& language, const Value& enabled) {
  // A lenient lookup would change English's flag for an unknown id. Disabling the current language
  // does not switch away from it; current_language keeps its value.
  if (LanguageInfo* r = exact_record(language)) r->enabled = enabled;
}

}  // namespace skirmada
