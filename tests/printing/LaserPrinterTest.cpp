// The PCL laser printer: page set-ups, fonts, cursor moves with and without
// an overlay, amounts, overlay decoding and the soft-font download.
#include "common/Cp1252Cases.h"
#include "common/TestSupport.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "printing/OverlayScramble.h"
#include "printing/SoftFonts.h"
#include "printing/VexaPrt.h"
#include "foundation/MainSettings.h"

#include <gtest/gtest.h>
#include <bit>
#include <cctype>

namespace {

// The positive section pads to eleven characters and the negative one wraps in parentheses; in the
// amount cases below, -7 prints as "(      7.00)" and zero as "       0.00".
const QString kLaserAmountMask = QStringLiteral("00000000.00;(0000000.00)");

// The plain PCL of a small overlay: a font, a cursor move, a caption, a rule,
// and the bytes that sit at the edges of the shift (CR, LF, 0 and 255).
const QByteArray kPlainOverlay = QByteArrayLiteral(
    "\x1b*c0D\x1b(0X\x1b&a2R\x1b*p30XFORM 1099-MISC\r\n\x1b*c600a4b0P\r\x00\xff\n");

// Scrambles each byte into what an overlay file holds on disk, so that SendOverlay has to decode
// it back to the plain PCL; a byte that ScrambleByte rejects fails the test but still appends its
// zero-initialised value.
QByteArray ScrambledOverlay(const QByteArray& plain)
{
    QByteArray stored;
    for (char ch : plain) {
        unsigned char byte = 0;
        EXPECT_TRUE(overlay::ScrambleByte(static_cast<unsigned char>(ch), byte));
        stored.append(char(byte));
    }
    return stored;
}

// Each test gets a fresh temporary directory, and the "FILE:" printer name sends the job into
// job.prn there, so JobBytes can read back exactly what the printer wrote.
class LaserPrinterTest : public ::testing::Test {
protected:
    QString JobPath() const { return dir_.filePath(QStringLiteral("job.prn")); }
    QString PrinterName() const { return QStringLiteral("FILE:") + JobPath(); }
    QByteArray JobBytes() const { return testsupport::ReadFile(JobPath()); }

