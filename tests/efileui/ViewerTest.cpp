// The transmittal viewer: which files it refuses, how it builds its tree of
// form types, payers and payees, how it pages the records and keeps tree and
// list matched, and its commands.
#include "common/Cp1252Cases.h"
#include "common/TestSupport.h"
#include "efile/F4804.h"
#include "efile/Magview.h"
#include "foundation/VexaSystem.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace viewertest {

// A record of the transmittal as the file holds it on its line: 748
// characters, each field placed from its column (counted from 1).
QByteArray Record(char kind, int sequence, const std::vector<std::pair<int, QByteArray>>& fields = {})
{
    // The record starts as 748 blanks, which CR LF brings to a 750-byte line. Columns are 1-based,
    // so a field at column 26 starts at index 25. The sequence is written last into columns 500 to
    // 507, zero-padded, so sequence 42 gives "00000042" and overrides any field placed there.
    QByteArray record(748, ' ');
    record[0] = kind;
    for (const auto& [column, text] : fields)
        record.replace(column - 1, text.size(), text);
    record.replace(499, 8, QByteArray::number(sequence).rightJustified(8, '0'));
    return record;
}

QByteArray Payer(int sequence, const QByteArray& typeOfReturn, const QByteArray& name)
{
    // A payer (A) record: type of return at column 26, name at column 53.
    return Record('A', sequence, {{26, typeOfReturn}, {53, name}});
}

// A payee (B) record with its name at column 248.
QByteArray Payee(int sequence, const QByteArray& name) { return Record('B', sequence, {{248, name}}); }

// Records joined as the federal file frames them: each line ended by CR LF.
QByteArray Federal(const QList<QByteArray>& records)
{
    // Each record plus CR LF is 750 bytes, so N records make a file of N times 750.
    QByteArray bytes;
    for (const QByteArray& record : records)
        bytes += record + "\r\n";
    return bytes;
}

// Flattens a subtree into "name=value" lines indented two blanks per level, preorder. The value is
// the node's UserRole integer: -1 on the root, -2 on a form group, and the record number on a
// payer or payee.
QString FlatTree(QTreeWidgetItem* node, int depth = 0)
{
    QString text = QString(depth * 2, QLatin1Char(' ')) + node->text(0) + QLatin1Char('=') +
                   QString::number(node->data(0, Qt::UserRole).toInt()) + QLatin1Char('\n');
    for (int i = 0; i < node->childCount(); ++i)
        text += FlatTree(node->child(i), depth + 1);
    return text;
}

// Null when no viewer is open or the open one is not a TMagViewer.
TMagViewer* OpenViewer() { return qobject_cast<TMagViewer*>(Magview::Viewer()); }

