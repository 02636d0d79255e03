#pragma once
// The static charges built up on a fighter (buff "buff_static"), one cyan spark per charge,
// drawn additively on an ellipse around its body, just in front of it, and flickering in size
// every frame. Every charges_max charges (the electrician's discharge count) go round one
// ellipse; the charges after them start a wider one. The charges have no cap. The buff system
// makes and ends the display; it also ends once the fighter's instance is gone, and still shows
// while the fighter is down.

#include <vector>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Where one spark sits, and its turn in degrees.
struct StaticSpark {
  double x = 0, y = 0, rotation = 0;
};

class eff_static_charges : public engine::Instance {
 public:
  engine::Value buff_id;
  engine::Value instance_target = engine::noone;
  engine::Value charges_max = 1;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // The sparks of the current charges, charge 0 first (none without a fighter or charges).
  std::vector<StaticSpark> sparks() const;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_static_charges_register();
// The registered object.
engine::Value eff_static_charges_object();

// The charges on one ellipse: the discharge_stacks of the electrician's first synergy; 1 when the
// electrician is not registered or names no positive count.
double static_charges_per_ellipse();

}  // namespace skirmada
