#pragma once
// The languages of the text table. The language records, the input and setting texts and the
// translations come with the localisation; until then the table holds English only and the
// current language is English.

namespace skirmada {

void init_qlory_languages();

}  // namespace skirmada
