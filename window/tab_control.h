// A tab control whose Click receives the tab that was current before the change.
//
// Controls on a page keep places measured from the tab control's own top-left corner, tab strip
// included, wherever the style puts the page below the strip.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QRect>
#include <QTabWidget>

namespace tintovar {

class TabControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TabControl(QWidget* parent);

    QWidget* addPage(const QString& caption);

    // Puts a control of one of the pages at `place`, relative to the tab control.
    void place(QWidget* control, QRect place);

signals:
    void Click(std::int16_t PreviousTab);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tabChanged(int current);
    void placeControls();

    int shown_ = -1;
    std::vector<std::pair<QWidget*, QRect>> placed_;
};

}  // namespace tintovar