    // Every call writes the same MISB.OVR and truncates it, so each case in a loop replaces the
    // previous overlay.
    QString WriteOverlay(const QByteArray& stored) const
    {
        const QString path = dir_.filePath(QStringLiteral("MISB.OVR"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(stored);
        return path;
    }

    // CompareWithGolden returns an empty string on a match; otherwise its text is printed with the
    // failure.
    void ExpectGolden(const QString& name) const
    {
        const QString difference = testsupport::CompareWithGolden(JobBytes(), name);
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    }

    QTemporaryDir dir_;
};

// A single job runs through both page set-ups, both fonts, moves with and without an overlay and
// the zero rules, and the whole byte stream is compared with one golden file.
TEST_F(LaserPrinterTest, PageSetUpsFontsMovesAndAmountsGiveTheExpectedStream)
{
    TLaserPrinter p(PrinterName());
    EXPECT_TRUE(p.ScrambledOverlays);
    EXPECT_FALSE(p.HasOverlay());

    p.StartJob(QStringLiteral("Page"));
    p.SetupPage(true);
    p.SelectFont12();
    p.RowOffset = 1;
    p.ColumnOffset = 0.5f;
    p.MoveTo(10, 5);
    p.PrintAmount(kLaserAmountMask, Currency::FromCents(123450));
    p.MoveTo(3.5f, 7.5f);
    p.SendRaw("NAME");
    // Naming an overlay, even one that does not exist, makes HasOverlay true, and from then on
    // MoveTo leaves out RowOffset and ColumnOffset, as in the first two MoveTo cases.
    p.OverlayFile = dir_.filePath(QStringLiteral("MISB.OVR"));
    EXPECT_TRUE(p.HasOverlay());
    p.MoveTo(10, 5);
    p.MoveTo(12, 7.5f);
    p.SetupPage(false);
    p.SelectFont17();
    p.OverlayFile.clear();
    p.RowOffset = 0.1f;
    p.ColumnOffset = 0;
    p.MoveTo(4.1f, 2.3f);
    // With SuppressZero on, the plain zero amount writes nothing, while the forced form with true
    // still prints it.
    p.SuppressZero = true;
    p.PrintAmount(kLaserAmountMask, Currency());
    p.PrintAmountForced(kLaserAmountMask, Currency(), true);
    p.Reset(false);
    p.Reset(true);
    // PCL commands and amounts go around the text cursor.
    EXPECT_EQ(p.Column, 1);
    EXPECT_TRUE(p.EndJob());

    ExpectGolden(QStringLiteral("printing/pcl-page.prn"));
}

// Text goes to the printer in Windows-1252: each character of the code page
// as its byte.
TEST_F(LaserPrinterTest, TextIsWindows1252)
{
    TLaserPrinter p(PrinterName());
    p.StartJob(QStringLiteral("Text"));
    p.PrintAt(1, testsupport::Cp1252SampleText());
    EXPECT_TRUE(p.EndJob());
    EXPECT_TRUE(JobBytes().contains(testsupport::Cp1252Sample()));
}

// A column unit is 30 dots and the offsets are added before scaling, unless an overlay is set:
// (10, 5) with offsets 1 and 0.5 gives row 11 and (5 + 0.5) * 30 = 165, but with an overlay it
// gives row 10 and 150. Float sums print in their shortest form, so 4.1 + 0.1 gives "4.2", not a
// long decimal.
TEST_F(LaserPrinterTest, MoveToWritesSinglePrecisionPositionsInShortestForm)
{
    struct Case {
        float row, column, rowOffset, columnOffset;
        bool overlay;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {10, 5, 1, 0.5f, true, "\x1b&a10R\x1b*p150X"},
        {10, 5, 1, 0.5f, false, "\x1b&a11R\x1b*p165X"},
        {12, 7.5f, 0, 0, false, "\x1b&a12R\x1b*p225X"},
        {3.5f, 0, 0, 0, false, "\x1b&a3.5R\x1b*p0X"},
        {4.2f, 0.1f, 0, 0, false, "\x1b&a4.2R\x1b*p3X"},
        {4.1f, 2.3f, 0.1f, 0, false, "\x1b&a4.2R\x1b*p69X"},
        {2, 1, -0.5f, -0.25f, false, "\x1b&a1.5R\x1b*p22.5X"},
    };
    for (const Case& c : cases) {
        // The leading escape byte is dropped so the trace label stays printable.
        SCOPED_TRACE(c.expected.toStdString().substr(1));
        {
            TLaserPrinter p(PrinterName());
            p.RowOffset = c.rowOffset;
            p.ColumnOffset = c.columnOffset;
            if (c.overlay)
                p.OverlayFile = QStringLiteral("/forms/MISB.OVR");
            p.StartJob(QStringLiteral("Move"));
            p.MoveTo(c.row, c.column);
            p.EndJob();
        }
        EXPECT_EQ(JobBytes(), c.expected);
    }
}

// A zero is suppressed only when SuppressZero is on and the current return is not a CORR (G) one;
// the forced form ignores SuppressZero and prints a zero only when its flag is true.
TEST_F(LaserPrinterTest, ZeroAmountsFollowTheSuppressionAndCorrectionRules)
{
    struct Case {
        const char* name;
        bool suppressZero, correctedG, forced, force;
        int dollars;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"an amount", true, false, false, false, -7, "(      7.00)"},
        {"zero while zeros are shown", false, false, false, false, 0, "       0.00"},
        {"zero while zeros are suppressed", true, false, false, false, 0, ""},
        {"zero of a CORR (G) return", true, true, false, false, 0, "       0.00"},
        {"forced zero", false, false, true, true, 0, "       0.00"},
        {"unforced zero", false, false, true, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This is global state, so it is reset after the loop to keep it out of later tests.
        Main::CurrentReturnCorrectedG = c.correctedG;
        {
            TLaserPrinter p(PrinterName());
            p.SuppressZero = c.suppressZero;
            p.StartJob(QStringLiteral("Amount"));
            if (c.forced)
                p.PrintAmountForced(kLaserAmountMask, Currency::FromDollars(c.dollars), c.force);
            else
                p.PrintAmount(kLaserAmountMask, Currency::FromDollars(c.dollars));
            p.EndJob();
        }
        EXPECT_EQ(JobBytes(), c.expected);
    }
    Main::CurrentReturnCorrectedG = false;
}

// The trailing text after the end mark must not reach the job, and sending the overlay leaves the
// text cursor at column 1.
TEST_F(LaserPrinterTest, OverlayIsSentUnscrambledUpToItsEndMark)
{
    const QByteArray trailing = QByteArrayLiteral("after the end mark");
    {
        TLaserPrinter p(PrinterName());
        p.OverlayFile = WriteOverlay(ScrambledOverlay(kPlainOverlay) + char(overlay::kEndMark) + trailing);
        p.StartJob(QStringLiteral("Overlay"));
        p.SetupPage(true);
        p.SendOverlay();
        EXPECT_EQ(p.Column, 1);
        p.MoveTo(5, 2);
        p.SendRaw("DATA");
        p.EndJob();
    }
    ExpectGolden(QStringLiteral("printing/pcl-overlay.prn"));
}

// Decoding undoes the shift modulo 256, leaves CR and LF alone, and stops at the end mark; an
// unscrambled file is only cut at the end mark.
TEST_F(LaserPrinterTest, OverlayDecodingByCase)
{
    // A stored value one below the shift decodes to 0xFF, since the subtraction wraps: (shift - 1)
    // - shift = -1, which is 255.
    const unsigned char shift = overlay::kShift;
    struct Case {
        const char* name;
        QByteArray stored;
        bool scrambled;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"the third stored byte ends the file", QByteArray("\x6c\x6d\x1a\x6e", 4), true, "AB"},
        {"CR and LF are sent as stored", QByteArray("\x0d\x0a\x6e", 3), true, "\r\nC"},
        {"the shift wraps below 0", QByteArray(1, char(shift - 1)), true, "\xff"},
        {"a file without end mark is sent whole", QByteArray("\x6c", 1), true, "A"},
        {"an empty file sends nothing", QByteArray(), true, ""},
        {"an unscrambled file is sent as stored", QByteArray("A\rB\x1a" "C", 5), false, "A\rB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TLaserPrinter p(PrinterName());
            p.ScrambledOverlays = c.scrambled;
            p.OverlayFile = WriteOverlay(c.stored);
            p.StartJob(QStringLiteral("Overlay"));
            p.SendOverlay();
            p.EndJob();
        }
        EXPECT_EQ(JobBytes(), c.expected);
    }
}

// With no overlay named, SendOverlay writes nothing. A missing file is reported through an OK
// prompt that names it, then EAbort ends the run, still with no bytes written.
TEST_F(LaserPrinterTest, NoOverlaySendsNothingAndAMissingOneEndsTheRun)
{
    TLaserPrinter p(PrinterName());
    p.StartJob(QStringLiteral("Overlay"));
    p.SendOverlay();

    p.OverlayFile = dir_.filePath(QStringLiteral("NONE.OVR"));
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok, QStringLiteral("NONE.OVR"));
    EXPECT_THROW(p.SendOverlay(), rtl::EAbort);
    EXPECT_TRUE(prompter.AllAnswered());
    p.EndJob();
    EXPECT_EQ(JobBytes(), QByteArray());
}

// A No answer returns false and creates no job file. A Yes answer, or the silent call with no
// prompt at all, writes exactly the soft-font stream as its own job.
TEST_F(LaserPrinterTest, DownloadFontsAsksUnlessSilentAndSendsTheFontsAsAJob)
{
    const QString question = QStringLiteral(
        "VEXA fonts are about to be downloaded for this session.\r\n\r\nOkay to proceed?");
    {
        TLaserPrinter p(PrinterName());
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::No);
        EXPECT_FALSE(p.DownloadFonts(false));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, question);
    }
    EXPECT_FALSE(QFile::exists(JobPath()));
    {
        TLaserPrinter p(PrinterName());
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Yes, question);
        EXPECT_TRUE(p.DownloadFonts(false));
        EXPECT_TRUE(prompter.AllAnswered());
    }
    EXPECT_EQ(JobBytes(), SoftFonts::Stream());
    // The file is removed so the silent call's check proves that it wrote the stream itself.
    QFile::remove(JobPath());
    {
        TLaserPrinter p(PrinterName());
        ui::ScriptedPrompter prompter;
        EXPECT_TRUE(p.DownloadFonts(true));
        EXPECT_TRUE(prompter.shown.empty());
    }
    EXPECT_EQ(JobBytes(), SoftFonts::Stream());
}

