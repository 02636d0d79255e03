#include "engine/io/resident.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// A debugger keeps its breakpoints as written copies of code pages; dropping them would lose
// the breakpoints.
bool traced() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return true;
  char line[256];
  bool yes = false;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      yes = std::strtol(line + 10, nullptr, 10) != 0;
      break;
    }
  }
  std::fclose(f);
  return yes;
}

// An object with text relocations has written to its code segment at load.
bool patches_its_code(const dl_phdr_info* info) {
  for (int k = 0; k < info->dlpi_phnum; ++k) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[k];
    if (ph.p_type != PT_DYNAMIC) continue;
    const auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + ph.p_vaddr);
    for (; d->d_tag != DT_NULL; ++d) {
      if (d->d_tag == DT_TEXTREL) return true;
      if (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)) return true;
    }
  }
  return false;
}

int release_object(dl_phdr_info* info, size_t, void* data) {
  auto* released = static_cast<std::size_t*>(data);
  // The vDSO has no file behind it; the program itself is named "" as well.
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  if (patches_its_code(info)) return 0;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  for (int k = 0; k < info->dlpi_phnum; ++k) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[k];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_memsz == 0) continue;
    // Only whole pages that lie inside the segment: a neighbour's page may be writable.
    std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
    std::uintptr_t to = from + ph.p_memsz;
    from = (from + page - 1) & ~(page - 1);
    to &= ~(page - 1);
    if (to <= from) continue;
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) {
      *released += to - from;
    }
  }
  return 0;
}

}  // namespace

std::size_t resident_release_startup_pages() {
  malloc_trim(0);
  if (traced()) return 0;
  std::size_t released = 0;
  dl_iterate_phdr(release_object, &released);
  return released;
}

}  // namespace engine