// A closed viewer is deleted later. With no event loop running, the deferred deletes must be
// delivered before Viewer() can return null.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class Viewer : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Closing any viewer left open means each test starts with none.
        if (QWidget* open = Magview::Viewer())
            open->close();
        FlushDeletes();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(prompter.unexpected.empty());
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(runner.unexpected.empty());
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // The QFile closes at the end of the function, so the bytes are on disk before the viewer
        // reads them.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The open dialog answers with the file.
    void ChooseFile(const QString& path)
    {
        // Answers the next open dialog by selecting path and accepting. The title check confirms
        // it is the transmittal prompt.
        runner.Then(QStringLiteral("TTopMostOpenDialog"), [path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_EQ(files->windowTitle(), QStringLiteral("Open Transmittal File"));
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    TMagViewer* Show(const QString& path)
    {
        ChooseFile(path);
        Magview::ShowTransmittalViewer(QString(), QString());
        return OpenViewer();
    }

    QTemporaryDir dir;
    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
};

TEST(ViewerRules, ComplianceOfTheFirstRecord)
{
    const QByteArray good = Record('T', 1) + "\r\n";
    struct Case {
        const char* what;
        qint64 size;
        QByteArray first;
        bool complies;
    };
    // Size and first line decide it. 3750 is five 750-byte records whose first is a T numbered 1.
    // 3760 is five 752-byte records. The rest fail on the sequence, the record kind or emptiness.
    const Case cases[] = {
        {"a transmitter record numbered 1", 3750, good, true},
        {"records of 752 bytes", 3760, good, false},
        {"a first record numbered 2", 750, Record('T', 2) + "\r\n", false},
        {"a first record that is a payer", 750, Record('A', 1) + "\r\n", false},
        {"an empty file", 0, QByteArray(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Magview::Complies(c.size, c.first), c.complies) << c.what;
}

TEST(ViewerRules, FormOfTypeOfReturn)
{
    // Codes of one or two characters map to the form names. A lower-case "a", an empty code and an
    // unknown code all give UNKNOWN.
    const std::pair<const char*, const char*> cases[] = {
        {"A", "1099-MISC"}, {"6", "1099-INT"}, {"1", "1099-DIV"}, {"MC", "1099-K"}, {"BT", "1097-BTC"},
        {"W", "W-2G"},      {"K", "5498-SA"},  {"M", "1099-SA"},  {"U", "8935"},    {"", "UNKNOWN"},
        {"a", "UNKNOWN"},   {"ZZ", "UNKNOWN"}};
    for (const auto& [code, form] : cases)
        EXPECT_EQ(Magview::FormOfTypeOfReturn(QString::fromLatin1(code)), QString::fromLatin1(form)) << code;
}

TEST(ViewerRules, LastPageRoundsHalvesToEven)
{
    // Pages are zero-based at 2048 lines, and the cases fit the rounded quotient less one, never
    // below 0. 5120/2048 = 2.5 rounds to the even 2, giving page 1. 5121 gives 2.5005, which
    // rounds to 3, giving page 2. 3073 gives 1.5005, which rounds to 2, giving page 1.
    const std::pair<int, int> cases[] = {
        {1, 0}, {1023, 0}, {1025, 0}, {3071, 0}, {3073, 1}, {5001, 1}, {5120, 1}, {5121, 2}, {4097, 1}};
    for (const auto& [lineCount, lastPage] : cases)
        EXPECT_EQ(Magview::LastPageOf(lineCount, 2048), lastPage) << lineCount;
}

TEST(ViewerRules, RecordsOfALine)
{
    EXPECT_EQ(Magview::RecordsOfLine(QString(748, QLatin1Char('T')), 750).size(), 1);
    // An empty line still yields one empty record.
    EXPECT_EQ(Magview::RecordsOfLine(QString(), 750), QStringList{QString()});
    // The Oregon file: records of 750 characters ending in two blanks, no line ends.
    const QString oregon = QString(748, QLatin1Char('T')) + "  " + QString(748, QLatin1Char('A')) + "  ";
    // A 1500-character line splits into two 750-character records, each keeping its trailing
    // blanks.
    const QStringList records = Magview::RecordsOfLine(oregon, 750);
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[1].startsWith(QLatin1Char('A')));
    EXPECT_EQ(records[1].size(), 750);
}

TEST_F(Viewer, RefusesFilesThatDoNotComply)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Records of 752 bytes: two blanks before the line end, as the Mississippi file has them.
    QByteArray mississippi;
    // Three records of 752 bytes make 2256 bytes, which is not a whole number of 750-byte records.
    for (const QByteArray& record : {Record('T', 1), Payer(2, "A", "ACME"), Record('F', 3)})
        mississippi += record + "  \r\n";
    const Case cases[] = {
        {"a size that is not a whole number of records", mississippi},
        {"a first sequence number other than 00000001", Federal({Record('T', 2), Record('F', 3)})},
    };
    for (const Case& c : cases) {
        const QString path = Write(QStringLiteral("IRSTAX"), c.bytes);
        // The expected message names the chosen path, so it is queued per case after the file is
        // written.
        prompter.Answer(ui::Ok, QStringLiteral("File specification \"") + path +
                                    QStringLiteral("\" does not comply with IRS Publication 1220."));
        Show(path);
        ASSERT_FALSE(prompter.shown.empty()) << c.what;
        EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Bad Transmittal File")) << c.what;
        // The viewer closes itself after the refusal, and it is gone once the deferred delete
        // runs.
        FlushDeletes();
        EXPECT_EQ(Magview::Viewer(), nullptr) << c.what << ": the viewer closes";
    }
}

TEST_F(Viewer, NothingChosenOrAMissingFileClosesTheViewer)
{
    // Rejecting the dialog closes the viewer without any prompt.
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    Magview::ShowTransmittalViewer(QString(), QString());
    FlushDeletes();
    EXPECT_EQ(Magview::Viewer(), nullptr);
    EXPECT_TRUE(prompter.shown.empty());

    // The dialog only offers files that exist; the file may go before it is read.
    const QString path = Write(QStringLiteral("IRSTAX"), Federal({Record('T', 1)}));
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [path](QDialog* dialog) {
        qobject_cast<QFileDialog*>(dialog)->selectFile(path);
        // Removing the file after it was selected makes the read fail. The viewer reports the
        // system's not-found error and aborts with rtl::EAbort.
        QFile::remove(path);
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Ok, Vexa::ErrorText(ENOENT));
    EXPECT_THROW(Magview::ShowTransmittalViewer(QString(), QString()), rtl::EAbort);
    FlushDeletes();
    EXPECT_EQ(Magview::Viewer(), nullptr);
}

TEST_F(Viewer, TreeOfFormsPayersAndPayees)
{
    // Two 1099-MISC payers, one 1099-INT payer; a line of blanks that is skipped
    // and takes no record number; a B record's name cut at column 287.
    const QString path = Write(QStringLiteral("IRSTAX"),
                               Federal({Record('T', 1), Payer(2, "6", "FIRST BANK"), Payee(3, "JANE ROE"),
                                        Record('C', 4), QByteArray(748, ' '), Payer(5, "A ", "ACME INC"),
                                        Payee(6, "JOHN DOE"), Payee(7, QByteArray(40, 'X') + "TAIL"),
                                        Record('C', 8), Record('K', 9), Payer(10, "A", "BETA LLC"),
                                        Payee(11, "AL SMITH"), Record('C', 12), Record('F', 13)}));
    // The records are numbered by their sequence field. The blank line is left out of Lines, so it
    // gives 13 lines for the 14 in the file.
    TMagViewer* viewer = Show(path);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(viewer->Lines.size(), 13);
    EXPECT_EQ(viewer->LineCount, 15);
    EXPECT_EQ(viewer->Print1->text(), QStringLiteral("&Print 4804..."));

    ASSERT_EQ(viewer->Tree->topLevelItemCount(), 1);
    // Payers sit under the form of their type of return, and payees under their payer. "A " maps
    // to 1099-MISC like "A". The payee name is cut to the 40 characters from column 248 to column
    // 287, so TAIL is dropped.
    const QString expected = path + "=-1\n"
                                    "  1099-INT=-2\n"
                                    "    FIRST BANK=2\n"
                                    "      JANE ROE=3\n"
                                    "  1099-MISC=-2\n"
                                    "    ACME INC=5\n"
                                    "      JOHN DOE=6\n"
                                    "      " + QString(40, QLatin1Char('X')) + "=7\n"
                                    "    BETA LLC=10\n"
                                    "      AL SMITH=11\n";
    EXPECT_EQ(FlatTree(viewer->Tree->topLevelItem(0)), expected);
    EXPECT_EQ(viewer->Tree->currentItem(), viewer->Tree->topLevelItem(0));
    EXPECT_TRUE(viewer->Tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(viewer->ListBox1->count(), 13);
    EXPECT_EQ(viewer->Panel1->text(), path);

    // The list and the tree follow each other.
    viewer->ListBox1->setCurrentRow(5);
    EXPECT_EQ(viewer->Panel0->text(), QStringLiteral("Record: 6"));
    EXPECT_EQ(viewer->Tree->currentItem()->text(0), QStringLiteral("JOHN DOE"));
    // Row 8 is the K record. It has no tree node, so the second panel falls back to the file path.
    viewer->ListBox1->setCurrentRow(8);
    EXPECT_EQ(viewer->Panel0->text(), QStringLiteral("Record: 9"));
    EXPECT_EQ(viewer->Panel1->text(), path) << "a K record has no node";
    // Selecting in the tree moves the list: record 10 is row 9.
    viewer->Tree->setCurrentItem(viewer->NodeOfRecord(10));
    EXPECT_EQ(viewer->ListBox1->currentRow(), 9);
    EXPECT_EQ(viewer->Panel0->text(), QStringLiteral("Record: 10"));
    EXPECT_EQ(viewer->Panel1->text(), QStringLiteral("BETA LLC"));
    // A form group has no record, so the record panel empties and the second panel shows the form
    // name.
    viewer->Tree->setCurrentItem(viewer->Tree->topLevelItem(0)->child(1));
    EXPECT_EQ(viewer->Panel0->text(), QString());
    EXPECT_EQ(viewer->Panel1->text(), QStringLiteral("1099-MISC"));

    // A second command brings the open viewer forward and asks nothing.
    Magview::ShowTransmittalViewer(QString(), QString());
    EXPECT_EQ(OpenViewer(), viewer);
}

TEST_F(Viewer, LoadsTheTransmittalsTheWriterWrites)
{
    struct Case {
        const char* golden;
        int records;
        int payees;
        QStringList payers;
    };
    const Case cases[] = {
        {"efile/irstax_new_misc.txt", 5, 1, {"1099-MISC"}},
        {"efile/irstax_append.txt", 9, 3, {"1099-MISC"}},
        {"efile/command_misc_irstax.txt", 0, 0, {"1099-MISC"}},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = testsupport::ReadFile(testsupport::GoldenPath(QString::fromLatin1(c.golden)));
        const QString path = Write(QStringLiteral("IRSTAX"), bytes);
        TMagViewer* viewer = Show(path);
        ASSERT_NE(viewer, nullptr) << c.golden;
        EXPECT_TRUE(prompter.shown.empty()) << c.golden;
        // The golden files are whole 750-byte records, so the line count follows from the size. A
        // records value of 0 means the count is not checked further.
        EXPECT_EQ(viewer->Lines.size(), bytes.size() / 750) << c.golden;
        if (c.records)
            EXPECT_EQ(viewer->Lines.size(), c.records) << c.golden;
        const int payees = int(std::count_if(viewer->Lines.begin(), viewer->Lines.end(),
                                             [](const QString& line) { return line.startsWith(QLatin1Char('B')); }));
        // Loading also sets the count of payee records in F4804, which must equal the number of B
        // lines.
        EXPECT_EQ(F4804::PayeeRecords, payees) << c.golden;
        if (c.payees)
            EXPECT_EQ(payees, c.payees) << c.golden;
        QTreeWidgetItem* root = viewer->Tree->topLevelItem(0);
        ASSERT_EQ(root->childCount(), c.payers.size()) << c.golden;
        for (int i = 0; i < root->childCount(); ++i)
            EXPECT_EQ(root->child(i)->text(0), c.payers[i]) << c.golden;
        viewer->close();
        FlushDeletes();
    }

    // The Mississippi state file (752-byte records) is not a federal transmittal.
    const QString ms = Write(QStringLiteral("IRSTAX"),
                             testsupport::ReadFile(testsupport::GoldenPath(QStringLiteral("efile/irstax_ms.txt"))));
    prompter.Answer(ui::Ok, QStringLiteral("does not comply with IRS Publication 1220."));
    Show(ms);
    FlushDeletes();
    EXPECT_EQ(Magview::Viewer(), nullptr);
}

TEST_F(Viewer, PagesOfAFileOf5000Records)
{
    // 5000 records make pages 0 and 1. Page 0 holds 2048 lines, and page 1 holds the remaining
    // 2952.
    QList<QByteArray> records{Record('T', 1), Payer(2, "A", "ACME INC")};
    for (int n = 3; n <= 4998; ++n)
        records << Payee(n, "PAYEE " + QByteArray::number(n));
    records << Record('C', 4999) << Record('F', 5000);
    TMagViewer* viewer = Show(Write(QStringLiteral("IRSTAX"), Federal(records)));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->LastPage, 1);
    EXPECT_EQ(viewer->ListBox1->count(), 2048);
    EXPECT_TRUE(viewer->ListBox1->item(2047)->text().startsWith(QLatin1String("B")));

    // Record 4100 is line index 4099. That is past 2048, so it is on page 1 at row 4099 - 2048 =
    // 2051.
    QTreeWidgetItem* payee = viewer->NodeOfRecord(4100);
    ASSERT_NE(payee, nullptr);
    EXPECT_EQ(payee->text(0), QStringLiteral("PAYEE 4100"));
    viewer->Tree->setCurrentItem(payee);
    EXPECT_EQ(viewer->CurrentPage, 1);
    EXPECT_EQ(viewer->ListBox1->count(), 5000 - 2048) << "the last page takes the rest";
    EXPECT_EQ(viewer->ListBox1->currentRow(), 2051);
    EXPECT_EQ(viewer->ListBox1->currentItem()->text().mid(499, 8), QStringLiteral("00004100"));
    EXPECT_EQ(viewer->Panel0->text(), QStringLiteral("Record: 4100"));

    // Row 0 of page 1 is record 2049, and selecting it moves the tree to that record's node.
    viewer->ListBox1->setCurrentRow(0);
    EXPECT_EQ(viewer->Panel0->text(), QStringLiteral("Record: 2049"));
    EXPECT_EQ(viewer->Tree->currentItem(), viewer->NodeOfRecord(2049));

    // Selecting the root goes back to page 0, which starts with the T record.
    viewer->Tree->setCurrentItem(viewer->Tree->topLevelItem(0));
    EXPECT_EQ(viewer->CurrentPage, 0);
    EXPECT_EQ(viewer->ListBox1->count(), 2048);
    EXPECT_EQ(viewer->ListBox1->item(0)->text().left(1), QStringLiteral("T"));
}

TEST_F(Viewer, RecordNumbersBeyond65535)
{
    // Record numbers past 16 bits still find their node, page and line.
    constexpr int kRecords = 65540;
    QByteArray bytes = Federal({Record('T', 1), Payer(2, "A", "ACME INC")});
    // About 49 million bytes (65540 times 750), reserved up front to avoid repeated growth.
    bytes.reserve(qsizetype(kRecords) * 750);
    for (int n = 3; n <= kRecords - 2; ++n)
        bytes += Payee(n, "PAYEE " + QByteArray::number(n)) + "\r\n";
    bytes += Federal({Record('C', kRecords - 1), Record('F', kRecords)});
    TMagViewer* viewer = Show(Write(QStringLiteral("IRSTAX"), bytes));
    ASSERT_NE(viewer, nullptr);
    // Record 65538 is index 65537. Page 31 starts at 31 * 2048 = 63488, so the record is row 2049
    // on the last page, 31.
    QTreeWidgetItem* last = viewer->NodeOfRecord(kRecords - 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(0), QStringLiteral("PAYEE 65538"));
    viewer->Tree->setCurrentItem(last);
    EXPECT_EQ(viewer->CurrentPage, 31);
    EXPECT_EQ(viewer->Panel0->text(), QStringLiteral("Record: 65538"));
    EXPECT_EQ(viewer->ListBox1->currentItem()->text().mid(499, 8), QStringLiteral("00065538"));
    // Stepping one row up in the list moves the tree to the previous payee.
    viewer->ListBox1->setCurrentRow(viewer->ListBox1->currentRow() - 1);
    EXPECT_EQ(viewer->Tree->currentItem()->text(0), QStringLiteral("PAYEE 65537"));
}

TEST_F(Viewer, OregonRecordsWithoutLineEnds)
{
    QByteArray oregon;
    // Each record ends with two blanks instead of CR LF, so the file is one long line that
    // RecordsOfLine splits.
    for (const QByteArray& record : {Record('T', 1), Payer(2, "A", "ACME INC"), Payee(3, "JANE ROE"),
                                     Record('C', 4), Record('F', 5)})
        oregon += record + "  ";
    TMagViewer* viewer = Show(Write(QStringLiteral("IRSTAX_ACME_1099-MISC_OR.TXT"), oregon));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Lines.size(), 5);
    ASSERT_NE(viewer->NodeOfRecord(3), nullptr);
    EXPECT_EQ(viewer->NodeOfRecord(3)->text(0), QStringLiteral("JANE ROE"));
}

// The file is Windows-1252: a payee's name shows each byte of the code page
// as its character.
TEST_F(Viewer, ReadsEveryByteOfTheCodePage)
{
    TMagViewer* viewer = Show(Write(QStringLiteral("IRSTAX"),
                                    Federal({Record('T', 1), Payer(2, "A", "ACME INC"),
                                             Payee(3, testsupport::Cp1252Sample()), Record('C', 4), Record('F', 5)})));
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->NodeOfRecord(3), nullptr);
    // Each byte of the code-page sample is read as its Windows-1252 character, in both the tree
    // and the list line.
    EXPECT_EQ(viewer->NodeOfRecord(3)->text(0), testsupport::Cp1252SampleText());
    ASSERT_EQ(viewer->Lines.size(), 5);
    EXPECT_TRUE(viewer->Lines[2].contains(testsupport::Cp1252SampleText()));
}

