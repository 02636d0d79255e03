#pragma once
// What the class relic sets of the employed dude classes share: registering one class relic
// (requirement: its class on the roster) and the round-start rebuild of a relic's buff definition.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/value.h"

namespace skirmada {

using ClassRelicHooks = std::initializer_list<std::pair<std::string_view, engine::Value>>;

// Registers the relic with its icon, glossary and requirement record, and an effects record of the
// variables and the hook methods; the fields of `more_options` (a record, optional) are added to
// the options after those. An icon given as a sprite name is looked up by name, with the relic's
// stand-in picture as its fallback (relic_set_icon); a sprite given as an asset is the icon.
void class_relic_define(const char* id, const char* name, const std::string& description,
                        const engine::Value& icon, std::initializer_list<engine::Value> glossary,
                        const engine::Value& requirements, const engine::Value& variables,
                        ClassRelicHooks hooks = {},
                        const engine::Value& more_options = engine::undefined);
// A requirement record naming the dude type, with a first round when `week` is above 0.
engine::Value class_relic_requirements(const char* dude_type, double week = 0);
// A round-start hook storing in `buff_struct` a new definition {id, stack_max, duration, stats
// {stat: the stat's variable}} from the relic's current variables. A negative stack_max or
// duration is read from the variable of that name; other values are used as they stand.
engine::Value class_relic_buff_rebuild(const char* relic_id, const char* stat, double stack_max,
                                       double duration);
// A round-start hook storing in `buff_struct` the definition that `make` builds from the relic's
// current variables.
engine::Value class_relic_buff_rebuild_with(
    std::function<engine::Value(const engine::Value& variables)> make);
// A buff definition {id, stack_max, duration, stats}.
engine::Value class_relic_buff(const char* id, const engine::Value& stack_max,
                               const engine::Value& duration, const engine::Value& stats);
// A stat-refresh hook raising the stat of the template it is given by the relic's variable of
// that name (by default the stat's own name), through stat_template_stat_change.
engine::Value class_relic_stat_bonus(const char* stat, const char* variable = nullptr);

}  // namespace skirmada
