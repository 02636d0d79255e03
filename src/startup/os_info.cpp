/*
 * Turns the engine's system facts into readable forms: a struct made by way of JSON, and a release
 * name found by exact match in a constant table per platform. Where a temporary engine map is
 * used, it is destroyed before the function returns, so nothing is kept between calls.
 */
#include "src/startup/os_info.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/ds_json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/os.h"
#include "src/core/data/json_helpers.h"
#include "src/core/lists/ds_map.h"
#include "src/core/lists/exists.h"

namespace skirmada {

using namespace engine;

namespace {

using Table = std::initializer_list<std::pair<double, const char*>>;

// Android: the API level. No level 20.
constexpr Table kAndroid = {
    {3, "1.5"},          {4, "1.6"},        {5, "2.0"},        {6, "2.0.1"},
    {7, "2.1"},          {8, "2.2.x"},      {9, "2.3-2.3.2"},  {10, "2.3.3-2.3.7"},
    {11, "3.0"},         {12, "3.1"},       {13, "3.2.x"},     {14, "4.0.1-4.0.2"},
    {15, "4.0.3-4.0.4"}, {16, "4.1.x"},     {17, "4.2.x"},     {18, "4.3.x"},
    {19, "4.4.x"},       {21, "5.0-5.1.1"}, {22, "5.0-5.1.1"}, {23, "6.0-6.0.1"},
    {24, "7.0-7.11"},    {25, "7.0-7.11"},  {26, "8.0-8.11"},  {27, "8.0-8.11"},
    {28, "9.0"},
};
// Windows: major x 65536 + minor.
constexpr Table kWindows = {
    {327680, "2000_5.0"},
    {327681, "XP_5.1"},
    {327682, "XP_64-Bit_5.2"},
    {393216, "Vista_6.0"},
    {393217, "Server_2008_R2_6.1"},
    {393218, "Server_2012_6.2"},
    {393219, "8.1_6.3"},
    {655360, "10.0"},
};
// macOS and iOS: major x 16777216 + minor x 4096 + patch.
constexpr Table kMacos = {
    {167772164, "Cheetah_10.0.4"},      {167776261, "Puma_10.1.5"},
    {167780360, "Jaguar_10.2.8"},       {167784457, "Panther_10.3.9"},
    {167788555, "Tiger_10.4.11"},       {167792648, "Leopard_10.5.8"},
    {167796744, "SnowLeopard_10.6.8"},  {167800837, "Lion_10.7.5"},
    {167804930, "MountainLion_10.8.2"}, {167809025, "Mavericks_10.9.1"},
    {167813120, "Yosemite_10.10"},      {167817216, "ElCapitan_10.11"},
    {167821312, "Sierra_10.12"},        {167825408, "HighSierra_10.13"},
    {167829504, "Mojave_10.14"},
};
// 8.4.1 is 8 x 16777216 + 4 x 4096 + 1 = 134234113. The number has to match in full, so a patch
// release needs an entry of its own.
constexpr Table kIos = {
    {50335747, "3.1.3"},  {67117057, "4.2.1"},  {83890177, "5.1.1"},  {100663297, "6.0.1"},
    {100663298, "6.0.2"}, {100667392, "6.1"},   {117440516, "7.0.4"}, {117444608, "7.1"},
    {134217728, "8.0"},   {134221824, "8.1"},   {134225920, "8.2"},   {134230016, "8.3"},
    {134234112, "8.4"},   {134234113, "8.4.1"}, {150994944, "9.0"},   {150994945, "9.0.1"},
    {150994946, "9.0.2"}, {150999040, "9.1"},   {151003136, "9.2"},   {151003137, "9.2.1"},
    {151007232, "9.3"},   {167772160, "10.0"},  {167776256, "10.1"},  {167780352, "10.2"},
    {167784448, "10.3"},  {184549376, "11.0"},  {184553472, "11.1"},  {184557568, "11.2"},
    {184561664, "11.3"},  {184565760, "11.4"},  {201326592, "12.0"},
};

}  // namespace

Value os_get_info_as_struct() {
  const double map = os_get_info();
  if (!ds_exists_safe(map, ds_type_map)) return struct_create();
  // The text form cuts the tie to the map: the struct is built from the JSON, so the map can go
  // right after it.
  const Value parsed = json_parse_safe(json_encode(map));
  ds_map_destroy(map);
  return parsed;
}

std::string os_version_to_text_for(double platform, double version) {
  // The number's own text is the answer unless a table has an entry: on Windows 393219 gives
  // "8.1_6.3", while 393220 stays "393220".
  Value text = string(version);
  const Table* table = nullptr;
  if (platform == os_android) table = &kAndroid;
  if (platform == os_windows) table = &kWindows;
  if (platform == os_macosx) table = &kMacos;
  if (platform == os_ios) table = &kIos;
  if (table != nullptr) {
    // The table as a map of its own for this one look-up, built from its pairs in order.
    std::vector<Value> pairs;
    // Two slots per entry, as ds_map_new takes keys and values in turn in one flat list.
    pairs.reserve(table->size() * 2);
    for (const auto& [number, name] : *table) {
      pairs.emplace_back(number);
      pairs.emplace_back(name);
    }
    const double map = ds_map_new(Args(pairs.data(), pairs.size()));
    // A missing key comes back undefined, and then text keeps the number.
    text = undefined_default(ds_map_find_value(map, version), text);
    // The map is an engine handle that no destructor frees, so leaving this out would leak one map
    // per look-up.
    ds_map_destroy(map);
  }
  return string(text);
}

std::string os_version_to_text() { return os_version_to_text_for(os_type, os_version()); }

}  // namespace skirmada
