#include "window/picture_box.h"

#include <utility>

#include <QMouseEvent>

#include "window/pictures.h"

namespace tintovar {

PictureBox::PictureBox(QString picture, QWidget* parent)
    : QLabel(parent), picture_(std::move(picture)) {}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    setPixmap(pictures::render(picture_, size(), devicePixelRatio()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

}  // namespace tintovar
