#pragma once
// What the family registrars put into a dude type's definition record: the type's body and icon
// sprites by type id, and an ability record ({name, description, glossary, variables}) that
// DudeType turns into a Synergy.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"

namespace skirmada {

inline engine::Value dude_body_sprite(const char* type_id) {
  return engine::asset_get_index(assets_dude_body_name(type_id));
}
inline engine::Value dude_icon_sprite(const char* type_id) {
  return engine::asset_get_index(assets_dude_icon_name(type_id));
}
inline engine::Value dude_synergy_literal(const char* name, const std::string& description,
                                          const engine::Value& glossary,
                                          const engine::Value& variables) {
  return engine::struct_create({{"name", name},
                                {"description", engine::Value(description)},
                                {"glossary", glossary},
                                {"variables", variables}});
}

}  // namespace skirmada
