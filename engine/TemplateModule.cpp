#include "engine/TemplateModule.h"

#include "engine/AppPaths.h"
#include "engine/ClassTokenizer.h"
#include "engine/DiveBounds.h"
#include "engine/EngineHost.h"
#include "engine/GasAdvisor.h"
#include "engine/ResourceManager.h"
#include "engine/RuntimeError.h"
#include "engine/TextFileSave.h"
#include "engine/TextLineReader.h"
#include "engine/TextLineWriter.h"
#include "engine/VBConversions.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

std::string gTemplateFile;

void CopyTemplate(const TemplateRec &src, TemplateRec &dst)
{
    // Value semantics give exactly the contract: strings and the four lists are copied,
    // a longer destination list is cut to the source's length, nothing is shared.
    if (&src != &dst)
        dst = src;
}

namespace {

const char *const kStartLine = "Start Template Block";
const char *const kEndLine = "End Template Block";

// ---- writing ----

std::string flagText(bool flag)
{
    return flag ? "1" : "0";
}

// "AscendRates= 0: 10, 6: 3,": every row as depth, ":", rate and ",".
std::string rateRows(const std::vector<RateRecord> &rows)
{
    std::string text;
    for (const RateRecord &row : rows)
        text += FileStr(row.Depth) + ":" + FileStr(row.Rate) + ",";
    return text;
}

// ---- reading ----

// Blanks (not tabs) at both ends removed, as the block's keys and values are trimmed.
std::string trimBlanks(const std::string &text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

[[noreturn]] void refuse(int32_t number, const char *description)
{
    throw RuntimeError(number, "ReadTemplateBlock", description);
}

// A number of the block: its leading number, "." as the decimal point, 0 when the value
// does not start with one.
float numberValue(const std::string &value)
{
    return CSng(Val(value));
}

// A flag is 1 for true and any other number for false; a value that is not a number
// at all (empty, "yes", "1x") makes the block unreadable.
bool flagValue(const std::string &value)
{
    const std::optional<double> number = WholeNumber(value);
    if (!number)
        refuse(ErrTypeMismatch, "Type mismatch");
    return *number == 1;
}

// The text before the first ":" and the text after it (empty when there is no ":").
std::pair<std::string, std::string> splitAtColon(const std::string &text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return {text, ""};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

// The index of the next row of a list; lists are indexed by 16-bit numbers.
size_t nextRow(size_t count)
{
    if (count > INT16_MAX)
        throwOverflow("ReadTemplateBlock");
    return count;
}

// Walks "a,b,c," calling `row` with each text before a ",". Text after the last ","
// is not a row. Returns the number of rows.
template <typename RowFn>
size_t forEachRow(std::string rest, RowFn row)
{
    const ClassTokenizer tokenizer;
    size_t k = 0;
    while (tokenizer.hastokens(rest, ",")) {
        row(nextRow(k), tokenizer.nextToken(rest, ","));
        ++k;
    }
    return k;
}

// "depth:rate," rows. The first row cuts the list down to one row and each further row
// adds one; a value without any row leaves the list as it was.
void readRates(std::vector<RateRecord> &rates, const std::string &value)
{
    forEachRow(value, [&rates](size_t k, const std::string &row) {
        const auto [depth, rate] = splitAtColon(row);
        rates.resize(k + 1);
        rates[k].Depth = numberValue(depth);
        rates[k].Rate = numberValue(rate);
    });
}

// "name:O2/N2/He/" appends one gas.
void readGas(std::vector<GasRecord> &gases, const std::string &value)
{
    const ClassTokenizer tokenizer;
    const auto [name, fractions] = splitAtColon(value);
    GasRecord gas;
    gas.Name = name;
    gas.O2 = numberValue(tokenizer.nthToken(fractions, 1, "/"));
    gas.N2 = numberValue(tokenizer.nthToken(fractions, 2, "/"));
    gas.He = numberValue(tokenizer.nthToken(fractions, 3, "/"));
    nextRow(gases.size());
    gases.push_back(gas);
}

// "depth:name," rows, walked like the rate rows; an empty value (how a dive without
// switches is written) gives none. The list is the file's alone: each switch starts with
// no mix, so one whose gas the file does not list breathes nothing (0, 0, 0) whatever
// the record read into held.
void readSwitches(std::vector<GasChangeRecord> &switches, const std::string &value)
{
    switches.clear();
    forEachRow(value, [&switches](size_t, const std::string &row) {
        const auto [depth, name] = splitAtColon(row);
        GasChangeRecord change;
        change.Depth = numberValue(depth);
        change.Name = name;
        switches.push_back(std::move(change));
    });
}

// "GF=1, .8, .3": on, high, low. A missing part repeats the last one present, so
// "GF=1" gives 1 for both factors.
void readGradientFactors(TemplateRec &t, const std::string &value)
{
    const ClassTokenizer tokenizer;
    std::string rest = value;
    const std::string on = tokenizer.nextToken(rest, ",");
    const std::string high = tokenizer.nextToken(rest, ",");
    const std::string low = tokenizer.nextToken(rest, ",");
    t.GFOn = flagValue(on);
    t.GFHigh = numberValue(high);
    t.GFLow = numberValue(low);
}

// ---- the keys ----

// One key of the block in the order it is written: the key, the values it is written
// with (one line each: none for a dive without deco gases, one per gas for the gas list)
// and how its value is read back (null: written, never read back). A row without values
// is a comment line, written as its text alone.
using Lines = std::vector<std::string>;

struct KeyRow {
    const char *text;
    Lines (*values)(const TemplateRec &t);
    void (*read)(TemplateRec &t, const std::string &value);
};

template <float TemplateRec::*Field>
constexpr KeyRow numberKey(const char *key)
{
    return {key, [](const TemplateRec &t) { return Lines{FileStr(t.*Field)}; },
            [](TemplateRec &t, const std::string &value) { t.*Field = numberValue(value); }};
}

template <bool TemplateRec::*Field>
constexpr KeyRow flagKey(const char *key)
{
    return {key, [](const TemplateRec &t) { return Lines{flagText(t.*Field)}; },
            [](TemplateRec &t, const std::string &value) { t.*Field = flagValue(value); }};
}

constexpr KeyRow comment(const char *text)
{
    return {text, nullptr, nullptr};
}

Lines gasLines(const TemplateRec &t)
{
    // Air, gas 0, is part of every list and never written.
    Lines lines;
    for (size_t i = 1; i < t.Gases.size(); ++i) {
        const GasRecord &gas = t.Gases[i];
        lines.push_back(gas.Name + ":" + FileStr(gas.O2) + "/" + FileStr(gas.N2) + "/" + FileStr(gas.He) + "/");
    }
    return lines;
}

Lines switchLine(const TemplateRec &t)
{
    std::string switches;
    for (const GasChangeRecord &change : t.GasChanges)
        switches += FileStr(change.Depth) + ":" + change.Name + ",";
    return {switches};
}

const KeyRow kKeys[] = {
    comment("# Constant PPO2 settings"),
    numberKey<&TemplateRec::Setpoint>("Setpoint"),
    numberKey<&TemplateRec::DecoSetpoint>("DecoSetpoint"),
    flagKey<&TemplateRec::OCDeco>("OCDeco"),
    flagKey<&TemplateRec::AutoDecoGas>("AutoDecoGas"),
    flagKey<&TemplateRec::OpenCircuit>("Open Circuit"),
    flagKey<&TemplateRec::O2Narcotic>("O2Narcotic"),
    numberKey<&TemplateRec::MinPPO2>("MinPPO2"),
    numberKey<&TemplateRec::MaximalEND>("Maximal END"),
    numberKey<&TemplateRec::MaxPPO2>("MaxPPO2"),
    numberKey<&TemplateRec::DecoPPO2>("DecoPPO2"),
    comment("# Altitude settings"),
    flagKey<&TemplateRec::AdeptedToHeight>("AdeptedToHeight"),
    {"TimeToHeight", [](const TemplateRec &t) { return Lines{Str(int32_t(t.TimeToHeight))}; },
     [](TemplateRec &t, const std::string &value) { t.TimeToHeight = CInt(Val(value)); }},
    numberKey<&TemplateRec::StartAltitude>("StartAltitude"),
    numberKey<&TemplateRec::StartPressure>("StartPressure"),
    numberKey<&TemplateRec::EndAltitude>("EndAltitude"),
    numberKey<&TemplateRec::EndPressure>("EndPressure"),
    comment("# Warning section"),
    flagKey<&TemplateRec::PPO2Low>("PPO2Low"),
    flagKey<&TemplateRec::PPO2High>("PPO2High"),
    flagKey<&TemplateRec::MaxEnd>("MaxEnd"),
    {"CeilingOverride", [](const TemplateRec &t) { return Lines{" " + flagText(t.CeilingOverride)}; }, nullptr},
    comment("# Properties"),
    numberKey<&TemplateRec::RMV>("RMV"),
    numberKey<&TemplateRec::DecoRMV>("DecoRMV"),
    numberKey<&TemplateRec::StepSize>("StepSize"),
    numberKey<&TemplateRec::LastStop>("LastStop"),
    flagKey<&TemplateRec::Metric>("Metric"),
    comment("# Conservatism"),
    flagKey<&TemplateRec::DepthAdjust>("DepthAdjust"),
    {"GF",
     [](const TemplateRec &t) { return Lines{flagText(t.GFOn) + "," + FileStr(t.GFHigh) + "," + FileStr(t.GFLow)}; },
     readGradientFactors},
    comment("# Ascend Descend Rates"),
    {"AscendRates", [](const TemplateRec &t) { return Lines{rateRows(t.AscendRates)}; },
     [](TemplateRec &t, const std::string &value) { readRates(t.AscendRates, value); }},
    {"DescendRates", [](const TemplateRec &t) { return Lines{rateRows(t.DescendRates)}; },
     [](TemplateRec &t, const std::string &value) { readRates(t.DescendRates, value); }},
    comment("# Gas Mixes"),
    {"Blends Available", gasLines, [](TemplateRec &t, const std::string &value) { readGas(t.Gases, value); }},
    comment("# ChangeGasMix"),
    {"Change Gas Mixes", switchLine,
     [](TemplateRec &t, const std::string &value) { readSwitches(t.GasChanges, value); }},
    {"Templatename", [](const TemplateRec &t) { return Lines{t.Templatename}; },
     [](TemplateRec &t, const std::string &value) { t.Templatename = value; }},
};

// Sets the field the key names. Unknown keys, comments and keys never read back
// ("CeilingOverride") change nothing.
void applyKey(TemplateRec &t, const std::string &key, const std::string &value)
{
    for (const KeyRow &row : kKeys)
        if (row.read && key == row.text) {
            row.read(t, value);
            return;
        }
}

// The engine divides by the stop spacing and by every rate, and steps its ascent by the
// spacing: a block outside the dive bounds (engine/DiveBounds.h) would hang or crash the
// first computation, so it is refused as unreadable, in the diver's words.
void checkUsable(const TemplateRec &t)
{
    const DiveBounds::SettingsFault fault = UnreadableSettings(t);
    if (fault.field != DiveBounds::SettingsField::None)
        throw RuntimeError(ErrBadSettings, "ReadTemplateBlock", fault.text);
}

// A number beyond what a Single holds names its setting instead of "Overflow".
void applyKeyOrSay(TemplateRec &t, const std::string &key, const std::string &value)
{
    try {
        applyKey(t, key, value);
    } catch (const RuntimeError &e) {
        if (e.number() != ErrOverflow)
            throw;
        throw RuntimeError(ErrOverflow, "ReadTemplateBlock",
                           DiveBounds::FillIn(GetLangString(7056), {key, value}));
    }
}

} // namespace

DiveBounds::SettingsFault UnreadableSettings(const TemplateRec &t)
{
    if (t.AscendRates.empty())
        return {DiveBounds::SettingsField::AscendRates, GetLangString(2421)};
    if (t.DescendRates.empty())
        return {DiveBounds::SettingsField::DescendRates, GetLangString(2429)};
    // A name the block cannot give back: a switch to "EAN,50" would be read as two
    // switches, neither to the gas. Air, gas 0, is never written.
    for (size_t i = 1; i < t.Gases.size(); ++i)
        if (!GasNameComesBack(t.Gases[i].Name))
            return {DiveBounds::SettingsField::Gases, DiveBounds::FillIn(GetLangString(7078), {t.Gases[i].Name}),
                    int(i)};
    if (const std::string problem = TemplateNameProblem(t.Templatename); !problem.empty())
        return {DiveBounds::SettingsField::TemplateName, problem};
    return DiveBounds::FirstSettingsFault(t);
}

std::string TemplateNameProblem(std::string_view name)
{
    if (name != kEndLine && name.find_first_of("\r\n") == std::string_view::npos)
        return {};
    return DiveBounds::FillIn(GetLangString(7086), {std::string(name)});
}

void WriteTemplateBlock(const TemplateRec &t, TextLineWriter &out)
{
    out.PrintLine(kStartLine);
    for (const KeyRow &row : kKeys) {
        if (!row.values) {
            out.PrintLine(row.text);
            continue;
        }
        for (const std::string &value : row.values(t))
            out.PrintLine(std::string(row.text) + "=" + value);
    }
    out.PrintLine(kEndLine);
}

bool GasNameComesBack(std::string_view name)
{
    return name.find_first_of(":,\r\n") == std::string_view::npos && (name.empty() || name.front() != ' ');
}

bool IsStorableGasName(std::string_view name)
{
    return GasNameComesBack(name) && (name.empty() || name.back() != ' ');
}

std::vector<SwitchMove> ReadTemplateBlock(TemplateRec &record, TextLineReader &in)
{
    // Read into a copy: the record changes only when the whole block was good. The gases
    // and the switches are the block's alone.
    TemplateRec t = record;
    t.Gases.assign(1, AirGas());
    t.GasChanges.clear();

    in.LineInput(); // "Start Template Block", whatever it holds
    const ClassTokenizer tokenizer;
    for (;;) {
        std::string line = in.LineInput();
        if (line.rfind('#', 0) == 0)
            continue;
        if (tokenizer.hastokens(line, "=")) {
            // The line is cut down to its value: a value of exactly the end line ends
            // the block as well.
            const std::string key = trimBlanks(tokenizer.nextToken(line, "="));
            applyKeyOrSay(t, key, trimBlanks(line));
        } else {
            const std::string whole = trimBlanks(line);
            applyKeyOrSay(t, whole, whole);
        }
        if (line == kEndLine)
            break;
    }

    MatchSwitchesToGases(t);
    if (t.DecoRMV == 0)
        t.DecoRMV = t.RMV;
    // Automatic switches are planned where the settings dialog shows them, so its OK of
    // an unchanged dive changes nothing; files of older dialogs (which kept the depths of
    // another altitude, or wrote "21:EAN50" for 21.87 m) open planned there.
    std::vector<SwitchMove> moves;
    if (DiveBounds::AutomaticDepthsBounded(t))
        moves = SetAutomaticSwitchDepths(t);
    checkUsable(t);
    // Stored as the settings dialog stores them, so its OK of an unchanged dive changes
    // nothing.
    SortSwitches(t.GasChanges);
    record = std::move(t);
    return moves;
}

std::string SwitchMovesText(const std::vector<SwitchMove> &moves, bool metric)
{
    std::string text;
    for (const SwitchMove &move : moves)
        text += (text.empty() ? "" : "\r\n") +
                DiveBounds::FillIn(GetLangString(7083), {move.Name, DiveBounds::DepthText(move.From, metric),
                                                         DiveBounds::DepthText(move.To, metric)});
    return text;
}

std::string DefaultTemplatePath()
{
    return JoinPath(JoinPath(InstallDir(), "template"), "Default.tpl");
}

namespace {

// The default template's Directory: with its trailing "/" like every other folder of a
// record, so Directory + Templatename is the file's path.
std::string defaultTemplateFolder()
{
    return JoinPath(InstallDir(), "template") + "/";
}

// Reads the template file into the record (the default template when the name is
// empty): "" when it was read, else the text telling the user why it was refused, and the
// record is unchanged. `moves` gets the automatic switches the reader moved.
std::string readTemplateFile(TemplateRec &record, const std::string &name, const std::string &directory,
                             std::vector<SwitchMove> &moves)
{
    TemplateRec t = record;
    std::string path;
    if (name.empty()) {
        t.Directory = defaultTemplateFolder();
        t.Templatename = "Default.tpl";
        path = DefaultTemplatePath();
    } else {
        t.Directory = directory;
        t.Templatename = name;
        path = JoinPath(directory, name);
    }
    gTemplateFile = path;

    const std::string refused = path + "\r\nis not a valid template file, ignored";
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            throw RuntimeError(ErrFileNotFound, "LoadTemplate", "File not found");
        TextLineReader in(file);
        moves = ReadTemplateBlock(t, in);
    } catch (const RuntimeError &e) {
        // Settings outside what a dive can be, and numbers no dive has, say which.
        const bool said = e.number() == ErrBadSettings || e.number() == ErrOverflow;
        return refused + (said ? "\r\n" + e.description() : "");
    } catch (const std::exception &) {
        return refused;
    }
    t.Changed = false;
    record = std::move(t);
    return {};
}

void tellRefused(const std::string &text)
{
    Host().MsgBox(text, vbCritical | vbOKOnly, "");
}

// Once per file: the plan no longer breathes a gas where the file said.
void tellMoves(const TemplateRec &record, const std::vector<SwitchMove> &moves)
{
    if (!moves.empty())
        Host().MsgBox(gTemplateFile + "\r\n" + SwitchMovesText(moves, record.Metric), vbInformation | vbOKOnly, "");
}

RateRecord rateRow(float depth, float rate)
{
    RateRecord row;
    row.Depth = depth;
    row.Rate = rate;
    return row;
}

} // namespace

bool LoadTemplate(TemplateRec &record, const std::string &name, const std::string &directory)
{
    std::vector<SwitchMove> moves;
    const std::string refused = readTemplateFile(record, name, directory, moves);
    if (!refused.empty())
        tellRefused(refused);
    else
        tellMoves(record, moves);
    return refused.empty();
}

TemplateRec BuiltInDefaultTemplate()
{
    TemplateRec t;
    t.Setpoint = 1.3f;
    t.DecoSetpoint = 1.4f;
    t.OCDeco = false;
    t.AutoDecoGas = true;
    t.OpenCircuit = true;
    t.O2Narcotic = true;
    t.MinPPO2 = 0.18f;
    t.MaximalEND = 30;
    t.MaxPPO2 = 1.4f;
    t.DecoPPO2 = 1.6f;
    t.AdeptedToHeight = true;
    t.TimeToHeight = 0;
    t.StartAltitude = t.EndAltitude = 0;
    t.StartPressure = t.EndPressure = 1.01325f;
    t.PPO2Low = t.PPO2High = t.MaxEnd = true;
    t.RMV = 20;
    t.DecoRMV = 15;
    t.StepSize = 3;
    t.LastStop = 3;
    t.Metric = true;
    t.DepthAdjust = false;
    t.GFOn = true;
    t.GFHigh = 0.8f;
    t.GFLow = 0.3f;
    t.AscendRates = {rateRow(0, 3), rateRow(6, 9), rateRow(30, 10)};
    t.DescendRates = {rateRow(0, 20)};
    t.Gases = {AirGas(),
               GasRecord{"EAN32", 32, 68, 0},
               GasRecord{"EAN50", 50, 50, 0},
               GasRecord{"Oxygen", 100, 0, 0},
               GasRecord{"Trimix 21/35", 21, 44, 35},
               GasRecord{"Trimix 18/45", 18, 37, 45},
               GasRecord{"Trimix 10/70", 10, 20, 70}};
    t.Directory = defaultTemplateFolder();
    t.Templatename = "Default.tpl";
    return t;
}

bool LoadDefaultTemplate(TemplateRec &record)
{
    std::vector<SwitchMove> moves;
    const std::string refused = readTemplateFile(record, std::string(), std::string(), moves);
    if (refused.empty()) {
        tellMoves(record, moves);
        return true;
    }
    // An empty record has no rate tables: no new dive could be drawn or computed.
    record = BuiltInDefaultTemplate();
    tellRefused(refused + "\r\n\r\n" + GetLangString(7080));
    return false;
}

void SaveTemplate(const TemplateRec &record, const std::string &path)
{
    const std::string target = path.empty() ? DefaultTemplatePath() : path;
    gTemplateFile = target;
    SaveTextFile(target, "SaveTemplate", [&record](TextLineWriter &out) { WriteTemplateBlock(record, out); });
}
