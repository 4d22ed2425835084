#include "platform/ShellServices.h"

#include "engine/DiveModel.h"
#include "platform/ErrorModule.h"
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
    void ShowErrorInfo(const RuntimeError &error) override { ::ShowErrorInfo(error); }
    void SetProgressText(const QString &) override {}
    void UnloadProgress() override {}
};

QuietShellServices gQuietServices;
ShellServices *gServices = &gQuietServices;

} // namespace

ShellNotices &ShellNotices::Instance()
{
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
}

void KeepDivesOnFault(const std::vector<int16_t> &dives, const std::function<void()> &change,
                      const std::function<void()> &undo)
{
    const DivesSnapshot before(dives);
    try {
        change();
    } catch (...) {
        before.Restore();
        // The fault told is the one met, whatever showing the dives again may meet.
        try {
            if (undo)
                undo();
            for (const int16_t n : before.Numbers()) {
                emit ShellNotices::Instance().SettingsChanged(n);
                emit ShellNotices::Instance().DiveChanged(n);
            }
        } catch (...) {
        }
        throw;
    }
}

void ApplySettings(int16_t profileNr, const std::function<bool()> &store, const std::function<void()> &undo)
{
    if (!Shell().DiveOpen(profileNr)) {
        if (store())
            emit ShellNotices::Instance().SettingsChanged(profileNr);
        return;
    }
    bool stored = false;
    KeepDivesOnFault(SeriesFrom(profileNr), [&] {
        stored = store();
        if (!stored)
            return;
        WaitCursor wait;
        Shell().ReEvaluateDive(profileNr);
    }, undo);
    if (stored) {
        RecordOf(profileNr, "ApplySettings").ProfileChanged = true;
        emit ShellNotices::Instance().SettingsChanged(profileNr);
    }
}
