/*
 * Builds the record of one registered text, replacing arguments that were not given with usable
 * defaults, and describes its fields to the engine's struct system.
 */
#include "src/text/loctext_info.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

// The description is a local static, built on the first call and shared by all records after it.
const StructType& LocTextInfo::type_info() {
  static const StructType t(
      "LocTextInfo", nullptr,
      {ENGINE_FIELD(LocTextInfo, key), ENGINE_FIELD(LocTextInfo, text),
       ENGINE_FIELD(LocTextInfo, sort_key), ENGINE_FIELD(LocTextInfo, description),
       ENGINE_FIELD(LocTextInfo, tags)},
      struct_factory<LocTextInfo>);
  return t;
}

LocTextInfo::LocTextInfo(const Value& key_, const Value& text_, const Value& description_,
                         const Value& sort_key_, const Value& tags_, const Value& cms_full_path,
                         const Value& character_limit)
    : Struct(type_info()), key(key_), text(text_) {
  // An array such as ["shop", "buttons"] is stored as "shop|buttons".
  if (sort_key_.is_array()) {
    sort_key = Value(array_join(sort_key_, "|"));
  } else {
    sort_key = sort_key_.is_undefined() ? Value("") : sort_key_;
  }
  description = description_.is_undefined() ? Value("") : description_;
  tags = tags_.is_undefined() ? array_create(0) : tags_;
  // These two have no entry in type_info and no C++ member, so they are set by name.
  if (!cms_full_path.is_undefined()) set("cms_full_path", cms_full_path);
  if (!character_limit.is_undefined()) set("character_limit", character_limit);
}

}  // namespace skirmada
