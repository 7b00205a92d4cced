#include "RtlTestUtil.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"

#include <gtest/gtest.h>

using rtltest::S;

TEST(DateToStr, MonthDayYearWithZeroDateDistinctFromEmpty)
{
    EXPECT_EQ(S(rtl::DateToStr(QDate(2015, 1, 5))), "01/05/2015");
    EXPECT_EQ(S(rtl::DateToStr(QDate(2014, 12, 31))), "12/31/2014");
    EXPECT_EQ(S(rtl::DateToStr(QDate())), "");
    EXPECT_EQ(rtl::ZeroDate(), QDate(1899, 12, 30));
    EXPECT_EQ(S(rtl::DateToStr(rtl::ZeroDate())), "12/30/1899");
}

TEST(StrToDate, ReadsMonthDayYear)
{
    sys::FixedServices fixed;  // today is 01/15/2015
    sys::ScopedServices scope(&fixed);
    struct Case {
        const char* text;
        QDate expected;
    };
    const Case cases[] = {
        {"1/5/2015", QDate(2015, 1, 5)},
        {"01/05/2015", QDate(2015, 1, 5)},
        {" 1 / 5 / 2015 ", QDate(2015, 1, 5)},
        {"12/30/1899", QDate(1899, 12, 30)},
        {"2/29/2016", QDate(2016, 2, 29)},
        {"12/31/9999", QDate(9999, 12, 31)},
        // Two-digit years: no earlier than 50 years before the current year.
        {"1/5/15", QDate(2015, 1, 5)},
        {"1/5/65", QDate(1965, 1, 5)},
        {"1/5/64", QDate(2064, 1, 5)},
        {"1/5/0", QDate(2000, 1, 5)},
        {"1/5/99", QDate(1999, 1, 5)},
        {"1/5/015", QDate(15, 1, 5)},
        // Month and day only: the current year.
        {"3/7", QDate(2015, 3, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QDate d;
        EXPECT_TRUE(rtl::TryStrToDate(QString::fromLatin1(c.text), d));
        EXPECT_EQ(d, c.expected);
        EXPECT_EQ(rtl::StrToDate(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(StrToDate, CenturyWindowMovesWithTheCurrentYear)
{
    sys::FixedServices fixed;
    fixed.now = QDateTime(QDate(2040, 6, 1), QTime(12, 0));
    sys::ScopedServices scope(&fixed);
    EXPECT_EQ(rtl::StrToDate("1/1/90"), QDate(1990, 1, 1));
    EXPECT_EQ(rtl::StrToDate("1/1/89"), QDate(2089, 1, 1));
}

TEST(StrToDate, RefusesBadText)
{
    sys::FixedServices fixed;
    sys::ScopedServices scope(&fixed);
    for (const char* text : {"", "abc", "13/1/2015", "2/29/2015", "0/1/2015", "1/0/2015", "1-5-2015", "1/5/2015x",
                             "1/5/20155", "1/5/0000", "1/5/", "/5/2015", "1.5.2015", "1/5/2015 10:00"}) {
        SCOPED_TRACE(text);
        QDate d(2001, 2, 3);
        EXPECT_FALSE(rtl::TryStrToDate(QString::fromLatin1(text), d));
        EXPECT_EQ(d, QDate(2001, 2, 3));
        EXPECT_THROW(rtl::StrToDate(QString::fromLatin1(text)), rtl::EConvertError);
    }
    try {
        rtl::StrToDate("13/45/2015");
        FAIL();
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(S(e.Message()), "'13/45/2015' is not a valid date");
    }
}

TEST(FormatDateTime, Patterns)
{
    const QDateTime afternoon(QDate(2015, 1, 5), QTime(14, 7, 9));  // a Monday
    const QDateTime night(QDate(2014, 11, 23), QTime(0, 30, 0));    // a Sunday
    struct Case {
        const char* format;
        QDateTime value;
        const char* expected;
    };
    const Case cases[] = {
        {"mm/dd/yyyy", afternoon, "01/05/2015"},
        {"MM/DD/YYYY", afternoon, "01/05/2015"},
        {"m/d/yy", afternoon, "1/5/15"},
        {"mm/dd/yy", afternoon, "01/05/15"},
        {"MMDDYY", afternoon, "010515"},
        {"mmddyyyy", afternoon, "01052015"},
        {"YYYYMMDD", afternoon, "20150105"},
        {"HHMMSS00", afternoon, "14070900"},
        {"hh:nn:ss", afternoon, "14:07:09"},
        {"h:n:s", night, "0:30:0"},
        {"dddd, mmmm d, yyyy", afternoon, "Monday, January 5, 2015"},
        {"dddd, mmmm d, yyyy", night, "Sunday, November 23, 2014"},
        {"dddd, mmmm d, yyyy @ hh:mm:ss ampm", afternoon, "Monday, January 5, 2015 @ 02:07:09 PM"},
        {"dddd, mmmm d, yyyy @ hh:mm:ss ampm", night, "Sunday, November 23, 2014 @ 12:30:00 AM"},
        {"h:mm am/pm", afternoon, "2:07 pm"},
        {"h:mm AM/PM", night, "12:30 AM"},
        {"h a/p", afternoon, "2 p"},
        {"ddd mmm d", night, "Sun Nov 23"},
        {"'Date:' mm/dd", afternoon, "Date: 01/05"},
        {"\"at\" hh", afternoon, "at 14"},
        {"'hh' hh 'am/pm'", afternoon, "hh 14 am/pm"},
        {"mm/dd/yyyy", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "12/30/1899"},
        {"mm/dd/yyyy", QDateTime(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(S(rtl::FormatDateTime(QString::fromLatin1(c.format), c.value)), c.expected);
    }
    EXPECT_EQ(S(rtl::FormatDateTime("MMDDYY", QDate(2014, 12, 31))), "123114");
    EXPECT_EQ(S(rtl::FormatDateTime("MMDDYY", QDate())), "");
}

TEST(DateTimeDouble, DaysSinceTheZeroDateWithTimeAsFraction)
{
    struct Case {
        QDateTime value;
        double number;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0)), 1.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2015, 1, 5), QTime(0, 0)), 42009.0},
        {QDateTime(QDate(2015, 1, 5), QTime(18, 0)), 42009.75},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 28), QTime(0, 0)), -2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(rtl::DateTimeToDouble(c.value), c.number);
        EXPECT_EQ(rtl::DoubleToDateTime(c.number), c.value);
    }
    EXPECT_EQ(rtl::DateTimeToDouble(QDateTime()), 0.0);
    EXPECT_EQ(rtl::DateToDouble(QDate(2015, 1, 5)), 42009.0);
    EXPECT_EQ(rtl::DateToDouble(QDate()), 0.0);
    // Times round to the millisecond; a day's last instant rounds into the next day.
    EXPECT_EQ(rtl::DoubleToDateTime(42009.0 + 1.0 / 3), QDateTime(QDate(2015, 1, 5), QTime(8, 0)));
    EXPECT_EQ(rtl::DoubleToDateTime(42009.9999999999), QDateTime(QDate(2015, 1, 6), QTime(0, 0)));
    EXPECT_FALSE(rtl::DoubleToDateTime(std::nan("")).isValid());
    const QDateTime withMs(QDate(2014, 3, 9), QTime(2, 30, 15, 123));
    EXPECT_EQ(rtl::DoubleToDateTime(rtl::DateTimeToDouble(withMs)), withMs);
}
