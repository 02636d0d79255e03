// The automatic language: on Steam the client's interface language by Steam's names, elsewhere
// the system's language and region, English for anything the game does not offer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/text/loctext.h"

namespace skirmada {
namespace {

class InferLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("LC_ALL");
    had_locale_ = saved != nullptr;
    if (saved) saved_locale_ = saved;
  }
  void TearDown() override {
    steam_layer_stand_in(std::nullopt);
    PLATFORM_TEST_MODE = 0;
    if (had_locale_) {
      setenv("LC_ALL", saved_locale_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  bool had_locale_ = false;
  std::string saved_locale_;
};

TEST_F(InferLanguage, OnSteamTheClientsLanguageDecidesAndTheSystemIsNotAsked) {
  ASSERT_TRUE(on_steam());
  setenv("LC_ALL", "de_DE.UTF-8", 1);  // offered, and still not consulted
  struct Case {
    const char* steam;
    double id;
  } cases[] = {{"schinese", 8}, {"tchinese", 11}, {"japanese", 9},  {"koreana", 10},
               {"russian", 6},  {"french", 2},    {"german", 1},    {"italian", 3},
               {"spanish", 5},  {"latam", 4},     {"brazilian", 7}, {"portuguese", 7},
               {"polish", 12},  {"turkish", 13},  {"english", 0},   {"dutch", 0},
               {"German", 0},   {"", 0}};
  for (const Case& c : cases) {
    SteamStandIn steam;
    steam.ui_language = c.steam;
    steam_layer_stand_in(steam);
    EXPECT_EQ(LocText::infer_language(), c.id) << '"' << c.steam << '"';
  }
  // This build's own Steam layer, with no client running: English.
  steam_layer_stand_in(std::nullopt);
  EXPECT_EQ(LocText::infer_language(), 0);
}

TEST_F(InferLanguage, ElsewhereTheSystemsLanguageAndRegionDecide) {
  PLATFORM_TEST_MODE = 4;  // an Android phone: no Steam
  ASSERT_FALSE(on_steam());
  struct Case {
    const char* locale;
    double id;
  } cases[] = {
      {"es_ES.UTF-8", 5}, {"es_MX.UTF-8", 4}, {"es_AR", 4}, {"es", 4},     {"zh_TW.UTF-8", 11},
      {"zh_HK", 11},      {"zh_MO", 11},      {"zh_CN", 8}, {"zh_SG", 8},  {"zh", 8},
      {"ja_JP.UTF-8", 9}, {"ko_KR", 10},      {"fr_CA", 2}, {"DE_DE", 1},  {"ES_ES", 5},
      {"ru_RU", 6},       {"it_IT", 3},       {"pt_BR", 7}, {"pl_PL", 12}, {"tr_TR", 13},
      {"en_US.UTF-8", 0}, {"nl_NL", 0},       {"C", 0}};
  for (const Case& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(LocText::infer_language(), c.id) << c.locale;
  }
}

}  // namespace
}  // namespace skirmada
