#pragma once
// The stored form of the passwords the program checks: a client's master
// password and its per-form passwords. Nothing needs them back, so only a
// salted, slow digest is kept: "$P", 6 random bytes of salt and 16 bytes of
// PBKDF2-HMAC-SHA256, both in base64 without padding: 32 characters, the
// width of the Client table's password columns. The salt does not depend on
// the client Id, so a copied client keeps its master password.
//
// Rows written by earlier versions hold the master password scrambled under
// the key of its client Id and the form passwords as plain text. Verify and
// VerifyMaster accept those once; the caller then stores Make of the typed
// text in their place (NeedsRewrite tells it so).
//
// Both sides are trimmed of blanks and control characters before they are
// compared, and the comparison is exact (letter case counts).
#include <QString>

namespace PasswordHash {

// The stored form of a new password; empty for a blank one (no password).
QString Make(const QString& plain);
// typed matches stored, a digest or a plain form password. False for a blank
// stored value or a blank answer.
bool Verify(const QString& typed, const QString& stored);
// The same for a client's master password, whose old form is scrambled with
// the key of the client Id (TEncrypt under Vexa::ClientIdHash).
bool VerifyMaster(const QString& typed, const QString& stored, const QString& clientId);
// stored is one of Make's digests.
bool IsHash(const QString& stored);
// stored holds a password in an old form, to be replaced once it was checked.
bool NeedsRewrite(const QString& stored);

// The stored form of a value copied to another row: a digest stays as it is,
// a plain form password is digested, a blank one stays blank.
QString Rewritten(const QString& stored);
// The same for a master password scrambled under the key of clientId.
QString RewrittenMaster(const QString& stored, const QString& clientId);

}  // namespace PasswordHash
