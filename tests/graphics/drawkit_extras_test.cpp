// The drawing toolkit's colour conversions, blend switches, shader bindings, value animators,
// lines, polygons, progress bars, parallax and nine-slice drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/color_conversions.h"
#include "src/graphics/draw_lines.h"
#include "src/graphics/draw_nine_slice.h"
#include "src/graphics/draw_parallax.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/resolution.h"
#include "src/graphics/shaderstruct.h"
#include "src/graphics/value_animators.h"
#include "src/graphics/view.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::lit_box;
using skirmada::testing::LitBox;
using skirmada::testing::picture;

namespace {

TEST(ColorConversions, HexStrings) {
  const struct {
    double r, g, b;
    const char* hex;
  } cases[] = {{255, 255, 255, "ffffff"},
               {0, 0, 0, "000000"},
               {28, 88, 158, "1c589e"},
               {127.5, 128.5, 0, "808000"},
               {0, 255, 255, "00ffff"}};
  // Halves round to the even neighbour: 127.5 and 128.5 both become 128, which is 80 in hex.
  for (const auto& c : cases) EXPECT_EQ(rgb_to_hex(c.r, c.g, c.b), c.hex) << c.hex;
  EXPECT_EQ(gms_to_hex(16777215), "ffffff");
  // Engine colours keep red in the lowest byte, while the hex string starts with red, so the bytes
  // swap ends. 14430745 is 220 * 65536 + 50 * 256 + 25, which reads 19, 32, dc.
  EXPECT_EQ(gms_to_hex(255), "ff0000");
  EXPECT_EQ(gms_to_hex(16776960), "00ffff");
  EXPECT_EQ(gms_to_hex(14430745), "1932dc");
  EXPECT_EQ(hex_to_gms(Value(gms_to_hex(14430745))), 14430745);
  const struct {
    Value v;
    bool valid;
  } valid[] = {{"1c589e", true},  {"1C589E", true}, {"#1c589e", false},
               {"1c589g", false}, {"", false},      {Value(123456), false}};
  // Six hex digits pass in either case, but a leading # fails. So does the number 123456, whose
  // digits alone would pass: the value has to be a string.
  for (const auto& c : valid) EXPECT_EQ(hex_color_is_valid(c.v), c.valid) << string(c.v);
}

TEST(ColorConversions, HsvAndRgbRecords) {
  const struct {
    double r, g, b, h, s, v;
  } cases[] = {{255, 0, 0, 0, 100, 100},     {255, 255, 0, 60, 100, 100},
               {0, 255, 255, 180, 100, 100}, {255, 0, 255, 300, 100, 100},
               {0, 0, 0, 0, 0, 0},           {128, 128, 128, 0, 0, 50.19607843137255}};
  // Hue is in degrees, saturation and value in percent: grey 128 gives 128 / 255 * 100 = 50.196.
  // Black and grey have no hue, and black would divide by a zero maximum, so these come out as 0.
  for (const auto& c : cases) {
    const Value hsv = rgb_to_hsv_struct(c.r, c.g, c.b);
    EXPECT_NEAR(real(hsv["h"]), c.h, 1e-9) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(real(hsv["s"]), c.s, 1e-9);
    EXPECT_NEAR(real(hsv["v"]), c.v, 1e-9);
  }
  // With the fourth argument true all three parts run from 0 to 255, so green's hue is 120 / 360 *
  // 255 = 85.
  const Value engine_scale = rgb_to_hsv_struct(0, 255, 0, true);
  EXPECT_NEAR(real(engine_scale["h"]), 85, 1e-9);
  EXPECT_NEAR(real(engine_scale["s"]), 255, 1e-9);
  EXPECT_NEAR(real(engine_scale["v"]), 255, 1e-9);
  const Value names = struct_get_names(gms_to_hsv_struct(255));
  // Joining the names checks their order in the struct as well as their presence.
  EXPECT_EQ(string(names.at(0)) + string(names.at(1)) + string(names.at(2)), "hsv");
  EXPECT_NEAR(real(gms_to_hsv_struct(16711935)["h"]), 300, 1e-9);
  // Without saturation the hue must not matter, and at value 0 neither hue nor saturation may.
  for (const double hue : {0.0, 123.0, 359.0}) {
    const Value white = hsv_to_rgb_struct(hue, 0, 100);
    EXPECT_EQ(white["r"], Value(255));
    EXPECT_EQ(white["g"], Value(255));
    EXPECT_EQ(white["b"], Value(255));
    EXPECT_EQ(hsv_to_rgb_struct(hue, 80, 0)["g"], Value(0));
  }
  const Value red = hsv_struct_to_rgb_struct(rgb_to_hsv_struct(255, 0, 0));
  EXPECT_EQ(red["r"], Value(255));
  EXPECT_EQ(red["g"], Value(0));
  EXPECT_EQ(rgb_struct_to_gms(struct_create({{"r", 25}, {"g", 50}, {"b", 220}})), 14430745);
  // Fractions are cut off here, not rounded as in rgb_to_hex: 25.9 counts as 25 and gives the same
  // colour as the line above.
  EXPECT_EQ(rgb_struct_to_gms(struct_create({{"r", 25.9}, {"g", 50}, {"b", 220}})), 14430745);
  // A value that is neither a struct nor an instance gives 0, which is black, instead of an error.
  EXPECT_EQ(rgb_struct_to_gms(Value(3)), 0);
  EXPECT_NEAR(real(rgb_struct_to_hsv_struct(struct_create({{"r", 0}, {"g", 0}, {"b", 255}}))["h"]),
              240, 1e-9);
}

// Declares no components of its own; the test adds r, g and b as instance variables at run time.
class o_colour_holder : public Instance {};

TEST(ColorConversions, AnInstanceHoldingItsComponentsGivesItsColour) {
  // Objects, rooms and instances live in engine-wide state, so the test resets it at both ends to
  // stay independent of its neighbours.
  engine_reset();
  const Value holder_object = object_register<o_colour_holder>("o_colour_holder_test");
  game_start(room_register("rm_colour_holder_test", 100, 100));
  const Value holder = instance_create_depth(0, 0, 0, holder_object);
  variable_instance_set(holder, "r", 25.9);
  variable_instance_set(holder, "g", 50);
  variable_instance_set(holder, "b", 220);
  EXPECT_EQ(rgb_struct_to_gms(holder), 14430745);
  // Once it is gone, the value designates nothing.
  instance_destroy(holder);
  EXPECT_EQ(rgb_struct_to_gms(holder), 0);
  engine_reset();
}

TEST(BlendModes, EachSwitchSetsItsFactorsAndNormalComesBack) {
  // The result is source * first factor + destination * second factor. Multiply thus gives s * d,
  // colorboost s * d + d, subtract d * (1 - s), and additive adds the source weighted by its
  // alpha.
  const struct {
    void (*blend)();
    double src, dest;
  } cases[] = {{blend_multiply, bm_dest_colour, bm_zero},
               {blend_colorboost, bm_dest_colour, bm_one},
               {blend_subtract, bm_zero, bm_inv_src_colour},
               {blend_additive, bm_src_alpha, bm_one}};
  for (const auto& c : cases) {
    c.blend();
    const Value pair = gpu_get_blendmode_ext();
    EXPECT_EQ(pair.at(0), Value(c.src));
    EXPECT_EQ(pair.at(1), Value(c.dest));
    blend_normal();
    // The blend mode is global and outlasts the call that set it, so anything drawn after a switch
    // depends on blend_normal to undo it.
    EXPECT_EQ(gpu_get_blendmode(), bm_normal);
  }
}

TEST(ShaderStruct, UniformsThenSamplersByName) {
  // The one entry is the shader itself; handles are added only for the names asked for.
  EXPECT_EQ(array_length(struct_get_names(shaderstruct_create(shd_highlight))), 1);
  const Value texel = shaderstruct_create(shd_highlight, true);
  EXPECT_EQ(array_length(struct_get_names(texel)), 2);
  EXPECT_EQ(texel["texel_size"], Value(shader_get_uniform(shd_highlight, "texel_size")));
  // The flag and the list both ask for texel_size, which must not produce a second entry. Names
  // may come as an array or, like the sampler here, as a single string.
  const Value listed = shaderstruct_create(shd_highlight, true, array_of({"texel_size"}), "mask");
  EXPECT_EQ(array_length(struct_get_names(listed)), 3);  // shader, texel_size once, mask
  EXPECT_EQ(listed["mask"], Value(shader_get_sampler_index(shd_highlight, "mask")));
  // A sampler of a uniform's name keeps the sampler's stage.
  const Value shared = shaderstruct_create(shd_flash, false, "flash_amt", "flash_amt");
  EXPECT_EQ(shared["flash_amt"], Value(shader_get_sampler_index(shd_flash, "flash_amt")));
  const Value flash = shaderstruct_create(shd_flash, false, array_of({"flash_amt"}));
  // The uniform is set before the begin call so that the check below can tell whether a begin
  // without texel sizes overwrites it.
  shader_set_uniform_f(real(flash["flash_amt"]), 0.25);
  shaderstruct_begin(flash);
  EXPECT_EQ(shader_current(), shd_flash);
  EXPECT_DOUBLE_EQ(shader_get_uniform_value(real(flash["flash_amt"])), 0.25);  // untouched
  shader_reset();
  shaderstruct_begin(texel, 0.5, 0.25);
  EXPECT_EQ(shader_current(), shd_highlight);
  shaderstruct_begin(flash, 0.5, 0.25);  // no texel uniform: nothing more
  shader_reset();
}

class DrawkitRoom : public ::testing::Test {
 protected:
  // The reset comes first because it would otherwise wipe what the next two steps register, and
  // the room has to be registered before the game can start in it.
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_drawkit_extras_test", 4000, 4000));
  }
  void TearDown() override {
    // Runs for the tests that never open a renderer too.
    render_close();
    engine_reset();
  }
};

