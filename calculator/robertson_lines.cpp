#include "calculator/robertson_lines.h"

#include <cstdint>

#include "calculator/uv_cells.h"

namespace tintovar {

std::size_t firstLineThatMayTurn(double u, double v) {
    using robertson_1968::kLines;
    static const CellStates<std::uint8_t, 0xff> firstLines;
    return firstLines.of(u, v, 1, [](auto& cu, auto& cv) {
        const auto sideOf = [&](const IsotemperatureLine& line) {
            return signOverCell(
                [&line](double pu, double pv) {
                    return FormValue{
                        acrossLine(line, pu, pv),
                        std::fabs(pv - line.v) + std::fabs(line.t) * std::fabs(pu - line.u)};
                },
                cu, cv);
        };
        const Side first = sideOf(kLines[0]);
        std::uint8_t line = 1;
        while (first != Side::Both && line < std::size(kLines) && sideOf(kLines[line]) == first)
            ++line;
        return line;
    });
}

}  // namespace tintovar
