#pragma once
// The spelling check's own texts: the context menu of an unknown word and the window's items.
namespace zem::platform::spelling_texts {

inline constexpr const char* kAddToList = "Lisää sanastoon";
inline constexpr const char* kIgnoreAll = "Ohita kaikki";
inline constexpr const char* kNoSuggestions = "(ei ehdotuksia)";
inline constexpr const char* kNoErrors = "Ei virheitä";
inline constexpr const char* kSpellingItem = "&Oikoluku";
inline constexpr const char* kNextErrorItem = "S&euraava kirjoitusvirhe";
// The settings key of the check item, in the window's own section ("1" on).
inline constexpr const char* kSettingsKey = "Oikoluku";
inline constexpr const char* kListNotWritten = "Sanastoa ei voi tallentaa: ";

}  // namespace zem::platform::spelling_texts
