// The current user's registry, kept as a key file in the object folder: every key with its
// values, rewritten whole (through a temporary file and a rename) under a lock that the
// processes naming the folder share.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deskhook/stand_in.h"
#include "deskhook/system.h"
#include "deskhook/system_detail.h"

namespace deskhook {

namespace {

namespace fs = std::filesystem;

struct Value {
  std::u16string name;  // "" for the default value
  uint32_t type = 0;
  std::vector<uint8_t> data;
};
struct KeyEntry {
  std::u16string path;  // as first written
  std::vector<Value> values;
};
using Hive = std::vector<KeyEntry>;

struct OpenKey {
  std::u16string path;
};

struct Registry {
  std::mutex mutex;
  std::set<OpenKey*> open;
  std::vector<std::u16string> denied_keys;
  std::vector<std::u16string> denied_values;
};

Registry& registry() {
  static Registry* r = new Registry();  // lives as long as the process, like the module
  return *r;
}

bool same_text(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool listed(const std::vector<std::u16string>& list, std::u16string_view path) {
  for (const std::u16string& p : list) {
    if (same_text(p, path)) return true;
  }
  return false;
}

// --- The key file: one line per key ("K path") and per value ("V path name type data"), every
// field in hexadecimal ("-" when empty).

// Each unit of the items as `digits` hexadecimal digits; "-" for none.
template <class Items>
std::string hex_of(const Items& items, int digits) {
  if (items.empty()) return "-";
  std::string out;
  char unit[9];
  for (auto item : items) {
    std::snprintf(unit, sizeof unit, "%0*X", digits, static_cast<unsigned>(item));
    out += unit;
  }
  return out;
}
std::string hex_units(std::u16string_view text) { return hex_of(text, 4); }
std::string hex_bytes(const std::vector<uint8_t>& data) { return hex_of(data, 2); }

bool unhex(const std::string& field, int width, std::vector<uint32_t>& out) {
  out.clear();
  if (field == "-") return true;
  if (field.size() % width != 0) return false;
  for (size_t i = 0; i < field.size(); i += width) {
    out.push_back(static_cast<uint32_t>(std::stoul(field.substr(i, width), nullptr, 16)));
  }
  return true;
}

std::u16string units_of(const std::string& field) {
  std::vector<uint32_t> units;
  std::u16string out;
  if (unhex(field, 4, units)) {
    for (uint32_t u : units) out += static_cast<char16_t>(u);
  }
  return out;
}

KeyEntry* find_key(Hive& hive, std::u16string_view path) {
  for (KeyEntry& k : hive) {
    if (same_text(k.path, path)) return &k;
  }
  return nullptr;
}

std::string hive_file(const std::string& folder) { return folder + "/HKEY_CURRENT_USER"; }

Hive load(const std::string& folder) {
  Hive hive;
  std::ifstream in(hive_file(folder));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, path, name, type, data;
    fields >> kind >> path;
    if (kind == "K") {
      if (!find_key(hive, units_of(path))) hive.push_back({units_of(path), {}});
    } else if (kind == "V" && (fields >> name >> type >> data)) {
      KeyEntry* key = find_key(hive, units_of(path));
      if (!key) continue;
      std::vector<uint32_t> bytes;
      Value v{units_of(name), static_cast<uint32_t>(std::stoul(type)), {}};
      if (unhex(data, 2, bytes)) v.data.assign(bytes.begin(), bytes.end());
      key->values.push_back(std::move(v));
    }
  }
  return hive;
}

bool save(const std::string& folder, const Hive& hive) {
  const std::string file = hive_file(folder), temporary = file + ".writing";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const KeyEntry& k : hive) {
      out << "K " << hex_units(k.path) << "\n";
      for (const Value& v : k.values) {
        out << "V " << hex_units(k.path) << " " << hex_units(v.name) << " " << v.type << " "
            << hex_bytes(v.data) << "\n";
      }
    }
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  return !ec;
}

// The registry's folder and its lock, held while it lives (shared to read, alone to write).
class HiveLock {
 public:
  HiveLock(const std::string& root, bool write) : folder_(root + "/registry") {
    std::error_code ec;
    if (write) fs::create_directories(folder_, ec);
    fd_ = ::open((folder_ + "/.lock").c_str(), (write ? O_CREAT : 0) | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, write ? LOCK_EX : LOCK_SH);
  }
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool held() const { return fd_ >= 0; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  int fd_ = -1;
};

// The components of a key path; false for an empty path or an empty component.
bool split_path(std::u16string_view path, std::vector<std::u16string>& parts) {
  parts.clear();
  size_t start = 0;
  while (true) {
    const size_t end = path.find(u'\\', start);
    const std::u16string_view part = path.substr(
        start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    if (part.empty()) return false;
    parts.emplace_back(part);
    if (end == std::u16string_view::npos) return true;
    start = end + 1;
  }
}

OpenKey* open_key(system::Key key) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto* k = static_cast<OpenKey*>(key);
  return r.open.count(k) ? k : nullptr;
}

}  // namespace

namespace system {

namespace detail {

void reset_registry_denials() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.denied_keys.clear();
  r.denied_values.clear();
}

}  // namespace detail

int32_t reg_create_key_ex(Key root, const char16_t* subkey, uint32_t, uint32_t, Key* result) {
  if (!result || !subkey) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (root != HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> parts;
  if (!split_path(subkey, parts)) return ERROR_INVALID_PARAMETER;
  const std::string folder = detail::object_folder();
  if (folder.empty()) return ERROR_FILE_NOT_FOUND;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (listed(r.denied_keys, subkey)) return ERROR_ACCESS_DENIED;
  }
  HiveLock lock(folder, true);
  if (!lock.held()) return ERROR_ACCESS_DENIED;
  Hive hive = load(lock.folder());
  std::u16string path;
  for (const std::u16string& part : parts) {
    path += (path.empty() ? u"" : u"\\") + part;
    if (!find_key(hive, path)) hive.push_back({path, {}});
  }
  if (!save(lock.folder(), hive)) return ERROR_ACCESS_DENIED;
  auto* key = new OpenKey{find_key(hive, subkey)->path};
  Registry& r = registry();
  std::lock_guard opened(r.mutex);
  r.open.insert(key);
  *result = key;
  return ERROR_SUCCESS;
}

int32_t reg_set_value_ex(Key key, const char16_t* name, uint32_t type, const uint8_t* data,
                         uint32_t size) {
  OpenKey* k = open_key(key);
  if (!k || (!data && size > 0)) return ERROR_INVALID_HANDLE;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (listed(r.denied_values, k->path)) return ERROR_ACCESS_DENIED;
  }
  const std::string folder = detail::object_folder();
  if (folder.empty()) return ERROR_FILE_NOT_FOUND;
  HiveLock lock(folder, true);
  if (!lock.held()) return ERROR_ACCESS_DENIED;
  Hive hive = load(lock.folder());
  KeyEntry* entry = find_key(hive, k->path);
  if (!entry) {
    hive.push_back({k->path, {}});
    entry = &hive.back();
  }
  const std::u16string value_name = name ? name : u"";
  Value v{value_name, type, std::vector<uint8_t>(data, data + size)};
  bool replaced = false;
  for (Value& old : entry->values) {
    if (same_text(old.name, value_name)) {
      old = v;
      replaced = true;
    }
  }
  if (!replaced) entry->values.push_back(std::move(v));
  return save(lock.folder(), hive) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

int32_t reg_close_key(Key key) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto* k = static_cast<OpenKey*>(key);
  if (!r.open.erase(k)) return ERROR_INVALID_HANDLE;
  delete k;
  return ERROR_SUCCESS;
}

}  // namespace system

namespace stand_in {

bool registry_value(system::Key root, const std::u16string& path, const std::u16string& name,
                    RegistryValue* value) {
  const std::string folder = system::detail::object_folder();
  if (root != system::HKEY_CURRENT_USER || folder.empty()) return false;
  HiveLock lock(folder, false);
  Hive hive = load(lock.folder());
  const KeyEntry* key = find_key(hive, path);
  if (!key) return false;
  for (const Value& v : key->values) {
    if (!same_text(v.name, name)) continue;
    if (value) *value = {v.type, v.data};
    return true;
  }
  return false;
}

bool registry_key_exists(system::Key root, const std::u16string& path) {
  const std::string folder = system::detail::object_folder();
  if (root != system::HKEY_CURRENT_USER || folder.empty()) return false;
  HiveLock lock(folder, false);
  Hive hive = load(lock.folder());
  return find_key(hive, path) != nullptr;
}

void deny_registry_key(const std::u16string& path) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.denied_keys.push_back(path);
}

void deny_registry_values(const std::u16string& path) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.denied_values.push_back(path);
}

int open_registry_keys() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return static_cast<int>(r.open.size());
}

}  // namespace stand_in

}  // namespace deskhook
