#include "window/option_button.h"

namespace tintovar {

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    connect(this, &QRadioButton::toggled, this, &OptionButton::switched);
}

void OptionButton::choose() {
    if (isChecked())
        emit Click();
    else
        setChecked(true);
}

void OptionButton::switched(bool on) {
    if (on) emit Click();
}

}  // namespace tintovar
