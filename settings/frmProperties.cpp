/*
 * Shows the settings of one dive, or of the default template 0 when the given dive has no record,
 * as eight group-box pages that stand at one spot beside a list. Picking a list entry hides every
 * page and shows the chosen one. The constructor builds the pages, the list, the buttons and the
 * grid editors, connects the reactions, and only then loads the settings and sizes the window.
 * ProfileIndex, the loaded_ snapshot and the ownChange_ flag link OK and the custom blend button
 * to followSettings, which closes the dialog when another window changes what the pages show.
 * closeForDive closes it when its dive's window closes.
 */
#include "settings/frmProperties.h"

#include "engine/DiveModel.h"
#include "platform/ErrorModule.h"
#include "platform/FlexGrid.h"
#include "platform/LocaliseForm.h"
#include "platform/MakeWidget.h"
#include "platform/MsgBox.h"
#include "platform/ShellServices.h"
#include "platform/Twips.h"
#include "settings/PropertiesImageList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's size and where the pages stand, in twips.
constexpr int kWindowWidth = 7200;
constexpr int kWindowHeight = 4400;
// The left edge of every page; the page list and its caption fill the room to the left of it.
constexpr int kPageLeft = 2000;
// The top of every page; Label23 sits in the strip above it.
constexpr int kPageTop = 360;
// The gap around the pages and between the buttons. It is counted twice in the height: once below
// the pages and once below the buttons.
constexpr int kMargin = 120;

// A number box: wide enough for a value like 1000.000.
QLineEdit *numberBox(QWidget *parent, const char *name)
{
    // The width is measured in the box's own font, plus 12 pixels, so a larger font widens the box
    // with it.
    auto *box = MakeWidget<QLineEdit>(parent, name);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000.000")) + 12);
    return box;
}

// The size is fixed from twips and horizontal scrolling is off, so a grid's columns must fit its
// width.
FlexGrid *grid(QWidget *parent, const char *name, int widthTwips, int heightTwips)
{
    auto *g = MakeWidget<FlexGrid>(parent, name);
    g->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

// A caption, its box and the unit beside it, as one row of a page's grid layout.
void addRow(QGridLayout *layout, QLabel *caption, QLineEdit *box, QLabel *unit = nullptr)
{
    // Each call appends a new row below those already used. A null caption leaves column 0 of that
    // row empty, as the altitude page does.
    const int row = layout->rowCount();
    if (caption)
        layout->addWidget(caption, row, 0);
    layout->addWidget(box, row, 1);
    if (unit)
        layout->addWidget(unit, row, 2);
}

// Column 3 takes all the spare width, so caption, box and unit stay packed at the left.
QGridLayout *formLayout(QGroupBox *frame)
{
    auto *layout = new QGridLayout(frame);
    layout->setColumnStretch(3, 1);
    return layout;
}

} // namespace

// The widgets must exist before connectReactions, because its connections and field checks take
// their pointers.
frmProperties::frmProperties(int16_t diveNumber, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProperties"));
    createPages();
    createPageList();
    cbOK = MakeWidget<QPushButton>(this, "cbOK");
    cbOK->setDefault(true);
    cbCancel = MakeWidget<QPushButton>(this, "cbCancel");
    cbDefault = MakeWidget<QPushButton>(this, "cbDefault");
    createGridEditors();
    connectReactions();

    // The load: the dive the dialog edits is the one given, kept for its life.
    LocaliseForm(this);
    // A dive number with no record falls back to 0, so the dialog edits the default template
    // instead.
    ProfileIndex = diveNumber;
    if (!FindRecord(ProfileIndex))
        ProfileIndex = 0;
    LoadSettings(ProfileIndex);
    // The window title is the template's name; followSettings also falls back to it.
    setWindowTitle(QString::fromStdString(record().Templatename));
    // All pages are hidden and the rate page is shown, which matches row 0 selected below.
    CloseAllFrames();
    Label23->setText(GetLangStringQ(5003));
    // The array length is PropertiesImageList::Count, and the eight strings 3034 to 3041 must stay
    // in the order of pages().
    const QString entries[PropertiesImageList::Count] = {
        GetLangStringQ(3034), GetLangStringQ(3035), GetLangStringQ(3036), GetLangStringQ(3037),
        GetLangStringQ(3038), GetLangStringQ(3039), GetLangStringQ(3040), GetLangStringQ(3041)};
    for (int i = 0; i < PropertiesImageList::Count; ++i) {
        auto *entry = new QListWidgetItem(PropertiesImageList::image(i + 1), entries[i], ListView1);
        // The 1-based number stored here is what ListView1_Click switches on; image i + 1 uses the
        // same numbering.
        entry->setData(Qt::UserRole, i + 1);
    }
    ShowRateFrame();
    {
        // The blocker keeps setCurrentRow from firing currentRowChanged. Without it,
        // ListView1_Click would hide and show the pages again during the load.
        const QSignalBlocker quiet(ListView1);
        ListView1->setCurrentRow(0);
    }
    // This runs last, after LocaliseForm and the load have put the texts in, because every size
    // here depends on them.
    placePages();
}

