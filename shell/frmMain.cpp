#include "shell/frmMain.h"

#include "engine/DiveModel.h"
#include "engine/LibraryModule.h"
#include "engine/ResourceManager.h"
#include "engine/RuntimeError.h"
#include "engine/SettingsChange.h"
#include "engine/TemplateModule.h"
#include "engine/VBConversions.h"
#include "platform/LocaliseForm.h"
#include "platform/WindowSettings.h"
#include "platform/ErrorModule.h"
#include "platform/ShellServices.h"
#include "shell/DiveWindows.h"
#include "shell/MainModule.h"
#include "shell/frmWaypointEditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <vector>

namespace {

// Window placement is stored in twips, as the settings store has always held it.
constexpr int kTwipsPerPixel = 15;

QAction *menuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key = {})
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

QAction *separator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}

QMenu *menu(QWidget *parent, const char *name, const QString &caption)
{
    auto *m = new QMenu(caption, parent);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// One line of a menu: an item with its caption, key and command, or a separator (no
// caption); either is kept in the window's member of that name.
struct MenuEntry {
    QAction *frmMain::*Member;
    const char *Name;
    QString Caption;
    QKeySequence Key{};
    void (frmMain::*Command)() = nullptr;
};

// Fills the menu from its table, top to bottom, and connects each item to its command.
void fillMenu(frmMain *w, QMenu *m, std::initializer_list<MenuEntry> entries)
{
    for (const MenuEntry &e : entries) {
        QAction *a = e.Caption.isEmpty() ? separator(m, e.Name) : menuItem(m, e.Name, e.Caption, e.Key);
        w->*e.Member = a;
        if (e.Command)
            QObject::connect(a, &QAction::triggered, w, e.Command);
    }
}

void createFileMenu(frmMain *w)
{
    w->mnuFile = menu(w, "mnuFile", IdText(1000));
    fillMenu(w, w->mnuFile,
             {{&frmMain::mnuNewProfile, "mnuNewProfile", IdText(1001), Qt::CTRL | Qt::Key_N,
               &frmMain::mnuNewProfile_Click},
              {&frmMain::mnuOpen, "mnuOpen", IdText(1002), Qt::CTRL | Qt::Key_O, &frmMain::mnuOpen_Click},
              {&frmMain::mnuClose, "mnuClose", IdText(1003), Qt::CTRL | Qt::Key_W, &frmMain::mnuClose_Click},
              {&frmMain::mnuFileBar1, "mnuFileBar1", {}},
              {&frmMain::mnuLoadTemplate, "mnuLoadTemplate", IdText(1004), {}, &frmMain::mnuLoadTemplate_Click},
              {&frmMain::mnuSaveTemplate, "mnuSaveTemplate", IdText(1005), Qt::CTRL | Qt::Key_Y,
               &frmMain::mnuSaveTemplate_Click},
              {&frmMain::mnuFileBar2, "mnuFileBar2", {}},
              {&frmMain::mnuSaveProfile, "mnuSaveProfile", IdText(1006), Qt::CTRL | Qt::Key_S,
               &frmMain::mnuSaveProfile_Click},
              {&frmMain::mnuSaveProfileAs, "mnuSaveProfileAs", IdText(1007), Qt::CTRL | Qt::Key_L,
               &frmMain::mnuSaveProfileAs_Click},
              {&frmMain::mnuFuleBar3, "mnuFuleBar3", {}},
              {&frmMain::mnuTemplate, "mnuTemplate", IdText(1008), Qt::CTRL | Qt::Key_T, &frmMain::mnuTemplate_Click},
              {&frmMain::mnuFileBar4, "mnuFileBar4", {}},
              {&frmMain::mnuExit, "mnuExit", IdText(1011), Qt::CTRL | Qt::Key_Q, &frmMain::mnuExit_Click}});
    w->menuBar()->addMenu(w->mnuFile);
}

// The Plan menu with its algorithm submenu: B ticked; VPM and hybrid hidden and off until
// the command line shows them.
void createPlanMenu(frmMain *w)
{
    w->mnuDefault = menu(w, "mnuDefault", IdText(1020));
    w->mnuAlgorithm = menu(w->mnuDefault, "mnuAlgorithm", IdText(1021));
    w->mnuDefault->addMenu(w->mnuAlgorithm);
    fillMenu(w, w->mnuAlgorithm,
             {{&frmMain::mnuBulhmannB, "mnuBulhmannB", IdText(1022), {}, &frmMain::mnuBulhmannB_Click},
              {&frmMain::mnuBulhmannC, "mnuBulhmannC", IdText(1023), {}, &frmMain::mnuBulhmannC_Click},
              {&frmMain::mnualgsep, "mnualgsep", {}},
              {&frmMain::mnuVPM, "mnuVPM", IdText(1025), {}, &frmMain::mnuVPM_Click},
              {&frmMain::mnuHybrid, "mnuHybrid", IdText(1026), {}, &frmMain::mnuHybrid_Click}});
    for (QAction *a : {w->mnuBulhmannB, w->mnuBulhmannC, w->mnuVPM, w->mnuHybrid})
        a->setCheckable(true);
    w->mnuBulhmannB->setChecked(true);
    for (QAction *a : {w->mnualgsep, w->mnuVPM, w->mnuHybrid})
        a->setVisible(false);
    w->mnuVPM->setEnabled(false);
    w->mnuHybrid->setEnabled(false);
    fillMenu(w, w->mnuDefault,
             {{&frmMain::mnusep, "mnusep", {}},
              {&frmMain::mnuConservatism, "mnuConservatism", IdText(1024), Qt::CTRL | Qt::Key_R,
               &frmMain::mnuConservatism_Click},
              {&frmMain::mnuOC, "mnuOC", IdText(1107), Qt::Key_F4, &frmMain::mnuOC_Click},
              {&frmMain::mnuStartAscent, "mnuStartAscent", IdText(1105), Qt::Key_F8, &frmMain::mnuStartAscent_Click},
              {&frmMain::mnuspe10, "mnuspe10", {}},
              {&frmMain::mnuSurface, "mnuSurface", IdText(3029), Qt::CTRL | Qt::Key_G, &frmMain::mnuSurface_Click},
              {&frmMain::mnulangsep, "mnulangsep", {}},
              {&frmMain::mnuLanguages, "mnuLanguages", IdText(1038), {}, &frmMain::mnuLanguages_Click}});
    w->mnuSurface->setEnabled(false);
    w->menuBar()->addMenu(w->mnuDefault);
}

// Reports, Tools, Window and Help.
void createReportMenus(frmMain *w)
{
    w->mnuReport = menu(w, "mnuReport", IdText(1030));
    fillMenu(w, w->mnuReport,
             {{&frmMain::mnuDiveInformation, "mnuDiveInformation", IdText(1106), Qt::CTRL | Qt::Key_F,
               &frmMain::mnuDiveInformation_Click},
              {&frmMain::mnuGeneralReport, "mnuGeneralReport", IdText(1031), Qt::CTRL | Qt::Key_I,
               &frmMain::mnuGeneralReport_Click},
              {&frmMain::mnuBailoutReport, "mnuBailoutReport", IdText(1032), Qt::CTRL | Qt::Key_B,
               &frmMain::mnuBailoutReport_Click},
              {&frmMain::mnuGenerateTables, "mnuGenerateTables", IdText(1033), Qt::CTRL | Qt::Key_E,
               &frmMain::mnuGenerateTables_Click}});
    w->menuBar()->addMenu(w->mnuReport);

    w->mnuTools = menu(w, "mnuTools", IdText(1035));
    fillMenu(w, w->mnuTools,
             {{&frmMain::mnuMixer, "mnuMixer", IdText(6318), Qt::CTRL | Qt::Key_M, &frmMain::mnuMixer_Click}});
    w->menuBar()->addMenu(w->mnuTools);

    w->mnuWindow = menu(w, "mnuWindow", IdText(1040));
    fillMenu(w, w->mnuWindow,
             {{&frmMain::mnuWindowCascade, "mnuWindowCascade", IdText(1041), {}, &frmMain::mnuWindowCascade_Click},
              {&frmMain::mnuWindowTileHorizontal, "mnuWindowTileHorizontal", IdText(1042), Qt::Key_F6,
               &frmMain::mnuWindowTileHorizontal_Click},
              {&frmMain::mnuWindowTileVertical, "mnuWindowTileVertical", IdText(1043), Qt::SHIFT | Qt::Key_F6,
               &frmMain::mnuWindowTileVertical_Click},
              {&frmMain::mnuWindowArrangeIcons, "mnuWindowArrangeIcons", IdText(1044), {},
               &frmMain::mnuWindowArrangeIcons_Click}});
    w->menuBar()->addMenu(w->mnuWindow);

    w->mnuHelp = menu(w, "mnuHelp", IdText(1050));
    fillMenu(w, w->mnuHelp,
             {{&frmMain::mnuHelpContents, "mnuHelpContents", IdText(1051), {}, &frmMain::mnuHelpContents_Click},
              {&frmMain::mnuHelpSearch, "mnuHelpSearch", IdText(1052), {}, &frmMain::mnuHelpSearch_Click},
              {&frmMain::mmmabout1, "mmmabout1", {}},
              {&frmMain::mnuHelpAbout, "mnuHelpAbout", IdText(1053), {}, &frmMain::mnuHelpAbout_Click}});
    w->menuBar()->addMenu(w->mnuHelp);
}

// The pop-up menu of a dive window's right click (never in the menu bar), ending with the
// gradient-factor command, whose key also works anywhere in the main window.
void createPopupMenus(frmMain *w)
{
    w->mnuWaypoint = menu(w, "mnuWaypoint", QStringLiteral("popupmenu"));
    fillMenu(w, w->mnuWaypoint,
             {{&frmMain::mnucleardecopoints, "mnucleardecopoints", IdText(1054), {},
               &frmMain::mnucleardecopoints_Click},
              {&frmMain::popup1, "popup1", {}},
              {&frmMain::mnuclearlastwaypoint, "mnuclearlastwaypoint", IdText(1055), {},
               &frmMain::mnuclearlastwaypoint_Click},
              {&frmMain::mnuclearallwaypoints, "mnuclearallwaypoints", IdText(1056), {},
               &frmMain::mnuclearallwaypoints_Click}});
    w->mnucleardecopoints->setEnabled(false);

    w->mnutemp = menu(w, "mnutemp", QString());
    w->mnutemp->setEnabled(false);
    fillMenu(w, w->mnutemp,
             {{&frmMain::ShowConservatism, "ShowConservatism", IdText(1071), Qt::SHIFT | Qt::Key_F1,
               &frmMain::ShowConservatism_Click}});
    w->mnuWaypoint->addSeparator();
    w->mnuWaypoint->addAction(w->ShowConservatism);
    w->addAction(w->ShowConservatism);
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("DOLV"));
    setWindowIcon(imlIcons.image(ImageList::Dive));
    MdiArea_ = new QMdiArea(this);
    MdiArea_->setObjectName(QStringLiteral("MdiArea"));
    MdiArea_->setBackground(QColor(128, 128, 128));
    setCentralWidget(MdiArea_);
    connect(MdiArea_, &QMdiArea::subWindowActivated, this, &frmMain::subWindowActivated);
    gMainForm = this;

    createMenus();
    createToolBar();
    createStatusBar();
    LocaliseForm(this);
    restorePlacement();
    NewProfileWindow();
    IsOpenCircuit_ = true;
    SetStatusText(GetLangString(5005));
}

