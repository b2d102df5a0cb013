// What the exercise screens look like in both themes, read back from the pixels drawn: revealed
// match boxes in the theme's own tints, a disabled check button that can still be seen, a message
// bar that stands out from the page, a filled next-question button, and exercise tiles whose titles
// read on their kind's colour.
#include "app_theme.h"
#include "exercise_screen_fixture.h"
#include "screens/match_exercise_screen.h"
#include "screens/rearrange_exercise_screen.h"
#include "utils/color_contrast.h"
#include "widgets/exercise_tile.h"
#include "widgets/match_drop_box.h"
#include "widgets/match_word_chip.h"
#include "widgets/message_bar.h"
#include "widgets/word_pill_button.h"

#include <QImage>

namespace {
// How far apart two colours are, channel by channel.
int distance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Pixels of an image close to a colour.
int pixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += distance(image.pixelColor(x, y), colour) < 40 ? 1 : 0;
    }
    return count;
}

class ExerciseThemeLookTest : public ExerciseScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        AppTheme::apply(*qApp, GetParam());
        ExerciseScreenFixture::SetUp();
    }
    void TearDown() override { AppTheme::apply(*qApp, false); }

    // The colour drawn at a point of a widget.
    QColor pixelOf(QWidget* widget, QPoint point)
    {
        return navigator.grab().toImage().pixelColor(widget->mapTo(&navigator, point));
    }
};

TEST_P(ExerciseThemeLookTest, RevealedMatchBoxesUseTheThemesTints)
{
    auto* screen = open<MatchExerciseScreen>(lessonWithExercise(
        "match", QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":0)"),
        QStringLiteral(R"([{"question":"","left_items":["hola","adiós"],"right_items":["hello","goodbye"]}])")));
    // Both rows wrong: "goodbye" for "hola" and "hello" for "adiós".
    MatchWordChip* hello = screen->chips().at(screen->board().bank().indexOf(QStringLiteral("hello")));
    MatchWordChip* goodbye = screen->chips().at(screen->board().bank().indexOf(QStringLiteral("goodbye")));
    click(hello);
    click(screen->dropBoxes().at(0));
    click(goodbye);
    click(screen->dropBoxes().at(0));  // replaces hello, which goes back to the bank
    click(hello);
    click(screen->dropBoxes().at(1));
    click(screen->checkButton());
    ASSERT_TRUE(screen->nextButton()->isVisible());

    const ThemeColors& colors = AppTheme::colors();
    MatchDropBox* wrong = screen->dropBoxes().at(0);
    EXPECT_LT(distance(pixelOf(wrong, QPoint(6, wrong->height() / 2)), colors.wrongContainer), 30);
    EXPECT_LT(distance(pixelOf(wrong, QPoint(0, wrong->height() / 2)), colors.wrongOutline), 90);
    if (GetParam()) {
        EXPECT_LT(ColorContrast::relativeLuminance(colors.wrongContainer), 0.1) << "no light pastel on the dark page";
        EXPECT_LT(ColorContrast::relativeLuminance(colors.rightContainer), 0.1);
    }
    // The words on the boxes read on their tints.
    const QImage box = wrong->grab().toImage();
    EXPECT_GT(pixelsNear(box, colors.onWrongContainer), 5);
}

TEST_P(ExerciseThemeLookTest, ADisabledCheckButtonStaysVisibleAndTheNextButtonIsFilled)
{
    auto* screen = open<RearrangeExerciseScreen>(lessonWithExercise(
        "rearrange", QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":0)"),
        QStringLiteral(R"([{"question":"Order","text_to_scramble":"uno dos"}])")));
    QPushButton* check = screen->checkButton();
    ASSERT_FALSE(check->isEnabled());
    const ThemeColors& colors = AppTheme::colors();
    EXPECT_LT(distance(pixelOf(check, QPoint(check->width() / 2, 3)), colors.disabledButton), 30);
    EXPECT_LT(distance(pixelOf(check, QPoint(check->width() / 2, 0)), colors.disabledButtonOutline), 60);
    EXPECT_GE(ColorContrast::ratio(colors.disabledButtonOutline, colors.page), ColorContrast::kGraphics);
    EXPECT_GT(pixelsNear(check->grab().toImage(), colors.onDisabledButton), 5) << "the label is drawn";

    click(screen->bankButtons().at(screen->bankButtons().at(0)->text() == QStringLiteral("dos") ? 0 : 1));
    click(screen->bankButtons().at(screen->bankButtons().at(0)->text() == QStringLiteral("dos") ? 1 : 0));
    click(screen->checkButton());
    QPushButton* next = screen->nextButton();
    ASSERT_TRUE(next->isVisible());
    EXPECT_TRUE(next->property(AppTheme::kFilledProperty).toBool());
    EXPECT_LT(distance(pixelOf(next, QPoint(4, next->height() / 2)), colors.filledButton), 30)
        << "a filled button in both themes";
    EXPECT_GT(pixelsNear(next->grab().toImage(), colors.onFilledButton), 5);
}

TEST_P(ExerciseThemeLookTest, TheMessageBarStandsOutFromThePage)
{
    QWidget* page = navigator.top();
    MessageBar* bar = MessageBar::show(page, QStringLiteral("Locale set to German"));
    QTest::qWait(10);
    const ThemeColors& colors = AppTheme::colors();
    EXPECT_LT(distance(pixelOf(bar, QPoint(bar->width() / 2, 4)), colors.messageBar), 30);
    EXPECT_GE(ColorContrast::ratio(colors.messageBar, colors.page), ColorContrast::kGraphics);
    EXPECT_GT(pixelsNear(bar->grab().toImage(), colors.onMessageBar), 5);
}

TEST_P(ExerciseThemeLookTest, TileTitlesAreDrawnInTheColourThatReadsOnTheKind)
{
    for (const ExerciseType type : {ExerciseType::fill, ExerciseType::options, ExerciseType::match,
                                    ExerciseType::rearrange, ExerciseType::hearing}) {
        ExerciseTile tile(type, QStringLiteral("Match the phrases"), ExerciseTile::Mark::None);
        tile.resize(160, 160);
        const QImage image = tile.grab().toImage();
        const QColor content = ExerciseTile::contentColorOf(type);
        EXPECT_GT(pixelsNear(image, content), 30) << exerciseTypeName(type).toStdString();
        EXPECT_GE(ColorContrast::ratio(content, ExerciseTile::fillOf(type)), ColorContrast::kText);
    }
    // White would read on neither orange nor green.
    EXPECT_EQ(ExerciseTile::contentColorOf(ExerciseType::match), QColor(Qt::black));
    EXPECT_EQ(ExerciseTile::contentColorOf(ExerciseType::options), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Themes, ExerciseThemeLookTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });
}  // namespace
