#pragma once
// The roll-forward dialog of the client register ("Roll Forward Client
// Register"): which prior-year clients to leave behind, whether notes and
// passwords come along, or one client only. Made for each run, so every run
// starts from the defaults. Also the command that runs it.
#include "framework/clients/ClientRollForward.h"

#include <QComboBox>
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TQLDM;
class TClientFeedback;

// The list of the prior-year Ids; opening it when it holds no Id tells why.
class TSpecificClientBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

    // Focused before the message that every Id has been assigned.
    QWidget* CancelTarget = nullptr;
};

class TqlRollClientDlg : public QDialog {
    Q_OBJECT
public:
    // ids: a blank entry, then the Ids the operator may pick.
    TqlRollClientDlg(const QString& tableName, const QString& databaseFile, int records, const QStringList& ids,
                     QWidget* parent = nullptr);

    // The chosen Id, empty when none or the blank entry is chosen.
    QString SpecificClientId() const;
    TRollClientOptions Options() const;

    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label6;
    QCheckBox* chExcludeInactive;
    QCheckBox* chExcludeTerminated;
    QCheckBox* chExcludeFinalReturn;
    QCheckBox* chExcludeTaxReportPrior;
    QCheckBox* chExcludeCorrectedReturns;
    QCheckBox* chDoNotCopyNotes;
    QCheckBox* chMaintainSecurity;
    TSpecificClientBox* cbSpecificClient;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* bHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString databaseFile_;
};

namespace RollCli {

inline constexpr int kHelpTopic = 1320;

// The Roll Forward... command of client management.
void RollForwardClients(TQLDM& dm, TClientFeedback& feedback, QWidget* parent = nullptr);

}  // namespace RollCli
