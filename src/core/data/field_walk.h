#pragma once
// Field access by name hash for the recursive walks over nested data, which visit many fields
// and so avoid turning every name into text and back. The answers are those of the engine's
// struct built-ins (struct_get_names order, struct_exists, struct_get), weak references
// included: their one field is "ref".

#include <cstdint>
#include <vector>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline int32_t ref_field_hash() {
  static const int32_t h = engine::variable_get_hash("ref");
  return h;
}

// A weak reference answers for a field it does not store; every other struct stores its fields.
inline bool _is_weak_ref(const engine::Value& s) {
  return s.struct_obj()->count() == 0 && engine::struct_exists(s, "ref");
}

// The field hashes of a struct in the engine's name order; none for anything else.
inline std::vector<int32_t> field_hashes(const engine::Value& s) {
  if (!s.is_struct_value()) return {};
  if (_is_weak_ref(s)) return {ref_field_hash()};
  return s.struct_obj()->hashes();
}

inline bool field_exists(const engine::Value& s, int32_t hash) {
  if (!s.is_struct_value()) return false;
  if (s.struct_obj()->exists(hash)) return true;
  return hash == ref_field_hash() && _is_weak_ref(s);
}

inline engine::Value field_get(const engine::Value& s, int32_t hash) {
  return engine::struct_get_from_hash(s, hash);
}

}  // namespace skirmada
