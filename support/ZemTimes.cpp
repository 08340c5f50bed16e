/*
 * Reads the local clock, splits and joins times of day as hundredths of a second, and turns day
 * numbers into calendar dates. The date-time stamp joins both halves: the whole part of a value
 * goes through the calendar walk, its fraction through the hundredths split, and both meet in one
 * fixed-width text. The stopwatch keeps just a time of day, so Init must come before Elapsed.
 */
#include "ZemTimes.h"

#include "ZemStrNum.h"
#include "ZemString.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zem {

TTimeOfDay CurrentTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    TTimeOfDay t;
    t.Hours = static_cast<std::uint16_t>(local.tm_hour);
    t.Minutes = static_cast<std::uint16_t>(local.tm_min);
    // The clamp also keeps NowHundredths below HundredthsPerDay: 23:59:59.99 gives 8639999.
    t.Seconds = static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // leap second
    t.Hundredths = static_cast<std::uint16_t>(ms.count() / 10);
    return t;
}

int NowHundredths() {
    const TTimeOfDay t = CurrentTime();
    return t.Hours * 360000 + t.Minutes * 6000 + t.Seconds * 100 + t.Hundredths;
}

TTimeOfDay HundredthsToTime(int hundredths) {
    TTimeOfDay t;
    t.Hours = static_cast<std::uint16_t>(hundredths / 360000);
    t.Minutes = static_cast<std::uint16_t>(hundredths / 6000 % 60);
    t.Seconds = static_cast<std::uint16_t>(hundredths / 100 % 60);
    t.Hundredths = static_cast<std::uint16_t>(hundredths % 100);
    return t;
}

std::string TimeToText(TTimeOfDay t) {
    return IntToTextPad(t.Hours, 2) + ":" + IntToTextPad(t.Minutes, 2) + ":" + IntToTextPad(t.Seconds, 2);
}

std::string CompactTime(std::string_view text) {
    // Positions count from 1, so 1, 4 and 7 skip the colons.
    return SubStr(text, 1, 2) + SubStr(text, 4, 2) + SubStr(text, 7, 2);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Walks forward from 1980, taking off whole years and then whole months; what remains is the day,
// counted from 1. Day 29587 leaves 367, minus 366 for 1980 is 1: 1 January 1981. A smaller day
// number than 29221 stops at once in January 1980 with a day below 1.
void DayNumberToDate(int dayNumber, int& year, int& month, int& day) {
    long long n = static_cast<long long>(dayNumber) - 29220;
    year = 1979;
    for (;;) {
        ++year;
        const int days = IsLeapYear(year) ? 366 : 365;
        if (n <= days) {
            break;
        }
        n -= days;
    }
    static constexpr int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = 1;
    while (month < 12) {
        const int days = monthDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
        if (n <= days) {
            break;
        }
        n -= days;
        ++month;
    }
    day = static_cast<int>(n);
}

std::string DateTimeStamp(double value) {
    // Values outside the int day range or not a number have no date; they read as day 0.
    if (!(value > -2147483648.0 && value < 2147483648.0)) {
        // The negated test catches NaN too, as its comparisons are false; casting it to int below
        // would be undefined.
        value = 0;
    }
    const double days = std::trunc(value);
    int hundredths = static_cast<int>(std::trunc((value - days) * HundredthsPerDay));
    if (hundredths < 0) {
        hundredths = 0;  // before 1899 the fraction is negative; the time of day is not defined
    }
    int year = 0, month = 0, day = 0;
    DayNumberToDate(static_cast<int>(days), year, month, day);
    return DateTimeStampOf(year, month, day, HundredthsToTime(hundredths));
}

std::string DateTimeStampOf(int year, int month, int day, TTimeOfDay time) {
    return IntToTextPad(year, 4) + IntToTextPad(month, 2) + IntToTextPad(day, 2) + "T" +
           CompactTime(TimeToText(time));
}

void TStopwatch::Init() { StartTime = NowHundredths(); }

int TStopwatch::Elapsed() const { return ElapsedAt(NowHundredths()); }

int TStopwatch::ElapsedAt(int nowHundredths) const {
    int elapsed = nowHundredths - StartTime;
    // Past midnight the clock reads less than the start: from 8639900 to 50 gives -8639850, plus a
    // day is 150. Whole days are not counted.
    if (nowHundredths < StartTime) {
        elapsed += HundredthsPerDay;
    }
    return elapsed;
}

}  // namespace zem
