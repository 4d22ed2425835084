#include "engine/DiveBounds.h"

#include "engine/AltitudeModule.h"
#include "engine/EngineGlobals.h"
#include "engine/GasAdvisor.h"
#include "engine/LibraryModule.h"
#include "engine/ResourceManager.h"
#include "engine/RuntimeError.h"
#include "engine/Units.h"
#include "engine/VBConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <unordered_set>

namespace DiveBounds {

namespace {

// Seven digits as a Single shows them ("0.1", not the double nearest 0.1f); a number
// beyond the Single range keeps its own.
std::string numberText(double v)
{
    const bool single = std::fabs(v) <= std::numeric_limits<float>::max();
    return LocaliseNumberText(single ? JoinStr(static_cast<float>(v)) : CStr(v), gDecimalSeparator);
}

std::string rateText(double rate, bool metric)
{
    return numberText(rate) + " " + (metric ? GetLangString(7070) : GetLangString(7071));
}

std::string pressureText(double p, bool metric)
{
    return numberText(p) + " " + (metric ? GetLangString(7068) : GetLangString(7069));
}

bool within(double v, double low, double high)
{
    return v >= low && v <= high; // false for NaN
}

// The first row whose rate is outside the bounds, -1 when there is none.
int firstRateOutside(const std::vector<RateRecord> &rows, bool metric)
{
    const double low = metric ? kMinRateMetric : kMinRateImperial;
    const double high = metric ? kMaxRateMetric : kMaxRateImperial;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!within(rows[i].Rate, low, high))
            return int(i);
    return -1;
}

bool ratesWithin(const std::vector<RateRecord> &rows, bool metric)
{
    return firstRateOutside(rows, metric) < 0;
}

std::string rateProblem(bool metric)
{
    return FillIn(GetLangString(7052), {rateText(metric ? kMinRateMetric : kMinRateImperial, metric),
                                        rateText(metric ? kMaxRateMetric : kMaxRateImperial, metric)});
}

// The first gas whose fractions are outside 0 to 100 % or whose sum is outside
// `lowestSum` to 100 % (within the slack), -1 when there is none.
template <typename Gas>
int firstGasOutside(const std::vector<Gas> &gases, double lowestSum)
{
    for (size_t i = 0; i < gases.size(); ++i) {
        const Gas &g = gases[i];
        const bool each = within(g.O2, 0, kMaxGasPercent) && within(g.He, 0, kMaxGasPercent) &&
                          within(g.N2, 0, kMaxGasPercent);
        if (!each || !within(double(g.O2) + g.He + g.N2, lowestSum - kGasSumSlack, kMaxGasPercent + kGasSumSlack))
            return int(i);
    }
    return -1;
}

// The first gas whose name an earlier gas of the list holds, -1 when every name is its
// own: a switch or a leg names its gas, and one name must mean one mix to the planner,
// the readers and the dialogs alike.
int firstNameTaken(const std::vector<GasRecord> &gases)
{
    std::unordered_set<std::string_view> names;
    for (size_t i = 0; i < gases.size(); ++i)
        if (!names.insert(gases[i].Name).second)
            return int(i);
    return -1;
}

// The first row whose band begins above the row before it (or has no depth), -1 when the
// depths rise from row to row.
int firstBandFalling(const std::vector<RateRecord> &rows)
{
    for (size_t i = 1; i < rows.size(); ++i)
        if (!(rows[i].Depth >= rows[i - 1].Depth))
            return int(i);
    return -1;
}

// "Altitude (Start of the dive)": the name the settings dialog gives the box.
std::string altitudeName(int frame)
{
    return GetLangString(1645) + " (" + GetLangString(frame) + ")";
}

// A pressure and its altitude belong to the same place.
bool pressureFitsAltitude(float altitude, float pressure, bool metric)
{
    return std::fabs(double(AltitudeToPressure(altitude, metric)) - pressure) <= kAltitudePressureSlack;
}

// The deepest a switch may lie: the deepest dive; a switch the settings dialog works out
// from the deco ppO2 (a gas poor in oxygen) as deep as that gives at the highest ppO2 and
// the lowest surface pressure of the bounds, rounded to a whole depth as it shows them.
double deepestSwitch(const TemplateRec &t, const GasChangeRecord &change)
{
    if (!t.AutoDecoGas)
        return MaxDepth(t.Metric);
    const double factor = t.Metric ? 1 : kFeetPerMetre;
    return std::max(double(MaxDepth(t.Metric)),
                    std::ceil(factor * AutoSwitchDepth(kMaxPPO2, change.O2, kMinSurfacePressure)));
}

// How the refusal of a plain bound is worded.
enum class Wording {
    Spacing,  // the stop spacing between its two depths (7050)
    LastStop, // the last stop between the surface and its deepest (7051)
    Pressure, // a surface pressure (7053)
    Altitude, // the altitude of a frame of the altitude page, named by the frame
    Named,    // a setting of its own name
};

// A setting that lies within low to high (both included), and how a refusal names it.
struct Bound {
    SettingsField field;
    double value;
    double low, high;
    Wording wording;
    int name = 0; // string ID of the setting's name, or of the altitude's frame
    int unit = 0; // string ID of the unit
};

std::string boundText(const Bound &b, bool m)
{
    switch (b.wording) {
    case Wording::Spacing: return FillIn(GetLangString(7050), {DepthText(b.low, m), DepthText(b.high, m)});
    case Wording::LastStop: return FillIn(GetLangString(7051), {DepthText(b.high, m)});
    case Wording::Pressure: return FillIn(GetLangString(7053), {pressureText(b.low, m), pressureText(b.high, m)});
    case Wording::Altitude: return BetweenProblem(altitudeName(b.name), b.low, b.high, GetLangString(b.unit));
    case Wording::Named: break;
    }
    return BetweenProblem(GetLangString(b.name), b.low, b.high, GetLangString(b.unit));
}

// The first of the bounds broken, in their order.
SettingsFault firstBroken(std::span<const Bound> bounds, bool m)
{
    for (const Bound &b : bounds)
        if (!within(b.value, b.low, b.high))
            return {b.field, boundText(b, m)};
    return {};
}

bool broken(const SettingsFault &f)
{
    return f.field != SettingsField::None;
}

std::string pairProblem(int frame, float altitude, float pressure, bool m)
{
    const float there = AltitudeToPressure(altitude, m);
    return FillIn(GetLangString(7079),
                  {altitudeName(frame), DepthText(altitude, m), pressureText(there, m), pressureText(pressure, m)});
}

// A switch beyond every dive (1E+30) would hand out its gas at any depth.
SettingsFault switchDepthFault(const TemplateRec &t)
{
    for (size_t i = 0; i < t.GasChanges.size(); ++i) {
        const GasChangeRecord &change = t.GasChanges[i];
        const double deepest = deepestSwitch(t, change);
        if (!within(change.Depth, 0, deepest))
            return {SettingsField::GasChanges,
                    BetweenProblem(FillIn(GetLangString(7085), {change.Name}), 0, deepest,
                                   GetLangString(t.Metric ? 7066 : 7067)),
                    int(i)};
    }
    return {};
}

// Factors that are off are not used and kept as they are.
SettingsFault gradientFactorFault(const TemplateRec &t)
{
    if (t.GFOn && !(t.GFHigh > 0 && t.GFHigh <= kMaxGradientFactor))
        return {SettingsField::GradientFactors,
                FillIn(GetLangString(7075), {GetLangString(1710), numberText(0), numberText(kMaxGradientFactor)})};
    if (t.GFOn && !(t.GFLow > 0 && t.GFLow <= t.GFHigh))
        return {SettingsField::GradientFactors,
                FillIn(GetLangString(7075), {GetLangString(1711), numberText(0),
                                             numberText(t.GFHigh) + " (" + GetLangString(1710) + ")"})};
    return {};
}

// Automatic switch depths lie where the settings dialog works them out: where the gas
// reaches the deco ppO2 at the dive site's surface pressure (AutoSwitchDepth, in feet
// times kFeetPerMetre as the dialog shows them), rounded to whole depths. A switch more
// than one whole depth unit away came from elsewhere: oxygen switched to at 40 m was
// breathed at a ppO2 of 4.6. A gas without oxygen is no breathing gas and keeps its stored depth.
SettingsFault automaticSwitchFault(const TemplateRec &t)
{
    if (!t.AutoDecoGas)
        return {};
    const double factor = t.Metric ? 1 : kFeetPerMetre;
    for (size_t i = 0; i < t.GasChanges.size(); ++i) {
        const GasChangeRecord &change = t.GasChanges[i];
        const double rule = factor * AutoSwitchDepth(t.DecoPPO2, change.O2, t.EndPressure);
        if (change.O2 > 0 && !(std::fabs(change.Depth - rule) <= 1))
            return {SettingsField::GasChanges,
                    FillIn(GetLangString(7087), {change.Name, DepthText(change.Depth, t.Metric),
                                                 DepthText(RoundTo(float(rule), 0), t.Metric)}),
                    int(i)};
    }
    return {};
}

} // namespace

