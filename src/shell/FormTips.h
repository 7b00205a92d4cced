#pragma once
// The tip of the day window: one tip at a time, the next on request.
#include <QDialog>
#include <QStringList>
#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TTipForm : public QDialog {
    Q_OBJECT
public:
    explicit TTipForm(QWidget* parent = nullptr);

    QLabel* Header = nullptr;
    QFrame* RzPanel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* TipText = nullptr;
    QCheckBox* ShowAtStart = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* CloseBtn = nullptr;

    void SetTips(const QStringList& tips) { tips_ = tips; }
    const QStringList& Tips() const { return tips_; }
    // With tips present the shown index becomes n modulo their count and the
    // result is n divided by the count; with none nothing changes and the result is 0.
    uint16_t SetTipIndex(uint16_t n);
    uint16_t TipIndex() const { return index_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void NextClick();

    QStringList tips_;
    uint16_t index_ = 0;
};
