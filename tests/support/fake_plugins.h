/*
 * Test doubles for the platform interfaces. Each one records the requests it receives in public
 * fields that a test inspects, and answers from public fields that a test sets beforehand,
 * synchronously within the call.
 */
#pragma once

// Fakes of the six platform plugins: they record what the application asked for and give the
// answers a test prepares.
#include "platform/audio_player.h"
#include "platform/directories_provider.h"
#include "platform/file_picker.h"
#include "platform/text_to_speech_engine.h"
#include "platform/url_launcher.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// Logs a URL as its text and data as "data:" plus the name hint, keeping only the latest bytes;
// stop() only counts.
class FakeAudioPlayer : public AudioPlayer {
public:
    void playUrl(const QUrl& url) override { played.append(url.toString()); }
    void playData(const QByteArray& data, const QString& nameHint) override
    {
        played.append(QStringLiteral("data:") + nameHint);
        lastData = data;
    }
    void stop() override { ++stops; }

    QStringList played;
    QByteArray lastData;
    int stops = 0;
};

class FakeFilePicker : public FilePicker {
public:
    // Calls answer before returning, so code that waits for a reply receives it at once. Both
    // pickers log their titles to the same requests list.
    void pickFileToOpen(QWidget*, const QString& title, const QStringList& extensions, Answer answer) override
    {
        requests.append(title);
        lastExtensions = extensions;
        answer(nextAnswer);
    }
    void pickFileToSave(QWidget*, const QString& title, const QString& proposedName, Answer answer) override
    {
        requests.append(title);
        lastProposedName = proposedName;
        answer(nextAnswer);
    }

    // Handed unchanged to every answer until a test changes it; it is unset by default.
    std::optional<QString> nextAnswer;
    QStringList requests;
    QStringList lastExtensions;
    QString lastProposedName;
};

// Records every call as one line: "language:es-ES", "speak:hola", "stop". It offers the languages
// of `offered` except `unknownLanguages`, is Ready from the start, and fail() or open() change that.
class FakeTextToSpeech : public TextToSpeechEngine {
public:
    bool setLanguage(const QString& tag) override
    {
        calls.append(QStringLiteral("language:") + tag);
        // The tag is recorded even when it is refused. Only unknownLanguages causes a refusal;
        // offered plays no part here.
        return !unknownLanguages.contains(tag);
    }
    void speak(const QString& text) override { calls.append(QStringLiteral("speak:") + text); }
    void stop() override { calls.append(QStringLiteral("stop")); }
    QStringList languages() const override
    {
        QStringList tags = offered;
        for (const QString& unknown : unknownLanguages)
            tags.removeAll(unknown);
        return tags;
    }
    Status status() const override { return currentStatus; }
    QString failureReason() const override { return reason; }
    void setStatusListener(std::function<void()> newListener) override { listener = std::move(newListener); }

    // Changes the status as the real engine does once it has opened or given up.
    void fail(const QString& why)
    {
        currentStatus = Status::Failed;
        reason = why;
        // Without a listener, only the status and the reason change.
        if (listener)
            listener();
    }
    void open()
    {
        currentStatus = Status::Ready;
        reason.clear();
        if (listener)
            listener();
    }

    QStringList calls;
    QStringList unknownLanguages;
    QStringList offered{QStringLiteral("en-US"), QStringLiteral("en-GB"), QStringLiteral("es-ES"),
                        QStringLiteral("de-DE"), QStringLiteral("fr-FR")};
    Status currentStatus = Status::Ready;
    QString reason;
    std::function<void()> listener;
};

// Returns the two paths exactly as given; nothing is created or checked.
class FixedDirectoriesProvider : public DirectoriesProvider {
public:
    FixedDirectoriesProvider(QString documents, QString temporary)
        : documents_(std::move(documents)), temporary_(std::move(temporary))
    {
    }
    QString documentsDirectory() const override { return documents_; }
    QString temporaryDirectory() const override { return temporary_; }

private:
    QString documents_;
    QString temporary_;
};

class FakeUrlLauncher : public UrlLauncher {
public:
    // Every URL is recorded and reported as launched.
    bool launch(const QUrl& url) override
    {
        launched.append(url);
        return true;
    }
    QList<QUrl> launched;
};
