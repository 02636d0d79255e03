#include "engine/io/resident.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"

using namespace engine;

namespace {

// The resident kilobytes of the mapping that holds `address`, from the process's own map.
long resident_kib_at(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long from = 0, to = 0;
    char perms[8] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %7s", &from, &to, perms) == 3) {
      inside = at >= from && at < to;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

// Reads every page of the engine library's code, so that all of it is resident.
int touch_engine_code(dl_phdr_info* info, size_t, void* data) {
  const auto fn = reinterpret_cast<std::uintptr_t>(&resident_release_startup_pages);
  for (int k = 0; k < info->dlpi_phnum; ++k) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[k];
    if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
    const std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
    if (fn < from || fn >= from + ph.p_memsz) continue;
    unsigned sum = 0;
    for (std::uintptr_t p = from; p < from + ph.p_memsz; p += 4096) {
      sum += *reinterpret_cast<const volatile unsigned char*>(p);
    }
    *static_cast<unsigned*>(data) += sum | 1;
  }
  return 0;
}

// A file of `pages` pages, each page filled with its own number.
std::string page_file(int pages) {
  char path[] = "/tmp/resident_test_XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  for (int p = 0; p < pages; ++p) {
    std::string page(4096, static_cast<char>('a' + p));
    EXPECT_EQ(write(fd, page.data(), page.size()), 4096);
  }
  close(fd);
  return path;
}

TEST(ResidentPages, TheLoadedCodeLeavesTheResidentSetAndEveryWrittenStateStays) {
  unsigned touched = 0;
  dl_iterate_phdr(touch_engine_code, &touched);
  ASSERT_NE(touched, 0u) << "the engine's code segment was not found";
  const void* code = reinterpret_cast<const void*>(&resident_release_startup_pages);
  const long before = resident_kib_at(code);
  ASSERT_GT(before, 256);

  // State in the other kinds of pages: the engine's written globals (the generator), its
  // relocated read-only tables (a virtual call) and the heap (a struct).
  random_set_seed(424242);
  const double first_draw = random(1000);
  random_set_seed(424242);
  Value record = struct_create();
  struct_set(record, "name", Value(std::string("kept")));

  EXPECT_GT(resident_release_startup_pages(), 0u);
  const long after = resident_kib_at(code);
  EXPECT_LT(after, before / 2) << "before " << before << " KiB";

  EXPECT_EQ(random_get_seed(), 424242);
  EXPECT_EQ(random(1000), first_draw);
  EXPECT_GT(null_platform().now_us(), 0);
  EXPECT_EQ(struct_get(record, "name").str(), "kept");
  EXPECT_EQ(string_upper("kept"), "KEPT");
}

TEST(ResidentPages, AFileMappingIsDroppedOnlyWhileEveryPageIsTheFiles) {
  // One read-only file mapping, all read; one written before it was made read-only (as the
  // loader does to a relocated table, or a debugger to a code page), whose written page is the
  // process's own.
  const int kPages = 16;
  const std::string clean_path = page_file(kPages), written_path = page_file(kPages);
  const int clean_fd = open(clean_path.c_str(), O_RDONLY);
  const int written_fd = open(written_path.c_str(), O_RDONLY);
  auto* clean =
      static_cast<const char*>(mmap(nullptr, kPages * 4096, PROT_READ, MAP_PRIVATE, clean_fd, 0));
  auto* written = static_cast<char*>(
      mmap(nullptr, kPages * 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE, written_fd, 0));
  ASSERT_NE(clean, MAP_FAILED);
  ASSERT_NE(written, MAP_FAILED);
  unsigned sum = 0;
  for (int p = 0; p < kPages; ++p) sum += clean[p * 4096] + written[p * 4096];
  ASSERT_NE(sum, 0u);
  written[11 * 4096 + 5] = '#';
  ASSERT_EQ(mprotect(written, kPages * 4096, PROT_READ), 0);
  ASSERT_EQ(resident_kib_at(clean), kPages * 4);

  // A range short of a page drops nothing; a range that starts mid-page keeps that page.
  EXPECT_EQ(resident_drop_if_clean(clean + 10, 4000), 0u);
  EXPECT_EQ(resident_drop_if_clean(clean + 10, 2 * 4096), 4096u);
  EXPECT_EQ(resident_kib_at(clean), (kPages - 1) * 4);
  EXPECT_EQ(resident_drop_if_clean(clean, kPages * 4096), kPages * 4096u);
  EXPECT_EQ(resident_kib_at(clean), 0);
  // The written mapping is refused whole, and the pages before its written one on their own
  // are not.
  EXPECT_EQ(resident_drop_if_clean(written, kPages * 4096), 0u);
  EXPECT_EQ(resident_kib_at(written), kPages * 4);
  EXPECT_EQ(resident_drop_if_clean(written, 11 * 4096), 11 * 4096u);
  EXPECT_EQ(resident_kib_at(written), (kPages - 11) * 4);

  for (int p = 0; p < kPages; ++p) {
    EXPECT_EQ(clean[p * 4096 + 100], 'a' + p) << p;
    EXPECT_EQ(written[p * 4096 + 100], 'a' + p) << p;
  }
  EXPECT_EQ(written[11 * 4096 + 5], '#');

  munmap(const_cast<char*>(clean), kPages * 4096);
  munmap(written, kPages * 4096);
  close(clean_fd);
  close(written_fd);
  std::remove(clean_path.c_str());
  std::remove(written_path.c_str());
}

}  // namespace
