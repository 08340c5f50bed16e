#pragma once
// The edit control's own texts: its context menu, worded as the window's Edit menu.
namespace zem::platform::memo_texts {

inline constexpr const char* kCut = "&Leikkaa";
inline constexpr const char* kCopy = "K&opioi";
inline constexpr const char* kPaste = "L&iitä";
inline constexpr const char* kDelete = "&Poista";

}  // namespace zem::platform::memo_texts
