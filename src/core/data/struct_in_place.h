#pragma once
// A plain struct's run-time fields reached in place, for hot loops that read the same names
// again and again.

#include <cstddef>
#include <cstdint>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The struct behind s when it is a plain struct (no record type, so no weak reference either),
// whose fields Struct::find reaches exactly as struct_get_from_hash does; else nullptr.
inline engine::Struct* plain_struct(const engine::Value& s) {
  if (!s.is_struct_value()) return nullptr;
  engine::Struct* p = s.struct_obj();
  return p->struct_type() ? nullptr : p;
}

// A field of a plain struct by its name's hash, looked for first at `place`, where it was found
// last (-1 before the first look-up), which is then kept current: the field Struct::find gives
// (a struct holds one field of a name), or nullptr. Structs filled in the same order (one stat
// template after another) find each name at the same place, with no index to search.
inline engine::Value* struct_find_in_place(engine::Struct& s, int32_t hash, int32_t& place) {
  if (engine::Value* v = s.dynamic_at(static_cast<size_t>(place), hash)) return v;
  const int at = s.dynamic_place(hash);
  if (at < 0) return nullptr;
  place = at;
  return s.dynamic_at(static_cast<size_t>(at), hash);
}

// The same look-up as a read: the field is not handed out for writing, so that a watch of the
// struct (Struct::watch) goes on.
inline const engine::Value* struct_peek_in_place(const engine::Struct& s, int32_t hash,
                                                 int32_t& place) {
  if (const engine::Value* v = s.dynamic_at(static_cast<size_t>(place), hash)) return v;
  const int at = s.dynamic_place(hash);
  if (at < 0) return nullptr;
  place = at;
  return s.dynamic_at(static_cast<size_t>(at), hash);
}

// A field of a struct by its name's hash, as struct_get_from_hash reads it (nullptr for a
// missing field): a plain struct's read in place, looked for first at `place`, without a copy
// that would count a reference up and down; another's copied into `held`.
inline const engine::Value* struct_field_in_place(const engine::Value& s, int32_t hash,
                                                  int32_t& place, engine::Value& held) {
  if (const engine::Struct* p = plain_struct(s)) return struct_peek_in_place(*p, hash, place);
  held = engine::struct_get_from_hash(s, hash);
  return &held;
}

}  // namespace skirmada