TEST_F(DrawkitRoom, AnimatorsRunOnTheEngineTimer) {
  // 2 s of frames: the timer advances a sixtieth of a second each.
  Value eased = Value(struct_new<easing_real>(Value(0), Value(10), Value(2),
                                              easing_curve_value(&ease_out_cubic_sf)));
  // The last argument turns off the automatic start. An animator that is not playing reports its
  // end value, here 10, and not its start.
  Value stopped = Value(struct_new<easing_real>(Value(0), Value(10), Value(2),
                                                easing_curve_value(&ease_out_cubic_sf), false));
  EXPECT_EQ(stopped["get"](), Value(10));
  EXPECT_EQ(stopped["playing"], Value(false));
  game_frames(60);
  // Sixty frames are 1 s, half of the 2 s duration. Cubic ease-out gives 1 - 0.5^3 = 0.875 there,
  // and 0.875 of 10 is 8.75.
  EXPECT_NEAR(real(eased["get"]()), 8.75, 1e-9);
  EXPECT_EQ(eased["playing"], Value(true));
  game_frames(60);
  EXPECT_NEAR(real(eased["get"]()), 10, 1e-9);
  EXPECT_EQ(eased["playing"], Value(false));
  // Restarted towards 20 from the kept start, then from 5.
  eased["play"](20);
  EXPECT_EQ(eased["start_value"], Value(0));
  game_frames(60);
  // From 0 to 20 at half time: 20 * 0.875 = 17.5.
  EXPECT_NEAR(real(eased["get"]()), 17.5, 1e-9);
  eased["play"](20, 5);
  game_frames(60);
  EXPECT_NEAR(real(eased["get"]()), 5 + 15 * 0.875, 1e-9);
  // The arguments are the centre, the amplitude, the speed and the phase; the last two default to
  // 1 and 0, as the plain wave shows.
  const Value wave = Value(struct_new<wave_real>(Value(100), Value(10), Value(2), Value(0.5)));
  const Value plain = Value(struct_new<wave_real>(Value(100), Value(10)));
  // The timer counts microseconds. No frame runs between this reading and the two calls below, so
  // they see the same time.
  const double t = get_timer() / 1e6;
  EXPECT_NEAR(real(wave["get"]()), 100 + 10 * std::sin(2 * t + 0.5), 1e-9);
  EXPECT_NEAR(real(plain["get"]()), 100 + 10 * std::sin(t), 1e-9);
}

