// A picture stretched to its box, with a Click when the user clicks it.
//
// One that takes the keyboard focus (takeFocusByTab) shows it by a dotted frame and clicks on
// Enter or Space, as a button does, so that what it opens is reached without a mouse too.
#pragma once

#include <QLabel>

namespace tintovar {

class PictureBox : public QLabel {
    Q_OBJECT

public:
    PictureBox(QString picture, QWidget* parent);

    void takeFocusByTab();

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString picture_;
};

}  // namespace tintovar
