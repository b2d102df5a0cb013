/*
 * Builds the salt and hash described for the class with Qt's random, Base64 and HMAC functions.
 * verifyPassword recomputes the hash through hashPassword and compares the result with
 * equalInConstantTime.
 */
#include "services/password_service.h"

#include "services/app_exception.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding;
}  // namespace

QString PasswordService::generateSalt()
{
    QByteArray bytes(kSaltBytes, Qt::Uninitialized);
    // QRandomGenerator::system() reads the operating system's cryptographically secure source.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), kSaltBytes / 4);
    // 16 bytes encode to 24 Base64url characters, the last two being padding.
    return QString::fromLatin1(bytes.toBase64(kBase64Url));
}

QString PasswordService::hashPassword(const QString& password, const QString& salt)
{
    const QByteArray saltText = salt.toUtf8();
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(saltText, kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw AppException(QStringLiteral("The password salt is not Base64url text"));
    const QByteArray message = password.toUtf8() + decoded.decoded;
    // The key is the salt text as written, while the message carries the decoded salt bytes; both
    // must stay this way for stored hashes to match.
    const QByteArray mac = QMessageAuthenticationCode::hash(message, saltText, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toBase64(kBase64Url));
}

bool PasswordService::verifyPassword(const QString& password, const QString& salt, const QString& hash)
{
    QString computed;
    try {
        computed = hashPassword(password, salt);
    } catch (const AppException&) {
        // A malformed salt is a failed check, not an error passed to the caller.
        return false;
    }
    return equalInConstantTime(computed.toUtf8(), hash.toUtf8());
}

// The time taken depends on the lengths only, never on where the texts differ, so that timing
// tells nothing about how much of a guess was right.
bool PasswordService::equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