TEST_F(DrawkitRoom, LinesPolygonsAndBars) {
  ASSERT_TRUE(render_open_offscreen(200, 120));
  // Lines by direction: right from (100, 100) and up from (50, 60).
  EXPECT_EQ(
      lit_box(picture([] { draw_line_width_colour_direction(100, 100, 50, 0, 2, c_white); })),
      lit_box(picture([] { draw_line_width_colour(100, 100, 150, 100, 2, c_white, c_white); })));
  // Angles turn counter-clockwise while y grows downwards, so 90 degrees from (50, 60) with length
  // 10 ends at (50, 50).
  EXPECT_EQ(lit_box(picture([] { draw_line_colour_direction(50, 60, 10, 90, c_white); })),
            lit_box(picture([] { draw_line_colour(50, 60, 50, 50, c_white, c_white); })));
  // The shadow 4 lower, at 0.3 brightness, under the line.
  const auto shadowed = picture([] {
    const double c = make_colour_rgb(200, 100, 50);
    draw_line_shadow(20, 20, 120, 20, 4, c, c);
  });
  const int w = render_backbuffer_width();
  // Pixels are stored row by row, so (x, y) is at y * w + x. Row 25 lies below the line itself and
  // shows the shadow alone; the mask drops the alpha byte.
  const uint32_t shadow = shadowed.at(static_cast<size_t>(25 * w + 22)) & 0xFFFFFF;
  EXPECT_EQ(shadow, 0x3C1E0Fu);  // red 60, green 30, blue 15
  // A squashed square through (10, 0), (0, -5), (-10, 0), (0, 5) around (100, 60).
  draw_set_colour(c_red);
  const auto square =
      picture([] { EXPECT_TRUE(draw_polygon(100, 60, 4, 10, 0.5, 1, c_lime).is_undefined()); });
  const LitBox box = lit_box(square);
  EXPECT_NEAR(box.left, 90, 1);
  EXPECT_NEAR(box.right, 110, 1);
  EXPECT_NEAR(box.top, 55, 1);
  EXPECT_NEAR(box.bottom, 65, 1);
  EXPECT_EQ(draw_get_colour(), c_white);
  // Two corners enclose no area: the call returns false, where a drawn polygon returns undefined.
  EXPECT_EQ(draw_polygon(100, 60, 2, 10, 1, 1, c_lime), Value(false));
  // A bar a quarter full: the background frame one beyond the box, the fill dark to bright.
  draw_set_alpha(0.3);
  const auto bar = picture([] { draw_progress_bar(100, 50, 80, 10, c_white, 0.25, 1, c_blue); });
  EXPECT_EQ(draw_get_alpha(), 1);
  // The bar is centred on (100, 50), so its box runs from 60 to 140 and from 45 to 55. The frame
  // adds one on each side, and right and bottom lie one past the last lit pixel: 140 + 1 + 1 =
  // 142.
  EXPECT_EQ(lit_box(bar), (LitBox{59, 44, 142, 57}));
  // A quarter of 80 is 20, so the fill ends at 80. Columns 60 and 79 sample its two ends, and
  // column 90 lies beyond it.
  const uint32_t fill_left = bar.at(static_cast<size_t>(50 * w + 60)) & 0xFFFFFF;
  const uint32_t fill_right = bar.at(static_cast<size_t>(50 * w + 79)) & 0xFFFFFF;
  const uint32_t past = bar.at(static_cast<size_t>(50 * w + 90)) & 0xFFFFFF;
  EXPECT_LT(fill_left & 0xFF, fill_right & 0xFF);
  EXPECT_EQ(past, 0x0000FFu);  // the blue background
  const auto overfull = picture([] { draw_progress_bar(100, 50, 80, 10, c_white, 1.5); });
  // The amount is not clamped to 1: the fill runs on past the box to 60 + 80 * 1.5 = 180.
  EXPECT_NEAR(lit_box(overfull).right, 181, 1);
}

