#include "platform/ui/PictureMask.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui {

// ---------------------------------------------------------------------------
// The tree of a picture

struct PictureMask::Node {
    enum class Kind { Literal, Digit, Letter, LetterUpper, Any, AnyUpper, Sequence, Choice, Optional, Repeat };
    Kind kind = Kind::Sequence;
    QChar ch;                                    // Literal
    int count = -1;                              // Repeat: -1 = any number
    std::vector<std::shared_ptr<Node>> items;    // Sequence, Choice; Optional and Repeat hold one
    int id = 0;
};

namespace {

using Node = PictureMask::Node;
using NodePtr = std::shared_ptr<Node>;

class Parser {
public:
    explicit Parser(const QString& picture) : pic_(picture) {}

    NodePtr Parse(QString& error)
    {
        NodePtr root = Choice(QChar());
        if (error_.isEmpty() && pos_ < pic_.size())
            Fail(QStringLiteral("unexpected \"%1\" at %2").arg(pic_[pos_]).arg(pos_ + 1));
        error = error_;
        if (!error_.isEmpty())
            return nullptr;
        Number(root);
        return root;
    }

private:
    void Fail(const QString& message)
    {
        if (error_.isEmpty())
            error_ = message;
    }

    static NodePtr Make(Node::Kind kind)
    {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        return n;
    }

    // alternatives up to the closing character (none at top level)
    NodePtr Choice(QChar closer)
    {
        auto choice = Make(Node::Kind::Choice);
        for (;;) {
            choice->items.push_back(Sequence(closer));
            if (!error_.isEmpty())
                return choice;
            if (pos_ < pic_.size() && pic_[pos_] == QLatin1Char(',')) {
                ++pos_;
                continue;
            }
            break;
        }
        if (choice->items.size() == 1)
            return choice->items.front();
        return choice;
    }

    NodePtr Sequence(QChar closer)
    {
        auto seq = Make(Node::Kind::Sequence);
        while (pos_ < pic_.size() && error_.isEmpty()) {
            const QChar c = pic_[pos_];
            if (c == QLatin1Char(','))
                break;
            if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
                if (c != closer)
                    Fail(QStringLiteral("unmatched \"%1\" at %2").arg(c).arg(pos_ + 1));
                break;
            }
            seq->items.push_back(Item());
        }
        return seq;
    }

    NodePtr Item()
    {
        const QChar c = pic_[pos_++];
        switch (c.unicode()) {
        case '#': return Make(Node::Kind::Digit);
        case '?': return Make(Node::Kind::Letter);
        case '&': return Make(Node::Kind::LetterUpper);
        case '@': return Make(Node::Kind::Any);
        case '!': return Make(Node::Kind::AnyUpper);
        case ';': {
            if (pos_ >= pic_.size()) {
                Fail(QStringLiteral("\";\" at the end of the picture"));
                return Make(Node::Kind::Sequence);
            }
            auto lit = Make(Node::Kind::Literal);
            lit->ch = pic_[pos_++];
            return lit;
        }
        case '*': {
            auto rep = Make(Node::Kind::Repeat);
            int start = pos_;
            while (pos_ < pic_.size() && pic_[pos_].isDigit() && pic_[pos_].unicode() < 128)
                ++pos_;
            if (pos_ > start)
                rep->count = pic_.mid(start, pos_ - start).toInt();
            if (pos_ >= pic_.size() || pic_[pos_] == QLatin1Char(',') || pic_[pos_] == QLatin1Char('}') ||
                pic_[pos_] == QLatin1Char(']')) {
                Fail(QStringLiteral("\"*\" with nothing to repeat at %1").arg(start));
                return rep;
            }
            rep->items.push_back(Item());
            return rep;
        }
        case '{':
        case '[': {
            const QChar closer = c == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char(']');
            const int open = pos_;
            NodePtr inner = Choice(closer);
            if (!error_.isEmpty())
                return inner;
            if (pos_ >= pic_.size() || pic_[pos_] != closer) {
                Fail(QStringLiteral("\"%1\" at %2 is not closed").arg(c).arg(open));
                return inner;
            }
            ++pos_;
            if (c == QLatin1Char('{'))
                return inner;
            auto opt = Make(Node::Kind::Optional);
            opt->items.push_back(inner);
            return opt;
        }
        default: {
            auto lit = Make(Node::Kind::Literal);
            lit->ch = c;
            return lit;
        }
        }
    }

