#include "window/colour_swatch.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace tintovar {

namespace {
const QString kEmptyTip = QStringLiteral("The colour of the latest sample, as a display shows it");
constexpr int kMarkSize = 14;  // the out-of-gamut mark in the top-right corner
}  // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picSwatch"));
}

void ColourSwatch::showColour(const drawing::DisplayColour& colour) {
    colour_ = colour;
    update();
}

void ColourSwatch::clear() {
    colour_.reset();
    update();
}

// Written when it is asked for, not with every conversion. The values are named for what they
// are, 8-bit values of the IEC 61966-2-1 display encoding after adaptation to its D65 white, so
// that they are not taken for the "sR G B" result line, whose formula balances the primaries to
// the chosen white and uses a plain power law, and so gives other numbers.
QString ColourSwatch::toolTipText() const {
    if (!colour_) return kEmptyTip;
    QString tip = QStringLiteral("IEC 61966-2-1 display values, adapted to D65: R %1, G %2, B %3")
                      .arg(colour_->red)
                      .arg(colour_->green)
                      .arg(colour_->blue);
    if (colour_->outOfGamut)
        tip += QStringLiteral("\nOutside the colours a display can show: shown clipped");
    return tip;
}

bool ColourSwatch::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTipText(), this);
    return true;
}

// Empty: a hatched box. A colour: the box filled with it, and for a colour beyond the display a
// warning triangle with an exclamation mark in the corner, drawn in black on white so that it
// shows on any colour.
void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!colour_) {
        painter.fillRect(box, palette().window());
        painter.fillRect(box, QBrush(palette().mid().color(), Qt::BDiagPattern));
        painter.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
        painter.drawRect(box);
        return;
    }
    painter.fillRect(box, QColor(colour_->red, colour_->green, colour_->blue));
    painter.setPen(palette().dark().color());
    painter.drawRect(box);
    if (!colour_->outOfGamut) return;

    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF corner(box.right() - 3, box.top() + 3);
    QPainterPath triangle;
    triangle.moveTo(corner.x() - kMarkSize / 2.0, corner.y());
    triangle.lineTo(corner.x(), corner.y() + kMarkSize * 0.87);
    triangle.lineTo(corner.x() - kMarkSize, corner.y() + kMarkSize * 0.87);
    triangle.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(triangle);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(triangle.boundingRect().adjusted(0, 2, 0, 0), Qt::AlignCenter,
                     QStringLiteral("!"));
}

}  // namespace tintovar
