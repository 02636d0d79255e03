/*
 * Looks up a shader's uniform handles and sampler stages once and keeps them in a record under
 * their names, so drawing code needs no further lookups. The shorter creation forms all end in the
 * one with four arguments. Drawing starts with shaderstruct_begin, after which textures are bound
 * through the same record.
 */
#include "src/graphics/shaderstruct.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/shader.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

namespace {

Value as_list(const Value& names) { return names.is_array() ? names : array_of({names}); }

}  // namespace

Value shaderstruct_create(const Value& shader) {
  return shaderstruct_create(shader, false, array_create(0), array_create(0));
}

Value shaderstruct_create(const Value& shader, const Value& texel) {
  return shaderstruct_create(shader, texel, array_create(0), array_create(0));
}

Value shaderstruct_create(const Value& shader, const Value& texel, const Value& uniforms) {
  return shaderstruct_create(shader, texel, uniforms, array_create(0));
}

Value shaderstruct_create(const Value& shader, const Value& texel, const Value& uniforms_in,
                          const Value& samplers_in) {
  const Value uniforms = as_list(uniforms_in);
  const Value samplers = as_list(samplers_in);
  // Added before the loop, so that it is resolved like any listed uniform.
  if (static_cast<bool>(texel)) array_push_unique(uniforms, "texel_size");
  // The shader shares the record with the names, so a uniform or sampler called "shader" would
  // overwrite the entry that shaderstruct_begin reads.
  const Value record = struct_create({{"shader", shader}});
  for (double i = 0; i < array_length_safe(uniforms); ++i) {
    const Value name = array_get(uniforms, i);
    struct_set(record, string(name), shader_get_uniform(shader, string(name)));
  }
  for (double i = 0; i < array_length_safe(samplers); ++i) {
    const Value name = array_get(samplers, i);
    struct_set(record, string(name), shader_get_sampler_index(shader, string(name)));
  }
  return record;
}

void shaderstruct_begin(const Value& record) { shader_set(struct_get(record, "shader")); }

void shaderstruct_begin(const Value& record, double texel_width, double texel_height) {
  // The shader must be current first, because a uniform is set on the shader in use.
  shaderstruct_begin(record);
  // A record made without the texel flag has no such uniform: nothing to set.
  const Value handle = struct_get(record, "texel_size");
  if (handle.is_numeric()) shader_set_uniform_f(real(handle), texel_width, texel_height);
}

void shaderstruct_set_texture(const Value& record, const Value& sampler, const Value& texture) {
  const Value stage = variable_struct_get(record, string(sampler));
  // A name whose entry is not a number binds nothing.
  if (stage.is_numeric()) texture_set_stage(real(stage), texture);
}

}  // namespace skirmada
