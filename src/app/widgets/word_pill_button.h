#pragma once

#include <QPushButton>

// A word as a pill-shaped button, for the sentence and the word bank of the rearrange exercise.
// An empty word (two spaces in a row in the sentence) shows a visible placeholder and is named
// "empty word" for screen readers. Its look follows its role, whether or not it is enabled, so
// the bank keeps showing which words are spent while the answer is judged.
class WordPillButton : public QPushButton {
    Q_OBJECT

public:
    enum class Look {
        Chosen,     // in the sentence: primary container colour
        Available,  // in the bank with a copy left: raised, secondary container colour
        Spent,      // in the bank with every copy placed: flat dark grey, white text
    };

    static inline const QString kEmptyWordPlaceholder = QStringLiteral("␣");
    static inline const QString kEmptyWordName = QStringLiteral("empty word");

    WordPillButton(const QString& word, Look look, QWidget* parent = nullptr);

    const QString& word() const { return word_; }
    Look look() const { return look_; }
    void setLook(Look look);

    // The flat grey of a word whose copies are all in the sentence.
    static QColor spentBackground();

private:
    void paintLook();

    QString word_;
    Look look_;
};
