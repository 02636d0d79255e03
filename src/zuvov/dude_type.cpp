/*
 * Builds a DudeType from its definition record and enters it in the registry, from which the rest
 * of the code fetches it by id. The constructor does all the work in a fixed order: plain fields,
 * inherited combat values, texts, sprite origin, synergies, then registration, families and the
 * stat template. Later steps read what earlier ones set, so they can't be moved freely. The
 * template comes last, and a failure there undoes the registration before the exception goes on to
 * the caller.
 */
#include "src/zuvov/dude_type.h"

#include <string>

#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/combatant_inherit.h"
#include "src/combat/stats.h"
#include "src/core/data/struct_fields.h"
#include "src/core/geometry/vec2.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

const StructType& DudeType::type_info() {
  static const StructType t(
      "DudeType", &CombatantType::type_info(),
      {ENGINE_FIELD(DudeType, collectible), ENGINE_FIELD(DudeType, positional),
       ENGINE_FIELD(DudeType, best_run_required), ENGINE_FIELD(DudeType, synergies),
       ENGINE_FIELD(DudeType, hidden), ENGINE_FIELD(DudeType, developer),
       ENGINE_FIELD(DudeType, temporary), ENGINE_FIELD(DudeType, tags),
       ENGINE_FIELD(DudeType, roles), ENGINE_FIELD(DudeType, recruit_sound),
       ENGINE_FIELD(DudeType, height_modifier), ENGINE_FIELD(DudeType, height),
       ENGINE_FIELD(DudeType, top), ENGINE_FIELD(DudeType, effects),
       ENGINE_FIELD(DudeType, callback_ids), ENGINE_FIELD(DudeType, name_plural),
       ENGINE_FIELD(DudeType, name_many), ENGINE_FIELD(DudeType, name_few),
       ENGINE_FIELD(DudeType, stat_template)},
      struct_factory<DudeType>);
  return t;
}

Value dude_regular_body_sprite() { return asset_get_index(assets_dude_body_name("basic")); }

DudeType::DudeType(const Value& type_id, const Value& english_name, const Value& definition)
    : CombatantType(type_info()) {
  const Value self(this);
  // 2-9
  id = type_id;
  // Holds the plain English name only for now; the text key replaces it once the texts are
  // registered.
  name = english_name;
  collectible = false;
  positional = struct_get_default(definition, "positional", false);
  best_run_required = struct_get_default(definition, "best_run_required", 0);
  synergies = struct_get_default(definition, "synergies", array_create(0));
  foot_position = Value(struct_new<Vec2>(670, 732));
  hidden = struct_get_default(definition, "hidden", false);
  developer = struct_get_default(definition, "developer", false);
  temporary = struct_get_default(definition, "temporary", false);
  // Starts empty even when the definition lists tags. They are added by dude_type_add_tags after
  // registration, so only families that exist end up here.
  tags = array_create(0);
  // An empty record for combatant_type_inherit to work on; the visual scale below reads "size"
  // from it.
  stats = struct_create();
  roles = struct_get_default(definition, "roles", array_create(0));
  recruit_sound = struct_get_default(definition, "recruit_sound", "");
  height_modifier = 1;
  height = undefined;
  top = undefined;
  // 10: the hooks of effects run with effects as self.
  effects = struct_get_default(definition, "effects", struct_create());
  callback_ids = gameplay_callbacks_bind_hooks(effects);
  // 11-12
  combatant_type_inherit(self, definition);
  // Maps size to a drawing scale between 0.5 and 0.8. A size of half SIZE_MAX_ gives 0.5 + 0.3 x
  // 0.5 = 0.65. This has to follow the inherit step, because stats was created empty above.
  visual_scale = engine::lerp(0.5, 0.8, (stats["size"] / SIZE_MAX_).number());
  // 13
  loctext_set_sort_key("zuvov");
  const std::string english = engine::string(english_name);
  const std::string key = "dude_" + engine::string(id) + "_name";
  // For "basic" the stem is "dude_basic_name", and the English text "Regular Dude" becomes
  // "Regular Dudes" in the other three forms. The stem matters because dude_type_get_name appends
  // a plural suffix to it when it picks a form.
  skd_loctext_setup(key, english, "The name of a type of Dude in singular plurality.");
  skd_loctext_setup(key + "_plural", english + "s",
                    "The 'other' name of a type of Dude. For English, it's the plural form.");
  skd_loctext_setup(key + "_few", english + "s",
                    "The name of a type of Dude, used when discussing a few dudes of this type "
                    "(for languages that differentiate this).");
  skd_loctext_setup(key + "_many", english + "s",
                    "The name of a type of Dude, used when discussing many dudes of this type "
                    "(for languages that differentiate this).");
  name = key;
  name_plural = key + "_plural";
  name_many = key + "_many";
  name_few = key + "_few";
  // 14: every dude body sprite shares the regular dude's origin.
  const Value regular = dude_regular_body_sprite();
  // The origin is copied only when both sprites exist; otherwise the type's sprite keeps the one
  // it has.
  if (sprite_exists(sprite) && sprite_exists(regular)) {
    sprite_set_offset(sprite, sprite_get_xoffset(regular), sprite_get_yoffset(regular));
  }
  // 15-19
  if (synergies.is_array()) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(synergies)); ++i) {
      // Each literal record is replaced in place by a Synergy that is told its type and its index,
      // so the order in the definition fixes the numbering.
      array_set(synergies, i,
                Value(struct_new<Synergy>(synergies.at(i), type_id, static_cast<double>(i))));
    }
  }
  // The template's assertion, before the type registers itself.
  stat_template_assert_new(id);
  // The type must be registered before dude_type_add_tags runs, since that function finds it by
  // id.
  struct_set(DUDE_TYPES, engine::string(id), self);
  array_push(DUDE_TYPE_IDS, id);
  const Value tag_ids = struct_get_default(definition, "tags", array_create(0));
  dude_type_add_tags(id, tag_ids);
  try {
    stat_template = Value(struct_new<StatTemplate>(id, self));
  } catch (...) {
    // A template that fails takes the type out of the registries again: they keep no record
    // that never came to be.
    struct_remove(DUDE_TYPES, engine::string(id));
    // Ids are pushed in construction order, so this type's id is normally the last one. The check
    // keeps another type's id from being popped if it is not.
    if (array_length(DUDE_TYPE_IDS) > 0 && array_last(DUDE_TYPE_IDS) == id) {
      array_pop(DUDE_TYPE_IDS);
    }
    // Uses the same tag list that was added above, and needs only the families, so it may run
    // after the type has left DUDE_TYPES.
    dude_type_remove_tags(id, tag_ids);
    throw;
  }
}

Value dude_type_get(const Value& type_id) {
  // An id that is not a string, undefined included, is answered here without touching the
  // registry.
  if (!type_id.is_string()) return undefined;
  return struct_get(DUDE_TYPES, type_id.str());
}

bool dude_type_is_temporary(const Value& type_id) {
  return static_cast<bool>(dude_type_get(type_id)["temporary"]);
}

}  // namespace skirmada
