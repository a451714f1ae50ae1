#include "window/result_box.h"

#include <QFontMetrics>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace tintovar {

namespace {

// Tab stops close enough for a three-value line to fit the box's width mostly.
constexpr int kCharactersPerTabStop = 4;

QString withLineEnds(QString text) { return text.replace(u'\n', QLatin1String("\r\n")); }

}  // namespace

ResultBox::ResultBox(QWidget* parent) : QPlainTextEdit(parent), end_(document()) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);  // nothing to undo in a report, and no history to grow with it
    setLineWrapMode(NoWrap);    // one conversion, one line on the screen too
    setTabStopDistance(fontMetrics().averageCharWidth() * kCharactersPerTabStop);
}

void ResultBox::appendLine(const QString& line) {
    end_.insertText(line + QChar(QChar::ParagraphSeparator));
    // With the viewport's updates held, scrolling moves the top line and repaints the viewport
    // once when they are released, instead of also measuring how far the old top block moved
    // (more lookups in the document's tree) to scroll the pixels already painted.
    QScrollBar* bar = verticalScrollBar();
    viewport()->setUpdatesEnabled(false);
    bar->setValue(bar->maximum());
    viewport()->setUpdatesEnabled(true);
}

QString ResultBox::reportText() const { return withLineEnds(toPlainText()); }

QMimeData* ResultBox::createMimeDataFromSelection() const {
    auto* copied = new QMimeData;
    copied->setText(withLineEnds(textCursor().selection().toPlainText()));
    return copied;
}

}  // namespace tintovar
