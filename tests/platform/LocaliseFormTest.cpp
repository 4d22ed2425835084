// Putting the language's texts into a window built with string IDs.

#include "engine/ResourceManager.h"
#include "platform/LocaliseForm.h"
#include "tests/support/FakeEngineHost.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Before each test the fixture writes a language file into a temporary install directory, mapping
// string IDs to texts. It then loads that file as the default language and frees it after the
// test.
class LocaliseFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        install.write("lang/DOLV_uk.lng", "0\tZero\n10\tWindow\n11\tLabel\n12\tButton\n13\tTip\n"
                                          "14\tFrame\n20\tFile\n21\tOpen\n22\tAlgorithm\n23\tZH-L16 B\n"
                                          "30\tTool one\n31\tTab one\n32\tTab tip\n999\tEnglish\n");
        std::string name = kDefaultLanguageFile;
        // The tests need a return of 1 from the load; without it every lookup below would fail.
        ASSERT_EQ(LoadLanguageDll(name), 1);
    }
    void TearDown() override { FreeLanguageDll(); }

    FakeEngineHost host;
    TempInstallDir install;
};

// Creates a child of parent with the given object name. It sets the text only for labels and
// buttons, the types that have setText, and stores a "Tag" property only when a tag is given. The
// default text "design" is what the tests check for when a widget is left alone.
template <typename T>
T *add(QWidget *parent, const char *name, const QVariant &tag = {}, const QString &text = "design")
{
    auto *w = new T(parent);
    w->setObjectName(name);
    if constexpr (std::is_base_of_v<QLabel, T> || std::is_base_of_v<QAbstractButton, T>)
        w->setText(text);
    if (tag.isValid())
        w->setProperty("Tag", tag);
    return w;
}

TEST_F(LocaliseFormTest, CaptionsLabelsButtonsAndToolTips)
{
    QWidget form;
    form.setWindowTitle("design");
    form.setProperty("Tag", "10");
    // The form's own Tag 10 sets its window title, and a label's Tag 11 sets its text.
    auto *label = add<QLabel>(&form, "label", "11");
    auto *emptyTag = add<QLabel>(&form, "emptyTag", "");
    // On a label the ID 0 is looked up ("Zero"), but on a button 0 leaves the design text.
    auto *zeroLabel = add<QLabel>(&form, "zeroLabel", "0");
    auto *textLabel = add<QLabel>(&form, "textLabel", "12 apples"); // a label needs a whole number
    auto *button = add<QPushButton>(&form, "button", "11.6 and more"); // others read the leading number
    button->setProperty("ToolTipText", "13");
    auto *zeroButton = add<QPushButton>(&form, "zeroButton", "0");
    // 40000 and 1e400 yield no string, so the design text stays.
    auto *hugeButton = add<QPushButton>(&form, "hugeButton", "40000");
    auto *beyondButton = add<QPushButton>(&form, "beyondButton", "1e400"); // beyond a Double
    auto *frame = new QGroupBox("design", &form);
    frame->setProperty("Tag", "14");
    // Widgets inside a group box are reached too, and the box's Tag sets its title.
    auto *inside = add<QLabel>(frame, "inside", "11");
    // A line edit has no caption, yet its ToolTipText is still looked up.
    auto *edit = add<QLineEdit>(&form, "edit", "12"); // no caption to set
    edit->setProperty("ToolTipText", "13");

    LocaliseForm(&form);

    EXPECT_EQ(form.windowTitle(), "Window");
    EXPECT_EQ(label->text(), "Label");
    EXPECT_EQ(emptyTag->text(), "design");
    EXPECT_EQ(zeroLabel->text(), "Zero");
    EXPECT_EQ(textLabel->text(), "design");
    EXPECT_EQ(button->text(), "Button");
    EXPECT_EQ(button->toolTip(), "Tip");
    EXPECT_EQ(zeroButton->text(), "design");
    EXPECT_EQ(hugeButton->text(), "design");
    EXPECT_EQ(beyondButton->text(), "design");
    EXPECT_EQ(frame->title(), "Frame");
    EXPECT_EQ(inside->text(), "Label");
    EXPECT_EQ(edit->toolTip(), "Tip");

    // A label whose Tag names no string shows the missing-string form.
    label->setProperty("Tag", "77");
    LocaliseForm(&form);
    EXPECT_EQ(label->text(), "*StringID 77*");
}

// Menu titles and action texts are read as IDs themselves. Separators and texts that are not
// numbers are left alone. Toolbar actions take their tool tip from the ToolTipText property, and
// tabs take their text from the tab data and their tip from the tab tool tip.
TEST_F(LocaliseFormTest, MenusToolbarsAndTabs)
{
    QMainWindow form;
    QMenu *file = form.menuBar()->addMenu("20");
    QAction *open = file->addAction("21");
    QAction *sep = file->addSeparator();
    QMenu *algorithm = file->addMenu("22");
    QAction *b = algorithm->addAction("23");
    QAction *plain = file->addAction("Partial Pressure Mixer");
    QToolBar *bar = form.addToolBar("bar");
    QAction *tool = bar->addAction("t");
    tool->setProperty("ToolTipText", "30");
    QAction *fixed = bar->addAction("m");
    // SetToolTipText gives a text that is not an ID, so the pass leaves it as it is.
    SetToolTipText(fixed, "Partial Pressure Mixer");
    auto *tabs = new QTabBar(&form);
    tabs->addTab("design");
    tabs->setTabData(0, "31");
    tabs->setTabToolTip(0, "32");

    LocaliseForm(&form);

    EXPECT_EQ(file->title(), "File");
    EXPECT_EQ(open->text(), "Open");
    EXPECT_TRUE(sep->isSeparator());
    EXPECT_EQ(algorithm->title(), "Algorithm");
    EXPECT_EQ(b->text(), "ZH-L16 B");
    EXPECT_EQ(plain->text(), "Partial Pressure Mixer");
    EXPECT_EQ(tool->toolTip(), "Tool one");
    EXPECT_EQ(fixed->toolTip(), "Partial Pressure Mixer");
    EXPECT_EQ(tabs->tabText(0), "Tab one");
    EXPECT_EQ(tabs->tabToolTip(0), "Tab tip");

    // A second pass leaves texts that are no longer IDs alone: a tool tip changed by the
    // program after the first pass stays.
    SetToolTipText(tool, "changed");
    LocaliseForm(&form);
    EXPECT_EQ(tool->toolTip(), "changed");
    // "Open" is not a number any more, so the second pass keeps it.
    EXPECT_EQ(open->text(), "Open");
}

// A QDialog child is a window of its own. LocaliseForm does not descend into it and does not set
// its title from its Tag, so both keep their design values.
TEST_F(LocaliseFormTest, OwnedWindowsAreLeftToTheirOwnLoad)
{
    QWidget form;
    auto *owned = new QDialog(&form);
    owned->setProperty("Tag", "10");
    auto *ownedLabel = add<QLabel>(owned, "ownedLabel", "11");
    LocaliseForm(&form);
    EXPECT_EQ(ownedLabel->text(), "design");
    EXPECT_EQ(owned->windowTitle(), "");
}

} // namespace
