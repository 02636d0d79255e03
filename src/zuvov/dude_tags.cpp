/*
 * Defines the dude families and keeps the link between families and dude types, which is stored on
 * both sides: a family lists its type ids in dude_types, and a type lists its family ids in tags.
 * Each DudeTag enters itself in the registry as it is constructed. Families have to exist before
 * the types that name them, because dude_type_add_tags passes over a family it can't find. Running
 * init_dude_families again gives families with empty type lists, which fill only as types are
 * added again.
 */
#include "src/zuvov/dude_tags.h"

#include <string>

#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/sprite_functions.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

const StructType& DudeTag::type_info() {
  static const StructType t(
      "DudeTag", nullptr,
      {ENGINE_FIELD(DudeTag, id), ENGINE_FIELD(DudeTag, icon), ENGINE_FIELD(DudeTag, name),
       ENGINE_FIELD(DudeTag, name_extended_plural), ENGINE_FIELD(DudeTag, name_extended_singular),
       ENGINE_FIELD(DudeTag, description), ENGINE_FIELD(DudeTag, dude_types)},
      struct_factory<DudeTag>);
  return t;
}

DudeTag::DudeTag(const Value& tag_id, const Value& tag_icon, const Value& english_name,
                 const Value& english_description)
    : Struct(type_info()) {
  id = tag_id;
  icon = tag_icon;
  // The id is the stem of all the text keys, so "undead" gives "dudetag_undead_name" and
  // "dudetag_undead_description". The fields keep these keys and not the English words, so a
  // reader must pass them through loctext.
  const std::string prefix = "dudetag_" + engine::string(id);
  const std::string english = engine::string(english_name);
  // A family without a description gets an empty text, so its description key is still registered.
  const std::string about =
      english_description.is_undefined() ? std::string() : engine::string(english_description);
  skd_loctext_setup(prefix + "_name", english,
                    "The name of a Dude Family with description :" + about);
  name = prefix + "_name";
  skd_loctext_setup(
      prefix + "_name_extended_plural", english + " Zarav",
      "The extended plural form used when mentioning the " + english + " dude family.");
  name_extended_plural = prefix + "_name_extended_plural";
  skd_loctext_setup(prefix + "_name_extended_singular", english + " Dude",
                    "The extended singular form used when mentioning the a dude from the dude "
                    "family called: " +
                        english);
  name_extended_singular = prefix + "_name_extended_singular";
  skd_loctext_setup(prefix + "_description", about,
                    "The description for a Dude Family called: " + english);
  description = prefix + "_description";
  dude_types = array_create(0);
  // The record registers itself here, which is why init_dude_families can drop the result of
  // struct_new.
  struct_set(DUDE_TAGS, engine::string(id), Value(this));
  array_push(DUDE_TAG_IDS, id);
}

void init_dude_families() {
  DUDE_TAGS = struct_create();
  DUDE_TAG_IDS = array_create(0);
  loctext_set_sort_key("dude_families");
  skd_loctext_setup("dudefamily_full", "{family_name} Family",
                    "This is used to display the full name of a Dude family. For example, "
                    "'Warrior Family' or 'Undead Family'.");
  struct Family {
    const char* id;
    const char* name;
    const char* description;
  };
  const Family families[] = {
      {"warrior", "Warrior",
       "Warrior Zarav use precision and coordinated attacks to work together and outsmart "
       "their opponents."},
      {"undead", "Undead",
       "Undead Zarav thrive in chaos and are completely unbothered when their fellow Zarav "
       "fall in combat."},
      {"fantasy", "Fantasy",
       "Fantasy Zarav use magic and otherworldly abilities to empower themselves and each "
       "other."},
      {"employed", "Employed",
       "Employed Zarav have the tools and the know-how to get the job done right the third "
       "time. First time if the pay is good."},
      {"scifi", "Sci-Fi",
       "Sci-Fi Zarav use advanced technology and definitely realistic gadgets to gain the upper "
       "hand in any situation."},
      {"action", "Action",
       "Action Zarav may get knocked down, but they always come back in the third act to save "
       "the world."},
  };
  for (const Family& f : families) {
    const std::string id = f.id;
    // Five families take the sprite named after their id, such as "sp_famicon_undead" for undead.
    // Only action goes through sprite_fallback, with "sp_famicon_fallback" as its second choice.
    const Value icon = id == "action" ? sprite_fallback("sp_famicon_action",
                                                        asset_get_index("sp_famicon_fallback"))
                                      : asset_get_index("sp_famicon_" + id);
    struct_new<DudeTag>(Value(id), icon, Value(f.name), Value(f.description));
  }
}

Value dude_tag_get_dude_types(const Value& tag_id) {
  if (!tag_id.is_string()) return undefined;
  // Callers get the family's stored array, and adding or removing a type works by changing that
  // array through the returned value.
  return struct_get(DUDE_TAGS, tag_id.str())["dude_types"];
}

// Changes only the families' lists and leaves the type's own tags alone. It never looks the type
// up, so it also works for a type that is no longer in DUDE_TYPES.
void dude_type_remove_tags(const Value& dude_type_id, const Value& tags) {
  const Value list = to_array(tags);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    const Value members = dude_tag_get_dude_types(list.at(i));
    if (members.is_array()) array_delete_element(members, dude_type_id);
  }
}

void dude_type_add_tags(const Value& dude_type_id, const Value& tags) {
  const Value list = to_array(tags);
  // The type has to be in DUDE_TYPES already, because its tags array is reached through this
  // lookup.
  const Value type = dude_type_get(dude_type_id);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    const Value tag = list.at(i);
    const Value members = dude_tag_get_dude_types(tag);
    // An unknown family is skipped before either side is changed, so the type's tags and the
    // families' lists stay in step.
    if (!members.is_array()) continue;
    const Value type_tags = type["tags"];
    // Tags keep the order of the list, and dude_type_get_family returns the first one: a type
    // given "undead" and then "fantasy" counts as undead.
    if (type_tags.is_array()) array_push_unique(type_tags, tag);
    array_push_unique(members, dude_type_id);
  }
}

}  // namespace skirmada
