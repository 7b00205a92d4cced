#pragma once
// The exit confirmation: "Okay to exit Quillant?" with the box that keeps
// asking at every exit.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TfmOkayToExit : public QDialog {
    Q_OBJECT
public:
    explicit TfmOkayToExit(QWidget* parent = nullptr);
    ~TfmOkayToExit() override;
    QCheckBox* AlwaysShow() const { return alwaysShow_; }
    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }

    // Closes with ui::Yes or ui::No; the box's state becomes the setting.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* text_ = nullptr;
    QCheckBox* alwaysShow_ = nullptr;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
};

// Made at start-up with the other long-lived dialogs: the first one made,
// until it is destroyed.
inline TfmOkayToExit* fmOkayToExit = nullptr;
