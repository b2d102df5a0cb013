// Contrast of the theme's colour pairs (WCAG 2.1): text at least 4.5:1 against what it sits on,
// control outlines, fills and the focus ring at least 3:1. Computed from the theme's own colours,
// so a later change of a colour cannot lower them unnoticed.
#include "app_theme.h"
#include "models/exercise_type.h"
#include "utils/color_contrast.h"
#include "widgets/exercise_tile.h"
#include "widgets/switch_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {
// One contrast requirement: the colour drawn, the colour it sits on, and the least ratio the pair
// must reach. The name is printed when the check fails, so the failing row can be found among the
// dozens checked.
struct Pair {
    const char* name;
    QColor foreground;
    QColor background;
    // Either ColorContrast::kText or ColorContrast::kGraphics, chosen per row in pairsOf.
    double minimum;
};

// Gives the suffix of each parameterised theme test name, so the parameter true shows up as Dark
// and false as Light.
std::string themeName(bool dark) { return dark ? "Dark" : "Light"; }

// Every pair the screens draw with, for one theme.
QList<Pair> pairsOf(const ThemeColors& c)
{
    // Labels and other text use the text threshold; edges, fills, tracks and focus rings use the
    // graphics threshold. A colour added to ThemeColors is not checked until a pair using it is
    // listed below by hand.
    const double text = ColorContrast::kText;
    const double graphics = ColorContrast::kGraphics;
    return {
        {"text on the page", c.text, c.page, text},
        {"text on a card", c.text, c.card, text},
        {"secondary text on the page", c.secondaryText, c.page, text},
        {"secondary text on a card", c.secondaryText, c.card, text},
        {"app bar title", c.onAppBar, c.appBar, text},
        {"tooltip", c.onTooltip, c.tooltip, text},
        {"primary text on the page", c.primary, c.page, text},
        {"primary text on a card", c.primary, c.card, text},
        {"button label", c.onButton, c.button, text},
        {"button edge on the page", c.buttonOutline, c.page, graphics},
        {"button edge on a card", c.buttonOutline, c.card, graphics},
        {"filled button label", c.onFilledButton, c.filledButton, text},
        {"filled button on the page", c.filledButton, c.page, graphics},
        {"disabled button label", c.onDisabledButton, c.disabledButton, text},
        {"disabled button edge on the page", c.disabledButtonOutline, c.page, graphics},
        {"field outline on a card", c.fieldOutline, c.card, graphics},
        {"field outline on the page", c.fieldOutline, c.page, graphics},
        {"scroll bar handle on the page", c.scrollHandle, c.page, graphics},
        {"scroll bar handle on a card", c.scrollHandle, c.card, graphics},
        {"focus ring on the page", c.focusRing, c.page, graphics},
        {"focus ring on a card", c.focusRing, c.card, graphics},
        {"focus ring on the app bar", c.focusRingOnBar, c.appBar, graphics},
        {"selected text", c.onSelection, c.selection, text},
        {"success text on the page", c.successText, c.page, text},
        {"success text on a card", c.successText, c.card, text},
        {"error text on the page", c.errorText, c.page, text},
        {"error text on a card", c.errorText, c.card, text},
        {"warning text on a card", c.warningText, c.card, text},
        {"correct banner", c.onBanner, c.correctBanner, text},
        {"wrong banner", c.onBanner, c.wrongBanner, text},
        {"right box text", c.onRightContainer, c.rightContainer, text},
        {"right box edge", c.rightOutline, c.page, graphics},
        {"wrong box text", c.onWrongContainer, c.wrongContainer, text},
        {"wrong box edge", c.wrongOutline, c.page, graphics},
        {"message bar text", c.onMessageBar, c.messageBar, text},
        {"message bar on the page", c.messageBar, c.page, graphics},
        {"speakable word on a card", c.speakableWord, c.card, text},
        {"speakable word on the page", c.speakableWord, c.page, text},
        {"sound clip on a card", c.soundClip, c.card, text},
        {"sound clip on the page", c.soundClip, c.page, text},
        {"chosen word", c.onPrimaryContainer, c.primaryContainer, text},
        {"word to place", c.onSecondaryContainer, c.secondaryContainer, text},
        {"word pill edge on the page", c.containerOutline, c.page, graphics},
        {"drop target border", c.secondary, c.page, graphics},
        {"progress on its track", c.progress, c.progressTrack, graphics},
        {"complete progress on its track", c.progressComplete, c.progressTrack, graphics},
    };
}