    void Number(const NodePtr& n)
    {
        n->id = next_++;
        for (auto& child : n->items)
            Number(child);
    }

    const QString& pic_;
    int pos_ = 0;
    int next_ = 0;
    QString error_;
};

// What may come next where the text ends inside the picture.
struct Token {
    bool literal = false;
    QChar ch;
    bool operator==(const Token& o) const { return literal == o.literal && ch == o.ch; }
};

struct Match {
    std::vector<std::pair<int, QString>> ends;   // end position and output, first path first
    bool partial = false;                        // the text ran out inside the node
    QString partialOut;
    std::vector<Token> next;                     // what could follow at the end of the text

    std::vector<bool> reached;                   // reached[p]: p is among ends

    bool Has(int end) const { return end < int(reached.size()) && reached[std::size_t(end)]; }
    void AddEnd(int end, QString out)
    {
        if (Has(end))
            return;
        if (end >= int(reached.size()))
            reached.resize(std::size_t(end) + 1, false);
        reached[std::size_t(end)] = true;
        ends.emplace_back(end, std::move(out));
    }
    void AddPartial(const Match& inner, const QString& prefix)
    {
        if (!inner.partial)
            return;
        if (!partial) {
            partial = true;
            partialOut = prefix + inner.partialOut;
        }
        for (const Token& t : inner.next) {
            bool seen = false;
            for (const Token& u : next)
                seen = seen || u == t;
            if (!seen)
                next.push_back(t);
        }
    }
};

class Matcher {
public:
    explicit Matcher(const QString& text) : text_(text), len_(int(text.size())) {}

    const Match& Run(const Node& node, int pos)
    {
        const long long key = (long long)node.id * (len_ + 1) + pos;
        auto it = memo_.find(key);
        if (it != memo_.end())
            return it->second;
        Match m = Compute(node, pos);
        return memo_.emplace(key, std::move(m)).first->second;
    }

private:
    static bool Fits(Node::Kind kind, QChar c)
    {
        switch (kind) {
        case Node::Kind::Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        case Node::Kind::Letter:
        case Node::Kind::LetterUpper: return c.isLetter();
        case Node::Kind::Any:
        case Node::Kind::AnyUpper: return true;
        default: return false;
        }
    }

    Match Leaf(const Node& node, int pos)
    {
        Match m;
        if (pos >= len_) {
            m.partial = true;
            Token t;
            t.literal = node.kind == Node::Kind::Literal;
            t.ch = node.ch;
            m.next.push_back(t);
            return m;
        }
        const QChar c = text_[pos];
        if (node.kind == Node::Kind::Literal) {
            if (c == node.ch || c.toUpper() == node.ch.toUpper())
                m.AddEnd(pos + 1, QString(node.ch));
        } else if (Fits(node.kind, c)) {
            const bool upper = node.kind == Node::Kind::LetterUpper || node.kind == Node::Kind::AnyUpper;
            m.AddEnd(pos + 1, QString(upper ? c.toUpper() : c));
        }
        return m;
    }

    // Items in a row, each starting where the one before may end.
    Match Row(const std::vector<const Node*>& items, int pos)
    {
        Match m;
        Match cur;
        cur.AddEnd(pos, QString());
        for (const Node* item : items) {
            Match nxt;
            for (const auto& [p, out] : cur.ends) {
                const Match& r = Run(*item, p);
                for (const auto& [e, o2] : r.ends)
                    if (!nxt.Has(e))
                        nxt.AddEnd(e, out + o2);
                m.AddPartial(r, out);
            }
            cur.ends = std::move(nxt.ends);
            cur.reached = std::move(nxt.reached);
            if (cur.ends.empty())
                break;
        }
        m.ends = std::move(cur.ends);
        m.reached = std::move(cur.reached);
        return m;
    }

