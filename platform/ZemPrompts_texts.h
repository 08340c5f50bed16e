#pragma once
// The prompts' own words (UTF-8); Qt's dialogs bring the rest in Finnish.
namespace zem::platform::texts {

inline constexpr const char* kFontColorButton = "&Väri ...";  // the font dialog's colour button
inline constexpr const char* kFontColorCaption = "Valitse tekstin väri";

}  // namespace zem::platform::texts
