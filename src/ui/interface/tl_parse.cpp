#include "src/ui/interface/tl_parse.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"

namespace skirmada {

using namespace engine;

Value tl_parse(const Value& definition, const Value& refresh) {
  Value frame_value = definition;
  Trellane* frame = struct_cast<Trellane>(definition);
  if (!frame) {
    Ref<Trellane> made = make_ref<Trellane>();
    if (definition.is_struct_value()) {
      std::vector<std::pair<int32_t, Value>> keys;
      definition.struct_obj()->for_each([&](int32_t hash, Value& v) {
        if (!v.is_undefined()) keys.emplace_back(hash, v);
      });
      for (auto& [hash, v] : keys) made->set(hash, std::move(v));
    }
    frame = made.get();
    frame_value = Value(made);
  }
  frame->register_(refresh.is_undefined() ? Value(true) : refresh);
  return frame->id;
}

Value _tl_inherit(const Value& definition) {
  if (!definition.is_struct_value()) return definition;
  const Value format = struct_pop(definition, "format");
  const Value template_value = struct_pop(definition, "template");
  if (format.is_undefined() && template_value.is_undefined()) return definition;
  assert(format.is_undefined() || template_value.is_undefined(),
         "A trellane cannot use both a format and a template.");
  if (!format.is_undefined()) {
    const Value type = format.is_struct_value() ? format["type"] : Value();
    if (type.is_undefined()) show_error("Format type not defined.", true);
    show_error("Unrecognized format type: " + string(type), true);
  }
  _tl_apply_template(definition, template_value);
  return _tl_inherit(definition);
}

void _tl_apply_template(const Value& definition, const Value& template_value) {
  assert(!struct_cast<Trellane>(definition), "Cannot apply a template to a Trellane instance",
         definition["id"], definition["name"]);
  assert(!struct_cast<Trellane>(template_value), "Cannot apply a Trellane template",
         template_value["id"], template_value["name"]);
  if (!template_value.is_struct_value()) return;
  for (const std::string& name : struct_get_names_list(template_value)) {
    const Value t = struct_get(template_value, name);
    const Value d = struct_get(definition, name);
    if (!d.is_undefined()) {
      if (d.is_struct_value() && t.is_struct_value()) {
        _tl_apply_template(d, t);
      } else if (name == "tags" || name == "callbacks") {
        const Value list = to_array(d);
        array_merge_unique(list, to_array(t));
        struct_set(definition, name, list);
      }
      continue;
    }
    if (t.is_method()) {
      struct_set(definition, name,
                 method_get_self(t).same(template_value) ? method(definition, t) : t);
    } else if (t.is_array()) {
      struct_set(definition, name, t);
      for (double i = 0, n = array_length(t); i < n; ++i) {
        const Value element = array_get(t, i);
        if (element.is_struct_value()) _tl_inherit(element);
      }
    } else {
      struct_set(definition, name, t);
    }
  }
}

}  // namespace skirmada
