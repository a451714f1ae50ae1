#include "samples.h"

namespace tintovar::bench {

namespace {

// Y, x, y of the samples; the first six are near the white (x 0.313, y 0.329).
constexpr Triple kYxy[] = {
    {88.2f, 0.3105f, 0.3270f}, {91.5f, 0.3090f, 0.3245f}, {84.0f, 0.3120f, 0.3300f},
    {93.1f, 0.3080f, 0.3220f}, {86.7f, 0.3130f, 0.3310f}, {90.0f, 0.3100f, 0.3260f},
    {20.0f, 0.4500f, 0.4000f}, {35.0f, 0.2500f, 0.3000f}, {12.0f, 0.5500f, 0.3200f},
    {45.0f, 0.3500f, 0.4500f}, {8.0f, 0.2000f, 0.1800f},  {60.0f, 0.3300f, 0.3500f},
    {15.0f, 0.3800f, 0.2200f}, {25.0f, 0.2800f, 0.2000f}, {70.0f, 0.3600f, 0.3700f},
    {30.0f, 0.4200f, 0.3300f},
};
constexpr int kNearWhite = 6;

template <class Inverse>
void keepAccepted(std::vector<Triple>& list, Triple values, Inverse inverse) {
    float X = 0, Y = 0, Z = 0;
    if (inverse(X, Y, Z, values)) list.push_back(values);
}

Samples make(const clsConvCalculator& calc) {
    constexpr ObserverIndex o = kObserver;
    constexpr IlluminantIndex i = kIlluminant;
    Samples s;
    for (int n = 0; n < static_cast<int>(std::size(kYxy)); ++n) {
        const Triple& v = kYxy[n];
        float X = 0, Y = 0, Z = 0;
        if (!calc.Yxy2XYZ(o, i, X, Y, Z, v.a, v.b, v.c)) continue;
        s.yxy.push_back(v);
        s.xyz.push_back({X, Y, Z});
        if (n < kNearWhite) s.nearWhite.push_back({X, Y, Z});

        Triple t{};
        calc.XYZ2CIELab(o, i, X, Y, Z, t.a, t.b, t.c);
        keepAccepted(s.lab, t, [&](float& x, float& y, float& z, Triple u) {
            return calc.CIELab2XYZ(o, i, x, y, z, u.a, u.b, u.c);
        });
        calc.XYZ2HunterLab(o, i, X, Y, Z, t.a, t.b, t.c);
        keepAccepted(s.hunterLab, t, [&](float& x, float& y, float& z, Triple u) {
            return calc.HunterLab2XYZ(o, i, x, y, z, u.a, u.b, u.c);
        });
        calc.XYZ2RxRyRz(o, i, X, Y, Z, t.a, t.b, t.c);
        keepAccepted(s.rxRyRz, t, [&](float& x, float& y, float& z, Triple u) {
            return calc.RxRyRz2XYZ(o, i, x, y, z, u.a, u.b, u.c);
        });
        calc.XYZ2RGB(o, i, X, Y, Z, t.a, t.b, t.c, 1.0f);
        keepAccepted(s.rgb, t, [&](float& x, float& y, float& z, Triple u) {
            return calc.RGB2XYZ(o, i, x, y, z, u.a, u.b, u.c, 1.0f);
        });
        calc.XYZ2RGB(o, i, X, Y, Z, t.a, t.b, t.c, 2.2f);
        keepAccepted(s.srgb, t, [&](float& x, float& y, float& z, Triple u) {
            return calc.RGB2XYZ(o, i, x, y, z, u.a, u.b, u.c, 2.2f);
        });

        bool complementary = false;
        float Yr = 0, Pe = 0, Wd = 0;
        calc.XYZ2PeWd(o, i, X, Y, Z, Yr, Pe, Wd, complementary);
        if (complementary)
            keepAccepted(s.complementary, {Yr, Wd, Pe},
                         [&](float& x, float& y, float& z, Triple u) {
                             return calc.YWcPe2XYZ(o, i, x, y, z, u.a, u.b, u.c);
                         });
        else
            keepAccepted(s.dominant, {Yr, Wd, Pe}, [&](float& x, float& y, float& z, Triple u) {
                return calc.YWdPe2XYZ(o, i, x, y, z, u.a, u.b, u.c);
            });

        if (n >= kNearWhite) continue;
        calc.XYZ2WCIE(o, i, X, Y, Z, t.a, t.b, t.c);
        keepAccepted(s.cieWhiteness, t, [&](float& x, float& y, float& z, Triple u) {
            return calc.CIE2XYZ(o, i, x, y, z, u.a, u.b, u.c);
        });
        calc.XYZ2WGanz(o, i, X, Y, Z, t.a, t.b, t.c);
        keepAccepted(s.ganzWhiteness, t, [&](float& x, float& y, float& z, Triple u) {
            return calc.Ganz2XYZ(x, y, z, u.a, u.b, u.c);
        });
    }
    return s;
}

}  // namespace

const Samples& samples(const clsConvCalculator& calc) {
    static const Samples all = make(calc);
    return all;
}

}  // namespace tintovar::bench
