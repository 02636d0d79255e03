/*
 * Keeps the list of shader names the game sets and, at registration, logs those the engine does
 * not know as shaders; a miss stops nothing.
 */
#include "src/assets/shaders.h"

#include <string>

#include "engine/graphics/asset.h"
#include "engine/graphics/shader.h"
#include "engine/io/environment.h"

namespace skirmada {

namespace {

const std::vector<std::string_view> kShaders = {
    "shd_flash",
    "shd_revival_flash",
    "shd_silhouette",
    "shd_highlight",
    "sh_undiscovered_dark",
    "sh_undiscovered_light",
    "shader_undiscovered_dark",
    "shader_undiscovered_light",
    "sh_hidden_icon_dark",
    "sh_hidden_icon_light",
    "shd_card",
};

}  // namespace

const std::vector<std::string_view>& assets_shader_names() { return kShaders; }

void assets_register_shaders() {
  // This first use makes the engine register its shaders; the type checks below need them to be
  // there.
  engine::detail::builtin_shader(0);
  for (std::string_view name : kShaders) {
    if (engine::asset_get_type(name) == engine::asset_shader) continue;
    engine::show_debug_message(
        engine::Value("shaders :: \"" + std::string(name) + "\" has no look; it draws plainly"));
  }
}

}  // namespace skirmada
