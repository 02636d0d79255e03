/*
 * Opens the shared ranch visitor popup for "ranch_shop_ui", with the merchant's portrait, show
 * sound and hide sound.
 */
#include "src/screens/merchant_shop.h"

#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"

namespace skirmada {

void ranch_shop_spawn() {
  ranch_visitor_popup_spawn("ranch_shop_ui", ranch_merchant_portrait(), "sfx_ui_merchant_show",
                            "sfx_ui_merchant_hide");
}

}  // namespace skirmada
