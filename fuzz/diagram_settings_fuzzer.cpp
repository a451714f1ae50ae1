// Fuzzes the diagram's restore from the settings file, as the window runs it at start-up: whatever
// the file holds, the diagram is restored within the screen beside the main window (or at the
// smallest size it takes) and drawn at that size, and the window never crashes, however large a
// place the file stores.
//
// Input: the bytes of the settings file. Each input gets a file of its own name, since the store
// keeps what it read of a file by its name.
#include <cstdint>
#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>

#include "testing/message_recorder.h"
#include "window/frmDiagram.h"
#include "window/frmMain.h"

namespace {

using namespace tintovar;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// What the window's own tests suppress (tests/support/leak_suppressions.txt): Fontconfig loses a
// path it builds while loading its configuration, and libdbus keeps a buffer until the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "diagram_settings_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static unsigned inputs = 0;
    static platform::MessageRecorder messages;
    static const modErrorLog log(messages, folder.path(), folder.filePath(QStringLiteral("state")));
    static const WindowState state{1, 3, 0, 0};
    static const DiagramSamples samples;
    static const clsConvCalculator calc;
    static QWidget main;
    main.setGeometry(100, 80, 607, 625);

    const QString path = folder.filePath(QStringLiteral("Tintovar%1.conf").arg(++inputs));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    frmDiagram::wasOpen(path);
    frmDiagram diagram(
        state, samples, calc, [] { return DifferenceInputs{}; }, '.', messages, log, nullptr);
    diagram.restorePlace(main, path);
    QFile::remove(path);

    const QRect room = main.screen()->availableGeometry();
    const QSize smallest = diagram.minimumSizeHint().expandedTo(diagram.minimumSize());
    check(diagram.width() <= std::max(room.width(), smallest.width()));
    check(diagram.height() <= std::max(room.height(), smallest.height()));
    diagram.ensurePolished();
    diagram.layout()->activate();
    QImage target(16, 16, QImage::Format_RGB32);
    diagram.view()->render(&target);
    return 0;
}
