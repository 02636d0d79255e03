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
bool only_file_pages(std::uintptr_t from, std::uintptr_t to) {
  constexpr std::uint64_t kPresent = 1ull << 63, kSwapped = 1ull << 62, kFilePage = 1ull << 61;
  const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (map < 0) return false;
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
  close(map);
  return clean;
}

int release_object(dl_phdr_info* info, size_t, void* data) {
  auto* released = static_cast<std::size_t*>(data);
  // The vDSO has no file behind it; the program itself, named "", is small.
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  for (int k = 0; k < info->dlpi_phnum; ++k) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[k];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_memsz == 0) continue;
    *released += resident_drop_if_clean(reinterpret_cast<const void*>(info->dlpi_addr + ph.p_vaddr),
                                        ph.p_memsz);
  }
  return 0;
}

}  // namespace

std::size_t resident_drop_if_clean(const void* from, std::size_t bytes) {
  const std::uintptr_t page = page_size();
  // Only whole pages that lie inside the range: a neighbour's page may be written.
  const auto start = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(from) + bytes) & ~(page - 1);
  if (end <= start || !only_file_pages(start, end)) return 0;
  return madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0 ? end - start : 0;
}

std::size_t resident_release_startup_pages() {
  malloc_trim(0);
  std::size_t released = 0;
  dl_iterate_phdr(release_object, &released);
  return released;
}

}  // namespace engine
