#include "platform/decimal_separator.h"

#include <QLocale>
#include <QString>

namespace tintovar::platform {

namespace {

char separatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80) return point.front().toLatin1();
    return '.';
}

}  // namespace

char systemDecimalSeparator() { return separatorOf(QLocale::system()); }

std::optional<char> decimalSeparatorOf(std::string_view localeName) {
    const QString name = QString::fromUtf8(localeName.data(), static_cast<qsizetype>(localeName.size()));
    if (name.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0)
        return systemDecimalSeparator();
    const QLocale locale(name);
    const bool isC = name == QLatin1String("C") || name == QLatin1String("POSIX");
    if (locale.language() == QLocale::C && !isC) return std::nullopt;
    return separatorOf(locale);
}

}  // namespace tintovar::platform
