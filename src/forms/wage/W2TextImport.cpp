/*
 * Turns the lines of a W-2 text import into W-2 rows. CheckLine checks each line first, the step
 * from NameStep may split its full name, and a Merger then places it. Without rollup each line
 * becomes a new W-2 that is appended at once. With rollup, a line whose TIN, control number or
 * name matches a W-2 on file or one already added is folded into that W-2's Slots by AddLineOf,
 * and those Slots are written back in Finish after the new returns are finished. A line with any
 * code, state, locality or box-14 text that finds no slot is left out whole and logged.
 */
#include "forms/wage/W2TextImport.h"

#include "forms/wage/W2RecordRules.h"
#include "forms/wage/W2Rules.h"
#include "forms/wage/uParse.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "framework/importexport/ImportedColumn.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/ui/ModalRunner.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace W2TextImport {

namespace {

// The boxes that lines add into, in the order of their columns.
const char* const kBoxColumns[] = {"Wages",  "Federal", "SSWages", "SSTax",   "MDWages",
                                   "MDTax",  "SSTips",  "AllTips", "DepCare", "Nonqual"};

// The text columns of a new W-2 and the columns they come from.
constexpr std::pair<const char*, int> kNewTexts[] = {
    {"Control", kControl}, {"FirstName", kFirstName}, {"MiddleInitial", kMiddleName}, {"LastName", kLastName},
    {"Suffix", kSuffix},   {"Street", 6},             {"Street2", 7},                 {"City", 8},
    {"State", 9},          {"Zip", 10},               {"ZipExt", 11},                 {"DeliveryPoint", 12},
    {"ForeignState", 14},  {"ForeignPostalCode", 15}, {"CountryCode", 16},            {"TIN", kSSN},
    {"PaymentEntity", kEntity},
};

// A line's columns as the writer reads them: from the text of every column
// (a line the name step changed), or where they lie in the file. Amounts
// were checked in the first pass: each is a number here.
struct ListLine {
    // ListLine and ReaderLine give AddLineOf, Place and the key helpers one interface, so the same
    // template reads either a copied field list or the reader in place. Amount falls back to zero
    // when no amount is read.
    const QStringList& f;
    const QString& Text(int c) const { return f[c]; }
    bool IsEmpty(int c) const { return f[c].isEmpty(); }
    bool Is(int c, QLatin1StringView text) const { return f[c] == text; }
    Currency Amount(int c) const { return TextImport::ParseAmount(f[c]).value_or(Currency()); }
};
struct ReaderLine {
    const TextImport::LineReader& r;
    QString Text(int c) const { return r.Text(c); }
    bool IsEmpty(int c) const { return r.IsEmpty(c); }
    bool Is(int c, QLatin1StringView text) const { return r.Is(c, text); }
    Currency Amount(int c) const { return r.Amount(c).value_or(Currency()); }
};

// An indicator column counts as set only when its text is exactly "X"; "x" or "Yes" leaves the
// mark as it was.
const QLatin1StringView kMarkText("X");

// Whether the name step has a full name to split on the line.
template <class Line>
bool NeedsSplit(const Line& f)
{
    // A split is needed only when a full name is given and the first or the last name is missing.
    // A line with both parts keeps them, and its full name is ignored.
    return !f.IsEmpty(kFullName) && (f.IsEmpty(kFirstName) || f.IsEmpty(kLastName));
}

// The raw sum is checked for int64 overflow, so an out-of-range total throws instead of wrapping
// around into a wrong figure.
Currency Add(Currency a, Currency b)
{
    int64_t units = 0;
    if (__builtin_add_overflow(a.Raw(), b.Raw(), &units))
        throw rtl::Exception(QStringLiteral("Amount out of range"));
    return Currency::FromRaw(units);
}

// A locality's state, name and type as a line gives them: its own state
// column, else the other one, else the client's state; the name cut to the
// column's width; "D" when the type is empty.
struct Locality {
    QString state, local, type;
    // A locality with no state or no name takes no slot, and its amounts are not added.
    bool Empty() const { return state.isEmpty() || local.isEmpty(); }
};

template <class Line>
Locality LocalityOf(const Line& f, const std::array<QString, 2>& states, int k, int localColumn, int typeColumn,
                    const QString& clientState)
{
    Locality l;
    if (f.IsEmpty(localColumn))
        return l;
    // Locality k takes its own state column first, then the other one, then the client's state. A
    // line with only State2 "PA" and a Local1 name files Local1 under PA.
    l.state = !states[k].isEmpty() ? states[k] : !states[1 - k].isEmpty() ? states[1 - k] : clientState.trimmed();
    // The name is cut to seven characters before it is trimmed, so "PHILADELPHIA" becomes
    // "PHILADE".
    l.local = f.Text(localColumn).left(7).trimmed();
    l.type = f.IsEmpty(typeColumn) ? S("D") : f.Text(typeColumn);
    return l;
}

}  // namespace

