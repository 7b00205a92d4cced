/*
 * Turns a filter text into a parameterized SQL condition in two passes. Lexer first cuts the whole
 * text into tokens, ending in one End token. Parser then works by recursive descent over those
 * tokens and builds SQL for OR, AND, NOT, parentheses and comparisons. Each literal goes into
 * params_ in the order its ? mark is written. Field names are looked up in the TableSchema and
 * become quoted column expressions, and each literal is converted to suit the operand it is
 * compared with. Text that cannot be read throws FilterError with the 1-based position of the
 * token concerned, so the caller gets a whole condition or none.
 */
#include "platform/db/Filter.h"

#include "platform/db/Collation.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QRegularExpression>

namespace db {

namespace {

enum class Tok { End, Ident, Number, String, Date, LParen, RParen, Op, Comma };

// pos is the 0-based index where the token starts; error messages report it plus one.
struct Token {
    Tok kind = Tok::End;
    QString text;
    int pos = 0;
};

// Reads the text once, left to right: i_ only moves forward, and each call to Next returns the
// next token or throws.
class Lexer {
public:
    explicit Lexer(const QString& text) : s_(text) {}

    // Collects tokens up to and including End, so every list the parser gets ends in an End token.
    std::vector<Token> All()
    {
        std::vector<Token> out;
        for (;;) {
            Token t = Next();
            out.push_back(t);
            if (t.kind == Tok::End)
                return out;
        }
    }

private:
    [[noreturn]] void Fail(const QString& what, int pos)
    {
        throw FilterError(QStringLiteral("Invalid filter \"%1\": %2 at position %3").arg(s_, what).arg(pos + 1));
    }

    Token Next()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        Token t;
        t.pos = int(i_);
        // At the end of the text the default End token is returned, with pos equal to the text
        // length.
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            t.kind = c == QLatin1Char('(') ? Tok::LParen : c == QLatin1Char(')') ? Tok::RParen : Tok::Comma;
            ++i_;
            return t;
        }
        // A quote of either kind opens a text that only the same kind closes, and a doubled quote
        // inside stands for one: 'O''Brien' gives O'Brien and "a""b" gives a"b.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t.kind = Tok::String;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    Fail(QStringLiteral("unterminated text"), t.pos);
                if (s_[i_] == c) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
                        t.text += c;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    return t;
                }
                t.text += s_[i_++];
            }
        }
        // Everything up to the first ']' is one field name, spaces included, so [Box 1] names Box
        // 1; a ']' cannot appear inside the name.
        if (c == QLatin1Char('[')) {
            const qsizetype end = s_.indexOf(QLatin1Char(']'), i_);
            if (end < 0)
                Fail(QStringLiteral("unterminated field name"), t.pos);
            t.kind = Tok::Ident;
            t.text = s_.mid(i_ + 1, end - i_ - 1);
            i_ = end + 1;
            return t;
        }
        // An operator is one or two characters: a following '=' joins any of <, >, = or !, and '>'
        // joins '<' to give <>. A lone ! is refused.
        if (QStringLiteral("<>=!").contains(c)) {
            t.kind = Tok::Op;
            t.text = c;
            ++i_;
            if (i_ < s_.size() && (s_[i_] == QLatin1Char('=') || (c == QLatin1Char('<') && s_[i_] == QLatin1Char('>'))))
                t.text += s_[i_++];
            if (t.text == QLatin1String("!"))
                Fail(QStringLiteral("unknown operator '!'"), t.pos);
            return t;
        }
        // Takes a run of letters, digits, '_' and '.', with '/' allowed after the first character
        // and '-' only at the start. A run starting with a letter or '_' is always a name. Any
        // other run may be a date such as 01/15/2014 or a number such as -2.5 or .5. Other runs
        // without '-' or '/', such as 1.2.3, are names, and runs such as -x or 1/2 are refused.
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
            qsizetype j = i_;
            if (c == QLatin1Char('-'))
                ++j;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_') || s_[j] == QLatin1Char('.') ||
                                     s_[j] == QLatin1Char('/')))
                ++j;
            t.text = s_.mid(i_, j - i_);
            i_ = j;
            static const QRegularExpression date(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
            static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
            const bool word = c.isLetter() || c == QLatin1Char('_');
            if (!word && date.match(t.text).hasMatch())
                t.kind = Tok::Date;
            else if (!word && number.match(t.text).hasMatch())
                t.kind = Tok::Number;
            else if (t.text.startsWith(QLatin1Char('-')) || t.text.contains(QLatin1Char('/')))
                Fail(QStringLiteral("unexpected '%1'").arg(t.text), t.pos);
            else
                t.kind = Tok::Ident;
            return t;
        }
        // Any other character, such as ';' or '+', is refused here.
        Fail(QStringLiteral("unexpected '%1'").arg(c), t.pos);
    }

    // Refers to the caller's text, which must outlive the Lexer; Parser creates and drains one
    // inside its constructor.
    const QString& s_;
    qsizetype i_ = 0;
};

