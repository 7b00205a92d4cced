#pragma once
// Four 1099-LTCs: a policyholder at home or abroad, each with an insured at
// home or abroad, held as an import leaves them (only the insured's own half
// of the address filled). The window, the copies, the control report and the
// payee record must all lay each insured out the same way.
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace ltc_insured_cases {

struct Case {
    const char* name;
    const char* tin;
    bool payeeForeign;
    const char* foreignLine;  // InsStreet3
    const char* city;
    const char* state;
    const char* zip;
    bool insuredAbroad;
    const char* lastLine;     // the insured's last line on Copy B and in the control report
    const char* filed;        // columns 637 to 687 of the payee record
};

inline const Case kCases[] = {
    {"policyholder and insured at home", "100000001", false, "", "PEORIA", "IL", "61602", false, "PEORIA IL 61602",
     "PEORIA                                  IL61602    "},
    {"policyholder at home, insured abroad", "100000002", false, "LYON 69001 FRANCE", "", "", "", true,
     "LYON 69001 FRANCE", "LYON 69001 FRANCE                                  "},
    {"policyholder abroad, insured at home", "100000003", true, "", "DAYTON", "OH", "45402", false, "DAYTON OH 45402",
     "DAYTON                                  OH45402    "},
    {"policyholder and insured abroad", "100000004", true, "OSAKA 530-0001 JAPAN", "", "", "", true,
     "OSAKA 530-0001 JAPAN", "OSAKA 530-0001 JAPAN                               "},
};

// The policyholder's address and the insured's of a case, by column.
inline std::vector<std::pair<const char*, QVariant>> Columns(const Case& c)
{
    const auto text = [](const char* value) { return QVariant(QString::fromLatin1(value)); };
    std::vector<std::pair<const char*, QVariant>> values = {
        {"TIN", text(c.tin)},
        {"Name1", text(c.name)},
        {"Street", text("1 MAIN ST")},
        {"Foreign", c.payeeForeign},
        {"Street3", text(c.payeeForeign ? "BERN 3011 SWITZERLAND" : "")},
        {"City", text(c.payeeForeign ? "" : "CHICAGO")},
        {"State", text(c.payeeForeign ? "" : "IL")},
        {"Zip", text(c.payeeForeign ? "" : "60601")},
        {"InsTIN", text("987654321")},
        {"InsName1", text("MARY SMITH")},
        {"InsName2", text("")},
        {"InsStreet", text("2 ELM ST")},
        {"InsStreet2", text("")},
        {"InsStreet3", text(c.foreignLine)},
        {"InsCity", text(c.city)},
        {"InsState", text(c.state)},
        {"InsZip", text(c.zip)},
    };
    return values;
}

}  // namespace ltc_insured_cases
