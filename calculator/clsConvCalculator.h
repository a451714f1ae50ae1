// clsConvCalculator: every colour conversion and index formula of Tintovar.
//
// Pure numerics on single-precision values, on the standard library alone. The calculator holds
// its reference tables and nothing else; every operation is a pure function of its arguments and
// those tables, so one instance may be shared by any number of threads.
//
// Conventions of every operation:
//   - first the observer (1 = 2°, 2 = 10°) and the illuminant (0 = self-luminous, 1 to 13), then
//     the tristimulus places Xx, Yy, Zz, then the values of the other scale; results travel
//     through the reference parameters;
//   - input conversions (names ending in 2XYZ) test their own input ranges, return false and leave
//     their outputs untouched when a test fails, and otherwise return whether CheckXYZ accepted
//     the colour (RGB2XYZ alone returns true whenever its range test passes);
//   - output conversions and the indices return no verdict and do not test their input;
//   - an arithmetic fault (division by zero, overflow, invalid operation) throws CalcError; no
//     operation returns an infinite or undefined number. An observer or illuminant code outside
//     the tables throws CalcError too.
#pragma once

#include <cstdint>

#include "calculator/calc_error.h"

namespace tintovar {

using ObserverIndex = std::int16_t;
using IlluminantIndex = std::int16_t;

class clsConvCalculator {
public:
    clsConvCalculator();

    // The reference white of an observer and illuminant (0: the equal-energy white of a light
    // source): its tristimulus values Xn, Yn, Zn (Yn = 100) and its chromaticity xn, yn.
    void ReferenceWhite(ObserverIndex Observer, IlluminantIndex Illum, float& Xn, float& Yn,
                        float& Zn, float& xn, float& yn) const;

