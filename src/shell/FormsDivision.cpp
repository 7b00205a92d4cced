/*
 * A white dialog that shows a drawn picture beside one link per entry in kCategories. Each link
 * keeps its category's filter text in a property, and a click opens the shop's search page for it
 * through the main window. Pressing on the picture closes the dialog. Every close path runs done,
 * which clears the start-up setting when the box is unchecked and removes the status message that
 * showEvent set. The global fmFormsDivision points at the dialog from construction until its
 * destruction.
 */
#include "shell/FormsDivision.h"

#include "foundation/WebPages.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Guard.h"
#include "controls/LinkLabel.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// The caption is both the link text and the source of its object name; filterText is what the
// search receives.
struct Category {
    const char* caption;
    const char* filterText;
};

constexpr Category kCategories[] = {
    {"Laser Forms", "Laser Cut Sheet"},
    {"Laser Kits", "Laser Kit"},
    {"Envelopes", "Window Envelopes"},
    {"Continuous Forms", "Continuous Forms"},
    {"Pressure Seal", "Pressure Seal Forms"},
    {"Presentation Envelopes", "Presentation Envelopes"},
    {"Presentation Folders", "Folders"},
    {"Fed/State Labor Law Posters", "Labor Law Posters"},
};

// The shop's picture: a stack of forms beside a window envelope.
QPixmap ShopPicture()
{
    QPixmap picture(120, 150);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The three sheets are drawn back to front, from i = 2 to i = 0, so the tinted front sheet
    // covers the others.
    for (int i = 2; i >= 0; --i) {
        const QRectF sheet(12 + 8 * i, 10 + 8 * i, 64, 84);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        p.setBrush(i == 0 ? QColor(0xFF, 0xF4, 0xF4) : Qt::white);
        p.drawRect(sheet);
    }
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.5));
    // Six red lines are drawn across the front sheet.
    for (int line = 0; line < 6; ++line)
        p.drawLine(QPointF(20, 22 + 12 * line), QPointF(68, 22 + 12 * line));
    const QRectF envelope(26, 96, 88, 46);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(QColor(0xF4, 0xEE, 0xDC));
    p.drawRect(envelope);
    p.setBrush(Qt::white);
    // The white rectangle is the envelope's window.
    p.drawRect(QRectF(36, 112, 46, 16));
    return picture;
}

}  // namespace

// Returns the shop's page with an empty path.
QUrl TfmFormsDivision::ShopAddress() { return WebPages::Page(WebPages::Site::FormsShop, {}); }

QUrl TfmFormsDivision::SearchAddress(const QString& filterText) { return WebPages::FormsShopPage(filterText); }

TfmFormsDivision::TfmFormsDivision(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmFormsDivision"));
    setWindowTitle(QStringLiteral("Quillant Forms Division"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ShopPicture());
    Image1->setAlignment(Qt::AlignTop);
    Image1->setCursor(Qt::PointingHandCursor);
    // The picture acts as a close button through eventFilter.
    Image1->installEventFilter(this);

    auto* links = new QVBoxLayout;
    links->setSpacing(6);
    for (const Category& category : kCategories) {
        auto* link = new TLinkLabel(QString::fromLatin1(category.caption), this);
        QString name = QStringLiteral("lb") + QString::fromLatin1(category.caption);
        // Spaces and slashes are stripped from the object name; for example, "Fed/State Labor Law
        // Posters" becomes "lbFedStateLaborLawPosters".
        link->setObjectName(name.remove(QLatin1Char(' ')).remove(QLatin1Char('/')));
        link->setProperty("FilterText", QString::fromLatin1(category.filterText));
        QFont f = link->font();
        f.setPointSize(f.pointSize() + 2);
        link->setFont(f);
        QPalette blue = link->palette();
        blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xCC));
        link->setPalette(blue);
        link->SetHoverUnderline(true);
        link->OnMouseEnter = [link] {
            // The tooltip is rebuilt on every mouse entry, so it reflects the shop address at that
            // moment.
            link->setToolTip(QStringLiteral("Search for ") + link->text() + QStringLiteral(" at") + QLatin1Char('~') +
                             ShopAddress().toString() + QLatin1Char('|'));
        };
        connect(link, &TLinkLabel::clicked, this, ui::Guarded([this, link] { LinkClick(link); }));
        links->addWidget(link);
        Links.append(link);
    }
    links->addStretch();

    cbShowAtStartup = new QCheckBox(QStringLiteral("&Show this window at startup"), this);
    cbShowAtStartup->setObjectName(QStringLiteral("cbShowAtStartup"));
    // The box starts from the current value of Main::FormsDivision2014.
    cbShowAtStartup->setChecked(Main::FormsDivision2014);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(Image1);
    body->addLayout(links, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 10);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addWidget(cbShowAtStartup);
    // The destructor clears the global only while it still points at this dialog.
    fmFormsDivision = this;
}

TfmFormsDivision::~TfmFormsDivision()
{
    if (fmFormsDivision == this)
        fmFormsDivision = nullptr;
}

void TfmFormsDivision::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    Main::Window().SetMessageText(QStringLiteral("Click on a link to search our Forms Division"));
}

bool TfmFormsDivision::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the picture closes the dialog and is consumed; every other event goes to the base
    // filter.
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmFormsDivision::LinkClick(TLinkLabel* link)
{
    // The filter text is read back from the link's property and sent fully encoded.
    Main::Window().OpenURL(SearchAddress(link->property("FilterText").toString()).toString(QUrl::FullyEncoded));
}

void TfmFormsDivision::done(int result)
{
    // An unchecked box turns the setting off; a checked box leaves it as it was and never turns it
    // back on.
    if (!cbShowAtStartup->isChecked())
        Main::FormsDivision2014 = false;
    // This removes the message that showEvent placed in the main window.
    Main::Window().ClearMessage();
    QDialog::done(result);
}