// Runs each theme test once per bool parameter; the tests that apply a theme change the whole
// application's palette, so the fixture resets it afterwards.
class ThemeContrastTest : public ::testing::TestWithParam<bool> {
protected:
    // Puts the application back on the theme for false, so a later test in this suite or another
    // does not start under the palette left by this one.
    void TearDown() override { AppTheme::apply(*qApp, false); }
};

TEST_P(ThemeContrastTest, EveryPairOfTheThemeIsReadable)
{
    // Reads the colour table for the theme without applying it, so this test checks the values
    // themselves and not what widgets end up drawing.
    for (const Pair& pair : pairsOf(AppTheme::colorsFor(GetParam()))) {
        // The failure message gives the pair name and both colours as #rrggbb names, so the
        // offending values can be read straight from the output.
        EXPECT_GE(ColorContrast::ratio(pair.foreground, pair.background), pair.minimum)
            << pair.name << ": " << pair.foreground.name().toStdString() << " on "
            << pair.background.name().toStdString();
    }
}

// Standard controls take their colours from the application palette.
TEST_P(ThemeContrastTest, ThePaletteOfTheAppliedThemeIsReadable)
{
    // The test reads the application palette, so the theme has to be applied before
    // QApplication::palette() is taken.
    AppTheme::apply(*qApp, GetParam());
    const QPalette palette = QApplication::palette();
    // Each entry is a foreground role and the role it is drawn on; Text is checked against both
    // Base and AlternateBase, since either can be behind it.
    const QList<std::pair<QPalette::ColorRole, QPalette::ColorRole>> roles = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase}, {QPalette::PlaceholderText, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button}, {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::Link, QPalette::Base},
    };
    for (const auto& [foreground, background] : roles) {
        // The Disabled group is held to the text threshold too; the Inactive group is not checked.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            EXPECT_GE(ColorContrast::ratio(palette.color(group, foreground), palette.color(group, background)),
                      ColorContrast::kText)
                << "palette roles " << foreground << " on " << background << ", group " << group;
        }
    }
}

// The exercise kinds keep their own colours; the title and icon on them are black or white,
// whichever reads, and the tile's edge stands out from the page.
TEST_P(ThemeContrastTest, ExerciseTilesKeepTheirKindColoursAndReadableTitles)
{
    AppTheme::apply(*qApp, GetParam());
    // The five exercise kinds are listed by hand; a kind added to ExerciseType is not covered
    // until it is added here.
    for (const ExerciseType type : {ExerciseType::fill, ExerciseType::options, ExerciseType::match,
                                    ExerciseType::rearrange, ExerciseType::hearing}) {
        const QColor fill = ExerciseTile::fillOf(type);
        // The title and icon colour is checked against the tile's fill at the text threshold.
        EXPECT_GE(ColorContrast::ratio(ExerciseTile::contentColorOf(type), fill), ColorContrast::kText)
            << exerciseTypeName(type).toStdString();
        // The outline is checked against the applied theme's page background, so its result can
        // differ between Light and Dark.
        EXPECT_GE(ColorContrast::ratio(ExerciseTile::outlineOf(type), AppTheme::pageBackground()),
                  ColorContrast::kGraphics)
            << exerciseTypeName(type).toStdString();
    }
    // These two checks pin the kind colours as exact RGB values, not by contrast, so a theme
    // change cannot retint these tiles unnoticed.
    EXPECT_EQ(ExerciseTile::colorOf(ExerciseType::match), QColor(0xFF, 0x98, 0x00));
    EXPECT_EQ(ExerciseTile::colorOf(ExerciseType::options), QColor(0x4C, 0xAF, 0x50));
}