bool AutomaticDepthsBounded(const TemplateRec &t)
{
    return within(t.DecoPPO2, 0, kMaxPPO2) && within(t.EndPressure, kMinSurfacePressure, kMaxSurfacePressure);
}

std::string BetweenProblem(const std::string &name, double low, double high, const std::string &unit)
{
    const std::string tail = unit.empty() ? "" : " " + unit;
    return FillIn(GetLangString(7072), {name, numberText(low) + tail, numberText(high) + tail});
}

float MaxDepth(bool metric)
{
    return metric ? kMaxDepthMetric : kMaxDepthImperial;
}

std::string FillIn(std::string text, std::initializer_list<std::string> args)
{
    int n = 1;
    for (const std::string &arg : args) {
        const std::string mark = "%" + std::to_string(n++);
        const size_t at = text.find(mark);
        if (at != std::string::npos)
            text.replace(at, mark.size(), arg);
    }
    return text;
}

std::string DepthText(double depth, bool metric)
{
    return numberText(depth) + " " + (metric ? GetLangString(7066) : GetLangString(7067));
}

SettingsFault FirstSettingsFault(const TemplateRec &t)
{
    using F = SettingsField;
    using W = Wording;
    const bool m = t.Metric;
    // String IDs of the units: the texts are looked up only for a bound that is broken,
    // as every plan checks its settings.
    const int depthUnit = m ? 7066 : 7067, ppO2Unit = m ? 7068 : 7069, rmvUnit = m ? 1628 : 1627;
    const double maxStop = m ? kMaxStopMetric : kMaxStopImperial;
    const double lowAltitude = m ? kMinAltitudeMetric : kMinAltitudeImperial;
    const double highAltitude = m ? kMaxAltitudeMetric : kMaxAltitudeImperial;
    const Bound stops[] = {{F::StepSize, t.StepSize, m ? kMinStepMetric : kMinStepImperial, maxStop, W::Spacing},
                           {F::LastStop, t.LastStop, 0, maxStop, W::LastStop}};
    // An altitude is told at its pressure: the altitude box is where both are typed.
    const Bound surface[] = {
        {F::StartPressure, t.StartPressure, kMinSurfacePressure, kMaxSurfacePressure, W::Pressure},
        {F::EndPressure, t.EndPressure, kMinSurfacePressure, kMaxSurfacePressure, W::Pressure},
        {F::StartPressure, t.StartAltitude, lowAltitude, highAltitude, W::Altitude, 1646, depthUnit},
        {F::EndPressure, t.EndAltitude, lowAltitude, highAltitude, W::Altitude, 1648, depthUnit}};
    const Bound limits[] = {{F::Setpoint, t.Setpoint, 0, kMaxPPO2, W::Named, 1651, ppO2Unit},
                            {F::DecoSetpoint, t.DecoSetpoint, 0, kMaxPPO2, W::Named, 3074, ppO2Unit},
                            {F::RMV, t.RMV, 0, kMaxRMV, W::Named, 1638, rmvUnit},
                            {F::DecoRMV, t.DecoRMV, 0, kMaxRMV, W::Named, 3014, rmvUnit},
                            {F::MinPPO2, t.MinPPO2, 0, kMaxPPO2, W::Named, 1639, ppO2Unit},
                            {F::MaxPPO2, t.MaxPPO2, 0, kMaxPPO2, W::Named, 1640, ppO2Unit},
                            {F::DecoPPO2, t.DecoPPO2, 0, kMaxPPO2, W::Named, 3015, ppO2Unit},
                            {F::MaximalEND, t.MaximalEND, 0, MaxDepth(m), W::Named, 1641, depthUnit}};
    if (SettingsFault f = firstBroken(stops, m); broken(f))
        return f;
    if (const int row = firstRateOutside(t.AscendRates, m); row >= 0)
        return {F::AscendRates, rateProblem(m), row};
    if (const int row = firstRateOutside(t.DescendRates, m); row >= 0)
        return {F::DescendRates, rateProblem(m), row};
    // The travel and the replay walk the bands from row to row.
    if (const int row = firstBandFalling(t.AscendRates); row >= 0)
        return {F::AscendRates, FillIn(GetLangString(7077), {GetLangString(1604)}), row};
    if (const int row = firstBandFalling(t.DescendRates); row >= 0)
        return {F::DescendRates, FillIn(GetLangString(7077), {GetLangString(1603)}), row};
    if (SettingsFault f = firstBroken(surface, m); broken(f))
        return f;
    if (!pressureFitsAltitude(t.StartAltitude, t.StartPressure, m))
        return {F::StartPressure, pairProblem(1646, t.StartAltitude, t.StartPressure, m)};
    if (!pressureFitsAltitude(t.EndAltitude, t.EndPressure, m))
        return {F::EndPressure, pairProblem(1648, t.EndAltitude, t.EndPressure, m)};
    if (const int gas = firstGasOutside(t.Gases, kMaxGasPercent); gas >= 0)
        return {F::Gases, FillIn(GetLangString(7073), {t.Gases[size_t(gas)].Name}), gas};
    if (const int gas = firstNameTaken(t.Gases); gas >= 0)
        return {F::Gases, FillIn(GetLangString(7082), {t.Gases[size_t(gas)].Name}), gas};
    if (const int change = firstGasOutside(t.GasChanges, 0); change >= 0)
        return {F::Gases, FillIn(GetLangString(7073), {t.GasChanges[size_t(change)].Name}), -1};
    if (SettingsFault f = switchDepthFault(t); broken(f))
        return f;
    if (SettingsFault f = firstBroken(limits, m); broken(f))
        return f;
    // Checked once the deco ppO2 and the surface pressure it starts from are known to be sound.
    if (SettingsFault f = automaticSwitchFault(t); broken(f))
        return f;
    // A minimum at or above the maximum warns of every ppO2 on one side or the other.
    if (!(t.MinPPO2 < t.MaxPPO2))
        return {F::MinPPO2, FillIn(GetLangString(7076), {GetLangString(1639), pressureText(0, m),
                                                         pressureText(t.MaxPPO2, m) + " (" + GetLangString(1640) + ")"})};
    // A climb of 0 minutes or less is no climb.
    if (t.TimeToHeight > kMaxMinutesToAltitude)
        return {F::TimeToHeight, BetweenProblem(GetLangString(5004), 0, kMaxMinutesToAltitude, GetLangString(7074))};
    return gradientFactorFault(t);
}

