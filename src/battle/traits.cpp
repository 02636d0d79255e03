#include "src/battle/traits.h"

namespace skirmada {

using namespace engine;

const StructType& TraitInfo::type_info() {
  static const StructType t("TraitInfo", nullptr,
                            {ENGINE_FIELD(TraitInfo, id), ENGINE_FIELD(TraitInfo, stats),
                             ENGINE_FIELD(TraitInfo, functions)},
                            struct_factory<TraitInfo>);
  return t;
}

Value trait_get(const Value& trait_id) {
  if (!trait_id.is_string()) return undefined;
  return struct_get(TRAITS, trait_id.str());
}

void trait_register(const Value& trait) { struct_set(TRAITS, engine::string(trait["id"]), trait); }

void init_combatant_traits() { TRAITS = struct_create(); }

void enemies_register_trait_callbacks(const Value& /*unused*/) {}

}  // namespace skirmada
