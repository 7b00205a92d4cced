#pragma once
// Raw print jobs: the bytes written are the bytes the printer receives, with
// no driver in between. A printer name "FILE:" followed by a path writes the
// job into that file instead (what the tests and print-to-file use).
//
// A CUPS job is created when the document starts, so that a printer that
// refuses jobs says so at once; its bytes are sent as one raw document when it
// ends, and an aborted job is cancelled before anything of it reaches the
// printer.
#include <QByteArray>
#include <QString>
#include <memory>

namespace spool {

class RawPrinter {
public:
    RawPrinter();
    ~RawPrinter();  // a document still open is dropped
    RawPrinter(const RawPrinter&) = delete;
    RawPrinter& operator=(const RawPrinter&) = delete;

    // false, with errno set, when there is no such printer.
    bool Open(const QString& printerName);
    // false, with errno set, when the document cannot be started.
    bool StartDocument(const QString& documentName);
    // The number of bytes accepted (0 when no document is open or the file
    // cannot take them).
    qint64 Write(const QByteArray& bytes);
    // false, with errno set, when the bytes could not be handed over.
    bool EndDocument();
    // Deletes the document: nothing of it prints (a file is removed).
    void AbortDocument();
    bool InDocument() const;

    // The prefix of printer names that write into a file.
    static constexpr const char* kFilePrefix = "FILE:";

    // Where the bytes of a document go: a CUPS queue or a file.
    struct Sink;

private:
    std::unique_ptr<Sink> sink_;
};

}  // namespace spool
