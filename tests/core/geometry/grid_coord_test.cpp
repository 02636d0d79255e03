#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "src/core/geometry/grid_coord.h"

using namespace engine;
using namespace skirmada;

namespace {

std::string K(double x, double y) { return grid_coord_s16_to_base64(x, y); }

Value keys(std::initializer_list<std::pair<double, double>> cells) {
  Value a = array_create(0);
  for (auto [x, y] : cells) array_push(a, K(x, y));
  return a;
}

std::vector<std::string> texts(const Value& a) {
  std::vector<std::string> out;
  for (double i = 0; i < array_length(a); ++i) out.push_back(a[static_cast<int>(i)].str());
  return out;
}

std::vector<std::string> key_texts(std::initializer_list<std::pair<double, double>> cells) {
  return texts(keys(cells));
}

TEST(GridKey, PacksRowThenColumnAsBase64) {
  struct Case {
    double x, y;
    const char* key;
  };
  const Case cases[] = {{0, 0, "AAAAAA=="},          {1, 2, "AgABAA=="},
                        {-1, 0, "AAD//w=="},         {3, -2, "/v8DAA=="},
                        {32767, -32768, "AID/fw=="}, {-32768, 32767, "/38AgA=="}};
  for (const Case& c : cases) {
    EXPECT_EQ(K(c.x, c.y), c.key) << c.x << "," << c.y;
    Value back = base64_to_grid_coord_s16(c.key);
    EXPECT_EQ(back[0], Value(c.x)) << c.key;
    EXPECT_EQ(back[1], Value(c.y)) << c.key;
    EXPECT_TRUE(back[0].is_real());
  }
  // Fractions are truncated toward zero.
  EXPECT_EQ(K(1.7, -1.7), "//8BAA==");
  EXPECT_EQ(K(1.7, -1.7), K(1, -1));
  EXPECT_EQ(K(-32768.9, 32767.9), K(-32768, 32767));
}

TEST(GridKey, OutOfRangeCellsWrapAndForeignTextIsRefused) {
  // Only the low 16 bits of each whole coordinate are kept.
  EXPECT_EQ(K(40000, 0), "AABAnA==");
  EXPECT_EQ(K(40000, 0), K(-25536, 0));
  EXPECT_EQ(K(0, -32769), K(0, 32767));
  EXPECT_EQ(K(32768, 0), K(-32768, 0));
  EXPECT_EQ(K(-65536.5, 65537), K(0, 1));
  EXPECT_EQ(K(std::nan(""), 0), K(0, 0));
  for (Value bad : {Value("AAAA"), Value("AgABAA"), Value("AgABAA=!"), Value("AgAB*A=="),
                    Value("AgABAAAA"), Value("AgABAA==AA"), Value(5), undefined}) {
    EXPECT_THROW(base64_to_grid_coord_s16(bad), EngineThrow) << string(bad);
  }
  // The scratch buffer stays the four bytes it was made as.
  EXPECT_EQ(buffer_get_size(BUFFER_4BYTE.real()), 4);
  EXPECT_EQ(buffer_get_size(BUFFER_8BYTE.real()), 8);
}

TEST(GridBorder, OneCellRegion) {
  Value region = keys({{0, 0}});
  EXPECT_EQ(texts(coords_array_get_border(region)), key_texts({{0, 0}}));
  EXPECT_EQ(texts(coords_array_get_border(region, undefined)), key_texts({{0, 0}}));
  EXPECT_EQ(texts(coords_array_get_border(region, false)),
            key_texts({{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
}

TEST(GridBorder, TwoCellsShareTheirNeighboursOnce) {
  Value region = keys({{0, 0}, {1, 0}});
  EXPECT_EQ(texts(coords_array_get_border(region, true)), key_texts({{0, 0}, {1, 0}}));
  EXPECT_EQ(
      texts(coords_array_get_border(region, 0)),
      key_texts(
          {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 1}, {2, -1}, {2, 0}, {2, 1}}));
}

TEST(GridBorder, ThreeByThreeBlock) {
  Value region = array_create(0);
  for (double y = 0; y < 3; ++y) {
    for (double x = 0; x < 3; ++x) array_push(region, K(x, y));
  }
  EXPECT_EQ(texts(coords_array_get_border(region)),
            key_texts({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
  EXPECT_EQ(texts(coords_array_get_border(region, false)), key_texts({{-1, -1},
                                                                      {-1, 0},
                                                                      {-1, 1},
                                                                      {0, -1},
                                                                      {1, -1},
                                                                      {2, -1},
                                                                      {3, -1},
                                                                      {3, 0},
                                                                      {3, 1},
                                                                      {-1, 2},
                                                                      {3, 2},
                                                                      {-1, 3},
                                                                      {0, 3},
                                                                      {1, 3},
                                                                      {2, 3},
                                                                      {3, 3}}));
}

TEST(GridBorder, DuplicatesEmptyRegionsAndTheGridEdge) {
  Value twice = keys({{5, 5}, {5, 5}});
  EXPECT_EQ(texts(coords_array_get_border(twice)), key_texts({{5, 5}, {5, 5}}));
  EXPECT_EQ(array_length(coords_array_get_border(twice, false)), 8);
  EXPECT_EQ(array_length(coords_array_get_border(array_create(0))), 0);
  EXPECT_EQ(array_length(coords_array_get_border("AAAAAA==", false)), 0);
  EXPECT_EQ(array_length(coords_array_get_border(undefined)), 0);
  // A corner cell of the grid: its neighbours past the edge wrap to the other end.
  Value corner = keys({{32767, -32768}});
  EXPECT_EQ(texts(coords_array_get_border(corner)), key_texts({{32767, -32768}}));
  EXPECT_EQ(texts(coords_array_get_border(corner, false)), key_texts({{32766, 32767},
                                                                      {32766, -32768},
                                                                      {32766, -32767},
                                                                      {32767, 32767},
                                                                      {32767, -32767},
                                                                      {-32768, 32767},
                                                                      {-32768, -32768},
                                                                      {-32768, -32767}}));
  // A cell that is not a key is refused.
  EXPECT_THROW(coords_array_get_border(array_of({"nope"})), EngineThrow);
}

}  // namespace
