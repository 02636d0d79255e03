#pragma once
// Platform checks: which platform the game runs on, for the decisions that differ between them.
//
// Every check that takes a flag honours the developer platform test mode (PLATFORM_TEST_MODE, 0
// when off) while the flag is left out, undefined or true: the emulated platform then stands in
// for the real one completely. With the flag false only the real platform counts. Modes, table
// entries and operating-system types compare by value (7 equals 7.0). Calls inside a check pass
// its flag on; the Steam Deck answer never follows the test mode.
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
// Engine map: operating-system type -> the test mode that stands for it (both Xbox types map to
// 7; a Steam Deck has no mode). Built by init_platform_checks; a check asked before that builds
// it itself.
inline engine::Value PLATFORMTEST_OS_TAGS;
// The names of the test modes, by mode: "Off", then one name per system it can stand in for.
inline engine::Value PLATFORMTEST_NAMES = engine::array_create(0);
// Struct: test mode (as text) -> the operating-system type it emulates, for the lookups that go
// from a mode to a system (the login methods' table is kept by system).
inline engine::Value PLATFORM_TEST_SYSTEMS;

// The operating-system type the checks take as the real one: the engine's os_type unless a
// stand-in was set. An undefined type removes the stand-in.
double platform_os_type();
void platform_set_os_type(const engine::Value& os);

// Builds the test-mode tables anew (PLATFORMTEST_OS_TAGS, its ten entries in order, and
// PLATFORMTEST_NAMES) and sets the test mode off. Runs once, early in the common start-up.
void init_platform_checks();

// The base test: with the flag honoured and a mode set, whether the operating-system type's
// mode is the current mode (a type without one never holds); otherwise whether the real system
// has that type.
bool check_on_platform(const engine::Value& os, const engine::Value& test_mode = engine::undefined);

// Xbox One or Xbox Series (types 15 and 23).
bool on_xbox(const engine::Value& test_mode = engine::undefined);
// Nintendo Switch (type 21).
bool on_switch(const engine::Value& test_mode = engine::undefined);
// iOS (type 3).
bool on_ios(const engine::Value& test_mode = engine::undefined);
// Android (type 4).
bool on_android(const engine::Value& test_mode = engine::undefined);
// PlayStation 4 (type 14).
bool on_ps4(const engine::Value& test_mode = engine::undefined);
// Google Play means Android; is_using_google_play passes on_google_play's answer on.
bool on_google_play(const engine::Value& test_mode = engine::undefined);
bool is_using_google_play(const engine::Value& test_mode = engine::undefined);
// CloudKit means iOS.
bool using_cloudkit(const engine::Value& test_mode = engine::undefined);
// Windows (unless Steam reports a Steam Deck), macOS, Linux or UWP (types 0, 1, 6, 18).
bool on_desktop(const engine::Value& test_mode = engine::undefined);
// A desktop system or a Steam Deck.
bool on_steam(const engine::Value& test_mode = engine::undefined);
// Mobile (iOS, Android) or a Steam Deck.
bool on_small_screen(const engine::Value& test_mode = engine::undefined);
// Whether Steam reports a Steam Deck; any false or zero answer (no Steam) means none.
bool on_steam_deck();
// Windows, Android or iOS (types 0, 4, 3).
bool os_has_clipboard(const engine::Value& test_mode = engine::undefined);
// Whether the real platform lets the game quit itself: a desktop or a Steam Deck.
bool os_can_exit_game();
// Switch or mobile, the test mode honoured.
bool os_has_touchscreen();
// iOS (the test mode honoured) on a display at least twice as wide as high; the display is
// asked only on iOS.
bool on_iphone_x();
// Whether the platform keeps several user profiles: a console, the test mode honoured.
bool support_multi_user_profile();

}  // namespace skirmada