// One side of a comparison. It is either a column expression (sql, type, text) or a literal
// (value, literalKind). TRUE and FALSE set boolLiteral while their literalKind stays String.
struct Operand {
    enum Kind { Column, Literal } kind = Literal;
    QString sql;           // for a column expression
    FieldType type = FieldType::String;
    bool text = false;     // a text-valued column expression
    QVariant value;        // for a literal
    Tok literalKind = Tok::String;
    bool boolLiteral = false;
};

class Parser {
public:
    Parser(const QString& text, const TableSchema& schema, FilterOptions options)
        : text_(text), schema_(schema), options_(options), tokens_(Lexer(text).All()), partner_(tokens_.size(), kNone)
    {
        // Pairs each '(' with its ')' through a stack of open indices. A ')' with no open '('
        // stays unpaired, and an unclosed '(' keeps kNone, so both are reported later while
        // parsing.
        std::vector<size_t> open;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (tokens_[i].kind == Tok::LParen) {
                open.push_back(i);
            } else if (tokens_[i].kind == Tok::RParen && !open.empty()) {
                partner_[open.back()] = i;
                open.pop_back();
            }
        }
    }

    SqlCondition Run()
    {
        SqlCondition out;
        // An empty or blank text yields an empty sql and no params.
        if (Peek().kind == Tok::End)
            return out;
        out.sql = Or();
        // The whole token list must be consumed: for "A=1 B=2", OR and AND stop at B, and B is
        // reported as unexpected.
        if (Peek().kind != Tok::End)
            Fail(QStringLiteral("unexpected '%1'").arg(Peek().text));
        // params_ is copied only after the parse has succeeded.
        out.params = params_;
        return out;
    }

