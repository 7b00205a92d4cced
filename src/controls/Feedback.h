/*
 * Declares the progress meters: TMeterBase holds the counts, percentage, colours and text, and
 * TNeatoMeter adds the bevel, the bitmap fill, the fill direction and the painting.
 */
#pragma once
// The progress meter of the print-option dialogs: how many pages or returns of
// a run are done, with the percentage written across the bar.
#include <QColor>
#include <QPixmap>
#include <QWidget>

class TMeterBase : public QWidget {
    Q_OBJECT
public:
    // bsSingle draws a one-pixel frame in the window-frame colour.
    enum TBorderStyle { bsNone, bsSingle };
    explicit TMeterBase(QWidget* parent = nullptr);

    int Completed() const { return completed_; }
    void SetCompleted(int n);
    int Total() const { return total_; }
    void SetTotal(int n);
    int Percent() const { return percent_; }
    void SetPercent(int p);
    QColor BackColor() const { return back_; }
    void SetBackColor(const QColor& c);
    QColor ForeColor() const { return fore_; }
    void SetForeColor(const QColor& c);
    TBorderStyle BorderStyle() const { return border_; }
    void SetBorderStyle(TBorderStyle s);
    bool ShowPercent() const { return showPercent_; }
    void SetShowPercent(bool on);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);

    // The text written across the bar.
    QString Text() const;

private:
    bool Recompute();

    // The defaults agree with each other: 50 of 100 is 50%.
    int completed_ = 50;
    int total_ = 100;
    int percent_ = 50;
    QColor back_{255, 255, 255};
    QColor fore_{0, 0, 255};
    TBorderStyle border_ = bsNone;
    bool showPercent_ = true;
    QString caption_;
};

class TNeatoMeter : public TMeterBase {
    Q_OBJECT
public:
    enum TBevelType { btNone, btInset, btRaised };
    // dsStretch scales the bitmap into the filled part, dsTile repeats it there, and dsTileInvert
    // tiles it across the inner rectangle and inverts the unfilled part.
    enum TBitmapDrawStyle { dsStretch, dsTile, dsTileInvert };
    enum TMeterDirection { mdLeftToRight, mdRightToLeft, mdTopToBottom, mdBottomToTop };
    explicit TNeatoMeter(QWidget* parent = nullptr);

    int BevelDepth() const { return bevelDepth_; }
    void SetBevelDepth(int d);
    TBevelType BevelType() const { return bevelType_; }
    void SetBevelType(TBevelType t);
    QPixmap Bitmap() const { return bitmap_; }
    void SetBitmap(const QPixmap& b);
    TBitmapDrawStyle BitmapDrawStyle() const { return drawStyle_; }
    void SetBitmapDrawStyle(TBitmapDrawStyle s);
    TMeterDirection Direction() const { return direction_; }
    void SetDirection(TMeterDirection d);
    bool UseFontColor() const { return useFontColor_; }
    void SetUseFontColor(bool on);

    // The inner rectangle split into the filled part and the rest.
    struct Parts {
        QRect inner, filled, rest;
    };
    Parts Split(const QRect& inner) const;
    void Draw(QPainter& p);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int bevelDepth_ = 1;
    TBevelType bevelType_ = btInset;
    QPixmap bitmap_;
    TBitmapDrawStyle drawStyle_ = dsStretch;
    TMeterDirection direction_ = mdLeftToRight;
    // When false, the text takes the back colour over the bar and the fore colour elsewhere; when
    // true, it uses the palette's text colour.
    bool useFontColor_ = false;
};