frmMain::~frmMain()
{
    // The MDI area outlives this body (QWidget's destructor deletes it) and activates
    // other sub-windows while its dive windows go: that must not reach a main window
    // that is already half destroyed.
    if (MdiArea_)
        disconnect(MdiArea_, nullptr, this, nullptr);
    if (gMainForm == this)
        gMainForm = nullptr;
    FreeLanguageDll();
}

void frmMain::createMenus()
{
    createFileMenu(this);
    createPlanMenu(this);
    createReportMenus(this);
    createPopupMenus(this);
}

void frmMain::createToolBar()
{
    tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(24, 24));
    tbToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    struct ButtonDesign {
        const char *key;
        QString toolTip; // a string ID, or a fixed text
        int image;
    };
    const ButtonDesign design[] = {
        {"New", IdText(1100), ImageList::New},
        {"Open", IdText(1101), ImageList::Open},
        {"Save", IdText(1102), ImageList::Save},
        {nullptr, QString(), 0},
        {"Conservatism", IdText(1104), ImageList::Conservatism},
        {"Ascent", IdText(1105), ImageList::Ascent},
        {"AscentInfo", IdText(1106), ImageList::AscentInfo},
        {nullptr, QString(), 0},
        {"OpenCircuit", IdText(1107), ImageList::OpenCircuit},
        {"Template", IdText(1111), ImageList::Template},
        {nullptr, QString(), 0},
        {"Report", IdText(1109), ImageList::Report},
        {"Bailout", IdText(1110), ImageList::Bailout},
        {"TableExpert", IdText(1112), ImageList::TableExpert},
        {nullptr, QString(), 0},
        {"Multilevel", IdText(6333), ImageList::Multilevel},
        {nullptr, QString(), 0},
        {"Mixer", QStringLiteral("Partial Pressure Mixer"), ImageList::Mixer},
    };
    for (const ButtonDesign &b : design) {
        if (!b.key) {
            buttons_ << tbToolBar->addSeparator();
            continue;
        }
        QAction *a = tbToolBar->addAction(imlIcons.image(b.image), QString());
        a->setObjectName(QLatin1String(b.key));
        a->setData(QLatin1String(b.key));
        SetToolTipText(a, b.toolTip);
        buttons_ << a;
    }
    connect(tbToolBar, &QToolBar::actionTriggered, this, &frmMain::tbToolBar_ButtonClick);
    // However small the stored placement, every button of the toolbar stays in sight.
    setMinimumWidth(tbToolBar->sizeHint().width() + 2 * tbToolBar->contentsMargins().left());
}

