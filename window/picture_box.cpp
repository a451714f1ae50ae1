#include "window/picture_box.h"

#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "window/pictures.h"

namespace tintovar {

PictureBox::PictureBox(QString picture, QWidget* parent)
    : QLabel(parent), picture_(std::move(picture)) {}

void PictureBox::takeFocusByTab() { setFocusPolicy(Qt::TabFocus); }

// The picture is drawn for the box's size when the box is first painted, after the window is on
// screen, and again only when that size or the screen's scale changes.
void PictureBox::paintEvent(QPaintEvent* event) {
    const qreal scale = devicePixelRatio();
    if (pixmap().isNull() || pixmap().deviceIndependentSize().toSize() != size() ||
        pixmap().devicePixelRatio() != scale)
        setPixmap(pictures::render(picture_, size(), scale));
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

}  // namespace tintovar
