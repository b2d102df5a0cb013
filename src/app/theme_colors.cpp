/*
 * Builds the two fixed palettes, light and dark, that the screens paint with. Each factory fills a
 * default-constructed ThemeColors field by field from "#rrggbb" strings and returns it by value,
 * so callers get an independent copy. The two palettes set the same roles with different values
 * and share no state.
 */
#include "theme_colors.h"

namespace {
// QColor parses the "#rrggbb" string itself; a malformed string gives an invalid QColor rather
// than an error, so a typo shows only as a wrong or missing colour.
QColor hex(const char* name)
{
    return QColor(QLatin1String(name));
}
}  // namespace

// Light: the blue primary (Material blue 700, where white text reaches 4.6:1) on a near-white page
// and white cards.
ThemeColors ThemeColors::light()
{
    // Every field of ThemeColors is assigned below, and the same holds in dark(); a field added to
    // the struct must be set in both, since a default QColor is invalid.
    ThemeColors c;
    c.page = hex("#fafafa");
    c.card = hex("#ffffff");
    c.text = hex("#212121");
    c.secondaryText = hex("#6b6b6b");
    c.appBar = hex("#1976d2");
    c.onAppBar = hex("#ffffff");
    c.tooltip = hex("#616161");
    c.onTooltip = hex("#ffffff");
    // As text on the page, primary uses #1565c0, a darker blue than the #1976d2 used for fills
    // below.
    c.primary = hex("#1565c0");

    // In the light theme, raised and filled buttons share one blue fill, and buttonOutline repeats
    // that fill, so the outline adds no visible edge.
    c.button = hex("#1976d2");
    c.onButton = hex("#ffffff");
    c.buttonOutline = hex("#1976d2");
    c.filledButton = hex("#1976d2");
    c.onFilledButton = hex("#ffffff");
    c.disabledButton = hex("#eeeeee");
    c.onDisabledButton = hex("#616161");
    c.disabledButtonOutline = hex("#8c8c8c");

    c.fieldOutline = hex("#6b6b6b");
    c.scrollHandle = hex("#8a8a8a");
    c.focusRing = hex("#0d47a1");
    c.focusRingOnBar = hex("#ffffff");
    c.selection = hex("#1976d2");
    c.onSelection = hex("#ffffff");

    c.successText = hex("#2e7d32");
    c.errorText = hex("#c62828");
    c.warningText = hex("#a84300");
    // The banners reuse the green and red of successText and errorText as fills, with white text
    // on them.
    c.correctBanner = hex("#2e7d32");
    c.wrongBanner = hex("#c62828");
    c.onBanner = hex("#ffffff");
    c.rightContainer = hex("#c8e6c9");
    c.onRightContainer = hex("#1b5e20");
    c.rightOutline = hex("#2e7d32");
    c.wrongContainer = hex("#ffcdd2");
    c.onWrongContainer = hex("#b71c1c");
    c.wrongOutline = hex("#c62828");

    // A dark message bar on the near-white page; dark() reverses this.
    c.messageBar = hex("#323232");
    c.onMessageBar = hex("#ffffff");

    c.speakableWord = hex("#2962ff");
    c.soundClip = hex("#2e7d32");

    c.primaryContainer = hex("#d1e4ff");
    c.onPrimaryContainer = hex("#001d36");
    c.secondaryContainer = hex("#d7e3f7");
    c.onSecondaryContainer = hex("#101c2b");
    c.containerOutline = hex("#73777f");
    c.secondary = hex("#1565c0");

    c.progressTrack = hex("#bbdefb");
    c.progress = hex("#1976d2");
    c.progressComplete = hex("#2e7d32");
    return c;
}

// Dark: app bar and drawer #212121, raised buttons #303030 with blue text (outlined, as they share
// the page's colour), white body text; the main action of a screen is a filled light-blue button.
ThemeColors ThemeColors::dark()
{
    ThemeColors c;
    c.page = hex("#303030");
    c.card = hex("#424242");
    c.text = hex("#ffffff");
    c.secondaryText = hex("#bdbdbd");
    c.appBar = hex("#212121");
    c.onAppBar = hex("#ffffff");
    c.tooltip = hex("#616161");
    c.onTooltip = hex("#ffffff");
    c.primary = hex("#90caf9");

    // The raised button's fill equals the page (#303030), so the grey buttonOutline is what marks
    // its edge.
    c.button = hex("#303030");
    c.onButton = hex("#90caf9");
    c.buttonOutline = hex("#9e9e9e");
    c.filledButton = hex("#90caf9");
    c.onFilledButton = hex("#102a43");
    c.disabledButton = hex("#3a3a3a");
    c.onDisabledButton = hex("#bdbdbd");
    c.disabledButtonOutline = hex("#8a8a8a");

    c.fieldOutline = hex("#bdbdbd");
    c.scrollHandle = hex("#9e9e9e");
    c.focusRing = hex("#ffffff");
    c.focusRingOnBar = hex("#ffffff");
    c.selection = hex("#90caf9");
    c.onSelection = hex("#102a43");

    c.successText = hex("#81c784");
    c.errorText = hex("#ef9a9a");
    c.warningText = hex("#ffb74d");
    // The banner fills and onBanner are the same as in light(), so banners look alike in both
    // themes.
    c.correctBanner = hex("#2e7d32");
    c.wrongBanner = hex("#c62828");
    c.onBanner = hex("#ffffff");
    c.rightContainer = hex("#1e3a20");
    c.onRightContainer = hex("#c8e6c9");
    c.rightOutline = hex("#81c784");
    c.wrongContainer = hex("#4a1c1c");
    c.onWrongContainer = hex("#ffcdd2");
    c.wrongOutline = hex("#ef9a9a");

    // The bar turns light grey with dark text so that it still stands out from the dark page.
    c.messageBar = hex("#e0e0e0");
    c.onMessageBar = hex("#212121");

    c.speakableWord = hex("#82b1ff");
    c.soundClip = hex("#81c784");

    c.primaryContainer = hex("#004a77");
    c.onPrimaryContainer = hex("#d1e4ff");
    c.secondaryContainer = hex("#3b4858");
    c.onSecondaryContainer = hex("#d7e3f7");
    c.containerOutline = hex("#8d9199");
    // Unlike light(), where secondary is the same blue as primary, the drop-target accent here is
    // a teal, apart from the light-blue primary.
    c.secondary = hex("#64ffda");

    c.progressTrack = hex("#555555");
    c.progress = hex("#90caf9");
    c.progressComplete = hex("#81c784");
    return c;
}
