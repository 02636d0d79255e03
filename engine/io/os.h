#pragma once
// What the operating system tells the game beyond environment.h: the information map, the
// paused state, the network, power saving, and opening web addresses in the browser.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

struct ifaddrs;

namespace engine {

// A new ds_map (the caller destroys it) of what Linux tells about the system: "os_name",
// "os_id", "os_version_id" (from /etc/os-release, when it names them), "kernel_name",
// "kernel_release", "kernel_version", "machine", "cpu_count", "physical_memory" (bytes),
// "is_debugging" (a debugger is attached), "desktop" and "session_type" (from the desktop
// session's variables, when set), and "video_driver" while SDL's video runs. Nothing that
// names the machine or its user.
double os_get_info();

// True while the system has sent the game to the background (mobile systems); a desktop
// window never is.
bool os_is_paused();

// Whether a network interface other than loopback is up and running with an address. A
// desktop never dials up, so attempt_connection changes nothing.
bool os_is_network_connected(bool attempt_connection = false);

// false keeps the screen from blanking while the game runs (SDL's screen saver inhibition
// once SDL's video runs, applied when it starts too); true lets it blank again.
void os_powersave_enable(bool enable);
bool os_powersave_enabled();

// Opens an http:// or https:// address in the system's browser (xdg-open, started without a
// shell and not waited for). Any other address, or one holding spaces or control characters,
// is refused. Returns whether the browser was asked to open it.
bool url_open(StrArg url);

// Replaces the launcher that url_open hands the argument vector to (tests); an empty function
// restores xdg-open.
void url_open_set_launcher(std::function<bool(const std::vector<std::string>& argv)> launcher);

namespace detail {
// Stands in the answer of os_is_network_connected for tests (loopback counts as no network, so
// a client that asks before it talks to a loopback server needs it); nullopt restores the
// system's answer. engine_reset keeps it.
void os_set_network_stand_in(std::optional<bool> connected);
// Set by the platform when the system sends the game to the background or brings it back.
void os_set_paused(bool paused);
// Whether an address is one url_open opens.
bool url_open_allowed(std::string_view url);
// Whether the interface list holds one that is up, running, not loopback and has an IPv4 or
// IPv6 address.
bool network_connected(const ifaddrs* list);
// Applies the power-save choice to SDL's screen saver, when SDL's video runs.
void os_apply_powersave();
}  // namespace detail

}  // namespace engine
