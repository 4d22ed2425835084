// The settings dialog in the running program: the main window's Template button opens it
// modeless on the active dive, and it goes when that dive's window closes.

#include "tests/shell/EditorFixture.h"

#include "platform/FlexGrid.h"
#include "settings/frmGasBlend.h"
#include "settings/frmProperties.h"
#include "shell/ProfileFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>

#include <fstream>

class PropertiesOnADiveTest : public EditorTest {
protected:
    frmProperties *openProperties()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // a dialog closed before
        gMainForm->tbToolBar_ButtonClick(gMainForm->Button(QStringLiteral("Template")));
        return gMainForm->findChild<frmProperties *>();
    }

    // Adds a custom gas of pure oxygen named `name` from the settings dialog, then cancels it.
    static void addOxygen(frmProperties *properties, const char *name)
    {
        TestHooks::modalHandlers.push_back([name](QDialog *d) {
            auto *blend = static_cast<frmGasBlend *>(d);
            QTest::keyClicks(blend->tbBlendName, name);
            blend->tbO2->selectAll();
            QTest::keyClicks(blend->tbO2, "100");
            QTest::keyClick(blend->tbO2, Qt::Key_Return);
            blend->cbOK->click();
        });
        properties->cbCustomBlend->click();
        properties->cbCancel->click();
    }

    // The plan breathes gas `name`'s oxygen from 6 m up (its automatic depth at a deco ppO2
    // of 1.6, no stop above it beyond rounding); the series saved then reads back.
    void oxygenFromSixMetres(const std::string &name)
    {
        const ClassProfile &p = editor->dive().InputProfile;
        float deepest = -1, highest = 0; // ppO2 at a stop
        for (int16_t i = 1; i <= p.GetLength(); ++i) {
            if (p.GetGasMixName(i) == name)
                deepest = std::max(deepest, p.getDepth(i));
            if (p.GetStatus(i) == 4)
                highest = std::max(highest, p.GetGasMixO2(i) / 100 * (p.getDepth(i) / 10 + 1.01325f));
        }
        EXPECT_EQ(deepest, 6);
        EXPECT_LE(highest, 1.62f);
        const QString path = dir.filePath(QString::fromStdString(name));
        TestHooks::fileAnswers = {path};
        gMainForm->mnuSaveProfileAs->trigger();
        std::ifstream file(path.toStdString(), std::ios::binary);
        EXPECT_NO_THROW(ReadProfileFile(file));
    }

    QTemporaryDir dir;

    static QStringList column(const FlexGrid *grid)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0);
        return out;
    }
};

TEST_F(PropertiesOnADiveTest, TheSettingsDialogEditsTheActiveDiveAndClosesWithItsWindow)
{
    dive().StepSize = 6;
    gMainForm->tbToolBar_ButtonClick(gMainForm->Button(QStringLiteral("Template")));
    QPointer<frmProperties> properties = gMainForm->findChild<frmProperties *>();
    ASSERT_TRUE(properties);
    EXPECT_TRUE(properties->isVisible() && !properties->isModal());
    EXPECT_EQ(properties->ProfileIndex, 1);
    EXPECT_EQ(properties->tbStepSize->text(), "6");
    EXPECT_EQ(properties->windowTitle(), "Default.tpl");

    if (gSettings[1].ProfileChanged)
        TestHooks::msgBoxAnswers.push_back(vbNo);
    editor->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gMainForm->MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(properties) << "the dialog went with its dive";
}

