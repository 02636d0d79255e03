#pragma once
// The merchant's popup on the ranch screen; the shop's model is the ranch shop's.

#include "src/ranch/ranch_shop.h"

namespace skirmada {

// Opens the merchant's popup "ranch_shop_ui" on the ranch screen ("sfx_ui_merchant_show").
void ranch_shop_spawn();

}  // namespace skirmada
