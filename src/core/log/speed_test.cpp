#include "src/core/log/speed_test.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/instance.h"
#include "src/core/log/echo.h"
#include "src/core/log/timer.h"
#include "src/core/text/generate_consonumeric_string.h"

namespace skirmada {

using namespace engine;

namespace {

// Keeps a measured value alive, so that the compiler cannot drop the operation that made it.
inline void keep(const Value& v) { asm volatile("" : : "g"(&v) : "memory"); }

// The test struct: one field, something = 1.
class SpeedTestRecord : public Struct {
 public:
  Value something = 1;
  static const StructType& type_info() {
    // Never destroyed: records held by globals may outlive any static.
    static const StructType& t =
        *new StructType("SpeedTestRecord", nullptr, {ENGINE_FIELD(SpeedTestRecord, something)});
    return t;
  }
  SpeedTestRecord() : Struct(type_info()) {}
};

}  // namespace

void speed_test() {
  const double source_list = ds_list_create();
  const Value source_array = array_of({});
  for (int i = 0; i < 50; ++i) {
    const Value text(generate_consonumeric_string(5));
    ds_list_add(source_list, text);
    array_push(source_array, text);
  }
  const Ref<SpeedTestRecord> record = struct_new<SpeedTestRecord>();
  const Value test_struct(record);
  const Value key("something");
  const int64_t long_count = 100000;
  const int64_t short_count = 1000;

  for (int pass = 0; pass < 10; ++pass) {
    echo("----");
    {
      Ref<Timer> timer = start_timer("Create new list");
      for (int64_t i = 0, n = short_count; i < n; ++i) {
        const double list = ds_list_create();
        for (double k = 0, size = ds_list_size(source_list); k < size; ++k) {
          ds_list_add(list, ds_list_find_value(source_list, k));
        }
        ds_list_destroy(list);
      }
      timer->mark();
    }
    {
      Ref<Timer> timer = start_timer("Copy List");
      for (int64_t i = 0, n = short_count; i < n; ++i) {
        const double list = ds_list_create();
        ds_list_copy(list, source_list);
        ds_list_destroy(list);
      }
      timer->mark();
    }
    {
      Ref<Timer> timer = start_timer("Array Clone");
      for (int64_t i = 0, n = short_count; i < n; ++i) {
        const Value clone = variable_clone(source_array);
        keep(clone);
      }
      timer->mark();
    }
    {
      Ref<Timer> timer = start_timer("Var Every Time");
      for (int64_t i = 0, n = long_count; i < n; ++i) {
        Value local = 1;
        keep(local);
      }
      timer->mark();
    }
    {
      Ref<Timer> timer = start_timer("Var Once");
      Value local;
      for (int64_t i = 0, n = long_count; i < n; ++i) {
        local = 1;
        keep(local);
      }
      timer->mark();
    }
    {
      Ref<Timer> timer = start_timer("Struct Dot");
      Value v;
      for (int64_t i = 0, n = long_count; i < n; ++i) {
        v = record->something;
        v = record->something;
        v = record->something;
        v = record->something;
        keep(v);
      }
      timer->mark();
    }
    {
      const int32_t hash = variable_get_hash("something");
      Ref<Timer> timer = start_timer("Struct String");
      Value v;
      for (int64_t i = 0, n = long_count; i < n; ++i) {
        v = struct_get_from_hash(test_struct, hash);
        v = struct_get_from_hash(test_struct, hash);
        v = struct_get_from_hash(test_struct, hash);
        v = struct_get_from_hash(test_struct, hash);
        keep(v);
      }
      timer->mark();
    }
    {
      Ref<Timer> timer = start_timer("Struct Var");
      Value v;
      for (int64_t i = 0, n = long_count; i < n; ++i) {
        v = variable_struct_get(test_struct, key.str());
        v = variable_struct_get(test_struct, key.str());
        v = variable_struct_get(test_struct, key.str());
        v = variable_struct_get(test_struct, key.str());
        keep(v);
      }
      timer->mark();
    }
    {
      Ref<Timer> timer = start_timer("Struct With");
      Value v;
      for (int64_t i = 0, n = long_count; i < n; ++i) {
        with(test_struct, [&](const Value& self) {
          v = self["something"];
          v = self["something"];
          v = self["something"];
          v = self["something"];
        });
        keep(v);
      }
      timer->mark();
    }
  }
  ds_list_destroy(source_list);
  show_message("DONE");
}

}  // namespace skirmada