void frmMain::createStatusBar()
{
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setContentsMargins(4, 0, 4, 0);
    }
    panels_[0]->setProperty("Key", QStringLiteral("Status"));
    sbStatusBar->addWidget(panels_[0], 1);
    sbStatusBar->addPermanentWidget(panels_[1]);
    sbStatusBar->addPermanentWidget(panels_[2]);
    // The date and time panels keep showing the present moment.
    auto *clock = new QTimer(this);
    const auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        panels_[1]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        panels_[2]->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    tick();
}

void frmMain::restorePlacement()
{
    // No placement kept yet (the first start), or one that cannot be read: three quarters
    // of the primary screen, centred.
    const QList<QRect> screens = AvailableScreenAreas();
    const std::optional<QRect> kept = GetPlacement(QStringLiteral("Settings"), QStringLiteral("Main"));
    if (!kept) {
        const QRect screen = screens.isEmpty() ? QRect(0, 0, 1024, 768) : screens.first();
        const QSize first(screen.width() * 3 / 4, screen.height() * 3 / 4);
        resize(first);
        move(screen.center() - QPoint(first.width() / 2, first.height() / 2));
        return;
    }
    const QRect place = PlaceOnScreens(*kept, screens);
    move(place.topLeft());
    resize(place.size());
}