TemplateRec &frmProperties::record() const
{
    // The record is looked up on every call and is never kept, so callers see the current stored
    // settings.
    return RecordOf(ProfileIndex, "frmProperties.record").Template;
}

// ListView1_Click's numbers 1 to 8 name these pages in this order.
QList<QGroupBox *> frmProperties::pages() const
{
    // In the order the page list names them.
    return {Frame13, Frame15, Frame2, Frame4, Frame1, Frame8, Frame14, Frame9};
}

void frmProperties::createPages()
{
    createRatesPage();
    createDecoPage();
    createUnitsPage();
    createGasesPage();
    createAltitudePage();
    createRebreatherPage();
    createGasSettingsPage();
    createWarningsPage();
}

void frmProperties::createRatesPage()
{
    Frame13 = MakeWidget<QGroupBox>(this, "Frame13");
    auto *layout = new QHBoxLayout(Frame13);
    Frame6 = MakeWidget<QGroupBox>(Frame13, "Frame6");
    fgAscend = grid(Frame6, "fgAscend", 3150, 2400);
    auto *ascent = new QVBoxLayout(Frame6);
    ascent->addWidget(fgAscend);
    ascent->addStretch();
    Frame7 = MakeWidget<QGroupBox>(Frame13, "Frame7");
    fgDescend = grid(Frame7, "fgDescend", 3150, 2400);
    auto *descent = new QVBoxLayout(Frame7);
    descent->addWidget(fgDescend);
    descent->addStretch();
    layout->addWidget(Frame6);
    layout->addWidget(Frame7);
}

void frmProperties::createDecoPage()
{
    Frame15 = MakeWidget<QGroupBox>(this, "Frame15");
    auto *page = new QGridLayout(Frame15);

    Frame5 = MakeWidget<QGroupBox>(Frame15, "Frame5");
    auto *steps = formLayout(Frame5);
    Label7 = MakeWidget<QLabel>(Frame5, "Label7");
    tbStepSize = numberBox(Frame5, "tbStepSize");
    Label15 = MakeWidget<QLabel>(Frame5, "Label15");
    tbLastStop = numberBox(Frame5, "tbLastStop");
    addRow(steps, Label7, tbStepSize);
    addRow(steps, Label15, tbLastStop);

    Frame16 = MakeWidget<QGroupBox>(Frame15, "Frame16");
    auto *phase = formLayout(Frame16);
    Label20 = MakeWidget<QLabel>(Frame16, "Label20");
    Text7 = numberBox(Frame16, "Text7");
    Label21 = MakeWidget<QLabel>(Frame16, "Label21");
    Text8 = numberBox(Frame16, "Text8");
    Label22 = MakeWidget<QLabel>(Frame16, "Label22");
    addRow(phase, Label20, Text7);
    addRow(phase, Label21, Text8, Label22);

    Frame3 = MakeWidget<QGroupBox>(Frame15, "Frame3");
    auto *gases = new QVBoxLayout(Frame3);
    fgGasChange = grid(Frame3, "fgGasChange", 2400, 1500);
    cbAutoDecoGas = MakeWidget<QCheckBox>(Frame3, "cbAutoDecoGas");
    gases->addWidget(fgGasChange);
    gases->addWidget(cbAutoDecoGas);
    gases->addStretch();

    page->addWidget(Frame5, 0, 0);
    page->addWidget(Frame16, 1, 0);
    // The gas change frame spans both rows on the right. The stretch on row 2 keeps the two left
    // frames at the top.
    page->addWidget(Frame3, 0, 1, 2, 1);
    page->setRowStretch(2, 1);
}

