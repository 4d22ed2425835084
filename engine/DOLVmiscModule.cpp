/*
 * Computes one dive of a series and gathers what its computation leaves for the diver.
 * StartStateOf builds the dive's start from the settings records, taking the previous dive's
 * tensions into this dive's units. ComputeDive runs PlanDive on that start and writes the end
 * state back only after a planned ascent succeeds. RunDecompression wraps ComputeDive in status
 * texts. Warnings carry their dive number; PlanNotices collects refusals, warnings, dives and a
 * notice across one command for ShowPlanNotices to show at the end.
 */
#include "engine/DOLVmiscModule.h"

#include "engine/DiveModel.h"
#include "engine/EngineGlobals.h"
#include "engine/EngineHost.h"
#include "engine/LibraryModule.h"
#include "engine/ResourceManager.h"
#include "engine/RuntimeError.h"
#include "engine/TraceFile.h"
#include "engine/Units.h"
#include "engine/VBConversions.h"

#include <algorithm>
#include <utility>

int16_t FindGasIndex(const std::string &Name, const TemplateRec &Template)
{
    // A linear scan, so with repeated names the lowest index wins.
    for (size_t i = 0; i < Template.Gases.size(); ++i)
        if (Template.Gases[i].Name == Name)
            return static_cast<int16_t>(i);
    // A miss returns 0, which callers cannot tell apart from a real match on the first gas.
    return 0;
}

// A tension is a pressure, and the engine counts a bar as 10 msw and an atm (1.01325 bar)
// as 33 fsw, so one msw of tension is 33 / 10.1325 = kFswPerMswOfPressure fsw: the factor
// of the a coefficients and the surface saturation, not the 3.2808 ft of a metre of depth.
void TensionsIntoUnits(Comp16 &N2, Comp16 &He, bool FromMetric, bool ToMetric)
{
    // Equal units return at once, so the tensions are not rounded through float for nothing.
    if (FromMetric == ToMetric)
        return;
    // For example, 10 msw of tension becomes 10 × 33 / 10.1325 ≈ 32.57 fsw, and dividing by the
    // same factor takes it back.
    const double factor = ToMetric ? 1 / kFswPerMswOfPressure : kFswPerMswOfPressure;
    for (Comp16 *tensions : {&N2, &He})
        for (float &p : *tensions)
            p = static_cast<float>(p * factor);
}

DiveStartState StartStateOf(int16_t ProfileNr, bool Repetitive, const ClassProfile &Source, bool Planned)
{
    // The refusal comes before any record is read or any state is built.
    if (Repetitive && Planned)
        RequirePlannedPrevious(ProfileNr);
    DiveStartState start;
    // CNS and OTU come from Source's start point, even for a repetitive dive.
    start.CNS = Source.getCNS(0);
    start.OTU = Source.getOTU(0);
    if (Repetitive) {
        const SettingsRecord &own = RecordOf(ProfileNr, "RunDecompression");
        const SettingsRecord &previous = RecordOf(own.PrevProfile, "RunDecompression");
        start.AfterSurfaceInterval = true;
        start.N2Compartments = previous.N2Compartments;
        start.HeCompartments = previous.HeCompartments;
        // A series may change units from dive to dive; the record's tensions are in its
        // own units (StoreSettings converts them with its settings).
        TensionsIntoUnits(start.N2Compartments, start.HeCompartments, previous.Template.Metric,
                          own.Template.Metric);
        // The surface interval is this dive's own SurfTime, not the previous dive's.
        start.SurfaceInterval = own.SurfTime;
    }
    return start;
}

std::vector<PlanWarning> ComputeDive(const ClassProfile &Source, ClassProfile &Result, bool LoadOnly,
                                     bool Repetitive, int16_t ProfileNr, const PlanOptions &Options)
{
    const DiveStartState start = StartStateOf(ProfileNr, Repetitive, Source, !LoadOnly);
    PlanOptions options = Options;
    // Whether an ascent is planned depends only on LoadOnly, whatever the caller's Options hold.
    options.PlanAscent = !LoadOnly;
    SettingsRecord &record = RecordOf(ProfileNr, "RunDecompression");
    const TemplateRec &settings = record.Template;
    // Each warning names its dive, so no dive's warning is merged into another's.
    const auto ofThisDive = [ProfileNr](std::vector<PlanWarning> warnings) {
        for (PlanWarning &w : warnings)
            w.Dive = ProfileNr;
        return warnings;
    };
    // A replay neither clears Result nor stores an end state, and any exception passes through
    // unchanged.
    if (LoadOnly)
        return ofThisDive(PlanDive(settings, start, Source, options, Result).Warnings);
    Result.clear();
    PlanOutcome outcome;
    try {
        outcome = PlanDive(settings, start, Source, options, Result);
    } catch (...) {
        // Half a plan must not be shown as a plan.
        Result.clear();
        throw;
    }
    // The end state is stored only after PlanDive returns, so a throw leaves the record as it was.
    SetEndState(record, outcome.End);
    return ofThisDive(std::move(outcome.Warnings));
}