// The blanks are removed and the compact number is written back into the line, so later steps and
// the keys see it. The length rule applies to that number: "123 45 6789" becomes "123456789" and
// passes, while "12345678" is refused. Text made only of blanks leaves an empty SSN, which passes.
QString CheckSSN(TextImport::LineReader& reader, int column)
{
    if (reader.IsEmpty(column))
        return QString();
    const QString text = reader.Text(column);
    const QString ssn = Vexa::RemoveBlanks(text);
    if (ssn.size() != text.size())
        reader.Put(column, ssn);
    if (!ssn.isEmpty() && ssn.size() != 9)
        return S("Invalid Social Security # ") + ssn;
    return QString();
}

QString CheckLine(TextImport::LineReader& reader)
{
    // The SSN complaint comes first; the amounts are checked only on a line whose SSN passed, so
    // the line gets a single complaint from here.
    const QString complaint = CheckSSN(reader, kSSN);
    return complaint.isEmpty() ? TextImport::CheckAmounts(reader) : complaint;
}

namespace {

// Folds one line into w2 in two passes: first the codes, states and localities claim slots, then
// the amounts go to the slots that hold them. An item that finds no slot adds a reason, yet the
// other items are still added to w2. Place therefore passes a copy and drops it when any reason
// comes back.
template <class Line>
QStringList AddLineOf(Slots& w2, const Line& f, const QString& clientState)
{
    QStringList reasons;
    const auto marked = [&](int c) { return f.Is(c, kMarkText); };
    // Marks only turn on: a later line without "X" never clears a mark that an earlier line or the
    // W-2 on file set.
    w2.statutory = w2.statutory || marked(kStatutory);
    w2.retirement = w2.retirement || marked(kRetirement);
    w2.thirdParty = w2.thirdParty || marked(kThirdParty);
    w2.nsf = w2.nsf || marked(kNSF);
    // Each box is summed and then rounded to the cent, half to even, after every line, so each
    // line's sub-cent part is settled before the next line is added.
    for (int i = 0; i < 10; ++i)
        w2.boxes[size_t(i)] = Add(w2.boxes[size_t(i)], f.Amount(kFirstBox + i)).RoundCentsHalfEven();

    // Box 14: a text already there, or the first empty line.
    for (int c = kBox14; c < kBox14 + 3; ++c) {
        if (f.IsEmpty(c))
            continue;
        // The text is cut to 15 characters and compared with the trimmed stored lines. A line
        // already on the W-2 is therefore not added twice, and a fourth distinct text finds no
        // free line and is reported.
        const QString text = f.Text(c).left(15);
        if ( std::any_of(w2.b14.begin(), w2.b14.end(), [&](const QString& line) { return line.trimmed() == text; }))
            continue;
        const auto free = std::find_if(w2.b14.begin(), w2.b14.end(), [](const QString& line) { return line.trimmed().isEmpty(); });
        if (free == w2.b14.end())
            reasons << S("Other Information: ") + f.Text(c);
        else
            *free = text;
    }

    // Box-12 codes take a free slot; a fifth code finds none and its amount fails below.
    for (int c = kBox12; c < kBox12 + 8; c += 2) {
        if (f.IsEmpty(c))
            continue;
        // Codes are cut to two characters and compared exactly. A free slot is one whose code
        // trims to empty.
        const QString code = f.Text(c).left(2);
        if (std::find(w2.b12Code.begin(), w2.b12Code.end(), code) != w2.b12Code.end())
            continue;
        const auto free =
            std::find_if(w2.b12Code.begin(), w2.b12Code.end(), [](const QString& slot) { return slot.trimmed().isEmpty(); });
        // When all four slots hold other codes nothing is taken here; the amount pass below then
        // fails to find the code and reports it.
        if (free != w2.b12Code.end())
            *free = code;
    }

    // States, then the localities, take their slots.
    const auto stateOf = [&](int c) { return f.IsEmpty(c) ? QString() : f.Text(c).trimmed().left(2); };
    const std::array<QString, 2> states = {stateOf(kState1), stateOf(kState2)};
    for (const QString& state : states) {
        // A state already in either slot is not added again. A third distinct state takes no slot
        // and is reported by the amount pass.
        if (state.isEmpty() || state == w2.state[0] || state == w2.state[1])
            continue;
        if (w2.state[0].trimmed().isEmpty())
            w2.state[0] = state;
        else if (w2.state[1].trimmed().isEmpty())
            w2.state[1] = state;
    }
    std::array<Locality, 2> localities;
    for (int k = 0; k < 2; ++k) {
        const int first = k == 0 ? kState1 : kState2;
        // The localities are kept so that the amount pass uses the same state, name and type that
        // this pass placed.
        const Locality l = localities[size_t(k)] = LocalityOf(f, states, k, first + 5, first + 6, clientState);
        if (l.Empty())
            continue;
        const auto holds = [&](int s) {
            return w2.state[size_t(s)] == l.state && w2.local[size_t(s)] == l.local && w2.localType[size_t(s)] == l.type;
        };
        // A locality matches a slot only when all three of state, name and type agree.
        if (holds(0) || holds(1))
            continue;
        const auto take = [&](int s) {
            w2.state[size_t(s)] = l.state;
            w2.local[size_t(s)] = l.local;
            w2.localType[size_t(s)] = l.type;
        };
        // The slot whose state is the locality's own and whose locality is still empty is
        // preferred. Only then does a slot with an empty state take it, and take also sets that
        // state. When both slots hold other states, the locality gets no slot.
        if (w2.state[0] == l.state && w2.local[0].trimmed().isEmpty())
            take(0);
        else if (w2.state[1] == l.state && w2.local[1].trimmed().isEmpty())
            take(1);
        else if (w2.state[0].trimmed().isEmpty())
            take(0);
        else if (w2.state[1].trimmed().isEmpty())
            take(1);
    }

    // The amounts go to the slots that now hold their code, state or locality.
    for (int c = kBox12; c < kBox12 + 8; c += 2) {
        if (f.IsEmpty(c))
            continue;
        const QString code = f.Text(c).left(2);
        // The amount is added to whatever the slot already holds, from the W-2 on file or from
        // earlier lines.
        const auto slot = std::find(w2.b12Code.begin(), w2.b12Code.end(), code);
        if (slot == w2.b12Code.end())
            reasons << S("Box 12 Code: ") + f.Text(c);
        else
            w2.b12Amount[size_t(slot - w2.b12Code.begin())] =
                Add(w2.b12Amount[size_t(slot - w2.b12Code.begin())], f.Amount(c + 1));
    }
    // A code whose summed amount is zero is cleared, even one on file; a line with "D" and 0.00
    // into an empty slot leaves no D behind.
    for (size_t s = 0; s < 4; ++s)
        if (w2.b12Amount[s].IsZero())
            w2.b12Code[s].clear();
    for (int k = 0; k < 2; ++k) {
        const QString& state = states[size_t(k)];
        if (state.isEmpty())
            continue;
        const int first = k == 0 ? kState1 : kState2;
        // A state that found no slot above is reported here, and its wages and tax are not added.
        const int s = w2.state[0] == state ? 0 : w2.state[1] == state ? 1 : -1;
        if (s < 0) {
            reasons << S("State ID: ") + state;
            continue;
        }
        w2.stateWages[size_t(s)] = Add(w2.stateWages[size_t(s)], f.Amount(first + 1));
        w2.stateTax[size_t(s)] = Add(w2.stateTax[size_t(s)], f.Amount(first + 2));
    }
    for (int k = 0; k < 2; ++k) {
        const Locality& l = localities[size_t(k)];
        if (l.Empty())
            continue;
        const int first = k == 0 ? kState1 : kState2;
        int s = -1;
        // The first slot that matches state, name and type receives the locality's wages and tax.
        for (int slot : {0, 1})
            if (s < 0 && w2.state[size_t(slot)] == l.state && w2.local[size_t(slot)] == l.local &&
                w2.localType[size_t(slot)] == l.type)
                s = slot;
        if (s < 0) {
            reasons << S("Locality (Type): ") + l.local + S(" (") + l.type + S(") ") + S("for state ") + l.state;
            continue;
        }
        w2.localWages[size_t(s)] = Add(w2.localWages[size_t(s)], f.Amount(first + 3));
        w2.localTax[size_t(s)] = Add(w2.localTax[size_t(s)], f.Amount(first + 4));
    }

    // An empty email column keeps the W-2's email. A different address replaces it; only the
    // stored one is trimmed for the compare.
    if (!f.IsEmpty(kEmail)) {
        QString email = f.Text(kEmail);
        if (email != w2.email.trimmed())
            w2.email = std::move(email);
    }
    return reasons;
}

}  // namespace

