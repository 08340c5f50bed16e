#pragma once
// The program's one libvoikko handle for Finnish, shared by the speller and the hyphenator: the
// dictionary is loaded once. Each sets only options of its own kind, so they do not disturb each
// other. Opened at the first call and kept to the end of the program; null, with the library's
// reason in `error` (may be empty), when it cannot be opened. Not for several threads at once.
// Only in a build with libvoikko.
#include <string>

struct VoikkoHandle;

namespace zem {

VoikkoHandle* FinnishVoikko(std::string& error);

}  // namespace zem
