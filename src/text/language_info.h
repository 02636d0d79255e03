#pragma once
// The record of one language of the language table.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class LanguageInfo : public engine::Struct {
 public:
  engine::Value id;
  // The key of the language's display name, "ql_lang_" + the id; its English text is the name.
  engine::Value loc_tag;
  // The ISO 639-1 code ("xx" for Automatic); two languages share "es", two "zh".
  engine::Value os_code;
  // The code that names per-language content files; the os_code unless given.
  engine::Value lk_code;
  // Whether the language may be selected: at construction only English is.
  engine::Value enabled;
  // The language tag with region, unique per language: the language's name in the translations
  // file.
  engine::Value region_code;
  // Chinese, Japanese and Korean (ids 8 to 11).
  engine::Value is_cjk;

  // Registers the display name (sort key "settings" | "language", with a note for translators)
  // and keeps its key.
  explicit LanguageInfo(const engine::Value& id = engine::undefined,
                        const engine::Value& name = engine::undefined,
                        const engine::Value& os_code = engine::undefined,
                        const engine::Value& region_code = engine::undefined,
                        const engine::Value& lk_code = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
