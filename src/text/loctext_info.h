#pragma once
// The record the text table keeps for every registered key: its English text, the sort key it
// is filed under, the note for translators and its tags.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class LocTextInfo : public engine::Struct {
 public:
  engine::Value key;
  // The English text given at registration.
  engine::Value text;
  // One text: a sort key given as an array of texts is joined with "|"; "" when none was given.
  engine::Value sort_key;
  // The note for translators; "" when none was given.
  engine::Value description;
  // The tags given at registration (an array; a new empty one when none were given).
  engine::Value tags;
  // cms_full_path and character_limit are fields of the record only when the registration gave
  // them (a value other than undefined).

  // Note the order: the description comes before the sort key.
  explicit LocTextInfo(const engine::Value& key = engine::undefined,
                       const engine::Value& text = engine::undefined,
                       const engine::Value& description = engine::undefined,
                       const engine::Value& sort_key = engine::undefined,
                       const engine::Value& tags = engine::undefined,
                       const engine::Value& cms_full_path = engine::undefined,
                       const engine::Value& character_limit = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
