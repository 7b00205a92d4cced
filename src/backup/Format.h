#pragma once
// TFormat: the diskette formatter. This system formats no diskettes: Execute
// keeps its interface and arguments but tells the operator so and returns the
// "cannot format" result.
#include <QObject>

class QWidget;

enum TCapacity { capDefault, capHigh, capLow };
enum TFmtType { fmtQuick, fmtFull, fmtBoot };
enum TDriveType { dtADrive, dtBDrive };

class TFormat : public QObject {
    Q_OBJECT
public:
    // Results of the format request.
    static constexpr int kFormatError = -1;
    static constexpr int kFormatCancel = -2;
    static constexpr int kFormatNoFormat = -3;

    explicit TFormat(QObject* owner = nullptr, bool ntFamily = true);

    TCapacity Capacity() const { return capacity_; }
    void SetCapacity(TCapacity c) { capacity_ = c; }
    TFmtType FormatType() const { return formatType_; }
    void SetFormatType(TFmtType t) { formatType_ = t; }
    TDriveType Drive() const { return drive_; }
    void SetDrive(TDriveType d) { drive_ = d; }

    // The arguments of the format request: the drive number (0 for A), the
    // format identifier and the options.
    struct Arguments {
        int drive = 0;
        int formatId = 0;
        int options = 0;
    };
    Arguments FormatArguments() const;

    virtual int Execute();

private:
    QWidget* window_ = nullptr;
    bool ntFamily_ = true;
    TCapacity capacity_ = capDefault;
    TFmtType formatType_ = fmtQuick;
    TDriveType drive_ = dtADrive;
};
