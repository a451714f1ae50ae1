// An option button whose Click runs whenever it is switched on, by the user or by the program.
#pragma once

#include <QRadioButton>

namespace tintovar {

class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    OptionButton(const QString& caption, QWidget* parent);

    // Switches the button on; a button that is on already runs its Click all the same.
    void choose();

signals:
    void Click();

private:
    void switched(bool on);
};

}  // namespace tintovar
