#pragma once
// The edit control's own texts: its context menu, worded as the platform's edit control words it.
namespace zem::platform::memo_texts {

inline constexpr const char* kUndo = "&Kumoa";
inline constexpr const char* kCut = "&Leikkaa";
inline constexpr const char* kCopy = "K&opioi";
inline constexpr const char* kPaste = "L&iitä";
inline constexpr const char* kDelete = "&Poista";
inline constexpr const char* kSelectAll = "Valitse k&aikki";

}  // namespace zem::platform::memo_texts
