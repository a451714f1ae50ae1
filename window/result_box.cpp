#include "window/result_box.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace tintovar {

namespace {

// The first value of a line, label included, fits in this much room: "L*: -100.00" is the
// widest that the report writes in practice.
const QString kWidestFirstValue = QStringLiteral("L*: -100.00");
constexpr int kColumnGap = 6;

// Beyond the one stop after the first value, a tab reaches past any line, so it ends the row.
constexpr qreal kBeyondAnyLine = 10000;

// On screen a label and its value are joined by a no-break space, so that a wrapped line breaks
// before a label, never between a label and its value; the report itself has a plain blank.
constexpr QChar kJoiningSpace(0x00A0);

QString withLineEnds(QString text) {
    return text.replace(u'\n', QLatin1String("\r\n")).replace(kJoiningSpace, u' ');
}

QString joined(QString line) {
    return line.replace(QLatin1String(": "), QStringLiteral(":") + kJoiningSpace);
}

// The blank after a tab is drawn without width: the tab stop already sets the label's place, and
// a row that a wrap continues then starts with its label, not with a blank before it.
QTextCharFormat blankAfterTab(const QFontMetricsF& metrics) {
    QTextCharFormat format;
    format.setFontWordSpacing(-metrics.horizontalAdvance(u' '));
    return format;
}

// A line's note, kept by its text block, which owns it and drops it with the line.
class LineNote : public QTextBlockUserData {
public:
    explicit LineNote(QString text) : text_(std::move(text)) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace

ResultBox::ResultBox(QWidget* parent) : QPlainTextEdit(parent), end_(document()) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);  // nothing to undo in a report, and no history to grow with it
    setLineWrapMode(WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layTabStops();
}

// One stop after the first value, and the next beyond the box's width: every line of three values
// shows its first two in two columns and its third at the start of the next row, so the labels of
// successive lines of one layout line up whatever their values, and wherever the scroll bar is.
// The blank after a tab takes no room in the font of the moment.
void ResultBox::layTabStops() {
    QTextOption option = document()->defaultTextOption();
    // The blank after the tab takes no room (blankAfterTab), so the column's gap includes one.
    const int firstColumn = fontMetrics().horizontalAdvance(kWidestFirstValue + u' ') + kColumnGap;
    option.setTabs({QTextOption::Tab(firstColumn, QTextOption::LeftTab)});
    option.setTabStopDistance(kBeyondAnyLine);
    document()->setDefaultTextOption(option);
    blankAfterTab_ = blankAfterTab(QFontMetricsF(font()));
}

void ResultBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) layTabStops();
}

void ResultBox::appendLine(const QString& line, const QString& note) {
    const QString text = joined(line);

    qsizetype from = 0;
    end_.beginEditBlock();  // the line is laid out once, not once for each piece
    for (qsizetype tab; (tab = text.indexOf(QLatin1String("\t "), from)) >= 0; from = tab + 2) {
        end_.insertText(text.sliced(from, tab + 1 - from), QTextCharFormat());
        end_.insertText(QStringLiteral(" "), blankAfterTab_);
    }
    end_.insertText(text.sliced(from) + QChar(QChar::ParagraphSeparator), QTextCharFormat());
    // The line's block is the one before the empty block the end now stands in.
    if (!note.isEmpty()) end_.block().previous().setUserData(new LineNote(note));
    end_.endEditBlock();
    // With the viewport's updates held, scrolling moves the top line and repaints the viewport
    // once when they are released, instead of also measuring how far the old top block moved
    // (more lookups in the document's tree) to scroll the pixels already painted.
    QScrollBar* bar = verticalScrollBar();
    viewport()->setUpdatesEnabled(false);
    bar->setValue(bar->maximum());
    viewport()->setUpdatesEnabled(true);
}

QString ResultBox::noteAt(QPoint point) const {
    const QTextBlock block = cursorForPosition(point).block();
    const auto* note = dynamic_cast<const LineNote*>(block.userData());
    return note ? note->text() : QString();
}

bool ResultBox::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QPlainTextEdit::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString note = noteAt(help->pos());
    if (note.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), note, viewport());
    return true;
}

QString ResultBox::reportText() const { return withLineEnds(toPlainText()); }

QMenu* ResultBox::createReportMenu(QPoint at) {
    QMenu* menu = createStandardContextMenu(at);
    menu->addSeparator();
    QAction* save = menu->addAction(QStringLiteral("Save Report &As…"));
    save->setObjectName(QStringLiteral("SaveReportAs"));
    connect(save, &QAction::triggered, this, &ResultBox::SaveReportAs);
    return menu;
}

// Shift+F10 asks for the menu as the Menu key does: the platform sends that one to the focus
// widget at the middle of its cursor, and so does this.
void ResultBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F10 || event->modifiers() != Qt::ShiftModifier) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QPoint at = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, mapToGlobal(at),
                                event->modifiers());
    QCoreApplication::sendEvent(this, &menuEvent);
}

void ResultBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createReportMenu(event->pos());
    menu->exec(event->globalPos());
    delete menu;
}

QMimeData* ResultBox::createMimeDataFromSelection() const {
    auto* copied = new QMimeData;
    copied->setText(withLineEnds(textCursor().selection().toPlainText()));
    return copied;
}

}  // namespace tintovar
