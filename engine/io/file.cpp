/*
 * Reads and writes files in two folders, a save area that takes writes and an included area that
 * serves as a fallback for reading. Names become paths mainly through file_resolve, which refuses
 * those leading outside, and new contents go to disk through file_write_atomic, so a reader finds
 * the old file or the new one. Text files live in memory behind numeric handles, and a written one
 * reaches the disk when it is closed. Areas, open text files and the folder search are
 * process-wide, each behind its own mutex.
 */
#include "engine/io/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/buffer.h"
#include "engine/core/handle.h"
#include "engine/io/environment.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

struct Areas {
  std::mutex mutex;
  std::string save;      // normalized, no trailing separator; empty until first use
  std::string included;  // likewise
  std::function<bool(const std::string&)> fault;
};

Areas& areas() {
  static Areas* a = new Areas();  // lives as long as the program: workers may still use it
  return *a;
}

// Roots and resolved paths both pass through here, which lets them be compared as plain strings.
// lexically_normal keeps a trailing separator, so "/s/a/../b/" becomes "/s/b/" and then "/s/b"; a
// lone "/" is left as it is.
std::string normalize(const fs::path& p) {
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string default_save_area() {
  std::string home = environment_get_variable("SKIRMADA_HOME");
  if (!home.empty()) return home;
  std::string xdg = environment_get_variable("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg + "/skirmada";
  std::string user_home = environment_get_variable("HOME");
  if (user_home.empty()) user_home = ".";
  return user_home + "/.local/share/skirmada";
}

std::string default_included_area() {
  std::string env = environment_get_variable("SKIRMADA_ASSETS");
  if (!env.empty()) return env;
  // The assets folder of the source tree, found upward from the program (build/<preset>/src).
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    // Five levels at most: for /p/build/debug/src/game the folders src, debug and build are tried,
    // then /p, where /p/assets is found on the fourth pass. The root folder is its own parent,
    // which ends the climb early.
    for (int i = 0; i < 5 && !dir.empty(); ++i) {
      if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return (fs::current_path(ec) / "assets").string();
}

// The area mutex is not recursive, so callers must not hold it here. The root is settled at first
// use, and later changes to the environment have no effect until file_set_save_area resets it.
std::string save_root() {
  Areas& a = areas();
  std::lock_guard lock(a.mutex);
  if (a.save.empty()) a.save = normalize(fs::absolute(default_save_area()));
  return a.save;
}

std::string included_root() {
  Areas& a = areas();
  std::lock_guard lock(a.mutex);
  if (a.included.empty()) a.included = normalize(fs::absolute(default_included_area()));
  return a.included;
}

// The character after the root has to be a separator, otherwise "/data/save-old" would count as
// inside "/data/save". The root "/" already ends in one and is let through separately.
bool inside(const std::string& path, const std::string& root) {
  if (path == root) return true;
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
         (root == "/" || path[root.size()] == '/');
}

bool refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// Where a name leads within a root: the normalized path, if it stays inside the root.
std::optional<std::string> within(std::string_view name, const std::string& root) {
  // With the root /s, "a/../b" ends as /s/b, while "../b" ends as /b and is refused. The test
  // works on the text of the path, so the file need not exist yet.
  fs::path p(std::string{name});
  std::string full = p.is_absolute() ? normalize(p) : normalize(fs::path(root) / p);
  if (!inside(full, root)) return std::nullopt;
  return full;
}

// Whether a name has a "." folder or file part ("." itself, "a/.", "./a"): such a name stands
// for a folder, never for a file of its own, and is refused rather than resolved.
bool has_dot_part(std::string_view name) {
  // Parts are compared whole, so ".cfg" and ".." pass; ".." is left for within to judge after
  // normalizing.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == ".") return true;
    start = end + 1;
  }
  return false;
}

// An area's root given by its full path (game_save_id(), working_directory()): folder queries
// may name it, although file_resolve refuses it as a file name.
std::optional<std::string> area_root_named(std::string_view name) {
  fs::path p(std::string{name});
  if (!p.is_absolute() || has_dot_part(name)) return std::nullopt;
  std::string full = normalize(p);
  if (full == save_root() || full == included_root()) return full;
  return std::nullopt;
}

void report(const char* fn, std::string_view name, const std::string& why) {
  show_debug_message(
      Value(std::string(fn) + " :: file name \"" + std::string(name) + "\" refused: " + why));
}

std::optional<std::string> resolve_for(const char* fn, std::string_view name, bool for_write) {
  std::string why;
  auto path = file_resolve(name, for_write, &why);
  if (!path) report(fn, name, why);
  return path;
}

bool fault_at(const char* stage) {
  Areas& a = areas();
  // Copied out and called without the lock, because a hook that used a file function would
  // otherwise block on the area mutex.
  std::function<bool(const std::string&)> f;
  {
    std::lock_guard lock(a.mutex);
    f = a.fault;
  }
  return f && f(stage);
}

// Together with the process id this keeps two threads writing the same path from sharing a
// temporary file.
std::atomic<uint64_t> temp_counter{0};

// The temporary file of an atomic write to `path`, by this process.
std::string temporary_name(const std::string& path) {
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(temp_counter++);
}

// Digits only, no leading zero (as std::to_string writes a number), at most `max`.
std::optional<uint64_t> whole_number(std::string_view digits, uint64_t max) {
  // Nineteen digits stay below the limit of uint64_t, so the loop can't overflow. The leading-zero
  // test turns away names such as "x.tmp.007.1", which temporary_name doesn't produce.
  if (digits.empty() || digits.size() > 19 || (digits.size() > 1 && digits[0] == '0')) {
    return std::nullopt;
  }
  uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > max) return std::nullopt;
  return n;
}

// The writing process of a file named as temporary_name names it (NAME.tmp.<pid>.<n>, NAME not
// empty), or nullopt for any other name.
std::optional<pid_t> temporary_writer(std::string_view file_name) {
  // Works from the end: in "save.dat.tmp.412.7" the last dot is at 16 and the one before it at 12,
  // the four characters from 8 are ".tmp", and the digits between the dots give process 412.
  size_t last = file_name.rfind('.');
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  size_t before = file_name.rfind('.', last - 1);
  if (before == std::string_view::npos) return std::nullopt;
  constexpr std::string_view tag = ".tmp";
  if (before <= tag.size() || file_name.substr(before - tag.size(), tag.size()) != tag) {
    return std::nullopt;
  }
  auto pid = whole_number(file_name.substr(before + 1, last - before - 1), INT_MAX);
  // Process 0 is refused because kill takes it as the caller's own process group, so it would look
  // alive.
  if (!pid || *pid == 0) return std::nullopt;
  if (!whole_number(file_name.substr(last + 1), UINT64_MAX)) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

bool process_running(pid_t pid) {
  if (pid == ::getpid()) return true;
  return ::kill(pid, 0) == 0 || errno == EPERM;  // EPERM: it runs, as another user
}

bool write_all(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    // write may take fewer bytes than asked, so the loop moves on by what was taken; a call
    // interrupted by a signal is simply repeated.
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Text files.
struct TextFile {
  bool writing = false;
  std::string path;  // where a written file goes on close
  std::string text;
  size_t pos = 0;
};

struct TextFiles {
  std::mutex mutex;
  HandleRegistry<TextFile> open;
};

// The handle a file argument names; -1 (none) for a negative or non-finite one.
int64_t text_handle(double file) {
  // Below 2^53 whole doubles are exact and the cast is in range. NaN fails the comparison and
  // becomes -1.
  return file >= 0 && file < 9007199254740992.0 ? static_cast<int64_t>(file) : -1;
}

TextFiles& text_files() {
  static TextFiles t;
  return t;
}

double open_text(TextFile f) {
  TextFiles& t = text_files();
  std::lock_guard lock(t.mutex);
  return static_cast<double>(t.open.create(std::move(f)));
}

// Runs f on the open file while holding the mutex, since another thread could otherwise close it
// and free the object. f must not open or close text files, which would lock the same mutex again.
// A handle that isn't open gives the empty value of f's result type, such as "" or 0.
template <class F>
auto with_text(double file, F&& f) -> decltype(f(std::declval<TextFile&>())) {
  TextFiles& t = text_files();
  std::lock_guard lock(t.mutex);
  TextFile* open = t.open.find(text_handle(file));
  using R = decltype(f(std::declval<TextFile&>()));
  if (!open) {
    if constexpr (std::is_void_v<R>) {
      return;
    } else {
      return R{};
    }
  }
  return f(*open);
}

// End of the current line without its break: in "ab\r\ncd" the line feed is at 3 and the carriage
// return before it moves the end to 2. The e > f.pos test keeps the end from falling behind the
// read position.
size_t line_end(const TextFile& f) {
  size_t e = f.text.find('\n', f.pos);
  if (e == std::string::npos) e = f.text.size();
  if (e > f.pos && f.text[e - 1] == '\r') --e;
  return e;
}

// The state of file_find_first / file_find_next.
struct Finder {
  std::mutex mutex;
  // There is one search for the whole program: a new file_find_first replaces the names a running
  // search still had.
  std::vector<std::string> names;
  size_t next = 0;
};

Finder& finder() {
  static Finder f;
  return f;
}

bool matches(std::string_view pattern, std::string_view name) {
  // Glob with * and ?, iteratively with backtracking on the last star.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // The last star takes one more character and matching restarts behind it. For "a*c" on
      // "abcbc" the first c matches too early, so mark advances from 2 to 4 and the final c
      // completes the match.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A byte count or offset from an engine number: 0 for anything not above 0 (NaN included),
// at most `max`. (Casting a NaN, an infinity or a huge number to size_t is undefined.)
size_t clamp_count(double v, size_t max) {
  if (!(v > 0)) return 0;
  if (v >= static_cast<double>(max)) return max;
  return static_cast<size_t>(v);
}

}  // namespace

std::string game_save_id() {
  std::string root = save_root();
  std::error_code ec;
  fs::create_directories(root, ec);
  return root + "/";
}

std::string working_directory() { return included_root() + "/"; }

std::string included_file_get_path(StrArg name) {
  return working_directory() + std::string(name.view());
}

// Takes effect for names resolved from now on; a text file already open for writing keeps the path
// it was given.
void file_set_save_area(const std::string& path) {
  Areas& a = areas();
  std::lock_guard lock(a.mutex);
  a.save = path.empty() ? std::string() : normalize(fs::absolute(path));
}

void file_set_included_area(const std::string& path) {
  Areas& a = areas();
  std::lock_guard lock(a.mutex);
  a.included = path.empty() ? std::string() : normalize(fs::absolute(path));
}

std::optional<std::string> file_resolve(std::string_view name, bool for_write, std::string* why) {
  if (name.empty()) return refuse(why, "the name is empty"), std::nullopt;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) {
      return refuse(why, "the name holds a control character"), std::nullopt;
    }
  }
  if (has_dot_part(name)) return refuse(why, "the name has a \".\" part"), std::nullopt;
  std::string save = save_root();
  std::string included = included_root();
  // A name that comes back to an area's root ("a/..", the area's own path) names the folder,
  // not a file in it: writing there would put the temporary file beside the area.
  auto root = [&](const std::optional<std::string>& path) {
    return path && (*path == save || *path == included);
  };
  auto in_save = within(name, save);
  if (for_write) {
    if (!in_save) return refuse(why, "it leads outside the game folder"), std::nullopt;
    if (root(in_save)) return refuse(why, "it names the game folder itself"), std::nullopt;
    return in_save;
  }
  std::error_code ec;
  std::optional<std::string> found;
  // A save-area copy wins over an included file of the same name. If there is none, the included
  // path is returned, existing or not, unless the name can't lead into that area, as with an
  // absolute path in the save area.
  if (in_save && (fs::exists(*in_save, ec) || !within(name, included))) {
    found = in_save;
  } else if (auto in_included = within(name, included)) {
    found = in_included;
  } else {
    found = in_save;
  }
  if (!found) return refuse(why, "it leads outside the game's folders"), std::nullopt;
  if (root(found)) return refuse(why, "it names a game folder itself"), std::nullopt;
  return found;
}

void file_set_write_fault(std::function<bool(const std::string& stage)> fault) {
  Areas& a = areas();
  std::lock_guard lock(a.mutex);
  a.fault = std::move(fault);
}

// Writes a temporary file beside the target, flushes it, then renames it over the target. Staying
// in one folder lets rename replace the name in a single step, so a failure at an earlier stage
// leaves the old file as it was.
bool file_write_atomic(const std::string& path, const void* data, size_t size) {
  fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string temp = temporary_name(path);
  if (fault_at("write")) return false;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write_all(fd, static_cast<const uint8_t*>(data), size);
  if (ok && fault_at("flush")) ok = false;
  // The data must be on disk before the rename; otherwise a crash could leave the new name on a
  // file whose contents were not written.
  if (ok && ::fsync(fd) != 0) ok = false;
  // close can report a late write error, so its result counts too, and it runs even after a
  // failure so the descriptor is released.
  if (::close(fd) != 0) ok = false;
  if (ok && fault_at("rename")) ok = false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Deletes files named like temporaries whose writer has ended. This process counts as running, so
// its own unfinished writes stay, and so does a file whose process id now belongs to another
// process.
double file_remove_stale_temporaries() {
  std::vector<std::string> roots = {save_root()};
  const std::string included = included_root();
  if (included != roots[0] && ::access(included.c_str(), W_OK) == 0) roots.push_back(included);
  size_t removed = 0;
  for (const std::string& root : roots) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code entry_ec;
      // symlink_status doesn't follow links, so a link named like a temporary is left alone.
      if (it->symlink_status(entry_ec).type() != fs::file_type::regular) continue;
      auto writer = temporary_writer(it->path().filename().string());
      if (writer && !process_running(*writer) && fs::remove(it->path(), entry_ec)) ++removed;
    }
  }
  if (removed > 0) {
    show_debug_message(
        Value("file_remove_stale_temporaries :: temporary files of unfinished writes "
              "removed: " +
              std::to_string(removed)));
  }
  return static_cast<double>(removed);
}