QStringList AddLine(Slots& w2, const QStringList& f, const QString& clientState)
{
    // Runs the same fold on a plain field list, with the client's state as the locality fallback.
    return AddLineOf(w2, ListLine{f}, clientState);
}

std::function<void(QStringList&)> NameStep(QWidget* owner)
{
    // The shared parse dialog is reset once, when the step is made, not per line. The step holds a
    // reference to it, so the dialog must outlive the step.
    TfmParse& parse = TfmParse::Shared(owner);
    parse.ResetParse();
    return [&parse](QStringList& f) {
        // The dialog is needed only where a full name must be split.
        if (!NeedsSplit(ListLine{f}))
            return;
        parse.SetFirstName(f[kFirstName]);
        parse.SetMiddleName(f[kMiddleName]);
        parse.SetLastName(f[kLastName]);
        parse.SetSuffix(f[kSuffix]);
        parse.SetFullName(f[kFullName]);
        // The dialog is shown only when the automatic split fails. Answering it with abort raises
        // the "Import aborted" error before the line is changed.
        if (!parse.ParseFullName() && ui::RunModal(&parse) == TfmParse::kAbort)
            Vexa::RaiseError(S("Import aborted"));
        // Whatever the parse now holds, split or edited, replaces all four name columns of the
        // line.
        f[kFirstName] = parse.FirstName();
        f[kMiddleName] = parse.MiddleName();
        f[kLastName] = parse.LastName();
        f[kSuffix] = parse.Suffix();
    };
}