std::vector<PlanWarning> RunDecompression(const ClassProfile &Source, ClassProfile &Result, bool LoadOnly,
                                          bool Repetitive, int16_t ProfileNr, const PlanOptions &Options)
{
    Host().SetStatusText(GetLangString(5006));
    std::vector<PlanWarning> warnings = ComputeDive(Source, Result, LoadOnly, Repetitive, ProfileNr, Options);
    const std::string notice = TraceFileNotice();
    Host().SetStatusText(notice.empty() ? GetLangString(5005) : GetLangString(5005) + "  " + notice);
    return warnings;
}

void ShowPlanWarnings(const std::vector<PlanWarning> &Warnings, bool NameDives)
{
    // With no warnings, any_of never calls the lambda, so Warnings[0] is not read.
    NameDives = NameDives || std::any_of(Warnings.begin(), Warnings.end(),
                                         [&Warnings](const PlanWarning &w) { return w.Dive != Warnings[0].Dive; });
    // told marks warnings already placed in a box. Kinds A, B, A give two boxes: A with warnings 0
    // and 2, then B with warning 1.
    std::vector<bool> told(Warnings.size(), false);
    for (size_t i = 0; i < Warnings.size(); ++i) {
        if (told[i])
            continue;
        std::vector<const PlanWarning *> kind;
        for (size_t j = i; j < Warnings.size(); ++j)
            if (!told[j] && Warnings[j].Kind == Warnings[i].Kind) {
                kind.push_back(&Warnings[j]);
                told[j] = true;
            }
        std::string text;
        for (const PlanWarning *w : kind) {
            if (!text.empty())
                text += "\n\n";
            // An empty dive name adds no heading line.
            if (const std::string name = NameDives ? DiveName(w->Dive) : std::string(); !name.empty())
                text += name + ":\n";
            text += PlanWarningText(*w);
        }
        // The box title comes from the first warning of its kind.
        Host().MsgBox(text, vbOKOnly | vbExclamation, PlanWarningTitle(Warnings[i]));
    }
}

void PlanNotices::AddWarnings(const std::vector<PlanWarning> &More)
{
    // Only dive numbers above 0 are recorded as dives.
    MergePlanWarnings(Warnings, More);
    for (const PlanWarning &w : More)
        if (w.Dive > 0)
            AddDive(w.Dive);
}

void PlanNotices::AddDive(int16_t Dive)
{
    if (std::find(Dives.begin(), Dives.end(), Dive) == Dives.end())
        Dives.push_back(Dive);
}

void PlanNotices::Merge(const PlanNotices &Later)
{
    Refusals.insert(Refusals.end(), Later.Refusals.begin(), Later.Refusals.end());
    AddWarnings(Later.Warnings);
    for (const int16_t dive : Later.Dives)
        AddDive(dive);
    // A later notice replaces this one only when it is non-empty.
    if (!Later.Notice.empty())
        Notice = Later.Notice;
}

void ShowPlanNotices(const PlanNotices &Notices)
{
    for (const std::string &refusal : Notices.Refusals)
        Host().MsgBox(refusal, vbCritical | vbOKOnly, "");
    // Dive names are forced only when the command computed more than one dive.
    ShowPlanWarnings(Notices.Warnings, Notices.Dives.size() > 1);
    if (!Notices.Notice.empty())
        Host().MsgBox(Notices.Notice, vbExclamation | vbOKOnly, "");
}

int16_t FindEndUserProfile(const ClassProfile &Profile)
{
    // Waypoints are numbered from 1, so the scan runs from the last down to 1. An empty profile
    // returns 0.
    for (int16_t i = Profile.GetLength(); i > 0; --i)
        if (Profile.GetEndUserProfile(i))
            return i;
    return 0;
}
