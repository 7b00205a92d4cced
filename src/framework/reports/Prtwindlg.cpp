/*
 * Runs the screen print for one window: Execute builds a TPrintWindow, hands it the window and
 * printer name, and shows it modally.
 */
#include "framework/reports/Prtwindlg.h"

#include "framework/reports/PrtWin.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QWidget>
#include <memory>

TPrintWindowDialog::TPrintWindowDialog(QObject* owner) : QObject(owner)
{
    if (owner && owner->isWidgetType())
        Window = static_cast<QWidget*>(owner);
}

bool TPrintWindowDialog::Execute()
{
    auto window = std::make_unique<TPrintWindow>();
    {
        // The hourglass while the picture is taken, gone however that ends.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        window->SetWindow(Window);
        window->SetPrinterName(Printer);
    }
    // The dialog is owned here and is destroyed when Execute returns.
    return ui::RunModal(window.get()) == QDialog::Accepted;
}
