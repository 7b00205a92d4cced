/*
 * Provides a frameless-style tool window that stays on top while its progress bar, with maximum
 * 16500 and no text, fills. The global frmQLWait points to the last one built, and that instance's
 * destructor clears it.
 */
#include "dialogs/Wait.h"

#include "controls/Drawing.h"

#include <QProgressBar>
#include <QVBoxLayout>

TfrmQLWait* frmQLWait = nullptr;

TfrmQLWait::TfrmQLWait(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmQLWait"));
    setWindowTitle(QStringLiteral("Loading..."));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Drawing::BtnFace());
    setPalette(pal);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMaximum(16500);
    ProgressBar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar);
    ProgressBar->setValue(0);   // FormCreate
    frmQLWait = this;
}

TfrmQLWait::~TfrmQLWait()
{
    // An older instance being destroyed leaves a newer one's pointer alone.
    if (frmQLWait == this)
        frmQLWait = nullptr;
}

void TfrmQLWait::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    adjustSize();
    raise();
}