namespace {

// Adds the lines to the W-2 table: a new W-2 goes in as its line is read; a
// line rolled up into a W-2 changes the W-2's slots held here, which are
// posted once, at the end.
class Merger : public entry::TextImportMerger {
public:
    // Gathers every slot column once, so each line reads and writes through cached field pointers.
    // The rules come from the options when given, else from the shared W-2 record rules. news_ is
    // built last and is handed the step and, with rollup, a visit callback that reads the column
    // lists gathered here.
    Merger(db::Table& returns, const TextImport::Options& options, const std::function<void()>& step)
        : t_(returns),
          options_(options),
          rules_(options.rules ? *options.rules : W2RecordRules::Rules())
    {
        const db::Table* client = options.newReturn.client;
        // The state is read only when the client table has a State field; otherwise localities
        // fall back to the line's own state columns alone.
        clientState_ = client && client->FindField(S("State")) ? client->FieldByName(S("State")).AsString() : QString();
        // A new W-2's slots start as its defaults leave them, but for its
        // states and localities: the lines bring those.
        if (rules_.afterInsert)
            for (const auto& [column, value] : rules_.afterInsert(t_, client))
                if (column == QLatin1String("ThirdPartySickPay"))
                    newSlots_.thirdParty = value.toBool();
        for (const char* name : kBoxColumns)
            boxes_.push_back(&t_.FieldByName(QLatin1String(name)));
        for (int i = 0; i < 4; ++i) {
            b12Code_.push_back(&t_.FieldByName(QStringLiteral("B12Code%1").arg(i + 1)));
            b12Amount_.push_back(&t_.FieldByName(QStringLiteral("B12Amt%1").arg(i + 1)));
        }
        for (int i = 0; i < 3; ++i)
            b14_.push_back(&t_.FieldByName(QStringLiteral("B14Line%1").arg(i + 1)));
        for (int k = 1; k <= 2; ++k) {
            const auto f = [&](const char* pattern) { return &t_.FieldByName(QString::fromLatin1(pattern).arg(k)); };
            state_.push_back(f("State%1"));
            stateWages_.push_back(f("State%1Wages"));
            stateTax_.push_back(f("State%1Tax"));
            local_.push_back(f("Local%1"));
            localType_.push_back(f("Local%1Type"));
            localWages_.push_back(f("Local%1Wages"));
            localTax_.push_back(f("Local%1Tax"));
        }
        for (const char* name : {"StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay", "NSF"})
            marks_.push_back(&F(name));
        for (const auto& [name, column] : kNewTexts)
            newTexts_.emplace_back(entry::ImportedColumn(&t_.FieldByName(QLatin1String(name))), column);
        for (const auto& [name, column] : {std::pair("Foreign", 13), std::pair("AppliedFor", 17), std::pair("Printed", int(kPrinted))})
            newMarks_.emplace_back(entry::ImportedColumn(&F(name)), column);
        email_ = &t_.FieldByName(S("Email"));
        std::function<void()> visit;
        // RememberOnFile reads whichever row the table is on, so each call of this callback
        // remembers that row as a target that lines can roll into.
        if (options.rollup)
            visit = [this] { RememberOnFile(); };
        news_.emplace(t_, options, rules_, step, visit);
    }

