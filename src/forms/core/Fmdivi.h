#pragma once
// The 1099-DIV entry window: its description plus the relations between its
// boxes that a return must keep before it is posted.
#include "framework/EntryWindow.h"

#include <optional>

namespace db {
class Table;
}

namespace Fmdivi {

// A box that must not exceed another: the control focused and the message.
struct BrokenRelation {
    QString control;
    int message;
};

// The first relation the current row breaks (1b over 1a; 2b, 2c or 2d over 2a).
std::optional<BrokenRelation> CheckBoxRelations(const db::Table& returns);

}  // namespace Fmdivi

class TqlDIVI : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlDIVI(QWidget* parent = nullptr);
    ~TqlDIVI() override;

protected:
    void ValidateBoxes() override;
};

// The one 1099-DIV window while it exists.
extern TqlDIVI* qlDIVI;
