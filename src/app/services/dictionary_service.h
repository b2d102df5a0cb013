#pragma once

#include "io/json.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkReply;

// Looks words up in the Yandex Dictionary API at the dictionary host (a build setting,
// QUILLPAD_DICTIONARY_URL at run time). One request at a time: the answer arrives as exactly
// one answered() or failed() signal. Starting a new look-up, or destroying the service, drops a
// request still under way without a signal, so a screen that owns it may simply go away.
//
// The access key travels in the query, as the service wants it; it never appears in an error
// text this class produces, and nothing here writes it to the console.
class DictionaryService : public QObject {
    Q_OBJECT

public:
    // A real answer for one word is a few kilobytes; anything beyond this is refused unread.
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
    // How much of an answer the "API Response: " console line shows.
    static constexpr int kLoggedAnswerChars = 400;

    explicit DictionaryService(QObject* parent = nullptr);
    ~DictionaryService() override;

    // The language of the lesson set's "teaching" string: the part before the first "-".
    static QString teachingLanguageCode(const QString& teaching);
    // The two-letter code of the system's language (deprecated codes such as "iw" come out as
    // their current ones, "he"); "en" when the system names no language.
    static QString answerLanguageCode(const QLocale& system = QLocale());
    // Teaching language + "-" + answer language: "es-de" for "es-ES" on a German system.
    static QString languagePair(const QString& teaching, const QLocale& system = QLocale());

    // host + "/api/v1/dicservice.json/lookup?key=...&lang=...&text=...", values query-encoded.
    static QUrl lookupUrl(const QString& key, const QString& word, const QString& languagePair);

    // The developer-console line for an answer: "API Response: " and the answer's JSON, cut
    // after kLoggedAnswerChars characters.
    static QString consoleLine(const Json& answer);

    void lookupWord(const QString& key, const QString& word, const QString& languagePair);
    bool isLookingUp() const { return !reply_.isNull(); }

    // Replaces the application's transfer timeout, so tests need not wait for it.
    void setTimeoutForTests(int milliseconds) { timeoutMs_ = milliseconds; }

Q_SIGNALS:
    // The decoded JSON of a 200 answer (not yet checked against the answer records).
    void answered(const Json& answer);
    // The failure's text form: "Exception: Failed to lookup word" for a status other than
    // 200, "Exception: ..." for a transfer that failed or an answer too large, the JSON
    // reader's message for a body that is no JSON.
    void failed(const QString& errorText);

private:
    void abandon();
    void watchSize(QNetworkReply* reply, qint64 received, qint64 total);
    void handleReply(QNetworkReply* reply);
    QString failureText(QNetworkReply* reply) const;
    void fail(QString errorText);

    QPointer<QNetworkReply> reply_;
    QString key_;
    bool tooLarge_ = false;
    std::optional<int> timeoutMs_;
};
