#pragma once
// A printer canvas that remembers what was drawn on it: a letter page at 600
// pixels per inch whose paint engine keeps every text with the baseline point
// and font it was drawn with.
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <climits>
#include <vector>

namespace printruns_test {

struct DrawnText {
    QPointF baseline;
    QString text;
    QFont font;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.push_back({painter()->transform().map(p), item.text(), item.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
};

class RecordingCanvas : public QPaintDevice {
public:
    static constexpr int kDpi = 600;

    RecordingCanvas() { painter.begin(this); }
    ~RecordingCanvas() override { painter.end(); }

    QPaintEngine* paintEngine() const override { return &engine; }

    // Where a drawn text's character cell ends: its baseline plus the font's descent.
    int Bottom(const DrawnText& t) const { return int(t.baseline.y()) + QFontMetrics(t.font, this).descent(); }

    // The text drawn with that content; nullptr when none.
    const DrawnText* Find(const QString& text) const
    {
        for (const DrawnText& t : engine.texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

    mutable RecordingEngine engine;
    QPainter painter;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 17 * kDpi / 2;
        case PdmHeight: return 11 * kDpi;
        case PdmWidthMM: return 216;
        case PdmHeightMM: return 279;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

}  // namespace printruns_test
