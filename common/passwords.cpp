#include "common/passwords.h"
#include "platform/vb/error.h"
#include <QRegularExpression>
#include <sodium.h>

namespace common {

namespace {

// Interactive cost: a login should take well under a second on a small office machine.
constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void ensureSodium()
{
    static const int ready = sodium_init();   // 0 first time, 1 when already done, -1 on failure
    if (ready < 0)
        vb::raise(7, QStringLiteral("Biblioteka haseł nie dała się uruchomić."));
}

int g_hashRuns = 0;

} // namespace

int PasswordHashRuns() { return g_hashRuns; }

bool IsPasswordHash(const QString &stored)
{
    // $argon2id$v=19$m=<memory>,t=<passes>,p=<lanes>$<16-byte salt>$<32-byte hash>, base64 unpadded.
    static const QRegularExpression form(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=[0-9]{1,10},t=[0-9]{1,10},p=[0-9]{1,3}\\$[A-Za-z0-9+/]{22}\\$[A-Za-z0-9+/]{43}$"));
    return form.match(stored).hasMatch();
}

QString HashPassword(const QString &password)
{
    ensureSodium();
    ++g_hashRuns;
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), OpsLimit, MemLimit) != 0)
        vb::raise(7);
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString &storedHash, const QString &password)
{
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    // Only a text that is an Argon2id hash is tried; anything else is no match.
    if (!storedHash.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray pw = password.toUtf8();
    ++g_hashRuns;
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

bool IsDefaultPasswordHash(const QString &storedHash)
{
    return VerifyPassword(storedHash, QString::fromLatin1(DefaultAdminPassword));
}

bool PasswordHashNeedsRehash(const QString &storedHash)
{
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return true;
    return crypto_pwhash_str_needs_rehash(hash.constData(), OpsLimit, MemLimit) != 0;
}

} // namespace common
