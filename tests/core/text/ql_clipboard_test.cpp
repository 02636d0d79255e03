/*
 * Checks which platforms count as having a clipboard, and what the get, has and set calls do on
 * each side of that answer. The fixture collects the debug lines of each test, so one test can
 * count the refusal messages and another can prove that the working path writes none. The platform
 * is switched through a global override, which teardown clears.
 */
#include "src/core/text/ql_clipboard.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/io/environment.h"

using namespace engine;
using namespace skirmada;

namespace {

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    set_debug_message_sink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    // The sink holds this fixture's address, so it has to be gone before the fixture is destroyed.
    set_debug_message_sink({});
    QL_CLIPBOARD_OS_OVERRIDE = undefined;
  }
  std::vector<std::string> lines;
};

}  // namespace

TEST_F(Clipboard, PlatformsWithAClipboard) {
  const double with[] = {os_windows, os_macosx, os_linux, os_ios, os_android};
  const double without[] = {os_ps4,          os_xboxone, os_uwp,     os_switch, os_ps5,
                            os_xboxseriesxs, os_tvos,    os_gxgames, os_unknown};
  for (double os : with) EXPECT_TRUE(ql_clipboard_os_type_has_clipboard(os)) << os;
  for (double os : without) EXPECT_FALSE(ql_clipboard_os_type_has_clipboard(os)) << os;
  EXPECT_TRUE(ql_clipboard_os_has_clipboard());  // this build runs on Linux
}

TEST_F(Clipboard, WithoutAClipboardEachCallWritesTheMessage) {
  QL_CLIPBOARD_OS_OVERRIDE = os_switch;
  EXPECT_EQ(ql_clipboard_get_text(), "");
  EXPECT_FALSE(ql_clipboard_has_text());
  ql_clipboard_set_text("copied");
  ql_clipboard_set_text("again");
  // One line for each of the four calls; the second set repeats the message.
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& l : lines) {
    EXPECT_EQ(l, "The platform does not support clipboard function!");
  }
}

TEST_F(Clipboard, WithAClipboardTheSystemOneIsUsedSilently) {
  // A display without a window system of its own: the display layer keeps the clipboard.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // C3 A9 is one two-byte UTF-8 letter, so a cut or re-encoded text would not compare equal.
  ql_clipboard_set_text("skirmada \xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(ql_clipboard_has_text());
  EXPECT_EQ(ql_clipboard_get_text(), "skirmada \xC3\xA9t\xC3\xA9");
  ql_clipboard_set_text("");
  EXPECT_FALSE(ql_clipboard_has_text());
  EXPECT_EQ(ql_clipboard_get_text(), "");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_TRUE(lines.empty());
}
