#include "src/graphics/blend_modes.h"

#include "engine/graphics/draw.h"

namespace skirmada {

void blend_normal() { engine::gpu_set_blendmode(engine::bm_normal); }

void blend_additive() { engine::gpu_set_blendmode(engine::bm_add); }

void blend_subtract() { engine::gpu_set_blendmode_ext(engine::bm_zero, engine::bm_inv_src_colour); }

}  // namespace skirmada
