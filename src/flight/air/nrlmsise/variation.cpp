/*
 * Evaluates the model's expansions for one place and time. The constructor does the work that is
 * the same for every coefficient row: switches, phasors of the year, day and longitude, and
 * Legendre functions of the latitude. `globe7` and `glob7s` then combine these with a row, whose
 * entries they pick by fixed index. The two share one piece of changing state, the weighed
 * magnetic activity: `globe7` or `WeighMagneticActivity` sets it and `glob7s` reads it, so the
 * order of calls affects the result.
 */
#include "flight/air/nrlmsise/variation.h"

#include <algorithm>

namespace qlor::AtmosphereNRLMSISE {
namespace {

/// The phasor of the sum of two angles.
double2 Sum(double2 a, double2 b) { return {a.x * b.x - a.y * b.y, a.y * b.x + a.x * b.y}; }

/// The response to a magnetic index: linear when it is quiet, with slope `stormSlope` in a storm.
double Response(double ap, double saturation, double stormSlope) {
    // An index of 4 gives 0. For small excesses the bracket nearly vanishes, which leaves a slope
    // of 1. With `saturation` 0.01 and `stormSlope` 0.5, an index of 50 gives 46 - 0.5 * 9.13 =
    // 41.4. `saturation` must not be 0, as it divides.
    const double excess = ap - 4;
    return excess + (stormSlope - 1) * (excess + (std::exp(-saturation * excess) - 1) / saturation);
}

/// The mean response to the last 57 hours, each three of them weighing `fade` times as much as the next three.
double HistoryResponse(const ap_array& history, double fade, const Coefficients& p) {
    const auto response = [&](int i) { return Response(history.a[i], std::max(p[24], 1e-4), p[25]); };
    const auto geometricSum = [fade](int terms) { return (1 - std::pow(fade, terms)) / (1 - fade); };
    // Entry 0, the daily index, is not used. Entries 5 and 6 each stand for eight readings, hence
    // `geometricSum(8)`: at a `fade` of 0.5 the newest reading weighs 1 and entry 5 weighs 0.0625
    // * 1.992 = 0.1245. `fade` must stay below 1, or the sums divide by 0.
    const double recent = response(1) + fade * (response(2) + fade * (response(3) + fade * response(4)));
    const double older = (response(5) * std::pow(fade, 4) + response(6) * std::pow(fade, 12)) * geometricSum(8);
    return (recent + older) / (1 + geometricSum(19) * std::sqrt(fade));
}

/// Where a row keeps its magnetic terms: it has one set for the daily index and one for the history.
struct MagneticTerms {
    // The lists do not own their numbers. Those of the constants below live as long as the
    // constants, but a copy of a local object would be left dangling.
    std::initializer_list<int> zonal, seasonal, diurnal;
    int diurnalPhase, hemisphere;
    std::initializer_list<int> longitudinal;
    int longitudePhase;
    std::initializer_list<int> seasonalLongitudinal;
    int seasonalLongitudePhase;
    std::initializer_list<int> universalTime;
    int universalTimePhase;
};

const MagneticTerms kDailyTerms{
    {32, 45, 34}, {100, 101, 102}, {121, 122, 123}, 124, 120, {60, 61, 62}, 63, {115, 116, 117}, 118, {83, 84, 85}, 75};
const MagneticTerms kHistoryTerms{
    {50, 96, 54}, {125, 126, 127}, {128, 129, 130}, 131, 132, {52, 98, 67}, 97, {133, 134, 135}, 136, {55, 56, 57}, 58};

}  // namespace

// Members are initialized in the order of their declaration, so `mYear`, `mDay` and `mHalfDay`
// must be declared before the phasors made from them.
Variation::Variation(const nrlmsise_input& input, const nrlmsise_flags& flags)
    : mInput(input),
      mUsesApHistory(flags.switches[kMagnetic] == -1),
      mYear(Phasor(kRadiansPerDay * input.doy)),
      mHalfYear(Sum(mYear, mYear)),
      mDay(Phasor(kRadiansPerHour * input.lst)),
      mHalfDay(Sum(mDay, mDay)),
      mThirdOfDay(Sum(mHalfDay, mDay)),
      mLongitude(Phasor(kRadiansPerDegree * input.g_long)),
      mMeanFlux(input.f107A - 150) {
    for (int i = 0; i < kSwitchCount; ++i) {
        sw[i] = flags.switches[i] == 1;
        swc[i] = flags.switches[i] > 0;
    }
    // The loop above takes -1 for off, but here it selects the history and counts as on.
    sw[kMagnetic] = flags.switches[kMagnetic] != 0;

    const double2 latitude = Phasor(kRadiansPerDegree * input.g_lat);
    for (int m = 0; m < std::ssize(mLegendre); ++m) {
        auto& row = mLegendre[m];
        // `latitude.x` is the cosine and `latitude.y` the sine. Each row starts on its diagonal
        // and climbs by degree; entries below the diagonal stay 0, which the first step of the
        // recurrence relies on. With a sine of 0.5, order 0 and degree 2 give (3 * 0.5 * 0.5 - 1)
        // / 2 = -0.125.
        row[m] = m == 0 ? 1 : (2 * m - 1) * latitude.x * mLegendre[m - 1][m - 1];
        for (int n = m + 1; n < std::ssize(row); ++n) {
            row[n] = ((2 * n - 1) * latitude.y * row[n - 1] - (n < 2 ? 0 : (n + m - 1) * row[n - 2])) / (n - m);
        }
    }
}

inline double Variation::Series(const Coefficients& p, int m, int n, std::initializer_list<int> indices) const {
    double sum = 0;
    // The order of the indices matters: {9, 10} from degree 1 weighs degree 1 by p[9] and degree 3
    // by p[10]. Degrees must not pass 7.
    for (const int index : indices) {
        sum += p[index] * mLegendre[m][n];
        n += 2;
    }
    return sum;
}

double Variation::globe7(const Coefficients& p) {
    // Must come before `Magnetic`, which reads the activity weighed for this row.
    WeighMagneticActivity(p);
    const double dailyFlux = mInput.f107 - mInput.f107A;
    const double dailyFluxEffect = p[19] * dailyFlux + p[20] * dailyFlux * dailyFlux;
    // With both fluxes at 150 this factor is 1 and `flux` below is 0.
    const auto fluxFactor = [&](int index) { return 1 + (p[index] * mMeanFlux + dailyFluxEffect) * swc[kSolarFlux]; };

    const double flux = dailyFluxEffect + mMeanFlux * (p[19] * p[59] * dailyFlux + p[21] + p[29] * mMeanFlux);
    const double zonal =
        Series(p, 0, 2, {1, 2, 22}) + Series(p, 0, 2, {14}) * mMeanFlux * swc[kSolarFlux] + Series(p, 0, 1, {26});
    const double seasonal = sw[kSymmetricalAnnual] * p[18] * Annual(p, 31) +
                            sw[kSymmetricalSemiannual] * Series(p, 0, 0, {15, 16}) * Semiannual(p, 17) +
                            sw[kAsymmetricalAnnual] * fluxFactor(47) * Series(p, 0, 1, {9, 10}) * Annual(p, 13) +
                            sw[kAsymmetricalSemiannual] * Series(p, 0, 1, {37}) * Semiannual(p, 38);
    const double geographic =
        HasLongitude() ? sw[kLongitude] * Longitudinal(p) + sw[kUniversalTime] * UniversalTime(p) : 0;
    return p[30] + sw[kSolarFlux] * flux + sw[kTimeIndependent] * zonal + seasonal + fluxFactor(49) * Tides(p) +
           Magnetic(p) + geographic;
}

double Variation::glob7s(const Coefficients& p) const {
    // A lower row gives some indices another role than `globe7` does: p[14] weighs degree 3 here,
    // but a flux cross term there. The two kinds of row cannot be exchanged.
    const double zonal = Series(p, 0, 2, {1, 2, 22}) + Series(p, 0, 1, {26, 14, 59});
    const double seasonal = sw[kSymmetricalAnnual] * Series(p, 0, 0, {18, 47, 29}) * Annual(p, 31) +
                            sw[kSymmetricalSemiannual] * Series(p, 0, 0, {15, 16, 30}) * Semiannual(p, 17) +
                            sw[kAsymmetricalAnnual] * Series(p, 0, 1, {9, 10, 20}) * Annual(p, 13) +
                            sw[kAsymmetricalSemiannual] * Series(p, 0, 1, {37}) * Semiannual(p, 38);
    const double tides = sw[kDiurnal] * Diurnal(p) + sw[kSemidiurnal] * Semidiurnal(p) +
                         sw[kTerdiurnal] * dot(double2(p[40], p[39]), mThirdOfDay) * mLegendre[3][3];
    // Only the first two zonal indices are used. The seasonal and diurnal lists start at 100 or
    // above, past the end of a lower row.
    const int* magnetic = (mUsesApHistory ? kHistoryTerms : kDailyTerms).zonal.begin();
    const double sensitivity = p[magnetic[0]] + p[magnetic[1]] * mLegendre[0][2] * swc[kTimeIndependent];
    return sw[kSolarFlux] * p[21] * mMeanFlux + sw[kTimeIndependent] * zonal + seasonal + tides +
           sw[kMagnetic] * mMagneticActivity * sensitivity +
           (HasLongitude() ? sw[kLongitude] * LowerLongitudinal(p) : 0);
}

void Variation::WeighMagneticActivity(const Coefficients& p) {
    if (!mUsesApHistory) {
        mMagneticActivity = Response(mInput.ap, p[43] < 0 ? 1e-5 : p[43], p[44]);
    } else if (p[51] != 0) {
        // A larger p[51] makes the past fade faster, and p[138] alters this away from 45°
        // latitude. Since p[138] is read, the history needs a thermosphere row. A row with p[51]
        // at 0 leaves the previous activity in place.
        const double fade = std::exp(-10800 * std::abs(p[51]) / (1 + p[138] * (45 - std::abs(mInput.g_lat))));
        mMagneticActivity = HistoryResponse(mInput.ap_a, std::min(fade, 0.99999), p);
    }
}

double Variation::Diurnal(const Coefficients& p) const {
    const double2 mean(Series(p, 1, 1, {3, 4}), Series(p, 1, 1, {6, 7}));
    return dot(mean + double2(p[11], p[12]) * mLegendre[1][2] * Season(p), mDay);
}

double Variation::Semidiurnal(const Coefficients& p) const {
    const double2 mean(Series(p, 2, 2, {5, 41}), Series(p, 2, 2, {8, 42}));
    const double2 seasonal(Series(p, 2, 3, {23, 35}), Series(p, 2, 3, {33, 36}));
    return dot(mean + seasonal * Season(p), mHalfDay);
}

double Variation::Tides(const Coefficients& p) const {
    const double diurnal = Diurnal(p) + dot(double2(p[27], p[28]), mDay) * mLegendre[1][5];
    // The cosine coefficient comes first in the pair, though it has the higher index: p[40] goes
    // with the cosine and p[39] with the sine.
    const double2 terdiurnal = double2(p[40], p[39]) * mLegendre[3][3] +
                               double2(Series(p, 3, 4, {94, 48}), Series(p, 3, 4, {93, 46})) * Season(p);
    return sw[kDiurnal] * diurnal + sw[kSemidiurnal] * Semidiurnal(p) + sw[kTerdiurnal] * dot(terdiurnal, mThirdOfDay);
}

double Variation::Magnetic(const Coefficients& p) const {
    // With p[51] at 0 the stored activity was weighed for another row, so it must not count here.
    if (mMagneticActivity == 0 || (mUsesApHistory && p[51] == 0)) return 0;
    const MagneticTerms& terms = mUsesApHistory ? kHistoryTerms : kDailyTerms;
    const double local = Series(p, 0, 0, terms.zonal) + Series(p, 0, 1, terms.seasonal) * Season(p) +
                         Series(p, 1, 1, terms.diurnal) * swc[kDiurnal] *
                             std::cos(kRadiansPerHour * (mInput.lst - p[terms.diurnalPhase]));

    // Phases differ in unit: degrees here, hours for the diurnal term and seconds for universal
    // time.
    const auto aroundGlobe = [&](int phase) { return dot(mLongitude, Phasor(kRadiansPerDegree * p[phase])); };
    const double byLongitude =
        (1 + Series(p, 0, 1, {terms.hemisphere})) * Series(p, 1, 2, terms.longitudinal) *
            aroundGlobe(terms.longitudePhase) +
        Series(p, 1, 1, terms.seasonalLongitudinal) * Season(p) * aroundGlobe(terms.seasonalLongitudePhase);
    const double byTime =
        Series(p, 0, 1, terms.universalTime) * std::cos(kRadiansPerSecond * (mInput.sec - p[terms.universalTimePhase]));
    const double geographic = HasLongitude() ? swc[kLongitude] * byLongitude + swc[kUniversalTime] * byTime : 0;
    // The geographic part has a switch of its own: turning off `kMagnetic` removes only the local
    // part.
    return mMagneticActivity * (sw[kMagnetic] * local + sw[kMagneticUniversalTimeAndLongitude] * geographic);
}

double Variation::Longitudinal(const Coefficients& p) const {
    const double2 mean(Series(p, 1, 2, {64, 65, 66}) + Series(p, 1, 1, {103, 104, 105}),
                       Series(p, 1, 2, {90, 91, 92}) + Series(p, 1, 1, {106, 107, 108}));
    const double2 seasonal(Series(p, 1, 1, {109, 110, 111}), Series(p, 1, 1, {112, 113, 114}));
    return (1 + p[80] * mMeanFlux * swc[kSolarFlux]) * dot(mean + seasonal * Season(p), mLongitude);
}

double Variation::UniversalTime(const Coefficients& p) const {
    const double flux = mMeanFlux * swc[kSolarFlux];
    const double modulation =
        (1 + Series(p, 0, 1, {95})) * (1 + p[81] * flux) * (1 + Series(p, 0, 1, {119}) * Season(p));
    const double zonal = Series(p, 0, 1, {68, 69, 70}) * std::cos(kRadiansPerSecond * (mInput.sec - p[71]));
    // Two crests around the globe that move west as the day goes on: 6 hours later the time term
    // has grown by 90°, so a crest lies 45° of longitude further west.
    const double travelling = Series(p, 2, 3, {76, 77, 78}) * std::cos(kRadiansPerSecond * (mInput.sec - p[79]) +
                                                                       2 * kRadiansPerDegree * mInput.g_long);
    return modulation * zonal + swc[kLongitude] * travelling * (1 + p[137] * flux);
}

double Variation::LowerLongitudinal(const Coefficients& p) const {
    // p[81], p[84], p[86] and p[88] are days of the year. This part is multiplied by the sine of
    // the latitude, so it changes sign across the equator; `symmetrical` does not.
    const double asymmetrical =
        p[80] * swc[kAsymmetricalAnnual] * Annual(p, 81) + p[85] * swc[kAsymmetricalSemiannual] * Semiannual(p, 86);
    const double symmetrical =
        p[83] * swc[kSymmetricalAnnual] * Annual(p, 84) + p[87] * swc[kSymmetricalSemiannual] * Semiannual(p, 88);
    const double2 wave(Series(p, 1, 2, {64, 65, 66}) + Series(p, 1, 1, {74, 75, 76}),
                       Series(p, 1, 2, {90, 91, 92}) + Series(p, 1, 1, {77, 78, 79}));
    return (1 + mLegendre[0][1] * asymmetrical + symmetrical) * dot(wave, mLongitude);
}

}  // namespace qlor::AtmosphereNRLMSISE