    // The public operations, in the order of the calculator's reference table.
    bool Yxy2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy, float& Zz,
                 float Yt, float X, float Y) const;
    void XYZ2CIELab(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                    float& CIE_L, float& CIE_a, float& CIE_b) const;
    bool CIELab2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy, float& Zz,
                    float CIE_L, float CIE_a, float CIE_b) const;
    void ChromaHue(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                   float& CIE_L, float& Cab, float& hab) const;
    void XYZ2HunterLab(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                       float& Hunter_L, float& Hunter_a, float& Hunter_b) const;
    bool HunterLab2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy,
                       float& Zz, float Hunter_L, float Hunter_a, float Hunter_b) const;
    double WeisseBerger(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                        float Zz) const;
    float WeisseCroes(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy,
                      float Zz) const;
    float WeisseTaube(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy,
                      float Zz) const;
    double WeisseASTM(ObserverIndex Observer, IlluminantIndex Illum, float Yy, float Zz) const;
    float WeisseStephansen(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy,
                           float Zz) const;
    float WeisseHarrison(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy,
                         float Zz) const;
    float WeisseHunter(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                       float Zz) const;
    float WeisseStensby(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                        float Zz) const;
    // The same two from the sample's Hunter L, a, b, as XYZ2HunterLab gives them.
    float HunterLab2WHunter(float L, float a, float b) const;
    float HunterLab2WStensby(float L, float a, float b) const;
    void XYZ2Luv(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                 float& CIE_L, float& CIE_u, float& CIE_v) const;
    void XYZ2RxRyRz(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                    float& Rx, float& Ry, float& Rz) const;
    bool RxRyRz2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy, float& Zz,
                    float Rx, float Ry, float Rz) const;
    float Yellowness(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy,
                     float Zz) const;
    bool CIE2XYZ(ObserverIndex Observer, IlluminantIndex Illuminant, float& Xx, float& Yy,
                 float& Zz, float Y, float W, float T) const;
    bool Ganz2XYZ(float& Xx, float& Yy, float& Zz, float Y, float W, float T) const;
    bool XYZ2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy, float& Zz,
                 float X, float Y, float Z) const;
    void XYZ2Yxy(float X, float Y, float Z, float& sx, float& sy) const;
    bool YWdPe2XYZ(ObserverIndex Observer, IlluminantIndex Illuminant, float& Xx, float& Yy,
                   float& Zz, float Y, float Wd, float Pe) const;
    bool YWcPe2XYZ(ObserverIndex Observer, IlluminantIndex Illuminant, float& Xx, float& Yy,
                   float& Zz, float Y, float Wd, float Pe) const;
    void XYZ2WCIE(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy, float Zz,
                  float& Y, float& W, float& T) const;
    void XYZ2WGanz(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy, float Zz,
                   float& Y, float& W, float& T) const;
    void XYZ2WUchida(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy,
                     float Zz, float& Y, float& W, float& T) const;
    // The same from the sample's Y and its chromaticity x, y, as XYZ2Yxy gives it.
    void Yxy2WCIE(ObserverIndex Observer, IlluminantIndex Illuminant, float Yy, float x, float y,
                  float& W, float& T) const;
    void Yxy2WGanz(ObserverIndex Observer, IlluminantIndex Illuminant, float Yy, float x, float y,
                   float& W, float& T) const;
    void Yxy2WUchida(ObserverIndex Observer, IlluminantIndex Illuminant, float Yy, float x, float y,
                     float& W, float& T) const;
    bool RGB2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy, float& Zz,
                 float R, float G, float B, float Gamma) const;
    void XYZ2RGB(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                 float& R, float& G, float& B, float Gamma) const;
    void XYZ2PeWd(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                  float& Y, float& Pe, float& Wd, bool& Complen) const;
    void CheckXYZ(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy, float Zz,
                  bool& Raus) const;

    // Yellowness after ASTM E313-20, for illuminant C or D65 with either observer; any other
    // white has no coefficients and throws CalcError (subscript out of range).
    float YellownessE313(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx, float Yy,
                         float Zz) const;
    // Its coefficients Cx and Cz under the observer and white; false where it has none.
    bool E313Coefficients(ObserverIndex Observer, IlluminantIndex Illuminant, double& Cx,
                          double& Cz) const;

    // The reference white of the observer and illuminant, with Y = 100; for a self-luminous
    // source the equal-energy white 100, 100, 100.
    void WhitePoint(ObserverIndex Observer, IlluminantIndex Illum, float& Xn, float& Yn,
                    float& Zn) const;

    // The chromaticity of the reference white, and the distance from it within which every
    // chromaticity lies inside the spectrum locus and the purple line: the colours the validity
    // check passes without the wavelength scan (see CheckXYZ), for quicker paths that must agree
    // with it.
    void LocusClearance(ObserverIndex Observer, IlluminantIndex Illum, float& xn, float& yn,
                        double& clearance) const;

    // What RGB2XYZ works with, for quicker paths that must agree with it: the forward matrix
    // F[c][k], the white Xn, Yn, Zn and its balance Wx, Wy, Wz; and (R / 255)^Gamma of every
    // whole component from 0 to 255 as it rounds it, or nullptr for a gamma it has no table of.
    void RGBForward(ObserverIndex Observer, IlluminantIndex Illum, float (&forward)[3][3],
                    float (&white)[3], float (&balance)[3]) const;
    static const float* RGBWholeDecodings(float Gamma);

    // What XYZ2RGB takes of the white, for quicker paths that must agree with it: the white Xn,
    // Yn, Zn, its balance Wx, Wy, Wz and the inverse matrix, each row k divided by S_k, rounded.
    void RGBInverse(ObserverIndex Observer, IlluminantIndex Illum, float (&white)[3],
                    float (&balance)[3], float (&inverse)[3][3]) const;

    // The filter coefficients P, Q, R of XYZ2RxRyRz; false where the illuminant has none.
    bool FilterCoefficients(ObserverIndex Observer, IlluminantIndex Illum, double& P, double& Q,
                            double& R) const;

    // CIE 1976 UCS chromaticity u'n, v'n of the reference white.
    void WhitePointUV(ObserverIndex o, IlluminantIndex i, float& un, float& vn) const;

    // Directions of the spectrum locus as seen from one reference white (locus_geometry.h),
    // which XYZ2PeWd scans, for quicker paths that must agree with it. They depend on the
    // observer and the illuminant alone, so they are worked out once per pair and shared by
    // every instance, whose tables are all the same.
    struct LocusGeometry;
    const LocusGeometry& geometry(ObserverIndex o, IlluminantIndex i) const;
    // The slope mp and intercept cp of the purple line under the observer, as XYZ2PeWd takes it.
    void PurpleLine(ObserverIndex Observer, float& mp, float& cp) const;

