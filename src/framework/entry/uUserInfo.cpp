/*
 * Builds a fixed-size dialog with two group boxes, one for who created the record and when and one
 * for who last updated it and when, each holding two sunken labels, plus an OK button that
 * accepts. The first instance made registers itself in the global fmUserInfo and clears it when
 * destroyed, and Shared hands that instance back or makes a new one. The record state must be set
 * before any user or date, because each setter reads it at the moment it is called and shows "NOT
 * YET POSTED" in place of the value while the record is being inserted. ShowReturn runs this order
 * from a table's current row and then shows the dialog modally.
 */
#include "framework/entry/uUserInfo.h"

#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/ModalRunner.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNotYetPosted = QStringLiteral("NOT YET POSTED");
const QString kDateFormat = QStringLiteral("dddd, mmmm d, yyyy @ hh:mm:ss ampm");

QLabel* MakePane(QWidget* parent, const char* name, const QString& hint)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(300);
    pane->setToolTip(hint);
    return pane;
}

}  // namespace

TfmUserInfo::TfmUserInfo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmUserInfo"));
    setWindowTitle(QStringLiteral("User Information"));

    gbCreated = new QGroupBox(QStringLiteral(" Created by "), this);
    gbCreated->setObjectName(QStringLiteral("gbCreated"));
    gsCreateUser = MakePane(gbCreated, "gsCreateUser", QStringLiteral("User who created the selected form|"));
    gsCreateDate = MakePane(gbCreated, "gsCreateDate", QStringLiteral("Creation date|"));
    auto* created = new QVBoxLayout(gbCreated);
    created->addWidget(gsCreateUser);
    created->addWidget(gsCreateDate);

    gbUpdated = new QGroupBox(QStringLiteral(" Updated by "), this);
    gbUpdated->setObjectName(QStringLiteral("gbUpdated"));
    gsUpdateUser = MakePane(gbUpdated, "gsUpdateUser", QStringLiteral("User who last updated the selected form|"));
    gsUpdateDate = MakePane(gbUpdated, "gsUpdateDate", QStringLiteral("Date last updated|"));
    auto* updated = new QVBoxLayout(gbUpdated);
    updated->addWidget(gsUpdateUser);
    updated->addWidget(gsUpdateDate);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbCreated);
    layout->addWidget(gbUpdated);
    layout->addLayout(buttons);
    // SetFixedSize ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Only the first dialog built takes the shared slot, so later instances never replace it.
    if (!fmUserInfo)
        fmUserInfo = this;
}

TfmUserInfo::~TfmUserInfo()
{
    // Clearing the slot keeps Shared from handing back a destroyed dialog.
    if (fmUserInfo == this)
        fmUserInfo = nullptr;
}

// A dialog made here is parented to owner and registers itself in the constructor, so later calls
// return that same dialog.
TfmUserInfo& TfmUserInfo::Shared(QWidget* owner) { return fmUserInfo ? *fmUserInfo : *new TfmUserInfo(owner); }

void TfmUserInfo::SetRecordState(int state) { recordState_ = state; }

void TfmUserInfo::SetCreateUser(const QString& user) { ShowUser(gsCreateUser, user); }

void TfmUserInfo::SetCreateDate(const QDateTime& date) { ShowDate(gsCreateDate, date); }

void TfmUserInfo::SetUpdateUser(const QString& user) { ShowUser(gsUpdateUser, user); }

void TfmUserInfo::SetUpdateDate(const QDateTime& date) { ShowDate(gsUpdateDate, date); }

void TfmUserInfo::ShowUser(QLabel* pane, const QString& user)
{
    // The state is read now, so a state set after this call leaves the label as it is.
    pane->setText(recordState_ == db::dsInsert ? kNotYetPosted : user);
}

void TfmUserInfo::ShowDate(QLabel* pane, const QDateTime& date)
{
    pane->setText(recordState_ == db::dsInsert ? kNotYetPosted : rtl::FormatDateTime(kDateFormat, date));
}

void TfmUserInfo::ShowReturn(const db::Table& returns)
{
    // The state goes first because every following setter chooses between the value and "NOT YET
    // POSTED" by it.
    SetRecordState(returns.State());
    SetCreateUser(returns.FieldByName(QStringLiteral("CreateUser")).AsString());
    SetCreateDate(returns.FieldByName(QStringLiteral("CreateDate")).AsDateTime());
    SetUpdateUser(returns.FieldByName(QStringLiteral("UpdateUser")).AsString());
    SetUpdateDate(returns.FieldByName(QStringLiteral("UpdateDate")).AsDateTime());
    ui::RunModal(this);
}
