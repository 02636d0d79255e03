#pragma once
// The scavenger: his offers (each borrows owned relics and promises a relic not owned), their
// refill at each round end, whether he comes or returns this round, his popups and his texts.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/run/scavenger_offers.h"

namespace skirmada {

// The relics each offer asks to borrow.
inline engine::Value SCAVENGER_NUM_RELICS_BORROWED = 1;
// The offers made on a scavenger round, and the number needed for him to appear.
inline engine::Value SCAVENGER_NUM_OFFERS = 2;

// One deal: the relics lent, the relic promised on his return, and whether it was accepted.
class ScavengerOffer : public engine::Struct {
 public:
  engine::Value relics_to_borrow;
  engine::Value relic_to_gain;
  engine::Value accepted = false;

  ScavengerOffer();
  static const engine::StructType& type_info();
};

// Makes one offer for the round WEEK and appends it to SCAVENGER_OFFERS when it found a relic to
// gain and every relic to borrow: the promised relic is a class relic of the available pool when
// one is left, else any other available relic; the borrowed relics are owned relics. Relics of
// the offers already made this refill are left out. Returns the offer, recorded or not.
engine::Value scavenger_offer_make();
// Replaces the round's offers: empty off scavenger rounds, else SCAVENGER_NUM_OFFERS tries.
// The accepted offers are left alone.
void scavenger_populate();
// Registers the scavenger's texts under the sort key "scavenger_ui".
void init_scavenger_loctext();

// The scavenger visits this round with his offers made.
bool scavenger_can_spawn();
// Opens "scavenger_ui" on "ranch_main_area" while he may come (else nothing, silently): the
// header, his portrait over the top-left corner, the explanation with the decline button and one
// card per offer. Defined with the popup's frames.
void scavenger_spawn();
// The scavenger returns this round with lent relics to give back.
bool returning_scavenger_can_spawn();
// Opens "scavenger_returning_popup" on "ranch_main_area" while his return is due (else nothing,
// silently): "I'm back!", his portrait standing on the top edge, the relics handed back beside
// the bonus relics, and the take-back button. Defined with the return's frames.
void scavenger_returning_popup_spawn();

// The run map's summary of the accepted offers, undefined while none is: a panel of the relics
// lent ("You Loaned") beside one of the relics he brings back ("You'll Get"), the "_two" headings
// when exactly two offers are accepted, every size times the scale (1 when undefined).
engine::Value scavenger_summary_tooltip_frame(const engine::Value& scale = engine::undefined);

}  // namespace skirmada