    Match Compute(const Node& node, int pos)
    {
        switch (node.kind) {
        case Node::Kind::Literal:
        case Node::Kind::Digit:
        case Node::Kind::Letter:
        case Node::Kind::LetterUpper:
        case Node::Kind::Any:
        case Node::Kind::AnyUpper:
            return Leaf(node, pos);
        case Node::Kind::Sequence: {
            std::vector<const Node*> items;
            for (const auto& n : node.items)
                items.push_back(n.get());
            return Row(items, pos);
        }
        case Node::Kind::Choice: {
            Match m;
            for (const auto& alt : node.items) {
                const Match& r = Run(*alt, pos);
                for (const auto& [e, o] : r.ends)
                    m.AddEnd(e, o);
                m.AddPartial(r, QString());
            }
            return m;
        }
        case Node::Kind::Optional: {
            Match m;
            const Match& r = Run(*node.items.front(), pos);
            for (const auto& [e, o] : r.ends)
                m.AddEnd(e, o);
            m.AddPartial(r, QString());
            m.AddEnd(pos, QString());
            return m;
        }
        case Node::Kind::Repeat: {
            const Node* child = node.items.front().get();
            if (node.count >= 0)
                return Row(std::vector<const Node*>(std::size_t(node.count), child), pos);
            // Any number of repetitions, as many as will fit first: the ends come in the
            // order in which a left-to-right reading of the picture prefers them, so the
            // first end that reaches the end of the text carries the picture's own reading
            // (each word after a separator starts a new repetition, say).
            Match m;
            const Match& once = Run(*child, pos);
            m.AddPartial(once, QString());
            for (const auto& [e, o] : once.ends) {
                if (e <= pos)
                    continue;   // a repetition that takes nothing ends the run
                const Match& more = Run(node, e);
                for (const auto& [e2, o2] : more.ends)
                    if (!m.Has(e2))
                        m.AddEnd(e2, o + o2);
                m.AddPartial(more, o);
            }
            m.AddEnd(pos, QString());
            return m;
        }
        }
        return {};
    }

    const QString& text_;
    int len_;
    std::unordered_map<long long, Match> memo_;
};

}  // namespace

// ---------------------------------------------------------------------------

PictureMask::PictureMask(const QString& picture) : picture_(picture)
{
    if (picture_.isEmpty())
        return;
    Parser parser(picture_);
    root_ = parser.Parse(syntaxError_);
}

PictureMask::~PictureMask() = default;
PictureMask::PictureMask(const PictureMask&) = default;
PictureMask& PictureMask::operator=(const PictureMask&) = default;

bool PictureMask::IsSyntaxValid() const { return syntaxError_.isEmpty(); }

QString PictureMask::SyntaxError() const { return syntaxError_; }

PictureMask::Outcome PictureMask::Check(const QString& text) const
{
    Outcome o;
    if (!IsSyntaxValid()) {
        o.status = Status::Syntax;
        o.text = text;
        return o;
    }
    if (!root_) {   // no picture: anything goes
        o.status = text.isEmpty() ? Status::Empty : Status::Complete;
        o.text = text;
        return o;
    }
    Matcher matcher(text);
    const Match& m = matcher.Run(*root_, 0);
    for (const auto& [e, out] : m.ends) {
        if (e == text.size()) {
            o.status = text.isEmpty() ? Status::Empty : Status::Complete;
            o.text = out;
            return o;
        }
    }
    if (text.isEmpty()) {
        o.status = Status::Empty;
        return o;
    }
    if (m.partial) {
        o.status = Status::Incomplete;
        o.text = m.partialOut;
        return o;
    }
    // The longest beginning that still fits tells where the text goes wrong.
    o.status = Status::Error;
    for (int k = int(text.size()) - 1; k >= 0; --k) {
        Outcome head = Check(text.left(k));
        if (head.Ok()) {
            o.errorPos = k;
            o.text = head.text;
            break;
        }
    }
    return o;
}

