#include "foundation/uStateError.h"

#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The system's warning icon, drawn on every paint.
class WarningIconBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        style()->standardIcon(QStyle::SP_MessageBoxWarning).paint(&p, rect());
    }
};

}  // namespace

TfmStateError::TfmStateError(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStateError"));
    setWindowTitle(QStringLiteral("State Error"));

    PaintBox1 = new WarningIconBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setFixedSize(32, 32);
    Label1 = new QLabel(QStringLiteral("NN is not a valid state!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("What do you want to do?"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    bAccept = new QPushButton(QStringLiteral("&Accept"), this);
    bAccept->setObjectName(QStringLiteral("bAccept"));
    bLookup = new QPushButton(QStringLiteral("&Lookup"), this);
    bLookup->setObjectName(QStringLiteral("bLookup"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    auto* top = new QHBoxLayout;
    top->addWidget(PaintBox1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bAccept);
    buttons->addWidget(bLookup);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(bAccept, &QPushButton::clicked, this, [this] { done(ui::Ignore); });
    connect(bLookup, &QPushButton::clicked, this, [this] { done(ui::Retry); });
    if (!fmStateError)
        fmStateError = this;
}

TfmStateError::~TfmStateError()
{
    if (fmStateError == this)
        fmStateError = nullptr;
}

void TfmStateError::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bAccept->setFocus(Qt::OtherFocusReason);
}
