#pragma once
// What the Print Forms command leaves for a dot-matrix or PCL run, made by
// hand for the run tests: the printer writing into a file and the path's
// dialog set up for the form type, an overlay file in the forms folder, and
// the dot-matrix lines and PCL moves a layout places, to compare with a job.
#include "foundation/MainSettings.h"
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/OverlayScramble.h"
#include "printing/VexaPrt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <gtest/gtest.h>

namespace testsupport {

inline TDotMatrixDlg& OpenDotMatrixRun(QWidget* window, const QString& file, const QString& formType,
                                       const QString& summaryCaption)
{
    GenericPrinter = new TGenericPrinter(QStringLiteral("FILE:") + file);
    GenericPrinter->SuppressZero = Main::SuppressZero;
    DotMatrixDlg = new TDotMatrixDlg(window);
    DotMatrixDlg->SetFormType(formType, summaryCaption);
    DotMatrixDlg->SetCanMarkPrinted(true);
    return *DotMatrixDlg;
}

inline TLaserDlg& OpenLaserRun(QWidget* window, const QString& file, const QString& formType)
{
    LaserPrinter = new TLaserPrinter(QStringLiteral("FILE:") + file);
    LaserPrinter->SuppressZero = Main::SuppressZero;
    LaserDlg = new TLaserDlg(window);
    LaserDlg->SetFormType(formType);
    LaserDlg->SetCanMarkPrinted(true);
    LaserDlg->SetAutoRelease(Main::AutoRelease);
    return *LaserDlg;
}

// A dot-matrix line of texts at their columns (1-based), as a layout places them.
inline QByteArray DotLine(std::initializer_list<std::pair<int, const char*>> items)
{
    QByteArray line;
    for (const auto& [column, text] : items) {
        line = line.leftJustified(column - 1, ' ');
        line += text;
    }
    return line;
}

// A PCL move to a row and a column in tenths of an inch (300 dots an inch), then the text.
inline QByteArray PclAt(const char* row, const char* dots, const char* text)
{
    return QByteArray("\x1b&a") + row + "R\x1b*p" + dots + "X" + text;
}

// Frees what the two above made.
inline void CloseRawRuns()
{
    delete DotMatrixDlg;
    DotMatrixDlg = nullptr;
    delete LaserDlg;
    LaserDlg = nullptr;
    delete GenericPrinter;
    GenericPrinter = nullptr;
    delete LaserPrinter;
    LaserPrinter = nullptr;
}

// Print Forms itself on the raw paths: for as long as it lives, the
// dot-matrix and PCL forms printers of the settings write into the file (the
// test's printer list offers it beside "LASER") and the fonts count as
// sent; the settings come back afterwards.
class RawPrintCommand {
public:
    RawPrintCommand(spool::FixedPrinters& printers, const QString& file)
        : saved_{Main::ConfigLGD, Main::ReportPrinters, Main::PrintOffsets, Main::DownloadFonts}
    {
        const QString printer = QStringLiteral("FILE:") + file;
        const QString laser = QStringLiteral("LASER");
        printers.printers = {{laser}, {printer}};
        printers.defaultName = laser;
        spool::ResetSelection();
        Main::ReportPrinters = {laser, printer, laser, laser, laser, printer};
        Main::DownloadFonts = false;
    }
    ~RawPrintCommand()
    {
        std::tie(Main::ConfigLGD, Main::ReportPrinters, Main::PrintOffsets, Main::DownloadFonts) = saved_;
        spool::ResetSelection();
    }
    RawPrintCommand(const RawPrintCommand&) = delete;
    RawPrintCommand& operator=(const RawPrintCommand&) = delete;

    // The command on the path of the printer-type letter; a refusal ends it.
    static void PrintForms(TEntryWindow& window, const char* letter)
    {
        Main::ConfigLGD = QLatin1String(letter);
        try {
            window.muMainFilePrintFormsClick();
        } catch (const rtl::EAbort&) {
        }
    }

private:
    std::tuple<QString, std::array<QString, 6>, decltype(Main::PrintOffsets), bool> saved_;
};

// An overlay of the forms folder, stored scrambled as the PCL printer reads it.
inline void WriteOverlay(const QString& name, const QByteArray& plain)
{
    QByteArray stored;
    for (char c : plain) {
        unsigned char b = 0;
        ASSERT_TRUE(overlay::ScrambleByte(static_cast<unsigned char>(c), b));
        stored.append(static_cast<char>(b));
    }
    stored.append(static_cast<char>(overlay::kEndMark));
    const QString path = Main::FormsFolder + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stored);
}

}  // namespace testsupport
