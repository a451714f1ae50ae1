// A measured spectrum read into the main window through "Sp&ectrum…": the file asked for, the
// sample picked, X, Y, Z written at full precision under "X Y Z", and what is refused and why.
// The suite runs under a point and under a comma as the decimal separator.
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "calculator/spectral_weights.h"
#include "platform/regional_text.h"
#include "special_files.h"
#include "window/option_button.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::entries;
using testing_support::list;

namespace {

// Answers the modal windows that open, one after the other, as a user would. Each window's loop
// starts only once the one before has ended, so a timer looks for the next one.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerTheNext(); });
        timer_.start(5);
    }

    // The names of the windows answered, in order.
    const QStringList& seen() const { return seen_; }

private:
    void answerTheNext() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_ || answers_.empty()) return;
        last_ = modal;
        seen_ << modal->objectName();
        const Answer answer = answers_.front();
        answers_.erase(answers_.begin());
        answer(modal);
    }

    std::vector<Answer> answers_;
    QPointer<QWidget> last_;
    QStringList seen_;
    QTimer timer_;
};

ModalAnswers::Answer openFile(const QString& path) {
    return [path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files) qFatal("the first window is no file dialog");
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();  // as its Open button does
    };
}

// Picks a row of the sample list and presses OK; the list's entries are kept in `listed`.
ModalAnswers::Answer pickRow(int row, QStringList& listed) {
    return [row, &listed](QWidget* picker) {
        auto* samples = control<QListWidget>(*picker, "lstSamples");
        for (int i = 0; i < samples->count(); ++i) listed << samples->item(i)->text();
        samples->setCurrentRow(row);
        picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
}

void cancel(QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }

// Sets the file dialog's bandpass check box, noting how the dialog showed it, then answers.
ModalAnswers::Answer withBandpass(bool correct, bool& shownChecked, ModalAnswers::Answer then) {
    return [correct, &shownChecked, then](QWidget* dialog) {
        auto* box = control<QCheckBox>(*dialog, "chkBandpass");
        shownChecked = box->isChecked();
        box->setChecked(correct);
        then(dialog);
    };
}

// A CSV export from 400 to 700 nm every 10 nm, one row per level, optionally named.
QString csvOfLevels(const QStringList& names, const QList<double>& levels) {
    QString text = names.isEmpty() ? QString() : QStringLiteral("Sample");
    for (int nm = 400; nm <= 700; nm += 10)
        text += (text.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(nm) + "nm";
    for (int row = 0; row < levels.size(); ++row) {
        text += QStringLiteral("\n");
        QStringList cells;
        if (!names.isEmpty()) cells << names[row];
        for (int i = 0; i < 31; ++i) cells << QString::number(levels[row]);
        text += cells.join(',');
    }
    return text + QStringLiteral("\n");
}

const QString kCgatsOfTwoPapers = QStringLiteral(
    "CGATS.17\nORIGINATOR\t\"Lab\"\nNUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\n"
    "SAMPLE_NAME\tSPECTRAL_DEC_400\tSPECTRAL_DEC_420\tSPECTRAL_DEC_440\tSPECTRAL_DEC_460\n"
    "END_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n"
    "\"paper A\"\t0.5\t0.5\t0.5\t0.5\n\"paper B\"\t1\t1\t1\t1\nEND_DATA\n");

// The values as the user's regional settings write them.
QStringList regional(QStringList texts) {
    const QChar separator = QLatin1Char(platform::RegionalText::ofUser().decimalSeparator());
    for (QString& text : texts) text.replace(QLatin1Char('.'), separator);
    return texts;
}

QStringList fieldTexts(const frmMain& window) {
    return {control<QLineEdit>(window, "Text1")->text(),
            control<QLineEdit>(window, "Text2")->text(),
            control<QLineEdit>(window, "Text3")->text()};
}

}  // namespace

class SpectrumTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;
    QTemporaryDir files;

    QString written(const QString& text) {
        const QString path = files.filePath(QStringLiteral("spectrum.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write");
        file.write(text.toUtf8());
        return path;
    }

    // A window with this white and observer, showing the start equation "L* a* b*".
    std::unique_ptr<frmMain> windowUnder(const QString& illuminant, bool tenDegrees) {
        auto window = sandbox.openWindow();
        if (illuminant.isEmpty())
            control<OptionButton>(*window, "optSelfEmitter")->click();
        else
            list(*window, "cboIlluminant")->selectText(illuminant);
        control<OptionButton>(*window, tenDegrees ? "opt10Deg" : "opt2Deg")->click();
        list(*window, "cboShow")->selectText(QStringLiteral("L* a* b*"));
        return window;
    }

    void clickSpectrum(const frmMain& window) {
        control<QPushButton>(window, "cmdSpectrum")->click();
    }

private slots:
    void init() {
        sandbox.storeSettings({});
        sandbox.messages.forget();
        sandbox.removeLog();
    }

    void fillsTheFieldsReadyToConvert_data() {
        QTest::addColumn<QString>("illuminant");
        QTest::addColumn<bool>("tenDegrees");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("pick");            // -1: the file holds one sample, no list opens
        QTest::addColumn<QStringList>("listed");  // what the list offers
        QTest::addColumn<QStringList>("values");  // with a point; shown with the user's separator

        // The perfect diffuser gives the calculator's white point exactly, a grey half of it.
        QTest::newRow("the perfect diffuser under D65 2°")
            << "D65" << false << csvOfLevels({}, {100}) << -1 << QStringList{}
            << QStringList{"95.04", "100", "108.89"};
        QTest::newRow("the perfect diffuser under A 10°")
            << "A" << true << csvOfLevels({"white"}, {100}) << -1 << QStringList{}
            << QStringList{"111.144", "100", "35.2"};
        QTest::newRow("the second of two unnamed samples, a grey")
            << "D65" << false << csvOfLevels({}, {100, 50}) << 1
            << QStringList{"Sample 1", "Sample 2"} << QStringList{"47.52", "50", "54.445"};
        QTest::newRow("the second of a CGATS file's two named samples, in fractions")
            << "D50" << false << kCgatsOfTwoPapers << 1 << QStringList{"paper A", "paper B"}
            << QStringList{"96.42", "100", "82.49"};
        QTest::newRow("a grey under F11 10°")
            << "F11" << true << csvOfLevels({}, {20}) << -1 << QStringList{}
            << QStringList{"20.7732", "20", "13.1254"};
    }

    void fillsTheFieldsReadyToConvert() {
        QFETCH(QString, illuminant);
        QFETCH(bool, tenDegrees);
        QFETCH(QString, file);
        QFETCH(int, pick);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, values);
        const auto window = windowUnder(illuminant, tenDegrees);

        QStringList offered;
        std::vector<ModalAnswers::Answer> answers{openFile(written(file))};
        if (pick >= 0) answers.push_back(pickRow(pick, offered));
        const ModalAnswers user(answers);
        clickSpectrum(*window);

        QCOMPARE(user.seen().size(), pick >= 0 ? 2 : 1);
        QCOMPARE(offered, listed);
        QCOMPARE(fieldTexts(*window), regional(values));
        QCOMPARE(list(*window, "cboShow")->currentText(), QStringLiteral("X Y Z"));
        QCOMPARE(window->state().StartEquationCode, EquationCode(0));
        QCOMPARE(control<QLabel>(*window, "Label1")->text(), QStringLiteral("X:"));
        QVERIFY(sandbox.messages.shown().empty());

        // Ready to convert.
        control<QPushButton>(*window, "cmdConvert")->click();
        QVERIFY(sandbox.messages.shown().empty());
        QCOMPARE(control<QPlainTextEdit>(*window, "txtResult")->blockCount(), 2);
    }

    // Nine significant digits where the value needs them: the fields read back to the very
    // singles computed.
    void keepsEveryDigitOfTheResult() {
        const auto window = windowUnder(QStringLiteral("C"), false);
        QString text = QStringLiteral(
            "400,420,440,460,480,500,520,540,560,580,600,620,640,660,"
            "680,700\n");
        for (int i = 0; i < 16; ++i)
            text += QString::number(3.7 + i * 4.13) + (i < 15 ? "," : "\n");
        const ModalAnswers user({openFile(written(text))});
        clickSpectrum(*window);
        const platform::RegionalText regionalText = platform::RegionalText::ofUser();
        for (const QString& field : fieldTexts(*window)) {
            float read = 0;
            QCOMPARE(regionalText.toSingle(field, read), number_text::ParseStatus::Number);
            QCOMPARE(QString::fromStdString(
                         number_text::shortestText(read, regionalText.decimalSeparator())),
                     field);
            QVERIFY2(field.size() > 5, qPrintable(field));  // not rounded to the window's decimals
        }
    }

    // A value wider than its field shows its leading digits, also once the field is reached by
    // Tab, and the whole of it in the tool tip; a value that fits needs no tip.
    void aLongValueShowsItsStart() {
        const auto window = sandbox.openActiveWindow();
        QVERIFY(list(*window, "cboIlluminant")->selectText(QStringLiteral("C")));
        const ModalAnswers user({openFile(written(csvOfLevels({}, {100.1})))});
        clickSpectrum(*window);
        for (const char* name : {"Text1", "Text3"}) {
            const auto* field = control<QLineEdit>(*window, name);
            QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) > field->width() - 8,
                     "the value fits its field: no test of its start");
            QCOMPARE(field->cursorPosition(), 0);
            QCOMPARE(field->toolTip(), field->text());
        }
        QCOMPARE(control<QLineEdit>(*window, "Text2")->toolTip(), QString());

        auto* third = control<QLineEdit>(*window, "Text3");
        control<QLineEdit>(*window, "Text2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), third);
        QCOMPARE(third->selectedText(), third->text());
        QCOMPARE(third->cursorPosition(), 0);
    }

    // A row of the saved report names the spectrum's file and sample while the fields hold its
    // values under the observer and white they were weighted for.
    // clang-format off
    void theReportNamesTheSpectrum_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("named");
        QTest::newRow("converted as read") << "" << true;
        QTest::newRow("a value typed over") << "Text1" << false;
        QTest::newRow("another observer chosen") << "opt10Deg" << false;
        QTest::newRow("another start equation chosen") << "cboShow" << false;
    }
    // clang-format on

    void theReportNamesTheSpectrum() {
        QFETCH(QString, change);
        QFETCH(bool, named);
        const auto window = windowUnder(QStringLiteral("D50"), false);
        const QString path = written(csvOfLevels({"paper A", "paper B"}, {50, 100}));
        QStringList offered;
        const ModalAnswers user({openFile(path), pickRow(0, offered)});
        clickSpectrum(*window);
        if (change == u"Text1") control<QLineEdit>(*window, "Text1")->setText(QStringLiteral("96"));
        if (change == u"opt10Deg") control<OptionButton>(*window, "opt10Deg")->click();
        if (change == u"cboShow") QVERIFY(list(*window, "cboShow")->selectText("L* a* b*"));
        control<QPushButton>(*window, "cmdConvert")->click();
        QVERIFY(sandbox.messages.shown().empty());

        const QString saved = files.filePath(QStringLiteral("report.csv"));
        QVERIFY(window->saveReportAs(saved));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].endsWith(QStringLiteral(",Spectrum File,Spectrum Sample")), named);
        QCOMPARE(rows[1].endsWith(u',' + path + QStringLiteral(",paper A")), named);
    }

    void refusesWithTheReason_data() {
        QTest::addColumn<QString>("illuminant");
        QTest::addColumn<QString>("file");  // empty: no file is asked for
        QTest::addColumn<QString>("prompt");

        const QString noPower = QStringLiteral(
            "No spectral power is published for illuminant %1; spectra can be converted under A, "
            "C, D65, B, D50, D55, D75, F2, F7, F11, or as self-luminous.");
        QTest::newRow("illuminant G, before a file is asked for") << "G"
                                                                  << "" << noPower.arg("G");
        QTest::newRow("illuminant Xe, before a file is asked for") << "Xe"
                                                                   << "" << noPower.arg("Xe");
        QTest::newRow("a header not evenly spaced")
            << "D65"
            << "400,410,430\n1,2,3\n"
            << "Line 1: The wavelengths are not evenly spaced: 410 nm is followed by 430 nm.";
        QTest::newRow("an interval the weights are not computed for")
            << "D65"
            << "400,402,404\n1,2,3\n"
            << "Spectra are converted at intervals of 1, 5, 10 or 20 nm, not 2 nm.";
        QTest::newRow("a row with a value too few")
            << "D65"
            << "name,400,410,420\nS1,1,2\n"
            << "Line 2: 2 values where the header names 3 wavelengths.";
        QTest::newRow("a header only") << "D65"
                                       << "400,410,420\n"
                                       << "The file holds no spectrum.";
    }

    void refusesWithTheReason() {
        QFETCH(QString, illuminant);
        QFETCH(QString, file);
        QFETCH(QString, prompt);
        const auto window = windowUnder(illuminant, false);
        std::vector<ModalAnswers::Answer> answers;
        if (!file.isEmpty()) answers.push_back(openFile(written(file)));
        const ModalAnswers user(answers);
        clickSpectrum(*window);

        QCOMPARE(user.seen().size(), file.isEmpty() ? 0 : 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(sandbox.messages.shown().size(), std::size_t(1));
        const auto& shown = sandbox.messages.shown().front();
        QCOMPARE(shown.prompt, prompt);
        QCOMPARE(shown.title, QStringLiteral("Spectrum"));
        QVERIFY(shown.style == platform::kWarningOk);
        QCOMPARE(fieldTexts(*window), (QStringList{"10", "10", "10"}));
        QCOMPARE(list(*window, "cboShow")->currentText(), QStringLiteral("L* a* b*"));
    }

    // Only a regular file is read, of a bounded size and line length, and a file that cannot be
    // read says so rather than that it is malformed; a FIFO is never waited on.
    void refusesWhatIsNoReadableSpectrumFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("prompt");  // %1: the path chosen
        QTest::newRow("a FIFO") << "fifo"
                                << "%1 is not a regular file.";
        QTest::newRow("a link to /dev/zero") << "link"
                                             << "%1 is not a regular file.";
        QTest::newRow("a file that fails to read")
            << "unreadable"
            << QStringLiteral("Cannot read the file: %1.")
                   .arg(QString::fromLocal8Bit(std::strerror(EIO)));
        QTest::newRow("a file larger than the bound")
            << "large"
            << "%1 is larger than 512 MiB, the most a spectrum file may hold.";
        QTest::newRow("a line longer than the bound")
            << "long line"
            << "Line 1: The line is longer than 65536 bytes.";
    }

    void refusesWhatIsNoReadableSpectrumFile() {
        QFETCH(QString, kind);
        QFETCH(QString, prompt);
        QString path = files.filePath(QStringLiteral("special"));
        QFile::remove(path);
        std::optional<testing_support::WatchedFifo> fifo;
        if (kind == "fifo") QVERIFY(fifo.emplace(path).made());
        if (kind == "link") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        if (kind == "unreadable") path = QStringLiteral("/proc/self/mem");  // EIO at offset 0
        if (kind == "large") {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize((qint64(512) << 20) + 1));
        }
        if (kind == "long line") path = written(QString(70000, u'4') + QStringLiteral("\n1\n"));

        const auto window = windowUnder(QStringLiteral("D65"), false);
        const ModalAnswers user({openFile(path)});
        const auto click = [&] { clickSpectrum(*window); };
        if (fifo)
            QVERIFY(fifo->runsWithoutWaiting(click));
        else
            click();
        QCOMPARE(sandbox.messages.shown().size(), std::size_t(1));
        QCOMPARE(sandbox.messages.shown().front().prompt,
                 prompt.contains(u'%') ? prompt.arg(path) : prompt);
        QCOMPARE(sandbox.messages.shown().front().title, QStringLiteral("Spectrum"));
        QCOMPARE(fieldTexts(*window), (QStringList{"10", "10", "10"}));
        QFile::remove(files.filePath(QStringLiteral("special")));
    }

    // A million samples are read on a thread of their own: the window answers meanwhile, shows
    // how far the read has come, and its Cancel stops the read and changes nothing.
    void aLongReadShowsItsProgressAndCanBeCancelled() {
        const QString path = files.filePath(QStringLiteral("million.csv"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray header = csvOfLevels({}, {}).toUtf8();
            QVERIFY(file.write(header) == header.size());
            QByteArray row = "5";
            for (int i = 1; i < 31; ++i) row += ",5";
            const QByteArray thousand = (row + '\n').repeated(1000);
            for (int block = 0; block < 1000; ++block)
                QVERIFY(file.write(thousand) == thousand.size());
        }
        const auto window = windowUnder(QStringLiteral("D65"), false);
        QString shown;
        const ModalAnswers user({openFile(path), [&shown](QWidget* progress) {
                                     auto* dialog = qobject_cast<QProgressDialog*>(progress);
                                     if (!dialog) qFatal("the second window shows no progress");
                                     shown = dialog->labelText();
                                     dialog->findChild<QPushButton*>()->click();  // Cancel
                                 }});
        clickSpectrum(*window);
        QCOMPARE(user.seen(), (QStringList{"dlgSpectrumFile", "dlgReadingSpectrum"}));
        QCOMPARE(shown, QStringLiteral("Reading million.csv…"));
        QVERIFY(sandbox.messages.shown().empty());
        QCOMPARE(fieldTexts(*window), (QStringList{"10", "10", "10"}));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The cells are cut as the command line cuts them: a tab among semicolons separates too.
    void cutsTheCellsAsTheCommandLineDoes() {
        const auto window = windowUnder(QStringLiteral("D65"), false);
        QStringList offered;
        const ModalAnswers user(
            {openFile(written(QStringLiteral("Sample;400;410;420\n\"a;b\"\t1,5;2\t3\nc;3;2;1\n"))),
             pickRow(0, offered)});
        clickSpectrum(*window);
        QVERIFY(sandbox.messages.shown().empty());
        QCOMPARE(offered, (QStringList{"a;b", "c"}));
    }

    // A light source's spectrum is scaled to Y = 100, which a source without any light has not.
    void aDarkLightSourceIsAConversionError() {
        const auto window = windowUnder(QString(), false);
        const ModalAnswers user({openFile(written(csvOfLevels({}, {0})))});
        clickSpectrum(*window);
        QCOMPARE(sandbox.messages.shown().size(), std::size_t(1));
        QCOMPARE(sandbox.messages.shown().front().prompt, QStringLiteral("Conversion Error"));
        QVERIFY(sandbox.logText().contains(QStringLiteral("cmdSpectrum_Click")));
        QCOMPARE(fieldTexts(*window), (QStringList{"10", "10", "10"}));
    }

    void cancelledChangesNothing_data() {
        QTest::addColumn<bool>("atTheList");
        QTest::newRow("the file dialog cancelled") << false;
        QTest::newRow("the list of samples cancelled") << true;
    }

    void cancelledChangesNothing() {
        QFETCH(bool, atTheList);
        const auto window = windowUnder(QStringLiteral("D65"), false);
        const ModalAnswers user(
            atTheList
                ? std::vector<ModalAnswers::Answer>{openFile(written(csvOfLevels({}, {100, 50}))),
                                                    cancel}
                : std::vector<ModalAnswers::Answer>{cancel});
        clickSpectrum(*window);
        QCOMPARE(user.seen().size(), atTheList ? 2 : 1);
        QVERIFY(sandbox.messages.shown().empty());
        QCOMPARE(fieldTexts(*window), (QStringList{"10", "10", "10"}));
        QCOMPARE(list(*window, "cboShow")->currentText(), QStringLiteral("L* a* b*"));
    }

    // The check box of the file dialog asks for the Stearns correction of the values: a step from
    // 50 to 80 % at 550 nm reads as the weights for the correction weigh it, not as measured. The
    // choice is shown again next time and kept with the settings, as "stearns"; a cancelled
    // dialog keeps the choice made before it.
    void bandpassCorrectionChosenInTheFileDialog() {
        QList<double> step;
        for (int i = 0; i < 31; ++i) step << (i < 15 ? 50 : 80);
        QString text;
        for (int nm = 400; nm <= 700; nm += 10)
            text += QString::number(nm) + (nm < 700 ? "," : "\n");
        for (int i = 0; i < 31; ++i) text += QString::number(step[i]) + (i < 30 ? "," : "\n");
        const std::vector<float> values(step.begin(), step.end());
        const auto expected = [&](Bandpass bandpass) {
            Tristimulus xyz;
            Spectrum2XYZ(tristimulusWeights(1, 3, {400, 10, 31}, bandpass), values, 100.0f, xyz.X,
                         xyz.Y, xyz.Z);
            const char separator = platform::RegionalText::ofUser().decimalSeparator();
            QStringList texts;
            for (const float v : {xyz.X, xyz.Y, xyz.Z})
                texts << QString::fromStdString(number_text::shortestText(v, separator));
            return texts;
        };
        QVERIFY(expected(Bandpass::Stearns) != expected(Bandpass::None));

        const QString path = written(text);
        bool shownChecked = true;
        {
            const auto window = windowUnder(QStringLiteral("D65"), false);
            {
                const ModalAnswers user({withBandpass(true, shownChecked, openFile(path))});
                clickSpectrum(*window);
            }
            QVERIFY(!shownChecked);  // off, until it is chosen
            QCOMPARE(fieldTexts(*window), expected(Bandpass::Stearns));
            {
                const ModalAnswers user({withBandpass(false, shownChecked, cancel)});
                clickSpectrum(*window);
            }
            QVERIFY(shownChecked);
            window->close();
        }
        QVERIFY(sandbox.settingsText().contains(QLatin1String("SpectrumBandpass=stearns")));

        const auto reopened = sandbox.openWindow();
        list(*reopened, "cboShow")->selectText(QStringLiteral("L* a* b*"));
        control<OptionButton>(*reopened, "opt2Deg")->click();
        {
            const ModalAnswers user({withBandpass(false, shownChecked, openFile(path))});
            clickSpectrum(*reopened);
        }
        QVERIFY(shownChecked);
        QCOMPARE(fieldTexts(*reopened), expected(Bandpass::None));
        reopened->close();
        QVERIFY(sandbox.settingsText().contains(QLatin1String("SpectrumBandpass=none")));
    }

    // The stored choice by its name as written; another text leaves the correction off and the
    // keys around it restored.
    void storedBandpassRestored_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("stearns") << "stearns" << true;
        QTest::newRow("none") << "none" << false;
        QTest::newRow("a name in another case") << "Stearns" << false;
        QTest::newRow("an unknown name") << "triangular" << false;
    }

    void storedBandpassRestored() {
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        sandbox.storeSettings({{"SpectrumBandpass", stored}, {"Illuminant", "C"}});
        const auto window = sandbox.openWindow();
        QCOMPARE(list(*window, "cboIlluminant")->currentText(), QStringLiteral("C"));
        bool shownChecked = !checked;
        {
            const ModalAnswers user({withBandpass(false, shownChecked, cancel)});
            clickSpectrum(*window);
        }
        QCOMPARE(shownChecked, checked);
    }

    // The file dialog starts where the last spectrum was read.
    void opensInTheFolderReadLast() {
        const auto window = windowUnder(QStringLiteral("D65"), false);
        QString folder;
        const ModalAnswers user({openFile(written(csvOfLevels({}, {100}))), [&folder](QWidget* d) {
                                     folder = qobject_cast<QFileDialog*>(d)->directory().path();
                                     cancel(d);
                                 }});
        clickSpectrum(*window);
        clickSpectrum(*window);
        QCOMPARE(folder, QDir(files.path()).canonicalPath());
    }
};

}  // namespace tintovar

QTEST_MAIN(tintovar::SpectrumTest)
#include "spectrum_test.moc"
