#pragma once
// Shaders: the game's shader assets, their uniforms and samplers, and the looks that stand in
// for their programs.
//
// The renderer has no programmable stage, so each shader is a look: a way of drawing what is
// drawn while it is set, made of the texture's mask (its alpha as solid white), colours and
// blending. Every drawing call goes through the look of the current shader (sprites, surfaces,
// text, primitives alike):
// - flash ("flash_amt" 0..1): drawn as usual, then the mask over it in white at flash_amt, so a
//   fresh hit is a white figure that fades back to its colours (exact for opaque pixels);
// - revival flash ("alpha"): the same, with the strength in "alpha";
// - silhouette ("alpha"): only the mask, in white, at "alpha" times the drawing's alpha;
// - highlight: the mask in white, two target pixels out in eight directions (a rim), then the
//   drawing itself over it ("texel_size" is accepted);
// - undiscovered and hidden-icon looks, dark and light: the mask in one flat colour (dark grey,
//   or dark red on the light interface), so the icon shows its outline and nothing else;
// - plain (the card shader): drawn as usual.
// A shader registered without a look is set like any other, logs once that it has none, and
// draws plainly.
//
// Uniform handles: shader_get_uniform gives a number for a name the look knows, -1 for any
// other; values set through -1 are ignored. Samplers: shader_get_sampler_index gives a stage
// number for any name, and texture_set_stage records the texture; no look reads it.

#include <initializer_list>
#include <string>

#include "engine/core/value.h"

namespace engine {

enum class ShaderLook {
  None,
  Plain,
  Flash,
  RevivalFlash,
  Silhouette,
  Highlight,
  UndiscoveredDark,
  UndiscoveredLight,
};

// Registers a shader asset (or gives the one of that name) with its look and uniform names.
Value shader_register(const std::string& name, ShaderLook look,
                      std::initializer_list<const char*> uniforms = {});

namespace detail {
// The game's shaders, registered together in a fixed order on first use.
Value builtin_shader(int k);
}  // namespace detail

inline const Value shd_flash = detail::builtin_shader(0);
inline const Value shd_revival_flash = detail::builtin_shader(1);
inline const Value shd_silhouette = detail::builtin_shader(2);
inline const Value shd_highlight = detail::builtin_shader(3);
inline const Value sh_undiscovered_dark = detail::builtin_shader(4);
inline const Value sh_undiscovered_light = detail::builtin_shader(5);
inline const Value shader_undiscovered_dark = detail::builtin_shader(6);
inline const Value shader_undiscovered_light = detail::builtin_shader(7);
inline const Value sh_hidden_icon_dark = detail::builtin_shader(8);
inline const Value sh_hidden_icon_light = detail::builtin_shader(9);
inline const Value shd_card = detail::builtin_shader(10);

void shader_set(const Value& shader);
void shader_reset();
// The shader in force, or -1.
Value shader_current();
bool shader_is_compiled(const Value& shader);
std::string shader_get_name(const Value& shader);
double shader_get_uniform(const Value& shader, StrArg name);
// Sets a float uniform (one to four components) of the shader the handle belongs to.
void shader_set_uniform_f(double handle, double v1, double v2 = 0, double v3 = 0, double v4 = 0);
// The first component a uniform holds (0 until set).
double shader_get_uniform_value(double handle);
double shader_get_sampler_index(const Value& shader, StrArg name);
void texture_set_stage(double stage, const Value& texture);

}  // namespace engine
