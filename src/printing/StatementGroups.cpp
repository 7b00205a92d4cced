/*
 * Groups a table's returns by trimmed TIN and writes one PDF per group. ByTIN walks the table
 * once, with a hash from TIN to group index so that each TIN's bookmarks collect in table order,
 * then sorts the groups. WritePdfs moves the table to each group's first return and names the file
 * through one RecipientPdfNames::Allocator for the whole run. It then opens a PdfJob with that
 * file and optional password, and lets the caller draw. Both functions hold a KeepRow, so the
 * caller's row comes back even when an exception leaves early.
 */
#include "printing/StatementGroups.h"

#include "platform/rtl/Exception.h"
#include "printing/RecipientPdfNames.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <exception>

namespace StatementGroups {

namespace {

// Puts the table back on its row however the walk ends.
class KeepRow {
public:
    // The bookmark is taken on construction, before the walk moves the cursor.
    explicit KeepRow(db::Table& table) : table_(table), mark_(table.GetBookmark()) {}
    ~KeepRow()
    {
        // If the bookmark cannot be restored, Refresh is tried instead; any exception from either
        // is swallowed, because this may run while an exception from draw or Begin is unwinding.
        try {
            table_.GotoBookmark(mark_);
        } catch (const std::exception&) {
            try {
                table_.Refresh();
            } catch (const std::exception&) {
                // Nothing may leave a destructor.
            }
        }
    }
    // A copy would restore the row a second time.
    KeepRow(const KeepRow&) = delete;
    KeepRow& operator=(const KeepRow&) = delete;

private:
    db::Table& table_;
    db::Bookmark mark_;
};

}  // namespace

std::vector<Group> ByTIN(db::Table& returns, const RowText& sortKey)
{
    const KeepRow keep(returns);
    std::vector<Group> groups;
    QHash<QString, std::size_t> byTIN;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        const QString tin = returns.FieldByName(QStringLiteral("TIN")).AsString().trimmed();
        if (tin.isEmpty())
            continue;
        // Example: TINs "A", "B", "A" give group A with rows 1 and 3 and group B with row 2; the
        // key is read only when a TIN is first seen, so from its first row.
        auto found = byTIN.constFind(tin);
        if (found == byTIN.constEnd()) {
            found = byTIN.insert(tin, groups.size());
            groups.push_back({tin, sortKey ? sortKey(returns) : QString(), {}});
        }
        groups[*found].returns.push_back(returns.GetBookmark());
    }
    // Without a key function every key is empty and compares equal, so the case-sensitive TIN
    // comparison alone decides; "smith" and "Smith" also fall through to the TIN.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        const int byKey = QString::compare(a.key, b.key, Qt::CaseInsensitive);
        return byKey != 0 ? byKey < 0 : a.tin < b.tin;
    });
    return groups;
}

QStringList WritePdfs(db::Table& returns, const std::vector<Group>& groups, const Output& output, const Draw& draw,
                      const Step& step)
{
    const KeepRow keep(returns);
    const QDir folder(output.folder);
    RecipientPdfNames::Allocator names;
    QStringList written;
    for (const Group& group : groups) {
        // Checked before each group, so a stop leaves every earlier file both written and listed.
        if (step && !step())
            break;
        if (group.returns.empty())
            continue;
        // The file-name, password and draw callbacks all read this row.
        returns.GotoBookmark(group.returns.front());
        // One file per TIN: a second group of the TIN would join it.
        const QString name =
            names.NameFor(output.fileName ? output.fileName(returns) : group.tin, true, [&folder](const QString& n) {
                return QFileInfo::exists(folder.filePath(n + QStringLiteral(".pdf")));
            });
        pdf::DriverSettings settings;
        settings.bypassSaveAs = true;
        settings.outputFile = folder.filePath(name + QStringLiteral(".pdf"));
        settings.userPassword = output.password ? output.password(returns) : QString();
        // Security is asked for only when the password function gave a non-empty value.
        settings.addSecurity = !settings.userPassword.isEmpty();
        pdf::PdfJob job;
        // A failure raises with the full path; files already written remain in the folder.
        if (!job.Begin(name, QPageSize(QPageSize::Letter), settings))
            throw rtl::Exception(QStringLiteral("Cannot create file \"%1\".").arg(settings.outputFile));
        draw(job, group);
        job.End();
        written << settings.outputFile;
    }
    return written;
}

}  // namespace StatementGroups
