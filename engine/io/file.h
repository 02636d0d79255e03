#pragma once
// Files: the save area, the included files, and the engine's synchronous file built-ins.
//
// Two areas. The save area (game_save_id) is the per-user game folder: $SKIRMADA_HOME, else
// $XDG_DATA_HOME/skirmada, else ~/.local/share/skirmada; it is created on first use and every
// relative name written resolves there. The included files (working_directory) are the game's
// read-only data files under assets/; a relative name that is read and is not in the save area
// is looked up there too.
//
// Every name is checked before use: a name with a NUL or control character, a "." part (".",
// "a/.", "./a"), one that leads outside both areas (through "..", or an absolute path elsewhere)
// or one that comes back to an area's root ("a/..", the area's own path) is refused: the call
// fails with its failure value and the reason goes to the debug output. Nothing is written.
// directory_exists and the folder of file_find_first still accept an area's root by its full
// path (game_save_id() + "*.json").
//
// Every write is atomic: the bytes go to a temporary file in the same folder, are flushed to the
// disk, and the temporary file is renamed over the target. A crash or a failed write leaves the
// old file whole.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace engine {

// The save area, ending in "/".
std::string game_save_id();
// The included files' folder, ending in "/".
std::string working_directory();
// working_directory + name.
std::string included_file_get_path(StrArg name);
// Moves the save area (tests, and the command line); an empty path restores the default.
void file_set_save_area(const std::string& path);
void file_set_included_area(const std::string& path);

// The full path a name stands for: for writing always in the save area (or an absolute path
// inside one of the areas), for reading the save area first and then the included files.
// nullopt when the name is refused; `why` then says why.
std::optional<std::string> file_resolve(std::string_view name, bool for_write,
                                        std::string* why = nullptr);

// Writes bytes atomically to a full path, creating missing folders. False on failure (the old
// file, if any, is untouched).
bool file_write_atomic(const std::string& path, const void* data, size_t size);
// Removes what atomic writes of processes that no longer run left behind: the temporary files
// (NAME.tmp.<pid>.<n>, NAME not empty) in the save area and, when it can be written, the
// included files' folder, in every folder below them. A file whose process still runs stays,
// and so does every file named otherwise. Run once at start-up, before anything writes. The
// number of files removed.
double file_remove_stale_temporaries();
// Reads a whole file at a full path.
std::optional<std::vector<uint8_t>> file_read_all(const std::string& path);

// A test hook that makes atomic writes fail at a stage: "write" (before any byte), "flush"
// (after the bytes, before the flush) or "rename" (after the flush, before the rename).
// Returning true makes the write fail there. An empty function removes the hook.
void file_set_write_fault(std::function<bool(const std::string& stage)> fault);

bool file_exists(StrArg name);
bool file_delete(StrArg name);
bool file_rename(StrArg from, StrArg to);
bool file_copy(StrArg from, StrArg to);
bool directory_exists(StrArg name);
bool directory_create(StrArg name);
bool directory_destroy(StrArg name);

// Attributes for file_find_first.
inline constexpr double fa_none = 0;
inline constexpr double fa_readonly = 1;
inline constexpr double fa_hidden = 2;
inline constexpr double fa_sysfile = 4;
inline constexpr double fa_volumeid = 8;
inline constexpr double fa_directory = 16;
inline constexpr double fa_archive = 32;
// The first name matching a mask ("folder/*.json", with * and ? in the last part), or "".
// Directories are included only with fa_directory. Names come sorted.
std::string file_find_first(StrArg mask, double attributes);
std::string file_find_next();
void file_find_close();

// Text files by numeric id (-1 when the file cannot be opened). Writing and appending collect
// the text and write it atomically on close.
double file_text_open_read(StrArg name);
double file_text_open_write(StrArg name);
double file_text_open_append(StrArg name);
double file_text_open_from_string(StrArg text);
void file_text_write_string(double file, StrArg text);
void file_text_write_real(double file, double value);
void file_text_writeln(double file);
// From the current position to the end of the line, without the line break.
std::string file_text_read_string(double file);
double file_text_read_real(double file);
// Skips the rest of the line and the line break; returns the skipped text with the break.
std::string file_text_readln(double file);
bool file_text_eof(double file);
bool file_text_eoln(double file);
void file_text_close(double file);

// Whole buffers to and from files. buffer_load gives a new buffer (buffer_grow) or -1.
bool buffer_save(double buffer, StrArg name);
bool buffer_save_ext(double buffer, StrArg name, double offset, double size);
double buffer_load(StrArg name);
// Loads a file into an existing buffer at an offset (the buffer grows if it must); the number
// of bytes read, or -1.
double buffer_load_ext(double buffer, StrArg name, double offset);

// Reads the size of a file in bytes, or -1.
double file_size(StrArg name);

}  // namespace engine