    Placed Add(const QStringList& f, int line, QStringList& log) override { return Place(ListLine{f}, line, log); }

    // A line the name step leaves as it is is read where it lies.
    Placed Add(const TextImport::LineReader& reader, const std::function<void(QStringList&)>& lineStep,
               QStringList& log) override
    {
        // The fields are copied only when the name step may change them; every other line is read
        // where it lies, with no copy.
        if (lineStep && NeedsSplit(ReaderLine{reader})) {
            QStringList f = reader.Fields();
            lineStep(f);
            return Place(ListLine{f}, reader.LineNumber(), log);
        }
        return Place(ReaderLine{reader}, reader.LineNumber(), log);
    }

    void Finish(const std::function<void()>& step) override
    {
        // The new returns are finished first. Then each rolled-up W-2 is found again by its
        // counter, edited, written and posted; a target that no line changed is not touched.
        news_->Finish(step);
        for (Target& target : targets_) {
            if (!target.changed)
                continue;
            step();
            // When a target's row is gone this throws, after the targets before it have already
            // been posted.
            if (!t_.FindKey({target.counter}))
                throw rtl::Exception(QStringLiteral("Return %1 is no longer on file").arg(target.counter));
            t_.Edit();
            Write(target.held);
            news_->Stamp();
            t_.Post();
        }
    }

private:
    template <class Line>
    Placed Place(const Line& f, int line, QStringList& log)
    {
        std::optional<int> found;
        // Without rollup no lookup is made, and every line that fits becomes a new W-2.
        if (options_.rollup)
            found = Find(f);
        // AddLineOf works on a copy, so a failed line leaves the target, or the starting slots, as
        // they were.
        Slots held = found ? targets_[size_t(*found)].held : newSlots_;
        const QStringList reasons = AddLineOf(held, f, clientState_);
        if (!reasons.isEmpty()) {
            const QString name = found ? targets_[size_t(*found)].name : NameOf(f);
            const QString tin = found ? targets_[size_t(*found)].tin : QString(f.Text(kSSN));
            // On a roll-up the log names the target W-2, otherwise the line's own name and SSN; in
            // both cases the whole line is left out.
            log << QStringLiteral("FAILED TO IMPORT RECORD #%1: %2, SSN %3").arg(line).arg(name, tin)
                << reasons.join(S("\r\n"));
            return Placed::LeftOut;
        }
        if (found) {
            Target& target = targets_[size_t(*found)];
            target.held = std::move(held);
            target.changed = true;
            return Placed::RolledUp;
        }
        // A new W-2 is appended and posted at once. With rollup it is also remembered with changed
        // false, since its row already holds these slots, so later lines with its keys roll into
        // it.
        const qint64 counter = Append(f, held);
        if (options_.rollup)
            Remember(Keys(f), Target{counter, NameOf(f), f.Text(kSSN), std::move(held), false});
        return Placed::Added;
    }

    // A W-2 that lines may roll into: its counter finds the row again in Finish, and changed marks
    // it for writing there.
    struct Target {
        qint64 counter = 0;
        QString name;  // for the log
        QString tin;
        Slots held;
        bool changed = false;
    };
    struct LineKeys {
        QString tin, control, name;
    };

