#pragma once
// The one door through which a dive's settings change: the settings dialog's OK, the
// conservatism dialog, the circuit switch, a loaded template, a gas added by the
// custom-gas dialog or the gas advisor. What it stores is what a saved file reopens to
// and what the dive is planned under; the windows learn of it through DiveWindows
// (engine/EngineHost.h). The rollback it runs under is the one every change of the open
// dives runs under (the algorithm ticks, the editor's commands).

#include "engine/SettingsRecord.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

// Runs `change` on the dives `numbers` (open dives and their records; a number with no
// open dive keeps its record). When it raises an error, everything is put back as it was
// before it, settings and plans, then `undo` runs (what a window showed of the change),
// and every window shows its dive again as the model now holds it: announced
// (DiveWindows::SettingsChanged) where its settings were put back, and redrawn
// (DiveWindows::ShowDive). A fault putting back, in `undo` or in a redraw stops none of
// the others. Returns the errors: none when `change` ran through, else the error `change`
// met first, then those met while putting back. Raises nothing itself.
std::vector<std::exception_ptr> KeepDivesWhole(const std::vector<int16_t> &numbers,
                                               const std::function<void()> &change,
                                               const std::function<void()> &undo = {});

// Tells errors through DiveWindows::TellFault, in their order, `place` standing for a
// place not named.
void TellFaults(const std::vector<std::exception_ptr> &faults, const char *place);

struct SettingsChange {
    // Builds the new settings from a copy of those stored; false stores nothing (nothing
    // was chosen, or the builder refused and told why).
    std::function<bool(TemplateRec &)> Build;
    // What a window shows of the new settings once they are stored (a caption, the
    // circuit button), and what puts that back after a fault.
    std::function<void()> Show, Undo;
    // The settings dialog's texts a unit switch converted (StoreSettings).
    std::vector<UnitSwitchText> Texts;
};

enum class SettingsOutcome {
    Stored,    // stored, planned and announced
    NotBuilt,  // Build stored nothing
    Refused,   // out of the bounds a saved file is read with: told, nothing stored
    Fault,     // a fault of the program: told, everything as it was
};

// Changes the settings of record `number` (an open dive, or the default template 0):
//  1. keeps every dive it may touch (the dive and the dives after it) and the record;
//  2. builds the new settings (`Build`), matches every switch to the gas of its name in
//     the new list (MatchSwitchesToGases) and puts automatic switches at their rule's
//     depth (SetAutomaticSwitchDepths), so a switch a gas has just given its mix to is
//     held to the rules of every switch;
//  3. refuses, telling the bound, settings a saved file would not be read with
//     (UnreadableSettings) or under which the dive's legs would last beyond a week
//     (DiveMinutesProblemWith);
//  4. stores them (StoreSettings: other units take the legs with them) and shows them
//     (`Show`);
//  5. plans an open dive and the dives after it again (unless only its names changed or
//     gases no leg or switch breathes were appended), marking it changed against its
//     file;
//  6. announces the change (DiveWindows::SettingsChanged).
// A fault of the program on the way puts everything back (KeepDivesWhole) and is told
// with `place`.
SettingsOutcome ChangeSettings(int16_t number, const SettingsChange &change, const char *place);
