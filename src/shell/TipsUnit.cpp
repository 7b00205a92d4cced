/*
 * Keeps the tip-of-the-day settings in the user's settings tree and runs the tip form. Execute
 * copies the public fields into the form and reads the flags, which also picks the starting tip.
 * It then runs the form modally and saves the checkbox and the form's current tip index, whatever
 * button closed the form.
 */
#include "shell/TipsUnit.h"

#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "shell/FormTips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPalette>

// The tip panel's background starts out as the application palette's base colour.
TTips::TTips(QObject* parent) : QObject(parent), TipBackground(QApplication::palette().color(QPalette::Base)) {}

bool TTips::ReadStartupFlags()
{
    const settings::IniFile& tree = settings::UserRegistry();
    const bool showAtStart = tree.ReadBool(RegistryKey, QStringLiteral("ShowAtStart"), true);
    // The stored index is that of the tip seen last; a 16-bit count wraps past the top.
    theLastTip_ = tree.ValueExists(RegistryKey, QStringLiteral("LastTip"))
                      ? uint16_t(tree.ReadInteger(RegistryKey, QStringLiteral("LastTip"), 0) + 1)
                      : 0;
    return showAtStart;
}

void TTips::WriteStartupFlags(bool showAtStart, uint16_t lastTip)
{
    settings::IniFile& tree = settings::UserRegistry();
    tree.WriteInteger(RegistryKey, QStringLiteral("ShowAtStart"), showAtStart ? 1 : 0);
    tree.WriteInteger(RegistryKey, QStringLiteral("LastTip"), lastTip);
    // Flushing writes both values to storage at once, instead of at some later time.
    tree.Flush();
}

bool TTips::Execute()
{
    TTipForm form;
    form.Header->setText(Header);
    form.setWindowTitle(Title);
    QPalette palette = form.RzPanel1->palette();
    palette.setColor(QPalette::Window, TipBackground);
    form.RzPanel1->setPalette(palette);
    form.ShowAtStart->setChecked(ReadStartupFlags());
    form.TipText->clear();
    form.SetTips(Tips);
    form.SetTipIndex(theLastTip_);
    const int result = ui::RunModal(&form);
    // The values are saved after every close, whether the form was accepted or cancelled.
    WriteStartupFlags(form.ShowAtStart->isChecked(), form.TipIndex());
    return result == QDialog::Accepted;
}
