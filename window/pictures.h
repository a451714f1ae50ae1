// The program's pictures, drawn as SVG and shipped as Qt resources.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tintovar::pictures {

inline const QString kBanner = QStringLiteral(":/pictures/banner.svg");
inline const QString kLogo = QStringLiteral(":/pictures/logo.svg");
inline const QString kAboutBackground = QStringLiteral(":/pictures/about_background.svg");

// The picture stretched to `size` (logical pixels), sharp on screens with more pixels per point.
QPixmap render(const QString& picture, QSize size, qreal devicePixelRatio);

QIcon programIcon();

// Gives the window the program icon just after it is first painted. The window system is handed
// every size of an icon as soon as the window has one, which would otherwise hold up the
// window's first appearance and its first frame.
void setProgramIconOncePainted(QWidget* window);

// The pointer shown over the logo that opens the About window.
QCursor infoPointer();

// Gives the widget that pointer just after it is first painted: drawing the pointer reads and
// parses its picture, which the window's first appearance and first frame need not wait for.
void setInfoPointerOncePainted(QWidget* widget);

}  // namespace tintovar::pictures
