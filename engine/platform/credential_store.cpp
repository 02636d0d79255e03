#include "engine/platform/credential_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/hash.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"

namespace engine {

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

bool name_allowed(std::string_view name) {
  return !name.empty() && name.find_first_of("\t\r\n") == std::string_view::npos;
}

Entries read_entries() {
  Entries entries;
  auto bytes = file_read_all(credential_store_path());
  if (!bytes) return entries;
  std::string text(bytes->begin(), bytes->end());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    const auto secret = base64_decode_bytes(std::string_view(line).substr(tab + 1));
    entries.emplace_back(line.substr(0, tab), std::string(secret.begin(), secret.end()));
  }
  return entries;
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool write_entries(const Entries& entries) {
  std::string text;
  for (const auto& [name, secret] : entries) {
    text +=
        name + "\t" +
        base64_encode_bytes(Bytes(reinterpret_cast<const uint8_t*>(secret.data()), secret.size())) +
        "\n";
  }
  const std::filesystem::path target(credential_store_path());
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  static std::atomic<int> counter{0};
  const std::string temp =
      target.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    show_debug_message("The credential store could not be written.");
  }
  return ok;
}

}  // namespace

std::string credential_store_path() {
  if (const char* path = std::getenv("SKIRMADA_CREDENTIALS"); path && *path) return path;
  return game_save_id() + ".credentials";
}

bool credential_store_set(StrArg name, StrArg secret) {
  if (!name_allowed(name.view())) return false;
  Entries entries = read_entries();
  bool found = false;
  for (auto& entry : entries) {
    if (entry.first == name.view()) {
      if (entry.second == secret.view()) return true;
      entry.second = std::string(secret.view());
      found = true;
    }
  }
  if (!found) entries.emplace_back(std::string(name.view()), std::string(secret.view()));
  return write_entries(entries);
}

bool credential_store_set_group(StrArg prefix_arg,
                                const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string_view prefix = prefix_arg.view();
  auto in_group = [prefix](std::string_view name) {
    return name.substr(0, prefix.size()) == prefix;
  };
  // The wanted entries by name, a later pair of the same name replacing an earlier one.
  std::unordered_map<std::string_view, size_t> wanted;
  wanted.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = entries[i].first;
    if (name_allowed(name) && in_group(name)) wanted[name] = i;
  }
  const Entries before = read_entries();
  Entries after;
  after.reserve(before.size() + wanted.size());
  std::unordered_set<std::string_view> placed;
  for (const auto& [name, secret] : before) {
    if (!in_group(name)) {
      after.emplace_back(name, secret);
      continue;
    }
    auto it = wanted.find(name);
    if (it == wanted.end() || !placed.insert(it->first).second) continue;
    after.emplace_back(name, entries[it->second].second);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    auto it = wanted.find(entries[i].first);
    if (it == wanted.end() || it->second != i || placed.contains(it->first)) continue;
    after.push_back(entries[i]);
  }
  if (after == before) return true;
  return write_entries(after);
}

std::optional<std::string> credential_store_get(StrArg name) {
  for (auto& [n, secret] : read_entries()) {
    if (n == name.view()) return secret;
  }
  return std::nullopt;
}

std::unordered_map<std::string, std::string> credential_store_get_group(StrArg prefix) {
  std::unordered_map<std::string, std::string> out;
  for (auto& [name, secret] : read_entries()) {
    if (name.starts_with(prefix.view())) out.emplace(name, std::move(secret));
  }
  return out;
}

bool credential_store_remove(StrArg name) {
  Entries entries = read_entries();
  const size_t before = entries.size();
  std::erase_if(entries, [&](const auto& e) { return e.first == name.view(); });
  if (entries.size() == before) return false;
  return write_entries(entries);
}

std::vector<std::string> credential_store_names() {
  std::vector<std::string> names;
  for (auto& [n, secret] : read_entries()) names.push_back(n);
  return names;
}

}  // namespace engine
