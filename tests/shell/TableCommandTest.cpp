// The decompression tables from the main window, as a new user meets them: Ctrl+E or the
// "TableExpert" button opens a generator for the active dive, modeless; its defaults on
// a trimix dive give sixteen tables in the preview, which print; the generator goes when
// its dive's window closes.

#include "tests/shell/EditorFixture.h"

#include "print/PrintPrev.h"
#include "print/PrintPreview.h"
#include "print/frmTableExpert.h"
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

QList<frmTableExpert *> openGenerators()
{
    return gMainForm->findChildren<frmTableExpert *>();
}

} // namespace

TEST_F(EditorTest, CtrlEGeneratesTablesForTheActiveDive)
{
    gMainForm->activateWindow();
    QApplication::setActiveWindow(gMainForm);
    QTest::keyClick(gMainForm, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(openGenerators().size(), 1);
    frmTableExpert *w = openGenerators().first();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->ProfileIndex(), 1);
    w->Combo1->setCurrentIndex(kTrimix);
    w->Combo1_Click();
    EXPECT_EQ(w->Label7->text(), "18/45");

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
    editor->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openGenerators().isEmpty());
}

// The generator open while its dive goes to feet (the settings dialog) and takes a
// template whose gas list lacks EAN32 (the main window): it shows feet and the trimix
// chosen, and prints that trimix at depths in feet.
TEST_F(EditorTest, TheGeneratorShowsAndPrintsTheSettingsItsDiveHasNow)
{
    frmTableExpert *w = ShowTableExpert(1, PlanOptions{}, gMainForm);
    w->Combo1->setCurrentIndex(kTrimix);
    w->Combo1_Click();

    gMainForm->tbToolBar_ButtonClick(gMainForm->Button(QStringLiteral("Template")));
    frmProperties *properties = gMainForm->findChild<frmProperties *>();
    ASSERT_TRUE(properties);
    properties->Option1[0]->click();
    TestHooks::msgBoxAnswers.push_back(vbOK);
    properties->cbOK->click();
    ASSERT_FALSE(dive().Metric);
    ASSERT_FALSE(TestHooks::msgBoxes.empty());
    EXPECT_EQ(TestHooks::msgBoxes.back().prompt, GetLangStringQ(7230)) << "the diver is told to check the depths";
    EXPECT_EQ(w->Label11->text(), GetLangStringQ(6029));
    EXPECT_EQ(w->tbSD->text(), "30");
    EXPECT_EQ(w->tbDI->text(), "10");

    TemplateRec noEAN32 = dive();
    noEAN32.Gases.erase(noEAN32.Gases.begin() + 1);
    QTemporaryDir dir;
    SaveTemplate(noEAN32, dir.filePath("NoEAN32.tpl").toStdString());
    TestHooks::fileAnswers = {dir.filePath("NoEAN32.tpl")};
    const size_t boxes = TestHooks::msgBoxes.size();
    gMainForm->mnuLoadTemplate->trigger();
    ASSERT_NE(dive().Gases[1].Name, "EAN32");
    EXPECT_EQ(TestHooks::msgBoxes.size(), boxes) << "gas and unit kept: nothing to tell";
    EXPECT_EQ(w->Combo1->currentText(), "Trimix 18/45");
    EXPECT_EQ(w->Combo1->count(), int(dive().Gases.size()));
    EXPECT_EQ(w->Label7->text(), "18/45");
    EXPECT_EQ(w->Label13->text(), QString::fromStdString(dive().Templatename));

    w->tbED->setText("40");
    w->cbStart->click();
    // Each table's strip names its bottom gas and depth after "Mix".
    QStringList bottoms;
    for (const TestSpoolPage &page : ReadTestSpool().pages) {
        const std::vector<std::string> texts = page.texts();
        for (auto t = texts.begin(); t != texts.end() && texts.end() - t > 2; ++t)
            if (*t == "Mix")
                bottoms << QString::fromStdString(t[1] + " " + t[2]);
    }
    EXPECT_EQ(bottoms, (QStringList{"18/45 30", "18/45 40"}));
    UnloadPrintPrev();

    // Settings changed under a run: nothing printed, the window closed, the diver told.
    QPointer<frmTableExpert> running = ShowTableExpert(1, PlanOptions{}, gMainForm);
    QTimer::singleShot(0, [] {
        frmProperties metres(1);
        metres.Option1[1]->click();
        metres.cbOK->click();
    });
    TestHooks::msgBoxAnswers.push_back(vbOK);
    running->cbStart->click();
    EXPECT_EQ(TestHooks::msgBoxes.back().prompt, GetLangStringQ(7231));
    EXPECT_TRUE(dive().Metric);
    EXPECT_EQ(LoadedPrintPrev(), nullptr);
    EXPECT_FALSE(running && running->isVisible());
}
