#pragma once
// TEncrypt: the small reversible scrambler of stored passwords (a client's
// master password under the key Vexa::ClientIdHash gives, the registry copy
// of a form password under the entry windows' fixed key). It keeps a
// password from being read at a glance; it is not cryptography.
//
// Texts are byte strings: each character stands for one byte (codes 0 to
// 255). A typed character outside that range reads as "?", as it did in the
// program's single-byte character set. A scrambled text may hold any byte,
// NUL included.
#include <QString>
#include <cstdint>

class TEncrypt {
public:
    enum TMode { MODE_ENCRYPT, MODE_DECRYPT };

    // The stored passwords were scrambled with these values: they never change.
    static constexpr uint16_t kDefaultKey = 48911;
    static constexpr uint16_t kMultiplier = 52845;
    static constexpr uint16_t kAddend = 22719;

    TEncrypt();

    uint16_t Key() const { return key_; }
    void SetKey(uint16_t key) { key_ = key; }
    TMode Mode() const { return mode_; }
    void SetMode(TMode mode) { mode_ = mode; }
    const QString& InString() const { return inString_; }
    void SetInString(const QString& text) { inString_ = text; }
    // InString scrambled (MODE_ENCRYPT) or unscrambled (MODE_DECRYPT) with Key.
    QString OutString() const;
    // The property is computed: a written value is ignored.
    void SetOutString(const QString&) {}

    QString EncryptText(const QString& text) const;
    QString DecryptText(const QString& text) const;

private:
    uint16_t key_ = kDefaultKey;
    TMode mode_ = MODE_ENCRYPT;
    QString inString_;
};
