#pragma once

#include <cstddef>

namespace engine {

// Gives back the memory that the start-up made resident and the frames to come may not need:
// the pages of every loaded program file's code and read-only data are dropped from the
// process (the ones still used come back from the file cache at their next use, as a minor
// fault), and the allocator returns its free pages to the system. Contents never change: only
// segments that the program cannot write are dropped, never one of an object that patches its
// own code, and nothing is dropped while a debugger is attached (its breakpoints live in those
// pages). Returns the bytes of address range handed back, 0 when nothing was.
std::size_t resident_release_startup_pages();

}  // namespace engine
