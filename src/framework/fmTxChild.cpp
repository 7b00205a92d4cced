/*
 * Base child widget whose hooks do nothing by default; FormDataSet yields the data source's table,
 * or null without one.
 */
#include "framework/fmTxChild.h"

#include "framework/uErrorLog.h"
#include "platform/ui/DataSource.h"

TTaxChild::TTaxChild(QWidget* parent) : QWidget(parent) {}

TTaxChild::~TTaxChild() = default;

void TTaxChild::RegisterToolbarActions() {}

void TTaxChild::EditCurrentClient() {}

db::Table* TTaxChild::FormDataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

bool TTaxChild::event(QEvent* e) { return QWidget::event(e); }
