#pragma once
// A borderless message window at the bottom left of the screen that shows a
// text of a few lines until it is clicked or given an empty text.
#include <QWidget>

class QFrame;
class QPlainTextEdit;

class TfmMsgWindow : public QWidget {
    Q_OBJECT
public:
    explicit TfmMsgWindow(QWidget* parent = nullptr);
    ~TfmMsgWindow() override;

    // Shows the trimmed text, sized to its lines; an empty text closes the window.
    void ShowText(const QString& text);
    const QString& Text() const { return text_; }
    // The height of one line of the memo.
    int LineHeight() const;
    // The number of lines the text takes in the memo, wrapped at its width.
    int DisplayLines(const QString& text) const;

    QFrame* Panel1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    static constexpr int kLeft = 25;
    static constexpr int kBottomGap = 75;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text_;
};

// The window created at start-up; cleared when it is destroyed.
inline TfmMsgWindow* fmMsgWindow = nullptr;