void frmProperties::createUnitsPage()
{
    Frame2 = MakeWidget<QGroupBox>(this, "Frame2");
    auto *layout = new QVBoxLayout(Frame2);
    // Index 1 is added first, so it stands above index 0. Option1_Click receives the same index.
    Option1[1] = MakeWidget<QRadioButton>(Frame2, "Option1_1");
    Option1[0] = MakeWidget<QRadioButton>(Frame2, "Option1_0");
    Option1[1]->setChecked(true); // the design's choice: metric
    layout->addWidget(Option1[1]);
    layout->addWidget(Option1[0]);
    layout->addStretch();
}

void frmProperties::createGasesPage()
{
    Frame4 = MakeWidget<QGroupBox>(this, "Frame4");
    auto *layout = new QVBoxLayout(Frame4);
    FgGas = grid(Frame4, "FgGas", 4980, 2250);
    // Four columns with a vertical scroll bar always shown, so the column widths do not shift as
    // gases are added.
    FgGas->SetCols(4);
    FgGas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(FgGas);
    auto *buttons = new QHBoxLayout;
    Command1 = MakeWidget<QPushButton>(Frame4, "Command1");
    cbCustomBlend = MakeWidget<QPushButton>(Frame4, "cbCustomBlend");
    buttons->addWidget(cbCustomBlend);
    buttons->addWidget(Command1);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
}

void frmProperties::createAltitudePage()
{
    Frame1 = MakeWidget<QGroupBox>(this, "Frame1");
    auto *page = new QVBoxLayout(Frame1);

    Frame12 = MakeWidget<QGroupBox>(Frame1, "Frame12");
    auto *start = formLayout(Frame12);
    Text2 = numberBox(Frame12, "Text2");
    Label11 = MakeWidget<QLabel>(Frame12, "Label11");
    Text4 = numberBox(Frame12, "Text4");
    Label16 = MakeWidget<QLabel>(Frame12, "Label16");
    // No caption: the unit label beside the box carries its meaning.
    addRow(start, nullptr, Text2, Label11);
    addRow(start, nullptr, Text4, Label16);
    Check1 = MakeWidget<QCheckBox>(Frame12, "Check1");
    // The check box and Label10 each take a full-width row of their own, between the box rows.
    start->addWidget(Check1, start->rowCount(), 0, 1, 4);
    Label10 = MakeWidget<QLabel>(Frame12, "Label10");
    start->addWidget(Label10, start->rowCount(), 0, 1, 4);
    Text1 = numberBox(Frame12, "Text1");
    Label12 = MakeWidget<QLabel>(Frame12, "Label12");
    addRow(start, nullptr, Text1, Label12);
    start->setColumnMinimumWidth(0, 0);

    Frame11 = MakeWidget<QGroupBox>(Frame1, "Frame11");
    auto *site = formLayout(Frame11);
    Text5 = numberBox(Frame11, "Text5");
    Label18 = MakeWidget<QLabel>(Frame11, "Label18");
    Label14 = MakeWidget<QLabel>(Frame11, "Label14");
    Text3 = numberBox(Frame11, "Text3");
    Label13 = MakeWidget<QLabel>(Frame11, "Label13");
    addRow(site, nullptr, Text5, Label18);
    addRow(site, Label14, Text3, Label13);

    page->addWidget(Frame12);
    page->addWidget(Frame11);
    page->addStretch();
}

void frmProperties::createRebreatherPage()
{
    Frame8 = MakeWidget<QGroupBox>(this, "Frame8");
    auto *layout = formLayout(Frame8);
    Label1 = MakeWidget<QLabel>(Frame8, "Label1");
    SetPoint = numberBox(Frame8, "SetPoint");
    lBarAta = MakeWidget<QLabel>(Frame8, "lBarAta");
    Label19 = MakeWidget<QLabel>(Frame8, "Label19");
    Text6 = numberBox(Frame8, "Text6");
    Label17 = MakeWidget<QLabel>(Frame8, "Label17");
    Check2 = MakeWidget<QCheckBox>(Frame8, "Check2");
    addRow(layout, Label1, SetPoint, lBarAta);
    addRow(layout, Label19, Text6, Label17);
    // Check2 spans all four columns. The stretch on a new empty row below pushes the rows to the
    // top.
    layout->addWidget(Check2, layout->rowCount(), 0, 1, 4);
    layout->setRowStretch(layout->rowCount(), 1);
}

