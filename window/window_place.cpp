#include "window/window_place.h"

#include <algorithm>

namespace tintovar::window_place {

namespace {

constexpr int kGap = 8;  // between the two frames

// Moved, not resized, so that its frame lies on the screen; a frame larger than the screen keeps
// its top-left corner there.
QRect keptOnScreen(QRect client, const Room& room) {
    const QRect framed = client.marginsAdded(room.frame);
    const int x = std::max(room.screen.left(),
                           std::min(framed.left(), room.screen.right() - framed.width() + 1));
    const int y = std::max(room.screen.top(),
                           std::min(framed.top(), room.screen.bottom() - framed.height() + 1));
    client.moveTopLeft(client.topLeft() + QPoint(x, y) - framed.topLeft());
    return client;
}

}  // namespace

QRect besideMain(QSize size, std::optional<QPoint> keptAt, const Room& room) {
    const QSize most = room.screen.size().shrunkBy(room.frame);
    const QSize fitted = size.boundedTo(most).expandedTo(room.smallest);
    if (keptAt) {
        const QRect atKept(*keptAt, fitted);
        const QRect framed = atKept.marginsAdded(room.frame);
        if (room.screen.contains(framed) && !framed.intersects(room.main)) return atKept;
    }

    const int right = room.screen.right() - room.main.right() - kGap;
    const int left = room.main.left() - room.screen.left() - kGap;
    const bool onRight = right >= left;
    const int across = std::max(onRight ? right : left, 0) - room.frame.left() - room.frame.right();
    const int width = std::max(room.smallest.width(), std::min(fitted.width(), across));
    const int x = onRight ? room.main.right() + 1 + kGap + room.frame.left()
                          : room.main.left() - kGap - room.frame.right() - width;
    return keptOnScreen(
        QRect(QPoint(x, room.main.top() + room.frame.top()), QSize(width, fitted.height())), room);
}

}  // namespace tintovar::window_place