// A new diver's way through the dialog on a computed dive: imperial and back, a gas of
// their own, a deco switch to it, OK. The dive is computed again with the new switch,
// and closing its window asks to save.
TEST_F(PropertiesOnADiveTest, ANewGasAndSwitchReachTheComputedDiveAndClosingAsksToSave)
{
    leg(40, 20);
    editor->StartDeco();
    gSettings[1].ProfileChanged = false;
    const auto usesGas = [this](const std::string &name) {
        for (int16_t i = 1; i <= editor->dive().InputProfile.GetLength(); ++i)
            if (editor->dive().InputProfile.GetGasMixName(i) == name)
                return true;
        return false;
    };
    ASSERT_TRUE(usesGas("EAN50"));
    ASSERT_FALSE(usesGas("EAN80"));

    gMainForm->tbToolBar_ButtonClick(gMainForm->Button(QStringLiteral("Template")));
    frmProperties *properties = gMainForm->findChild<frmProperties *>();
    ASSERT_TRUE(properties);
    properties->activateWindow();
    properties->Option1[0]->click();
    EXPECT_EQ(properties->tbStepSize->text(), "10");
    properties->Option1[1]->click();
    EXPECT_EQ(properties->tbStepSize->text(), "3");

    properties->ListView1->setCurrentRow(3);
    TestHooks::modalHandlers.push_back([](QDialog *d) {
        auto *blend = static_cast<frmGasBlend *>(d);
        QTest::keyClicks(blend->tbBlendName, "EAN80");
        blend->tbO2->selectAll();
        QTest::keyClicks(blend->tbO2, "80");
        QTest::keyClick(blend->tbO2, Qt::Key_Return);
        blend->cbOK->click();
    });
    properties->cbCustomBlend->click();
    EXPECT_EQ(properties->FgGas->TextMatrix(properties->FgGas->Rows() - 1, 0), "EAN80");

    // The switch: a new row of the deco-gas grid, its gas from the list, its depth typed.
    properties->ListView1->setCurrentRow(1);
    QApplication::processEvents();
    FlexGrid *grid = properties->fgGasChange;
    ASSERT_TRUE(properties->cbAutoDecoGas->isChecked()) << "the default template's automatic depths";
    properties->cbAutoDecoGas->click();
    EXPECT_EQ(column(grid), (QStringList{"6", "22"}));
    const auto at = [grid](int row, int col) { return grid->visualItemRect(grid->CellItem(row, col)).center(); };
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at(1, 0));
    QTest::mouseClick(properties->mnuRows, Qt::LeftButton, {},
                      properties->mnuRows->actionGeometry(properties->AddRow).center());
    const int row = grid->Rows() - 1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(row, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at(row, 1));
    ASSERT_TRUE(properties->cbGasChange->isVisible());
    QTest::keyClick(properties->cbGasChange, Qt::Key_End);
    EXPECT_EQ(grid->TextMatrix(row, 1), "EAN80");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(row, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at(row, 0));
    ASSERT_TRUE(properties->tbGasChange->isVisible());
    properties->tbGasChange->selectAll();
    QTest::keyClicks(properties->tbGasChange, "12");
    QTest::keyClick(properties->tbGasChange, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(row, 0), "12");

    properties->cbOK->click();
    QApplication::processEvents();
    ASSERT_EQ(dive().GasChanges.size(), 3u);
    EXPECT_FALSE(dive().AutoDecoGas);
    EXPECT_EQ(dive().GasChanges[1].Name, "EAN80");
    EXPECT_EQ(dive().GasChanges[1].O2, 80);
    EXPECT_EQ(dive().StepSize, 3);
    EXPECT_TRUE(usesGas("EAN80")) << "the dive was computed again with the new switch";
    EXPECT_TRUE(gSettings[1].ProfileChanged);

    TestHooks::msgBoxAnswers.push_back(vbNo);
    editor->parentWidget()->close();
    ASSERT_EQ(TestHooks::msgBoxes.size(), 1u) << "closing asks to save";
    EXPECT_TRUE(gMainForm->MdiArea()->subWindowList().isEmpty());
}

// A dive switched to feet is the same dive in feet, legs and all, and switched back is the
// dive it was to the bit (15 l/min of deco RMV came back as 14, the leg stayed at 40 ft),
// but for a value typed before the switch: it comes back as typed.
TEST_F(PropertiesOnADiveTest, AUnitSwitchConvertsTheWholeDiveAndBackGivesItAllBack)
{
    dive().AutoDecoGas = false; // the switches at 6 and 21 m are the diver's own
    dive().TimeToHeight = 1;
    dive().Changed = true;
    leg(40, 25, kAir);
    editor->StartDeco();
    TemplateRec metres = dive();
    metres.MaximalEND = 40;
    const ClassProfile metric = editor->dive().InputProfile, &plan = editor->dive().InputProfile;
    for (const bool toMetric : {false, true}) {
        frmProperties dialog(1);
        if (!toMetric)
            dialog.tbMaximalEND->setText(QStringLiteral("40"));
        dialog.Option1[toMetric ? 1 : 0]->click();
        dialog.cbOK->click();
        EXPECT_FLOAT_EQ(editor->dive().UserEnteredWaypoints.getDepth(1), toMetric ? 40 : 40 * 3.2808f);
        EXPECT_NEAR(plan.GetRunTime(plan.GetLength()), metric.GetRunTime(metric.GetLength()), toMetric ? 0 : 2);
    }
    EXPECT_EQ(dive(), metres);
}

