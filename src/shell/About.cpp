/*
 * Builds the program's picture window: a white framed panel with the product picture, version,
 * legal notice, links, a burst animation and a scrolling line at its foot. TMarquee moves its text
 * one pixel left on each tick of its own timer and starts it again from the right once it has
 * gone. TqlAbout's constructor lays out the panel, reads the version information and halts the
 * program when none can be read, then starts Timer1, which drives the burst after a start delay.
 * The window stays a splash, with links disabled and keys and clicks ignored, until ShowAsAbout
 * enables the links and sets aboutRole_. ShowAboutBox reuses whatever box the global qlAbout
 * points at; the constructor sets that pointer and the destructor clears it.
 */
#include "shell/About.h"

#include "foundation/WebPages.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/settings/Registry.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "controls/LinkLabel.h"
#include "foundation/MainWindowLink.h"
#include "shell/MainRequests.h"
#include "foundation/MainSettings.h"
#include "shell/UpdateCheck.h"
#include "shell/uDownloadServicePack.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// Line break used when joining the lines of message texts.
const QString kCrLf = QStringLiteral("\r\n");
// The version label's text until the version is read; the constructor compares the label against
// it to tell that reading failed.
const QString kDesignVersion = QStringLiteral("??.??");
// Timer1 ticks every 100 ms, so 50 ticks keep the burst away for 5 seconds after each show.
constexpr int kStartDelayTicks = 50;
// The number of bursts before the animation stops for good.
constexpr int kBursts = 10;
// Added once per finished burst to the tick count of a cycle, so the pauses grow by 50 ticks each
// time.
constexpr int kBurstPause = 50;

// The box's width, wider only when the marquee's line needs more.
constexpr int kWidth = 440;
// Panel margin on the left, top and right; the picture's width subtracts it twice.
constexpr int kMargin = 8;

