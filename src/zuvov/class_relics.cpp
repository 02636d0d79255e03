#include "src/zuvov/class_relics.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_set_define.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

void class_relic_define(const char* id, const char* name, const std::string& description,
                        const Value& icon, std::initializer_list<Value> glossary,
                        const Value& requirements, const Value& variables, ClassRelicHooks hooks,
                        const Value& more_options) {
  const Value effects = struct_create({{"variables", variables}});
  for (const auto& [hook, fn] : hooks) struct_set(effects, std::string(hook), fn);
  const Value options =
      struct_create({{"icon", icon.is_string() ? relic_set_icon(id, icon.str().c_str()) : icon},
                     {"glossary", array_of(glossary)},
                     {"requirements", requirements},
                     {"effects", effects}});
  if (more_options.is_struct_value()) {
    for (const std::string& name : struct_get_names_list(more_options)) {
      struct_set(options, name, struct_get(more_options, name));
    }
  }
  struct_new<RelicInfo>(Value(id), Value(name), Value(description), options);
}

Value class_relic_requirements(const char* dude_type, double week) {
  const Value requirements = struct_create({{"dude_types", dude_type}});
  if (week > 0) struct_set(requirements, "week", week);
  return requirements;
}

Value class_relic_buff_rebuild(const char* relic_id, const char* stat, double stack_max,
                               double duration) {
  const std::string id = relic_id, stat_id = stat;
  return function_value([id, stat_id, stack_max, duration](const Value& self, Args) {
    const Value vars = self["variables"];
    const Value stacks = stack_max < 0 ? vars["stack_max"] : Value(stack_max);
    const Value seconds = duration < 0 ? vars["duration"] : Value(duration);
    vars.set("buff_struct", struct_create({{"id", Value(id)},
                                           {"stack_max", stacks},
                                           {"duration", seconds},
                                           {"stats", struct_create({{stat_id, vars[stat_id]}})}}));
    return Value();
  });
}

Value class_relic_buff_rebuild_with(std::function<Value(const Value&)> make) {
  return function_value([make = std::move(make)](const Value& self, Args) {
    const Value vars = self["variables"];
    vars.set("buff_struct", make(vars));
    return Value();
  });
}

Value class_relic_buff(const char* id, const Value& stack_max, const Value& duration,
                       const Value& stats) {
  return struct_create(
      {{"id", id}, {"stack_max", stack_max}, {"duration", duration}, {"stats", stats}});
}

Value class_relic_stat_bonus(const char* stat, const char* variable) {
  const std::string id = stat, name = variable ? variable : stat;
  return function_value([id, name](const Value& self, Args args) {
    if (!args.empty()) stat_template_stat_change(args[0], id, self["variables"][name]);
    return Value();
  });
}

}  // namespace skirmada
