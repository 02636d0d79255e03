#pragma once
// What the units of the system layer share: the calling thread's last error, the folder that
// keeps named objects and the registry, file names for object names, and UTF-8 and UTF-16.

#include <cstdint>
#include <string>
#include <string_view>

namespace deskhook::system::detail {

uint32_t last_error();
void set_last_error(uint32_t code);

// The object folder, "" for none.
std::string object_folder();
// A file name for an object name: its ASCII letters, digits and "_.-" as they are, every other
// unit as "%" and four hexadecimal digits; a name longer than 80 characters so written is cut
// to 60 and ended by "~" and a hash of the whole name.
std::string file_name(std::u16string_view name);

// UTF-16 to UTF-8 and back, each malformed sequence or lone surrogate as U+FFFD.
std::string to_utf8(std::u16string_view text);
std::u16string to_utf16(std::string_view text);

// Forgets which registry keys are denied.
void reset_registry_denials();

}  // namespace deskhook::system::detail
