/*
 * Shows one spooled page at a chosen zoom inside a grey view, with a button bar for zoom, print,
 * printer set-up, paging and close. The size and zoom are restored from the "Preview" settings on
 * load and written back on close. Every redraw goes through MostraPagina: it resizes the surface
 * at the current zoom, centres it when it is smaller than the view, fits the scroll bars, and then
 * draws. Clicks reach Cmd_Click by button index. View resizes reach Form_Resize through the event
 * filter, but only after Form_Load has set loaded_.
 */
#include "print/PrintPrev.h"

#include "engine/ResourceManager.h"
#include "engine/VBConversions.h"
#include "platform/LocaliseForm.h"
#include "platform/ModalWindow.h"
#include "platform/Twips.h"
#include "platform/WindowSettings.h"
#include "print/Logo.h"
#include "print/PageSurface.h"
#include "print/PrintPreview.h"
#include "print/PrintPrint.h"
#include "print/SpoolInterpreter.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The page in twips: A4 landscape, 29.7 x 21 cm at 567 twips per cm.
constexpr double kPageWidthTwips = 16839.9;
constexpr double kPageHeightTwips = 11907;
// Also used when a saved zoom is out of range and when Form_Resize finds no usable zoom.
constexpr float kDefaultZoom = 0.65f;
// What the scroll bars give beyond the page, in twips.
constexpr double kHScrollMargin = 40;
// Converted to pixels and added to the scroll range, so the page can scroll a little past its far
// edge.
constexpr double kVScrollMargin = 70;

// The button pictures, drawn: magnifier with + or -, printer, printer with a gear
// tooth, and the arrows of paging.
QIcon ButtonIcon(int index)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    // With left true, the tip is at x and the base at x + 8, pointing left; otherwise the tip is
    // at x + 8, pointing right. So triangle(8, true) spans 8 to 16.
    const auto triangle = [&p](double x, bool left) {
        QPainterPath t;
        const double tip = left ? x : x + 8, base = left ? x + 8 : x;
        t.moveTo(tip, 12);
        t.lineTo(base, 5);
        t.lineTo(base, 19);
        t.closeSubpath();
        p.fillPath(t, QColor(30, 30, 30));
    };
    switch (index) {
    case 1:
    case 2:
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
        p.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
        if (index == 1)
            p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
        break;
    case 3:
    case 4:
        p.drawRect(QRectF(3, 9, 18, 9));
        p.drawRect(QRectF(7, 3, 10, 6));
        p.fillRect(QRectF(7, 15, 10, 6), Qt::white);
        p.drawRect(QRectF(7, 15, 10, 6));
        if (index == 4) {
            p.setBrush(QColor(30, 30, 30));
            p.drawEllipse(QPointF(18, 12), 2, 2);
        }
        break;
    case 5: p.drawLine(QPointF(5, 5), QPointF(5, 19)); triangle(7, true); triangle(14, true); break;
    case 6: triangle(8, true); break;
    case 7: triangle(8, false); break;
    case 8: triangle(3, false); triangle(10, false); p.drawLine(QPointF(19, 5), QPointF(19, 19)); break;
    // Button 10 never asks for an icon; any other index gets a blank transparent picture.
    default: break;
    }
    return QIcon(pm);
}

int Pixels(double twips)
{
    // Rounds to the nearest pixel rather than truncating, so a small zoom does not shrink every
    // size by almost a pixel.
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

} // namespace

