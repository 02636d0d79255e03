#pragma once
// The game's shaders. The engine registers its shaders, each with the look it draws and the
// uniforms it answers, in one fixed order on first use (engine/graphics/shader.h); this unit
// lists the names the game sets and makes sure each reaches a look. The hidden-icon and
// undiscovered pairs, named three ways by different screens, are one dark look and one light
// look under each name.

#include <string_view>
#include <vector>

namespace skirmada {

// Every shader name the game sets, in the engine's registration order.
const std::vector<std::string_view>& assets_shader_names();
// Registers the engine's shaders (once) and logs a name of the list that reaches no look.
void assets_register_shaders();

}  // namespace skirmada
