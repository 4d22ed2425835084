/*
 * Asks for a surface interval in hours and minutes and, when it is confirmed, starts the next dive
 * of a series after the active dive. CreateNextDive checks both fields, refuses a dive that
 * already has a next dive or has no computed plan, then fills a new profile slot from the last
 * dive: its template, names, the interval, CNS and OTU. It opens that slot in a new dive window
 * and links the two dives in both directions. A refusal shows a message and leaves the dialog
 * open; cancelling only rejects it.
 */
#include "shell/frmMultiLevel.h"

#include "engine/DOLVOptionModule.h"
#include "engine/EngineGlobals.h"
#include "engine/LibraryModule.h"
#include "engine/ResourceManager.h"
#include "engine/TemplateModule.h"
#include "engine/VBConversions.h"
#include "platform/LocaliseForm.h"
#include "platform/MsgBox.h"
#include "platform/ErrorModule.h"
#include "shell/MainModule.h"
#include "engine/ProfileReplay.h"
#include "shell/DiveWindows.h"
#include "shell/frmMain.h"
#include "shell/frmWaypointEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmMultiLevel::frmMultiLevel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMultiLevel"));
    // A dialog: a title and a close box, no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    tbHours = new QLineEdit(QStringLiteral("1"), Frame1);
    tbHours->setObjectName(QStringLiteral("tbHours"));
    tbMinutes = new QLineEdit(QStringLiteral("0"), Frame1);
    tbMinutes->setObjectName(QStringLiteral("tbMinutes"));
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Enter confirms the interval and creates the dive.
    Command2->setDefault(true);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *fields = new QGridLayout(Frame1);
    fields->addWidget(tbHours, 0, 0);
    fields->addWidget(Label1, 0, 1);
    fields->addWidget(tbMinutes, 1, 0);
    fields->addWidget(Label2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &frmMultiLevel::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMultiLevel::Command1_Click);

    // The texts set after this call are the ones the dialog shows.
    LocaliseForm(this);
    setWindowTitle(GetLangStringQ(3080));
    Frame1->setTitle(GetLangStringQ(3080));
    Label1->setText(GetLangStringQ(3081));
    Label2->setText(GetLangStringQ(3082));
    Command2->setText(GetLangStringQ(1610));
    Command1->setText(GetLangStringQ(1609));
    KeepTitleWhole(this);
}

void frmMultiLevel::Command1_Click()
{
    reject();
}

void frmMultiLevel::Command2_Click()
{
    bool created = false;
    // If the lambda throws, `created` stays false, so the dialog stays open, as it does after a
    // refusal.
    RunGuarded("frmMultiLevel.Command2_Click", [this, &created] { created = CreateNextDive(); });
    if (created)
        accept();
}

// Returns false so a check can end CreateNextDive with `return refuse(...)`, which keeps the
// dialog open.
bool frmMultiLevel::refuse(const QString &text)
{
    MsgBox(text, vbCritical + vbOKOnly);
    return false;
}

bool frmMultiLevel::CreateNextDive()
{
    // The fields are read as typed under the user's separators; a text that is no number
    // at all, or a negative interval, would start the dive at a meaningless time.
    const std::string hoursText = tbHours->text().toStdString();
    const std::string minutesText = tbMinutes->text().toStdString();
    if (!IsLocaleNumber(hoursText))
        return refuse(GetLangStringQ(3085));
    // Fractional hours are accepted: "1.5" with 15 minutes gives 105 minutes; 24 hours is still
    // allowed, 24.5 is not.
    const float hours = LocaleVal(hoursText);
    if (hours > 24)
        return refuse(GetLangStringQ(3027));
    if (hours < 0)
        return refuse(GetLangStringQ(3086));
    if (!IsLocaleNumber(minutesText))
        return refuse(GetLangStringQ(3085));
    const float minutes = LocaleVal(minutesText);
    if (minutes < 0 || minutes > 59)
        return refuse(GetLangStringQ(3028));

    frmWaypointEditor *previous = ActiveEditor();
    // With no active dive window it returns true: the dialog closes and no dive is created.
    if (!previous)
        return true;
    // The next dive follows the last dive of a series, once that dive is computed: its
    // end-of-dive tissues are what the next dive starts from.
    const int16_t prev = DiveNumber(previous);
    const Dive *last = FindDive(prev);
    if (!last)
        return true;
    // A dive already followed by another cannot start a second next dive.
    if (last->NextProfile() != -1)
        return refuse(GetLangStringQ(3087));
    if (!HoldsComputedPlan(prev))
        return refuse(GetLangStringQ(3088));

    // For example 2 hours and 15 minutes give 135 minutes.
    const float surfTime = static_cast<float>(60.0 * hours + minutes);
    // The CNS recovers at the surface; the pulmonary dose (OTU) is carried on unchanged.
    const float carriedCNS = CNSAfterSurfaceInterval(last->Record().CNS, surfTime);
    const float carriedOTU = last->Record().OTU;

    // The new slot's record takes the template and names of the last dive, with the interval, CNS
    // and OTU computed above; its PrevProfile points back to the last dive.
    const int16_t slot = AllocProfileSlot();
    const SettingsRecord &before = last->Record();
    SettingsRecord &r = RecordOf(slot, "frmMultiLevel");
    r.ProfileChanged = false;
    r.PrevProfile = prev;
    CopyTemplate(before.Template, r.Template);
    r.TemplateName = before.Template.Templatename;
    r.ProfileName = before.ProfileName;
    r.SurfTime = surfTime;
    r.CNS = carriedCNS;
    r.OTU = carriedOTU;

    std::shared_ptr<Dive> dive = OpenDive(slot);
    // Numbers the dives of a series one after the other; the number goes into the new window's
    // caption with the interval.
    dive->SurfProfileNumber = static_cast<int16_t>(last->SurfProfileNumber + 1);
    frmWaypointEditor *editor = OpenDiveWindow(
        dive, DiveCaption(r.ProfileName + GetLangString(3013) + std::to_string(dive->SurfProfileNumber), r.TemplateName,
                          "]", GetLangString(3029) + FormatHoursMinutes(r.SurfTime)));
    // The new dive has no next dive, and the previous window now points to the new slot.
    editor->setPrevNext(prev, -1);
    previous->setNext(slot);
    return true;
}
