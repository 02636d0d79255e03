#pragma once
// Platform checks: which platform the game runs on, for the decisions that differ between them.
//
// Every check takes one optional flag. Left out or undefined it counts as true: the developer
// platform test mode (PLATFORM_TEST_MODE, 0 when off) then stands in for the real platform.
// With the flag false only the real platform counts.
//
// This build runs on a desktop without any console or store services. The real operating system
// is the engine's os_type; tests that need the branches of another system stand in its type
// with platform_set_os_type, which changes what "the real platform" means for every check.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The developer platform test mode: 0 off, 1 Windows, 2 Mac, 3 Linux, 4 Android, 5 iOS,
// 6 Nintendo Switch, 7 Xbox, 8 PS4, 9 UWP.
inline engine::Value PLATFORM_TEST_MODE = 0;

// The operating-system type the checks take as the real one: the engine's os_type unless a
// stand-in was set. An undefined type removes the stand-in.
double platform_os_type();
void platform_set_os_type(const engine::Value& os);

// The base test: with the flag true and the test mode on, whether the test mode stands for the
// operating-system type (the two Xbox types share mode 7; a type without a mode never holds);
// otherwise whether the real system has that type.
bool check_on_platform(const engine::Value& os, const engine::Value& test_mode = engine::undefined);

// Sets the test mode off and lists the systems it can stand in for, with their operating-system
// types (PLATFORM_TEST_SYSTEMS: test mode -> type) and names (PLATFORMTEST_NAMES).
void init_platform_checks();
inline engine::Value PLATFORM_TEST_SYSTEMS;
// The names of the test modes, by mode: "Off", then one name per system it can stand in for.
inline engine::Value PLATFORMTEST_NAMES = engine::array_create(0);
// iOS (type 3).
bool on_ios(const engine::Value& test_mode = engine::undefined);
// Nintendo Switch (type 21).
bool on_switch(const engine::Value& test_mode = engine::undefined);
// PlayStation 4 (type 14).
bool on_ps4(const engine::Value& test_mode = engine::undefined);
// Xbox One or Xbox Series (types 15 and 23).
bool on_xbox(const engine::Value& test_mode = engine::undefined);
// Windows, macOS, Linux or UWP (types 0, 1, 6, 18), a Windows system that runs on a Steam Deck
// excepted.
bool on_desktop(const engine::Value& test_mode = engine::undefined);
// A desktop system or a Steam Deck.
bool on_steam(const engine::Value& test_mode = engine::undefined);
// Whether Steam reports a Steam Deck (never on this system, where Steam does not run).
bool on_steam_deck();
// Android (type 4).
bool on_android(const engine::Value& test_mode = engine::undefined);

}  // namespace skirmada