// Reads the number and final letter of a PCL command from pos on.
int ReadPclParameter(const QByteArray& s, qsizetype& pos, char final)
{
    const qsizetype start = pos;
    // Only digits and '-' are taken as the number; pos then points at the final letter and is
    // moved past it.
    while (pos < s.size() && (std::isdigit(static_cast<unsigned char>(s[pos])) || s[pos] == '-'))
        ++pos;
    EXPECT_LT(pos, s.size());
    EXPECT_EQ(s[pos], final) << "at byte " << pos;
    const int value = s.mid(start, pos - start).toInt();
    ++pos;
    return value;
}

// High byte first, so the bytes 0x00 0x40 read as 64.
int BigEndianWord(const QByteArray& s, qsizetype at)
{
    return (static_cast<unsigned char>(s[at]) << 8) | static_cast<unsigned char>(s[at + 1]);
}

// The stream is a reset at each end with one block per face between them. Each block holds a font
// ID command, a 64-byte header, one character command and descriptor per code, and a closing
// "*c5F". A seven-bit face holds 96 characters and an eight-bit one 192, so 768 across seven faces
// means one eight-bit face and six seven-bit ones.
TEST(SoftFontStream, IsAPcl5DownloadOfSevenPermanentBitmapFonts)
{
    const QByteArray& s = SoftFonts::Stream();
    ASSERT_GT(s.size(), 4);
    ASSERT_TRUE(s.startsWith("\x1b" "E"));
    ASSERT_TRUE(s.endsWith("\x1b" "E"));

    qsizetype pos = 2;
    int characters = 0;
    for (const SoftFonts::FontFace& face : SoftFonts::kFonts) {
        SCOPED_TRACE(face.id);
        ASSERT_EQ(s.mid(pos, 3), QByteArray("\x1b*c"));
        pos += 3;
        EXPECT_EQ(ReadPclParameter(s, pos, 'D'), face.id);

        ASSERT_EQ(s.mid(pos, 3), QByteArray("\x1b)s"));
        pos += 3;
        const int headerSize = ReadPclParameter(s, pos, 'W');
        ASSERT_EQ(headerSize, 64);
        const QByteArray header = s.mid(pos, headerSize);
        pos += headerSize;
        EXPECT_EQ(BigEndianWord(header, 0), 64);
        EXPECT_EQ(header[2], 0);                          // bitmap font
        EXPECT_EQ(header[3], face.eightBit ? 1 : 0);      // 7-bit or 8-bit
        EXPECT_EQ(header[13], 0);                         // fixed spacing
        EXPECT_EQ(header[24], face.bold ? 3 : 0);         // stroke weight
        const int firstCode = BigEndianWord(header, 36);
        const int lastCode = BigEndianWord(header, 38);
        EXPECT_EQ(firstCode, 32);
        EXPECT_EQ(lastCode, face.eightBit ? 255 : 127);

        std::vector<int> codes;
        // The closing "*c5F" also starts with "*c", so it has to be excluded to stop the loop
        // there.
        while (s.mid(pos, 3) == "\x1b*c" && s.mid(pos, 5) != "\x1b*c5F") {
            pos += 3;
            codes.push_back(ReadPclParameter(s, pos, 'E'));
            ASSERT_EQ(s.mid(pos, 3), QByteArray("\x1b(s"));
            pos += 3;
            const int size = ReadPclParameter(s, pos, 'W');
            const QByteArray data = s.mid(pos, size);
            pos += size;
            ASSERT_EQ(data.size(), size);
            // Every character descriptor starts with the same four bytes.
            EXPECT_EQ(data.left(4), QByteArray("\x04\x00\x0e\x01", 4));
            const int width = BigEndianWord(data, 10);
            const int height = BigEndianWord(data, 12);
            EXPECT_GT(width, 0);
            EXPECT_GT(height, 0);
            // The bitmap rows are padded to whole bytes after a 16-byte descriptor; a 9-by-10
            // glyph takes 16 + 2 * 10 = 36 bytes.
            EXPECT_EQ(size, 16 + (width + 7) / 8 * height);
        }
        std::vector<int> expected;
        for (int c = 32; c < 128; ++c)
            expected.push_back(c);
        // Eight-bit faces skip 128 to 159 and go on from 160 to 255.
        for (int c = 160; face.eightBit && c < 256; ++c)
            expected.push_back(c);
        EXPECT_EQ(codes, expected);
        characters += int(codes.size());

        ASSERT_EQ(s.mid(pos, 5), QByteArray("\x1b*c5F"));
        pos += 5;
    }
    EXPECT_EQ(characters, 768);
    // Only the closing two-byte reset may follow the last face.
    EXPECT_EQ(pos, s.size() - 2);
}

