#pragma once

#include "models/dictionary_response.h"

#include <QFrame>

class QToolButton;
class QVBoxLayout;

// One definition of a dictionary answer: the word with its part of speech and gender and a
// speaker button, then each translation with its transcription, synonyms and meanings (the
// meanings with a speaker button of their own). The speaker buttons are reachable with Tab and
// emit speakRequested with the text to speak.
class DefinitionCard : public QFrame {
    Q_OBJECT

public:
    explicit DefinitionCard(const Definition& definition, QWidget* parent = nullptr);

Q_SIGNALS:
    void speakRequested(const QString& text);

private:
    void addHeader(QVBoxLayout* layout, const Definition& definition);
    void addTranslation(QVBoxLayout* layout, const Translation& translation);
    QToolButton* makeSpeakerButton(const QString& text, const QString& accessibleName, const QString& objectName);
};
