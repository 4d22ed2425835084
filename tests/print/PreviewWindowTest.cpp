// The preview window as the diver uses it: zoom steps and their ends, the stored size
// and zoom, paging with its label, the page drawn (or failing), a missing picture.

#include "engine/AppPaths.h"
#include "engine/ResourceManager.h"
#include "platform/TestHooks.h"
#include "platform/WindowSettings.h"
#include "print/PageSurface.h"
#include "print/PrintPreview.h"
#include "print/PrintPrev.h"
#include "print/SpoolInterpreter.h"
#include "tests/support/FakeEngineHost.h"
#include "tests/support/FakeShellServices.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QLabel>
#include <QToolButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>

#include <cstdlib>
#include <new>

namespace {

// Every case starts from the default language file loaded, the stored "Preview" settings group
// removed and a print job begun, and ends with the preview window unloaded and the language freed;
// the two fakes live as members for the whole case.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = kDefaultLanguageFile;
        // A fatal failure here keeps the case body from running, so no case runs without its
        // texts.
        ASSERT_EQ(LoadLanguageDll(name), 1);
        // Every case starts as a first run: nothing stored for the preview.
        QSettings(QString::fromStdString(JoinPath(ConfigDir(), "settings.ini")), QSettings::IniFormat).remove("Preview");
        // Each case writes its pages into a job begun for it, so WritePages and the spool calls
        // have somewhere to go.
        BeginPrintJob();
    }
    void TearDown() override
    {
        // Unloading here makes the next case build a new window, which reads the settings again.
        UnloadPrintPrev();
        FreeLanguageDll();
    }
    // Each page gets a header naming "Sheet n", a box with corners at 2,4 and 10,8 cm in colour
    // 255 (read back as red in ThePageIsDrawnToScale) and a two-line footer.
    static void WritePages(int pages)
    {
        for (int n = 1; n <= pages; ++n) {
            PrintPageHeader(QString("Sheet %1").arg(n), "Dive plan", "DOLV");
            PrintFilledBox(2, 4, 10, 8, 255);
            EndPrintPageSimple("first line", "second line");
        }
    }
    FakeEngineHost host;
    FakeShellServices shell;
};

TEST_F(Preview, ZoomStepsStopAtTheirEnds)
{
    SaveSetting("Preview", "ZoomFactor", "0.95");
    PrintPrev *p = PrintPrevWindow();
    EXPECT_FLOAT_EQ(p->ZoomFactor(), 0.95f);
    // Zoom in divides by 0.9: 0.95 / 0.9 is about 1.056; the second press changes nothing, so no
    // step goes beyond that value from here.
    p->Cmd_Click(1);
    EXPECT_NEAR(p->ZoomFactor(), 0.95 / 0.9, 1e-5); // about 1.056
    p->Cmd_Click(1);
    EXPECT_NEAR(p->ZoomFactor(), 0.95 / 0.9, 1e-5);
    UnloadPrintPrev();

    SaveSetting("Preview", "ZoomFactor", "0.11");
    p = PrintPrevWindow();
    // Zoom out multiplies by 0.9: 0.11 x 0.9 = 0.099; the next press, which would give 0.0891, is
    // not taken, and gPreviewScale follows the same value.
    p->Cmd_Click(2);
    EXPECT_NEAR(p->ZoomFactor(), 0.099, 1e-6);
    p->Cmd_Click(2);
    EXPECT_NEAR(p->ZoomFactor(), 0.099, 1e-6);
    EXPECT_NEAR(gPreviewScale, 0.099, 1e-6);
}

TEST_F(Preview, AFirstRunFillsTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    PrintPrev *p = PrintPrevWindow();
    // With nothing stored, the zoom also starts at 0.65 on page 1.
    EXPECT_EQ(p->size(), QSize(screen.width() - 20, screen.height() - 100)); // less 300 and 1500 twips
    EXPECT_FLOAT_EQ(p->ZoomFactor(), 0.65f);
    EXPECT_EQ(p->getPageNr(), "1");
    EXPECT_EQ(p->Cmd[1]->toolTip(), "Zoom in");
    EXPECT_EQ(p->Cmd[10]->text(), "Close");
}

