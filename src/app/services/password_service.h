#pragma once

#include <QString>

// Salts, hashes and checks the unlock password of a locked lesson set. Only the salt and the
// hash are ever stored, in the lesson set's interface strings; the password itself never is.
//
// A salt is 16 bytes from the operating system's secure random source, written as Base64url
// text with padding (24 characters ending in "=="). The hash is HMAC-SHA-256 keyed with the
// UTF-8 bytes of the salt text, over the UTF-8 bytes of the password followed by the decoded
// salt bytes, written as Base64url text with padding (44 characters ending in "="). Lesson sets
// shared between users carry the pair, so this exact construction is part of the file format.
class PasswordService {
public:
    static constexpr int kSaltBytes = 16;

    static QString generateSalt();
    // Throws AppException when salt is not Base64url text (a salt generateSalt() never makes).
    static QString hashPassword(const QString& password, const QString& salt);
    // True exactly when hashPassword(password, salt) equals hash. The two hashes are compared in
    // constant time; a salt that is not Base64url text verifies nothing.
    static bool verifyPassword(const QString& password, const QString& salt, const QString& hash);

private:
    static bool equalInConstantTime(const QByteArray& a, const QByteArray& b);
};
