#pragma once
// The editor's text library: line converters of the character forms, paragraph wrap and join,
// line sorting, transposing and reversing, statistics and the search core. One header for the
// callers; each concern has its own part.
#include "Zemed_lib_convert.h"
#include "Zemed_lib_paragraphs.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_stats.h"
#include "Zemed_lib_search.h"
