#pragma once
// The printer channel's own messages (UTF-8).
namespace zem::platform::texts {

inline constexpr const char* kPrinterNotStarted = "Tulostusta ei voitu aloittaa: tulostin ei ole käytettävissä.";
inline constexpr const char* kPrinterNotFinished = "Tulostus keskeytyi: tulostin ei ottanut tulostetta vastaan.";

}  // namespace zem::platform::texts
