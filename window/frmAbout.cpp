#include "window/frmAbout.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "window/picture_box.h"
#include "window/pictures.h"

#ifndef TINTOVAR_VERSION
#define TINTOVAR_VERSION "unknown"
#endif

namespace tintovar {

namespace {

constexpr QSize kWindowSize{405, 284};

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(QLatin1String(name));
    shown->setGeometry(place);
    return shown;
}

QFont withPointSize(QFont font, qreal points) {
    font.setPointSizeF(points);
    return font;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tintovar"));
    setWindowIcon(pictures::programIcon());
    setFixedSize(kWindowSize);

    auto* logo = new PictureBox(pictures::kLogo, this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setGeometry(0, 0, 181, 48);

    QLabel* name =
        label(this, "Label4", QStringLiteral("Tintovar " TINTOVAR_VERSION), {216, 120, 129, 17});
    QFont bold = withPointSize(font(), 9.75);
    bold.setBold(true);
    name->setFont(bold);

    QLabel* freeware = label(this, "Label1", QStringLiteral("Freeware"), {8, 144, 121, 17});
    freeware->setFont(withPointSize(QFont(QStringLiteral("Verdana")), 12));

    QLabel* disclaimer = label(
        this, "Label3",
        QStringLiteral("This program comes without any warranty. Check every result before you "
                       "rely on it; the authors are not liable for any damage."),
        {8, 184, 273, 41});
    disclaimer->setWordWrap(true);

    // Label2 is one array of two lines: the authors, then the notice with its year.
    label(this, "Label2", QStringLiteral("Written by the Tintovar contributors"), {8, 240, 257, 17})
        ->setProperty("index", 0);
    label(this, "Label2", QStringLiteral("© 2026, MIT licence"), {8, 264, 209, 17})
        ->setProperty("index", 1);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setGeometry(312, 240, 73, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0,
                       pictures::render(pictures::kAboutBackground, size(), devicePixelRatio()));
}

}  // namespace tintovar