void frmProperties::createGasSettingsPage()
{
    Frame14 = MakeWidget<QGroupBox>(this, "Frame14");
    auto *page = new QVBoxLayout(Frame14);

    Frame17 = MakeWidget<QGroupBox>(Frame14, "Frame17");
    auto *limits = formLayout(Frame17);
    Label3 = MakeWidget<QLabel>(Frame17, "Label3");
    tbMinPPO = numberBox(Frame17, "tbMinPPO");
    Label5 = MakeWidget<QLabel>(Frame17, "Label5");
    Label4 = MakeWidget<QLabel>(Frame17, "Label4");
    tbMaxPPO = numberBox(Frame17, "tbMaxPPO");
    Label6 = MakeWidget<QLabel>(Frame17, "Label6");
    addRow(limits, Label3, tbMinPPO, Label5);
    addRow(limits, Label4, tbMaxPPO, Label6);

    Frame19 = MakeWidget<QGroupBox>(Frame14, "Frame19");
    auto *narcosis = formLayout(Frame19);
    cbONarcotic = MakeWidget<QCheckBox>(Frame19, "cbONarcotic");
    narcosis->addWidget(cbONarcotic, 0, 0, 1, 4);
    Label8 = MakeWidget<QLabel>(Frame19, "Label8");
    tbMaximalEND = numberBox(Frame19, "tbMaximalEND");
    Label9 = MakeWidget<QLabel>(Frame19, "Label9");
    addRow(narcosis, Label8, tbMaximalEND, Label9);

    Frame18 = MakeWidget<QGroupBox>(Frame14, "Frame18");
    auto *rmv = formLayout(Frame18);
    lbRMV = MakeWidget<QLabel>(Frame18, "lbRMV");
    tbRMV = numberBox(Frame18, "tbRMV");
    Label2 = MakeWidget<QLabel>(Frame18, "Label2");
    addRow(rmv, lbRMV, tbRMV, Label2);

    // The three frames' captions line up.
    for (QGroupBox *frame : {Frame17, Frame19, Frame18}) {
        // The cast holds because formLayout built each of these frames' layouts as a QGridLayout.
        auto *l = static_cast<QGridLayout *>(frame->layout());
        l->setColumnMinimumWidth(0, 0);
        page->addWidget(frame);
    }
    page->addStretch();
}

void frmProperties::createWarningsPage()
{
    Frame9 = MakeWidget<QGroupBox>(this, "Frame9");
    auto *layout = new QVBoxLayout(Frame9);
    cbWarnPPOLow = MakeWidget<QCheckBox>(Frame9, "cbWarnPPOLow");
    cbWarnPPOHigh = MakeWidget<QCheckBox>(Frame9, "cbWarnPPOHigh");
    cbWarnMaxEND = MakeWidget<QCheckBox>(Frame9, "cbWarnMaxEND");
    layout->addWidget(cbWarnPPOLow);
    layout->addWidget(cbWarnPPOHigh);
    layout->addWidget(cbWarnMaxEND);
    layout->addStretch();
}