TEST_F(Preview, ScrollBarsAppearOnlyForAPageLargerThanTheView)
{
    WritePages(1);
    // At 0.2 the page fits inside a 900 x 700 window.
    SaveSetting("Preview", "ZoomFactor", "0.2");
    ShowPrintPreview("Report");
    PrintPrev *p = LoadedPrintPrev();
    p->resize(900, 700);
    QCoreApplication::processEvents();
    // A small page stands in the middle of the view, without bars.
    EXPECT_FALSE(p->HScroll1->isVisible());
    EXPECT_FALSE(p->VScroll1->isVisible());
    const QRect view = p->Picture1->rect();
    EXPECT_NEAR(p->Prv->geometry().center().x(), view.center().x(), 1);
    EXPECT_NEAR(p->Prv->geometry().center().y(), view.center().y(), 1);

    // A large page: both bars, each short of the other, reaching the page's far corner.
    for (int i = 0; i < 8; ++i)
        p->Cmd_Click(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(p->HScroll1->isVisible());
    ASSERT_TRUE(p->VScroll1->isVisible());
    // Each bar is shortened by the other's thickness, so the two never overlap in the corner.
    EXPECT_EQ(p->HScroll1->width(), view.width() - p->VScroll1->width());
    EXPECT_EQ(p->VScroll1->height(), view.height() - p->HScroll1->height());
    EXPECT_EQ(p->Prv->pos(), QPoint(0, 0));
    // At both maxima the page's right and bottom edges stay inside the view less the bars, so the
    // far corner can be reached.
    p->HScroll1->setValue(p->HScroll1->maximum());
    p->VScroll1->setValue(p->VScroll1->maximum());
    EXPECT_LE(p->Prv->geometry().right(), view.width() - p->VScroll1->width());
    EXPECT_LE(p->Prv->geometry().bottom(), view.height() - p->HScroll1->height());
}

TEST_F(Preview, AStoredZoomOutsideItsRangeStartsAt065)
{
    // Too large, zero, negative and not a number all fall back to 0.65; each window is unloaded so
    // the next one reads the setting again.
    for (const char *stored : {"2", "0", "-1", "none"}) {
        SaveSetting("Preview", "ZoomFactor", stored);
        EXPECT_FLOAT_EQ(PrintPrevWindow()->ZoomFactor(), 0.65f) << stored;
        UnloadPrintPrev();
    }
    // A zoom written with a decimal comma still reads.
    SaveSetting("Preview", "ZoomFactor", "0,8");
    // The comma is taken as the decimal separator, giving 0.8.
    EXPECT_FLOAT_EQ(PrintPrevWindow()->ZoomFactor(), 0.8f);
}

TEST_F(Preview, SizeAndZoomAreWrittenOnClose)
{
    SaveSetting("Preview", "ZoomFactor", "0.65");
    PrintPrev *p = PrintPrevWindow();
    p->resize(700, 500);
    p->Cmd_Click(2); // 0.65 x 0.9 = 0.585
    // Cmd 10 is Close, and closing writes the zoom and size.
    p->Cmd_Click(10);
    // The zoom is stored with two decimals, 0.585 as "0.59"; the size is stored in twips, 700 x 15
    // = 10500 and 500 x 15 = 7500.
    EXPECT_EQ(GetSetting("Preview", "ZoomFactor"), "0.59");
    EXPECT_EQ(GetSetting("Preview", "Width"), "10500");
    EXPECT_EQ(GetSetting("Preview", "Height"), "7500");
    UnloadPrintPrev();
    // A new window reads the twips back as 700 x 500 pixels.
    p = PrintPrevWindow();
    EXPECT_EQ(p->size(), QSize(700, 500));
    EXPECT_FLOAT_EQ(p->ZoomFactor(), 0.59f);
}

TEST_F(Preview, PagingFollowsTheLabel)
{
    WritePages(3);
    ShowPrintPreview("Tables");
    PrintPrev *p = LoadedPrintPrev();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Label2->text(), "Page 1 of 3");
    // The buttons go: 5 first, 6 previous, 7 next, 8 last.
    p->Cmd_Click(6); // previous on page 1: stays
    EXPECT_EQ(p->Label2->text(), "Page 1 of 3");
    p->Cmd_Click(7);
    EXPECT_EQ(p->Label2->text(), "Page 2 of 3");
    p->Cmd_Click(8);
    p->Cmd_Click(7); // next on the last page: stays
    EXPECT_EQ(p->Label2->text(), "Page 3 of 3");
    p->Cmd_Click(5);
    EXPECT_EQ(p->getPageNr(), "1");

    // The further page sizes (A5, A3 landscape, A4 portrait); Esc closes the window.
    const double zoom = p->ZoomFactor() / 15.0; // pixels per twip
    for (const auto &[set, w, h] : {std::tuple(&PrintPrev::SetA5, 8505.0, 11907.0),
                                    {&PrintPrev::SetA3Landscape, 23814.0, 16839.9},
                                    {&PrintPrev::SetA4Portrait2, 11907.0, 16839.9}}) {
        (p->*set)();
        EXPECT_NEAR(p->Prv->width(), w * zoom, 1);
        EXPECT_NEAR(p->Prv->height(), h * zoom, 1);
    }
    // A fault while a page is drawn is told with its place, not left as a half-drawn page.
    p->DrawPage = [](QImage &, int, double) { throw std::bad_alloc(); };
    TestHooks::msgBoxAnswers.push_back(vbOK);
    p->Cmd_Click(5);
    ASSERT_EQ(TestHooks::msgBoxes.size(), 1u);
    EXPECT_TRUE(TestHooks::msgBoxes[0].prompt.startsWith("Error #  7 was generated by PrintPreview.tempshow\r"));
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
}

