#include "printing/AddressBarcode.h"

#include "platform/imb/Encoder.h"

#include <gtest/gtest.h>

namespace {

struct Inputs {
    const char* barcodeId;
    const char* serviceTypeId;
    const char* mailerId;
    const char* zip;
    const char* zipExt;
    const char* deliveryPoint;
};

QString Build(const Inputs& in, bool skip = false)
{
    return AddressBarcode::BuildIMbString(QString::fromLatin1(in.barcodeId), QString::fromLatin1(in.serviceTypeId),
                                          QString::fromLatin1(in.mailerId), QString::fromLatin1(in.zip),
                                          QString::fromLatin1(in.zipExt), QString::fromLatin1(in.deliveryPoint),
                                          skip);
}

QString Bars(const char* tracking, const char* routing)
{
    QString bars;
    EXPECT_EQ(imb::Encode(QString::fromLatin1(tracking), QString::fromLatin1(routing), &bars), imb::Ok);
    return bars;
}

}  // namespace

// Each part is fitted to its width and the serial number of zeros fills the
// tracking code to 20 digits; the bars are those of the codes so built.
TEST(IMbString, TrackingAndRoutingCodes)
{
    const struct {
        Inputs in;
        const char* tracking;
        const char* routing;
    } cases[] = {
        {{"0", "40", "123456", "1234", "1", "1"}, "00040123456000000000", "01234000101"},
        {{"0", "40", "123456789", "1234", "1", "1"}, "00040123456789000000", "01234000101"},
        {{"01", "234", "567094", "01234", "5678", "91"}, "01234567094000000000", "01234567891"},
        // Longer parts keep their last characters.
        {{"101", "1234", "567094", "801234", "65678", "391"}, "01234567094000000000", "01234567891"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tracking);
        const QString bars = Build(c.in);
        EXPECT_EQ(bars.size(), imb::kBarCount);
        EXPECT_EQ(bars, Bars(c.tracking, c.routing));
    }
}

TEST(IMbString, FailuresGiveNoBars)
{
    const Inputs cases[] = {
        {"0", "40", "1234567", "12345", "6789", "01"},    // mailer identifier of 7 digits
        {"0", "40", "12345", "12345", "6789", "01"},      // of 5
        {"0", "40", "123456", "12345", "    ", "01"},     // ZIP+4 of blanks
        {"0", "40", "123456", "", "6789", "01"},          // no ZIP
        {"0", "40", "123456", "12345", "6789", " "},      // no delivery point
        {"", "40", "123456", "12345", "6789", "01"},      // no barcode identifier
        {"0", "", "123456", "12345", "6789", "01"},       // no service type
        {"0", "40", "", "12345", "6789", "01"},           // no mailer identifier
        {"0", "40", "123456", "1234-", "6789", "01"},     // hyphen in the ZIP
        {"0", "40", "123456", "A1234", "6789", "01"},     // letter in the ZIP
        {"0", "40", "12345X", "12345", "6789", "01"},     // letter in the mailer identifier
        {"0", "40", "123456", " 1234", "6789", "01"},     // blank inside the fitted ZIP
        {"5", "40", "123456", "12345", "6789", "01"},     // barcode identifier the encoder refuses
    };
    for (const auto& in : cases) {
        SCOPED_TRACE(std::string(in.barcodeId) + "|" + in.serviceTypeId + "|" + in.mailerId + "|" + in.zip + "|" +
                     in.zipExt + "|" + in.deliveryPoint);
        EXPECT_EQ(Build(in), QString());
    }
}

TEST(IMbString, ForeignAddressGetsNoBarcode)
{
    const Inputs good{"0", "40", "123456", "12345", "6789", "01"};
    EXPECT_FALSE(Build(good).isEmpty());
    EXPECT_EQ(Build(good, true), QString());
}
