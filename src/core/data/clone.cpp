#include "src/core/data/clone.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/field_walk.h"
#include "src/core/data/walk_depth.h"

namespace skirmada {

using namespace engine;

namespace {

// The method bound to the newest copy of its self, when its self was copied in this walk.
Value _rebind_function(const Value& m, const Value& sources, const Value& copies) {
  Value self = method_get_self(m);
  const auto& src = sources.array_obj()->items;
  for (size_t i = src.size(); i-- > 0;) {
    if (field_get(src[i], ref_field_hash()) == self) {
      return method(field_get(copies.array_obj()->items[i], ref_field_hash()), m);
    }
  }
  return m;
}

// An empty struct to copy v into: a record of the same C++ type when its constructor can make
// one (its typed fields start absent and are filled by the walk), else a plain struct.
Value empty_copy_of(const Value& v) {
  const StructType* type = v.struct_obj()->struct_type();
  if (!type || !type->factory()) return struct_create();
  Ref<Struct> copy = type->factory()();
  for (size_t i = 0; i < type->field_count(); ++i) copy->remove(type->field_hash(i));
  return Value(copy);
}

Value walk(const Value& v, const Value& sources, const Value& copies, int depth) {
  if (v.is_array()) {
    _check_walk_depth(depth, "clone");
    const size_t n = v.array_obj()->items.size();
    Value copy = array_create(static_cast<double>(n));
    for (size_t i = 0; i < n; ++i) {
      Value e = v.array_obj()->items[i];
      copy.array_obj()->items[i] = e.is_method() ? _rebind_function(e, sources, copies)
                                                 : walk(e, sources, copies, depth + 1);
    }
    return copy;
  }
  if (v.is_struct_value()) {
    _check_walk_depth(depth, "clone");
    Value copy = empty_copy_of(v);
    array_push(sources, weak_ref_create(v));
    array_push(copies, weak_ref_create(copy));
    Value statics = static_get(v);
    if (is_struct(statics)) static_set(copy, statics);
    for (int32_t name : field_hashes(v)) {
      Value e = field_get(v, name);
      struct_set_from_hash(copy, name,
                           e.is_method() ? _rebind_function(e, sources, copies)
                                         : walk(e, sources, copies, depth + 1));
    }
    return copy;
  }
  return v;
}

}  // namespace

Value clone(const Value& value) { return _clone_recurse(value); }

Value _clone_recurse(const Value& value, const Value& sources, const Value& copies) {
  return walk(value, sources.is_undefined() ? array_create(0) : sources,
              copies.is_undefined() ? array_create(0) : copies, 0);
}

}  // namespace skirmada
