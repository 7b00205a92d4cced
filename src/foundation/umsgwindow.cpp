#include "foundation/umsgwindow.h"

#include "foundation/Vexa.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 320;
}

TfmMsgWindow::TfmMsgWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmMsgWindow"));
    setWindowTitle(QStringLiteral("Message Window"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedWidth(kWidth);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->document()->setDocumentMargin(0);
    Memo1->setPalette(white);
    Memo1->viewport()->installEventFilter(this);

    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Memo1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    if (!fmMsgWindow)
        fmMsgWindow = this;
}

TfmMsgWindow::~TfmMsgWindow()
{
    if (fmMsgWindow == this)
        fmMsgWindow = nullptr;
}

// The text height of "W": the font's height, whatever the letter.
int TfmMsgWindow::LineHeight() const { return QFontMetrics(Memo1->font()).height(); }

int TfmMsgWindow::DisplayLines(const QString& text) const
{
    // The memo's own wrapping: at word boundaries, a word wider than the
    // memo broken anywhere, at the memo's width.
    const qreal width = kWidth - Memo1->contentsMargins().left() - Memo1->contentsMargins().right() -
                        2 * Memo1->document()->documentMargin();
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString& paragraph : normal.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, Memo1->font());
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
        lines += std::max(count, 1);
    }
    return lines;
}

void TfmMsgWindow::ShowText(const QString& text)
{
    text_ = Vexa::TrimText(text);
    if (text_.isEmpty()) {
        close();
        return;
    }
    Memo1->setPlainText(text_);
    const int height = LineHeight() * DisplayLines(text_);
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    setFixedHeight(height);
    move(kLeft, screenHeight - height - kBottomGap);
    show();
}

bool TfmMsgWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonPress) {
        ShowText(QString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
