// The stored form of master and form passwords, and the old forms it replaces.
#include "foundation/Encrypt.h"
#include "foundation/PasswordHash.h"
#include "foundation/Vexa.h"
#include "platform/sys/Services.h"

#include <gtest/gtest.h>

namespace {

// Builds a master password in the older scrambled form, encrypted with a key taken from the client
// Id. VerifyMaster must still accept this form.
QString Scrambled(const QString& plain, const QString& clientId)
{
    TEncrypt scrambler;
    scrambler.SetKey(Vexa::ClientIdHash(clientId));
    return scrambler.EncryptText(plain);
}

// A digest is 32 characters and starts with "$P". It is salted, so two digests of one password
// differ. A blank password gives an empty string, not a digest.
TEST(PasswordHash, DigestFitsTheColumnAndIsSalted)
{
    const QString a = PasswordHash::Make(QStringLiteral("Secret1"));
    const QString b = PasswordHash::Make(QStringLiteral("Secret1"));
    EXPECT_EQ(a.size(), 32);
    EXPECT_TRUE(a.startsWith(QLatin1String("$P")));
    EXPECT_NE(a, b) << "each digest has its own salt";
    EXPECT_FALSE(a.contains(QLatin1String("Secret1")));
    EXPECT_TRUE(PasswordHash::IsHash(a));
    EXPECT_FALSE(PasswordHash::NeedsRewrite(a));
    EXPECT_EQ(PasswordHash::Make(QStringLiteral("   ")), QString()) << "blank is no password";
}

// Whitespace around the password is trimmed both when it is stored and when it is checked. The
// comparison is exact in case and length. An empty stored value accepts nothing.
TEST(PasswordHash, VerifyIsExactAfterTrimming)
{
    const QString stored = PasswordHash::Make(QStringLiteral(" Secret1 "));
    struct Case {
        const char* typed;
        bool accepted;
    };
    for (const Case& c : {Case{"Secret1", true}, Case{"  Secret1\t", true}, Case{"secret1", false},
                          Case{"SECRET1", false}, Case{"Secret", false}, Case{"Secret12", false}, Case{"", false},
                          Case{"   ", false}})
        EXPECT_EQ(PasswordHash::Verify(QString::fromLatin1(c.typed), stored), c.accepted) << c.typed;
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("x"), QString())) << "no stored password accepts nothing";
}

// A stored value that is not a digest is taken as plain text: "abc " verifies "abc" after
// trimming, but not "ABC". Rewritten turns it into a digest, leaves a digest unchanged, and gives
// empty for blanks.
TEST(PasswordHash, PlainFormPasswordsAreAcceptedAndRewritten)
{
    const QString old = QStringLiteral("abc ");
    EXPECT_TRUE(PasswordHash::NeedsRewrite(old));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("abc"), old));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("ABC"), old));
    const QString rewritten = PasswordHash::Rewritten(old);
    EXPECT_TRUE(PasswordHash::IsHash(rewritten));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("abc"), rewritten));
    EXPECT_EQ(PasswordHash::Rewritten(rewritten), rewritten) << "a digest stays";
    EXPECT_EQ(PasswordHash::Rewritten(QStringLiteral("  ")), QString());
}

// A scrambled master password verifies under its own Id in either case ("acme1"), but not under
// another Id. Once rewritten it is a digest, which verifies under any Id.
TEST(PasswordHash, ScrambledMasterPasswordsAreAcceptedUnderTheirOwnId)
{
    const QString old = Scrambled(QStringLiteral("Open Sesame"), QStringLiteral("ACME1"));
    EXPECT_TRUE(PasswordHash::NeedsRewrite(old));
    EXPECT_TRUE(PasswordHash::VerifyMaster(QStringLiteral("Open Sesame"), old, QStringLiteral("ACME1")));
    EXPECT_TRUE(PasswordHash::VerifyMaster(QStringLiteral(" Open Sesame "), old, QStringLiteral("acme1")));
    EXPECT_FALSE(PasswordHash::VerifyMaster(QStringLiteral("open sesame"), old, QStringLiteral("ACME1")));
    EXPECT_FALSE(PasswordHash::VerifyMaster(QStringLiteral("Open Sesame"), old, QStringLiteral("OTHER")));

    const QString rewritten = PasswordHash::RewrittenMaster(old, QStringLiteral("ACME1"));
    ASSERT_TRUE(PasswordHash::IsHash(rewritten));
    // A digest does not depend on the Id: a copied client keeps the password.
    EXPECT_TRUE(PasswordHash::VerifyMaster(QStringLiteral("Open Sesame"), rewritten, QStringLiteral("COPY1")));
    EXPECT_EQ(PasswordHash::RewrittenMaster(rewritten, QStringLiteral("X")), rewritten);
    EXPECT_EQ(PasswordHash::RewrittenMaster(QString(), QStringLiteral("X")), QString());
}

// Putting '*' at index 5, or dropping the last character, makes the value fail IsHash. The right
// password then no longer verifies against it.
TEST(PasswordHash, MalformedDigestsAreNotDigests)
{
    const QString good = PasswordHash::Make(QStringLiteral("pw"));
    QString broken = good;
    broken[5] = QLatin1Char('*');
    EXPECT_FALSE(PasswordHash::IsHash(broken));
    EXPECT_FALSE(PasswordHash::IsHash(good.left(31)));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("pw"), broken));
}

}  // namespace
