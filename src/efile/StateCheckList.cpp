/*
 * Fills a list widget with one checkable row per seed state and answers which rows are checked; a
 * checked row is a state left out, so "included" means not checked. The constructor builds each
 * label as code, two blanks and the name in parentheses, and Code reads the state back from the
 * first two characters of that label. SetAll and KeepOnly change many rows inside a
 * QSignalBlocker, so no itemChanged signal is sent while they run.
 */
#include "efile/StateCheckList.h"

#include "foundation/SeedLists.h"

#include <QSignalBlocker>

TStateCheckList::TStateCheckList(QWidget* parent) : QListWidget(parent)
{
    for (const SeedLists::StateSeed& state : SeedLists::States) {
        auto* item = new QListWidgetItem(QLatin1String(state.Id) + QStringLiteral("  (") + QLatin1String(state.Name) +
                                             QLatin1Char(')'),
                                         this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Depends on the label format built in the constructor; an Id longer than two characters would
// come back cut to two.
QString TStateCheckList::Code(const QListWidgetItem* item) { return item->text().left(2); }

void TStateCheckList::SetAll(bool checked)
{
    const QSignalBlocker quiet(this);
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TStateCheckList::KeepOnly(QListWidgetItem* kept)
{
    const QSignalBlocker quiet(this);
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(item(i) == kept ? Qt::Unchecked : Qt::Checked);
}

int TStateCheckList::CheckedCount() const
{
    int checked = 0;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            ++checked;
    return checked;
}

int TStateCheckList::IncludedCount() const { return count() - CheckedCount(); }

QString TStateCheckList::OnlyIncluded() const
{
    if (IncludedCount() != 1)
        return {};
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() != Qt::Checked)
            return Code(item(i));
    return {};
}

bool TStateCheckList::IsChecked(const QString& code) const
{
    // Trimmed and upper-cased, so " ny" matches a row whose label starts "NY".
    const QString wanted = code.trimmed().toUpper();
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked && Code(item(i)) == wanted)
            return true;
    return false;
}
