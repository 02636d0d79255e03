/*
 * Registers texts under keys, looks them up by language and deletes them again. A registration
 * spreads over the English map, the key list, the tag lists and the info records of the shared
 * LOCTEXT; loctext_setup writes them together and loctext_delete undoes them together, so the two
 * must change in step. Lookups first resolve the language to an index, then read that map and fall
 * back to English.
 */
#include "src/text/loctext.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/log/echo.h"
#include "src/core/text/string_utils.h"
#include "src/text/loctext_info.h"

namespace skirmada {

using namespace engine;

const StructType& LocText::type_info() {
  static const StructType t(
      "LocText", nullptr,
      {ENGINE_FIELD(LocText, keys), ENGINE_FIELD(LocText, text), ENGINE_FIELD(LocText, info),
       ENGINE_FIELD(LocText, tags), ENGINE_FIELD(LocText, show_keys),
       ENGINE_FIELD(LocText, sort_key_default), ENGINE_FIELD(LocText, current_language),
       ENGINE_FIELD(LocText, language_info)},
      struct_factory<LocText>);
  return t;
}

LocText::LocText() : Struct(type_info()) {
  keys = array_create(0);
  std::vector<Value> maps;
  // Each pass creates a separate struct, so every language id has its own map from the start;
  // language_info stays empty until loctext_setup_language fills it.
  for (int i = 0; i < static_cast<int>(LANGUAGE_COUNT); ++i) maps.push_back(struct_create());
  text = array_from(std::move(maps));
  info = struct_create();
  tags = struct_create();
  language_info = array_create(0);
}

namespace {

// The index of the language's map: the current language when undefined; -1 and any value that
// is not an id from 0 to 14 read English.
size_t language_index(const Value& language) {
  const double l = language.is_undefined() ? real(LOCTEXT->current_language) : real(language);
  // Refuses NaN and fractions too, so the cast below sees only 0 to 14: 13 stays 13, while -1, 2.5
  // and 15 become 0.
  if (!(l >= 0 && l < LANGUAGE_COUNT) || l != std::floor(l)) return 0;
  return static_cast<size_t>(l);
}

// The language's map, or nullptr when the table holds no struct there.
Struct* language_map(size_t index) {
  const Value& maps = LOCTEXT->text;
  if (!maps.is_array()) return nullptr;
  const ArrayItems& items = maps.array_obj()->items;
  if (index >= items.size() || !items[index].is_struct_value()) return nullptr;
  return items[index].struct_obj();
}

std::function<void(const std::string&, const Value&)>& setup_watcher() {
  // Built on first use, so registrations made while the program loads find an empty watcher
  // whatever the initialization order.
  static std::function<void(const std::string&, const Value&)> watcher;
  return watcher;
}

// The key's text in the map, or nullptr when it has none (an entry that is not a text counts
// as none).
const Value* text_in(Struct* map, int32_t hash) {
  if (!map) return nullptr;
  const Value* v = map->find(hash);
  return v && v->is_string() ? v : nullptr;
}

}  // namespace

std::string loctext_setup(StrArg key, StrArg text, const Value& sort_key, const Value& description,
                          const Value& tags, const Value& cms_full_path,
                          const Value& character_limit) {
  const Value sort = sort_key.is_undefined() ? LOCTEXT->sort_key_default : sort_key;
  const Value tag_list = tags.is_array() ? tags : array_create(0);
  // Restores a missing English map, so that the dereference below is valid.
  if (!language_map(0)) array_set(LOCTEXT->text, 0, struct_create());
  Struct& english = *language_map(0);
  const Value key_value(key.view());
  // Removing the old registration first keeps the key from standing twice in `keys` and drops tags
  // that the new one no longer names. The map itself stays, so the `english` reference remains
  // valid.
  if (english.exists(key.view())) loctext_delete(key.view());
  english.set(key.view(), Value(text.view()));
  array_push(LOCTEXT->keys, key_value);
  for (const Value& tag : array_items(tag_list)) {
    struct_array_push(LOCTEXT->tags, tag, key_value, true);
  }
  // A plain substring test: "TK" matches after lowering, and so does a word such as "catkin". The
  // text is registered either way.
  if (ECHO_ENABLED && string_lower(text.view()).find("tk") != std::string::npos) {
    echo("ERROR: Found 'tk' in loctext", key_value, ":", Value(text.view()));
  }
  const Value record(make_ref<LocTextInfo>(key_value, Value(text.view()), description, sort,
                                           tag_list, cms_full_path, character_limit));
  struct_set(LOCTEXT->info, key.view(), record);
  if (setup_watcher()) setup_watcher()(std::string(key.view()), record);
  return std::string(key.view());
}

std::string loctext(StrArg key, const Value& language, bool uppercase) {
  const size_t index = language_index(language);
  const int32_t hash = variable_get_hash(key.view());
  const Value* found = text_in(language_map(index), hash);
  if (!found) {
    // A key without a German text is looked up once more with index 0, so the recursion ends after
    // one step. Uppercase is not passed on, so an English text shown in Turkish keeps its "i".
    if (index != 0) return loctext(key.view(), LANGUAGE_ENGLISH);
    return std::string(key.view());
  }
  if (static_cast<bool>(LOCTEXT->show_keys)) return "<" + std::string(key.view()) + ">";
  if (uppercase) return turkish_uppercase(found->str(), static_cast<double>(index));
  return found->str();
}

std::string loctext_fill(StrArg key, const Value& values) {
  return string_fill(loctext(key.view()), values);
}

std::string loctext_ph(StrArg text, const Value&, bool) { return std::string(text.view()); }

std::string loctext_ph_fill(StrArg text, const Value& values) {
  return string_fill(text.view(), values);
}

std::string turkish_uppercase(StrArg text, const Value& language) {
  const Value l = language.is_undefined() ? LOCTEXT->current_language : language;
  if (real(l) != LANGUAGE_TURKISH) return std::string(text.view());
  // Replaces only this letter, by the UTF-8 bytes of U+0130: "kilit" becomes "kİlİt". An ordinary
  // uppercase step would turn a remaining "i" into a dotless "I".
  return string_replace_all(text.view(), "i", "\xC4\xB0");
}

void loctext_set_setup_watcher(std::function<void(const std::string&, const Value&)> watcher) {
  setup_watcher() = std::move(watcher);
}

void loctext_set_sort_key(const Value& sort_key) { LOCTEXT->sort_key_default = sort_key; }

void loctext_clear_sort_key() { LOCTEXT->sort_key_default = undefined; }

Value loctext_get_lookup(const Value& language) {
  return array_get(LOCTEXT->text, static_cast<double>(language_index(language)));
}

bool loctext_is_translated(StrArg key, const Value& language) {
  const size_t index = language_index(language);
  if (index == 0) return true;
  return text_in(language_map(index), variable_get_hash(key.view())) != nullptr;
}

bool loctext_delete(StrArg key) {
  // The info record, not the English map, decides whether a key counts as registered.
  const Value record = struct_get(LOCTEXT->info, key.view());
  auto* info = record.is_struct_value() ? dynamic_cast<LocTextInfo*>(record.struct_obj()) : nullptr;
  if (!info) return false;
  const Value key_value(key.view());
  if (info->tags.is_array()) {
    for (const Value& tag : std::vector<Value>(array_items(info->tags))) {
      // A tag listed twice in the record loses its list on the first pass if this was its only
      // key, so the second pass finds none.
      if (struct_exists(LOCTEXT->tags, string(tag))) {
        struct_array_delete_element(LOCTEXT->tags, tag, key_value, true, true);
      }
    }
  }
  if (Struct* english = language_map(0)) english->remove(key.view());
  struct_remove(LOCTEXT->info, key.view());
  array_delete_element(LOCTEXT->keys, key_value, false);
  return true;
}

void loctext_delete_tagged(StrArg tag) {
  const Value list = struct_get(LOCTEXT->tags, tag.view());
  if (!list.is_array()) return;
  // Each deletion takes its key out of the tag's list, so counting down keeps the remaining
  // indexes right. With a, b and c, counting up would delete a, move b to index 0 and go on with c
  // at index 1.
  for (double i = array_length(list) - 1; i >= 0; --i) {
    loctext_delete(string(array_get(list, i)));
  }
}

}  // namespace skirmada
