#include "foundation/SeedLists.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

TEST(SeedLists, CountriesAreTheDocumentedCodesInStoredOrder)
{
    const QString expected =
        "AA AC AF AG AJ AL AM AN AO AR AS AT AU AV AX AY BF BA FQ BG BB BS BO BE BH BN BD BT BL BK BC BV BR IO "
        "BX BU UV BM BY CB CM CA CV CJ CT CD CI CH KT IP CK CO CN CG CF CW CR CS IV HR CU UC CY EZ DA DX DJ DO "
        "DR EC EG ES EK ER EN ET EU FK FO FJ FI FR FG FP FS GB GA GZ GG GM GH GI GO GR GL GJ GP GT GK GV PU GY "
        "HA HM HO HK HQ HU IC IN ID IR IZ EI IS IT JM JN JA DQ JE JQ JO JU KZ KE KQ KR KN KS KV KU KG LA LG LE "
        "LT LI LY LS LH LU MC MK MA MI MY MV ML MT IM RM MB MR MP MF MX FM MQ MD MN MG MJ MH MO MZ WA NR BQ NP "
        "NL NC NZ NU NG NI NE NM NF NO MU PK PS LQ PM PP PF PA PE RP PC PL PO QA RE RO RS RW TB SH SC ST RN SB "
        "VC WS SM TP SA SG RI SE SL SN NN LO SI BP SO SF SX SP PG CE OD SU NS SV WZ SW SZ SY TW TI TZ TH TT TO "
        "TL TN TD TE TS TU TX TK TV UG UP AE UK UY UZ NH VT VE VM VI WQ WF WE WI YM ZA ZI";
    QStringList codes;
    for (const char* c : SeedLists::Countries) {
        const QString s = QString::fromLatin1(c);
        ASSERT_GE(s.size(), 4) << c;
        ASSERT_EQ(s[2], QLatin1Char(' ')) << c;
        codes << s.left(2);
    }
    EXPECT_EQ(codes.join(' '), expected);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), SeedLists::kCountryCount);
}

TEST(SeedLists, NamesStoredAsWritten)
{
    const QSet<QString> all = [] {
        QSet<QString> s;
        for (const char* c : SeedLists::Countries)
            s.insert(QString::fromLatin1(c));
        return s;
    }();
    for (const char* c : {"JN Jan Mayan", "WA Nambia", "IM Man, Isle of", "FM Micronesia, Federated States of",
                          "VI Virgin Islands, British", "FK Falkland Islands/Islas Malvinas", "BK Bosnia-Herzegovina",
                          "SX South Georgia & Sandwich Islands", "NM No Mans Land", "CK Cocos (Keeling) Islands",
                          "IV Cote d'Ivoire", "CG Democratic Republic of the Congo", "CF Republic of the Congo",
                          "SH St Helena", "SC St Kitts and Nevis", "RN St Martin", "TB St Barthelemy"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(c))) << c;
}

TEST(SeedLists, StatesAndTheFilingProgram)
{
    QStringList ids;
    int withProgramCode = 0;
    int withFips = 0;
    for (const auto& s : SeedLists::States) {
        ids << s.Id;
        EXPECT_LE(QString::fromLatin1(s.Name).size(), 20) << s.Id;
        withProgramCode += QString::fromLatin1(s.CFSP).isEmpty() ? 0 : 1;
        withFips += QString::fromLatin1(s.FIPSCode).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(ids.join(' '),
              "99 AA AE AP AL AK AZ AR AS CA CO CT DC DE FM FL GA GU HI IA ID IL IN KS KY LA MA MD ME MH MI MN MO "
              "MS MT NE NC ND MP NH NJ NM NV NY OH OK OR PA PR RI SC SD TN TX UT VA VI VT WA WI WV WY");
    EXPECT_EQ(withProgramCode, 33);
    EXPECT_EQ(withFips, 51);
}
