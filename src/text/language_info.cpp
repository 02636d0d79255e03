/*
 * Builds the record of one language and describes its fields to the engine's struct system. The
 * constructor also registers the display name in the text table, so LOCTEXT must exist before a
 * record with an id is made.
 */
#include "src/text/language_info.h"

#include "engine/core/array.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

const StructType& LanguageInfo::type_info() {
  static const StructType t(
      "LanguageInfo", nullptr,
      {ENGINE_FIELD(LanguageInfo, id), ENGINE_FIELD(LanguageInfo, loc_tag),
       ENGINE_FIELD(LanguageInfo, os_code), ENGINE_FIELD(LanguageInfo, lk_code),
       ENGINE_FIELD(LanguageInfo, enabled), ENGINE_FIELD(LanguageInfo, region_code),
       ENGINE_FIELD(LanguageInfo, is_cjk)},
      struct_factory<LanguageInfo>);
  return t;
}

LanguageInfo::LanguageInfo(const Value& id_, const Value& name, const Value& os_code_,
                           const Value& region_code_, const Value& lk_code_)
    : Struct(type_info()), id(id_) {
  // A record made for a copy (no id) registers nothing.
  if (!id_.is_undefined()) {
    // Keeps the key, not the name: id 8 stores "ql_lang_8", which loctext resolves in the language
    // asked for.
    loc_tag =
        Value(loctext_setup(string("ql_lang_{0}", id_), string(name),
                            array_of({"settings", "language"}), "This is the name of a language."));
  }
  os_code = os_code_;
  lk_code = lk_code_;
  // Other languages stay unselectable until language_set_enabled changes this flag.
  enabled = id_ == Value(0);
  region_code = region_code_;
  is_cjk = false;
  if (id_ == Value(8) || id_ == Value(9) || id_ == Value(10) || id_ == Value(11)) is_cjk = true;
}

}  // namespace skirmada
