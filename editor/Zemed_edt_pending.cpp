// TTextForm commands whose features are not built yet: each does nothing for now.
#include "Zemed_edt.h"

namespace zem {

void TTextForm::MnTulostaClick() {}

}  // namespace zem
