// The decompression tables from the main window, as a new user meets them: Ctrl+E or the
// "TableExpert" button opens a generator for the active dive, modeless; its defaults on
// a trimix dive give sixteen tables in the preview, which print; the generator goes when
// its dive's window closes.

#include "tests/shell/EditorFixture.h"

#include "print/PrintPrev.h"
#include "print/PrintPreview.h"
#include "print/frmTableExpert.h"
#include "blending/frmPartialMix.h"
#include "print/frmBailoutStart.h"
#include "engine/TemplateModule.h"
#include "settings/frmProperties.h"
#include "tests/support/SpoolFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// findChildren also returns hidden generators, and it still finds any whose deletion is pending.
// The tests therefore deliver DeferredDelete events before counting.
QList<frmTableExpert *> openGenerators()
{
    return gMainForm->findChildren<frmTableExpert *>();
}

} // namespace

TEST_F(EditorTest, CtrlEGeneratesTablesForTheActiveDive)
{
    // Qt delivers window shortcuts only to the active window, so the main form is activated before
    // Ctrl+E is sent.
    gMainForm->activateWindow();
    QApplication::setActiveWindow(gMainForm);
    QTest::keyClick(gMainForm, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(openGenerators().size(), 1);
    frmTableExpert *w = openGenerators().first();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->ProfileIndex(), 1);
    w->Combo1->setCurrentIndex(kTrimix);
    // setCurrentIndex alone does not run the form's Combo1_Click, so the test calls it to refresh
    // Label7.
    w->Combo1_Click();
    EXPECT_EQ(w->Label7->text(), "18/45");

    // After a run the generator deletes itself and the preview opens. The spool holds three pages,
    // and printing pages 1 to 3 to PDF reports 3 printed.
    w->cbStart->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openGenerators().isEmpty()) << "it closes after its run";
    PrintPrev *preview = LoadedPrintPrev();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    const TestSpool spool = ReadTestSpool();
    EXPECT_EQ(spool.pages.size(), 3u);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("tables.pdf");
    EXPECT_EQ(PrintSpoolToPdf(pdf, 1, 3), 3);
    EXPECT_TRUE(PdfText(pdf, 3).contains("GF 0.30-0.80"));
    UnloadPrintPrev();

    // The toolbar button opens another; closing the dive's window closes it.
    gMainForm->Button("TableExpert")->trigger();
    ASSERT_EQ(openGenerators().size(), 1);
    // The dive's window is the editor's parent. Closing it takes the open generator with it once
    // deferred deletions run.
    editor->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openGenerators().isEmpty());
}

// Windows over a dive follow its circuit, feet, a template without EAN32, metres in a run.
TEST_F(EditorTest, OpenWindowsShowAndUseTheSettingsTheirDiveHasNow)
{
    frmTableExpert *w = ShowTableExpert(1, PlanOptions{}, gMainForm);
    w->Combo1->setCurrentIndex(kTrimix);
    gMainForm->Button("Mixer")->trigger();
    frmPartialMix *mix = gMainForm->findChild<frmPartialMix *>();
    gMainForm->tbToolBar_ButtonClick(gMainForm->Button(QStringLiteral("Template")));
    QPointer<frmProperties> properties = gMainForm->findChild<frmProperties *>();
    // toUnit changes dive 1's units through a second properties form. Option 0 gives the mixer
    // fills 14.7 and 2940, and option 1 brings them back to 1 and 200.
    const auto toUnit = [](size_t option) {
        frmProperties other(1);
        other.Option1[option]->click();
        other.cbOK->click();
    };
    gMainForm->mnuOC->trigger();
    EXPECT_TRUE(properties->isVisible());
    TestHooks::msgBoxAnswers = {vbOK, vbOK};
    toUnit(0);
    // The open properties form closes when the units change under it. Two boxes follow: string
    // 7230, then 7108 naming the editor.
    EXPECT_FALSE(properties && properties->isVisible()) << "its OK would store metres over feet";
    ASSERT_EQ(TestHooks::msgBoxes.size(), 2u);
    EXPECT_EQ(TestHooks::msgBoxes[0].prompt + TestHooks::msgBoxes[1].prompt,
              GetLangStringQ(7230) + GetLangStringQ(7108).arg(editor->windowTitle()));
    EXPECT_EQ(QStringList({w->Label11->text(), w->tbSD->text(), mix->Label26->text(), mix->CurFill->text(),
                           mix->DesFill->text()}),
              QStringList({GetLangStringQ(6029), "30", GetLangStringQ(6315), "14.7", "2940"}));
    // The copy drops the gas at index 1 and is loaded through the file-dialog hook. Because the
    // unit and other gases are kept, no new box appears.
    TemplateRec noEAN32 = dive();
    noEAN32.Gases.erase(noEAN32.Gases.begin() + 1);
    QTemporaryDir dir;
    SaveTemplate(noEAN32, dir.filePath("NoEAN32.tpl").toStdString());
    TestHooks::fileAnswers = {dir.filePath("NoEAN32.tpl")};
    frmBailoutStart bailout(1, PlanOptions{}); // modal from the main window; here open meanwhile
    gMainForm->mnuLoadTemplate->trigger();
    EXPECT_EQ(TestHooks::msgBoxes.size(), 2u) << "gas and unit kept: nothing to tell";
    const QString name = QString::fromStdString(dive().Templatename);
    EXPECT_EQ(QStringList({w->Combo1->currentText(), w->Label7->text(), w->Label13->text(), bailout.Label3->text(),
                           mix->Combo1->currentText(), mix->Combo1->itemText(0), mix->DesO2->text()}),
              QStringList({"Trimix 18/45", "18/45", name, name, "", "EAN50", "32"}));
    w->tbED->setText("40");
    w->cbStart->click();
    QStringList bottoms; // each table's strip names its bottom gas and depth after "Mix"
    for (const TestSpoolPage &page : ReadTestSpool().pages) {
        const std::vector<std::string> texts = page.texts();
        // The bound `> 2` makes t[1] and t[2] exist, so each "Mix" has the gas and depth after it.
        for (auto t = texts.begin(); texts.end() - t > 2; ++t)
            if (*t == "Mix")
                bottoms << QString::fromStdString(t[1] + " " + t[2]);
    }
    EXPECT_EQ(bottoms, (QStringList{"18/45 30", "18/45 40"}));
    UnloadPrintPrev();
    // QPointer lets the test check the generator after it may have been deleted.
    QPointer<frmTableExpert> running = ShowTableExpert(1, PlanOptions{}, gMainForm);
    // The timer changes the units once the event loop next runs, during the run that cbStart
    // starts. The run then stops with box 7231 and opens no preview.
    QTimer::singleShot(0, [&toUnit] { toUnit(1); });
    TestHooks::msgBoxAnswers.push_back(vbOK);
    running->cbStart->click();
    EXPECT_EQ(TestHooks::msgBoxes.back().prompt, GetLangStringQ(7231));
    EXPECT_EQ(LoadedPrintPrev(), nullptr);
    EXPECT_FALSE(running && running->isVisible());
    EXPECT_EQ(QStringList({mix->CurFill->text(), mix->DesFill->text()}), QStringList({"1", "200"}));
}
