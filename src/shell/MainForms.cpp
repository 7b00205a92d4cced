#include "shell/Main.h"

void TqlMain::CreateFormsMenus() {}
void TqlMain::OpenForm(int) {}
void TqlMain::CheckFormPassword(int, const QString&, const QString&) {}
void TqlMain::ShowChild(QWidget*) {}
QWidget* TqlMain::FormWindow(int row) const
{
    return row >= 0 && row < Main::kFormTypeCount ? formWindows_[row].data() : nullptr;
}
void TqlMain::BindRecordButton(const QString& name, std::function<void()> handler)
{
    recordHandlers_[name] = std::move(handler);
}
bool TqlMain::RecordButtonBound(const QString& name) const { return bool(recordHandlers_.value(name)); }
