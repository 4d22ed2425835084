/*
 * Keeps the shell's services behind Shell(). Until a shell installs its own, quiet services
 * answer: no dive is open, nothing is shown, and only errors are still displayed. SetShellServices
 * swaps them, with null bringing back the quiet ones. It also hands the dive model one
 * ShellDiveWindows. That object passes each call through Shell() at the moment of the call, or
 * through ShellNotices signals, so it always follows whichever services are current.
 */
#include "platform/ShellServices.h"

#include "engine/EngineHost.h"
#include "platform/ErrorModule.h"
#include "platform/MsgBox.h"
#include "platform/WaitCursor.h"

namespace {

// Answers while no shell runs: no dive, nothing shown.
class QuietShellServices : public ShellServices {
public:
    bool DiveOpen(int16_t) override { return false; }
    int16_t ShownWaypoints(int16_t) override { return 0; }
    bool ActiveDiveShowsWaypoints() override { return false; }
    void ShowCircuit(bool) override {}
    void ShowActiveDiveCircuit() override {}
    void ReEvaluateDive(int16_t) override {}
    QString DiveCaption(int16_t) override { return QString(); }
    // Errors still reach the diver while no shell runs.
    void ShowErrorInfo(const RuntimeError &error) override { ::ShowErrorInfo(error); }
    void SetProgressText(const QString &) override {}
    void UnloadProgress() override {}
};

QuietShellServices gQuietServices;
// Starts at the quiet services, so Shell() never dereferences null.
ShellServices *gServices = &gQuietServices;

// The dive model's way to the dive windows (engine/EngineHost.h): through the services
// and the shell's notices.
class ShellDiveWindows : public DiveWindows {
public:
    bool Open(int16_t number) override { return Shell().DiveOpen(number); }
    void Replan(int16_t number) override
    {
        // The hourglass shows while the dive is evaluated again, and goes back to the arrow even
        // if that throws.
        WaitCursor wait;
        Shell().ReEvaluateDive(number);
    }
    void SettingsChanged(int16_t number) override { emit ShellNotices::Instance().SettingsChanged(number); }
    void ShowDive(int16_t number) override { emit ShellNotices::Instance().DiveChanged(number); }
    void TellRefusal(const std::string &text) override
    {
        MsgBox(QString::fromStdString(text), vbExclamation + vbOKOnly);
    }
    void TellFault(std::exception_ptr fault, const char *place) override
    {
        // Rethrows the stored fault inside RunGuarded, so it is handled as a fault raised at
        // `place`.
        RunGuarded(place, [&fault] { std::rethrow_exception(fault); });
    }
};

} // namespace

ShellNotices &ShellNotices::Instance()
{
    // One instance, built on first use.
    static ShellNotices notices;
    return notices;
}

ShellServices &Shell()
{
    return *gServices;
}

void SetShellServices(ShellServices *services)
{
    gServices = services ? services : &gQuietServices;
    // The dive model's changes reach the windows through the services installed now.
    static ShellDiveWindows windows;
    // The same object is installed on every call; because it reads Shell() at each use, it needs
    // no update when the services change.
    SetDiveWindows(&windows);
}
