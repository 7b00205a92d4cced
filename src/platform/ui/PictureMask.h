#pragma once
// Picture masks of the data-aware edits, in the Paradox picture syntax:
//
//   #   a digit                      ;x  the character x taken literally
//   ?   a letter                     *n  n repetitions of the next item
//   &   a letter, made upper case    *   any number of repetitions (0 or more)
//   @   any character                {}  grouping
//   !   any character, upper case    []  an optional part
//   ,   separates alternatives       any other character is itself (matched
//                                        regardless of case, shown as written)
//
// The picture is parsed once into a small tree; a memoised matcher walks the
// tree over the text. It tells whether a text is complete, could still be
// completed, or can never fit, and it can fill in the literal characters that
// follow unambiguously ("123" into "{(*3{#}) ,*3{#}-, }*3{#}-*4{#}" gives "123-").
#include <QString>
#include <QValidator>
#include <memory>

namespace ui {

class PictureMask {
public:
    enum class Status {
        Complete,     // the text fits the picture as it stands
        Incomplete,   // the text is the beginning of a fitting text
        Empty,        // no text (an edit leaves it to its field whether blank is allowed)
        Error,        // the text can never fit; Outcome::errorPos is the first bad character
        Syntax        // the picture itself is malformed
    };

    struct Outcome {
        Status status = Status::Error;
        QString text;          // the text as the picture shows it (case changed, literals as written)
        int errorPos = -1;     // with Error: index of the first character that cannot fit
        bool Ok() const { return status != Status::Error && status != Status::Syntax; }
    };

    explicit PictureMask(const QString& picture = {});
    ~PictureMask();
    PictureMask(const PictureMask&);
    PictureMask& operator=(const PictureMask&);

    const QString& Picture() const { return picture_; }
    bool IsEmpty() const { return picture_.isEmpty(); }
    // False for an unbalanced bracket, a ";" or "*" with nothing after it.
    bool IsSyntaxValid() const;
    QString SyntaxError() const;

    // The text as it stands: Complete, Incomplete, Empty or Error. Nothing is inserted.
    Outcome Check(const QString& text) const;

    // The text as the operator types it: each character that does not fit where it
    // stands is tried again after the literals that must come first; with autoFill
    // the literals that must follow the text are appended.
    Outcome Type(const QString& text, bool autoFill = true) const;

    // True when the whole text fits the picture (an empty text only when the picture allows it).
    bool Accepts(const QString& text) const;

    // The literal characters that must follow the text (empty when the text could
    // end here or the next character is open to choice).
    QString ForcedLiterals(const QString& text) const;

    struct Node;

private:
    QString picture_;
    std::shared_ptr<const Node> root_;
    QString syntaxError_;
};

// A line-edit validator on a picture: refuses characters that cannot fit,
// applies the picture's case and literal rules and, with auto-fill, appends the
// literals that must follow while the text grows at its end.
class PictureValidator : public QValidator {
public:
    explicit PictureValidator(const QString& picture, bool autoFill = true, QObject* parent = nullptr);

    const PictureMask& Mask() const { return mask_; }
    bool AutoFill() const { return autoFill_; }
    void SetAutoFill(bool on) { autoFill_ = on; }

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    PictureMask mask_;
    bool autoFill_ = true;
    mutable QString last_;
    mutable QString filled_;   // the literals the last keystroke appended
};

}  // namespace ui
