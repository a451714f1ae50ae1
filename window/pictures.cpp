#include "window/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

// Resources compiled into a static library stay out of the program unless something refers to
// them; Q_INIT_RESOURCE is that reference, and it must be named outside any namespace.
static void registerPictures() { Q_INIT_RESOURCE(tintovar); }

namespace tintovar::pictures {

namespace {

const QString kIcon = QStringLiteral(":/pictures/icon.svg");
const QString kPointer = QStringLiteral(":/pictures/pointer.svg");

void ensureRegistered() {
    static const bool registered = (registerPictures(), true);
    (void)registered;
}

}  // namespace

QPixmap render(const QString& picture, QSize size, qreal devicePixelRatio) {
    ensureRegistered();
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(picture);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(render(kIcon, {side, side}, 1));
    return icon;
}

QCursor infoPointer() {
    // The pointer's tip is at the top left of its 32 × 32 square.
    return QCursor(render(kPointer, {32, 32}, 1), 1, 1);
}

}  // namespace tintovar::pictures
