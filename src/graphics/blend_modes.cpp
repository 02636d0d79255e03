#include "src/graphics/blend_modes.h"

#include "engine/graphics/draw.h"

namespace skirmada {

void blend_normal() { engine::gpu_set_blendmode(engine::bm_normal); }

void blend_additive() { engine::gpu_set_blendmode(engine::bm_add); }

void blend_subtract() { engine::gpu_set_blendmode_ext(engine::bm_zero, engine::bm_inv_src_colour); }

void blend_multiply() { engine::gpu_set_blendmode_ext(engine::bm_dest_colour, engine::bm_zero); }

void blend_colorboost() { engine::gpu_set_blendmode_ext(engine::bm_dest_colour, engine::bm_one); }

}  // namespace skirmada
