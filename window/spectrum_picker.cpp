#include "window/spectrum_picker.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tintovar {

namespace {
constexpr QSize kWindowSize{281, 297};
}

SpectrumPicker::SpectrumPicker(const QStringList& samples, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmSpectrumPicker"));
    setWindowTitle(QStringLiteral("Spectrum"));
    setFixedSize(kWindowSize);

    auto* caption =
        new QLabel(QStringLiteral("The file holds %1 samples. Convert:").arg(samples.size()));
    lstSamples = new QListWidget;
    lstSamples->setObjectName(QStringLiteral("lstSamples"));
    // One line each: the list then lays out a million samples without measuring every one.
    lstSamples->setUniformItemSizes(true);
    lstSamples->addItems(samples);
    lstSamples->setCurrentRow(0);
    caption->setBuddy(lstSamples);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(lstSamples);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstSamples, &QListWidget::itemActivated, this, &QDialog::accept);
}

std::optional<int> SpectrumPicker::pick(const QStringList& samples, QWidget* parent) {
    if (samples.size() == 1) return 0;
    SpectrumPicker picker(samples, parent);
    if (picker.exec() != QDialog::Accepted || picker.lstSamples->currentRow() < 0) return {};
    return picker.lstSamples->currentRow();
}

}  // namespace tintovar