// The product picture: the name on a blue band with a quill stroke, as wide
// as the panel inside its frame.
QPixmap ProductPicture(int width)
{
    // The height is fixed at 86 pixels, and the caller sets the width so the picture fills the
    // panel's inner width.
    QPixmap picture(width, 86);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, picture.height());
    band.setColorAt(0, QColor(0x1C, 0x3F, 0x8C));
    band.setColorAt(1, QColor(0x0B, 0x1E, 0x4A));
    p.fillRect(picture.rect(), band);
    // Two cubic curves from the base (22,74) up to the tip (78,8) and back enclose the feather;
    // the line drawn after it is the nib below the base.
    QPainterPath quill;
    quill.moveTo(22, 74);
    quill.cubicTo(34, 40, 52, 18, 78, 8);
    quill.cubicTo(66, 30, 50, 52, 26, 72);
    p.fillPath(quill, QColor(0xF2, 0xF2, 0xF2));
    p.setPen(QPen(QColor(0xF2, 0xF2, 0xF2), 2));
    p.drawLine(QPointF(22, 74), QPointF(16, 82));
    QFont name(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
    p.setFont(name);
    p.setPen(Qt::white);
    // The name starts at x = 92, right of the quill, in a 300-pixel box.
    p.drawText(QRect(92, 8, 300, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUILLANT"));
    QFont line(QStringLiteral("Liberation Sans"), 10);
    p.setFont(line);
    p.setPen(QColor(0xC8, 0xD6, 0xF0));
    p.drawText(QRect(94, 54, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Information Returns"));
    return picture;
}

// The four pictures of the burst: a star that opens and fades.
QPixmap BurstPicture(int frame)
{
    // One colour per frame, 0 to 3; the last has alpha 0x90, so the final frame shows partly
    // transparent. A frame outside 0 to 3 would index past the array.
    static const QColor kColours[] = {QColor(0xFF, 0xE0, 0x40), QColor(0xFF, 0xB0, 0x20), QColor(0xF0, 0x60, 0x20),
                                      QColor(0xE0, 0x40, 0x40, 0x90)};
    QPixmap picture(32, 32);
    // Transparent fill, so only the star covers the white panel behind imgBurst.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    // Outer radius 5, 8.5, 12 and 15.5 for frames 0 to 3; the largest still fits the 16-pixel
    // half-width of the picture.
    const double outer = 5 + 3.5 * frame;
    const double inner = 1.5 + 1.2 * frame;
    QPainterPath star;
    // Sixteen points, even ones on the outer radius and odd ones on the inner, give an
    // eight-pointed star; each step turns by pi/8, or 22.5 degrees.
    for (int i = 0; i < 16; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = i * M_PI / 8;
        // Sine for x and minus cosine for y put point 0 straight above the centre and go
        // clockwise, since y grows downwards.
        const QPointF point(r * std::sin(a), -r * std::cos(a));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.fillPath(star, kColours[frame]);
    return picture;
}

}  // namespace

// --- the marquee -------------------------------------------------------------

TMarquee::TMarquee(const QString& text, int scrollDelayMs, QWidget* parent) : QWidget(parent), text_(text)
{
    // One text line of the widget's font plus 4 pixels.
    setFixedHeight(fontMetrics().height() + 4);
    timer_ = new QTimer(this);
    // The box passes 25 ms, so the text moves 40 pixels a second.
    timer_->setInterval(scrollDelayMs);
    connect(timer_, &QTimer::timeout, this, &TMarquee::ScrollStep);
    timer_->start();
}

QSize TMarquee::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    // Takes the larger of the advance and the ink's right edge, since glyphs can paint past their
    // advance; ceil plus one pixel keeps the last column.
    const qreal ink = std::max(metrics.horizontalAdvance(text_), metrics.boundingRect(text_).right());
    return {int(std::ceil(ink)) + 1, minimumHeight()};
}

void TMarquee::ScrollStep()
{
    // Once the text has left on the left, it comes in again from the right.
    if (++offset_ > width() + fontMetrics().horizontalAdvance(text_))
        offset_ = 0;
    update();
}

void TMarquee::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(0x00, 0x00, 0x80));
    // The text's left edge is width - offset_; the rectangle is one pixel wider than the text so
    // drawText does not cut the last glyph.
    p.drawText(QRect(width() - offset_, 0, fontMetrics().horizontalAdvance(text_) + 1, height()),
               Qt::AlignLeft | Qt::AlignVCenter, text_);
}

// --- the window ------------------------------------------------------------------

TqlAbout::TqlAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("qlAbout"));
    // Closing frees the box; the destructor then clears qlAbout, so the next ShowAboutBox builds a
    // new box.
    setAttribute(Qt::WA_DeleteOnClose);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    lbVersionCaption = new QLabel(QStringLiteral("Version "), Panel1);
    lbVersionCaption->setObjectName(QStringLiteral("lbVersionCaption"));
    // Starts with the design text, replaced below when the version can be read.
    lbVersion = new QLabel(kDesignVersion, Panel1);
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    QFont bold = lbVersion->font();
    bold.setBold(true);
    lbVersion->setFont(bold);
    lbLegalNotice = new QLabel(Panel1);
    lbLegalNotice->setObjectName(QStringLiteral("lbLegalNotice"));
    lbTaxYear = new TLinkLabel(QStringLiteral("Reporting Year 2014"), Panel1);
    lbTaxYear->setObjectName(QStringLiteral("lbTaxYear"));
    lbTaxYear->setFont(bold);
    // Arrow cursor in the splash; ShowAsAbout switches to the pointing hand.
    lbTaxYear->setCursor(Qt::ArrowCursor);
    lbEmailTechSupport = new TLinkLabel(QStringLiteral("Email Tech Support"), Panel1);
    lbEmailTechSupport->setObjectName(QStringLiteral("lbEmailTechSupport"));
    lbEmailTechSupport->setToolTip(QStringLiteral("E-Mail your technical support questions...|"));
    // The links stay disabled in the splash; ShowAsAbout enables them.
    lbEmailTechSupport->setEnabled(false);
    lbWebAddress = new TLinkLabel(WebPages::Host(WebPages::Site::Maker), Panel1);
    lbWebAddress->setObjectName(QStringLiteral("lbWebAddress"));
    lbWebAddress->setEnabled(false);
    lbCheckForUpdates = new TLinkLabel(QStringLiteral("Check for Updates"), Panel1);
    lbCheckForUpdates->setObjectName(QStringLiteral("lbCheckForUpdates"));
    lbCheckForUpdates->setToolTip(QStringLiteral("Check the VEXA website for available updates|"));
    lbCheckForUpdates->setEnabled(false);
    lbCheckForUpdates->setVisible(false);
    // Blue while they work; the splash shows them greyed.
    for (TLinkLabel* link : {lbEmailTechSupport, lbWebAddress, lbCheckForUpdates}) {
        QPalette blue = link->palette();
        // Only the Active and Inactive groups turn blue; the Disabled group keeps its own colour
        // for the splash.
        blue.setColor(QPalette::Active, QPalette::WindowText, QColor(0x00, 0x00, 0xCC));
        blue.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0x00, 0x00, 0xCC));
        link->setPalette(blue);
    }
    imgBurst = new QLabel(Panel1);
    imgBurst->setObjectName(QStringLiteral("imgBurst"));
    imgBurst->setFixedSize(32, 32);
    // One pixel of scroll every 25 ms.
    Marquee = new TMarquee(
        QStringLiteral("Need forms?  Click the \"Order Forms\" link (displayed in red) on the status bar. . ."), 25,
        Panel1);
    Marquee->setObjectName(QStringLiteral("Marquee"));
    // The frame's width on both sides of the panel.
    const int frame = 2 * Panel1->frameWidth();
    // The marquee must fit on one line; for example, a 450-pixel marquee with a 1-pixel frame
    // makes 450 + 16 + 2 = 468, which beats 440.
    setFixedWidth(std::max(kWidth, Marquee->minimumSizeHint().width() + 2 * kMargin + frame));
    // The picture takes the panel's inner width: with the 440-pixel box and a 1-pixel frame, 440 -
    // 16 - 2 = 422 pixels.
    Image1->setPixmap(ProductPicture(width() - 2 * kMargin - frame));

    auto* versionRow = new QHBoxLayout;
    // No spacing, so the caption and the number read as one text; the stretch pushes the burst to
    // the right.
    versionRow->setSpacing(0);
    versionRow->addWidget(lbVersionCaption);
    versionRow->addWidget(lbVersion);
    versionRow->addStretch();
    versionRow->addWidget(imgBurst);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(lbEmailTechSupport);
    linkRow->addStretch();
    linkRow->addWidget(lbWebAddress);
    linkRow->addStretch();
    linkRow->addWidget(lbCheckForUpdates);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(kMargin, kMargin, kMargin, 6);
    panelLayout->addWidget(Image1);
    panelLayout->addLayout(versionRow);
    panelLayout->addWidget(lbTaxYear);
    panelLayout->addWidget(lbLegalNotice);
    panelLayout->addSpacing(6);
    panelLayout->addLayout(linkRow);
    panelLayout->addWidget(Marquee);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    // Each click runs its handler through ui::Guarded.
    connect(lbTaxYear, &TLinkLabel::clicked, this, ui::Guarded([this] { lbTaxYearClick(); }));
    connect(lbEmailTechSupport, &TLinkLabel::clicked, this, ui::Guarded([this] { lbEmailTechSupportClick(); }));
    connect(lbWebAddress, &TLinkLabel::clicked, this, ui::Guarded([this] { lbWebAddressClick(); }));
    connect(lbCheckForUpdates, &TLinkLabel::clicked, this, ui::Guarded([this] { lbCheckForUpdatesClick(); }));

    // A version we cannot read leaves the design text in the label.
    try {
        // Only std::exception is caught; the label then keeps the design text and the check below
        // ends the program.
        const TVerInfoRes info = UpdateCheck::ProgramVersionInfo();
        lbLegalNotice->setText(info.GetValue(TVerInfoRes::LegalCopyright));
        // The product version and the service pack are joined with no separator; the update check
        // compares against this text.
        lbVersion->setText(info.GetValue(TVerInfoRes::ProductVersion) + info.GetValue(TVerInfoRes::ServicePack));
    } catch (const std::exception&) {
    }
    // Only the untouched design text gets here; version values that were read but are empty leave
    // the label blank and pass.
    if (lbVersion->text().trimmed() == kDesignVersion) {
        ui::Beep();
        ui::Prompt p;
        p.kind = ui::PromptKind::MessageBox;
        p.text = QStringLiteral("Version information unavailable?");
        p.caption = ui::ApplicationTitle();
        p.buttons = {ui::Ok};
        ui::ShowPrompt(p);
        QLDMod::HaltProgram();
    }

    // The four pictures are painted once, so Timer1Timer only swaps pixmaps.
    for (int i = 0; i < int(burstImages_.size()); ++i)
        burstImages_[i] = BurstPicture(i);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TqlAbout::Timer1Timer);
    Timer1->start();

    // The size must be final before centring, since rect() gives the offset from the screen's
    // centre.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    qlAbout = this;
}

