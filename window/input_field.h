// A single-line input field that selects its whole text when it gains the focus, so that typing
// replaces it, and reports when it loses the focus.
//
// Both mean a move of the focus between controls: a message box or another window taking the
// focus away and giving it back does neither, so a box shown during a conversion leaves the
// field's text and selection alone.
//
// A value wider than the field shows its start, where its leading digits are, and the whole of it
// in the tool tip: a narrow right-aligned field would otherwise show the end of the text, and
// "100.010376" read as "0.010376".
#pragma once

#include <QLineEdit>

namespace tintovar {

class InputField : public QLineEdit {
    Q_OBJECT

public:
    explicit InputField(QWidget* parent);

    // Sets the text as the program writes a value, its start in view.
    void showValue(const QString& text);

signals:
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectWholeText();
    void tellWholeText();

    // The click that brought the focus would place the cursor and undo the selection; it is
    // swallowed.
    bool focusFromThisClick_ = false;
};

}  // namespace tintovar