TEST_F(DrawkitRoom, ParallaxFollowsTheCameraByItsFactor) {
  const double cam = camera_create();
  view_set_camera(0, cam);
  camera_set_view_pos(cam, 1000, 800);
  camera_set_view_size(cam, 2 * GUIWIDTH, 2 * GUIHEIGHT);  // r = 2
  // These globals are set by hand and must describe the same view as the camera: its centre is
  // half of 2 * GUIWIDTH to the right of 1000.
  VIEW_CENTER_X = 1000 + GUIWIDTH;
  VIEW_CENTER_Y = 800 + GUIHEIGHT;
  VIEW_RIGHT = 1000 + 2 * GUIWIDTH;
  const Value sprite = assets_sprite_find("sp_block");  // 128 wide
  // Factor 0 ties the element to the world, so position and scale come back unchanged. The last
  // argument is the distance between the copies of a row, and 0 means a single element.
  const Value world = draw_parallax_element(sprite, 300, 400, 0, 1, 1, 0);
  EXPECT_EQ(world.at(0), Value(300));
  EXPECT_EQ(world.at(1), Value(400));
  EXPECT_EQ(world.at(2), Value(1));
  const Value screen = draw_parallax_element(sprite, 0, 0, 1, 1, 1, 0);
  EXPECT_EQ(screen.at(0), VIEW_CENTER_X);
  EXPECT_EQ(screen.at(1), VIEW_CENTER_Y);
  EXPECT_EQ(screen.at(2), Value(2));  // twice the room size: the same size on screen
  // The scale runs evenly from 1 at factor 0 to r at factor 1: 1 + (2 - 1) * 0.5 = 1.5.
  EXPECT_EQ(draw_parallax_element(sprite, 0, 0, 0.5, 1, 1, 0).at(2), Value(1.5));
  // A row anchors on the lattice copy just left of the view's centre.
  const Value row = draw_parallax_element(sprite, 100, 400, 0, 1, 1, 192);
  const double d = 192, cx = real(VIEW_CENTER_X);
  // Copies stand at 100 + 192 * k. Exactly one of them falls in the span of 192 that ends at the
  // centre, so the two bounds and the remainder together pin down the anchor.
  EXPECT_LE(real(row.at(0)), cx);
  EXPECT_GT(real(row.at(0)), cx - d);
  EXPECT_NEAR(std::fmod(real(row.at(0)) - 100, d), 0, 1e-9);
}