private:
    static constexpr size_t kNone = size_t(-1);
    // Program filters nest a few levels; a text nested deeper than this is
    // refused before the parser's recursion could exhaust the stack.
    static constexpr int kMaxNesting = 100;

    // One level of parentheses, NOT or function call while it is being read.
    class Nested {
    public:
        explicit Nested(Parser& parser) : parser_(parser)
        {
            // The depth is checked before it is incremented. A constructor that throws runs no
            // destructor, so nesting_ stays balanced while the levels already entered unwind.
            if (parser_.nesting_ == kMaxNesting)
                parser_.Fail(QStringLiteral("nested too deeply"));
            ++parser_.nesting_;
        }
        ~Nested() { --parser_.nesting_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& parser_;
    };

    const Token& Peek() const { return tokens_[pos_]; }
    // Advances past each token except the final End, which every further call returns again, so
    // reading never runs past the vector.
    Token Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool IsWord(const char* w) const
    {
        // Keywords arrive as Ident tokens and match in any case: or, Or and OR all count as OR.
        return Peek().kind == Tok::Ident && Peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void Fail(const QString& what) const
    {
        throw FilterError(QStringLiteral("Invalid filter \"%1\": %2 at position %3").arg(text_, what).arg(Peek().pos + 1));
    }

    // OR binds loosest, then AND, then NOT, and each level emits the same SQL keyword. So "A=1 OR
    // B=2 AND C=3" keeps SQL's reading A=1 OR (B=2 AND C=3).
    QString Or()
    {
        QString sql = And();
        while (IsWord("OR")) {
            Take();
            sql = sql + QLatin1String(" OR ") + And();
        }
        return sql;
    }

    QString And()
    {
        QString sql = Not();
        while (IsWord("AND")) {
            Take();
            sql = sql + QLatin1String(" AND ") + Not();
        }
        return sql;
    }

    QString Not()
    {
        // NOT applies only to the next NOT, parenthesized condition or comparison, and each counts
        // as one nesting level.
        if (IsWord("NOT")) {
            const Nested level(*this);
            Take();
            return QLatin1String("NOT ") + Not();
        }
        // Here a '(' opens a condition unless OpensOperand finds a comparison after its partner;
        // in that case Comparison reads it through Primary.
        if (Peek().kind == Tok::LParen && !OpensOperand()) {
            const Nested level(*this);
            Take();
            QString inner = Or();
            if (Peek().kind != Tok::RParen)
                Fail(QStringLiteral("')' expected"));
            Take();
            return QLatin1Char('(') + inner + QLatin1Char(')');
        }
        return Comparison();
    }

    // A parenthesis opens an operand ("(Box1) > 5") when a comparison follows
    // its partner, and a condition otherwise. Deciding by the partner reads the
    // text once; trying a condition first and reading again on failure took
    // time growing with the square of the nesting.
    bool OpensOperand() const
    {
        const size_t close = partner_[pos_];
        if (close == kNone)
            return false;
        // close + 1 always exists, because the list ends in End after any ')'.
        const Token& next = tokens_[close + 1];
        return next.kind == Tok::Op ||
               (next.kind == Tok::Ident && next.text.compare(QLatin1String("IS"), Qt::CaseInsensitive) == 0);
    }

    Operand Primary()
    {
        // Literals keep their text until Convert sees what they are compared with.
        const Token t = Take();
        Operand o;
        switch (t.kind) {
        case Tok::String:
            o.value = t.text;
            o.literalKind = Tok::String;
            return o;
        case Tok::Number:
            o.value = t.text;
            o.literalKind = Tok::Number;
            return o;
        case Tok::Date:
            // Dates are read as month/day/year, so 13/01/2014 or 02/30/2014 is refused here.
            o.value = QDate::fromString(t.text, QStringLiteral("M/d/yyyy"));
            if (!o.value.toDate().isValid())
                Fail(QStringLiteral("'%1' is not a valid date").arg(t.text));
            o.literalKind = Tok::Date;
            return o;
        case Tok::LParen: {
            // (Box1) and ((5)) unwrap to the inner operand, and the parentheses emit no SQL.
            const Nested level(*this);
            Operand inner = Primary();
            if (Take().kind != Tok::RParen)
                Fail(QStringLiteral("')' expected"));
            return inner;
        }
        case Tok::Ident:
            break;
        default:
            Fail(QStringLiteral("a field or value expected"));
        }
        if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
            t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            o.value = t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            o.boolLiteral = true;
            return o;
        }
        // A name followed by '(' is a call. Only TRIM, UPPER and LOWER are known, each takes one
        // field operand (another call is allowed, as in TRIM(UPPER(Name))), and each yields a text
        // expression.
        if (Peek().kind == Tok::LParen) {
            const QString fn = t.text.toUpper();
            if (fn != QLatin1String("TRIM") && fn != QLatin1String("UPPER") && fn != QLatin1String("LOWER"))
                Fail(QStringLiteral("unknown function '%1'").arg(t.text));
            const Nested level(*this);
            Take();
            Operand arg = Primary();
            if (Take().kind != Tok::RParen)
                Fail(QStringLiteral("')' expected"));
            if (arg.kind != Operand::Column)
                Fail(QStringLiteral("%1 needs a field").arg(fn));
            arg.sql = fn + QLatin1Char('(') + arg.sql + QLatin1Char(')');
            arg.type = FieldType::String;
            arg.text = true;
            return arg;
        }
        const int column = schema_.ColumnOf(t.text);
        // ColumnOf gives a negative index for a name the table lacks.
        if (column < 0)
            Fail(QStringLiteral("field '%1' not found").arg(t.text));
        const ColumnInfo& col = schema_.columns[size_t(column)];
        o.kind = Operand::Column;
        o.type = col.type;
        o.text = IsTextType(col.type);
        // A text or a flag that an older file left null reads as the value a
        // new row starts with: empty text, false.
        if (o.text)
            o.sql = QStringLiteral("IFNULL(%1,'')").arg(Quote(col.name));
        else if (col.type == FieldType::Boolean)
            o.sql = QStringLiteral("IFNULL(%1,0)").arg(Quote(col.name));
        else
            o.sql = Quote(col.name);
        return o;
    }

    // The literal as a value of the column's type; nullopt for an empty text
    // compared with a column that is not text (the empty value).
    std::optional<QVariant> Convert(const Operand& lit, const Operand& col)
    {
        const QVariant& v = lit.value;
        // Two literals of one kind compare by value: 2 < 10, 12/31/2014 < 1/1/2015.
        if (col.kind == Operand::Literal && col.literalKind == lit.literalKind) {
            // For example, "10" > "2" compares 10.0 with 2.0 instead of the texts, where "10"
            // sorts first.
            if (lit.literalKind == Tok::Number)
                return QVariant(v.toString().toDouble());
            if (lit.literalKind == Tok::Date)
                return QVariant(DateToSql(v.toDate()));
        }
        // Against a literal of another kind, or against a text column, the literal is bound as
        // text: TRUE as 1, and a date as MM/dd/yyyy, so 1/5/2014 becomes 01/05/2014.
        if (col.kind != Operand::Column || col.text) {
            if (lit.boolLiteral)
                return QVariant(v.toBool() ? 1 : 0);
            if (lit.literalKind == Tok::Date)
                return QVariant(v.toDate().toString(QStringLiteral("MM/dd/yyyy")));
            return QVariant(v.toString());
        }
        if (lit.literalKind == Tok::String && v.toString().isEmpty())
            return std::nullopt;
        switch (col.type) {
        case FieldType::Boolean:
            if (lit.boolLiteral)
                return QVariant(v.toBool() ? 1 : 0);
            // A number counts as true when nonzero (2 gives 1, 0 gives 0); a text must spell true
            // or false, in any case.
            if (lit.literalKind == Tok::Number)
                return QVariant(v.toString().toDouble() != 0 ? 1 : 0);
            if (v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return QVariant(1);
            if (v.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return QVariant(0);
            break;
        case FieldType::Date:
        case FieldType::DateTime: {
            // A text is tried as M/d/yyyy, then as an ISO date from its first ten characters, so
            // '2014-01-15 10:30' reads as January 15, 2014. A DateTime column gets that day at
            // midnight.
            QDate d = lit.literalKind == Tok::Date ? v.toDate() : QDate::fromString(v.toString().trimmed(), QStringLiteral("M/d/yyyy"));
            if (!d.isValid() && lit.literalKind == Tok::String)
                d = QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
            if (d.isValid())
                return QVariant(col.type == FieldType::Date ? DateToSql(d) : DateTimeToSql(QDateTime(d, QTime(0, 0))));
            break;
        }
        default: {
            if (lit.boolLiteral)
                return QVariant(v.toBool() ? 1 : 0);
            // For numeric columns, '600' against an integer column binds the integer 600 and
            // '600.5' binds a double; a text that is no number is refused below.
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            if (ok)
                return IsIntegerType(col.type) && d == double(qlonglong(d)) ? QVariant(qlonglong(d)) : QVariant(d);
            break;
        }
        }
        Fail(QStringLiteral("'%1' is not a value for a field of type %2").arg(v.toString(), TypeName(col.type)));
    }

    QString Comparison()
    {
        Operand left = Primary();
        if (IsWord("IS")) {
            Take();
            bool negate = false;
            if (IsWord("NOT")) {
                Take();
                negate = true;
            }
            if (!IsWord("NULL"))
                Fail(QStringLiteral("NULL expected"));
            Take();
            if (left.kind != Operand::Column)
                Fail(QStringLiteral("IS NULL needs a field"));
            // Text columns are wrapped in IFNULL(...,''), so a null and an empty text both satisfy
            // IS NULL through =''.
            if (left.text)
                return left.sql + (negate ? QLatin1String("<>''") : QLatin1String("=''"));
            return left.sql + (negate ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL"));
        }
        if (Peek().kind != Tok::Op)
            Fail(QStringLiteral("a comparison expected"));
        // The spellings != and == become SQL's <> and =.
        QString op = Take().text;
        if (op == QLatin1String("!="))
            op = QStringLiteral("<>");
        if (op == QLatin1String("=="))
            op = QStringLiteral("=");
        if (op == QLatin1String("=<"))
            op = QStringLiteral("<=");
        if (op == QLatin1String("=>"))
            op = QStringLiteral(">=");
        Operand right = Primary();

        // Case is ignored only when a text column is on one side; the collation is written between
        // the left side and the operator.
        const bool textCompare = (left.kind == Operand::Column && left.text) || (right.kind == Operand::Column && right.text);
        const QString collate = textCompare && options_.caseInsensitive ? CollateNoCase() : QString();

        // Partial compare: 'ABC*' matches every text that begins with ABC.
        auto partial = [&](const Operand& col, const Operand& lit) -> std::optional<QString> {
            // Applies only with the column on the left, a text literal ending in '*', and = or <>.
            // Name = 'ABC*' binds ABC and compares that many leading characters, as counted by
            // CharacterCount, so Name <> 'ABC*' keeps texts not starting with ABC.
            if (options_.noPartialCompare || col.kind != Operand::Column || !col.text || lit.kind != Operand::Literal ||
                lit.literalKind != Tok::String || !lit.value.toString().endsWith(QLatin1Char('*')) ||
                (op != QLatin1String("=") && op != QLatin1String("<>")))
                return std::nullopt;
            const QString prefix = lit.value.toString().chopped(1);
            // The prefix is the only param of this comparison, because partial returns before
            // either side is converted.
            params_ << prefix;
            return QStringLiteral("substr(%1,1,%2)%3%4?").arg(col.sql).arg(CharacterCount(prefix)).arg(collate, op);
        };
        if (auto p = partial(left, right))
            return *p;

        QString l;
        QString r;
        // The left param is pushed before the right one, matching the order of the ? marks in l +
        // op + r.
        if (left.kind == Operand::Column) {
            l = left.sql;
        } else {
            // A literal on the left is converted against the right operand, so 5 < Box1 binds 5 as
            // Box1's type, and "" = Box1 becomes an empty compare.
            const auto v = Convert(left, right);
            if (!v)
                return EmptyCompare(right, op);
            l = QStringLiteral("?");
            params_ << *v;
        }
        if (right.kind == Operand::Column) {
            r = right.sql;
        } else {
            const auto v = Convert(right, left);
            if (!v) {
                if (left.kind == Operand::Literal)
                    params_.removeLast();
                return EmptyCompare(left, op);
            }
            r = QStringLiteral("?");
            params_ << *v;
        }
        return l + collate + op + r;
    }

    // A non-text field compared with "": the empty value.
    QString EmptyCompare(const Operand& col, const QString& op)
    {
        // Box1 = "" gives the column IS NULL and Box1 <> "" gives IS NOT NULL; an ordering such as
        // Box1 < "" is refused.
        if (op == QLatin1String("="))
            return col.sql + QLatin1String(" IS NULL");
        if (op == QLatin1String("<>"))
            return col.sql + QLatin1String(" IS NOT NULL");
        Fail(QStringLiteral("an empty value can only be compared with = or <>"));
    }

    const QString& text_;
    const TableSchema& schema_;
    FilterOptions options_;
    std::vector<Token> tokens_;
    std::vector<size_t> partner_;  // for each '(' the index of its ')', kNone when unclosed
    size_t pos_ = 0;
    // The depth of NOT, parentheses and calls currently open, kept by Nested.
    int nesting_ = 0;
    // Bound values in the order their ? marks appear in the SQL built so far.
    QVariantList params_;
};

}  // namespace

// Wraps the value in double quotes and doubles each quote inside it. He said "hi" becomes "He said
// ""hi""", which the Lexer reads back as the original text.
QString FilterLiteral(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

SqlCondition ParseFilter(const QString& text, const TableSchema& schema, FilterOptions options)
{
    // A fresh Parser per call, so no state carries over between filters; errors propagate as
    // FilterError.
    return Parser(text, schema, options).Run();
}

}  // namespace db
