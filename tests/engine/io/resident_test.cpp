#include "engine/io/resident.h"

#include <gtest/gtest.h>
#include <link.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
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
    std::uintptr_t from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > 20) {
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

TEST(ResidentPages, CodeLeavesTheResidentSetAndEveryWrittenStateStays) {
  unsigned touched = 0;
  dl_iterate_phdr(touch_engine_code, &touched);
  ASSERT_NE(touched, 0u) << "the engine's code segment was not found";
  const void* code = reinterpret_cast<const void*>(&resident_release_startup_pages);
  const long before = resident_kib_at(code);
  ASSERT_GT(before, 256);

  // State in each kind of page the loaded objects hold: the engine's written globals (the
  // generator), its relocated read-only tables (a virtual call), the heap (a struct), and the
  // mappings nobody loaded (an anonymous page).
  random_set_seed(424242);
  const double first_draw = random(1000);
  random_set_seed(424242);
  Value record = struct_create();
  struct_set(record, "name", Value(std::string("kept")));
  void* anon = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(anon, MAP_FAILED);
  static_cast<char*>(anon)[17] = 'x';

  EXPECT_GT(resident_release_startup_pages(), 0u);
  const long after = resident_kib_at(code);
  EXPECT_LT(after, before / 2) << "before " << before << " KiB, after " << after << " KiB";

  EXPECT_EQ(random_get_seed(), 424242);
  EXPECT_EQ(random(1000), first_draw);
  EXPECT_GT(null_platform().now_us(), 0);
  EXPECT_EQ(struct_get(record, "name").str(), "kept");
  EXPECT_EQ(string_upper("kept"), "KEPT");
  EXPECT_EQ(static_cast<char*>(anon)[17], 'x');
  munmap(anon, 4096);

  // A second release is harmless.
  resident_release_startup_pages();
  EXPECT_EQ(string_upper("again"), "AGAIN");
}

}  // namespace