private:
    friend class CalculatorTestAccess;  // the tests' window onto the shared private routines

    static constexpr int kObservers = 2;
    static constexpr int kIlluminants = 14;
    static constexpr int kLocusRows = 72;

    void InitTables();

    // Table lookups by the 1-based codes; a code outside the tables throws CalcError.
    static void checkWhite(ObserverIndex o, IlluminantIndex i);
    static void checkLocus(ObserverIndex o, int row);
    float whiteX(ObserverIndex o, IlluminantIndex i) const;
    float whiteY(ObserverIndex o, IlluminantIndex i) const;
    float whiteZ(ObserverIndex o, IlluminantIndex i) const;
    double locusX(ObserverIndex o, int row) const;
    double locusY(ObserverIndex o, int row) const;

    // What depends on the observer and the illuminant alone, worked out once per pair.
    template <class Value>
    class PerWhite;

    // Shared routines of the chromaticity diagram.
    void WhitePointChromaticity(ObserverIndex o, IlluminantIndex i, float& x, float& y) const;
    void Chromaticity(float X, float Y, float Z, float& x, float& y) const;
    float HueAngle(float dx, float dy) const;
    float WrapAngle(float a) const;

    // The white of the R G B conversions, its balance and both matrices, once per pair.
    struct RGBWhite;
    const RGBWhite& rgbWhite(ObserverIndex o, IlluminantIndex i) const;

    // CIE 1976 UCS chromaticity u', v'.
    void ChromaticityUV(float X, float Y, float Z, float& u, float& v) const;

    // The point at a wavelength and purity on the ray from the white.
    void WavelengthChromaticity(ObserverIndex o, IlluminantIndex i, float& x, float& y,
                                float wavelength, float purity, bool complementary,
                                bool& valid) const;

    // Whiteness and tint of near-white samples.
    float WeisseCIE(ObserverIndex o, IlluminantIndex i, float X, float Y, float Z) const;
    float TintCIE(ObserverIndex o, IlluminantIndex i, float X, float Y, float Z) const;
    float WeisseUchida(ObserverIndex o, IlluminantIndex i, float X, float Y, float Z) const;
    float WeisseUchidaLimit(ObserverIndex o, float Y, float xn, float yn, float x, float y) const;
    float WeisseGanz(ObserverIndex o, IlluminantIndex i, float X, float Y, float Z) const;
    float TintGanz(ObserverIndex o, IlluminantIndex i, float X, float Y, float Z) const;
    // The formulas above from the white's chromaticity xn, yn and the sample's x, y.
    float cieWhiteness(float Y, float xn, float yn, float x, float y) const;
    float cieTint(ObserverIndex o, float xn, float yn, float x, float y) const;
    float uchidaWhiteness(ObserverIndex o, float Y, float xn, float yn, float x, float y, float W,
                          float T) const;
    float ganzWhiteness(float Y, float xn, float yn, float x, float y) const;
    float ganzTint(float xn, float yn, float x, float y) const;

    // The five tables, indexed [observer - 1][illuminant] and [observer - 1][row - 1].
    float WhiteX[kObservers][kIlluminants];
    float WhiteY[kObservers][kIlluminants];
    float WhiteZ[kObservers][kIlluminants];
    double LocusX[kObservers][kLocusRows];
    double LocusY[kObservers][kLocusRows];
};

}  // namespace tintovar
