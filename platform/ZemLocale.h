#pragma once
// The user's locale as the core's date reading needs it.
#include "Zemed_lib_lines.h"

#include <QString>

namespace zem::platform {

// The order and separator of a Qt short date format such as "d.M.yyyy", "M/d/yy" or
// "yyyy-MM-dd"; the Finnish day.month.year when the format has no numeric day, month and year
// with one separator.
TShortDateFormat ShortDateFormatOf(const QString& qtFormat);
// The system locale's short date format; the Finnish one under the C/POSIX locale.
TShortDateFormat SystemShortDateFormat();

}  // namespace zem::platform
