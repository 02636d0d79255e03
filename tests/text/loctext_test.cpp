#include "src/text/loctext.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

namespace {

class LocTextTable : public ::testing::Test {
 protected:
  void SetUp() override { init_skd_loctext(); }
  void TearDown() override {
    LOCTEXT->current_language = 0;
    struct_remove(array_get(LOCTEXT->text, 1), "time_display_hours");
  }
};

}  // namespace

TEST_F(LocTextTable, StartsInEnglishWithFifteenLanguages) {
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_EQ(array_length(LOCTEXT->text), 15);
  EXPECT_EQ(instanceof (Value(LOCTEXT)), Value("LocText"));
}

TEST_F(LocTextTable, LooksUpWithEnglishAndKeyFallbacks) {
  EXPECT_EQ(loctext("time_display_hours"), "{hours}h {minutes}m");
  EXPECT_EQ(loctext("no_such_key"), "no_such_key");
  struct_set(array_get(LOCTEXT->text, 1), "time_display_hours", "{hours} Std. {minutes} Min.");
  LOCTEXT->current_language = 1;
  EXPECT_EQ(loctext("time_display_hours"), "{hours} Std. {minutes} Min.");
  EXPECT_EQ(loctext("time_display_days_only"), "{days}d");  // English fallback
  EXPECT_EQ(loctext("time_display_hours", -1), "{hours}h {minutes}m");
  EXPECT_EQ(loctext("no_such_key", 1), "no_such_key");
}

TEST_F(LocTextTable, FillsNamedPlaceholdersInTheCurrentLanguage) {
  const Value v = struct_create({{"days", 1}, {"hours", 2}, {"minutes", 3}});
  EXPECT_EQ(loctext_fill("time_display_days", v), "1d 2h 3m");
  EXPECT_EQ(loctext_fill("time_display_seconds", struct_create()), "{seconds}s");
  struct_set(array_get(LOCTEXT->text, 1), "time_display_hours", "{hours} Std. {minutes} Min.");
  LOCTEXT->current_language = 1;
  EXPECT_EQ(loctext_fill("time_display_hours", v), "2 Std. 3 Min.");
}

TEST_F(LocTextTable, RegistersEveryDurationTemplate) {
  const char* keys[][2] = {
      {"time_display_seconds", "{seconds}s"},
      {"time_display_minutes", "{minutes}m {seconds}s"},
      {"time_display_minutes_only", "{minutes}m"},
      {"time_display_hours", "{hours}h {minutes}m"},
      {"time_display_hours_only", "{hours}h"},
      {"time_display_days", "{days}d {hours}h {minutes}m"},
      {"time_display_days_only", "{days}d"},
  };
  for (auto& k : keys) EXPECT_EQ(loctext(k[0]), k[1]);
}
