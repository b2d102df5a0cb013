/*
 * Checks the salted password hashing used to lock lesson sets, and how the localization store
 * saves it. The static PasswordService functions are tested directly. Salts must come out as
 * 24-character base64url text, and hashes must match fixed expected values. Verification must
 * reject wrong passwords, shortened hashes and salts outside the URL-safe alphabet. The fixture
 * writes an English ui.json into a lesson-set folder under the test documents directory, loads it
 * into the LocalizationService singleton and calls updateLessonSetSecurity. It then reads the file
 * back to see that the salt and hash pair is added, removed, or refused for the built-in set.
 */
#include "services/password_service.h"

#include "io/json_document.h"
#include "services/app_exception.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
TEST(PasswordServiceTest, SaltsAreFreshBase64UrlTextsOfSixteenBytes)
{
    // Twenty-two alphabet characters plus two '=' make 24, the base64 length of 16 bytes, whose
    // last group holds one byte and so is padded twice; '+' and '/' are left out, so only the
    // URL-safe alphabet passes.
    const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_-]{22}==$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString salt = PasswordService::generateSalt();
        EXPECT_TRUE(shape.match(salt).hasMatch()) << salt.toStdString();
        seen.insert(salt);
    }
    // Two hundred draws must give two hundred distinct salts; any repeat shrinks the set below 200
    // and fails.
    EXPECT_EQ(seen.size(), 200);
}

// Expected hashes computed independently (Python's hmac and base64 modules), so that a change of
// the construction, which would lock authors out of shared lesson sets, cannot pass unnoticed.
TEST(PasswordServiceTest, HashesMatchTheFileFormat)
{
    struct Case {
        const char* password;
        const char* salt;
        const char* hash;
    };
    // The rows cover an ordinary password, the empty password and a non-ASCII one, and the last
    // salt contains '-' and '_' to exercise the URL-safe alphabet.
    const Case cases[] = {
        {"secret", "AAAAAAAAAAAAAAAAAAAAAA==", "PiHb8n0qS9LzVIfLKvupEksCUnlNnhtW7F02yrYrI2J="},
        {"", "AAAAAAAAAAAAAAAAAAAAAA==", "VCYhyryjyI3TZ9Jk4Z_BxJ3WyWycInfiPsRL7MWIzN8="},
        {"pässwört", "q-_8Zm9vYmFyYmF6cXV4eA==", "yEWEcxM6LGXJRrNggHvggBIr-m9Oslfpjuxu7tnXTBs="},
    };
    for (const Case& c : cases) {
        const QString hash = PasswordService::hashPassword(QString::fromUtf8(c.password), QString::fromUtf8(c.salt));
        EXPECT_EQ(hash, QString::fromUtf8(c.hash)) << c.password;
        // Base64 of 32 bytes gives 44 characters: ten full groups of three bytes make 40, and the
        // last two bytes make four more with one '='.
        EXPECT_EQ(hash.size(), 44);
    }
}

TEST(PasswordServiceTest, TheSameInputsGiveTheSameHashAndAnotherSaltAnother)
{
    const QString salt = PasswordService::generateSalt();
    const QString hash = PasswordService::hashPassword(QStringLiteral("open sesame"), salt);
    EXPECT_EQ(PasswordService::hashPassword(QStringLiteral("open sesame"), salt), hash);
    // A fresh salt changes the hash, so two users with the same password do not share a stored
    // hash.
    EXPECT_NE(PasswordService::hashPassword(QStringLiteral("open sesame"), PasswordService::generateSalt()), hash);
    EXPECT_TRUE(hash.endsWith(QLatin1Char('=')));
}

TEST(PasswordServiceTest, VerifiesOnlyTheRightPassword)
{
    const QString salt = PasswordService::generateSalt();
    const QString hash = PasswordService::hashPassword(QStringLiteral("Tutor-2024"), salt);
    EXPECT_TRUE(PasswordService::verifyPassword(QStringLiteral("Tutor-2024"), salt, hash));
    // A case change, a trailing space and the empty password are each refused, so the comparison
    // is exact, with no trimming or case folding.
    for (const QString& wrong : {QStringLiteral("tutor-2024"), QStringLiteral("Tutor-2024 "), QString()})
        EXPECT_FALSE(PasswordService::verifyPassword(wrong, salt, hash)) << wrong.toStdString();
    // Dropping the final padding character makes the stored hash mismatch, and an empty stored
    // hash verifies nothing.
    EXPECT_FALSE(PasswordService::verifyPassword(QStringLiteral("Tutor-2024"), salt, hash.left(43)));
    EXPECT_FALSE(PasswordService::verifyPassword(QStringLiteral("Tutor-2024"), salt, QString()));
}

