/*
 * Checks that a Qt date format string is reduced to an order of day, month and year plus one
 * separator, with a fixed result for formats that do not fit.
 */
#include "ZemLocale.h"

#include <gtest/gtest.h>

using zem::TDateOrder;

TEST(Locale, ShortDateFormatsOfQtAndTheFinnishFallback) {
    struct Case {
        const char* format;
        TDateOrder order;
        char separator;
    } cases[] = {
        {"d.M.yyyy", TDateOrder::DayMonthYear, '.'},  {"dd.MM.yy", TDateOrder::DayMonthYear, '.'},
        {"M/d/yy", TDateOrder::MonthDayYear, '/'},    {"yyyy-MM-dd", TDateOrder::YearMonthDay, '-'},
        {"dd/MM/yyyy", TDateOrder::DayMonthYear, '/'},
        // no numeric day, month and year with one separator: the Finnish format
        {"d MMM yyyy", TDateOrder::DayMonthYear, '.'}, {"", TDateOrder::DayMonthYear, '.'},
        {"d.M/yyyy", TDateOrder::DayMonthYear, '.'},   {"dddd d.M.yyyy", TDateOrder::DayMonthYear, '.'},
        {"yyyy-dd-MM", TDateOrder::DayMonthYear, '.'}, {"M/yy", TDateOrder::DayMonthYear, '.'},
    };
    for (const Case& c : cases) {
        // "yyyy-dd-MM" has numeric parts and one separator, but its order matches none of the
        // three accepted, so '.' is expected and not its own '-'.
        const zem::TShortDateFormat f = zem::platform::ShortDateFormatOf(QString::fromLatin1(c.format));
        EXPECT_EQ(f.Order, c.order) << c.format;
        EXPECT_EQ(f.Separator, c.separator) << c.format;
    }
}