TqlAbout::~TqlAbout()
{
    // Cleared only when it still points at this box, so a box created later keeps its entry.
    if (qlAbout == this)
        qlAbout = nullptr;
}

void TqlAbout::ShowAsAbout()
{
    // The splash passes through here only when called; aboutRole_ also gates the tax-year click
    // and closing by key or mouse.
    lbEmailTechSupport->setEnabled(true);
    lbWebAddress->setEnabled(true);
    lbCheckForUpdates->setEnabled(true);
    lbCheckForUpdates->setVisible(true);
    aboutRole_ = true;
    lbTaxYear->setCursor(Qt::PointingHandCursor);
    lbTaxYear->SetHoverUnderline(true);
}

void TqlAbout::ShowAboutBox(QWidget* parent)
{
    // An open splash is raised as it is, without ShowAsAbout.
    if (qlAbout) {
        qlAbout->raise();
        qlAbout->activateWindow();
        return;
    }
    auto* box = new TqlAbout(parent);
    box->ShowAsAbout();
    box->show();
}

void TqlAbout::showEvent(QShowEvent* event)
{
    // Every show, including the one after the update question, restarts the 5-second delay; the
    // delay branch of Timer1Timer also resets the frame and cycle counters, so the bursts begin
    // again.
    startDelay_ = kStartDelayTicks;
    QDialog::showEvent(event);
}