void frmMain::storePlacement()
{
    if (isMinimized())
        return;
    // The frame's corner and the size inside the frame: what move() and resize() take
    // back at the next start, so the window does not grow by its frame at every start.
    const QPoint corner = pos();
    const QSize inner = size();
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("MainLeft"), QString::number(corner.x() * kTwipsPerPixel));
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("MainTop"), QString::number(corner.y() * kTwipsPerPixel));
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("MainWidth"), QString::number(inner.width() * kTwipsPerPixel));
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("MainHeight"), QString::number(inner.height() * kTwipsPerPixel));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The first dive of each series asks to save the whole series while every dive of it
    // is still open. Every series is asked before any closes: a Cancel (or a save that
    // does not happen) keeps the whole program running with all its windows, also the
    // series answered "No" before it, whose plans would otherwise be lost.
    std::vector<QPointer<QMdiSubWindow>> firsts;
    for (QMdiSubWindow *sub : MdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        const Dive *dive = FindDive(DiveNumber(qobject_cast<frmWaypointEditor *>(sub->widget())));
        if (dive && dive->PrevProfile() == -1)
            firsts.emplace_back(sub);
    }
    for (const QPointer<QMdiSubWindow> &sub : firsts) {
        auto *editor = sub ? qobject_cast<frmWaypointEditor *>(sub->widget()) : nullptr;
        if (editor && !editor->AskToSaveSeries()) {
            event->ignore();
            return;
        }
    }
    // Then each first dive closes, with the rest of its series, asking no more.
    for (const QPointer<QMdiSubWindow> &sub : firsts) {
        if (!sub)
            continue;
        QPointer<frmWaypointEditor> editor = qobject_cast<frmWaypointEditor *>(sub->widget());
        if (editor)
            editor->SetSaveQuestionAnswered(true);
        const bool closed = sub->close();
        if (editor)
            editor->SetSaveQuestionAnswered(false);
        if (!closed) {
            event->ignore();
            return;
        }
    }
    MdiArea_->closeAllSubWindows();
    if (!MdiArea_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    storePlacement();
    event->accept();
    if (!ApplicationEnding())
        EndApplication();
}