// A page drawn on the surface: the red box where it stands on the page, at any zoom.
TEST_F(Preview, ThePageIsDrawnToScale)
{
    WritePages(1);
    ShowPrintPreview("Report");
    PrintPrev *p = LoadedPrintPrev();
    // Checked at 0.65 and again after one zoom in (about 0.722). At 0.65 a cm is 0.65 x 567 / 15,
    // about 24.6 pixels, and the page is 16839.9 x 0.65 / 15, about 729.7, rounded to 730 pixels
    // wide.
    for (int step = 0; step < 2; ++step) {
        const QImage &page = p->Prv->Image();
        const double pxPerCm = p->ZoomFactor() * 567 / 15;
        EXPECT_EQ(page.width(), qRound(p->ZoomFactor() * 16839.9 / 15));
        // The point at 6 cm, 6 cm lies inside the box from 2,4 to 10,8 cm; 11 cm is right of it.
        EXPECT_EQ(page.pixelColor(int(6 * pxPerCm), int(6 * pxPerCm)), QColor(Qt::red));
        EXPECT_EQ(page.pixelColor(int(11 * pxPerCm), int(6 * pxPerCm)), QColor(Qt::white));
        p->Cmd_Click(1);
    }
}

TEST_F(Preview, AMissingPicturePaintsNothing)
{
    QImage blue(20, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    NewPrintPage();
    PrintPicture(blue, 2, 2, 4, 4);
    EndPrintPageSimple("", "");
    NewPrintPage();
    // Page 2's picture line is written by hand with a path that does not exist; 1134 and 2268 are
    // the twips of 2 and 4 cm, as in page 1.
    for (const char *line : {"#img", "/no/such/picture.tmp", "1134", "1134", "2268", "2268"})
        AppendPrintLine(line);
    EndPrintPageSimple("", "");
    ShowPrintPreview("Report");

    QImage image(600, 420, QImage::Format_RGB32);
    // The scale makes the 600-pixel image one landscape page wide, so 4 cm is 2268 x 600 /
    // 16839.9, about 81 pixels.
    const double scale = 600 / 16839.9;
    RenderSpoolPage(image, 1, scale);
    EXPECT_EQ(image.pixelColor(int(4 * 567 * scale), int(4 * 567 * scale)), QColor(Qt::blue));
    // The same image is drawn again, so white here shows that each page is drawn over a cleared
    // image and the missing picture left it blank.
    RenderSpoolPage(image, 2, scale);
    EXPECT_EQ(image.pixelColor(int(4 * 567 * scale), int(4 * 567 * scale)), QColor(Qt::white));
    // A page that does not exist is blank.
    RenderSpoolPage(image, 3, scale);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
}

// For a person looking: DOLV_SHOTS=<folder> saves the preview at two zooms and a PDF.
TEST_F(Preview, ScreenshotsForALook)
{
    const char *folder = std::getenv("DOLV_SHOTS");
    // Only run when a folder is named, since it writes files for a person to look at.
    if (!folder)
        GTEST_SKIP() << "set DOLV_SHOTS to a folder to save the screenshots";
    PrintPageHeader("Dive 1", "Dive plan", "8.12.2026");
    PrintTextLeft(1.5f, 4, "Depth 45 m, bottom time 25 min", "Arial", 12, 0);
    PrintFilledBox(1.5f, 5, 12, 6.5f, 0);
    SetPrintForeColor(0xFFFFFF);
    PrintTextLeft(1.8f, 5.3f, "White on black", "Arial", 14, 1);
    SetPrintForeColor(0);
    PrintBoxOutline(1.5f, 7, 12, 7);
    // The picture placed is the preview's own Img pixmap.
    PrintPicture(PrintPrevWindow()->Img->pixmap().toImage(), 15, 4, 5.05f, 2);
    EndPrintPageFooter("Footer", "Text two", "Text three", "Right");
    NewPrintPage();
    PrintTextLeft(2, 2, "Second page", "Arial", 20, 1);
    EndPrintPageSimple("Red line one", "Red line two");
    ShowPrintPreview("DOLV preview");
    PrintPrev *p = LoadedPrintPrev();
    p->resize(1000, 700);
    QCoreApplication::processEvents();
    p->grab().save(QDir(folder).filePath("preview-065.png"));
    p->Cmd_Click(1);
    p->Cmd_Click(1);
    p->Cmd_Click(1);
    // Three zoom-ins, then next, so the second shot shows page 2 enlarged.
    p->Cmd_Click(7);
    QCoreApplication::processEvents();
    p->grab().save(QDir(folder).filePath("preview-zoom-page2.png"));
    const QString shot = QDir(folder).filePath("print-dialog.png");
    // Cmd 3 opens the print dialog modally; the handler lets it paint, grabs it and rejects it, so
    // nothing is printed from it.
    TestHooks::modalHandlers.push_back([shot](QDialog *d) {
        QCoreApplication::processEvents();
        d->grab().save(shot);
        d->reject();
    });
    p->Cmd_Click(3);
    Printer().setOutputFileName(QDir(folder).filePath("job.pdf"));
    PrintPages(1, 2);
    // The output file is cleared again so later prints do not land in the shots folder.
    Printer().setOutputFileName(QString());
}

} // namespace
