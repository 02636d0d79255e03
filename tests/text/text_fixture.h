#pragma once
// A fresh text table, font state and file areas for each test of the text unit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "src/core/log/echo.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada::testing {

// Puts LOCTEXT back as the program makes it: no keys, fifteen empty maps, English current.
inline void loctext_reset() {
  const engine::Ref<LocText> fresh = engine::make_ref<LocText>();
  LOCTEXT->keys = fresh->keys;
  LOCTEXT->text = fresh->text;
  LOCTEXT->info = fresh->info;
  LOCTEXT->tags = fresh->tags;
  LOCTEXT->show_keys = false;
  LOCTEXT->sort_key_default = engine::undefined;
  LOCTEXT->current_language = 0;
  LOCTEXT->language_info = fresh->language_info;
}

// Forgets every font and the font globals.
inline void fonts_reset() {
  engine::detail::fonts_reset();
  FONT_CURRENT = -1;
  FONT_SPACING = 10;
  FONT_HEIGHT = 10;
  FONT_HEADER = FONT_REGULAR = FONT_SYMBOLS = FONT_OUTLINE = FONTS_PRIOR = engine::undefined;
}

// Each test gets an empty text table and font state, its own save and included areas and a
// record of the debug lines and UI events.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loctext_reset();
    fonts_reset();
    // A fresh UI registry with one frame that records the language events it hears.
    trellaneframes_unit_start();
    emitted_.clear();
    tl_parse(engine::struct_create(
        {{"id", "text_test_listener"},
         {"callbacks",
          engine::struct_create(
              {{"event", "language_change"},
               {"persistent", true},
               {"callback", engine::function_value([this](const engine::Value&, engine::Args a) {
                  emitted_.emplace_back("language_change", engine::arg(a, 0));
                  return engine::Value();
                })}})}}));
    root_ = std::filesystem::temp_directory_path() /
            ("skirmada-text-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "save");
    std::filesystem::create_directories(root_ / "included");
    engine::file_set_save_area((root_ / "save").string());
    engine::file_set_included_area((root_ / "included").string());
    engine::set_debug_message_sink([this](const std::string& l) { debug_lines_.push_back(l); });
  }
  void TearDown() override {
    engine::set_debug_message_sink(nullptr);
    echo_disable();
    engine::file_set_save_area("");
    engine::file_set_included_area("");
    std::filesystem::remove_all(root_);
    loctext_reset();
    fonts_reset();
  }
  // Writes a file of the included area (folders made as needed).
  void write_included(const std::string& name, const std::string& content) {
    const std::filesystem::path p = root_ / "included" / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  // The names of the UI events heard since the test began (or since forget_events).
  std::vector<std::string> events() const {
    std::vector<std::string> names;
    for (const auto& [event, data] : emitted_) names.push_back(event);
    return names;
  }
  // The data of the last event heard.
  engine::Value last_event_data() const { return emitted_.back().second; }
  void forget_events() { emitted_.clear(); }
  // Debug lines holding the text.
  int debug_lines_with(const std::string& part) const {
    int n = 0;
    for (const std::string& l : debug_lines_) n += l.find(part) != std::string::npos;
    return n;
  }

  std::filesystem::path root_;
  std::vector<std::string> debug_lines_;
  std::vector<std::pair<std::string, engine::Value>> emitted_;
};

}  // namespace skirmada::testing
