#include "cli/plot_module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace tintovar::cli {

namespace {

std::filesystem::path programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path();
}

}  // namespace

// The module is never unloaded: the toolkit it brings keeps objects of its own until the
// process ends.
std::unique_ptr<PlotModule> PlotModule::load(std::string& why) {
    const std::filesystem::path folder = programFolder();
    for (const std::filesystem::path& candidate :
         {folder / TINTOVAR_PLOT_MODULE, folder / TINTOVAR_INSTALLED_PLOT_MODULE}) {
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) {
            why = dlerror();
            continue;
        }
        void* entry = dlsym(module, drawing::kPlotEntryName);
        void* report = entry ? dlsym(module, drawing::kReportEntryName) : nullptr;
        if (report)
            return std::unique_ptr<PlotModule>(
                new PlotModule(reinterpret_cast<drawing::PlotEntry>(entry),
                               reinterpret_cast<drawing::ReportEntry>(report)));
        why = dlerror();
    }
    return nullptr;
}

}  // namespace tintovar::cli
