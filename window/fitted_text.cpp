#include "window/fitted_text.h"

#include <QFontMetricsF>

namespace tintovar {

namespace {
constexpr qreal kSmallestPoints = 6, kPointStep = 0.25;
}

void setFittedText(QLabel* label, const QString& text) {
    QFont font = label->parentWidget()->font();
    const qreal room = label->contentsRect().width();
    while (QFontMetricsF(font).horizontalAdvance(text) > room &&
           font.pointSizeF() - kPointStep >= kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - kPointStep);
    label->setFont(font);
    label->setText(text);
}

}  // namespace tintovar
