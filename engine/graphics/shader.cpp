/*
 * Draws geometry in the look of the current shader and keeps each shader's record: its look,
 * uniform names, values and samplers. Registration fills the table; shader_set then hands the
 * renderer a callback that finds the record by index and passes the geometry to draw_look, which
 * builds the look from one or more plain draws. Uniform handles pack shader index and slot into
 * one number, so setters need no shader argument. Records, current index and the vertex scratch
 * buffer are shared program-wide state, and the scratch holds one recoloured copy at a time.
 */
#include "engine/graphics/shader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/graphics/asset.h"
#include "engine/graphics/render.h"
#include "engine/io/environment.h"

namespace engine {

namespace {

// Uniform slots per shader, and so the stride of handles: slot 2 of shader 3 has handle 3 * 8 + 2
// = 26, which splits back by / and %. Names past the eighth get no handle.
constexpr int kSlots = 8;

// `values` runs parallel to `uniforms` by position and starts at zero. `warned` keeps the message
// about a missing look to one per record.
struct ShaderRec {
  std::string name;
  ShaderLook look = ShaderLook::None;
  std::vector<std::string> uniforms;
  std::vector<std::string> samplers;
  std::array<std::array<double, 4>, kSlots> values{};
  bool warned = false;
};

struct Shaders {
  std::unordered_map<int64_t, ShaderRec> by_index;
  int64_t current = -1;
  std::unordered_map<int64_t, Value> stages;
  std::vector<Value> builtin;
  // Refilled by both recolour and faded, so a pointer either returns holds good until the next
  // call of one of them.
  std::vector<RenderVertex> scratch;
};

Shaders& sh() {
  static Shaders* s = new Shaders();  // lives as long as the program
  return *s;
}

// Takes a shader reference or a plain whole number; a reference to another kind of asset, a
// negative, a fraction or NaN gives nullptr. `index` is written on success alone.
ShaderRec* rec_of(const Value& shader, int64_t* index = nullptr) {
  if (!shader.is_numeric()) return nullptr;
  if (shader.is_ref() && shader.ref_type() != RefType::Shader) return nullptr;
  double d = shader.number();
  if (d < 0 || d != std::floor(d)) return nullptr;
  auto it = sh().by_index.find(static_cast<int64_t>(d));
  if (it == sh().by_index.end()) return nullptr;
  if (index) *index = it->first;
  return &it->second;
}

// The fallback serves a name the shader was not registered with. A registered uniform that was not
// set yet reads 0, not the fallback.
double uniform(const ShaderRec& r, const char* name, double fallback) {
  for (size_t k = 0; k < r.uniforms.size() && k < kSlots; ++k) {
    if (r.uniforms[k] == name) return r.values[k][0];
  }
  return fallback;
}

// The vertices recoloured: rgb as given, alpha scaled.
const RenderVertex* recolour(const RenderVertex* v, int n, uint8_t r, uint8_t g, uint8_t b,
                             double alpha) {
  auto& out = sh().scratch;
  out.assign(v, v + n);
  double a = std::clamp(alpha, 0.0, 1.0);
  for (RenderVertex& p : out) {
    p.r = r;
    p.g = g;
    p.b = b;
    // Scales the vertex's own alpha and rounds to nearest: 255 at 0.5 gives 127.5 + 0.5 = 128.
    p.a = static_cast<uint8_t>(p.a * a + 0.5);
  }
  return out.data();
}

// The vertices with their colours kept and their alpha scaled.
const RenderVertex* faded(const RenderVertex* v, int n, double alpha) {
  auto& out = sh().scratch;
  out.assign(v, v + n);
  const double a = std::clamp(alpha, 0.0, 1.0);
  for (RenderVertex& p : out) p.a = static_cast<uint8_t>(p.a * a + 0.5);
  return out.data();
}

void draw_look(const ShaderRec& r, Texture* tex, const RenderVertex* v, int n, const int* idx,
               int ni) {
  switch (r.look) {
    case ShaderLook::Flash: {
      // A hit on a fighter drawn through it: the body as it is, whitened by the amount.
      const double amt = uniform(r, "flash_amt", 0);
      render_geometry_plain(tex, v, n, idx, ni);
      // At 0 the whitening would be invisible, so the second draw is skipped; amounts above 1 are
      // clamped in recolour.
      if (amt > 0) {
        render_geometry_plain(tex, recolour(v, n, 255, 255, 255, amt), n, idx, ni, true);
      }
      break;
    }
    case ShaderLook::RevivalFlash: {
      // A flash drawn over the body: the body and its whitening both as strong as "alpha", so
      // the flash is gone at 0.
      const double amt = std::clamp(uniform(r, "alpha", 0), 0.0, 1.0);
      if (amt > 0) {
        // The faded vertices are drawn before recolour is called, as it overwrites the same
        // scratch buffer.
        render_geometry_plain(tex, faded(v, n, amt), n, idx, ni);
        render_geometry_plain(tex, recolour(v, n, 255, 255, 255, amt), n, idx, ni, true);
      }
      break;
    }
    case ShaderLook::Silhouette:
      render_geometry_plain(tex, recolour(v, n, 255, 255, 255, uniform(r, "alpha", 1)), n, idx, ni,
                            true);
      break;
    case ShaderLook::Highlight: {
      // Two target pixels, as drawing coordinates.
      Affine inv = render_transform().inverse();
      const RenderVertex* white = recolour(v, n, 255, 255, 255, 1);
      // `base` is a copy taken out of the scratch buffer, from which each direction starts afresh,
      // so the offsets do not add up.
      std::vector<RenderVertex> base(white, white + n), moved(static_cast<size_t>(n));
      static const int dirs[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                     {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
      for (const auto& d : dirs) {
        // An offset has a direction and no position, so the inverse's translation is left out.
        // Under a transform that doubles sizes inv.a is 0.5, and two target pixels come to 1
        // drawing unit.
        double dx = inv.a * d[0] * 2 + inv.c * d[1] * 2, dy = inv.b * d[0] * 2 + inv.d * d[1] * 2;
        for (int k = 0; k < n; ++k) {
          moved[static_cast<size_t>(k)] = base[static_cast<size_t>(k)];
          moved[static_cast<size_t>(k)].x += static_cast<float>(dx);
          moved[static_cast<size_t>(k)].y += static_cast<float>(dy);
        }
        render_geometry_plain(tex, moved.data(), n, idx, ni, true);
      }
      // Drawn last, so that the rim is left showing only where it reaches past the drawing.
      render_geometry_plain(tex, v, n, idx, ni);
      break;
    }
    case ShaderLook::UndiscoveredDark:
      render_geometry_plain(tex, recolour(v, n, 38, 38, 38, 1), n, idx, ni, true);
      break;
    case ShaderLook::UndiscoveredLight:
      render_geometry_plain(tex, recolour(v, n, 110, 24, 24, 1), n, idx, ni, true);
      break;
    default:
      render_geometry_plain(tex, v, n, idx, ni);
      break;
  }
}

}  // namespace

Value shader_register(const std::string& name, ShaderLook look,
                      std::initializer_list<const char*> uniforms) {
  int64_t index = asset_register(asset_shader, name);
  ShaderRec& r = sh().by_index[index];
  r.name = name;
  r.look = look;
  // Registering a name again replaces look and uniform names but keeps values and samplers.
  // Without this clear the names would be appended and the new ones would land in later slots.
  r.uniforms.clear();
  for (const char* u : uniforms) r.uniforms.emplace_back(u);
  return Value::ref(RefType::Shader, index);
}

namespace detail {
// The list's order is the numbering used by the constants in shader.h (0 is shd_flash, 10 is
// shd_card), so an entry added in the middle would shift those after it.
Value builtin_shader(int k) {
  Shaders& s = sh();
  if (s.builtin.empty()) {
    s.builtin = {
        shader_register("shd_flash", ShaderLook::Flash, {"flash_amt"}),
        shader_register("shd_revival_flash", ShaderLook::RevivalFlash, {"alpha"}),
        shader_register("shd_silhouette", ShaderLook::Silhouette, {"alpha"}),
        shader_register("shd_highlight", ShaderLook::Highlight, {"texel_size"}),
        shader_register("sh_undiscovered_dark", ShaderLook::UndiscoveredDark, {"texel_size"}),
        shader_register("sh_undiscovered_light", ShaderLook::UndiscoveredLight, {"texel_size"}),
        shader_register("shader_undiscovered_dark", ShaderLook::UndiscoveredDark, {"texel_size"}),
        shader_register("shader_undiscovered_light", ShaderLook::UndiscoveredLight, {"texel_size"}),
        shader_register("sh_hidden_icon_dark", ShaderLook::UndiscoveredDark, {"texel_size"}),
        shader_register("sh_hidden_icon_light", ShaderLook::UndiscoveredLight, {"texel_size"}),
        shader_register("shd_card", ShaderLook::Plain, {"texel_size"}),
    };
  }
  return k >= 0 && k < static_cast<int>(s.builtin.size()) ? s.builtin[static_cast<size_t>(k)]
                                                          : Value(-1);
}
}  // namespace detail

// A value that names no shader resets, just as shader_reset does.
void shader_set(const Value& shader) {
  int64_t index;
  ShaderRec* r = rec_of(shader, &index);
  if (!r) {
    shader_reset();
    return;
  }
  Shaders& s = sh();
  s.current = index;
  // These two need no callback: the renderer draws plainly by itself, while `current` still
  // reports the shader as set.
  if (r->look == ShaderLook::None || r->look == ShaderLook::Plain) {
    if (r->look == ShaderLook::None && !r->warned) {
      r->warned = true;
      show_debug_message(
          Value("shader_set :: shader " + r->name + " has no look yet and draws plainly"));
    }
    render_set_look(nullptr);
    return;
  }
  // Captures the index and looks the record up at each draw, so uniforms changed after shader_set
  // show in the next draw.
  render_set_look([index](Texture* tex, const RenderVertex* v, int n, const int* idx, int ni) {
    auto it = sh().by_index.find(index);
    if (it == sh().by_index.end()) {
      render_geometry_plain(tex, v, n, idx, ni);
      return;
    }
    draw_look(it->second, tex, v, n, idx, ni);
  });
}

void shader_reset() {
  sh().current = -1;
  render_set_look(nullptr);
}

Value shader_current() {
  int64_t c = sh().current;
  return c < 0 ? Value(-1) : Value::ref(RefType::Shader, c);
}

bool shader_is_compiled(const Value& shader) { return rec_of(shader) != nullptr; }

std::string shader_get_name(const Value& shader) {
  ShaderRec* r = rec_of(shader);
  return r ? r->name : std::string("<undefined>");
}

// Gives shader index * 8 + slot, or -1 for an unknown shader or name.
double shader_get_uniform(const Value& shader, StrArg name) {
  int64_t index;
  ShaderRec* r = rec_of(shader, &index);
  if (!r) return -1;
  for (size_t k = 0; k < r->uniforms.size() && k < kSlots; ++k) {
    if (r->uniforms[k] == name.view()) return static_cast<double>(index * kSlots + k);
  }
  return -1;
}

void shader_set_uniform_f(double handle, double v1, double v2, double v3, double v4) {
  // Written as a negated test so that NaN is turned away along with the -1 of an unknown name.
  if (!(handle >= 0)) return;
  auto h = static_cast<int64_t>(handle);
  auto it = sh().by_index.find(h / kSlots);
  if (it == sh().by_index.end()) return;
  // All four components are replaced, so those the caller leaves out become 0 by the defaults in
  // the header.
  it->second.values[static_cast<size_t>(h % kSlots)] = {v1, v2, v3, v4};
}

double shader_get_uniform_value(double handle) {
  if (!(handle >= 0)) return 0;
  auto h = static_cast<int64_t>(handle);
  auto it = sh().by_index.find(h / kSlots);
  if (it == sh().by_index.end()) return 0;
  return it->second.values[static_cast<size_t>(h % kSlots)][0];
}

// A name keeps the number it first got: the first name asked for is 1, the second 2, and asking
// again for the first gives 1.
double shader_get_sampler_index(const Value& shader, StrArg name) {
  ShaderRec* r = rec_of(shader);
  if (!r) return -1;
  // Stage 0 is the drawn texture; named samplers take the next stages as they are asked for.
  for (size_t k = 0; k < r->samplers.size(); ++k) {
    if (r->samplers[k] == name.view()) return static_cast<double>(k + 1);
  }
  r->samplers.emplace_back(name.view());
  return static_cast<double>(r->samplers.size());
}

// Negative stages and NaN are ignored; a fraction is cut off, so 1.9 means stage 1.
void texture_set_stage(double stage, const Value& texture) {
  if (stage >= 0) sh().stages[static_cast<int64_t>(stage)] = texture;
}

}  // namespace engine