TEST(SoftFontStream, DrawsTheLettersFromTheFont)
{
    // The bold 10-point "M" is wider and blacker than the regular one, and a
    // blank is a single white dot.
    const QByteArray& s = SoftFonts::Stream();
    // The lambda finds the font's ID command, then the first command for the code after it, and
    // reads the size between "(s" and 'W' to cut out that character's data.
    auto character = [&](int fontId, int code) {
        const qsizetype font = s.indexOf(QByteArray("\x1b*c") + QByteArray::number(fontId) + "D");
        const QByteArray command = QByteArray("\x1b*c") + QByteArray::number(code) + "E\x1b(s";
        const qsizetype count = s.indexOf(command, font) + command.size();
        const qsizetype data = s.indexOf('W', count) + 1;
        return s.mid(data, s.mid(count, data - 1 - count).toInt());
    };
    // Counts the set bits after the 16-byte descriptor, that is, the black dots of the bitmap.
    auto blackDots = [](const QByteArray& data) {
        int dots = 0;
        for (qsizetype i = 16; i < data.size(); ++i)
            dots += std::popcount(static_cast<unsigned char>(data[i]));
        return dots;
    };
    const QByteArray regular = character(4, 'M');
    const QByteArray bold = character(5, 'M');
    EXPECT_GT(blackDots(regular), 40);
    EXPECT_GT(blackDots(bold), blackDots(regular));
    const QByteArray blank = character(4, ' ');
    // 17 bytes is the 16-byte descriptor plus a single bitmap byte.
    EXPECT_EQ(blank.size(), 17);
    EXPECT_EQ(blackDots(blank), 0);
}

}  // namespace
