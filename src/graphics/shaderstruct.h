#pragma once
// Shader bindings: a record holding a shader and, by name, the handles of its uniforms and the
// stages of its samplers, to start drawing with the shader and bind textures to its samplers.

#include "engine/core/value.h"

namespace skirmada {

// A record {shader, one entry per uniform name (its handle), one per sampler name (its stage)},
// uniforms first, so a sampler of a uniform's name keeps the sampler's stage. With the texel flag
// the uniform "texel_size" is looked up too (once, whether or not it is listed). A single name
// stands for a list of one.
engine::Value shaderstruct_create(const engine::Value& shader);
engine::Value shaderstruct_create(const engine::Value& shader, const engine::Value& texel);
engine::Value shaderstruct_create(const engine::Value& shader, const engine::Value& texel,
                                  const engine::Value& uniforms);
engine::Value shaderstruct_create(const engine::Value& shader, const engine::Value& texel,
                                  const engine::Value& uniforms, const engine::Value& samplers);
// Sets the record's shader; with texel sizes also its "texel_size" uniform to them.
void shaderstruct_begin(const engine::Value& record);
void shaderstruct_begin(const engine::Value& record, double texel_width, double texel_height);
// Binds the texture to the stage of the record's sampler of that name.
void shaderstruct_set_texture(const engine::Value& record, const engine::Value& sampler,
                              const engine::Value& texture);

}  // namespace skirmada
