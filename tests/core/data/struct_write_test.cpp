// The helpers that write struct fields by name refuse the names no field carries, with the
// engine's error; the engine's own write still takes the empty name, which a URL query can hold.
#include "src/core/data/struct_write.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/data/array_reshape.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_shallow.h"
#include "tests/support/engine_error_text.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::engine_error_text;

namespace {

// Each helper writing the field of that name, holding 1; the struct it wrote.
struct Writer {
  const char* helper;
  std::function<Value(const std::string& name)> write;
};

Value holding(const std::string& name) {
  const Value s = struct_create();
  struct_set(s, name, 1);
  return s;
}

std::vector<Writer> writers() {
  return {
      {"struct_set_safe", [](const std::string& n) { return struct_set_safe(undefined, n, 1); }},
      {"array_to_struct",
       [](const std::string& n) {
         return array_to_struct(array_of({n, 1}));
       }},
      {"struct_copy_shallow",
       [](const std::string& n) { return struct_copy_shallow(holding(n), array_of({n})); }},
      {"struct_merge_shallow",
       [](const std::string& n) {
         const Value target = struct_create();
         struct_merge_shallow(holding(n), target);
         return target;
       }},
  };
}

TEST(KeyedWrites, TheNamesNoFieldCarriesAreRefused) {
  for (const Writer& w : writers()) {
    for (const std::string name : {"", "@@", "@@x"}) {
      EXPECT_THAT(engine_error_text([&] { w.write(name); }),
                  ::testing::HasSubstr("\"" + name + "\" cannot name a field"))
          << w.helper << " \"" << name << "\"";
    }
    for (const std::string name : {"@x", "x@@", " ", "a"}) {
      Value written;
      EXPECT_EQ(engine_error_text([&] { written = w.write(name); }), "<answered>")
          << w.helper << " \"" << name << "\"";
      EXPECT_EQ(struct_get(written, name), Value(1)) << w.helper << " \"" << name << "\"";
    }
  }
  // The engine's own write takes the empty name.
  EXPECT_EQ(struct_get(holding(""), ""), Value(1));
}

}  // namespace