void TqlAbout::Timer1Timer()
{
    // During the delay the counters are held at zero, so the first burst starts from frame 1.
    if (startDelay_ > 0) {
        --startDelay_;
        frame_ = 0;
        cycle_ = 0;
        return;
    }
    if (cycle_ >= kBursts)
        return;
    // Each burst is followed by a pause 5 seconds longer than the one before.
    if (frame_ > cycle_ * kBurstPause + 4)
        frame_ = 0;
    ++frame_;
    if (frame_ <= 4) {
        burstFrame_ = frame_ - 1;
        // The picture stays on screen after the burst, through the pause and after the last cycle.
        imgBurst->setPixmap(burstImages_[burstFrame_]);
    } else if (frame_ == 5) {
        ++cycle_;
    }
}

void TqlAbout::CloseInAboutRole()
{
    // The splash ignores keys and clicks.
    if (aboutRole_)
        close();
}

void TqlAbout::keyPressEvent(QKeyEvent* event)
{
    // The splash takes every key and does nothing with it, not even Escape.
    event->accept();
    CloseInAboutRole();
}

void TqlAbout::mousePressEvent(QMouseEvent* event)
{
    // Accepted so the click does not travel to the parent.
    event->accept();
    CloseInAboutRole();
}

QString TqlAbout::InstallationFolders()
{
    // The help engine registers the folder of the program's help file in the
    // settings tree; with no such key the registration cannot be read at all.
    const QString helpKey = QStringLiteral("SOFTWARE\\MICROSOFT\\WINDOWS\\HTML HELP");
    QString helpFolder;
    // The section is checked first, so a missing key gives its own text instead of an empty read.
    if (!settings::UserRegistry().SectionExists(helpKey))
        helpFolder = QStringLiteral("UNABLE TO READ REGISTRY");
    else
        helpFolder = settings::UserRegistry().ReadString(helpKey, QStringLiteral("QLTFP14.CHM"));
    // Empty when the section exists but holds no value for the help file.
    if (helpFolder.isEmpty())
        helpFolder = QStringLiteral("NOT INSTALLED PROPERLY?");
    // Two heading lines, then the program's folder with a trailing slash, then the help folder or
    // one of the two fallback texts.
    return QStringLiteral("INSTALLATION FOLDERS:") + kCrLf + kCrLf + QStringLiteral("SERVER: ") + Main::AppFolder +
           QLatin1Char('/') + kCrLf + QStringLiteral("C-USER: ") + helpFolder;
}

