#include "src/ui/interface/tl_parse.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/formats/trellane_formats.h"

namespace skirmada {

using namespace engine;

namespace {

bool is_frame(const Value& v) { return struct_cast<Trellane>(v) != nullptr; }

// A struct proper that holds fields: neither a method nor any other kind of value.
bool is_plain_struct(const Value& v) { return v.is_struct_value(); }

// struct_pop by a name's hash, known once: the name is not made as a text for every definition.
Value pop_field(const Value& s, int32_t hash) {
  if (!s.is_struct_value()) return Value();
  Struct& p = *s.struct_obj();
  const Value* found = p.peek(hash);
  // Removing a field the struct does not have changes nothing but a watch, which it ends.
  if (!found && p.watch_stamp() == 0) return Value();
  Value value = found ? *found : Value();
  p.remove(hash);
  return value;
}

}  // namespace

Value tl_parse(const Value& definition, const Value& refresh) {
  const Value frame = _tl_parse_frame(definition, refresh);
  return struct_cast<Trellane>(frame)->id;
}

Value _tl_parse_frame(const Value& definition_arg, const Value& refresh) {
  const Value definition = _tl_inherit(definition_arg);
  Trellane* frame = struct_cast<Trellane>(definition);
  Value frame_value = definition;
  if (!frame) {
    // The definition's fields are collected first: copying onto the frame while the definition
    // is walked would be a walk over a struct that may change under it when the definition is
    // the frame's own field. The frame makes no default for a field they give.
    std::vector<std::pair<int32_t, Value>> keys;
    uint32_t given = 0;
    if (definition.is_struct_value()) {
      keys.reserve(definition.struct_obj()->count());
      definition.struct_obj()->for_each([&](int32_t hash, Value& v) {
        if (v.is_undefined()) return;
        keys.emplace_back(hash, v);
        given |= Trellane::given_field(hash);
      });
    }
    Ref<Trellane> made = make_ref<Trellane>(given);
    for (auto& [hash, v] : keys) made->set(hash, std::move(v));
    frame = made.get();
    frame_value = Value(made);
  }
  frame->register_(refresh.is_undefined() ? Value(true) : refresh);
  return frame_value;
}

Value _tl_inherit(const Value& definition) {
  // Each pass pops this level's keys and applies its parent, which may bring the next level's.
  static const int32_t h_format = variable_get_hash("format");
  static const int32_t h_template = variable_get_hash("template");
  for (;;) {
    const Value format = pop_field(definition, h_format);
    const Value template_ = pop_field(definition, h_template);
    if (format.is_undefined() && template_.is_undefined()) return definition;
    assert(format.is_undefined() || template_.is_undefined(),
           "A trellane cannot use both a format and a template.");
    const Value parent = format.is_undefined() ? template_ : _tl_format_parse(format);
    _tl_apply_template(definition, parent);
  }
}

void _tl_apply_template(const Value& definition, const Value& template_) {
  assert(!is_frame(definition), "Cannot apply a template to a Trellane instance", definition["id"],
         definition["name"]);
  assert(!is_frame(template_), "Cannot apply a Trellane template", template_["id"],
         template_["name"]);
  if (!template_.is_struct_value() || !definition.is_struct_value()) return;
  Struct& target = *definition.struct_obj();
  // The names and their number are taken once: applying may add fields to the template when
  // the definition and the template share nested structs.
  const std::vector<int32_t> names = template_.struct_obj()->hashes();
  static const int32_t h_tags = variable_get_hash("tags");
  static const int32_t h_callbacks = variable_get_hash("callbacks");
  for (const int32_t name : names) {
    const Value t = template_.struct_obj()->get(name);
    const Value d = target.get(name);
    if (exists(d)) {
      // Tags and callbacks are lists even when one side gives a single entry: two single
      // callback records are two callbacks, never one record merged field by field.
      if (name == h_tags || name == h_callbacks) {
        const Value merged = to_array(d);
        array_merge_unique(merged, to_array(t));
        target.set(name, merged);
      } else if (is_plain_struct(t) && is_plain_struct(d)) {
        _tl_apply_template(d, t);
      }
      continue;
    }
    if (t.is_method()) {
      const Value self = method_get_self(t);
      target.set(name, self.is_struct_value() && self.same(template_) ? method(definition, t) : t);
    } else if (t.is_array()) {
      target.set(name, t);
      const Value stored = target.get(name);
      const double n = array_length(stored);
      for (double i = 0; i < n; ++i) {
        const Value element = array_get(stored, i);
        if (element.is_struct_value()) array_set(stored, i, _tl_inherit(element));
      }
    } else {
      target.set(name, t);
    }
  }
}

}  // namespace skirmada
