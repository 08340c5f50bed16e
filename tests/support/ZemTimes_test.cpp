/*
 * Compares the time and date helpers with fixed values: hundredths of a second become a time of
 * day, day numbers become calendar dates, and both combine into stamps whose text order is their
 * time order. Each test builds its own values, so they run in any order. Only the last stopwatch
 * check, after Init, has no exact value to expect.
 */
#include "ZemTimes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zem;

namespace {

TEST(ZemTimes, TimeTexts) {
    // 3240000 + 30000 + 3000 + 7 = 3273007 hundredths; the final 7 stays in Hundredths, and
    // TimeToText drops it without rounding.
    const TTimeOfDay t = HundredthsToTime(9 * 360000 + 5 * 6000 + 30 * 100 + 7);
    EXPECT_EQ(t.Hours, 9);
    EXPECT_EQ(t.Minutes, 5);
    EXPECT_EQ(t.Seconds, 30);
    EXPECT_EQ(t.Hundredths, 7);
    EXPECT_EQ(TimeToText(t), "09:05:30");
    EXPECT_EQ(TimeToText(HundredthsToTime(HundredthsPerDay - 1)), "23:59:59");
    EXPECT_EQ(CompactTime("09:05:30"), "090530");
    EXPECT_EQ(CompactTime("09:0"), "090");
}

TEST(ZemTimes, LeapYears) {
    for (int y : {2024, 2000, 1980, 2400}) {
        EXPECT_TRUE(IsLeapYear(y)) << y;
    }
    for (int y : {1900, 2100, 2023, 2200}) {
        EXPECT_FALSE(IsLeapYear(y)) << y;
    }
}

TEST(ZemTimes, DayNumberToDate) {
    struct Row { int n, y, m, d; };
    // 29221 + 365 = 29586 is still 1980, a leap year; 73050 + 60 = 73110 is 1 March because 2100
    // has no 29 February.
    for (const Row& r : std::vector<Row>{{29221, 1980, 1, 1},  {29586, 1980, 12, 31},
                                         {45710, 2025, 2, 22}, {45350, 2024, 2, 28},
                                         {45351, 2024, 2, 29}, {45352, 2024, 3, 1},
                                         {36585, 2000, 2, 29}, {73050, 2099, 12, 31},
                                         {73110, 2100, 3, 1},  {29220, 1980, 1, 0}}) {
        int y = 0, m = 0, d = 0;
        DayNumberToDate(r.n, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, r.y * 10000 + r.m * 100 + r.d) << r.n;
    }
}

TEST(ZemTimes, DateTimeStamp) {
    // Day 0 gives 0 - 29220 as the day of January 1980. The "-" sorts below any digit, which keeps
    // this stamp before "19800101".
    EXPECT_EQ(DateTimeStamp(0), "198001-29220T000000");
    EXPECT_EQ(DateTimeStamp(45710.5), "20250222T120000");
    EXPECT_EQ(DateTimeStamp(45710.75), "20250222T180000");
    EXPECT_LT(DateTimeStamp(0), DateTimeStamp(29221));  // a missing file is older than any file
    EXPECT_LT(DateTimeStamp(45710.5), DateTimeStamp(45711.25));
    TTimeOfDay t;
    t.Hours = 13;
    t.Minutes = 45;
    t.Seconds = 2;
    EXPECT_EQ(DateTimeStampOf(2025, 2, 22, t), "20250222T134502");
}

TEST(ZemTimes, StopwatchAcrossMidnight) {
    TStopwatch w;
    // 23:59:59.50 leaves 50 hundredths until midnight; 25 more after it make 75.
    w.StartTime = 23 * 360000 + 59 * 6000 + 59 * 100 + 50;
    EXPECT_EQ(w.ElapsedAt(25), 75);
    w.StartTime = 100;
    EXPECT_EQ(w.ElapsedAt(350), 250);
    EXPECT_EQ(w.ElapsedAt(100), 0);
    w.Init();
    EXPECT_GE(w.Elapsed(), 0);
}

}  // namespace
