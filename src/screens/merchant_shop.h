#pragma once
// The merchant's popup on the ranch screen; the shop's model is the ranch shop's.

#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_popup.h"
