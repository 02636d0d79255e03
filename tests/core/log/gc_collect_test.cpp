#include "src/core/log/gc_collect.h"

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "src/platform/on_mobile.h"

using namespace engine;
using namespace skirmada;

namespace {

double collections() { return gc_get_stats()["collections"].real(); }

TEST(GcCollect, NothingHappensOnTheDesktop) {
  // This build runs on a desktop system, in or out of the platform test mode.
  for (const Value& test_mode : {undefined, Value(true), Value(false)}) {
    EXPECT_FALSE(on_mobile(test_mode)) << string(test_mode);
  }
  const double before = collections();
  gc_collect_compiled();
  gc_collect_ios();
  EXPECT_EQ(collections(), before);
  gc_collect();
  EXPECT_EQ(collections(), before + 1);
}

}  // namespace
