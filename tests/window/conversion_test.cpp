// Conversions in the main window: each outcome of the two stages, the same lines as the
// toolkit-free conversion gives, and the result box as a report.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include "conversion/conversion.h"
#include "conversion/number_text.h"
#include "window/result_box.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::entries;
using testing_support::list;

namespace {

// The index runs from 0 to 2 and is not checked.
QLineEdit* valueField(const frmMain& window, int index) {
    static const char* const names[] = {"Text1", "Text2", "Text3"};
    return control<QLineEdit>(window, names[index]);
}

// Needs at least three texts. setText moves no focus, so the rules that run on leaving a field do
// not touch the values here.
void typeValues(const frmMain& window, const QStringList& values) {
    for (int i = 0; i < 3; ++i) valueField(window, i)->setText(values[i]);
}

// Chooses an end equation on the tab whose list holds it.
void chooseEnd(const frmMain& window, const QString& end) {
    // No text stands in both lists, so the colour list alone settles the tab.
    const bool onColorTab = entries(list(window, "cboColor")).contains(end);
    // The tab comes first, because the end equation follows the list on the tab shown.
    control<QTabWidget>(window, "SSTab1")->setCurrentIndex(onColorTab ? 0 : 1);
    // Aborts the program, since a QVERIFY in a helper would just return from the helper and let
    // the test go on with the wrong equation.
    if (!list(window, onColorTab ? "cboColor" : "cboWhite")->selectText(end))
        qFatal("no end equation %s", qPrintable(end));
}

// A click made by code leaves the focus where it is, which fieldRulesRunBeforeEveryConversion
// needs.
void convert(const frmMain& window) { control<QPushButton>(window, "cmdConvert")->click(); }

// Asks for the derived type, because reportText and noteAt are used beside the plain text
// functions.
ResultBox* resultBox(const frmMain& window) { return control<ResultBox>(window, "txtResult"); }

// What a freshly opened window gives: 10 in each field, converted from X Y Z to X Y Z. This layout
// has two tabs before its third label.
const QString kFirstLine = QStringLiteral("X: 10.0\t Y: 10.0\t\t Z: 10.0\r\n");

}  // namespace

