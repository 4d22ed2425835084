// The gas blender from the main window, as a new user meets it: Ctrl+M or the "Mixer"
// button opens a new blender each time, working with the active dive's unit and gases.

#include "tests/shell/EditorFixture.h"

#include "blending/frmPartialMix.h"
#include "engine/TemplateModule.h"
#include "platform/MsgBox.h"
#include "print/PrintPrev.h"
#include "print/PrintPreview.h"
#include "print/PrintPrint.h"
#include "print/SpoolInterpreter.h"
#include "settings/frmProperties.h"
#include "tests/support/SpoolFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QList<frmPartialMix *> openBlenders()
{
    return gMainForm->findChildren<frmPartialMix *>();
}

void type(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

TEST_F(EditorTest, CtrlMOpensANewBlenderEachTime)
{
    gMainForm->activateWindow();
    QApplication::setActiveWindow(gMainForm);
    QTest::keyClick(gMainForm, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(openBlenders().size(), 1);
    frmPartialMix *w = openBlenders().first();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->ProfileIndex(), 1) << "the active dive";
    EXPECT_EQ(w->DesO2->text(), "32") << "its first gas after Air, EAN32";

    // 200 bar of 21/35 from an empty cylinder, then print.
    ASSERT_TRUE(w->Check1->isChecked());
    type(w->DesO2, "21");
    type(w->DesHe, "35");
    EXPECT_EQ(w->DesN2->text(), "44");
    // Percent x bar: N2 8800 - 79 = 8721 all from air, 8721 / 0.79 = 11039.2 of air, which
    // brings 2318.2 of the 4200 - 21 = 4179 of O2; He 35 x 200 = 7000.
    EXPECT_EQ(w->AirTopO2->text(), "18.6");
    EXPECT_EQ(w->AirTopHe->text(), "70.0");
    EXPECT_EQ(w->AirTopAir->text(), "110.4");
    EXPECT_TRUE(w->Command1->isEnabled());
    w->Command1->click();

    // The sheet of this blend comes up in the preview, and prints.
    PrintPrev *preview = LoadedPrintPrev();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), GetLangStringQ(1036));
    const TestSpool spool = ReadTestSpool();
    ASSERT_EQ(spool.pages.size(), 1u);
    const std::vector<std::string> texts = spool.pages[0].texts();
    const QString bar = QStringLiteral(" ") + GetLangStringQ(6314);
    for (const QString &text : {"1.0" + bar, "200.0" + bar, QString("35.0%"), QString("44.0%"), "18.6" + bar,
                                "70.0" + bar, "110.4" + bar})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text.toStdString()), texts.end()) << text.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("sheet.pdf");
    Printer().setOutputFileName(pdf);
    TestHooks::msgBoxAnswers.push_back(vbYes); // print page 1 to 1?
    TestHooks::modalHandlers.push_back([](QDialog *d) {
        auto *dialog = qobject_cast<PrintPrint *>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->Command1->click();
    });
    preview->Cmd_Click(3);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(PdfText(pdf, 1).contains("110.4" + bar));
    Printer().setOutputFileName(QString());
    UnloadPrintPrev();

    gMainForm->Button("Mixer")->trigger();
    EXPECT_EQ(openBlenders().size(), 2) << "a second one beside the first";
    w->Command2->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openBlenders().size(), 1) << "OK closes it";
}

// A blender open while its dive goes to feet in the settings dialog, takes a template
// without EAN32 and goes back to metres: its list is the dive's, its cylinders the same
// ones in psi and back, the desired mix the diver's.
TEST_F(EditorTest, TheBlenderFollowsItsDivesUnitAndGases)
{
    gMainForm->Button("Mixer")->trigger();
    frmPartialMix *w = openBlenders().first();
    const QStringList bar = {w->AirTopO2->text(), w->AirTopHe->text(), w->AirTopAir->text()};
    ASSERT_EQ(w->Combo1->currentText(), "EAN32");
    const auto toUnit = [](int option) {
        frmProperties properties(1);
        properties.Option1[size_t(option)]->click();
        properties.cbOK->click();
    };

    toUnit(0);
    ASSERT_FALSE(dive().Metric);
    EXPECT_EQ(w->Label26->text(), GetLangStringQ(6315));
    EXPECT_EQ(w->Label15->text(), GetLangStringQ(6315));
    EXPECT_EQ(QStringList({w->CurFill->text(), w->DesFill->text()}), QStringList({"14.7", "2940"}));
    EXPECT_FALSE(w->PrintData().Metric);
    EXPECT_NEAR(w->AirTopAir->text().toDouble(), bar[2].toDouble() * 14.7, 0.8) << "bar shown to 0.1";

    TemplateRec noEAN32 = dive();
    noEAN32.Gases.erase(noEAN32.Gases.begin() + 1);
    QTemporaryDir dir;
    SaveTemplate(noEAN32, dir.filePath("NoEAN32.tpl").toStdString());
    TestHooks::fileAnswers = {dir.filePath("NoEAN32.tpl")};
    gMainForm->mnuLoadTemplate->trigger();
    EXPECT_EQ(w->Combo1->count(), int(dive().Gases.size()) - 1);
    EXPECT_EQ(w->Combo1->itemText(0), QString::fromStdString(dive().Gases[1].Name));
    EXPECT_EQ(w->Combo1->currentText(), "") << "EAN32 is gone, and no other gas is named";
    EXPECT_EQ(w->DesO2->text(), "32") << "the mix the window showed";

    toUnit(1);
    ASSERT_TRUE(dive().Metric);
    EXPECT_EQ(QStringList({w->CurFill->text(), w->DesFill->text()}), QStringList({"1", "200"}));
    EXPECT_EQ(QStringList({w->AirTopO2->text(), w->AirTopHe->text(), w->AirTopAir->text()}), bar);
    EXPECT_EQ(w->Label22->text(), GetLangStringQ(6314));
}
