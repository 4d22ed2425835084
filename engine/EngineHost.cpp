/*
 * Keeps the installed EngineHost and DiveWindows behind Host() and Windows(), each starting as a
 * quiet built-in one. The quiet host answers every box with its default button; the quiet windows
 * have no dive open and send refusals and faults to Host().MsgBox, so they reach whatever host is
 * installed. Passing nullptr to either setter puts the quiet one back, so the accessors never
 * dereference null.
 */
#include "engine/EngineHost.h"

#include "engine/RuntimeError.h"

int32_t DefaultMsgBoxAnswer(int32_t buttons)
{
    const int32_t kind = buttons & 7;
    // Example: vbYesNo + vbDefaultButton2 = 260 gives kind 4, def 1, so the answer is vbNo.
    const int32_t def = (buttons & 0x300) >> 8; // 0, 1 or 2: which button is the default
    static const int32_t answers[6][3] = {
        {vbOK, vbOK, vbOK},
        {vbOK, vbCancel, vbCancel},
        {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel},
        {vbYes, vbNo, vbNo},
        {vbRetry, vbCancel, vbCancel},
    };
    // Kinds 6 and 7 fit in the three bits but have no row.
    if (kind > 5)
        return vbOK;
    // Both default bits set (def 3) falls back to the first button.
    return answers[kind][def > 2 ? 0 : def];
}

namespace {

class QuietHost : public EngineHost {
public:
    int32_t MsgBox(const std::string &, int32_t buttons, const std::string &) override
    {
        return DefaultMsgBoxAnswer(buttons);
    }
    void SetStatusText(const std::string &) override {}
    void EndApplication() override {}
};

QuietHost gQuietHost;
EngineHost *gHost = &gQuietHost;

} // namespace

EngineHost &Host()
{
    return *gHost;
}

void SetEngineHost(EngineHost *host)
{
    gHost = host ? host : &gQuietHost;
}

namespace {

class QuietWindows : public DiveWindows {
public:
    bool Open(int16_t) override { return false; }
    void Replan(int16_t) override {}
    void SettingsChanged(int16_t) override {}
    void ShowDive(int16_t) override {}
    void TellRefusal(const std::string &text) override { Host().MsgBox(text, vbExclamation + vbOKOnly, ""); }
    void TellFault(std::exception_ptr fault, const char *place) override
    {
        std::string text = place;
        // Rethrowing recovers the fault's type; an unknown type leaves the text as just `place`.
        try {
            std::rethrow_exception(fault);
        } catch (const RuntimeError &e) {
            text = "Error # " + std::to_string(e.number()) + " (" + (e.source().empty() ? place : e.source()) +
                   "): " + e.description();
        } catch (const std::exception &e) {
            text += ": " + std::string(e.what());
        } catch (...) {
        }
        Host().MsgBox(text, vbCritical + vbOKOnly, "");
    }
};

QuietWindows gQuietWindows;
DiveWindows *gWindows = &gQuietWindows;

} // namespace

DiveWindows &Windows()
{
    return *gWindows;
}

void SetDiveWindows(DiveWindows *windows)
{
    gWindows = windows ? windows : &gQuietWindows;
}
