#include "platform/date_time_text.h"

#include <QLocale>
#include <QRegularExpression>

namespace tintovar::platform {

namespace {

// Regional short formats often write a two-digit year and leave out the seconds; a log entry
// needs both. The formats are Qt's patterns ("M/d/yy", "h:mm AP").
QString withFourDigitYear(QString dateFormat) {
    if (!dateFormat.contains(QLatin1String("yyyy")))
        dateFormat.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return dateFormat;
}

QString withSeconds(QString timeFormat) {
    if (!timeFormat.contains(u's'))
        timeFormat.replace(QRegularExpression(QStringLiteral("(m+)")), QStringLiteral("\\1:ss"));
    return timeFormat;
}

}  // namespace

QString generalDateText(const QDateTime& moment) {
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(),
                           withFourDigitYear(locale.dateFormat(QLocale::ShortFormat))) +
           u' ' +
           locale.toString(moment.time(), withSeconds(locale.timeFormat(QLocale::ShortFormat)));
}

QString currentDateTimeText() { return generalDateText(QDateTime::currentDateTime()); }

}  // namespace tintovar::platform
