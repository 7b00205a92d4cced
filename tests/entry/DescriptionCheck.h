#pragma once
// What a form's description names, checked against the window built from
// it: every column of a box, a print token or item, the filing amounts, an
// import map, the export, backup and print-and-mail lists, the control
// report, the frame's Locate grid, required fields, state ids and address
// block, and the Order By indexes must be in the returns
// table (or be a calculated column of the window) or, where the description
// says so, in the client's table; and every placeholder of the form's images
// must be answered by the window. A new field of the description that names
// columns adds them in NamedColumns.
#include "framework/reports/ControlReport.h"
#include "common/TestSupport.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/WageEfileDesc.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/entry/EntryFrame.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/formimage/FormImage.h"
#include "printing/GdiCopies.h"
#include "printing/GdiLayouts.h"
#include "printing/RawLayouts.h"

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace description_check {

// A column a description names and where it names it ("gdi token ~1").
struct NamedColumn {
    QString column;
    QString where;
    bool client = false;  // a column of the client's table
};

inline std::vector<NamedColumn> NamedColumns(const entry::FormDesc& desc)
{
    std::vector<NamedColumn> out;
    const auto add = [&out](const QString& column, const QString& where, bool client = false) {
        if (!column.isEmpty())
            out.push_back({column, where, client});
    };
    const auto addAll = [&add](const QStringList& columns, const QString& where, bool client = false) {
        for (const QString& column : columns)
            add(column, where, client);
    };
    const auto text = [](const char* s) { return s ? QString::fromLatin1(s) : QString(); };

    for (const entry::Box& box : desc.boxes)
        for (const entry::Entry& e : box.entries)
            add(e.column, QStringLiteral("entry ") + e.control, e.kind == entry::Kind::ClientText);
    addAll(desc.amountColumns, QStringLiteral("total amount reported"));
    add(desc.federalColumn, QStringLiteral("federal withheld"));
    for (const entry::BoxLimit& limit : desc.boxLimits) {
        add(limit.column, QStringLiteral("box limit"));
        add(limit.limit, QStringLiteral("box limit"));
    }
    add(desc.passwordColumn, QStringLiteral("password"), true);
    add(desc.printInstructionsColumn, QStringLiteral("print instructions"), true);

    if (const entry::GdiLayout* gdi = desc.gdiLayout) {
        for (const entry::GdiToken& t : gdi->tokens) {
            const bool client = t.kind == entry::GdiTokenKind::ClientText || t.kind == entry::GdiTokenKind::ClientMark;
            add(t.field, QStringLiteral("gdi token ") + t.token, client);
            // A share count's second field is the mask of a whole number.
            if (t.kind != entry::GdiTokenKind::Shares)
                add(t.field2, QStringLiteral("gdi token ") + t.token, t.kind == entry::GdiTokenKind::ClientMark);
        }
        for (const entry::GdiItem& item : gdi->boxes) {
            const bool client = item.kind == entry::GdiItemKind::ClientText || item.kind == entry::GdiItemKind::ClientMark;
            add(item.field, QStringLiteral("gdi item"), client);
            if (item.kind != entry::GdiItemKind::Shares)
                add(item.field2, QStringLiteral("gdi item"), item.kind == entry::GdiItemKind::ClientMark);
        }
    }
    if (const entry::RawLayouts* raw = desc.rawLayouts) {
        const auto item = [&](const rawlayout::Item& i, const QString& where) {
            const bool clientMark = i.what == rawlayout::What::ClientMark;
            add(text(i.field), where, i.what == rawlayout::What::ClientText || clientMark);
            // A share count's `number` is the mask of a count with a fraction.
            if (i.what != rawlayout::What::Shares)
                add(text(i.number), where, clientMark);
        };
        for (const rawlayout::DotItem& d : raw->dotForm)
            item(d.item, QStringLiteral("dot-matrix item"));
        for (const rawlayout::PclItem& p : raw->pclForm)
            item(p.item, QStringLiteral("PCL item"));
        for (const char* column : raw->alignment.filled32)
            add(text(column), QStringLiteral("alignment"));
        for (const char* column : raw->alignment.marks)
            add(text(column), QStringLiteral("alignment"));
    }
    if (const entry::EfileDesc* efile = desc.efile) {
        for (const QString& column : efile->amountColumns)
            add(column, QStringLiteral("filing amount"));
        addAll(efile->stateTaxColumns, QStringLiteral("filing state tax"));
        addAll(efile->localTaxColumns, QStringLiteral("filing local tax"));
        for (const entry::EfileState& state : efile->states) {
            add(state.column, QStringLiteral("filing state"));
            add(state.amount, QStringLiteral("filing state"));
        }
        addAll(efile->exclusionColumns, QStringLiteral("filing exclusion"));
        add(efile->cfspColumn, QStringLiteral("filing CF/SF"));
    }
    if (const entry::WageEfileDesc* wage = desc.wageEfile) {
        add(wage->state1Column, QStringLiteral("wage filing state"));
        add(wage->state2Column, QStringLiteral("wage filing state"));
        add(wage->foreignColumn, QStringLiteral("wage filing foreign"));
        if (wage->options && wage->makeRun)
            addAll(wage->makeRun(wage->options(nullptr))->Columns(), QStringLiteral("wage filing"));
    }
    if (const entry::TextImportDesc* import = desc.textImport) {
        for (const entry::TextImportColumn& c : import->recipient)
            add(text(c.field), QStringLiteral("text import recipient"));
        for (const entry::TextImportColumn& c : import->boxes)
            add(text(c.field), QStringLiteral("text import"));
    }
    if (const entry::IrstaxImportDesc* import = desc.irstaxImport) {
        add(import->stateTaxColumn, QStringLiteral("IRSTAX import state tax"));
        add(import->stateColumn, QStringLiteral("IRSTAX import state"));
        for (const entry::IrstaxColumn& c : import->columns)
            add(c.column, QStringLiteral("IRSTAX import"));
    }
    if (const entry::RollForwardDesc* roll = desc.rollForward) {
        addAll(roll->always, QStringLiteral("roll forward"));
        addAll(roll->amounts, QStringLiteral("roll forward"));
    }
    if (const entry::ReturnFilesDesc* files = desc.returnFiles) {
        addAll(files->exportChosen, QStringLiteral("export"));
        addAll(files->exportOffered, QStringLiteral("export"));
        addAll(files->printAndMailColumns, QStringLiteral("print-and-mail"));
        addAll(files->backupColumns, QStringLiteral("backup"));
        for (const entry::FilerColumn& filer : files->filerColumns)
            addAll(filer.clientColumns, QStringLiteral("print-and-mail filer"), true);
        add(files->filerTelephoneColumn, QStringLiteral("print-and-mail filer"), true);
    }
    if (const entry::ControlReportDesc* report = desc.controlReport) {
        addAll(report->summed, QStringLiteral("control report"));
        for (const entry::ControlBand& band : report->bands)
            for (const entry::ControlLine& line : band.lines)
                for (const entry::ControlCell* cell : {&line.flag, &line.address, &line.tin, &line.leftLabel,
                                                       &line.leftValue, &line.rightLabel, &line.rightValue})
                    add(text(cell->column), QStringLiteral("control report ") + QLatin1String(band.name));
    }
    const entry::FrameDesc& frame = desc.frameData;
    for (const entry::Column& column : frame.locate)
        add(column.field, QStringLiteral("Locate"));
    for (const entry::RequiredField& required : frame.required)
        add(required.column, QStringLiteral("required ") + required.control);
    for (const entry::StateIdColumn& state : frame.stateIds) {
        add(state.state, QStringLiteral("state id"));
        add(state.id, QStringLiteral("state id"));
    }
    add(frame.foreign.column, QStringLiteral("foreign address"));
    add(frame.foreign.cityColumn, QStringLiteral("foreign address"));
    add(frame.foreign.foreignColumn, QStringLiteral("foreign address"));
    addAll(desc.carriedColumns, QStringLiteral("carried to a new return"));
    return out;
}

inline QSet<QString> LowerNames(const db::Table& table)
{
    QSet<QString> names;
    for (int i = 0; i < table.FieldCount(); ++i)
        names.insert(table.Fields(i).FieldName().toLower());
    return names;
}

// Each problem as "where: column".
inline QStringList MissingColumns(const entry::FormDesc& desc, db::Table& returns, const db::Table& client)
{
    const QSet<QString> returnColumns = LowerNames(returns);
    const QSet<QString> clientColumns = LowerNames(client);
    QStringList missing;
    for (const NamedColumn& named : NamedColumns(desc))
        if (!(named.client ? clientColumns : returnColumns).contains(named.column.toLower()))
            missing << named.where + QStringLiteral(": ") + named.column;
    // The control report's totals add up boxes it sums.
    if (const entry::ControlReportDesc* report = desc.controlReport)
        for (const auto* side : {&report->summary.left, &report->summary.right})
            for (const entry::ControlTotal& total : *side)
                for (const char* column : total.columns)
                    if (!report->summed.contains(QLatin1String(column)))
                        missing << QStringLiteral("control report total: ") + QLatin1String(column);
    // An Order By item orders by an index of the table.
    const QStringList indexes = returns.IndexNames();
    for (const entry::OrderByItem& order : desc.frameData.orderBy)
        if (!indexes.contains(order.index))
            missing << QStringLiteral("Order By ") + order.item + QStringLiteral(": ") + order.index;
    return missing;
}

// The form images of the copies a form prints with its own tokens (the
// transmittal's are its own), by id.
inline QStringList CopyImages(const entry::FormDesc& desc)
{
    QStringList ids;
    const GdiCopies::FormCopies* copies = GdiCopies::Find(desc.printFormType);
    if (!copies)
        return ids;
    const auto add = [&ids](const char* list) {
        if (list)
            for (const QString& id : QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (!ids.contains(id))
                    ids << id;
    };
    for (int box = 0; box < GdiCopies::kBoxCount; ++box)
        if (box != GdiCopies::Summary)
            add(copies->lists[size_t(box)]);
    // Copy A drawn on blank paper when the form offers it.
    add(copies->variant.approvedCopyA);
    return ids;
}

// The images of the transmittal of a form that draws it from images.
inline QStringList TransmittalImages(const entry::FormDesc& desc)
{
    const GdiCopies::FormCopies* copies = GdiCopies::Find(desc.printFormType);
    if (!copies || !copies->variant.approvedSummary)
        return {};
    return QString::fromLatin1(copies->variant.approvedSummary).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The form-image file the build makes for the program.
inline QString BuiltFormImages()
{
    const QDir forms(testsupport::BuildPath(QStringLiteral("FORMS")));
    for (const QString& year : forms.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(forms.filePath(year + QStringLiteral("/GDIFORMS.ABS"))))
            return forms.filePath(year + QStringLiteral("/GDIFORMS.ABS"));
    return {};
}

// Each problem as "image: token" or "image: not in the file".
inline QStringList UnansweredPlaceholders(TEntryWindow& window, db::Database& images)
{
    QStringList unanswered;
    db::Table forms(images, QStringLiteral("Forms"), QStringLiteral("IX_FORMID"));
    forms.Open();
    const QStringList copies = CopyImages(window.Desc());
    for (const QString& id : copies + TransmittalImages(window.Desc())) {
        const bool transmittal = !copies.contains(id);
        if (!forms.FindKey({id})) {
            unanswered << id + QStringLiteral(": not in the file");
            continue;
        }
        std::shared_ptr<const formimage::Image> image;
        try {
            image = formimage::Image::FromSvg(forms.FieldByName(QStringLiteral("EMF")).Value().toByteArray(), id);
        } catch (const formimage::FormatError&) {
        }
        if (!image) {
            unanswered << id + QStringLiteral(": unreadable");
            continue;
        }
        for (const QString& token : image->Tokens())
            if (!(transmittal ? window.FillTransmittalToken(token.toUpper()) : window.FillTemplateToken(token.toUpper())))
                unanswered << id + QStringLiteral(": ") + token;
    }
    return unanswered;
}

}  // namespace description_check