void frmProperties::createPageList()
{
    // Its text is set in the constructor from string 5003, after localisation.
    Label23 = MakeWidget<QLabel>(this, "Label23");
    ListView1 = MakeWidget<QListWidget>(this, "ListView1");
    ListView1->setViewMode(QListView::ListMode);
    ListView1->setIconSize(QSize(20, 20));
    ListView1->setSpacing(1);
    ListView1->setWordWrap(true);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The pages all stand at one place beside the page list, as large as the largest needs;
// the window is 7200 x 4400 twips unless the pages (in a longer language) need more.
void frmProperties::placePages()
{
    // Say twips convert at 15 per pixel: left 133, top 24, margin 8, minimum window 480 x 293.
    // With a largest page of 330 x 240 and buttons 23 high, width = max(480, 133+330+8) = 480 and
    // height = max(293, 24+240+16+23) = 303. The pages then become 339 x 240.
    QSize page(0, 0);
    for (QGroupBox *frame : pages()) {
        frame->adjustSize();
        page = page.expandedTo(frame->sizeHint());
    }
    const int left = TwipsToPixels(kPageLeft), top = TwipsToPixels(kPageTop), margin = TwipsToPixels(kMargin);
    const int buttonHeight = std::max({cbOK->sizeHint().height(), cbCancel->sizeHint().height(),
                                       cbDefault->sizeHint().height()});
    // The window is never smaller than 7200 x 4400 twips; it grows only when a page needs more
    // room.
    const int width = std::max(TwipsToPixels(kWindowWidth), left + page.width() + margin);
    const int height = std::max(TwipsToPixels(kWindowHeight), top + page.height() + 2 * margin + buttonHeight);
    page = QSize(width - left - margin, height - top - 2 * margin - buttonHeight);
    for (QGroupBox *frame : pages())
        frame->resize(page);

    // The list fills the room left of the pages.
    Label23->setGeometry(margin / 2, margin / 2, left - margin, top - margin / 2);
    ListView1->setGeometry(margin / 2, top, left - margin, page.height());

    const int buttonsTop = top + page.height() + margin;
    int x = width - margin;
    // Cancel goes first, at the far right, and OK goes to its left. Each is at least 1200 twips
    // wide, with a margin between them.
    for (QPushButton *b : {cbCancel, cbOK}) {
        const int w = std::max(b->sizeHint().width(), TwipsToPixels(1200));
        x -= w;
        b->setGeometry(x, buttonsTop, w, buttonHeight);
        x -= margin;
    }
    // cbDefault lines up with the pages' left edge, on the same row as OK and Cancel.
    cbDefault->setGeometry(left, buttonsTop, std::max(cbDefault->sizeHint().width(), TwipsToPixels(1200)),
                           buttonHeight);
    // A fixed size: the pages were placed by absolute geometry, so a resize would not move them.
    setFixedSize(width, height);
}

void frmProperties::connectReactions()
{
    // OK runs inside ownChange, so the SettingsChanged notice from its own store does not close
    // the dialog through followSettings.
    connect(cbOK, &QPushButton::clicked, this, [this] { ownChange([this] { cbOK_Click(); }); });
    connect(cbCancel, &QPushButton::clicked, this, &frmProperties::cbCancel_Click);
    connect(cbDefault, &QPushButton::clicked, this,
            [this] { RunGuarded("frmProperties.cbDefault_Click", [this] { cbDefault_Click(); }); });
    // A blend added here is stored at once, so this too runs inside ownChange, which takes a fresh
    // snapshot afterwards.
    connect(cbCustomBlend, &QPushButton::clicked, this,
            [this] {
                RunGuarded("frmProperties.cbCustomBlend_Click",
                           [this] { ownChange([this] { cbCustomBlend_Click(); }); });
            });
    connect(Command1, &QPushButton::clicked, this,
            [this] { RunGuarded("frmProperties.Command1_Click", [this] { Command1_Click(); }); });
    connect(ListView1, &QListWidget::currentRowChanged, this, &frmProperties::ListView1_Click);
    // toggled fires for both the button turned off and the one turned on; only the one turned on
    // acts.
    for (int index : {0, 1})
        connect(Option1[size_t(index)], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                RunGuarded("frmProperties.Option1_Click", [&] { Option1_Click(index); });
        });
    connect(Check1, &QCheckBox::toggled, this, &frmProperties::Check1_Click);
    connect(cbAutoDecoGas, &QCheckBox::toggled, this,
            [this] { RunGuarded("frmProperties.cbAutoDecoGas_Click", [this] { cbAutoDecoGas_Click(); }); });
    connect(Text7, &QLineEdit::textChanged, this,
            [this] { RunGuarded("frmProperties.Text7_Change", [this] { Text7_Change(); }); });
    // Automatic switch depths start from the dive site's surface pressure.
    connect(Text5, &QLineEdit::textChanged, this, [this] {
        RunGuarded("frmProperties.Text5_Change", [this] {
            if (cbAutoDecoGas->isChecked())
                changeAutoDecoGasFrame(Units == kUnitsMetric, false);
        });
    });

    const QString bar = QStringLiteral(" Bar"), ata = QStringLiteral(" Ata");
    const QString metres = QStringLiteral(" Meters"), feet = QStringLiteral(" Feet");
    const QString litres = QStringLiteral(" L/Min"), cuft = QStringLiteral(" CuFt");
    const QString minutes = QStringLiteral(" Minutes");
    // Each entry gives a box, two number strings, a string id and two unit suffixes, handed whole
    // to checkField. Text2 and Text5 share string 3053.
    const std::vector<FieldCheck> checks = {
        {tbStepSize, "3", "10", 3046, "", ""},
        {tbLastStop, "3", "10", 3047, "", ""},
        {tbRMV, "20", "0.6", 3049, litres, cuft},
        {Text8, "20", "0.6", 3049, litres, cuft},
        {tbMinPPO, "0.16", "0.16", 3050, bar, ata},
        {tbMaxPPO, "1.4", "1.4", 3051, bar, ata},
        {tbMaximalEND, "30", "100", 3052, metres, feet},
        {Text2, "1", "1", 3053, metres, feet},
        {Text5, "1", "1", 3053, metres, feet},
        {Text1, "1", "1", 3054, minutes, minutes},
        {SetPoint, "1.4", "1.4", 3055, bar, ata},
        {Text6, "1.4", "1.4", 3056, bar, ata},
    };
    for (const FieldCheck &check : checks)
        connect(check.box, &QLineEdit::editingFinished, &focusOutContext_, [this, check] { checkField(check); });
    connect(Text7, &QLineEdit::editingFinished, &focusOutContext_, [this] { Text7_LostFocus(); });

    // Both notices come from the one shared ShellNotices object and carry a dive number, which the
    // handlers compare with ProfileIndex.
    connect(&ShellNotices::Instance(), &ShellNotices::DiveClosed, this, &frmProperties::closeForDive);
    connect(&ShellNotices::Instance(), &ShellNotices::SettingsChanged, this, &frmProperties::followSettings);
}