std::string SettingsProblem(const TemplateRec &t)
{
    return FirstSettingsFault(t).text;
}

void CheckSettings(const TemplateRec &t, const char *source)
{
    const std::string problem = SettingsProblem(t);
    if (!problem.empty())
        throw RuntimeError(ErrBadSettings, source, problem);
}

void CheckRates(const std::vector<RateRecord> &rows, bool metric, const char *source)
{
    if (!ratesWithin(rows, metric))
        throw RuntimeError(ErrBadSettings, source, rateProblem(metric));
}

std::string DepthProblem(double depth, bool metric)
{
    if (within(depth, 0, MaxDepth(metric)))
        return {};
    return FillIn(GetLangString(7054), {DepthText(depth, metric), DepthText(MaxDepth(metric), metric)});
}

void CheckDepth(double depth, bool metric, const char *source)
{
    const std::string problem = DepthProblem(depth, metric);
    if (!problem.empty())
        throw RuntimeError(ErrBadSettings, source, problem);
}

std::string DiveMinutesProblem(double minutes)
{
    if (minutes <= kMaxDiveMinutes)
        return {};
    return FillIn(GetLangString(7055), {numberText(minutes), numberText(kMaxDiveMinutes)});
}

std::string SurfaceIntervalProblem(double minutes)
{
    if (within(minutes, 0, kMaxSurfaceMinutes))
        return {};
    return BetweenProblem(GetLangString(3011), 0, kMaxSurfaceMinutes, GetLangString(7074));
}

void CheckDiveMinutes(double minutes, const char *source)
{
    const std::string problem = DiveMinutesProblem(minutes);
    if (!problem.empty())
        throw RuntimeError(ErrBadSettings, source, problem);
}

} // namespace DiveBounds
