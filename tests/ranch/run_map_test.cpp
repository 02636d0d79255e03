#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "src/run/run_map.h"
#include "src/run/run_map_cell.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RunMap : public RanchScreen {};

TEST_F(RunMap, Probe) {
  enter_ranch(2, false);
  for (int r = 2; r <= 106; ++r) {
    WEEK = 2;
    const Value c = run_map_cell(r);
    const Value p = c["properties"];
    const Value spr = p["hover_sprite"];
    std::printf("%d %s [%s] %s tags=%d\n", r,
                spr == Value(-1) ? "-" : sprite_get_name(spr).c_str(),
                string(p["round_title"]).c_str(), string(p["tooltip_id"]).c_str(),
                (int)array_length(c["tags"]));
  }
  for (int w : {2, 20, 21, 60, 101}) {
    enter_ranch(w, false);
    game_frames(10);
    started_screen_save("s77", "ranch_" + std::to_string(w) + ".png");
  }
}

}  // namespace