// A dive whose file holds values the dialog's patterns would round (a 4.5 m step and last
// stop, an ascent of 9.5 m/min, a deco ppO2 of 1.615) shows them as they are planned, and
// an OK with nothing typed (units switched there and back, in one dialog or across two
// OKs) leaves every one of them, and the plan, as it was.
TEST_F(PropertiesOnADiveTest, AnOkWithNothingTypedPlansTheDiveAsItWas)
{
    dive().AutoDecoGas = false;
    dive().StepSize = dive().LastStop = 4.5f;
    dive().AscendRates = {RateRecord{0, 0, 9.5f, 0}};
    dive().DecoPPO2 = 1.615f;
    dive().MaxPPO2 = 1.45f;
    dive().MaximalEND = 30.5f;
    dive().TimeToHeight = 1;
    dive().Changed = true;
    leg(60, 20);
    editor->StartDeco();
    const TemplateRec before = dive();
    const ClassProfile planned = editor->dive().InputProfile, &plan = editor->dive().InputProfile;
    frmProperties dialog(1);
    const QStringList shown{dialog.tbStepSize->text(), dialog.tbLastStop->text(), dialog.fgAscend->TextMatrix(1, 1),
                            dialog.Text7->text(),      dialog.tbMaxPPO->text(),   dialog.tbMinPPO->text(),
                            dialog.tbMaximalEND->text()};
    EXPECT_EQ(shown.join(' '), "4.5 4.5 9.5 1.615 1.45 0.18 30.5") << "the pattern where it shows the value";
    dialog.Option1[0]->click(); // to feet and back: the texts shown come back
    dialog.Option1[1]->click();
    dialog.cbOK->click();
    EXPECT_EQ(dive(), before);
    EXPECT_EQ(plan.GetRunTime(plan.GetLength()), planned.GetRunTime(planned.GetLength()));

    // Stored in feet, then switched back in a dialog of its own: the values come back.
    for (const bool toMetric : {false, true}) {
        frmProperties again(1);
        again.Option1[toMetric ? 1 : 0]->click();
        again.cbOK->click();
    }
    EXPECT_EQ(dive(), before);
}

// A switch whose gas the list lacks (deleted in the dialog, or a file's "40:Deco,") wakes
// when a custom gas of its name comes, kept by Cancel: at the gas's own automatic depth,
// planned at once (oxygen from 21 m breathed 2.8 bar, from 40 m 4.6 bar).
TEST_F(PropertiesOnADiveTest, AGasAddedLaterWakesItsSwitchUnderTheRulesOfEverySwitch)
{
    dive().GasChanges = {GasChangeRecord{"EAN50", 50, 50, 0, 22}, GasChangeRecord{"EAN50", 50, 50, 0, 22}};
    frmProperties *properties = openProperties();
    properties->ListView1->setCurrentRow(3);
    QApplication::processEvents();
    FlexGrid *gases = properties->FgGas;
    ASSERT_EQ(gases->TextMatrix(kEAN50 + 1, 0), "EAN50");
    QTest::mouseClick(gases->viewport(), Qt::RightButton, {},
                      gases->visualItemRect(gases->CellItem(kEAN50 + 1, 0)).center());
    QTest::mouseClick(properties->mnuRows, Qt::LeftButton, {},
                      properties->mnuRows->actionGeometry(properties->DelRow).center());
    properties->cbOK->click();
    ASSERT_EQ(dive().GasChanges.size(), 1u);
    ASSERT_EQ(dive().GasChanges[0].O2, 0) << "the second switch stays with no mix";
    addOxygen(openProperties(), "EAN50");
    leg(40, 25, 1); // EAN32
    editor->StartDeco();
    oxygenFromSixMetres("EAN50");

    // The dive planned already when the gas comes.
    dive().GasChanges = {GasChangeRecord{"Deco", 0, 0, 0, 40}};
    editor->ReEvaluateUserEnteredWaypoints();
    addOxygen(openProperties(), "Deco");
    EXPECT_EQ(dive().GasChanges[0].Depth, 6);
    EXPECT_EQ(editor->EditorState(), EditorComputed);
    oxygenFromSixMetres("Deco");

    // A leg finds its gas by name: one on a lost gas breathes a gas added under its name.
    dive().Gases.erase(dive().Gases.begin() + 1);
    TestHooks::msgBoxAnswers = {vbOK};
    editor->ReEvaluateUserEnteredWaypoints();
    addOxygen(openProperties(), "EAN32");
    EXPECT_EQ(editor->dive().InputProfile.GetGasMixO2(1), 100);
}
