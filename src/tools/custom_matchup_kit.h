#pragma once
// What the custom matchup editor's frame builders share: the editor's colours (the second of each
// pair while the interface is dark, chosen when asked), reading a frame handed to a renderer or
// handler and its properties, and the battle's maps and lists made when it holds none.

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"

namespace skirmada::custom_matchup_kit {

inline constexpr double kGold = 0x21A0E4;   // #E4A021: a thing the battle holds
inline constexpr double kCream = 0xD3E9F8;  // #F8E9D3: light text
inline constexpr double kBoss = 0xA5AE75;   // #75AEA5: a boss fight's

inline bool dark() { return static_cast<bool>(DARK_UI_MODE); }
inline double card_color() { return dark() ? 0x414141 : 0x2C00C5; }     // #C5002C / #414141
inline double deep_color() { return dark() ? 0x040404 : 0x00004A; }     // #4A0000 / #040404
inline double section_color() { return dark() ? 0x272727 : 0x280D9D; }  // #9D0D28 / #272727
inline double panel_color() { return dark() ? 0x171717 : 0x070079; }    // #790007 / #171717

// The frame a renderer function is called with, else the function's own self.
inline engine::Value frame_arg(const engine::Value& self, engine::Args a) {
  return a.size() > 0 ? engine::arg(a, 0) : self;
}

// A field of the frame's properties, or undefined.
inline engine::Value prop(const engine::Value& frame, const char* key) {
  if (!frame.is_struct_value()) return engine::Value();
  const engine::Value props = frame["properties"];
  return props.is_struct_value() ? props[key] : engine::Value();
}

// The battle's map under the key, made afresh when it holds none.
inline engine::Value record_map(const char* key) {
  engine::Value map = engine::struct_get(CUSTOM_MATCHUP, key);
  if (!map.is_struct_value()) {
    map = engine::struct_create();
    engine::struct_set(CUSTOM_MATCHUP, key, map);
  }
  return map;
}

// The battle's array under the key, made afresh when it holds none.
inline engine::Value record_array(const char* key) {
  engine::Value list = engine::struct_get(CUSTOM_MATCHUP, key);
  if (!list.is_array()) {
    list = engine::array_create(0);
    engine::struct_set(CUSTOM_MATCHUP, key, list);
  }
  return list;
}

}  // namespace skirmada::custom_matchup_kit
