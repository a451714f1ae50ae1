// The read-only result box: the report of every conversion, oldest line first.
//
// The report is a sequence of lines, each ended by CR LF. The box holds each line as one text
// block, and the CR LF that ends it as the block boundary, so the document always ends with an
// empty block after the last line end. reportText() and copying turn the boundaries back into
// CR LF: what the user copies is the report exactly.
#pragma once

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

class QMenu;

namespace tintovar {

class ResultBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ResultBox(QWidget* parent);

    // Appends the line and its line end after everything in the box, without touching what is
    // there (the cost does not grow with the report), and scrolls the new line into view. A
    // note, where there is one, is the line's tool tip; it is no part of the report.
    void appendLine(const QString& line, const QString& note = {});

    // The note of the line at a point of the viewport; empty where there is none.
    QString noteAt(QPoint point) const;

    QString reportText() const;

    // The box's context menu: the standard Copy and Select All, and "Save Report As…", which
    // emits SaveReportAs. The caller owns the menu. It opens on a right click, the Menu key and
    // Shift+F10.
    QMenu* createReportMenu(QPoint at);

signals:
    void SaveReportAs();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void layTabStops();

    // Always at the end of the document: nothing else inserts, and clearing the box leaves it at
    // position 0, the end of the empty document. Keeping it saves finding the end in the
    // document's tree on every append.
    QTextCursor end_;
    QTextCharFormat blankAfterTab_;
};

}  // namespace tintovar