frmWaypointEditor *frmMain::ActiveForm() const
{
    QMdiSubWindow *sub = MdiArea_->currentSubWindow();
    return sub ? qobject_cast<frmWaypointEditor *>(sub->widget()) : nullptr;
}

QMdiSubWindow *frmMain::AddDiveWindow(frmWaypointEditor *editor)
{
    QMdiSubWindow *sub = MdiArea_->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The window menu's Ctrl+W would take File > Close's key from the main window.
    for (QAction *a : sub->systemMenu()->actions())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_W))
            a->setShortcut(QKeySequence());
    // Before the main window is first shown its window area has no size yet: the
    // window's own size, less menu, toolbar and status bar, stands in for it.
    const QSize room = MdiArea_->isVisible() ? MdiArea_->viewport()->size() : size() - QSize(0, 110);
    sub->setGeometry(NewDiveWindowRect(room, int(MdiArea_->subWindowList().size()) - 1));
    sub->show();
    MdiArea_->setActiveSubWindow(sub);
    return sub;
}

// A new dive window takes three quarters of the window area, each one a step further
// down and to the right of the one before, starting again at the top left corner before
// it would leave the area: the whole window, title and borders, is always in view.
QRect NewDiveWindowRect(const QSize &area, int index)
{
    const int width = qMin(area.width(), qMax(kReadableDiveWindow.width(), area.width() * 3 / 4));
    const int height = qMin(area.height(), qMax(kReadableDiveWindow.height(), area.height() * 3 / 4));
    const int step = 24;
    const int fit = qMax(1, qMin((area.width() - width) / step, (area.height() - height) / step) + 1);
    const int k = qMax(0, index) % fit;
    return QRect(k * step, k * step, width, height);
}

QAction *frmMain::Buttons(int index) const
{
    return index >= 1 && index <= buttons_.size() ? buttons_[index - 1] : nullptr;
}