// The dive's window closed: its slot may soon hold a new dive, which must not receive
// these settings. The default template stays editable whatever closes.
void frmProperties::closeForDive(int16_t profileNr)
{
    // The dialog closes without a message, and nothing it holds is stored.
    if (profileNr == ProfileIndex && ProfileIndex != 0)
        reject();
}

void frmProperties::ownChange(const std::function<void()> &change)
{
    // The rollback restores the previous flag even when change throws, and a nested call leaves
    // the flag true until the outer one ends.
    const QScopedValueRollback<bool> own(ownChange_, true);
    change();
    // The snapshot is retaken after this dialog's own store, so followSettings later compares
    // against what the dialog itself stored. If the record is gone, the old snapshot stays.
    if (FindRecord(ProfileIndex))
        loaded_ = ShownByDialog(record());
}

// Another window changed the dive's settings. The pages stand on what was stored when
// they were filled: an OK now would store them over that change, unseen. A change the
// pages do not show, or settings put back as they were after a fault, keeps the dialog.
void frmProperties::followSettings(int16_t profileNr)
{
    // A change to another dive, this dialog's own change, a hidden dialog or a missing record
    // leaves the dialog alone.
    if (profileNr != ProfileIndex || ownChange_ || !isVisible() || !FindRecord(ProfileIndex))
        return;
    // Only a change in what ShownByDialog extracts counts. Equal snapshots mean the pages still
    // show the stored settings.
    if (ShownByDialog(record()) == loaded_)
        return;
    // Without a caption for the dive, the message names the template from the window title.
    QString dive = Shell().DiveCaption(ProfileIndex);
    if (dive.isEmpty())
        dive = windowTitle();
    // The dialog is closed before the message box opens, so the message stands alone.
    reject();
    MsgBox(GetLangStringQ(7108).arg(dive), vbExclamation + vbOKOnly, GetLangStringQ(1600));
}

// Page choice.

void frmProperties::CloseAllFrames()
{
    // The same eight pages as pages(), listed in another order; all are hidden before one is
    // shown.
    for (QGroupBox *frame : {Frame15, Frame14, Frame4, Frame8, Frame13, Frame9, Frame2, Frame1})
        frame->hide();
}

void frmProperties::showPage(QGroupBox *frame)
{
    // Every page is moved to the same spot on each show; placePages has already given them all one
    // size.
    frame->move(TwipsToPixels(kPageLeft), TwipsToPixels(kPageTop));
    frame->show();
}

void frmProperties::ShowRateFrame() { showPage(Frame13); }
void frmProperties::ShowDecoFrame() { showPage(Frame15); }
void frmProperties::ShowUnitsFrame() { showPage(Frame2); }
void frmProperties::ShowGassesAvailFrame() { showPage(Frame4); }
void frmProperties::ShowAltitudeFrame() { showPage(Frame1); }
void frmProperties::ShowRebreatherFrame() { showPage(Frame8); }
void frmProperties::ShowGasSettings() { showPage(Frame14); }
void frmProperties::ShowWarningsFrame() { showPage(Frame9); }

void frmProperties::ListView1_Click()
{
    CloseAllFrames();
    const QListWidgetItem *entry = ListView1->currentItem();
    // No current item gives 0, which matches no case and leaves every page hidden.
    switch (entry ? entry->data(Qt::UserRole).toInt() : 0) {
    case 1: ShowRateFrame(); break;
    case 2: ShowDecoFrame(); break;
    case 3: ShowUnitsFrame(); break;
    case 4: ShowGassesAvailFrame(); break;
    case 5: ShowAltitudeFrame(); break;
    case 6: ShowRebreatherFrame(); break;
    case 7: ShowGasSettings(); break;
    case 8: ShowWarningsFrame(); break;
    default: break;
    }
}