PrintPrev::PrintPrev(QWidget *parent) : QWidget(parent, Qt::Window), DrawPage(RenderSpoolPage), Apre(this)
{
    setObjectName(QStringLiteral("PrintPrev"));
    setAttribute(Qt::WA_DeleteOnClose);

    bBar = new QWidget(this);
    bBar->setObjectName(QStringLiteral("bBar"));
    auto *bar = new QHBoxLayout(bBar);
    bar->setContentsMargins(4, 2, 4, 2);
    // Index 9 is never created, so Cmd[0] and Cmd[9] stay null. Button i takes tooltip text 2200 +
    // i, so button 3 gets 2203.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
        auto *button = new QToolButton(bBar);
        button->setObjectName(QStringLiteral("Cmd%1").arg(i));
        button->setProperty("ToolTipText", IdText(static_cast<int16_t>(2200 + i)));
        if (i == 10) {
            button->setProperty("Tag", IdText(2210));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            button->setIcon(ButtonIcon(i));
            button->setIconSize(QSize(24, 24));
        }
        button->setAutoRaise(true);
        // i is captured by value, so each button passes its own index.
        connect(button, &QToolButton::clicked, this, [this, i] { Cmd_Click(i); });
        Cmd[i] = button;
        bar->addWidget(button);
        // The spacings separate the zoom, print and paging groups.
        if (i == 2 || i == 4 || i == 8)
            bar->addSpacing(12);
        // The stretch after the page label pushes the close button to the far right.
        if (i == 8) {
            Label2 = new QLabel(bBar);
            Label2->setObjectName(QStringLiteral("Label2"));
            bar->addWidget(Label2);
            bar->addStretch(1);
        }
    }

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture1->setPalette(grey);
    // Resizes of the view come back through eventFilter to lay the page out again.
    Picture1->installEventFilter(this);
    Prv = new PageSurface(Picture1);
    Prv->setObjectName(QStringLiteral("Prv"));
    HScroll1 = new QScrollBar(Qt::Horizontal, Picture1);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, Picture1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // They stay hidden until SetHScroll or SetVScroll finds the page at least as large as the
    // view.
    HScroll1->hide();
    VScroll1->hide();
    connect(HScroll1, &QScrollBar::valueChanged, this, &PrintPrev::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &PrintPrev::VScroll1_Change);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setPixmap(QPixmap::fromImage(DolvLogo()));
    Img->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bBar);
    layout->addWidget(Picture1, 1);

    // Called last because it uses Label2, Prv and the scroll bars built above.
    Form_Load();
}

PrintPrev::~PrintPrev() = default;

void PrintPrev::Form_Load()
{
    LocaliseForm(this);

    // Without a primary screen, defaults are taken from 1024 x 768. The defaults are the screen in
    // twips less 300 wide and less 1500 high.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().size()
                                                          : QSize(1024, 768);
    QString width = GetSetting(QStringLiteral("Preview"), QStringLiteral("Width"),
                               QString::number((screen.width() * kTwipsPerPixel) - 300));
    QString height = GetSetting(QStringLiteral("Preview"), QStringLiteral("Height"),
                                QString::number((screen.height() * kTwipsPerPixel) - 1500));
    // The 200 x 150 floor keeps a zero or tiny saved size from giving an unusable window.
    resize(std::max(Pixels(ValDecimal(width)), 200), std::max(Pixels(ValDecimal(height)), 150));

    // A zoom that is no zoom (0, negative, not a number) or beyond 1.5 starts at 0.65.
    QString zoom = GetSetting(QStringLiteral("Preview"), QStringLiteral("ZoomFactor"), QStringLiteral("0.65"));
    zoom_ = ValDecimal(zoom);
    if (!(zoom_ > 0 && zoom_ <= 1.5f))
        zoom_ = kDefaultZoom;

    // loaded_ is set only at the end, so resizes during loading do not reach Form_Resize.
    SetA4Landscape();
    Prv->move(0, 0);
    pageNr_ = 1;
    UpdatePageLabel();
    loaded_ = true;
}

QSize PrintPrev::PageSizePixels() const
{
    // At zoom 0.65, A4 landscape is 0.65 x 16839.9 = about 10946 twips wide before conversion to
    // pixels.
    return {Pixels(zoom_ * pageWidth_), Pixels(zoom_ * pageHeight_)};
}

