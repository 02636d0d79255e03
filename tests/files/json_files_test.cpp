/*
 * Checks that values saved as JSON load back the same, and that broken files, missing files and
 * refused names end in an empty struct or a false answer. Each test starts from a reset engine
 * with a fresh temporary save area and one async manager instance, which the struct loader goes
 * through. The read and write helpers bypass the engine's file functions, so a test can plant
 * broken text or see the exact bytes a save left.
 */
#include "src/files/json_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "src/files/json_encode_short.h"
#include "src/files/o_async_manager.h"
#include "src/startup/registration_table.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class JsonFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    // The process id keeps two test programs running at once out of each other's folder.
    dir_ = fs::temp_directory_path() / ("skirmada_json_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    file_set_save_area(dir_.string());
    registration_table_run();
    instance_create_depth(0, 0, 0, o_async_manager_object());
  }
  void TearDown() override {
    // Removes a write fault a test may have left set, which would otherwise make later saves fail.
    file_set_write_fault({});
    engine_reset();
    file_set_save_area("");
    fs::remove_all(dir_);
  }
  // A missing file reads as an empty string, the same as an empty one.
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a test loads it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  fs::path dir_;
};

TEST_F(JsonFiles, ShortEncodingDropsSixZeroDecimalsEverywhere) {
  const double map = ds_map_create();
  ds_map_set(map, "hp", 3);
  ds_map_set(map, "speed", 2.5);
  // The cut also reaches keys and strings, not just numbers: "name.000000" comes out as "name" and
  // "v1.000000" as "v1".
  ds_map_set(map, "name.000000", "v1.000000");
  // The encoder writes every real with six decimals: whole ones lose them, 2.5 keeps its own.
  EXPECT_EQ(json_encode_short(map), "{\"hp\":3,\"speed\":2.500000,\"name\":\"v1\"}");
  ds_map_destroy(map);
  EXPECT_EQ(json_encode_safe(map), "{}");
  EXPECT_EQ(json_encode_short(map), "{}");
}

TEST_F(JsonFiles, SavedValuesLoadBackOneLineOrPretty) {
  const Value battle = json_parse(R"({"enemies":[1,2],"arena":"desert","boss":null})");
  for (const Value& pretty : {Value(false), undefined, Value(true)}) {
    // The same file name is used for each pass, so a save must also replace the text already
    // there.
    ASSERT_TRUE(json_save(battle, "custom_battle.json", pretty));
    const std::string text = read("custom_battle.json");
    EXPECT_EQ(text.find('\n') != std::string::npos, static_cast<bool>(pretty));
    EXPECT_EQ(json_stringify(json_load("custom_battle.json")), json_stringify(battle));
  }
  // An array of names writes the same text to each. The test never makes the export folder, so the
  // save has to.
  ASSERT_TRUE(json_save(battle, array_of({"export/a.json", "export/b.json"})));
  EXPECT_EQ(read("export/a.json"), read("export/b.json"));
  EXPECT_EQ(read("export/a.json"), json_stringify(battle));
}

TEST_F(JsonFiles, BadFilesAndBadNamesLoseNothing) {
  skirmada::testing::DebugCapture capture;
  write("broken.json", "{\"enemies\":[1,");
  const Value broken = json_load("broken.json");
  EXPECT_TRUE(is_struct(broken));
  EXPECT_EQ(struct_names_count(broken), 0);
  EXPECT_EQ(struct_names_count(json_load("missing.json")), 0);
  EXPECT_FALSE(capture.lines.empty());
  // A write interrupted before its rename leaves the old file whole.
  write("keep.json", "{\"old\":true}");
  // Answering true for the "rename" stage makes the save fail there.
  file_set_write_fault([](const std::string& stage) { return stage == "rename"; });
  EXPECT_FALSE(json_save(struct_create({{"new", true}}), "keep.json"));
  EXPECT_EQ(read("keep.json"), "{\"old\":true}");
  file_set_write_fault({});
  EXPECT_FALSE(json_save(1, "../outside.json"));
  // A false answer does not mean that nothing was written: ok.json comes before the refused name
  // and is saved.
  EXPECT_FALSE(json_save(1, array_of({"ok.json", "C:/bad.json"})));
  EXPECT_EQ(read("ok.json"), "1");
  Value loop = struct_create();
  // A struct that holds itself has no end as JSON, so the save must answer false.
  loop.set("self", loop);
  EXPECT_FALSE(json_save(loop, "loop.json"));
  loop.set("self", undefined);
}

TEST_F(JsonFiles, StructsFromFilesGoThroughTheManager) {
  write("Game/pair.json", "[1,2]");
  write("Game/broken.json", "{");
  // The result need not be a struct: an array at the top of the file comes back as an array.
  EXPECT_EQ(string(json_load_struct_from_file("Game/pair.json")), "[ 1,2 ]");
  EXPECT_EQ(struct_names_count(json_load_struct_from_file("Game/broken.json")), 0);
  EXPECT_EQ(struct_names_count(json_load_struct_from_file("Game/missing.json")), 0);
  // Included data files are read where they lie, by their full path, and never copied.
  const fs::path included = dir_ / "included";
  fs::create_directories(included / "credits");
  std::ofstream(included / "credits" / "credits.json") << "{\"lines\":[\"a\"]}";
  file_set_included_area(included.string());
  const Value credits = json_load_struct_from_file(included_file_get_path("credits/credits.json"));
  // TearDown does not reset the included area, so it is cleared here, before the checks.
  file_set_included_area("");
  EXPECT_EQ(json_stringify(credits), "{\"lines\":[\"a\"]}");
  EXPECT_FALSE(fs::exists(dir_ / "default"));
}

}  // namespace
