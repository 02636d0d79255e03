/*
 * Checks that a random decimal id is drawn until it is not a key of the given struct, and that a
 * crowded range first warns and then throws. The fixture turns echo on, since the warning is
 * counted from the debug lines.
 */
#include "src/core/text/unique_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/log/echo.h"

using namespace engine;
using namespace skirmada;

namespace {

class UniqueIds : public ::testing::Test {
 protected:
  void SetUp() override {
    ECHO_ENABLED = true;
    set_debug_message_sink([this](const std::string& line) {
      if (line.find("Unique ID space is too constrained.") != std::string::npos) ++warnings;
    });
  }
  void TearDown() override {
    set_debug_message_sink({});
    ECHO_ENABLED = false;
  }
  int warnings = 0;
};

}  // namespace

TEST_F(UniqueIds, DrawsAFreeDecimalId) {
  EXPECT_EQ(unique_id_generate_random(struct_create(), 0), "0");
  random_set_seed(3);
  const Value used = struct_create({{"0", 1}, {"1", 1}, {"2", 1}, {"4", 1}});
  // The range includes its upper end: of 0 to 4 only 3 is free, so each call has to redraw past
  // the taken keys.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(unique_id_generate_random(used, 4), "3");
  const std::string big = unique_id_generate_random(struct_create(), 1e9);
  // A large id has to be plain digits, without decimals.
  EXPECT_EQ(big.find('.'), std::string::npos);
  EXPECT_EQ(warnings, 0);
}

TEST_F(UniqueIds, WarnsPastOneHundredDrawsAndStopsAtTheThousandAndFirst) {
  // Both ids from 0 to 1 are taken, so no draw can succeed.
  const Value full = struct_create({{"0", 1}, {"1", 1}});
  try {
    unique_id_generate_random(full, 1);
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "Unable to generate unique ID. Not enough available IDs.");
  }
  EXPECT_EQ(warnings, 901);  // draws 101 to 1001
}
