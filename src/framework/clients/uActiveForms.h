#pragma once
// The Active Forms List: for one client, every form type with returns this
// year or last year and how many, from which the operator opens the entry
// window of a form type when that client is the one on line.
//
// Client management makes it per use: SetClientName, SetActiveClient,
// ShowClientForms, a modal run, then ChosenRow (-1: nothing to open).
#include "platform/db/Table.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;
class TQLDM;
class TStatusPane;

class TfmActiveForms : public QDialog {
    Q_OBJECT
public:
    explicit TfmActiveForms(TQLDM& dm, QWidget* parent = nullptr);
    // Disconnects the prior-year database that the list connected.
    ~TfmActiveForms() override;

    void SetClientName(const QString& name);
    void SetActiveClient(const QString& clientId);
    // Fills the list with the form types that have returns in either year.
    void ShowClientForms(const QString& clientId);

    QString ActiveClientId;
    QString ListedClientId;
    QString ClientName;
    // The form title of the selected row; empty when the row is no form type.
    QString SelectedForm;
    // Form-type rows (0 to 30), -1 for none; the chosen row is the dialog's result.
    int SelectedRow = -1;
    int ChosenRow = -1;
    bool NoActivity = false;
    // Why the selected form cannot be opened; empty when it can.
    QString OpenError;

    TStatusPane* gsClientID = nullptr;
    TStatusPane* gsClientName = nullptr;
    QTreeWidget* ActivityList = nullptr;
    QPushButton* bClose = nullptr;
    QPushButton* bSelectForm = nullptr;
    db::Table tbCYear;
    db::Table tbPYear;

    void ActivityListSelectItem();
    void bSelectFormClick();
    void gsClientIDClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TQLDM& dm_;
};
