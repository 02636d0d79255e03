#pragma once
// A fixture for the tests that save a picture of a battle from the real start-up: drawing()
// gives the engine an offscreen platform of the given size (or takes it away, so that the frames
// between run undrawn), and every test ends with the engine reset and the clock back.

#include <gtest/gtest.h>

#include "engine/core/date.h"
#include "engine/graphics/render.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"

namespace skirmada::testing {

class OffscreenBattlePicture : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::game_set_platform(nullptr);
    engine::date_set_clock({});
    engine::engine_reset();
    engine::render_close();
  }
  void drawing(bool on, int width = 960, int height = 540) {
    if (on) {
      ASSERT_TRUE(platform_.open(width, height));
      engine::game_set_platform(&platform_);
    } else {
      engine::game_set_platform(nullptr);
      engine::render_close();
    }
  }
  engine::OffscreenPlatform platform_;
};

}  // namespace skirmada::testing
