#include "efile/AppendUndo.h"

#include <QFile>
#include <QSaveFile>

void AppendUndo::Restore(const QString& fileName) const
{
    // Unbuffered: whatever the run's handle still held when it was closed,
    // the old length and records are written last.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return;
    file.resize(length);
    file.seek(0);
    file.write(firstRecord);
    file.seek(length - finalRecord.size());
    file.write(finalRecord);
}

void CloseRunFile(std::unique_ptr<QFileDevice>& file, std::unique_ptr<AppendUndo>& undo, bool finished,
                  const QString& fileName)
{
    if (file && !finished) {
        if (auto* save = dynamic_cast<QSaveFile*>(file.get()))
            save->cancelWriting();
        file.reset();
        if (undo)
            undo->Restore(fileName);
    }
    file.reset();
    undo.reset();
}
