/*
 * Reads the translations file and installs its text maps in LOCTEXT, switching each language on or
 * off by what the file holds. Work goes from a safe English-only state through parsing and
 * checking to the per-language loop. The current language is settled after that, and the fonts,
 * which depend on it, come last.
 */
#include "src/text/loctext_load_languages.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

bool loctext_load_languages() {
  echo_heading("Loading Languages");
  language_set_enabled(LANGUAGE_ENGLISH, true);
  // Done before the file is looked at, so that every early return below leaves the other languages
  // of the table disabled.
  for (int id = 1; id < static_cast<int>(LANGUAGE_COUNT); ++id) language_set_enabled(id, false);
  if (!file_exists(LOCALIZATION_FILE)) return false;

  const double buffer = buffer_load(LOCALIZATION_FILE);
  const Value parsed = json_parse_safe(Value(buffer_to_text(buffer)));
  // The buffer is released right after parsing, ahead of the checks, so the early return below has
  // nothing to free.
  if (buffer >= 0) buffer_delete(buffer);
  const Value translations =
      parsed.is_struct_value() ? struct_get(parsed, "translations") : Value();
  if (!translations.is_struct_value()) {
    // A missing "translations" is passed over silently here; only one of the wrong type is logged.
    if (!translations.is_undefined()) {
      show_debug_message(Value(std::string("loctext :: \"translations\" of ") + LOCALIZATION_FILE +
                               " is no object; the file is not used"));
    }
    return false;
  }

  for (int id = 1; id < static_cast<int>(LANGUAGE_COUNT); ++id) {
    language_set_enabled(id, false);
    const std::string region = language_get_region_code(id);
    // The new map goes in before the lookup, so texts from an earlier load do not linger when the
    // file has no usable member for this language.
    array_set(LOCTEXT->text, id, struct_create());
    const Value texts = struct_get(translations, region);
    if (texts.is_undefined()) continue;
    if (!texts.is_struct_value()) {
      show_debug_message(Value("loctext :: the translations of \"" + region +
                               "\" are no object; the language stays disabled"));
      continue;
    }
    language_set_enabled(id, true);
    array_set(LOCTEXT->text, id, texts);
  }
  // This must come before the next test, so that a current language of Automatic counts as enabled
  // and is kept.
  language_set_enabled(LANGUAGE_AUTOMATIC, true);
  if (!language_is_enabled()) loctext_set_current_language(LANGUAGE_ENGLISH);
  ql_fonts_refresh();
  return true;
}

}  // namespace skirmada
