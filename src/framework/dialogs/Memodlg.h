/*
 * Setup must be called before the first show; that show takes the start snapshot kept in the
 * start* fields, which Reset and Cancel return to. The private handlers are wired in the
 * constructor to the font controls, the text and the buttons.
 */
#pragma once
// The notes window of the notes editor.
#include "framework/dialogs/MemoDialog.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TMemodg : public QDialog {
    Q_OBJECT
public:
    explicit TMemodg(QWidget* parent = nullptr);

    void Setup(TMemoDataSet* dataSet, const QString& field, const QString& caption, int helpContext,
               const QString& regKey, bool readOnly);

    QPlainTextEdit* Memo;
    QComboBox* coFontSize;
    QToolButton* bBold;
    QPushButton* bReset;
    QPushButton* bOkay;
    QPushButton* bCancel;
    QPushButton* bHelp;

    bool Changed() const { return changed_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public slots:
    // Cancel, Esc and the close box: asks first when something changed.
    void reject() override;

private:
    void FormShow();
    void ApplyFont();
    void MemoChanged();
    void ResetClick();
    void OkClick();
    bool ConfirmCancel();
    void RestoreStart();
    int FontSize() const;
    bool StateEditing() const;

    TMemoDataSet* dataSet_ = nullptr;
    QString field_;
    QString regKey_;
    int helpContext_ = 0;
    bool readOnly_ = false;
    // True from construction until the first show ends, and again briefly around each text change
    // made by the code; while it is set, MemoChanged ignores text changes.
    bool loading_ = true;
    // Set by the first typed change that reaches the field. Changed reports it, and it is one of
    // the things that make Cancel ask before closing.
    bool changed_ = false;
    bool cancelPath_ = true;
    bool shown_ = false;
    int startSize_ = 8;
    bool startBold_ = false;
    QString startText_;
    TMemoDataSet::TDataSetState startState_ = TMemoDataSet::dsBrowse;
};
