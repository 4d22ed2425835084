/*
 * Supplies the Air gas every list starts with, and keeps decompression switches ordered and in
 * step with the gas list. SortSwitches rebuilds the list from the indices SwitchOrder returns, and
 * MatchSwitchesToGases copies each switch's fractions from its named gas.
 */
#include "engine/SettingsRecord.h"

#include <algorithm>
#include <cmath>
#include <numeric>

GasRecord AirGas()
{
    return GasRecord{"Air", 21.0f, 79.0f, 0.0f, 0.0f};
}

std::vector<size_t> SwitchOrder(const std::vector<GasChangeRecord> &switches)
{
    std::vector<size_t> order(switches.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto key = [&switches](size_t i) {
        const float depth = switches[i].Depth;
        // NaN compares false with everything and would break the sort's ordering; as INFINITY it
        // sorts after every real depth.
        return std::isnan(depth) ? INFINITY : depth;
    };
    // Stable, so switches at one depth keep their given order.
    std::stable_sort(order.begin(), order.end(), [&key](size_t a, size_t b) { return key(a) < key(b); });
    return order;
}

void SortSwitches(std::vector<GasChangeRecord> &switches)
{
    std::vector<GasChangeRecord> ordered;
    ordered.reserve(switches.size());
    // Moved out by index into a new vector, so each original element is used once before the list
    // is replaced.
    for (const size_t i : SwitchOrder(switches))
        ordered.push_back(std::move(switches[i]));
    switches = std::move(ordered);
}

void MatchSwitchesToGases(TemplateRec &t)
{
    for (GasChangeRecord &change : t.GasChanges) {
        const auto gas = std::find_if(t.Gases.begin(), t.Gases.end(),
                                      [&change](const GasRecord &g) { return g.Name == change.Name; });
        // A switch with no gas of its name keeps its fractions unchanged.
        if (gas != t.Gases.end()) {
            change.O2 = gas->O2;
            change.N2 = gas->N2;
            change.He = gas->He;
        }
    }
}
