#include "platform/ui/DataSource.h"

#include <algorithm>

namespace ui {

// --- DataLink ----------------------------------------------------------------------------

DataLink::~DataLink()
{
    if (source_)
        source_->RemoveLink(this);
}

void DataLink::SetSource(DataSource* source)
{
    if (source == source_)
        return;
    if (source_)
        source_->RemoveLink(this);
    if (source)
        source->AddLink(this);
    ActiveChanged();
}

db::Table* DataLink::DataSet() const { return source_ && source_->Enabled() ? source_->DataSet() : nullptr; }

bool DataLink::Active() const { return source_ && source_->Active(); }

bool DataLink::Editing() const { return source_ && source_->Editing(); }

bool DataLink::Edit() { return source_ && source_->Edit(); }

// --- FieldDataLink -----------------------------------------------------------------------

void FieldDataLink::SetFieldName(const QString& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    modified_ = false;
    ActiveChanged();
}

db::Field* FieldDataLink::GetField() const
{
    if (!Active() || fieldName_.isEmpty())
        return nullptr;
    return DataSet()->FindField(fieldName_);
}

bool FieldDataLink::CanModify() const
{
    const db::Field* f = GetField();
    return f && f->Kind() == db::FieldKind::Data && DataSet()->CanModify();
}

void FieldDataLink::Reset()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::UpdateRecord()
{
    if (!modified_ || !Editing())
        return;
    updating_ = true;
    try {
        if (OnUpdateData)
            OnUpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
    modified_ = false;
}

void FieldDataLink::ActiveChanged()
{
    modified_ = false;
    if (OnActiveChange)
        OnActiveChange();
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::EditingChanged()
{
    if (!Editing())
        modified_ = false;
    if (OnEditingChange)
        OnEditingChange();
}

void FieldDataLink::DataSetChanged()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::RecordChanged(db::Field* field)
{
    if (updating_)
        return;
    if (field && field->FieldName().compare(fieldName_, Qt::CaseInsensitive) != 0)
        return;
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::UpdateData() { UpdateRecord(); }

// --- DataSource --------------------------------------------------------------------------

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(db::Table* table, QObject* parent) : QObject(parent) { SetDataSet(table); }

DataSource::~DataSource()
{
    if (table_)
        table_->RemoveObserver(this);
    for (DataLink* l : std::vector<DataLink*>(links_))
        l->source_ = nullptr;
}

void DataSource::SetDataSet(db::Table* table)
{
    if (table == table_)
        return;
    if (table_)
        table_->RemoveObserver(this);
    table_ = table;
    if (table_)
        table_->AddObserver(this);
    SendActive();
}

void DataSource::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    SendActive();
}

db::DataSetState DataSource::State() const
{
    if (!table_ || !enabled_)
        return db::dsInactive;
    return table_->State();
}

bool DataSource::Editing() const
{
    const db::DataSetState s = State();
    return s == db::dsEdit || s == db::dsInsert;
}

bool DataSource::Edit()
{
    if (Editing())
        return true;
    if (!autoEdit_ || State() != db::dsBrowse || !table_->CanModify())
        return false;
    table_->Edit();
    return Editing();
}

void DataSource::AddLink(DataLink* link)
{
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
    link->source_ = this;
}

void DataSource::RemoveLink(DataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link->source_ == this)
        link->source_ = nullptr;
}

void DataSource::SendActive()
{
    lastState_ = State();
    lastActive_ = Active();
    ForLinks([](DataLink& l) { l.ActiveChanged(); });
    if (OnStateChange)
        OnStateChange(*this);
}

void DataSource::ActiveChanged(db::Table&)
{
    if (!enabled_)
        return;
    lastActive_ = Active();
    ForLinks([](DataLink& l) { l.ActiveChanged(); });
}

void DataSource::StateChanged(db::Table&)
{
    if (!enabled_)
        return;
    // Opened or closed while the table's controls were disabled: no
    // ActiveChanged came, so send it now.
    if (Active() != lastActive_) {
        lastActive_ = Active();
        ForLinks([](DataLink& l) { l.ActiveChanged(); });
    }
    const db::DataSetState now = State();
    if (now == lastState_)
        return;
    lastState_ = now;
    ForLinks([](DataLink& l) { l.EditingChanged(); });
    if (OnStateChange)
        OnStateChange(*this);
}

void DataSource::DataSetChanged(db::Table&)
{
    if (!enabled_)
        return;
    ForLinks([](DataLink& l) { l.DataSetChanged(); });
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void DataSource::DataSetScrolled(db::Table&)
{
    if (!enabled_)
        return;
    ForLinks([](DataLink& l) { l.DataSetScrolled(); });
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void DataSource::RecordChanged(db::Table&, db::Field* field)
{
    if (!enabled_)
        return;
    ForLinks([field](DataLink& l) { l.RecordChanged(field); });
    if (OnDataChange)
        OnDataChange(*this, field);
}

void DataSource::UpdateData(db::Table&)
{
    if (!enabled_)
        return;
    ForLinks([](DataLink& l) { l.UpdateData(); });
    if (OnUpdateData)
        OnUpdateData(*this);
}

void DataSource::TableDestroyed(db::Table&)
{
    // The window that owned the table is usually being destroyed too, so its
    // handlers are not called; the controls just show nothing.
    table_ = nullptr;
    lastState_ = db::dsInactive;
    lastActive_ = false;
    ForLinks([](DataLink& l) { l.ActiveChanged(); });
}

}  // namespace ui
