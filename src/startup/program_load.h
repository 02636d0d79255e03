#pragma once
// What the script files settle when the program loads, before the first room: the units whose
// start-up statements do more than define functions and set constant globals. The echo switch and
// the headless switch from the command line, the exception handler of the editor's debugger, the
// UI registry, the runtime version and the glyph page size of the fonts added from then on.
//
// main runs it once, before the registration table; the tests' launch of the game runs it too, so
// that a launched game starts as the program does.

namespace skirmada {

void program_load();

}  // namespace skirmada
