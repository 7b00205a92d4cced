#include "foundation/qlProg.h"

#include "foundation/BulkJob.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// --- the bar -------------------------------------------------------------------

TPartsBar::TPartsBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setMinimumHeight(18);
}

void TPartsBar::SetTotalParts(int total)
{
    const int parts = std::min(PartsComplete(), std::max(total, 0));
    setRange(0, std::max(total, 0));
    setValue(parts);
    // Drawn at once, unless a bulk job runs: it draws the bar as it pumps.
    BulkJob::PumpUnlessRunning();
}

void TPartsBar::SetPartsComplete(int parts)
{
    setValue(std::clamp(parts, 0, TotalParts()));
    BulkJob::PumpUnlessRunning();
}

int TPartsBar::FilledSegments() const
{
    if (TotalParts() <= 0)
        return 0;
    return int(qint64(PartsComplete()) * kSegments / TotalParts());
}

void TPartsBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect area = rect().adjusted(1, 1, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(area.adjusted(0, 0, -1, -1));
    const int filled = FilledSegments();
    const double width = double(area.width() - 2) / kSegments;
    for (int i = 0; i < filled; ++i) {
        const int left = area.left() + 1 + int(i * width);
        const int right = area.left() + 1 + int((i + 1) * width) - 2;
        p.fillRect(QRect(QPoint(left, area.top() + 2), QPoint(right, area.bottom() - 2)),
                   palette().color(QPalette::Highlight));
    }
}

// --- the window ----------------------------------------------------------------

TqlProgress::TqlProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("qlProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(360);

    Description = new QLabel(this);
    Description->setObjectName(QStringLiteral("Description"));
    Label1 = new QLabel(QStringLiteral("Working"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar = new TPartsBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Description);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar);
    layout->addWidget(bOK, 0, Qt::AlignHCenter);

    connect(bOK, &QPushButton::clicked, this, &TqlProgress::bOKClick);
    connect(Timer1, &QTimer::timeout, this, &TqlProgress::Timer1Timer);
    qlProgress = this;
}

TqlProgress::~TqlProgress()
{
    Timer1->stop();
    if (qlProgress == this)
        qlProgress = nullptr;
}

void TqlProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
}

void TqlProgress::Finish()
{
    blinkText_ = windowTitle() + QStringLiteral(" (Complete)");
    Label1->clear();
    bOK->setVisible(true);
    bOK->setDefault(true);
    bOK->setFocus(Qt::OtherFocusReason);
    Timer1->start();
    ProgressBar->SetPartsComplete(ProgressBar->TotalParts());
    // It stays on the screen: hidden and shown again at once, a window
    // manager may never map it again, and its modal loop would then hold
    // the program behind a window nobody can see.
}

void TqlProgress::Timer1Timer() { setWindowTitle(windowTitle().isEmpty() ? blinkText_ : QString()); }

void TqlProgress::bOKClick()
{
    AllowClose = true;
    accept();
}

void TqlProgress::reject()
{
    // Escape ends nothing while the run is working.
    if (AllowClose)
        QDialog::reject();
}

void TqlProgress::closeEvent(QCloseEvent* event)
{
    if (!AllowClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
