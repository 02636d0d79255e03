#include "src/text/loctext.h"

#include <vector>

#include "engine/core/array.h"
#include "src/core/text/string_utils.h"

namespace skirmada {

using namespace engine;

const StructType& LocText::type_info() {
  static const StructType t("LocText", nullptr,
                            {ENGINE_FIELD(LocText, text), ENGINE_FIELD(LocText, current_language),
                             ENGINE_FIELD(LocText, sort_key_default), ENGINE_FIELD(LocText, notes),
                             ENGINE_FIELD(LocText, sort_keys)},
                            struct_factory<LocText>);
  return t;
}

LocText::LocText() : Struct(type_info()) {
  notes = struct_create();
  sort_keys = struct_create();
  std::vector<Value> maps;
  for (int i = 0; i < static_cast<int>(LANGUAGE_COUNT); ++i) maps.push_back(struct_create());
  text = array_from(std::move(maps));
}

namespace {

// The map of a language, or undefined when the table has none for it.
Value language_map(double language) {
  if (language == -1) language = 0;
  return array_get(LOCTEXT->text, language);
}

// Registers the English text of a key, replacing an earlier one.
void loctext_setup(StrArg key, StrArg english) {
  struct_set(language_map(0), key.view(), Value(english.view()));
}

}  // namespace

void loctext_set_sort_key(StrArg key) { LOCTEXT->sort_key_default = Value(key.view()); }

void skd_loctext_setup(StrArg key, StrArg english_text, StrArg note) {
  if (english_text.view().empty()) return;
  loctext_setup(key.view(), english_text.view());
  struct_set(LOCTEXT->notes, key.view(), Value(note.view()));
  struct_set(LOCTEXT->sort_keys, key.view(), LOCTEXT->sort_key_default);
}

bool loctext_export_english(StrArg /*file_name*/, const Value& /*version*/) {
  // The export is a tool of development configurations; dev_config() is false in every build
  // of this program, so the call writes nothing.
  return false;
}

std::string loctext(StrArg key, const Value& language) {
  const double lang = language.is_undefined() ? real(LOCTEXT->current_language) : real(language);
  const Value found = struct_get(language_map(lang), key.view());
  if (!found.is_undefined()) return engine::string(found);
  if (lang != 0 && lang != -1) return loctext(key.view(), 0);
  return std::string(key.view());
}

std::string loctext_fill(StrArg key, const Value& values) {
  return string_fill(loctext(key.view()), values);
}

void init_skd_loctext() {
  loctext_setup("time_display_seconds", "{seconds}s");
  loctext_setup("time_display_minutes", "{minutes}m {seconds}s");
  loctext_setup("time_display_minutes_only", "{minutes}m");
  loctext_setup("time_display_hours", "{hours}h {minutes}m");
  loctext_setup("time_display_hours_only", "{hours}h");
  loctext_setup("time_display_days", "{days}d {hours}h {minutes}m");
  loctext_setup("time_display_days_only", "{days}d");
}

}  // namespace skirmada
