#include "foundation/PasswordHash.h"

#include "foundation/Encrypt.h"
#include "foundation/Vexa.h"
#include "platform/sys/Services.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <array>

namespace PasswordHash {

namespace {

const QLatin1String kTag("$P");
constexpr int kSaltBytes = 6;
constexpr int kKeyBytes = 16;
constexpr int kSaltChars = 8;   // base64 of 6 bytes
constexpr int kKeyChars = 22;   // base64 of 16 bytes, unpadded
constexpr int kHashChars = 2 + kSaltChars + kKeyChars;
// Enough to make guessing slow, little enough that opening a form does not wait.
constexpr int kIterations = 20000;

constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray Digest(const QString& plain, const QByteArray& salt)
{
    QByteArray bytes = Vexa::TrimText(plain).toUtf8();
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, bytes, salt, kIterations, kKeyBytes);
    bytes.fill('\0');
    return key;
}

// Equal byte strings in a time that does not depend on where they differ.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= unsigned(uint8_t(a[i]) ^ uint8_t(b[i]));
    return diff == 0;
}

bool SameText(const QString& a, const QString& b) { return SameBytes(a.toUtf8(), b.toUtf8()); }

}  // namespace

bool IsHash(const QString& stored)
{
    if (stored.size() != kHashChars || !stored.startsWith(kTag))
        return false;
    const auto salt = QByteArray::fromBase64Encoding(stored.mid(2, kSaltChars).toLatin1(), kBase64 |
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(stored.mid(2 + kSaltChars).toLatin1(), kBase64 |
                                                    QByteArray::AbortOnBase64DecodingErrors);
    return salt && key && salt.decoded.size() == kSaltBytes && key.decoded.size() == kKeyBytes;
}

bool NeedsRewrite(const QString& stored) { return Vexa::NotBlank(stored) && !IsHash(stored); }

QString Make(const QString& plain)
{
    if (!Vexa::NotBlank(plain))
        return {};
    std::array<uint8_t, kSaltBytes> raw{};
    sys::RandomBytes(raw.data(), raw.size());
    const QByteArray salt(reinterpret_cast<const char*>(raw.data()), kSaltBytes);
    return kTag + QString::fromLatin1(salt.toBase64(kBase64)) + QString::fromLatin1(Digest(plain, salt).toBase64(kBase64));
}

bool Verify(const QString& typed, const QString& stored)
{
    if (!Vexa::NotBlank(typed) || !Vexa::NotBlank(stored))
        return false;
    if (!IsHash(stored))
        return SameText(Vexa::TrimText(typed), Vexa::TrimText(stored));
    const QByteArray salt = QByteArray::fromBase64(stored.mid(2, kSaltChars).toLatin1(), kBase64);
    const QByteArray key = QByteArray::fromBase64(stored.mid(2 + kSaltChars).toLatin1(), kBase64);
    return SameBytes(Digest(typed, salt), key);
}

QString Rewritten(const QString& stored)
{
    return NeedsRewrite(stored) ? Make(stored) : IsHash(stored) ? stored : QString();
}

QString RewrittenMaster(const QString& stored, const QString& clientId)
{
    if (!NeedsRewrite(stored))
        return IsHash(stored) ? stored : QString();
    TEncrypt scrambler;
    scrambler.SetKey(Vexa::ClientIdHash(clientId));
    QString plain = scrambler.DecryptText(stored);
    const QString hash = Make(plain);
    plain.fill(QLatin1Char(' '));
    return hash;
}

bool VerifyMaster(const QString& typed, const QString& stored, const QString& clientId)
{
    if (IsHash(stored) || !Vexa::NotBlank(typed) || !Vexa::NotBlank(stored))
        return Verify(typed, stored);
    TEncrypt scrambler;
    scrambler.SetKey(Vexa::ClientIdHash(clientId));
    QString plain = scrambler.DecryptText(stored);
    // The old scrambler took one byte per character: others were stored as "?".
    QString answer = Vexa::TrimText(typed);
    for (QChar& c : answer)
        if (c.unicode() > 0xFF)
            c = QLatin1Char('?');
    const bool same = SameText(answer, Vexa::TrimText(plain));
    plain.fill(QLatin1Char(' '));
    answer.fill(QLatin1Char(' '));
    return same;
}

}  // namespace PasswordHash
