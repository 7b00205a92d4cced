#pragma once
// "Designate Tab Stop": asked on a right click on a box caption of an entry
// window, whether the controls of that box stay in the tab order. One dialog,
// created hidden at start-up; the window hands it the box before each showing
// and reads the choice after OK.
#include <QDialog>
#include <QPoint>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

class TfmCustomizeTabStops : public QDialog {
    Q_OBJECT
public:
    explicit TfmCustomizeTabStops(QWidget* parent = nullptr);
    ~TfmCustomizeTabStops() override;

    // The dialog made at start-up, or one made now for owner (and gone with it).
    static TfmCustomizeTabStops& Shared(QWidget* owner);

    // The box being designated; a new box also lets its controls' state
    // choose the item again.
    void SetBoxCaption(const QString& caption);
    const QString& BoxCaption() const { return caption_; }
    // Top-left corner on the screen, kept on the screen.
    void SetPosition(const QPoint& point);
    // The first call for a box selects the item; later calls keep it.
    void SetCurrentState(bool tabStop);
    bool IsTabStop() const;

    QLabel* Label2 = nullptr;
    QGroupBox* rgFieldName = nullptr;
    QButtonGroup* rgFieldNameItems = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    static constexpr int kHelpContext = 808;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString caption_;
};

// The dialog created at start-up; cleared when it is destroyed.
inline TfmCustomizeTabStops* fmCustomizeTabStops = nullptr;