// A switch, painted on the page and on a card, read back from the pixels: the track's edge stands
// out from what it sits on and the thumb from the track, whether it is on or off.
TEST_P(ThemeContrastTest, SwitchesStandOutOnAndOff)
{
    AppTheme::apply(*qApp, GetParam());
    // Read after apply, so it is the table of the theme under test.
    const ThemeColors& colors = AppTheme::colors();
    for (const QColor& background : {colors.page, colors.card}) {
        for (const bool on : {false, true}) {
            QImage image(60, 40, QImage::Format_ARGB32);
            // The image is filled with the background first so any translucent part of the switch
            // is blended over that colour when read back.
            image.fill(background);
            const QRectF track(6, 8, 48, 24);
            QPainter painter(&image);
            SwitchPainter::paint(painter, track, on, true);
            painter.end();
            // With track (6, 8, 48, 24) the edge sample is at (30, 9): the track's horizontal
            // centre, one pixel below its top, where the test expects the outline.
            const QColor edge = image.pixelColor(int(track.center().x()), int(track.top()) + 1);
            // The thumb is sampled 12 pixels in from the end it rests at: (42, 20) when on, since
            // right() is 54, and (18, 20) when off.
            const QPoint thumbCentre = on ? QPoint(int(track.right() - 12), int(track.center().y()))
                                          : QPoint(int(track.left() + 12), int(track.center().y()));
            const QColor thumb = image.pixelColor(thumbCentre);
            // The track's centre, (30, 20), lies between the two thumb positions, so it shows the
            // track fill in either state.
            const QColor inside = image.pixelColor(int(track.center().x()), int(track.center().y()));
            const std::string where = std::string(on ? "on" : "off") + " over " + background.name().toStdString();
            // Edge against the page or card, then thumb against the track fill, both at the
            // graphics threshold.
            EXPECT_GE(ColorContrast::ratio(edge, background), ColorContrast::kGraphics) << where;
            EXPECT_GE(ColorContrast::ratio(thumb, inside), ColorContrast::kGraphics) << where;
        }
    }
}

// The name generator makes the instances read Themes/ThemeContrastTest.<test>/Light and .../Dark.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrastTest, ::testing::Bool(),
                         [](const auto& info) { return themeName(info.param); });

// One expected contrast ratio for two colours, with a name used both as the test suffix and,
// through PrintTo, in failure output.
struct RatioCase {
    const char* name;
    QColor first;
    QColor second;
    double expected;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const RatioCase& row, std::ostream* out) { *out << row.name; }

class ColorContrastTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ColorContrastTest, RatioFollowsWcag)
{
    // The tolerance of 0.01 covers the rounding of expected values such as 4.54.
    EXPECT_NEAR(ColorContrast::ratio(GetParam().first, GetParam().second), GetParam().expected, 0.01);
    // The ratio must not depend on the order of its arguments, so each row is also checked
    // reversed.
    EXPECT_NEAR(ColorContrast::ratio(GetParam().second, GetParam().first), GetParam().expected, 0.01);
}

// Expected values follow the WCAG formula (L1 + 0.05) / (L2 + 0.05) with the lighter luminance on
// top: black on white gives 1.05 / 0.05 = 21, equal colours give 1, and grey 0x76 linearises to
// about 0.181, giving 1.05 / 0.231 ≈ 4.54.
INSTANTIATE_TEST_SUITE_P(Pairs, ColorContrastTest,
                         ::testing::Values(RatioCase{"BlackOnWhite", Qt::black, Qt::white, 21.0},
                                           RatioCase{"SameColour", QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77), 1.0},
                                           RatioCase{"GreyOnWhite", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
                                           RatioCase{"BlueOnWhite", QColor(0x21, 0x96, 0xF3), Qt::white, 3.12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorContrast, TranslucentColoursAreTakenOverTheirBackground)
{
    // A fully transparent colour leaves the background unchanged and a fully opaque one replaces
    // it.
    EXPECT_EQ(ColorContrast::over(QColor(0, 0, 0, 0), QColor(0x30, 0x30, 0x30)), QColor(0x30, 0x30, 0x30));
    EXPECT_EQ(ColorContrast::over(QColor(255, 255, 255, 255), Qt::black), QColor(Qt::white));
    // White at alpha 128 over black blends to about 255 × 128 / 255 = 128 per channel; the
    // tolerance of 1 allows either rounding.
    const QColor half = ColorContrast::over(QColor(255, 255, 255, 128), Qt::black);
    EXPECT_NEAR(half.red(), 128, 1);
}

TEST(ColorContrast, ShadeAgainstReachesTheMinimumOnLightAndDarkBackgrounds)
{
    const QColor orange(0xFF, 0x98, 0x00);
    const QColor purple(0x9C, 0x27, 0xB0);
    // shadeAgainst must bring a colour up to 3:1 both against a light background and against a
    // dark one, here white and 0x303030.
    EXPECT_GE(ColorContrast::ratio(ColorContrast::shadeAgainst(orange, Qt::white), Qt::white), 3.0);
    EXPECT_GE(ColorContrast::ratio(ColorContrast::shadeAgainst(purple, QColor(0x30, 0x30, 0x30)), QColor(0x30, 0x30, 0x30)),
              3.0);
    // Black on white already reaches 21:1, so shadeAgainst must return it unchanged.
    EXPECT_EQ(ColorContrast::shadeAgainst(Qt::black, Qt::white), QColor(Qt::black)) << "already enough";
}
}  // namespace