// nullopt means missing, not a regular file or unreadable; an empty file gives an empty vector, so
// callers must test the optional and not the size.
std::optional<std::vector<uint8_t>> file_read_all(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool file_exists(StrArg name) {
  auto path = resolve_for("file_exists", name, false);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

bool file_delete(StrArg name) {
  auto path = resolve_for("file_delete", name, true);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec) && fs::remove(*path, ec);
}

bool file_rename(StrArg from, StrArg to) {
  auto a = resolve_for("file_rename", from, true);
  auto b = resolve_for("file_rename", to, true);
  std::error_code ec;
  // rename would replace an existing target without notice, so that case is turned away first.
  if (!a || !b || !fs::is_regular_file(*a, ec) || fs::exists(*b, ec)) return false;
  if (fs::path(*b).has_parent_path()) fs::create_directories(fs::path(*b).parent_path(), ec);
  return ::rename(a->c_str(), b->c_str()) == 0;
}

// The source may be an included file, while the copy lands in the save area. The contents pass
// through memory, and the atomic write keeps a failed copy from leaving a partial target.
bool file_copy(StrArg from, StrArg to) {
  auto a = resolve_for("file_copy", from, false);
  auto b = resolve_for("file_copy", to, true);
  if (!a || !b) return false;
  auto bytes = file_read_all(*a);
  return bytes && file_write_atomic(*b, bytes->data(), bytes->size());
}

bool directory_exists(StrArg name) {
  auto path = area_root_named(name);
  if (!path) path = resolve_for("directory_exists", name, false);
  std::error_code ec;
  return path && fs::is_directory(*path, ec);
}

bool directory_create(StrArg name) {
  auto path = resolve_for("directory_create", name, true);
  std::error_code ec;
  if (!path) return false;
  fs::create_directories(*path, ec);
  return fs::is_directory(*path, ec);
}

// Removes the folder with its contents. An error part way returns false, with some entries
// possibly gone already.
bool directory_destroy(StrArg name) {
  auto path = resolve_for("directory_destroy", name, true);
  std::error_code ec;
  // The save area itself is never removed.
  if (!path || *path == save_root() || !fs::is_directory(*path, ec)) return false;
  fs::remove_all(*path, ec);
  return !ec;
}

std::string file_find_first(StrArg mask, double attributes) {
  Finder& f = finder();
  std::string m(mask.view());
  std::string folder_part, pattern = m;
  size_t slash = m.find_last_of('/');
  if (slash != std::string::npos) {
    folder_part = m.substr(0, slash);
    pattern = m.substr(slash + 1);
  }
  std::vector<std::string> names;
  auto folder =
      folder_part.empty() ? std::optional<std::string>(save_root()) : area_root_named(folder_part);
  if (!folder) folder = resolve_for("file_find_first", folder_part, false);
  bool dirs = (static_cast<int64_t>(attributes) & static_cast<int64_t>(fa_directory)) != 0;
  std::error_code ec;
  if (folder && fs::is_directory(*folder, ec)) {
    for (const auto& entry : fs::directory_iterator(*folder, ec)) {
      std::string n = entry.path().filename().string();
      if (n.find(".tmp.") != std::string::npos) continue;  // an unfinished atomic write
      bool is_dir = entry.is_directory(ec);
      if (is_dir && !dirs) continue;
      if (matches(pattern, n)) names.push_back(n);
    }
  }
  std::sort(names.begin(), names.end());
  // Taken after the folder has been listed, so disk work doesn't hold up a thread in
  // file_find_next.
  std::lock_guard lock(f.mutex);
  f.names = std::move(names);
  f.next = 0;
  return f.next < f.names.size() ? f.names[f.next++] : std::string();
}

std::string file_find_next() {
  Finder& f = finder();
  std::lock_guard lock(f.mutex);
  return f.next < f.names.size() ? f.names[f.next++] : std::string();
}

void file_find_close() {
  Finder& f = finder();
  std::lock_guard lock(f.mutex);
  f.names.clear();
  f.next = 0;
}

double file_text_open_read(StrArg name) {
  auto path = resolve_for("file_text_open_read", name, false);
  if (!path) return -1;
  auto bytes = file_read_all(*path);
  if (!bytes) return -1;
  TextFile f;
  f.text.assign(bytes->begin(), bytes->end());
  return open_text(std::move(f));
}

double file_text_open_write(StrArg name) {
  auto path = resolve_for("file_text_open_write", name, true);
  if (!path) return -1;
  TextFile f;
  f.writing = true;
  f.path = *path;
  return open_text(std::move(f));
}

double file_text_open_append(StrArg name) {
  auto path = resolve_for("file_text_open_append", name, true);
  if (!path) return -1;
  TextFile f;
  f.writing = true;
  f.path = *path;
  // A missing file is fine and starts empty. The old text is loaded because closing replaces the
  // whole file.
  if (auto bytes = file_read_all(*path)) f.text.assign(bytes->begin(), bytes->end());
  return open_text(std::move(f));
}

double file_text_open_from_string(StrArg text) {
  TextFile f;
  f.text = std::string(text.view());
  return open_text(std::move(f));
}

void file_text_write_string(double file, StrArg text) {
  std::string_view t = text;
  with_text(file, [&](TextFile& f) {
    if (f.writing) f.text += t;
  });
}

void file_text_write_real(double file, double value) {
  std::string t = string_real(value);
  with_text(file, [&](TextFile& f) {
    if (f.writing) f.text += t;
  });
}

void file_text_writeln(double file) {
  with_text(file, [&](TextFile& f) {
    if (f.writing) f.text += '\n';
  });
}

std::string file_text_read_string(double file) {
  return with_text(file, [&](TextFile& f) -> std::string {
    if (f.writing) return {};
    // Stops in front of the line break and leaves it there, so repeated calls return "" until
    // file_text_readln moves past it.
    size_t e = line_end(f);
    std::string out = f.text.substr(f.pos, e - f.pos);
    f.pos = e;
    return out;
  });
}

double file_text_read_real(double file) {
  return with_text(file, [&](TextFile& f) -> double {
    if (f.writing) return 0;
    while (f.pos < f.text.size() && (f.text[f.pos] == ' ' || f.text[f.pos] == '\t')) ++f.pos;
    const char* start = f.text.c_str() + f.pos;
    char* end = nullptr;
    double d = std::strtod(start, &end);
    // strtod sets end to start when there is no number, so the result is 0 and the position stays
    // at that character.
    f.pos += static_cast<size_t>(end - start);
    return d;
  });
}

std::string file_text_readln(double file) {
  return with_text(file, [&](TextFile& f) -> std::string {
    if (f.writing) return {};
    // Returns the rest of the line with its line feed, so "ab\n" comes back as three characters;
    // at the end of the text it returns "".
    size_t e = f.text.find('\n', f.pos);
    e = e == std::string::npos ? f.text.size() : e + 1;
    std::string out = f.text.substr(f.pos, e - f.pos);
    f.pos = e;
    return out;
  });
}

bool file_text_eof(double file) {
  return with_text(file, [&](TextFile& f) { return f.writing || f.pos >= f.text.size(); });
}

bool file_text_eoln(double file) {
  return with_text(file, [&](TextFile& f) {
    return f.writing || f.pos >= f.text.size() || line_end(f) == f.pos;
  });
}

void file_text_close(double file) {
  // The file is taken out of the registry under the lock and written after its release, so disk
  // time doesn't hold up other text files. A second close finds nothing and returns.
  TextFile f;
  {
    TextFiles& t = text_files();
    std::lock_guard lock(t.mutex);
    std::unique_ptr<TextFile> open = t.open.take(text_handle(file));
    if (!open) return;
    f = std::move(*open);
  }
  if (f.writing && !file_write_atomic(f.path, f.text.data(), f.text.size())) {
    show_debug_message(Value("file_text_close :: could not write \"" + f.path + "\""));
  }
}

bool buffer_save(double buffer, StrArg name) { return buffer_save_ext(buffer, name.view(), 0, -1); }

bool buffer_save_ext(double buffer, StrArg name, double offset, double size) {
  auto* data = buffer_data(buffer);
  if (!data) return false;
  auto path = resolve_for("buffer_save", name, true);
  if (!path) return false;
  size_t off = clamp_count(offset, data->size());
  size_t n = data->size() - off;
  // With 10 bytes and offset 4, n is 6: a size of 20 is cut to 6, and a negative one means the
  // rest of the buffer.
  if (size >= 0) n = clamp_count(size, n);
  return file_write_atomic(*path, data->data() + off, n);
}

double buffer_load(StrArg name) {
  auto path = resolve_for("buffer_load", name, false);
  if (!path) return -1;
  auto bytes = file_read_all(*path);
  if (!bytes) return -1;
  return buffer_create_from_bytes(std::move(*bytes), buffer_grow, 1);
}

double buffer_load_ext(double buffer, StrArg name, double offset) {
  auto* data = buffer_data(buffer);
  if (!data) return -1;
  auto path = resolve_for("buffer_load_ext", name, false);
  if (!path) return -1;
  auto bytes = file_read_all(*path);
  if (!bytes) return -1;
  // One above the limit serves as the mark for an offset that is too large, which the next line
  // rejects. That test subtracts instead of adding, so it can't overflow.
  size_t off = clamp_count(offset, buffer_max_size + 1);
  if (off > buffer_max_size || bytes->size() > buffer_max_size - off) return -1;  // cannot fit
  // Loading 3 bytes at offset 6 into a 4-byte buffer grows it to 9, with bytes 4 and 5 set to 0; a
  // buffer that is large enough keeps its size and the bytes around the loaded ones.
  if (data->size() < off + bytes->size()) data->resize(off + bytes->size(), 0);
  std::copy(bytes->begin(), bytes->end(), data->begin() + static_cast<std::ptrdiff_t>(off));
  return static_cast<double>(bytes->size());
}

double file_size(StrArg name) {
  auto path = resolve_for("file_size", name, false);
  std::error_code ec;
  // -1 covers a refused name, a missing file and a folder, which keeps them distinct from an empty
  // file's 0.
  if (!path || !fs::is_regular_file(*path, ec)) return -1;
  auto n = fs::file_size(*path, ec);
  return ec ? -1 : static_cast<double>(n);
}

}  // namespace engine
