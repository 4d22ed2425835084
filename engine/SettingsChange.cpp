#include "engine/SettingsChange.h"

#include "engine/DiveBounds.h"
#include "engine/DiveModel.h"
#include "engine/EngineHost.h"
#include "engine/GasAdvisor.h"
#include "engine/ProfileReplay.h"
#include "engine/TemplateModule.h"

#include <algorithm>
#include <optional>

std::vector<std::exception_ptr> KeepDivesWhole(const std::vector<int16_t> &numbers,
                                               const std::function<void()> &change,
                                               const std::function<void()> &undo)
{
    std::vector<std::exception_ptr> errors;
    std::optional<DivesSnapshot> before;
    try {
        // Kept inside the guard: a snapshot that cannot be taken is told, and nothing has
        // changed yet.
        before.emplace(numbers);
        change();
        return errors;
    } catch (...) {
        errors.push_back(std::current_exception());
    }
    if (!before)
        return errors;
    const auto attempt = [&errors](const std::function<void()> &step) {
        try {
            step();
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    };
    std::vector<int16_t> settingsBack;
    attempt([&] { settingsBack = before->SettingsChanged(); });
    attempt([&] {
        const std::vector<std::exception_ptr> faults = before->Restore();
        errors.insert(errors.end(), faults.begin(), faults.end());
    });
    if (undo)
        attempt(undo);
    for (const int16_t n : before->Numbers()) {
        if (std::find(settingsBack.begin(), settingsBack.end(), n) != settingsBack.end())
            attempt([n] { Windows().SettingsChanged(n); });
        attempt([n] { Windows().ShowDive(n); });
    }
    return errors;
}

void TellFaults(const std::vector<std::exception_ptr> &faults, const char *place)
{
    for (const std::exception_ptr &fault : faults) {
        try {
            Windows().TellFault(fault, place);
        } catch (...) {
            // Nothing is left to tell a fault of the telling with; the next one is still told.
        }
    }
}

namespace {

// Whether `after` differs from `before` only by its names (the template's name and
// folder), the record's changed mark and gases appended to its list that no switch and
// no logged leg of dive `number` breathes: then the plans stand, and planning again
// would only repeat their warnings. A leg finds its gas by name, so a gas appended under
// the name of a leg's deleted gas is what that leg breathes from now on.
bool plansStand(int16_t number, const TemplateRec &before, const TemplateRec &after)
{
    if (after.Gases.size() < before.Gases.size())
        return false;
    TemplateRec kept = after;
    kept.Gases.resize(before.Gases.size());
    kept.Changed = before.Changed;
    kept.Templatename = before.Templatename;
    kept.Directory = before.Directory;
    if (!(kept == before))
        return false;
    if (const Dive *dive = FindDive(number)) {
        const ClassUseractions &log = dive->UserEnteredWaypoints;
        for (int16_t i = 1; i <= log.GetLength(); ++i)
            if (LoggedGasIndex(log, i, before.Gases) != LoggedGasIndex(log, i, after.Gases))
                return false;
    }
    return true;
}

} // namespace

SettingsOutcome ChangeSettings(int16_t number, const SettingsChange &change, const char *place)
{
    std::vector<int16_t> touched = SeriesFrom(number);
    if (touched.empty() || touched.front() != number)
        touched.insert(touched.begin(), number);
    SettingsOutcome outcome = SettingsOutcome::NotBuilt;
    const std::vector<std::exception_ptr> faults = KeepDivesWhole(touched, [&] {
        TemplateRec t = RecordOf(number, place).Template;
        if (!change.Build(t))
            return;
        MatchSwitchesToGases(t);
        SetAutomaticSwitchDepths(t);
        std::string refusal = UnreadableSettings(t).text;
        if (refusal.empty())
            refusal = DiveMinutesProblemWith(number, t);
        if (!refusal.empty()) {
            outcome = SettingsOutcome::Refused;
            Windows().TellRefusal(refusal);
            return;
        }
        const bool replan = !plansStand(number, RecordOf(number, place).Template, t);
        StoreSettings(number, t, change.Texts);
        if (change.Show)
            change.Show();
        if (number > 0 && Windows().Open(number)) {
            if (replan)
                Windows().Replan(number);
            // The dive now differs from its series file, also when its new computation was
            // refused (which puts the flag back): closing asks to save.
            RecordOf(number, place).ProfileChanged = true;
        }
        Windows().SettingsChanged(number);
        outcome = SettingsOutcome::Stored;
    }, change.Undo);
    if (faults.empty())
        return outcome;
    TellFaults(faults, place);
    return SettingsOutcome::Fault;
}
