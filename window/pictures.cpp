#include "window/pictures.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QTimer>

// Resources compiled into a static library stay out of the program unless something refers to
// them; Q_INIT_RESOURCE is that reference, and it must be named outside any namespace.
static void registerPictures() { Q_INIT_RESOURCE(tintovar); }

namespace tintovar::pictures {

namespace {

const QString kIcon = QStringLiteral(":/pictures/icon.svg");
const QString kPointer = QStringLiteral(":/pictures/pointer.svg");

// Each picture is read and parsed once, on its first use.
QSvgRenderer& renderer(const QString& picture) {
    static const bool registered = (registerPictures(), true);
    (void)registered;
    static std::map<QString, std::unique_ptr<QSvgRenderer>> parsed;
    std::unique_ptr<QSvgRenderer>& entry = parsed[picture];
    if (!entry) {
        entry = std::make_unique<QSvgRenderer>(picture);
        entry->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    return *entry;
}

// The program icon, drawn at a size only when someone asks for that size: building it costs
// nothing, and the window system takes its sizes once the window is on screen.
class IconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap drawn = render(kIcon, size, 1);
        if (mode == QIcon::Normal) return drawn;
        return QIcon(drawn).pixmap(size, mode, state);  // the style's disabled or selected look
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : {16, 24, 32, 48, 64, 128, 256}) sizes.append({side, side});
        return sizes;
    }
    QIconEngine* clone() const override { return new IconEngine; }
    QString key() const override { return QStringLiteral("tintovar-icon"); }
};

}  // namespace

QPixmap render(const QString& picture, QSize size, qreal devicePixelRatio) {
    const QString key = QStringLiteral("%1 %2x%3@%4")
                            .arg(picture)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    pixmap = QPixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer(picture).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon programIcon() { return QIcon(new IconEngine); }

namespace {

// Runs its step from the event loop once the widget has been painted for the first time, so that
// the window's first frame is on screen before the step's work; a widget shown but left unpainted
// (covered, or minimised at once) gets it a moment after it is shown.
class OncePainted : public QObject {
public:
    OncePainted(QWidget* widget, std::function<void()> step)
        : QObject(widget), widget_(widget), step_(std::move(step)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            runAfterThisEvent();
        else if (event->type() == QEvent::Show)
            QTimer::singleShot(kUnpaintedWait, this, &OncePainted::runAfterThisEvent);
        return false;
    }

private:
    static constexpr std::chrono::milliseconds kUnpaintedWait{250};

    void runAfterThisEvent() {
        if (!step_) return;
        QTimer::singleShot(0, widget_, std::move(step_));
        step_ = nullptr;
        widget_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* widget_;
    std::function<void()> step_;
};

}  // namespace

void setProgramIconOncePainted(QWidget* window) {
    new OncePainted(window, [window] { window->setWindowIcon(programIcon()); });
}

void setInfoPointerOncePainted(QWidget* widget) {
    new OncePainted(widget, [widget] { widget->setCursor(infoPointer()); });
}

QCursor infoPointer() {
    // The pointer's tip is at the top left of its 32 × 32 square.
    return QCursor(render(kPointer, {32, 32}, 1), 1, 1);
}

}  // namespace tintovar::pictures
