#include "engine/io/resident.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

std::uintptr_t page_size() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }

// Whether every page of [from, to) is either not in the process or mapped from the file: the
// process's page map says so for each page without walking anything else.
bool only_file_pages(int map, std::uintptr_t from, std::uintptr_t to) {
  constexpr std::uint64_t kPresent = 1ull << 63, kSwapped = 1ull << 62, kFilePage = 1ull << 61;
  const std::uintptr_t page = page_size();
  std::array<std::uint64_t, 512> entries;
  bool clean = true;
  for (std::uintptr_t at = from; clean && at < to;) {
    const std::size_t n = std::min<std::size_t>(entries.size(), (to - at) / page);
    const auto want = static_cast<ssize_t>(n * sizeof(std::uint64_t));
    if (pread(map, entries.data(), n * sizeof(std::uint64_t),
              static_cast<off_t>(at / page * sizeof(std::uint64_t))) != want) {
      clean = false;
      break;
    }
    for (std::size_t k = 0; k < n && clean; ++k) {
      const std::uint64_t e = entries[k];
      clean = !(e & kSwapped) && (!(e & kPresent) || (e & kFilePage));
    }
    at += n * page;
  }
  return clean;
}

// The process's page map, open while a release reads it.
struct PageMap {
  int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  PageMap() = default;
  PageMap(const PageMap&) = delete;
  PageMap& operator=(const PageMap&) = delete;
  ~PageMap() {
    if (fd >= 0) close(fd);
  }
};

struct Release {
  const PageMap& map;
  std::size_t bytes = 0;
};

// resident_drop_if_clean, with the page map already open.
std::size_t drop_if_clean(const PageMap& map, const void* from, std::size_t bytes) {
  if (map.fd < 0) return 0;
  const std::uintptr_t page = page_size();
  // Only whole pages that lie inside the range: a neighbour's page may be written.
  const auto start = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(from) + bytes) & ~(page - 1);
  if (end <= start || !only_file_pages(map.fd, start, end)) return 0;
  return madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0 ? end - start : 0;
}

int release_object(dl_phdr_info* info, size_t, void* data) {
  auto* release = static_cast<Release*>(data);
  // The vDSO has no file behind it; the program itself, named "", is small.
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  for (int k = 0; k < info->dlpi_phnum; ++k) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[k];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_memsz == 0) continue;
    release->bytes += drop_if_clean(
        release->map, reinterpret_cast<const void*>(info->dlpi_addr + ph.p_vaddr), ph.p_memsz);
  }
  return 0;
}

}  // namespace

std::size_t resident_drop_if_clean(const void* from, std::size_t bytes) {
  const PageMap map;
  return drop_if_clean(map, from, bytes);
}

std::size_t resident_release_startup_pages() {
  malloc_trim(0);
  const PageMap map;
  Release release{map};
  dl_iterate_phdr(release_object, &release);
  return release.bytes;
}

}  // namespace engine
