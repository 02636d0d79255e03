#include "src/core/log/gc_collect.h"

#include "engine/io/debug.h"
#include "src/platform/on_mobile.h"

namespace skirmada {

void gc_collect_compiled() {
  if (on_mobile(false)) engine::gc_collect();
}

void gc_collect_ios() {}

}  // namespace skirmada
