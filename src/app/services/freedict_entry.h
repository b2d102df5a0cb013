#pragma once

#include "models/dictionary_response.h"

#include <QString>

// Turns the text of one FreeDict entry, as the dictd files of Debian's dict-freedict-* packages
// hold it, into the definition card the dictionary screen shows.
//
//     perro /pˈero/ <n, m>          headword, pronunciation, grammar (part of speech, gender)
//     1. Hund <n, m>                one line per sense, numbered when there are several;
//     2. cede, give in, yield       comma-separated words of the same sense
//
// The headword is the definition's text, the first grammar tag its part of speech (spelled out:
// "noun", "verb", ...) and the gender tags its gender. Each sense is one translation: its first
// word is the translation's text, the others are its synonyms; grammar tags of the target words
// are left out, labels such as "[Medizin]" and notes such as "(Schiffe)" stay with their word.
// Indented lines under a sense (notes and examples in the larger dictionaries) become that
// translation's meanings, "Synonyms:" lines its synonyms.
class FreedictEntry {
public:
    // fallbackHeadword (the index's headword) stands in when the first line names none.
    static Definition toDefinition(const QString& entryText, const QString& fallbackHeadword);
};