void PrintPrev::SetPageTwips(double width, double height)
{
    pageWidth_ = width;
    pageHeight_ = height;
    Prv->SetPageSize(PageSizePixels());
    // Publishes the zoom that the page was just sized with to the rest of the print code.
    gPreviewScale = zoom_;
}

void PrintPrev::SetA4()
{
    // Swaps the landscape constants: 11907 wide by 16839.9 high.
    SetPageTwips(kPageHeightTwips, kPageWidthTwips);
}

void PrintPrev::SetA4Landscape()
{
    SetPageTwips(kPageWidthTwips, kPageHeightTwips);
}

void PrintPrev::SetA5()
{
    SetPageTwips(8505, 11907); // 15 x 21 cm
}

void PrintPrev::SetA3Landscape()
{
    // A3's short side equals A4's long side, so the A4 width constant serves as its height.
    SetPageTwips(23814, kPageWidthTwips); // 42 x 29.7 cm
}

void PrintPrev::SetA4Portrait2()
{
    SetA4();
}

void PrintPrev::Form_Resize()
{
    if (isMinimized())
        return;
    if (zoom_ <= 0)
        zoom_ = kDefaultZoom;
    MostraPagina();
}

void PrintPrev::MostraPagina()
{
    // Each redraw resets the surface to A4 landscape, so a size set earlier through SetA4, SetA5
    // or the others does not last past it.
    SetA4Landscape();
    const QSize page = Prv->size();
    const QSize view = Picture1->size();
    // A page smaller than the view stands in its middle.
    const int offX = view.width() > page.width() ? (view.width() - page.width()) / 2 : 0;
    // Example: a view 800 wide with a page 600 wide gives offX = 100.
    const int offY = view.height() > page.height() ? (view.height() - page.height()) / 2 : 0;
    // Each bar resets its value to 0 with signals blocked, so the move below is not undone by a
    // change handler.
    SetHScroll();
    SetVScroll();
    Prv->move(offX, offY);
    // The offsets are passed negated, as how far the view lies from the page's origin.
    ShowPreviewPage(static_cast<float>(-offX), static_cast<float>(-offY));
}

void PrintPrev::SetHScroll()
{
    const QSize page = Prv->size();
    const QSize view = Picture1->size();
    // >= means a page exactly as wide as the view still gets a bar.
    const bool needed = page.width() >= view.width();
    const bool otherNeeded = page.height() >= view.height();
    if (!needed) {
        HScroll1->hide();
        return;
    }
    const int thickness = HScroll1->sizeHint().height();
    // The bar is shortened by the other bar's thickness, so the two do not overlap in the corner.
    const int other = otherNeeded ? VScroll1->sizeHint().width() : 0;
    HScroll1->setGeometry(0, view.height() - thickness, view.width() - other, thickness);
    // The other bar covers a strip of the view: the page can scroll past it too.
    const int range = page.width() - view.width() + other + Pixels(kHScrollMargin);
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setRange(0, std::max(range, 0));
    // The arrow step is a tenth of the range and the page step a third, each at least 1.
    HScroll1->setSingleStep(std::max(1, static_cast<int>(std::lround(range / 10.0))));
    HScroll1->setPageStep(std::max(1, static_cast<int>(std::lround(range / 3.0))));
    HScroll1->setValue(0);
    HScroll1->show();
    // Prv shares the parent Picture1, so the bar must be raised to stay above the page.
    HScroll1->raise();
}

void PrintPrev::SetVScroll()
{
    const QSize page = Prv->size();
    const QSize view = Picture1->size();
    const bool needed = page.height() >= view.height();
    const bool otherNeeded = page.width() >= view.width();
    if (!needed) {
        VScroll1->hide();
        return;
    }
    const int thickness = VScroll1->sizeHint().width();
    const int other = otherNeeded ? HScroll1->sizeHint().height() : 0;
    VScroll1->setGeometry(view.width() - thickness, 0, thickness, view.height() - other);
    // Mirrors SetHScroll: the horizontal bar's height is added so the page's bottom can pass above
    // it.
    const int range = page.height() - view.height() + other + Pixels(kVScrollMargin);
    const QSignalBlocker quiet(VScroll1);
    VScroll1->setRange(0, std::max(range, 0));
    VScroll1->setSingleStep(std::max(1, static_cast<int>(std::lround(range / 10.0))));
    VScroll1->setPageStep(std::max(1, static_cast<int>(std::lround(range / 3.0))));
    VScroll1->setValue(0);
    VScroll1->show();
    VScroll1->raise();
}

