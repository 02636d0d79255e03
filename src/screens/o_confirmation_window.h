#pragma once
// The modal confirmation dialog, as far as the pointer reads it: an instance exists while such a
// dialog is open, drawn at its depth with the depths its own parts take (one per entry of
// depth_sorting). The dialog itself comes with the game's UI kit.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_confirmation_window : public engine::Instance {
 public:
  // The dialog's parts in drawing order; only the length counts here (0 when not an array).
  engine::Value depth_sorting;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_confirmation_window_register();
// The registered object; the engine's error before o_confirmation_window_register has run.
engine::Value o_confirmation_window_object();

}  // namespace skirmada
