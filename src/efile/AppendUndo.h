#pragma once
// What a run that appends to a filing file overwrites (the first record, and
// the final record the new block starts on) and how a run that does not
// finish gives the file back as it was.
#include <QByteArray>
#include <QString>
#include <memory>

class QFileDevice;

struct AppendUndo {
    qint64 length = 0;
    QByteArray firstRecord;
    QByteArray finalRecord;

    // Writes the old length and the two records back through a handle of its own.
    void Restore(const QString& fileName) const;
};

// Ends a run's file. Unless the run finished, nothing of it stays: a new file
// (a QSaveFile) is never committed and an appended one is put back.
void CloseRunFile(std::unique_ptr<QFileDevice>& file, std::unique_ptr<AppendUndo>& undo, bool finished,
                  const QString& fileName);
