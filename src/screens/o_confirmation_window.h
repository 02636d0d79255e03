#pragma once
// The modal confirmation window of the object layer. While it exists every other interface item
// is switched off (and buttons that are not its own read no input); when it goes, the items it
// switched off come back on and every button waits 0.25 s before it reads input again. It is
// drawn at its depth with the depths its own parts take (one per entry of depth_sorting).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_confirmation_window : public engine::Instance {
 public:
  // The window's parts in drawing order; only the length counts here (0 when not an array).
  engine::Value depth_sorting;
  // The engine list of the items it switched off, or -1.
  engine::Value elements_deactivated = -1.0;

  void on_create() override;
  void on_destroy() override;
  void on_clean_up() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_confirmation_window_register();
// The registered object; the engine's error before o_confirmation_window_register has run.
engine::Value o_confirmation_window_object();

}  // namespace skirmada