void PrintPrev::HScroll1_Change(int value)
{
    // The value is a pixel offset, so the page moves left by it and keeps its y.
    Prv->move(-value, Prv->y());
}

void PrintPrev::VScroll1_Change(int value)
{
    Prv->move(Prv->x(), -value);
}

QString PrintPrev::getZoomFactor() const
{
    return QString::fromStdString(JoinStr(zoom_));
}

QString PrintPrev::getPageNr() const
{
    return QString::number(pageNr_);
}

QString PrintPrev::getPageMax() const
{
    return QString::number(pageMax_);
}

void PrintPrev::setPageMax(int16_t n)
{
    pageMax_ = n;
}

void PrintPrev::UpdatePageLabel()
{
    Label2->setText(QString::fromStdString(GetLangString(2211)) + getPageNr() +
                    QString::fromStdString(GetLangString(2212)) + getPageMax());
}

void PrintPrev::DoPrint()
{
    PrintPrint dialog(this);
    ShowModal(&dialog);
}

void PrintPrev::Cmd_Click(int index)
{
    switch (index) {
    case 1:
        // Zoom-in divides by 0.9 only while the zoom is under 1.0, so it can pass 1.0 once: 0.95
        // becomes about 1.056, and then stops.
        if (zoom_ < 1.0f) {
            zoom_ = static_cast<float>(zoom_ / 0.9);
            MostraPagina();
        }
        break;
    case 2:
        // Zoom-out multiplies by 0.9 while above 0.1, so it bottoms out near 0.09.
        if (zoom_ > 0.1f) {
            zoom_ = static_cast<float>(zoom_ * 0.9);
            MostraPagina();
        }
        break;
    case 3: DoPrint(); break;
    case 4:
        // The flag makes the common dialog show printer set-up rather than the print dialog.
        Apre.Flags = CommonDialog::cdlPDPrintSetup;
        Apre.ShowPrinter(Printer());
        break;
    case 5: pageNr_ = 1; break;
    case 6:
        // Paging never goes below 1 or past pageMax_; "last" takes pageMax_ as it stands, 0 before
        // any count is given.
        if (pageNr_ >= 2)
            --pageNr_;
        break;
    case 7:
        if (pageNr_ < pageMax_)
            ++pageNr_;
        break;
    case 8: pageNr_ = pageMax_; break;
    // Close returns at once, and unknown indexes do nothing.
    case 10: close(); return;
    default: return;
    }
    // Only paging needs the label refreshed; the zoom cases have already redrawn.
    if (index >= 5 && index <= 8) {
        UpdatePageLabel();
        MostraPagina();
    }
}

void PrintPrev::closeEvent(QCloseEvent *event)
{
    // The zoom is saved with two decimals and the size in twips, the units Form_Load reads back.
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("ZoomFactor"), QString::fromStdString(FormatFixed(zoom_, 2)));
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("Width"), QString::number(width() * kTwipsPerPixel));
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("Height"), QString::number(height() * kTwipsPerPixel));
    // With WA_DeleteOnClose set, accepting also deletes the window.
    event->accept();
}

void PrintPrev::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PrintPrev::eventFilter(QObject *watched, QEvent *event)
{
    // loaded_ keeps resizes during construction from laying out a half-built form. The base class
    // still receives the event.
    if (watched == Picture1 && event->type() == QEvent::Resize && loaded_)
        Form_Resize();
    return QWidget::eventFilter(watched, event);
}
