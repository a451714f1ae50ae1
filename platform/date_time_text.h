// The date and time as the user's regional settings write them, for the error log.
#pragma once

#include <QDateTime>
#include <QString>

namespace tintovar::platform {

// The regional short date with a four-digit year, a blank, and the regional time with seconds,
// such as "3/14/2026 9:26:53 PM" or "14.03.2026 21:26:53".
QString generalDateText(const QDateTime& moment);

QString currentDateTimeText();

}  // namespace tintovar::platform
