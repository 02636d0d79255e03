// Whole round 1 battles from the real start-up, drawn offscreen on the software renderer frame
// by frame, each in a process of its own whose address space is held to 2 GB: every battle
// reaches its end with no drawing call short of memory and its peak memory under 2 GB. Under
// the address sanitizer, which maps far more for itself and runs a drawn battle several times
// slower, the battles are skipped (the sanitized build still draws a huge turned copy within
// the limit's budget in the renderer's own test).

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/value.h"
#include "src/battle/gameplay_globals.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr const char* kChildFlag = "SKIRMADA_DRAWN_BATTLE_MEMORY_CHILD";
constexpr rlim_t kTwoGigabytes = rlim_t{2} << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

class DrawnBattleMemory : public skirmada::testing::OffscreenBattleTest,
                          public ::testing::WithParamInterface<int> {};

TEST_P(DrawnBattleMemory, AWholeDrawnBattleStaysWithinTwoGigabytes) {
  const int seed = GetParam();
  if (kSanitized) GTEST_SKIP() << "no address limit under the address sanitizer";
  if (!std::getenv(kChildFlag)) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    EXPECT_EQ(skirmada::testing::outcome_in_fresh_process(kChildFlag, "*DrawnBattleMemory." + name),
              "outcome ended, drawn within 2 GB");
    return;
  }
  const rlimit limit{kTwoGigabytes, kTwoGigabytes};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
  skirmada::testing::round_one_launch(seed, [this] { screen_.drawing(true); });
  bool short_of_memory = false;
  SDL_ClearError();
  skirmada::testing::round_one_fight([&] {
    if (std::strstr(SDL_GetError(), "Out of memory")) short_of_memory = true;
    SDL_ClearError();
  });
  const bool ended = GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const bool within =
      !short_of_memory && static_cast<rlim_t>(usage.ru_maxrss) * 1024 < kTwoGigabytes;
  std::printf("outcome %s, drawn %s\n", ended ? "ended" : "unfinished",
              within ? "within 2 GB" : "short of memory");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawnBattleMemory, ::testing::Values(1, 2, 7));

}  // namespace
