#pragma once
// An empty settings registry for the tests of definitions, values and their JSON form, on a
// desktop with the platform test mode off; the platform stand-ins are put back afterwards.

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/core/log/echo.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/settings/setting_info.h"
#include "src/text/loctext.h"

namespace skirmada::testing {

class SettingsRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::engine_reset();
    SETTINGS = engine::struct_create();
    SETTINGS_ORDER = engine::array_create(0);
    SETTINGS_VALUES = engine::struct_create();
    PLATFORM_TEST_MODE = 0;
    ECHO_ENABLED = false;
    for (const auto& [key, text] :
         {std::pair{"off", "Off"}, {"on", "On"}, {"no", "No"}, {"yes", "Yes"}}) {
      loctext_setup(key, text);
    }
  }
  void TearDown() override {
    platform_set_os_type(engine::Value());
    steam_layer_stand_in(std::nullopt);
    PLATFORM_TEST_MODE = 0;
    ECHO_ENABLED = false;
    engine::engine_reset();
  }
  static void on_steam_deck_stand_in() {
    SteamStandIn deck;
    deck.steam_deck = true;
    steam_layer_stand_in(deck);
  }
};

}  // namespace skirmada::testing
