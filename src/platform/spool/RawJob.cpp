/*
 * Opens a raw print destination by name and streams one document at a time into it. Open picks the
 * sink: a FileSink for names with the file prefix, or a CupsSink for a CUPS queue. StartDocument,
 * Write and EndDocument or AbortDocument then drive that sink. The sink's open flag, kept only by
 * RawPrinter, is the one record of whether a document is in progress, and Write, EndDocument and
 * AbortDocument do nothing without it.
 */
#include "platform/spool/RawJob.h"

#include <QFile>
#include <cerrno>
#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

namespace spool {

struct RawPrinter::Sink {
    virtual ~Sink() = default;
    virtual bool Start(const QString& documentName) = 0;
    virtual qint64 Write(const QByteArray& bytes) = 0;
    virtual bool End() = 0;
    virtual void Abort() = 0;
    // Set from Start's result and cleared before End or Abort, only by RawPrinter; the sinks
    // themselves never read it.
    bool open = false;
};

namespace {

class FileSink : public RawPrinter::Sink {
public:
    explicit FileSink(QString path) : path_(std::move(path)) {}
    ~FileSink() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool Start(const QString&) override
    {
        // An existing file is truncated, so a new document replaces what was there; the 0666 mode
        // is narrowed by the umask.
        fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        return fd_ >= 0;
    }

    qint64 Write(const QByteArray& bytes) override
    {
        qint64 done = 0;
        // Loops because write may take fewer bytes than asked: 10 bytes taken as 4 then 6 return
        // 10. An interrupted call is retried, and an error or a zero-byte write stops with the
        // count so far.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    }

    bool End() override
    {
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

    void Abort() override
    {
        ::close(fd_);
        fd_ = -1;
        // Removing the file keeps a half-written document from being left under its path.
        QFile::remove(path_);
    }

private:
    QString path_;
    int fd_ = -1;
};

class CupsSink : public RawPrinter::Sink {
public:
    explicit CupsSink(QByteArray printer) : printer_(std::move(printer)) {}

    bool Start(const QString& documentName) override
    {
        title_ = documentName.toUtf8();
        job_ = cupsCreateJob(CUPS_HTTP_DEFAULT, printer_.constData(), title_.constData(), 0, nullptr);
        if (job_ == 0) {
            // A job id of 0 means CUPS made no job; errno is set because callers learn the cause
            // of a failure through it.
            errno = EIO;
            return false;
        }
        data_.clear();
        return true;
    }

    qint64 Write(const QByteArray& bytes) override
    {
        // The bytes are held in memory until End, so a Write to a queue always reports the full
        // count.
        data_.append(bytes);
        return bytes.size();
    }

    // The document goes as raw data so that no filter touches the bytes.
    bool End() override
    {
        // The last argument 1 marks this as the job's final document.
        bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, printer_.constData(), job_, title_.constData(),
                                    CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
        if (ok && !data_.isEmpty())
            ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, data_.constData(), size_t(data_.size())) ==
                 HTTP_STATUS_CONTINUE;
        // Finishing runs even after a failed start or write, so the job is closed off either way;
        // ok stays false if any step failed.
        ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer_.constData()) == IPP_STATUS_OK && ok;
        data_.clear();
        job_ = 0;
        if (!ok)
            errno = EIO;
        return ok;
    }

    void Abort() override
    {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer_.constData(), job_, 0);
        data_.clear();
        job_ = 0;
    }

private:
    QByteArray printer_;
    QByteArray title_;
    QByteArray data_;
    int job_ = 0;
};

}  // namespace

RawPrinter::RawPrinter() = default;

RawPrinter::~RawPrinter()
{
    if (InDocument())
        AbortDocument();
}

bool RawPrinter::Open(const QString& printerName)
{
    const QString filePrefix = QLatin1String(kFilePrefix);
    if (printerName.startsWith(filePrefix)) {
        const QString path = printerName.mid(filePrefix.size());
        if (path.isEmpty()) {
            errno = ENOENT;
            return false;
        }
        sink_ = std::make_unique<FileSink>(path);
    } else {
        const QByteArray name = printerName.toUtf8();
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        // An empty name is refused whatever cupsGetNamedDest returned, and a destination that was
        // found is freed in both branches; only the name is kept for the sink.
        if (!dest || printerName.isEmpty()) {
            cupsFreeDests(dest ? 1 : 0, dest);
            errno = ENODEV;
            return false;
        }
        cupsFreeDests(1, dest);
        sink_ = std::make_unique<CupsSink>(name);
    }
    return true;
}

bool RawPrinter::StartDocument(const QString& documentName)
{
    if (!sink_) {
        errno = EBADF;
        return false;
    }
    // Starting again while a document is open drops that document: its file is removed or its job
    // cancelled.
    if (sink_->open)
        AbortDocument();
    sink_->open = sink_->Start(documentName);
    return sink_->open;
}

qint64 RawPrinter::Write(const QByteArray& bytes)
{
    return InDocument() ? sink_->Write(bytes) : 0;
}

bool RawPrinter::EndDocument()
{
    if (!InDocument())
        return false;
    // The flag is cleared before End, so even a failed end leaves no document open, and the
    // destructor will not abort it afterwards.
    sink_->open = false;
    return sink_->End();
}

void RawPrinter::AbortDocument()
{
    if (!InDocument())
        return;
    sink_->open = false;
    sink_->Abort();
}

bool RawPrinter::InDocument() const { return sink_ && sink_->open; }

}  // namespace spool
