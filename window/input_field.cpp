#include "window/input_field.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tintovar {

namespace {

// The room QLineEdit keeps between its contents' edge and the text, on either side.
constexpr int kTextMargin = 2;

bool movesBetweenControls(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &InputField::tellWholeText);
}

void InputField::showValue(const QString& text) {
    setText(text);
    setCursorPosition(0);
}

// Selected from its end back to its start, so that the cursor, and with it the view of a value
// wider than the field, is at the start.
void InputField::selectWholeText() {
    const int length = static_cast<int>(text().size());
    setSelection(length, -length);
}

void InputField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!movesBetweenControls(event->reason())) return;
    focusFromThisClick_ = event->reason() == Qt::MouseFocusReason;
    selectWholeText();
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

void InputField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    tellWholeText();
}

// The tool tip holds the text whenever the field cannot show all of it.
void InputField::tellWholeText() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect room = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins());
    const bool fits = fontMetrics().horizontalAdvance(text()) <= room.width() - 2 * kTextMargin;
    setToolTip(fits ? QString() : text());
}

}  // namespace tintovar