void TqlAbout::lbTaxYearClick()
{
    // In the splash a click on the tax year does nothing.
    if (!aboutRole_)
        return;
    Vexa::MessageBoxText(InstallationFolders(), ui::ApplicationTitle(), 1, 0, 2);
}

void TqlAbout::lbEmailTechSupportClick()
{
    // Requests may be null; the box closes either way.
    if (Main::Requests)
        Main::Requests->RequestSupportMail();
    close();
}

void TqlAbout::lbWebAddressClick()
{
    QUrl site;
    site.setScheme(QStringLiteral("https"));
    // The label's text, the maker's host, becomes the host of an https address.
    site.setHost(lbWebAddress->text());
    Main::Window().OpenURL(site.toString(QUrl::FullyEncoded));
    close();
}

void TqlAbout::lbCheckForUpdatesClick()
{
    // The box stays on top, so it is hidden while the question is open and shown again afterwards.
    hide();
    const int proceed =
        Vexa::MessageBoxText(QStringLiteral("This will require an Internet connection.\r\n\r\nDo you want to proceed?"),
                             QStringLiteral("Check for Update"), 4, 0, 4);
    show();
    if (proceed != ui::Yes)
        return;

    std::optional<QString> newest;
    {
        Marquee->hide();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Lets the hidden marquee and the wait cursor show before FetchNewestVersion blocks.
        QCoreApplication::processEvents();
        // Also after a failure: the error box ends the click by the silent abort.
        struct Restore {
            // Its destructor shows the marquee, restores the cursor and shows the box when the
            // block ends.
            TqlAbout* box;
            ~Restore()
            {
                box->Marquee->show();
                QGuiApplication::restoreOverrideCursor();
                box->show();
            }
        } restore{this};
        newest = UpdateCheck::FetchNewestVersion();
        if (!newest) {
            hide();
            Vexa::RaiseError(QStringLiteral("Failed to connect. Try again later"));
        }
    }

    const QString answer = newest->trimmed();
    // A blank answer ends the check with no message.
    if (answer.isEmpty())
        return;
    // Only a version above ours is offered: an older one would be a downgrade.
    if (!UpdateCheck::IsNewer(answer, lbVersion->text())) {
        Vexa::MessageBoxText(QStringLiteral("No new updates are available."), ui::ApplicationTitle(), 1, 0, 2);
        return;
    }
    const int download = Vexa::MessageBoxText(QStringLiteral("A newer version (") + answer +
                                                  QStringLiteral(") is now available.") + kCrLf + kCrLf +
                                                  QStringLiteral("Do you want to download this update now?"),
                                              ui::ApplicationTitle(), 4, 1, 4);
    if (download != ui::Yes)
        return;
    // The unique_ptr owns the download window and frees it when the click returns.
    const auto window = std::make_unique<TfmDownloadServicePack>();
    window->SetVersion(answer);
    window->SetProductYear(QString::fromLatin1(Main::kYearTag));
    window->SetDestinationFolder(Main::TempFolder);
    // Lowered so the modal window is not under this stay-on-top box, and raised again after it
    // closes.
    lower();
    ui::RunModal(window.get());
    raise();
}
