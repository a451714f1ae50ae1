#include "window/input_field.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace tintovar {

namespace {

bool movesBetweenControls(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent) {}

void InputField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!movesBetweenControls(event->reason())) return;
    focusFromThisClick_ = event->reason() == Qt::MouseFocusReason;
    setSelection(0, static_cast<int>(text().size()));
}

void InputField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    focusFromThisClick_ = false;
    if (movesBetweenControls(event->reason())) emit LostFocus();
}

void InputField::mousePressEvent(QMouseEvent* event) {
    if (focusFromThisClick_ && event->button() == Qt::LeftButton) {
        focusFromThisClick_ = false;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

}  // namespace tintovar
