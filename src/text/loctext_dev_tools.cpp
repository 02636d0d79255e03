// The developer tools over the text table: the English word count, the English export for
// translators, the duplicates report and the heading of the glyph check.

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "src/core/log/echo.h"
#include "src/core/log/timer.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/dev_config.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// The account the duplicates report answers to: the first staff entry.
Value designated_developer() {
  // Both tests end in undefined rather than a failure: one for a DEVS that holds no struct, one
  // for a missing or malformed "member_1". The duplicates report takes undefined to mean that
  // nobody is designated.
  if (!DEVS.is_struct_value()) return Value();
  const Value first = struct_get(DEVS, "member_1");
  return first.is_struct_value() ? first["id"] : Value();
}

}  // namespace

// Counts the pieces between spaces in each key's text of language 0, so "Sell all dudes" adds 3
// and two words parted only by a line break add 1.
double loctext_count_all_words() {
  double total = 0;
  const Value keys = LOCTEXT->keys;
  // The array test stands in the loop condition, so a key list that is no array gives no passes
  // and a total of 0.
  for (double i = 0; keys.is_array() && i < array_length(keys); ++i) {
    const std::string text = loctext(string(array_get(keys, i)), 0);
    total += array_length(string_split(text, " "));
  }
  if (can_echo()) echo("Loctext Total word count:", total);
  return total;
}

// Works in dev config only. The whole record is built in memory before the file is opened for
// writing.
bool loctext_export_english(StrArg file_name, const Value& version) {
  if (!dev_config()) return false;
  const Value strings = struct_create();
  const Value keys = LOCTEXT->keys;
  for (double i = 0; keys.is_array() && i < array_length(keys); ++i) {
    const std::string key = string(array_get(keys, i));
    struct_set(strings, key, Value(loctext(key, 0)));
  }
  const Value record =
      struct_create({{"version", version}, {"branch_name", "develop"}, {"strings", strings}});
  const double file = file_text_open_write(file_name.view());
  // A negative handle means that the file could not be opened, so nothing is written or closed.
  if (file >= 0) {
    file_text_write_string(file, json_stringify(record, true));
    file_text_close(file);
  }
  return false;
}

// Finds duplicates in one pass by turning the table around: seen maps a text to the key it was
// first met under. If keys a, b and c all hold "Yes", b and c are both reported against a, and the
// count is 2.
void loctext_echo_duplicates() {
  if (!dev_config()) return;
  const Value developer = designated_developer();
  // The test for undefined comes first, because otherwise a current user that is undefined too
  // could match a developer that does not exist.
  if (developer.is_undefined() || TANDRY_CURRENT_USER != developer) return;
  echo_heading("Checking for Loctext Duplicates");
  const Ref<Timer> timer = start_timer("Loctext Duplicate Check");
  const Value english = loctext_get_lookup(0);
  const Value seen = struct_create();
  double duplicates = 0;
  for (const std::string& key : struct_get_names_list(english)) {
    const std::string text = string(struct_get(english, key));
    const Value first = struct_get(seen, text);
    if (!first.is_undefined()) {
      echo("Duplicate loctext from", first, ":", key, " -- ", text);
      duplicates += 1;
      // Skipping the store keeps the first key as the reference for later duplicates.
      continue;
    }
    struct_set(seen, text, key);
  }
  echo(duplicates, "duplicated loctext entries found.");
  timer->mark();
}

void loctext_echo_missing_glyphs() { echo_heading("Loctext checking for Missing Glyphs"); }

}  // namespace skirmada
