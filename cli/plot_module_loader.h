// The plotting module, loaded when a batch asks for a picture or a report: the painting libraries
// it needs cost an ordinary run of the tool more than the conversion itself, so only --plot and
// --report load them.
#pragma once

#include <memory>
#include <string>

#include "drawing/plot_module.h"

namespace tintovar::cli {

class PlotModule {
public:
    // Loads the module from beside the program (as built) or from the installed library folder;
    // nothing, with the loader's reason in `why`, when neither can be loaded.
    static std::unique_ptr<PlotModule> load(std::string& why);

    // Draws the picture into the request's stream; false when that fails.
    bool write(const drawing::PlotRequest& request) const { return entry_(request); }

    // Writes the report's document into the request's stream; false when that fails.
    bool write(const drawing::ReportRequest& request) const { return report_(request); }

private:
    PlotModule(drawing::PlotEntry entry, drawing::ReportEntry report)
        : entry_(entry), report_(report) {}

    drawing::PlotEntry entry_;
    drawing::ReportEntry report_;
};

}  // namespace tintovar::cli
