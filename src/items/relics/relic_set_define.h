#pragma once
// What the family and promoter relic sets share: registering one relic from its id, name,
// formatted description, icon (a sprite looked up by name with the relic's stand-in as its
// fallback, or the relic's own sprite referenced directly), glossary, options and an effects
// record of its variables and hook methods.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/value.h"

namespace skirmada {

using RelicFields = std::initializer_list<std::pair<std::string_view, engine::Value>>;

// The icon of a relic that looks it up by name: the sprite named icon_sprite, else the relic's
// stand-in picture (assets_relic_fallback_name).
engine::Value relic_set_icon(const char* relic_id, const char* icon_sprite);
// The icon of a relic that references its own sprite directly (assets_relic_icon_name).
engine::Value relic_set_own_icon(const char* relic_id);
// Registers the relic: its options record holds the icon, the glossary (left out with
// no_glossary true), the further options in their order and the effects record last.
void relic_set_define(const char* id, const char* name, const std::string& description,
                      const engine::Value& icon, std::initializer_list<engine::Value> glossary,
                      RelicFields options, const engine::Value& variables, RelicFields hooks = {},
                      bool no_glossary = false);
// The requirement record of a family relic: {dude_tags: tag}.
engine::Value relic_set_family_requirement(const char* tag);

}  // namespace skirmada