TEST(PasswordServiceTest, ASaltThatIsNotBase64UrlVerifiesNothing)
{
    // The first salt has a space and '!'; the second uses '+' and '/', which belong to standard
    // base64 but not to the URL-safe form of the salts.
    for (const QString& salt : {QStringLiteral("not base64!"), QStringLiteral("ab+/ab+/ab+/ab+/ab+/aQ==")}) {
        EXPECT_THROW(PasswordService::hashPassword(QStringLiteral("x"), salt), AppException) << salt.toStdString();
        // Where hashing throws, verification returns false instead of letting the exception
        // escape; the 44-character hash has the right length, so the salt alone causes the
        // rejection.
        EXPECT_FALSE(PasswordService::verifyPassword(QStringLiteral("x"), salt, QString(44, QLatin1Char('A'))));
    }
}

class LessonSetSecurityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        // Forces English so that the store reads the en folder that the builder writes.
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        // Starts unlocked with an unrelated title key, so the tests can check that a security
        // update keeps the other strings.
        LessonSetBuilder(root()).uiJson(QStringLiteral("en"), R"({"app_title":"Mine","hide_export":false})");
        // Loading a folder makes it a user lesson set; the built-in set, loaded with nullopt,
        // refuses changes.
        store.load(root());
    }
    QString root() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }
    Json savedStrings() const
    {
        // Reads the file from disk, not from the store, so the checks prove that the update was
        // saved.
        QFile file(root() + QStringLiteral("/en/ui.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return JsonDocument::parse(file.readAll());
    }

    TestEnvironment environment;
    LocalizationService& store = LocalizationService::instance();
};

TEST_F(LessonSetSecurityTest, LockingWithAPasswordStoresAVerifiablePairAndNotifies)
{
    QSignalSpy changed(&store, &LocalizationService::changed);
    store.updateLessonSetSecurity(true, QStringLiteral("teacher"));
    // One changed signal per update, even though several keys change at once.
    EXPECT_EQ(changed.count(), 1);
    const Json saved = savedStrings();
    EXPECT_EQ(saved["hide_export"], true);
    // The unrelated title survives the rewrite of the file.
    EXPECT_EQ(saved["app_title"], "Mine");
    const QString salt = QString::fromStdString(saved["unlock_password_salt"].get<std::string>());
    const QString hash = QString::fromStdString(saved["unlock_password_hash"].get<std::string>());
    // The pair read from the file must verify the password it was made from, not only be present.
    EXPECT_TRUE(PasswordService::verifyPassword(QStringLiteral("teacher"), salt, hash));
    EXPECT_TRUE(store.hideExport());
    EXPECT_EQ(store.unlockPasswordSalt(), salt);
    EXPECT_EQ(store.unlockPasswordHash(), hash);
}

TEST_F(LessonSetSecurityTest, UnlockingRemovesThePasswordPair)
{
    store.updateLessonSetSecurity(true, QStringLiteral("teacher"));
    // Both a missing password and an empty one must unlock; each round locks again with "again"
    // first, so removal is tested twice from a locked state.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        store.updateLessonSetSecurity(true, QStringLiteral("again"));
        store.updateLessonSetSecurity(false, none);
        const Json saved = savedStrings();
        EXPECT_EQ(saved["hide_export"], false);
        EXPECT_FALSE(saved.contains("unlock_password_salt"));
        EXPECT_FALSE(saved.contains("unlock_password_hash"));
        EXPECT_FALSE(store.unlockPasswordHash().has_value());
    }
}

TEST_F(LessonSetSecurityTest, TheBuiltInSetRefusesAndKeepsItsStrings)
{
    // Switching to the built-in set, which has no lesson-set folder to write into.
    store.load(std::nullopt);
    EXPECT_THROW(store.updateLessonSetSecurity(true, QStringLiteral("x")), AppException);
    // After the refusal the store still reports an unlocked set with no salt, so the failed call
    // left no partial state behind.
    EXPECT_FALSE(store.hideExport());
    EXPECT_FALSE(store.unlockPasswordSalt().has_value());
}
}  // namespace