    // The keys a line finds its W-2 by, as the table's indexes compare them;
    // the names cut to the widths they are stored in, so that a middle name
    // finds the W-2 that keeps its initial.
    template <class Line>
    static LineKeys Keys(const Line& f)
    {
        // Keys are case-folded, so "smith" finds "SMITH". A middle name "ALAN" is cut to "A" and
        // finds the W-2 whose MiddleInitial is "A".
        return {f.Text(kSSN).toCaseFolded(), f.Text(kControl).left(10).toCaseFolded(),
                NameKey(f.Text(kLastName).left(20), f.Text(kFirstName).left(15), f.Text(kMiddleName).left(1))};
    }
    static QString NameKey(const QString& last, const QString& first, const QString& middle)
    {
        // The parts are joined by a separator character, so "AB" with "C" and "A" with "BC" give
        // different keys. The key is never empty, so every target gets a name key.
        return (last + QChar(u'\x1f') + first + QChar(u'\x1f') + middle).toCaseFolded();
    }

    template <class Line>
    static QString NameOf(const Line& f)
    {
        // The parts are cut to the same widths as in Keys, so the logged name matches the stored
        // one.
        return W2Rules::EmployeeFullName(f.Text(kFirstName).left(15), f.Text(kMiddleName).left(1),
                                         f.Text(kLastName).left(20), f.Text(kSuffix).left(3), f.Text(kEntity).left(5));
    }

    // The first key the line has decides: one present but not on file is
    // not followed by the later ones.
    template <class Line>
    std::optional<int> Find(const Line& f) const
    {
        const LineKeys keys = Keys(f);
        // Only the first key the line has is tried. A line whose TIN is not remembered is not
        // found even when its control number is, and it becomes a new W-2.
        const QHash<QString, int>* index = !keys.tin.isEmpty()       ? &byTin_
                                           : !keys.control.isEmpty() ? &byControl_
                                                                     : &byName_;
        const QString& key = !keys.tin.isEmpty() ? keys.tin : !keys.control.isEmpty() ? keys.control : keys.name;
        const auto it = index->constFind(key);
        if (it == index->constEnd())
            return std::nullopt;
        return *it;
    }

    // A W-2 lines may roll up into; the first of each key keeps it.
    void Remember(const LineKeys& keys, Target target)
    {
        // The target is always kept. A key already taken keeps pointing at the earlier target, so
        // a later W-2 that shares that key is never found by it.
        const int at = int(targets_.size());
        targets_.push_back(std::move(target));
        if (!keys.tin.isEmpty() && !byTin_.contains(keys.tin))
            byTin_.insert(keys.tin, at);
        if (!keys.control.isEmpty() && !byControl_.contains(keys.control))
            byControl_.insert(keys.control, at);
        if (!byName_.contains(keys.name))
            byName_.insert(keys.name, at);
    }

    // A W-2 on file, its keys and slots, that lines may roll up into.
    void RememberOnFile()
    {
        const auto text = [this](const char* name) { return F(name).AsString(); };
        const auto flag = [this](const char* name) { return F(name).AsBoolean(); };
        Slots s;
        // The row's slots are read in the same order in which Write writes them back.
        for (size_t i = 0; i < 10; ++i)
            s.boxes[i] = boxes_[i]->AsCurrency();
        for (size_t i = 0; i < 4; ++i) {
            s.b12Code[i] = b12Code_[i]->AsString();
            s.b12Amount[i] = b12Amount_[i]->AsCurrency();
        }
        for (size_t i = 0; i < 3; ++i)
            s.b14[i] = b14_[i]->AsString();
        for (size_t k = 0; k < 2; ++k) {
            s.state[k] = state_[k]->AsString();
            s.stateWages[k] = stateWages_[k]->AsCurrency();
            s.stateTax[k] = stateTax_[k]->AsCurrency();
            s.local[k] = local_[k]->AsString();
            s.localType[k] = localType_[k]->AsString();
            s.localWages[k] = localWages_[k]->AsCurrency();
            s.localTax[k] = localTax_[k]->AsCurrency();
        }
        s.statutory = flag("StatutoryEmployee");
        s.retirement = flag("RetirementPlan");
        s.thirdParty = flag("ThirdPartySickPay");
        s.nsf = flag("NSF");
        s.email = email_->AsString();
        const QString name = W2Rules::EmployeeFullName(text("FirstName"), text("MiddleInitial"), text("LastName"),
                                                        text("Suffix"), text("PaymentEntity"));
        // The stored texts are case-folded but not cut, unlike the keys taken from a line.
        const LineKeys keys{text("TIN").toCaseFolded(), text("Control").toCaseFolded(),
                            NameKey(text("LastName"), text("FirstName"), text("MiddleInitial"))};
        // changed starts false, so a target that lines only matched but never changed is not
        // rewritten in Finish.
        Remember(keys, Target{F("Counter").AsInteger(), name, text("TIN"), std::move(s), false});
    }

