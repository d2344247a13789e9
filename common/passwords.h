#pragma once
// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str), each hash a
// self-describing text with its own salt and cost, safe to store as a setting.
#include <QString>

namespace common {

// The password an installation starts with for user Administrator. It is stored only as a
// hash, and a login with it must be followed by a change of password.
inline constexpr const char *DefaultAdminPassword = "Zorb";

// The hash text of a password. Raises vb::VbError 7 (out of memory) when the hash cannot be made.
QString HashPassword(const QString &password);

// True when the password matches the stored hash. A stored text that is not a hash (empty,
// damaged, or a password left in clear by an older installation) never matches.
bool VerifyPassword(const QString &storedHash, const QString &password);

// True when the stored text has the form of a hash this program writes. A stored text that is
// not empty and has not that form is damaged (or not ours): the login reports it.
bool IsPasswordHash(const QString &stored);

// True when the stored hash is that of the default password, i.e. the password has never
// been changed and the login must ask for a new one.
bool IsDefaultPasswordHash(const QString &storedHash);

// How many times a password was hashed (made or verified) in this process: a login hashes once.
int PasswordHashRuns();

// True when the stored hash was made with a weaker cost than HashPassword uses now, so that
// the users component should store a new hash after the next successful login.
bool PasswordHashNeedsRehash(const QString &storedHash);

} // namespace common
