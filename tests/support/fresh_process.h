#pragma once
// Runs a piece of a test in a fresh run of the test program for that test alone (Google Test's
// "threadsafe" death-test style), not in a copy of this process: for a piece that needs a process
// in which no earlier test has registered the game's objects, rooms, sprites or sounds, which no
// reset takes back. The piece passes when its checks hold; its failures are written to the
// child's error output, which a failed piece shows.

#include <gtest/gtest.h>

#include <cstdlib>

#define IN_FRESH_PROCESS(...)                               \
  do {                                                      \
    GTEST_FLAG_SET(death_test_style, "threadsafe");         \
    const auto fresh_process_piece = [&] { __VA_ARGS__; };  \
    EXPECT_EXIT(                                            \
        {                                                   \
          fresh_process_piece();                            \
          std::exit(::testing::Test::HasFailure() ? 1 : 0); \
        },                                                  \
        ::testing::ExitedWithCode(0), "");                  \
  } while (0)
