// Where a second window opens beside the main window: on the main window's screen, within its
// available area (the screen less panels and docks), and not over the main window where the
// screen has room for both.
#pragma once

#include <optional>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tintovar::window_place {

struct Room {
    QRect screen;    // the available area of the main window's screen
    QRect main;      // the main window with its frame
    QMargins frame;  // what the window manager adds around a window's client area
    QSize smallest;  // the window's minimum client size
};

// The client area for a window of `size` whose client area was last at `keptAt`, if anywhere:
// that size but no larger than the screen, at the kept place where that lies on the screen and
// clear of the main window; otherwise beside the main window, on the side with more room and
// narrowed to fit there, its top in line with the main window's. Where neither side has room for
// the smallest width it keeps that width and stays on the screen.
QRect besideMain(QSize size, std::optional<QPoint> keptAt, const Room& room);

}  // namespace tintovar::window_place