TEST_F(Viewer, Properties)
{
    const QString path = Write(QStringLiteral("IRSTAX"),
                               Federal({Record('T', 1), Payer(2, "A", "ACME"), Payee(3, "X"), Record('C', 4),
                                        Record('F', 5)}));
    TMagViewer* viewer = Show(path);
    ASSERT_NE(viewer, nullptr);
    prompter.Answer(ui::Ok);
    viewer->Properties1->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Information);
    // The size is 5 records times 750 bytes. The file was written during the test, so its creation
    // date is today's.
    EXPECT_EQ(prompter.shown[0].text, "File Name:  " + path + "\r\nFile Size:  3750\r\nCreated:  " +
                                          rtl::DateToStr(QDateTime::currentDateTimeUtc().date()) +
                                          "\r\nRecord Count:  5\r\nRecord Length:  750");
}

TEST_F(Viewer, PrintHidesTheViewerWhileItsDialogsShow)
{
    TMagViewer* viewer = Show(Write(QStringLiteral("IRSTAX"), Federal({Record('T', 1), Record('F', 2)})));
    ASSERT_NE(viewer, nullptr);
    bool hidden = false;
    // The handler records whether the viewer was hidden while the print dialog was up, then
    // cancels.
    runner.Then(QStringLiteral("TTopMostPrintDialog"), [&](QDialog*) {
        hidden = !viewer->isVisible();
        return int(QDialog::Rejected);
    });
    viewer->Print1->trigger();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(viewer->isVisible()) << "shown again after a cancelled print dialog";
}

