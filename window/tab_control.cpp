#include "window/tab_control.h"

namespace tintovar {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &TabControl::tabChanged);
}

QWidget* TabControl::addPage(const QString& caption) {
    auto* page = new QWidget(this);
    addTab(page, caption);
    return page;
}

void TabControl::place(QWidget* control, QRect place) {
    placed_.emplace_back(control, place);
    placeControls();
}

void TabControl::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    placeControls();
}

void TabControl::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    placeControls();
}

void TabControl::tabChanged(int current) {
    const int previous = shown_;
    shown_ = current;
    if (previous >= 0) emit Click(static_cast<std::int16_t>(previous));
}

void TabControl::placeControls() {
    for (auto& [control, place] : placed_)
        control->setGeometry(place.translated(-control->parentWidget()->mapTo(this, QPoint(0, 0))));
}

}  // namespace tintovar
