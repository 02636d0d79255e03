#pragma once
// The file manager's record of one engine buffer group in flight: whether it saves or loads,
// which cached files are in it and, for loads, the buffer each file is read into.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class AsyncManagerBundle : public engine::Struct {
 public:
  engine::Value saving = false;
  // File name -> -1 for a save group; the buffer the file is read into for a load group,
  // owned by the bundle until it is released.
  engine::Value file_contents;
  engine::Value file_names;  // in the order they were added
  engine::Value async_id = -1;
  // File name -> MD5 of the bytes a save group writes (lets the completion tell whether the
  // disk may now hold older bytes than the cache).
  engine::Value file_hashes;

  static const engine::StructType& type_info();
  AsyncManagerBundle();
  explicit AsyncManagerBundle(const engine::Value& is_saving);

  // Frees what the bundle owns and empties it (shared by every bundle, as the type's static
  // "cleanup").
  void cleanup();
};

}  // namespace skirmada