bool PictureMask::Accepts(const QString& text) const
{
    if (!IsSyntaxValid())
        return false;
    if (!root_)
        return true;
    Matcher matcher(text);
    for (const auto& e : matcher.Run(*root_, 0).ends)
        if (e.first == text.size())
            return true;
    return false;
}

QString PictureMask::ForcedLiterals(const QString& text) const
{
    if (!root_ || !IsSyntaxValid())
        return {};
    QString added;
    for (int guard = 0; guard < 256; ++guard) {
        const QString now = text + added;
        Matcher matcher(now);
        const Match& m = matcher.Run(*root_, 0);
        for (const auto& e : m.ends)
            if (e.first == now.size())
                return added;   // the text may end here
        if (!m.partial || m.next.empty())
            return added;
        const Token first = m.next.front();
        if (!first.literal)
            return added;
        for (const Token& t : m.next)
            if (!(t == first))
                return added;
        added += first.ch;
    }
    return added;
}

PictureMask::Outcome PictureMask::Type(const QString& text, bool autoFill) const
{
    if (!root_ || !IsSyntaxValid() || text.isEmpty())
        return Check(text);
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        Outcome o = Check(out + text[i]);
        if (!o.Ok() && autoFill) {
            const QString lits = ForcedLiterals(out);
            if (!lits.isEmpty())
                o = Check(out + lits + text[i]);
        }
        if (!o.Ok()) {
            Outcome bad;
            bad.status = Status::Error;
            bad.text = out;
            bad.errorPos = i;
            return bad;
        }
        out = o.text;
    }
    if (autoFill)
        out += ForcedLiterals(out);
    Outcome o = Check(out);
    return o;
}

// ---------------------------------------------------------------------------

PictureValidator::PictureValidator(const QString& picture, bool autoFill, QObject* parent)
    : QValidator(parent), mask_(picture), autoFill_(autoFill)
{
}

QValidator::State PictureValidator::validate(QString& input, int& pos) const
{
    if (mask_.IsEmpty() || !mask_.IsSyntaxValid())
        return Acceptable;
    if (input.isEmpty()) {
        last_.clear();
        filled_.clear();
        return Acceptable;
    }
    // Literals are appended only while the operator types at the end of a growing text,
    // so that deleting a filled-in literal is not undone at once.
    if (input == last_) {   // asked again about the text it already has
        const PictureMask::Outcome again = mask_.Check(input);
        if (again.Ok())
            return again.status == PictureMask::Status::Complete ? Acceptable : Intermediate;
    }
    const bool growing = input.size() > last_.size() && pos == input.size();
    // An operator who types a literal that was just filled in types over it: "2" in a
    // year picture "20{04,...}" fills in the "0", and the "0" typed next is that literal,
    // not the first digit of "04".
    if (growing && !filled_.isEmpty() && input.size() == last_.size() + 1 && input.startsWith(last_) &&
        input.back().toUpper() == filled_.front().toUpper()) {
        input = last_;
        pos = int(input.size());
        filled_.remove(0, 1);
        return mask_.Check(input).status == PictureMask::Status::Complete ? Acceptable : Intermediate;
    }
    PictureMask::Outcome o = mask_.Type(input, autoFill_);
    if (!o.Ok())
        return Invalid;
    filled_.clear();
    if (autoFill_) {
        // keep what the operator left, with the picture's case and literals applied
        PictureMask::Outcome plain = mask_.Type(input, false);
        if (!growing && plain.Ok())
            o = plain;
        else if (growing && plain.Ok() && o.text.startsWith(plain.text))
            filled_ = o.text.mid(plain.text.size());
    }
    const bool atEnd = pos == input.size();
    const int delta = int(o.text.size() - input.size());
    input = o.text;
    pos = atEnd ? int(input.size()) : std::clamp(pos + (delta > 0 ? delta : 0), 0, int(input.size()));
    last_ = input;
    return o.status == PictureMask::Status::Complete ? Acceptable : Intermediate;
}

void PictureValidator::fixup(QString& input) const
{
    PictureMask::Outcome o = mask_.Type(input, autoFill_);
    if (o.Ok())
        input = o.text;
}

}  // namespace ui
