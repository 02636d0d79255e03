#pragma once
// The extension mechanism: shared libraries the engine loads, hands its interface record and
// whose exported functions the game calls like built-in functions
// (engine/platform/extension_interface.h is what an extension sees of it).
//
// Loading an extension opens its library and calls its initialiser, "YYExtensionInitialise",
// once, with the engine's record and the record's full size, before any of its functions is
// called; a library without an initialiser loads all the same. Loading the same library again
// gives the same extension and initialises nothing. Functions are bound by their export names
// and called in the extension-function form: the arguments become RValues for the call, the
// result starts undefined and the extension's answer comes back as a Value (a text it made is
// copied and freed).
//
// Maps an extension makes through the record and posts as an asynchronous event are handed,
// at the start of the next frame, to every instance as that event, their entries in
// async_load (keys in the order added); the engine frees them then. Making, filling and posting
// maps is safe from any thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/value.h"
#include "engine/platform/extension_interface.h"

namespace engine {

// One bound function: its export and the number of arguments the extension declares for it.
struct ExtensionCall {
  ExtensionFunction function = nullptr;
  int arguments = 0;
  explicit operator bool() const noexcept { return function != nullptr; }
};

// Loads the library at this path (a bare name is looked for on the library path) and gives the
// extension's number; -1 when it cannot be opened.
int extension_load(const std::string& path);
// The export of that name of a loaded extension, taking that many arguments; empty when the
// extension or the export is absent.
ExtensionCall extension_function(int extension, const char* name, int arguments);
// Calls the function with the given arguments, then undefined up to its declared count, and
// gives its result (undefined when it writes none). More arguments than declared raise the
// engine's error.
Value extension_call(const ExtensionCall& call, Args args = {});
Value extension_call(const ExtensionCall& call, std::initializer_list<Value> args);

namespace detail {
// An extension whose exports a resolver gives (name to address, nullptr when absent) in place of
// a library: tests use it. Its initialiser, if it resolves one, is called at once.
int extension_from_resolver(std::function<void*(const char* name)> resolver);
// Forgets the extension (closing its library); its number is not given again.
void extension_unload(int extension);
// The record the engine hands its extensions and the size it gives with it (800 bytes).
const YYRunnerInterface& extension_runner_interface();
uint64_t extension_runner_interface_size();
// Hands the events extensions have posted to the asynchronous queue; called by the frame.
void extension_dispatch();
// Drops the maps extensions have made and the events they have posted but not yet handed on.
void extension_reset();
}  // namespace detail

}  // namespace engine
