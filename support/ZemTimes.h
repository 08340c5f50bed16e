#pragma once
// Time of day in hundredths of a second, its texts, a stopwatch, and the compact date-time
// text ("20250222T134502") that compares as text in time order.
#include <cstdint>
#include <string>
#include <string_view>

namespace zem {

struct TTimeOfDay {
    std::uint16_t Hours = 0, Minutes = 0, Seconds = 0, Hundredths = 0;
};

inline constexpr int HundredthsPerDay = 8640000;

TTimeOfDay CurrentTime();  // local time of day
int NowHundredths();       // hundredths of a second since local midnight
TTimeOfDay HundredthsToTime(int hundredths);
std::string TimeToText(TTimeOfDay t);           // "09:05:30"
std::string CompactTime(std::string_view text);  // "09:05:30" -> "090530"
bool IsLeapYear(int year);
// Day numbers count days since 30 December 1899; exact from 1 January 1980 (day 29221) on.
void DayNumberToDate(int dayNumber, int& year, int& month, int& day);
// A date-time value (day number plus the fraction of the day) as "YYYYMMDDTHHMMSS".
std::string DateTimeStamp(double value);
// The same text from exact fields, for callers that hold a broken-down time.
std::string DateTimeStampOf(int year, int month, int day, TTimeOfDay time);

// Hundredths of a second elapsed since Init; a start before midnight is allowed.
struct TStopwatch {
    int StartTime = 0;
    void Init();
    int Elapsed() const;
    int ElapsedAt(int nowHundredths) const;  // Elapsed as read at the given time of day
};

}  // namespace zem
