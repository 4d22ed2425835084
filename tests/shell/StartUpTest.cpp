// Start-up as the program does it: language, default template, switches, splash sound,
// disclaimer, and the main window with its first dive.

#include "engine/AppPaths.h"
#include "engine/EngineGlobals.h"
#include "engine/EngineHost.h"
#include "engine/LibraryModule.h"
#include "engine/TraceFile.h"
#include "platform/RegEditModule.h"
#include "tests/support/StartUpFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnv.h"

#include <QCoreApplication>
#include <QLabel>

#include <filesystem>
#include <QToolButton>

// StartUpTest adds nothing to StartUpFixture. It exists only to give these start-up tests their
// own suite name.
class StartUpTest : public StartUpFixture {};


namespace {

// gSettings holds two records after a plain start: element 0 is the default template and element 1
// is the first dive. The disclaimer is the only modal window, and no message box is shown.
TEST_F(StartUpTest, TheMainWindowShowsOneNewDiveWithTheComputeCommandsOff)
{
    // start() returns false when the program ends during start-up, as the disclaimer and language
    // tests show. ASSERT stops the test here, so gMainForm is never used after a failed start.
    ASSERT_TRUE(start());
    ASSERT_TRUE(gMainForm);
    EXPECT_TRUE(gMainForm->isVisible());
    EXPECT_EQ(gMainForm->windowTitle(), "DOLV");
    EXPECT_EQ(TestHooks::modalWindows, QStringList{"frmLiability"});
    EXPECT_TRUE(TestHooks::msgBoxes.empty());

    ASSERT_EQ(diveWindows().size(), 1);
    EXPECT_EQ(diveWindows()[0]->windowTitle(), diveTitle(1));
    EXPECT_EQ(ActiveProfileNumber(), 1);
    EXPECT_EQ(gSettings.size(), 2u);
    // A new dive is named language string 1060 followed by its slot number, so slot 1 ends in "1".
    EXPECT_EQ(gSettings[1].ProfileName, GetLangString(1060) + "1");

    // The commands that need a computed dive stay off on a fresh one. Each failure streams the
    // action's object name, so it shows which command was left on.
    for (QAction *a : {gMainForm->Button("Ascent"), gMainForm->Button("AscentInfo"), gMainForm->mnuStartAscent,
                       gMainForm->mnuDiveInformation, gMainForm->Button("Multilevel"), gMainForm->mnuSurface})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(gMainForm->Button("New")->isEnabled());
    // The VPM and hybrid items and their separator stay hidden unless /vpm or /hybrid was given at
    // start.
    EXPECT_FALSE(gMainForm->mnuVPM->isVisible());
    EXPECT_FALSE(gMainForm->mnuHybrid->isVisible());
    EXPECT_FALSE(gMainForm->mnualgsep->isVisible());
    EXPECT_TRUE(gMainForm->mnuBulhmannB->isChecked());
    EXPECT_FALSE(gMainForm->mnuBulhmannC->isChecked());
    EXPECT_TRUE(gMainForm->IsOpenCircuit());
    EXPECT_EQ(gMainForm->Panels(1)->text(), GetLangStringQ(5005));

    // The default template is element 0, the new dive a copy of it.
    EXPECT_EQ(gSettings[0].TemplateName, "Default");
    EXPECT_GT(gSettings[0].Template.AscendRates.size(), 0u);
    EXPECT_EQ(gSettings[1].Template.AscendRates.size(), gSettings[0].Template.AscendRates.size());
    // Splash sound, the English help beside the language.
    EXPECT_EQ(TestHooks::soundsPlayed, QStringList{QString::fromStdString(JoinPath(InstallDir(), "Dolv.wav"))});
    EXPECT_EQ(HelpFile(), JoinPath(InstallDir(), "lang/DOLV_uk.hlp"));
    EXPECT_EQ(gVeryHighGF, 0);
    EXPECT_EQ(gTraceOn, 0);
}

TEST_F(StartUpTest, CommandLineWordsAreSplitAtBlanksAndTabs)
{
    SetCommandLine("  /vpm\t\t/hybrid  ");
    // Leading blanks give one empty first word, a run of blanks or tabs counts as one separator,
    // and trailing blanks add no word.
    EXPECT_EQ(SplitCommandLine(), QStringList({"", "/vpm", "/hybrid"}));
    SetCommandLine("\"/vpm\" a");
    EXPECT_EQ(SplitCommandLine(), QStringList({"", "\"/vpm\"", "a"})); // quotes are characters
    SetCommandLine("1 2 3 4 5 6 7 8 9 10 /phi");
    EXPECT_EQ(SplitCommandLine().size(), 11); // ten words: the eleventh is left out
    // "/phi" is only the eleventh word here, so parsing leaves tracing off even though the switch
    // is present.
    ParseCommandLine();
    EXPECT_EQ(gTraceOn, 0);
    // Switches match only in the exact case and form /vpm, /hybrid, /VeryHighGF and /phi.
    // Upper-case /VPM, the wrong-case /veryhighgf, a "-" prefix and "/phi.log" each leave their
    // flag at 0, so the sum is 0.
    SetCommandLine("/VPM /Hybrid /phi.log -vpm /veryhighgf");
    ParseCommandLine();
    EXPECT_EQ(gVPMSwitch + gHybridSwitch + gVeryHighGF + gTraceOn, 0);
    SetCommandLine("/VeryHighGF other");
    // An unknown word after a valid switch does not stop that switch from taking effect.
    ParseCommandLine();
    EXPECT_EQ(gVeryHighGF, 1);
}

TEST_F(StartUpTest, PhiOpensTheTraceFileOnce)
{
    TempInstallDir install;
    // Giving /phi twice still yields gTraceOn 1 and a single phi.log in the install directory.
    SetCommandLine("/phi /phi");
    ParseCommandLine();
    EXPECT_EQ(gTraceOn, 1);
    EXPECT_EQ(TraceFilePath(), install.path() + "/phi.log");
    EXPECT_TRUE(std::filesystem::exists(install.path() + "/phi.log"));
}

TEST_F(StartUpTest, SwitchesRevealTheirAlgorithmItems)
{
    ASSERT_TRUE(start("/vpm /hybrid /VeryHighGF"));
    for (QAction *a : {gMainForm->mnuVPM, gMainForm->mnuHybrid}) {
        EXPECT_TRUE(a->isVisible());
        EXPECT_TRUE(a->isEnabled());
    }
    EXPECT_TRUE(gMainForm->mnualgsep->isVisible());
    EXPECT_EQ(gVeryHighGF, 1);
    // ResetShell lets the test start the program a second time in one test. With /hybrid alone,
    // the separator shows although VPM stays hidden.
    ResetShell();
    ASSERT_TRUE(start("/hybrid"));
    EXPECT_FALSE(gMainForm->mnuVPM->isVisible());
    EXPECT_TRUE(gMainForm->mnuHybrid->isVisible());
    EXPECT_TRUE(gMainForm->mnualgsep->isVisible());
}

TEST_F(StartUpTest, DecliningTheDisclaimerEndsTheProgram)
{
    // The decline handler answers the disclaimer. start() then returns false, the language is
    // unloaded, and the main form exists but stays hidden with no dive windows left.
    TestHooks::modalHandlers.push_back(decline);
    EXPECT_FALSE(start());
    EXPECT_TRUE(ApplicationEnding());
    EXPECT_FALSE(LanguageLoaded());
    EXPECT_TRUE(TestHooks::msgBoxes.empty()); // the one new dive asks nothing
    ASSERT_TRUE(gMainForm);
    EXPECT_FALSE(gMainForm->isVisible());
    EXPECT_TRUE(diveWindows().isEmpty());
}

TEST_F(StartUpTest, ClosingTheDisclaimerDeclinesToo)
{
    // Dismissing the disclaimer with its close box counts the same as declining it.
    TestHooks::modalHandlers.push_back([](QDialog *d) { d->close(); });
    EXPECT_FALSE(start());
    EXPECT_TRUE(ApplicationEnding());
}

TEST_F(StartUpTest, AMissingLanguageFallsBackWithAMessage)
{
    // The registry names a language file that is not in lang/. One box, answered OK, reports the
    // full path, and start-up then continues in the default language.
    SetRegString("Language", "", "DOLV_xx.lng");
    TestHooks::msgBoxAnswers.push_back(vbOK);
    ASSERT_TRUE(start());
    ASSERT_EQ(TestHooks::msgBoxes.size(), 1u);
    EXPECT_EQ(TestHooks::msgBoxes[0].prompt.toStdString(),
              "Language DLL " + JoinPath(InstallDir(), "lang/DOLV_xx.lng") + " not found using default language");
    EXPECT_EQ(gMainForm->Panels(1)->text(), GetLangStringQ(5005));
    // A text starting with "*StringID" would mean string 5005 was not found. This line shows the
    // fallback language really supplies it.
    EXPECT_FALSE(GetLangStringQ(5005).startsWith("*StringID"));
    EXPECT_EQ(HelpFile(), JoinPath(InstallDir(), "lang/DOLV_uk.hlp")); // silently the English help
}

TEST_F(StartUpTest, WithoutAnyLanguageTheProgramEndsBeforeAnyWindow)
{
    // An install directory with no language at all gives two boxes, both answered OK. The program
    // then ends before any main form is made.
    TempInstallDir empty;
    TestHooks::msgBoxAnswers = {vbOK, vbOK};
    EXPECT_FALSE(start());
    EXPECT_EQ(TestHooks::msgBoxes.size(), 2u);
    EXPECT_FALSE(gMainForm);
    TestHooks::modalHandlers.clear(); // the disclaimer never came
}

TEST_F(StartUpTest, TheStartSoundFollowsTheStoredSwitch)
{
    // The stored value is lower-case "off" and still silences the splash. Clicking the
    // disclaimer's buttons writes "Off" or "On".
    SetRegString("Sound", "", "off");
    bool soundOnShown = false;
    TestHooks::modalHandlers.push_back([&soundOnShown](QDialog *d) {
        auto *f = static_cast<frmLiability *>(d);
        soundOnShown = f->cbSoundOn->isVisible() && !f->cbSoundOff->isVisible();
        // The dialog must be agreed to, or start() would return false.
        f->cbAgree->click();
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(TestHooks::soundsPlayed.isEmpty());
    EXPECT_TRUE(soundOnShown);
}

TEST_F(StartUpTest, TheDisclaimerSwitchesTheSoundForTheNextStart)
{
    TestHooks::modalHandlers.push_back([](QDialog *d) {
        auto *f = static_cast<frmLiability *>(d);
        EXPECT_TRUE(f->cbSoundOff->isVisible());
        EXPECT_FALSE(f->cbSoundOn->isVisible());
        EXPECT_EQ(f->cbSoundOff->toolTip(), "To disable the sound");
        // The click stores "Off" at once, before the dialog closes, and swaps the visible button
        // to cbSoundOn.
        f->cbSoundOff->click();
        EXPECT_EQ(GetRegString("Sound", ""), "Off");
        EXPECT_TRUE(f->cbSoundOn->isVisible());
        f->cbSoundOn->click();
        f->cbAgree->click();
    });
    ASSERT_TRUE(start());
    EXPECT_EQ(GetRegString("Sound", ""), "On");
}

// Two more dives fill slots 2 and 3. Slot 2 is then given saved-profile state so the test can see
// that reusing the slot clears it.
TEST_F(StartUpTest, FreedSlotsAreReusedLowestFirstAndStartFresh)
{
    ASSERT_TRUE(start());
    gMainForm->mnuNewProfile->trigger();
    gMainForm->mnuNewProfile->trigger();
    ASSERT_EQ(diveWindows().size(), 3);
    EXPECT_EQ(diveWindows()[1]->windowTitle(), diveTitle(2));

    // Dive 2 had been saved and carried tissues when it was closed.
    gSettings[2].ProfileDir = "/home/diver/";
    gSettings[2].ProfileName = "wreck.prf";
    gSettings[2].SurfTime = 90;
    gSettings[2].CNS = 0.4f;
    gSettings[2].N2Compartments[1] = 25;
    gSettings[2].PrevProfile = 1;
    diveWindows()[1]->close();
    // This delivers the pending deferred deletions so the closed window is really destroyed. Only
    // then is gDiveWindows[2] null and the slot marked free.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gSettings[2].SlotFree);
    EXPECT_TRUE(gDiveWindows[2].isNull());

    // The next new dive takes free slot 2 instead of adding slot 4. It gets a blank record: empty
    // directory, default name, zero surface time, CNS and compartments, and PrevProfile -1.
    gMainForm->mnuNewProfile->trigger();
    EXPECT_EQ(ActiveProfileNumber(), 2);
    EXPECT_EQ(gSettings.size(), 4u);
    const SettingsRecord &fresh = gSettings[2];
    EXPECT_FALSE(fresh.SlotFree);
    EXPECT_EQ(fresh.ProfileDir, "");
    EXPECT_EQ(fresh.ProfileName, GetLangString(1060) + "2");
    EXPECT_EQ(fresh.SurfTime, 0);
    EXPECT_EQ(fresh.CNS, 0);
    EXPECT_EQ(fresh.N2Compartments[1], 0);
    EXPECT_EQ(fresh.PrevProfile, -1);
    EXPECT_EQ(ActiveEditor()->windowTitle(), diveTitle(2));

    // With slots 1 to 3 taken, the dive gets number 4, and gSettings and gDiveWindows both grow to
    // five entries.
    gMainForm->mnuNewProfile->trigger(); // no free slot: the arrays grow
    EXPECT_EQ(ActiveProfileNumber(), 4);
    EXPECT_EQ(gSettings.size(), 5u);
    EXPECT_EQ(gDiveWindows.size(), 5u);
}

TEST_F(StartUpTest, ARefusedDefaultTemplateLeavesTheBuiltInDefaults)
{
    // A default template edited by hand into one no dive can have once left every new
    // dive without rate tables.
    TempInstallDir install;
    // The lang folder is copied so the temporary install has a language. Without one, the program
    // ends before the template is ever read.
    std::filesystem::copy(std::string(DOLV_SOURCE_DIR) + "/lang", install.path() + "/lang");
    std::string shipped = FileBytes(std::string(DOLV_SOURCE_DIR) + "/template/Default.tpl");
    // 22 is the length of "StartPressure= 1.01325" (14 + 1 + 7). If that text were absent, find
    // would give npos and replace would throw std::out_of_range.
    shipped.replace(shipped.find("StartPressure= 1.01325"), 22, "StartPressure= 1"); // at altitude 0
    const std::string path = install.write("template/Default.tpl", shipped);
    TestHooks::msgBoxAnswers.push_back(vbOK);
    ASSERT_TRUE(start());
    ASSERT_EQ(TestHooks::msgBoxes.size(), 1u) << "the refusal and the defaults in one box";
    const QString said = TestHooks::msgBoxes[0].prompt;
    // The one box starts with the file path and "\r\nis not a valid template file". It ends with a
    // blank line and language string 7080.
    EXPECT_TRUE(said.startsWith(QString::fromStdString(path) + "\r\nis not a valid template file")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("\r\n\r\n" + GetLangStringQ(7080))) << said.toStdString();

    // The first dive: 40 m for 25 minutes on air, computed; its END of 40 m is warned of
    // by the legs and by the plan, and nothing else is said.
    frmWaypointEditor *editor = gDiveWindows[1];
    // Two OK answers are queued for the two END warnings. Box 0 is still the refusal from
    // start-up, so three boxes are expected and the loop checks from index 1.
    TestHooks::msgBoxAnswers = {vbOK, vbOK};
    editor->SaveUserEnteredWaypoints(25, 40, 0, false);
    editor->ReEvaluateUserEnteredWaypoints();
    editor->StartDeco();
    EXPECT_EQ(editor->dive().State, EditorComputed);
    ASSERT_EQ(TestHooks::msgBoxes.size(), 3u);
    for (size_t i = 1; i < TestHooks::msgBoxes.size(); ++i)
        EXPECT_EQ(TestHooks::msgBoxes[i].title, GetLangStringQ(6160)) << TestHooks::msgBoxes[i].prompt.toStdString();
}

// Exit with two dives open hides the main form, removes every dive window and unloads the
// language.
TEST_F(StartUpTest, ExitClosesEveryWindowAndEndsTheProgram)
{
    ASSERT_TRUE(start());
    gMainForm->mnuNewProfile->trigger();
    gMainForm->mnuExit->trigger();
    EXPECT_TRUE(ApplicationEnding());
    EXPECT_FALSE(gMainForm->isVisible());
    EXPECT_TRUE(diveWindows().isEmpty());
    EXPECT_FALSE(LanguageLoaded());
}

} // namespace
