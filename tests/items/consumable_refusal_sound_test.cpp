// A refused consumable sounds like a key of the on-screen keyboard: the refusal plays the very
// asset the game's keyboard gives its keys, and not the ordinary button click.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/online/tandry_keyboards.h"
#include "tests/battle/round_one_battle.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class ConsumableRefusalSound : public ::testing::Test {
 protected:
  void TearDown() override {
    relics_clear();
    consumables_clear();
    CONSUMABLE_COOLDOWN_TIMER = 0;
    engine::date_set_clock({});
    engine::engine_reset();
  }
  static void unsound(const std::string& id) {
    if (SonavelSound* s = _sonavel_sound_find(Value(id))) s->time_last_played = -1e6;
  }
  static bool sounded(const std::string& id) {
    SonavelSound* s = _sonavel_sound_find(Value(id));
    return s && s->time_last_played.is_numeric() && s->time_last_played.number() > -1e6;
  }
};

TEST_F(ConsumableRefusalSound, ARefusalPlaysTheKeyboardsKeySound) {
  round_one_launch(4);
  o_generic_keyboard* keyboard =
      engine::instance_get<o_generic_keyboard>(tandry_spawn_email_keyboard());
  ASSERT_NE(keyboard, nullptr);
  const std::string key_sound = engine::audio_get_name(keyboard->sound);
  ASSERT_FALSE(key_sound.empty());
  ASSERT_NE(key_sound, "sfx_ui_click");
  // Dude Juice with nobody down is refused, at the ranch as in the battle.
  consumable_acquire("dude_juice");
  CONSUMABLE_COOLDOWN_TIMER = 0;
  toasts_clear();
  unsound(key_sound);
  unsound("sfx_ui_click");
  EXPECT_EQ(_consumable_activate("dude_juice"), Value(false));
  EXPECT_TRUE(sounded(key_sound)) << key_sound;
  EXPECT_FALSE(sounded("sfx_ui_click"));
  EXPECT_EQ(toasts_shown().size(), 1u);
}

}  // namespace
}  // namespace skirmada::testing