TEST_F(DrawkitRoom, NineSliceKeepsCornersAndStretchesTheMiddle) {
  ASSERT_TRUE(render_open_offscreen(300, 200));
  // A 128 x 128 picture that fills its frame.
  SpriteDef def;
  def.name = "sp_test_nine_slice_panel";
  def.width = def.height = 128;
  def.shape = SpriteShape::Panel;
  const Value sprite = sprite_register(def);
  // At the sprite's own size the nine parts put the sprite back together.
  const auto whole =
      picture([&] { draw_sprite_part_ext(sprite, 0, 0, 0, 128, 128, 10, 10, 1, 1, c_white, 1); });
  // With corners of 24 the middle is 128 - 48 = 80 wide, its natural size, so nothing is scaled
  // and the pixels must match exactly.
  EXPECT_EQ(picture([&] { draw_nine_slice(sprite, 10, 10, 128, 128, 24); }), whole);
  // Stretched to 280 x 150 it covers exactly that rectangle.
  EXPECT_EQ(lit_box(picture([&] { draw_nine_slice(sprite, 10, 20, 280, 150, 24); })),
            lit_box(picture([&] {
              draw_sprite_part_ext(sprite, 0, 0, 0, 128, 128, 10, 20, 280.0 / 128, 150.0 / 128,
                                   c_white, 1);
            })));
}

}  // namespace