    // The slots into the row; a new row (fresh) keeps the defaults it
    // started with where the slot is blank and so is its default.
    void Write(const Slots& s, bool fresh = false)
    {
        // On a fresh row a column whose default is blank is left alone when the slot is blank too.
        // A column with a non-blank default is overwritten, even by an empty text, a zero or
        // false.
        const auto text = [&](const Column& c, const QString& value) {
            if (!(fresh && value.isEmpty() && c.blank))
                c.field->SetAsString(value);
        };
        const auto money = [&](const Column& c, Currency value) {
            if (!(fresh && value.IsZero() && c.blank))
                c.field->SetAsCurrency(value);
        };
        const auto flag = [&](const Column& c, bool value) {
            if (!(fresh && !value && c.blank))
                c.field->SetAsBoolean(value);
        };
        for (size_t i = 0; i < 10; ++i)
            money(boxes_[i], s.boxes[i]);
        for (size_t i = 0; i < 4; ++i) {
            text(b12Code_[i], s.b12Code[i]);
            money(b12Amount_[i], s.b12Amount[i]);
        }
        for (size_t i = 0; i < 3; ++i)
            text(b14_[i], s.b14[i]);
        for (size_t k = 0; k < 2; ++k) {
            text(state_[k], s.state[k]);
            money(stateWages_[k], s.stateWages[k]);
            money(stateTax_[k], s.stateTax[k]);
            text(local_[k], s.local[k]);
            text(localType_[k], s.localType[k]);
            money(localWages_[k], s.localWages[k]);
            money(localTax_[k], s.localTax[k]);
        }
        flag(marks_[0], s.statutory);
        flag(marks_[1], s.retirement);
        flag(marks_[2], s.thirdParty);
        flag(marks_[3], s.nsf);
        text(email_, s.email);
    }

    // Which columns a new row starts blank in (its defaults are the same
    // for every row of the run).
    void NoteBlankDefaults()
    {
        for (auto* list : {&boxes_, &b12Code_, &b12Amount_, &b14_, &state_, &stateWages_, &stateTax_, &local_,
                           &localType_, &localWages_, &localTax_, &marks_})
            for (Column& c : *list)
                c.NoteDefault();
        email_.NoteDefault();
        for (auto& [column, from] : newTexts_)
            column.NoteDefault();
        for (auto& [column, from] : newMarks_)
            column.NoteDefault();
        blankDefaultsNoted_ = true;
    }

    db::Field& F(const char* name)
    {
        // Each lookup is cached by the name's pointer, so every literal is searched in the table
        // only once per merger.
        db::Field*& field = flags_[name];
        if (!field)
            field = &t_.FieldByName(QLatin1String(name));
        return *field;
    }

    template <class Line>
    qint64 Append(const Line& f, const Slots& held)
    {
        // The new-return values mark it for the W-3 and the wage file, not
        // void, reissued or corrected, with an SSN.
        const qint64 counter = news_->Append();
        // The defaults are noted at the first append, after the row is added but before any value
        // is set, so the columns still hold that row's defaults.
        if (!blankDefaultsNoted_)
            NoteBlankDefaults();
        for (const auto& [column, from] : newTexts_)
            if (!(column.EmptyInPlace() && f.IsEmpty(from)))
                column.Field()->SetAsString(f.Text(from));
        for (const auto& [column, from] : newMarks_)
            column.SetBoolean(f.Is(from, kMarkText));
        // The slots go in after the texts, by the fresh rule, and the row is posted only then.
        Write(held, true);
        news_->Post();
        return counter;
    }

