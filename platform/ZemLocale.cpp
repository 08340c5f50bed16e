/*
 * Reduces Qt's short date pattern to a field order and one ASCII separator. A pattern that does
 * not fit gives a default-constructed TShortDateFormat, so callers get a usable format without an
 * error to check.
 */
#include "ZemLocale.h"

#include <QLocale>

namespace zem::platform {

TShortDateFormat ShortDateFormatOf(const QString& qtFormat) {
    QString order;  // the first letters of the day, month and year fields, in their order
    QChar separator;
    int monthLetters = 0;
    for (qsizetype i = 0; i < qtFormat.size(); ++i) {
        const QChar ch = qtFormat[i];
        if (ch == u'd' || ch == u'M' || ch == u'y') {
            // Repeated letters count once: "yyyy-MM-dd" gives the order "yMd", the separator '-'
            // and two month letters.
            if (order.isEmpty() || order.back() != ch) order += ch;
            if (ch == u'M') ++monthLetters;
        } else if (ch.isLetter() || ch == u'\'') {
            return {};  // week days, names or quoted text: not a numeric date
        } else if (separator.isNull()) {
            separator = ch;
        } else if (ch != separator) {
            return {};
        }
    }
    // Three or more month letters stand for a month name, and the separator has to fit in one
    // char.
    if (separator.isNull() || separator.unicode() > 0x7E || monthLetters > 2) return {};
    TShortDateFormat format;
    format.Separator = char(separator.unicode());
    if (order == u"dMy") format.Order = TDateOrder::DayMonthYear;
    else if (order == u"Mdy") format.Order = TDateOrder::MonthDayYear;
    else if (order == u"yMd") format.Order = TDateOrder::YearMonthDay;
    else return {};
    return format;
}

TShortDateFormat SystemShortDateFormat() {
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C) return {};
    return ShortDateFormatOf(system.dateFormat(QLocale::ShortFormat));
}

}  // namespace zem::platform
