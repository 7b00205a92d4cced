#pragma once
// The options of a W-9 letter run from the TIN-matching viewer: the current
// recipient only, or every row whose response code is checked, and whether
// code-3 recipients also get their first B-notice. Made for one run.
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TfmW9Options : public QDialog {
    Q_OBJECT
public:
    static constexpr int kItemCount = 7;
    // Item 0 is "Selected Recipient Only"; items 1 to 6 stand for codes.
    static constexpr int kSelectedOnly = 0;

    explicit TfmW9Options(QWidget* parent = nullptr);

    QLabel* paneSelectedRecipient = nullptr;
    QGroupBox* cbResponses = nullptr;
    // The items of cbResponses, named "cbResponses0" to "cbResponses6".
    std::array<QCheckBox*, kItemCount> ResponseItems{};
    QGroupBox* gbResponseCodes = nullptr;
    QCheckBox* cbBNotice = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

    // The current row's recipient.
    void SetRecipient(const QString& name);
    // The current row's code followed by its TIN ("3123456789").
    void SetResponse(const QString& codeAndTin);

    bool Checked(int item) const;
    bool SelectedOnly() const { return Checked(kSelectedOnly); }
    bool BNotice() const;
    // No item and no B-notice checked.
    bool NothingChosen() const;
    // The result codes of the checked items, "1" to "8" (item 0 adds none).
    QStringList Codes() const;

    // An item was checked or unchecked.
    void cbResponsesClick(int item, bool checked);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString code_;
};
