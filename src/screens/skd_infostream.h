#pragma once
// The info stream: short toasts in a column at the bottom left. The column's frames come with the
// UI kit; until then each toast is recorded, an identical one replacing the earlier.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The toasts shown, oldest first: records with `text` and `color`.
inline engine::Value INFOSTREAM_MESSAGES = engine::array_create(0);

// Shows the text as a toast in the colour (default white); an identical text already shown is
// replaced.
void skd_infostream_spawn(const engine::Value& text, const engine::Value& color = engine::undefined,
                          const engine::Value& icon = engine::undefined,
                          const engine::Value& flag = engine::undefined);

}  // namespace skirmada
