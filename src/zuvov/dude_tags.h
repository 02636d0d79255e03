#pragma once
// The six dude families (DudeTag records): each has its text keys (name, the two long forms and
// the description), its icon and the ids of the dude types that belong to it, in the order they
// joined.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class DudeTag : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value icon;
  engine::Value name = "";  // "dudetag_" + id + "_name"
  engine::Value name_extended_plural = "";
  engine::Value name_extended_singular = "";
  engine::Value description = "";
  engine::Value dude_types;

  DudeTag() : Struct(type_info()) {}
  // Registers the family's four texts and enters it in DUDE_TAGS and DUDE_TAG_IDS.
  DudeTag(const engine::Value& tag_id, const engine::Value& tag_icon,
          const engine::Value& english_name, const engine::Value& english_description);
  static const engine::StructType& type_info();
};

inline engine::Value DUDE_TAGS = engine::struct_create();     // family id -> family
inline engine::Value DUDE_TAG_IDS = engine::array_create(0);  // in registration order

// Registers "dudefamily_full" and defines warrior, undead, fantasy, employed, scifi and action,
// in that order, under the text sort key "dude_families".
void init_dude_families();
// The dude type ids of the family (its own array), or undefined for an unknown family.
engine::Value dude_tag_get_dude_types(const engine::Value& tag_id);
// Adds the type to each family (a family id or an array of them), each at most once, and the
// families to the type's tags.
void dude_type_add_tags(const engine::Value& dude_type_id, const engine::Value& tags);
// Takes the type out of each family again (a type whose construction failed).
void dude_type_remove_tags(const engine::Value& dude_type_id, const engine::Value& tags);

}  // namespace skirmada
