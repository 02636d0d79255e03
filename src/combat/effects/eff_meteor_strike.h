#pragma once
// The falling meteor at its strike point. The Meteor's strike creates it with the fall and
// destroys it at the impact; it only sorts itself by its ground position and faces the middle of
// the view. The engine draws and animates its sprite.

#include "engine/world/instance.h"

namespace skirmada {

class eff_meteor_strike : public engine::Instance {
 public:
  // The meteor sprite; depth -y; mirrored right of the view's centre.
  void on_create() override;
};

engine::Value eff_meteor_strike_register();
engine::Value eff_meteor_strike_object();

}  // namespace skirmada