QAction *frmMain::Button(const QString &key) const
{
    for (QAction *a : buttons_)
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

QLabel *frmMain::Panels(int index) const
{
    return index >= 1 && index <= 3 ? panels_[index - 1] : nullptr;
}

void frmMain::SetOpenCircuit(bool isChanged)
{
    QAction *b = Buttons(9);
    b->setIcon(imlIcons.image(QStringLiteral("OpenCircuit")));
    SetToolTipText(b, GetLangStringQ(1107));
    mnuOC->setText(GetLangStringQ(1108));
    IsOpenCircuit_ = true;
    if (isChanged)
        ApplyToProfile();
}

void frmMain::SetConstPPO(bool isChanged)
{
    QAction *b = Buttons(9);
    b->setIcon(imlIcons.image(QStringLiteral("Rebreather")));
    SetToolTipText(b, GetLangStringQ(1108));
    mnuOC->setText(GetLangStringQ(1107));
    IsOpenCircuit_ = false;
    if (isChanged)
        ApplyToProfile();
}

void frmMain::ShowCircuitMode(bool openCircuit)
{
    if (openCircuit)
        SetOpenCircuit(false);
    else
        SetConstPPO(false);
}

void frmMain::ApplyToProfile()
{
    frmWaypointEditor *editor = ActiveForm();
    if (!editor)
        return;
    const int16_t n = DiveNumber(editor);
    const bool openCircuit = IsOpenCircuit_;
    SettingsChange change;
    change.Build = [openCircuit](TemplateRec &t) {
        t.OpenCircuit = openCircuit;
        t.Changed = true;
        return true;
    };
    // A fault while the dive is planned again, or a refusal, shows the mode it keeps.
    change.Undo = [this, n] { ShowCircuitMode(RecordOf(n, "frmMain.ApplyToProfile").Template.OpenCircuit); };
    if (ChangeSettings(n, change, "frmMain.ApplyToProfile") == SettingsOutcome::Refused)
        change.Undo();
}

void frmMain::EnableProfileCommands(bool AscentOn, bool InfoOn)
{
    Buttons(6)->setEnabled(AscentOn);
    mnuStartAscent->setEnabled(AscentOn);
    Buttons(7)->setEnabled(InfoOn);
    mnuDiveInformation->setEnabled(InfoOn);
}

void frmMain::ShowActiveDiveCommands()
{
    const frmWaypointEditor *editor = ActiveForm();
    const Dive *dive = editor ? &editor->dive() : nullptr;
    const int16_t state = dive ? dive->State : int16_t(EditorEmpty);
    EnableProfileCommands(state == EditorUserLegs, state != EditorEmpty);
    const bool computed = state == EditorComputed;
    Button(QStringLiteral("Multilevel"))->setEnabled(computed && dive->NextProfile() == -1);
    mnuSurface->setEnabled(computed && dive->NextProfile() == -1);
    mnucleardecopoints->setEnabled(computed);
}

void frmMain::NewProfileWindow()
{
    LocaliseForm(this);
    const int16_t n = AllocProfileSlot();
    const SettingsRecord &defaults = RecordOf(0, "frmMain.NewProfileWindow");
    SettingsRecord &dive = RecordOf(n, "frmMain.NewProfileWindow");
    dive.ProfileChanged = false;
    dive.PrevProfile = -1;
    CopyTemplate(defaults.Template, dive.Template);
    dive.TemplateName = defaults.Template.Templatename;
    dive.ProfileName = GetLangString(1060) + std::to_string(n);

    frmWaypointEditor *editor =
        OpenDiveWindow(OpenDive(n), DiveCaption(dive.ProfileName, defaults.TemplateName));
    editor->setPrevNext(-1, -1);
    ShowActiveDiveCommands();
}

void frmMain::subWindowActivated(QMdiSubWindow *window)
{
    if (auto *editor = window ? qobject_cast<frmWaypointEditor *>(window->widget()) : nullptr)
        RunGuarded("frmWaypointEditor.Form_Activate", [editor] { editor->Form_Activate(); });
    else
        ShowActiveDiveCommands(); // no dive in front: nothing to offer
}
