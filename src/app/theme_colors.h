#pragma once

#include <QColor>

// The colours of one theme, by what they are used for. Every "on..." colour is the text and icon
// colour for the fill of the same name. The pairs are chosen for contrast (WCAG 2.1): text at least
// 4.5:1 against what it sits on, outlines, fills and the focus ring at least 3:1; a test checks them.
struct ThemeColors {
    // Surfaces and their text.
    QColor page;
    QColor card;
    QColor text;
    QColor secondaryText;
    QColor appBar;
    QColor onAppBar;
    QColor tooltip;
    QColor onTooltip;
    // The brand blue where it is text or an icon on the page or a card (links, speaker icons).
    QColor primary;

    // Raised buttons, the filled buttons of a screen's main action, and disabled buttons.
    QColor button;
    QColor onButton;
    QColor buttonOutline;
    QColor filledButton;
    QColor onFilledButton;
    QColor disabledButton;
    QColor onDisabledButton;
    QColor disabledButtonOutline;

    // Outlines of text fields, drop-downs, check boxes and other boxes a control is made of.
    QColor fieldOutline;
    // The handle of a scroll bar, on its clear track.
    QColor scrollHandle;
    // The keyboard focus ring: on the page and cards, and on app bars.
    QColor focusRing;
    QColor focusRingOnBar;
    // Selected text and list rows.
    QColor selection;
    QColor onSelection;

    // Right and wrong: text on the page or a card, full-width banners, and tinted boxes.
    QColor successText;
    QColor errorText;
    QColor warningText;
    QColor correctBanner;
    QColor wrongBanner;
    QColor onBanner;
    QColor rightContainer;
    QColor onRightContainer;
    QColor rightOutline;
    QColor wrongContainer;
    QColor onWrongContainer;
    QColor wrongOutline;

    // Message bars stand out from the page in both themes.
    QColor messageBar;
    QColor onMessageBar;

    // Speakable words and sound clips in lesson text.
    QColor speakableWord;
    QColor soundClip;

    // Material tonal containers: chosen words and words still to place.
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor containerOutline;
    // An accent for borders that mark a drop target.
    QColor secondary;

    // Progress bars: the track and the filled part, in progress and complete.
    QColor progressTrack;
    QColor progress;
    QColor progressComplete;

    static ThemeColors light();
    static ThemeColors dark();
};
