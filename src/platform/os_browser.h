#pragma once
// Whether the real platform can open a web browser.

namespace skirmada {

// True on a desktop system (Windows unless on a Steam Deck, macOS, Linux, UWP) or a mobile one
// (iOS, Android); the platform test mode is not honoured.
bool os_has_browser();

}  // namespace skirmada
