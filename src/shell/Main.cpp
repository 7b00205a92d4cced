#include "shell/Main.h"

#include "foundation/StringTable.h"

#include <QApplication>
#include <QMdiArea>

TqlMain* qlMain = nullptr;

TqlMain::TqlMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("qlMain"));
    const QString title = StringTable::Load(100);
    QApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);
    resize(1024, 720);
    qlMain = this;
}

TqlMain::~TqlMain()
{
    if (qlMain == this)
        qlMain = nullptr;
}