TEST_F(Viewer, RulerFollowsTheListAndTheRightButtonDrawsABar)
{
    TMagViewer* viewer = Show(Write(QStringLiteral("IRSTAX"), Federal({Record('T', 1), Record('F', 2)})));
    ASSERT_NE(viewer, nullptr);
    // Laying out the items first gives the horizontal scroll bar its full range.
    viewer->ListBox1->doItemsLayout();
    const int width = QFontMetrics(viewer->ListBox1->font()).horizontalAdvance(QLatin1Char('X'));
    // The content must reach at least 750 widths of "X", so the view can scroll to column 750.
    EXPECT_GE(viewer->ListBox1->horizontalScrollBar()->maximum() + viewer->ListBox1->viewport()->width(),
              750 * width)
        << "scrolls to column 750";
    viewer->ListBox1->horizontalScrollBar()->setValue(120);
    EXPECT_EQ(viewer->ScrollPos, 120);

    TNewListBox* list = viewer->ListBox1;
    // The right button starts tracking, and the bar sits at the press point's x.
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, QPoint(40, 10));
    EXPECT_TRUE(list->Tracking());
    EXPECT_EQ(list->BarPosition(), 40);
    // The move carries RightButton as held, so the list treats it as a drag and moves the bar to x
    // 90.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 20), list->viewport()->mapToGlobal(QPointF(90, 20)),
                     Qt::NoButton, Qt::RightButton, {});
    QCoreApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->BarPosition(), 90);
    // Releasing stops tracking, and a negative bar position means no bar is drawn.
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, QPoint(90, 20));
    EXPECT_FALSE(list->Tracking());
    EXPECT_LT(list->BarPosition(), 0);
}

}  // namespace viewertest
