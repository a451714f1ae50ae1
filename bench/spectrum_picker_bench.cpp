// A spectrum file of a million samples opened in the window: the read, on its worker thread,
// beside reading the same bytes whole; and the list of the samples shown, beside a bare list view
// of the same names, the floor of any list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include "spectra/spectrum_file.h"
#include "window/spectrum_picker.h"
#include "window_bench_main.h"

namespace {

constexpr int kSamples = 1000000;

QTemporaryDir* sandbox = nullptr;

// Written once: 400 to 700 nm every 10 nm, each sample named.
const std::string& millionSampleFile() {
    static const std::string path = [] {
        const std::string written = sandbox->filePath(QStringLiteral("million.csv")).toStdString();
        std::ofstream out(written, std::ios::binary);
        out << "Sample";
        for (int nm = 400; nm <= 700; nm += 10) out << ',' << nm;
        out << '\n';
        for (int i = 0; i < kSamples; ++i) {
            out << 'S' << i;
            for (int v = 0; v < 31; ++v) out << ",5" << v % 10;
            out << '\n';
        }
        return written;
    }();
    return path;
}

const QStringList& names() {
    static const QStringList all = [] {
        QStringList list;
        for (int i = 0; i < kSamples; ++i) list << QStringLiteral("S%1").arg(i);
        return list;
    }();
    return all;
}

void MillionSamplesRead(benchmark::State& state) {
    const std::string& path = millionSampleFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(tintovar::spectra::readSpectrumFile(path, 100).samples.size());
}
BENCHMARK(MillionSamplesRead)->Unit(benchmark::kMillisecond)->Iterations(3);

void MillionSampleBytesReadWhole(benchmark::State& state) {
    const std::string& path = millionSampleFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(MillionSampleBytesReadWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

void MillionSamplesListedInThePicker(benchmark::State& state) {
    for (auto _ : state) {
        tintovar::SpectrumPicker picker(names(), nullptr);
        picker.show();
        QApplication::processEvents();
    }
}
BENCHMARK(MillionSamplesListedInThePicker)->Unit(benchmark::kMillisecond)->Iterations(3);

void MillionNamesInABareListView(benchmark::State& state) {
    for (auto _ : state) {
        QStringListModel model(names());
        QListView view;
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }
}
BENCHMARK(MillionNamesInABareListView)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return tintovar::bench::runWindowBenchmarks(argc, argv, sandbox);
}