// Each test opens its own window, while the messages, the settings and the log belong to the
// shared sandbox and are reset between rows.
class ConversionTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    void init() {
        sandbox.storeSettings({});
        sandbox.messages.forget();
        // The log is a file that outlives a row. One left by a faulting row would break the next
        // check that nothing was logged.
        sandbox.removeLog();
    }

    // clang-format off
    void eachOutcomeOfAConversion_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QString>("prompt");  // empty: no box
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("loggedRoutine");  // empty: nothing logged

        // Shared by two rows, which shows that a value too large for a single and one above the
        // white's get the same message.
        const QString outOfBounds =
            QStringLiteral("Input Values out of Bounds.\r\nCheck Values and Decimal Point Definition.");
        // The sum is 20 + 10 + 70 = 100, so x = 20 / 100 = 0.2000 and y = 10 / 100 = 0.1000, while
        // Y is carried over as 10.0.
        QTest::newRow("a valid colour appends its line")
            << "X Y Z" << "Y x y" << QStringList{"20", "10", "70"}
            << "Y: 10.0\t x: 0.2000\t y: 0.1000\r\n" << "" << "" << "";
        QTest::newRow("X above the white's is out of bounds")
            << "X Y Z" << "X Y Z" << QStringList{"200", "10", "70"} << "" << outOfBounds
            << "Input Error" << "";
        // 1e39 lies beyond the largest single, about 3.4e38. The field rules let it stand, so the
        // conversion has to refuse it.
        QTest::newRow("a value beyond single precision is refused like one out of bounds")
            << "X Y Z" << "X Y Z" << QStringList{"20", "1e39", "70"} << "" << outOfBounds
            << "Input Error" << "";
        // The values are tiny but above zero, so the field rules keep them. The fault is a
        // division by zero, reported in a box without a title and logged under ConvertValues.
        QTest::newRow("a Hunter Lab colour too dark for a chromaticity faults in the input stage")
            << "Hunter Lab" << "X Y Z" << QStringList{"1e-45", "1e-45", "0"} << ""
            << "Conversion Error" << "" << "ConvertValues";
        // The same tiny values get through the input stage here and fault on the way to L* u* v*,
        // so the prompt and the logged routine differ from the row above.
        QTest::newRow("an R G B colour too dark for a chromaticity faults in the output stage")
            << "R G B" << "L* u* v*" << QStringList{"1e-45", "1e-45", "0"} << ""
            << "Error in Calculations" << "" << "Convert";
    }
    // clang-format on

    void eachOutcomeOfAConversion() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, values);
        QFETCH(QString, appended);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(QString, loggedRoutine);
        const auto window = sandbox.openWindow();
        convert(*window);  // one line that every outcome must leave alone
        // Pins the starting report, so that the later comparison covers just what the second
        // conversion adds.
        QCOMPARE(resultBox(*window)->reportText(), kFirstLine);

        QVERIFY(list(*window, "cboShow")->selectText(start));
        chooseEnd(*window, end);
        typeValues(*window, values);
        convert(*window);

        // For a refused or faulting conversion the appended text is empty, so the report must be
        // exactly the first line.
        QCOMPARE(resultBox(*window)->reportText(), kFirstLine + appended);
        if (prompt.isEmpty()) {
            QVERIFY(sandbox.messages.shown().empty());
        } else {
            QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
            const auto& box = sandbox.messages.shown().front();
            QCOMPARE(box.prompt, prompt);
            QCOMPARE(box.title, title);
            // The style goes with the title: a box with a title is a warning, and one without is
            // plain.
            QVERIFY(box.style == (title.isEmpty() ? platform::kPlainOk : platform::kWarningOk));
        }
        if (loggedRoutine.isEmpty()) {
            // Tests for the file itself, so even an empty log would count as a failure.
            QVERIFY(!QFile::exists(sandbox.logFile()));
        } else {
            // The date may take any form, but a time with two-digit parts must follow on the same
            // line. The anchors and the fixed remainder allow exactly one entry, with error 11 and
            // the routine put in for %1.
            const QRegularExpression entry(
                QStringLiteral("^\\S.*\\d\\d:\\d\\d:\\d\\d.* ; frmMain :\r\n\r\n\t11:Division by "
                               "zero\r\n\t%1\r\n\r\n$")
                    .arg(loggedRoutine));
            const QString logged = sandbox.logText();
            QVERIFY2(entry.match(logged).hasMatch(), qPrintable(logged));
        }
        // A conversion leaves the typed text as it is, even when the value was refused, so the
        // user can correct it.
        QCOMPARE(control<QLineEdit>(*window, "Text2")->text(), values[1]);
    }

    // The window and the toolkit-free conversion must agree on every line.
    // clang-format off
    void linesMatchTheToolkitFreeConversion_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("values");
        // One row for each of the 11 starts offered with D65 and 10°. With 23 ends per row this
        // makes 253 conversions.
        QTest::newRow("X Y Z") << "X Y Z" << QStringList{"30", "40", "30"};
        QTest::newRow("Y x y") << "Y x y" << QStringList{"30", "0.3", "0.35"};
        QTest::newRow("L* a* b*") << "L* a* b*" << QStringList{"50", "10", "-10"};
        QTest::newRow("Hunter Lab") << "Hunter Lab" << QStringList{"50", "10", "-10"};
        QTest::newRow("Rx Ry Rz") << "Rx Ry Rz" << QStringList{"40", "30", "20"};
        QTest::newRow("R G B") << "R G B" << QStringList{"100", "150", "200"};
        QTest::newRow("sR G B") << "sR G B" << QStringList{"100", "150", "200"};
        QTest::newRow("Y Wd Pe") << "Y Wd Pe" << QStringList{"30", "550", "0.3"};
        QTest::newRow("Y Wc Pe") << "Y Wc Pe" << QStringList{"30", "530", "0.3"};
        QTest::newRow("Y W(CIE) T(CIE)") << "Y W(CIE) T(CIE)" << QStringList{"80", "60", "1"};
        QTest::newRow("W(Ganz) T(Ganz-Griesser)") << "W(Ganz) T(Ganz-Griesser)" << QStringList{"80", "60", "1"};
    }
    // clang-format on

    void linesMatchTheToolkitFreeConversion() {
        QFETCH(QString, start);
        QFETCH(QStringList, values);
        const auto window = sandbox.openWindow();  // D65 and 10°: every entry is offered
        QVERIFY(list(*window, "cboShow")->selectText(start));
        typeValues(*window, values);
        const QStringList ends =
            entries(list(*window, "cboColor")) + entries(list(*window, "cboWhite"));
        // Ten colours and 13 whitenesses. The count keeps the loop below from passing over a list
        // that came up short or empty.
        QCOMPARE(ends.size(), 23);

        for (const QString& end : ends) {
            chooseEnd(*window, end);
            // Emptied before each conversion, so the report holds one line and can be compared as
            // a whole.
            resultBox(*window)->clear();
            convert(*window);

            // The codes are taken from the window's state, so both sides convert the same request.
            // What is compared is the arithmetic and the layout of the line.
            ConversionRequest request;
            request.observer = window->state().ObserverIndex;
            request.illuminant = window->state().IlluminantIndex;
            request.start = window->state().StartEquationCode;
            request.end = window->state().EndEquationCode;
            // The texts are parsed as singles with a point as the decimal sign, and a value that
            // does not parse ends the test instead of being converted as something else.
            for (int i = 0; i < 3; ++i)
                QVERIFY(number_text::parseSingle(values[i].toStdString(), '.', request.values[i]) ==
                        number_text::ParseStatus::Number);
            // The qualified name picks the toolkit-free function and not the helper above, which
            // clicks the button.
            const Outcome outcome = tintovar::convert(clsConvCalculator(), request);
            // Each pair has to convert. A refusal on both sides would otherwise leave two empty
            // results that say nothing about the line.
            QVERIFY2(outcome.kind == OutcomeKind::Converted, qPrintable(end));
            std::string line;
            appendResultLine(outcome.line, '.', line);
            // appendResultLine gives the line without its end, so the line end of the window's
            // report is added here.
            QCOMPARE(resultBox(*window)->reportText(), QString::fromStdString(line) + "\r\n");
        }
        QVERIFY(sandbox.messages.shown().empty());
    }

    // Changing the end equation, the tab or the values between conversions must not clear the box;
    // each new line goes to the bottom.
    void linesFollowEachOtherOldestFirst() {
        const auto window = sandbox.openWindow();
        typeValues(*window, {"20", "10", "70"});
        convert(*window);
        chooseEnd(*window, "Y x y");
        convert(*window);
        chooseEnd(*window, "W(Berger)");
        typeValues(*window, {"80", "90", "100"});
        convert(*window);
        QCOMPARE(resultBox(*window)->reportText(),
                 QStringLiteral("X: 20.0\t Y: 10.0\t\t Z: 70.0\r\n"
                                "Y: 10.0\t x: 0.2000\t y: 0.1000\r\n"
                                "W(Berger): 122.5\r\n"));
    }

    // However the conversion is started, the fields' rules run first, as leaving the field
    // would: the line is the one for what the fields then show, with the focus still in the
    // field that was typed into.
    // clang-format off
    void fieldRulesRunBeforeEveryConversion_data() {
        QTest::addColumn<QString>("way");  // "button", "Enter" or "Alt+C"
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        const QStringList rgb0{"0", "50", "50"}, rgb1{"1", "50", "50"};
        // Three ways with four cases each give 12 rows. addRow formats the way into the name,
        // which keeps the names distinct.
        for (const char* way : {"button", "Enter", "Alt+C"}) {
            QTest::addRow("%s: R 0 becomes 1", way) << way << "R G B" << rgb0 << rgb1;
            QTest::addRow("%s: letters become 1", way)
                << way << "R G B" << QStringList{"50", "ten", "50"} << QStringList{"50", "1", "50"};
            // Typed and shown are equal here: the rules run, but they must not change a negative
            // value that is allowed.
            QTest::addRow("%s: a negative a* stays", way)
                << way << "L* a* b*" << QStringList{"50", "-20", "-5"}
                << QStringList{"50", "-20", "-5"};
            QTest::addRow("%s: an emptied third field becomes 1", way)
                << way << "X Y Z" << QStringList{"20", "10", ""} << QStringList{"20", "10", "1"};
        }
    }
    // clang-format on

    void fieldRulesRunBeforeEveryConversion() {
        QFETCH(QString, way);
        QFETCH(QString, start);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        const auto window = sandbox.openWindow();
        window->show();
        window->activateWindow();
        // Key presses and shortcuts need the active window, so the test waits until it has become
        // that.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(list(*window, "cboShow")->selectText(start));
        // The expected line is made by the window itself from the values the rules should arrive
        // at, so no result has to be written into the rows.
        typeValues(*window, shown);
        convert(*window);
        const QString expected = resultBox(*window)->reportText();
        // An empty expectation would match the cleared box at once and prove nothing.
        QVERIFY(!expected.isEmpty());
        resultBox(*window)->clear();

        typeValues(*window, typed);
        // For "50", "ten", "50" against "50", "1", "50" the search stops at index 1. The bound of
        // 2 keeps it within the three fields; where nothing differs it ends at the third.
        int typedInto = 0;  // the field whose rule changes it, or the first
        while (typedInto < 2 && typed[typedInto] == shown[typedInto]) ++typedInto;
        auto* field = valueField(*window, typedInto);
        field->setFocus(Qt::TabFocusReason);
        // None of the three ways moves the focus first, so the correction cannot come from leaving
        // the field. The conversion has to apply the rules itself.
        if (way == QLatin1String("button"))
            convert(*window);
        else if (way == QLatin1String("Enter"))
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::keyClick(field, Qt::Key_C, Qt::AltModifier);

        // Waits, because the button pressed by Alt+C acts a moment after the key.
        QTRY_COMPARE(resultBox(*window)->reportText(), expected);
        // The corrected texts must also stand in the fields, so that the line and the values shown
        // agree.
        for (int i = 0; i < 3; ++i) QCOMPARE(valueField(*window, i)->text(), shown[i]);
        QVERIFY(sandbox.messages.shown().empty());
    }

    void copyingGivesTheReportWithItsLineEnds() {
        const auto window = sandbox.openWindow();
        convert(*window);
        convert(*window);
        resultBox(*window)->selectAll();
        resultBox(*window)->copy();
        // A text document holds blocks and no line end characters, so the box has to put the
        // carriage return and line feed back when it copies.
        QCOMPARE(QApplication::clipboard()->text(), kFirstLine + kFirstLine);
    }

    // Appending touches nothing already in the box: the first line's block is never rewritten,
    // and the user's selection survives.
    void appendingLeavesTheReportAlone() {
        const auto window = sandbox.openWindow();
        ResultBox* box = resultBox(*window);
        convert(*window);
        const QTextBlock first = box->document()->firstBlock();
        // Qt raises a block's revision when the block is changed, so an equal number at the end
        // means the first line was not touched.
        const int revision = first.revision();
        QTextCursor selection(first);
        // Selects the first line without its line end, so that text appended later could disturb
        // the selection if it were inserted through the user's cursor.
        selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        box->setTextCursor(selection);

        for (int i = 0; i < 50; ++i) convert(*window);

        QCOMPARE(box->document()->firstBlock().revision(), revision);
        QCOMPARE(box->textCursor().selectionStart(), 0);
        // The block holds the line without its two end characters: 28 characters in kFirstLine
        // give a selection that ends at 26.
        QCOMPARE(box->textCursor().selectionEnd(), int(kFirstLine.size()) - 2);
        // 51 lines, and the empty block after the last line end
        QCOMPARE(box->document()->blockCount(), 52);
    }

    // Every line of every layout lies within the box's width, and the second label of lines of
    // one layout starts at the same place whatever the width of the first value.
    void longLinesWrapWithTheirLabelsInLine() {
        const auto window = sandbox.openWindow();
        // The window is shown so that the box has its real width, on which the wrapping depends.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ResultBox* box = resultBox(*window);
        const QStringList ends =
            entries(list(*window, "cboColor")) + entries(list(*window, "cboWhite"));
        // The two rounds differ in the number of digits, as in 5.0 and 80.0, so a label placed
        // straight after the value would shift between them.
        for (const QStringList& values :
             {QStringList{"5", "6", "7"}, QStringList{"80", "90", "99"}}) {
            typeValues(*window, values);
            for (const QString& end : ends) {
                chooseEnd(*window, end);
                convert(*window);
            }
        }
        // A maximum of 0 means there is nothing to scroll to sideways.
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        // The document keeps its margin on both sides, so text can use the viewport's width less
        // twice that margin.
        const qreal room = box->viewport()->width() - 2 * box->document()->documentMargin();
        QList<qreal> secondLabelAt;
        for (QTextBlock block = box->document()->firstBlock(); block.isValid();
             block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                QVERIFY2(layout->lineAt(i).naturalTextWidth() <= room, qPrintable(block.text()));
            // A line with a single value, such as W(Berger), has no tab and is recorded as -1,
            // which matches the same line of the other round.
            const int tab = static_cast<int>(block.text().indexOf(u'\t'));
            // A wrap can put the tab on a later row, so the row is looked up from the position and
            // not assumed to be the first.
            secondLabelAt << (tab < 0 ? -1
                                      : layout->lineForTextPosition(tab + 1).cursorToX(tab + 1));
        }
        // Block i of the first round and block i + 23 of the second show the same equation. The
        // empty last block is recorded too but not compared.
        const qsizetype perRound = ends.size();
        for (qsizetype i = 0; i < perRound; ++i)
            QCOMPARE(secondLabelAt[i + perRound], secondLabelAt[i]);
        // Guards against a run in which no tab was found and every place was -1. The first line,
        // "X Y Z", does have a second label.
        QVERIFY(secondLabelAt[0] > 0);
    }

    // A row that a wrap continues starts at a column: the left edge, or (after a second tab, as
    // in "X Y Z") the column of the second label. The blank after a tab is no offset of its own.
    void continuedRowsStartAtAColumn() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ResultBox* box = resultBox(*window);
        const QStringList ends =
            entries(list(*window, "cboColor")) + entries(list(*window, "cboWhite"));
        // Two-digit values make the lines longer, so that some of them wrap.
        typeValues(*window, {"80", "90", "99"});
        for (const QString& end : ends) {
            chooseEnd(*window, end);
            convert(*window);
        }
        // Counts the rows produced by a wrap, so that the test can tell at the end whether it
        // checked anything.
        int continued = 0;
        for (QTextBlock block = box->document()->firstBlock(); block.isValid();
             block = block.next()) {
            const QString text = block.text();
            const QTextLayout* layout = block.layout();
            // Where the label after the first tab stands, and where each row's first label does.
            const auto labelAt = [&](int from) {
                while (from < text.size() && text[from].isSpace()) ++from;
                // Measures at the first character that is not a blank, so the space after a tab
                // does not shift the result.
                return layout->lineForTextPosition(from).cursorToX(from);
            };
            const qreal rowStart = layout->lineAt(0).cursorToX(0);
            const qsizetype tab = text.indexOf(u'\t');
            // A line without a tab has no second column, so its continued rows may start at the
            // left edge and nowhere else.
            const qreal secondColumn = tab < 0 ? rowStart : labelAt(static_cast<int>(tab));
            // Starts at row 1, because row 0 begins the line and is no continuation.
            for (int i = 1; i < layout->lineCount(); ++i, ++continued) {
                const qreal x = labelAt(layout->lineAt(i).textStart());
                QVERIFY2(x == rowStart || x == secondColumn,
                         qPrintable(QStringLiteral("%1: row %2 starts at %3, not at %4 or %5")
                                        .arg(text)
                                        .arg(i)
                                        .arg(x)
                                        .arg(rowStart)
                                        .arg(secondColumn)));
            }
        }
        // If nothing had wrapped, the loop would have compared nothing and the test would pass for
        // no reason.
        QVERIFY(continued > 0);
    }

    // The CIE whiteness outside its range of use keeps its line as it is and says which limit
    // it breaks in that line's tool tip; a line within it, or of another equation, has none.
    // clang-format off
    void whitenessOutsideItsRangeSaysSoInTheToolTip_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("note");
        // W is 100.7 and not below 40, and T is 0.67 and not above 2, so there is no note.
        QTest::newRow("within") << "W(CIE) T(CIE)" << QStringList{"90", "95", "104"}
            << "Y: 95.0\t W(CIE): 100.7\t T(CIE): 0.67" << "";
        // W at -0.5 is below 40 and T at 11.03 is above 2. Both limits are broken, and the note
        // joins the two parts with a semicolon.
        QTest::newRow("W and T beyond") << "W(CIE) T(CIE)" << QStringList{"80", "90", "70"}
            << "Y: 90.0\t W(CIE): -0.5\t T(CIE): 11.03" << "W below 40; T above 2";
        // The empty line means that its text is not compared; this row is about the missing note.
        QTest::newRow("another whiteness") << "W(Ganz) T(Ganz-Griesser)" << QStringList{"80", "90", "70"}
            << "" << "";
    }
    // clang-format on

    void whitenessOutsideItsRangeSaysSoInTheToolTip() {
        QFETCH(QString, end);
        QFETCH(QStringList, values);
        QFETCH(QString, line);
        QFETCH(QString, note);
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        chooseEnd(*window, end);
        typeValues(*window, values);
        convert(*window);
        ResultBox* box = resultBox(*window);
        if (!line.isEmpty()) QCOMPARE(box->reportText(), line + "\r\n");
        // The middle of the cursor at the start of the first line gives a point on that line in
        // the viewport's coordinates, which noteAt and the event both use.
        const QPoint onLine = box->cursorRect(QTextCursor(box->document()->firstBlock())).center();
        QCOMPARE(box->noteAt(onLine), note);
        // The event is sent directly, so the test need not wait for the mouse to rest. It goes to
        // the viewport, where a scroll area receives such events.
        QHelpEvent help(QEvent::ToolTip, onLine, box->viewport()->mapToGlobal(onLine));
        QApplication::sendEvent(box->viewport(), &help);
        // Where no tool tip is shown the empty text stands in for it, so one comparison covers
        // rows with and without a note.
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), note);
        // Tool tips are shared by the whole application, so this one is dismissed before the next
        // row.
        QToolTip::hideText();
    }

    void newestLineIsScrolledIntoView() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ResultBox* box = resultBox(*window);
        for (int i = 0; i < 200; ++i) convert(*window);
        // Makes sure the lines overflow the box; otherwise the newest one would be in view without
        // scrolling.
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        // The last block is the empty one after the final line end, so the newest line is the
        // block before it.
        QTextCursor newest(box->document()->lastBlock().previous());
        QVERIFY(box->viewport()->rect().contains(box->cursorRect(newest)));
    }
};

}  // namespace tintovar

// This test has its own main and so runs as a separate program. The QApplication made here also
// serves the clipboard and the tool tips.
QTEST_MAIN(tintovar::ConversionTest)
#include "conversion_test.moc"
