#pragma once

#include "io/json.h"
#include "models/dictionary_response.h"

#include <QString>
#include <QWidget>
#include <optional>

class AppBar;
class DictionaryService;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// Looks a word of the taught language up and shows its definitions as cards. With the lesson
// set's dictionary key the answer comes from the online dictionary; without one, from an
// installed FreeDict dictionary of the language pair when there is one (marked "Offline
// dictionary"), else the screen says that no key is configured.
//
// Exactly one of these fills the space under the button: a progress bar while busy, the error in
// red, the definition cards, the "no definitions" text, or nothing before the first look-up.
class DictionaryScreen : public QWidget {
    Q_OBJECT

public:
    // Cards shown at most; an answer with more says how many it left out.
    static constexpr int kMaxCards = 100;

    explicit DictionaryScreen(QWidget* parent = nullptr);

    // Looks the word up as typed; an empty word does nothing.
    void _lookupWord(const QString& word);

    bool isBusy() const { return busy_; }
    const std::optional<DictionaryResponse>& answer() const { return answer_; }
    const std::optional<QString>& error() const { return error_; }
    bool isOfflineAnswer() const { return offlineSource_.has_value(); }
    QLineEdit* wordField() const { return wordField_; }
    DictionaryService* service() const { return service_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void lookUpOffline(const QString& word, const QString& languagePair);
    void showAnswer(const Json& answer);
    void showFailure(const QString& errorText);
    // Rebuilds the part under the button from the state.
    void render();
    QWidget* makeBusyIndicator() const;
    QWidget* makeErrorText() const;
    QWidget* makeDefinitionList();

    AppBar* appBar_;
    QLineEdit* wordField_;
    QPushButton* lookUpButton_;
    QVBoxLayout* resultArea_;
    QWidget* result_ = nullptr;
    DictionaryService* service_;

    bool busy_ = false;
    std::optional<DictionaryResponse> answer_;
    std::optional<QString> error_;
    // The offline dictionary that gave the answer shown (its description, possibly empty).
    std::optional<QString> offlineSource_;
};
