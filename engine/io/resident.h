#pragma once

#include <cstddef>

namespace engine {

// Gives back the memory that the start-up made resident and the frames to come may not need:
// the pages of every loaded program file's code and read-only data are dropped from the
// process (the ones still used come back from the file cache at their next use, as a minor
// fault), and the allocator returns its free pages to the system. Returns the bytes of address
// range dropped.
std::size_t resident_release_startup_pages();

// Drops the pages of a private file mapping's range [from, from + bytes) from the process, if
// every one of them is still the file's (none written since it was mapped, such as a relocated
// table or a debugger's breakpoint, and none swapped out), so that no byte the program reads
// changes. The range is shrunk to whole pages. Returns the bytes dropped: 0 when the range held
// a page of the process's own or could not be checked.
std::size_t resident_drop_if_clean(const void* from, std::size_t bytes);

}  // namespace engine
