// frmAbout: the small information window that the logo of the main window opens.
//
// Static texts and pictures and one button that closes it; created afresh for every opening.
#pragma once

#include <QDialog>

namespace tintovar {

class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tintovar
