// Writes the colour temperature's locus table as C++ source, every double exactly in hexadecimal:
// run by the build, which compiles the output into the calculator.
//
//   tintovar_locus_table_maker OUTPUT
#include <cstdio>

#include "calculator/locus_table.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out,
                 "// Made by the build (calculator/locus_table_maker.cpp). Not to be edited.\n"
                 "#include \"calculator/locus_table.h\"\n\nnamespace tintovar {\n\nnamespace {\n\n"
                 "// kelvin, u, v, du, dv, chord\n"
                 "constexpr LocusPoint kTable[] = {\n");
    for (const tintovar::LocusPoint& p : tintovar::makeLocusTable())
        std::fprintf(out, "    {%a, %a, %a, %a, %a, %a},\n", p.kelvin, p.u, p.v, p.du, p.dv,
                     p.chord);
    std::fprintf(out,
                 "};\n\n}  // namespace\n\n"
                 "std::span<const LocusPoint> cctLocusTable() { return kTable; }\n\n"
                 "}  // namespace tintovar\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