    db::Table& t_;
    const TextImport::Options& options_;
    const entry::RecordRulesDesc& rules_;
    QString clientState_;
    Slots newSlots_;
    // A slot column, and whether a new row starts blank in it (no value
    // counts as blank here: a blank slot leaves such a column as it is).
    struct Column {
        Column(db::Field* f = nullptr) : field(f) {}
        db::Field* operator->() const { return field; }
        void NoteDefault()
        {
            const QVariant value = field->Value();
            // A null value, an empty string, a zero amount or false all count as blank.
            blank = value.isNull() || (field->DataType() == db::FieldType::String && field->AsString().isEmpty()) ||
                    (field->DataType() == db::FieldType::Currency && field->AsCurrency().IsZero()) ||
                    (field->DataType() == db::FieldType::Boolean && !field->AsBoolean());
        }
        db::Field* field;
        bool blank = false;
    };
    std::vector<Column> boxes_, b12Code_, b12Amount_, b14_, state_, stateWages_, stateTax_, local_, localType_,
        localWages_, localTax_, marks_;
    // The texts and marks of a new W-2 from their line columns.
    std::vector<std::pair<entry::ImportedColumn, int>> newTexts_, newMarks_;
    Column email_;
    std::unordered_map<const char*, db::Field*> flags_;
    // The three hashes hold indexes into targets_. The list only grows, so every index stays valid
    // for the whole run.
    std::vector<Target> targets_;
    QHash<QString, int> byTin_, byControl_, byName_;
    // Kept in an optional so that it can be built at the end of the constructor, after the columns
    // its visit callback reads.
    std::optional<TextImport::NewReturns> news_;
    bool blankDefaultsNoted_ = false;
};

std::unique_ptr<entry::TextImportMerger> MakeMerger(db::Table& returns, const TextImport::Options& options,
                                                    const std::function<void()>& step)
{
    // One merger is made per import run, and the caller owns it.
    return std::make_unique<Merger>(returns, options, step);
}

}  // namespace

const entry::TextImportDesc& Desc()
{
    using enum entry::ImportKind;
    // Built once and shared; the full-name column maps to FirstName, and NameStep splits it. Lines
    // the rollup cannot place go to the follow-up file, and its footer says that the file must
    // also be imported.
    static const entry::TextImportDesc desc{
        .columns = kColumns,
        .recipient = {{"Control", Text},     {"FirstName", Text},     {"MiddleInitial", Text},
                      {"LastName", Text},    {"Suffix", Text},        {"FirstName", Text},  // the full name, split into the parts
                      {"Street", Text},      {"Street2", Text},       {"City", Text},
                      {"State", Text},       {"Zip", Text},           {"ZipExt", Text},
                      {"DeliveryPoint", Text}, {"Foreign", Indicator}, {"ForeignState", Text},
                      {"ForeignPostalCode", Text}, {"CountryCode", Text}, {"AppliedFor", Indicator},
                      {"TIN", Text}},
        .firstBoxColumn = kFirstBox,
        .tinTypeChecked = false,
        .boxes = {{"Wages", Money},          {"Federal", Money},        {"SSWages", Money},
                  {"SSTax", Money},          {"MDWages", Money},        {"MDTax", Money},
                  {"SSTips", Money},         {"AllTips", Money},        {"DepCare", Money},
                  {"Nonqual", Money},        {"B12Code1", Text},        {"B12Amt1", Money},
                  {"B12Code2", Text},        {"B12Amt2", Money},        {"B12Code3", Text},
                  {"B12Amt3", Money},        {"B12Code4", Text},        {"B12Amt4", Money},
                  {"StatutoryEmployee", Indicator}, {"RetirementPlan", Indicator}, {"ThirdPartySickPay", Indicator},
                  {"B14Line1", Text},        {"B14Line2", Text},        {"B14Line3", Text},
                  {"State1", Text},          {"State1Wages", Money},    {"State1Tax", Money},
                  {"Local1Wages", Money},    {"Local1Tax", Money},      {"Local1", Text},
                  {"Local1Type", Text},      {"State2", Text},          {"State2Wages", Money},
                  {"State2Tax", Money},      {"Local2Wages", Money},    {"Local2Tax", Money},
                  {"Local2", Text},          {"Local2Type", Text},      {"PaymentEntity", Text},
                  {"NSF", Indicator},        {"Printed", Indicator},    {"Email", Text}},
        .checkReader = &CheckLine,
        .merger = &MakeMerger,
        .lineStep = &NameStep,
        .followUpFile = S("~APPEND~.TXT"),
        .followUpFooter = {S("============= IMPORTANT - PLEASE READ ============="), QString(),
                           S("THE EMPLOYEES SHOWN ABOVE WERE NOT IMPORTED BECAUSE"),
                           S("EACH REQUIRES A SEPARATE W2, WHICH CANNOT BE CREATED"), S("BY THE ROLLUP PROCEDURE."),
                           QString(), S("QUILLANT HAS CREATED THE TEMPORARY TEXT FILE"), QString(), S("%1"), QString(),
                           S("WHICH MUST ALSO BE IMPORTED TO COMPLETE THIS SESSION.")},
    };
    return desc;
}

}  // namespace W2TextImport
