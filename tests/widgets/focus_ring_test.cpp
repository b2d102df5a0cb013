// The keyboard focus is visible on every control in both themes: a ring drawn around the focused
// control once the learner uses the keyboard.
#include "app_theme.h"
#include "exercise_screen_fixture.h"
#include "screens/fill_in_the_blank_exercise_screen.h"
#include "utils/color_contrast.h"
#include "widgets/focus_ring.h"
#include "widgets/focus_ring_controller.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// Parameterised on the dark theme flag (true means dark), so every test runs in both themes.
class FocusRingTest : public ExerciseScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The theme is applied before the fixture's setup so the screens it builds use the chosen
        // colours.
        AppTheme::apply(*qApp, GetParam());
        ExerciseScreenFixture::SetUp();
    }
    // Restores the light theme so later tests start from it.
    void TearDown() override { AppTheme::apply(*qApp, false); }

    FocusRing* ring() const { return FocusRingController::instance()->ring(); }

    FillInTheBlankExerciseScreen* openFill()
    {
        // reveal_period 0 makes a wrong answer wait for the next-question button.
        return open<FillInTheBlankExerciseScreen>(lessonWithExercise(
            "fill", QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":0)"),
            QStringLiteral(R"([{"question":"Hola ___","hidden_answer":"amigo"}])")));
    }

    // The ring surrounds the control and is drawn, in a colour that stands out from what lies
    // around the control (the page, or the app bar).
    void expectRingAround(QWidget* control, const QColor& around = AppTheme::pageBackground())
    {
        // A short wait lets the ring follow the focus before it is read.
        QTest::qWait(10);
        ASSERT_NE(ring(), nullptr);
        ASSERT_TRUE(ring()->isVisible()) << control->objectName().toStdString();
        EXPECT_EQ(ring()->control(), control);
        // Both rectangles are mapped into the navigator's coordinates, which match the grabbed
        // image.
        const QRect controlArea(control->mapTo(&navigator, QPoint(0, 0)), control->size());
        const QRect ringArea(ring()->mapTo(&navigator, QPoint(0, 0)), ring()->size());
        // The ring must cover the control enlarged by kGap on every side.
        EXPECT_TRUE(ringArea.contains(controlArea.adjusted(-FocusRing::kGap, -FocusRing::kGap, FocusRing::kGap,
                                                           FocusRing::kGap)));

        const QColor colour = FocusRing::colorFor(control);
        EXPECT_GE(ColorContrast::ratio(colour, around), ColorContrast::kGraphics);
        const QImage image = navigator.grab().toImage();
        // Samples the pixel one row above the gap, at the control's horizontal centre, where the
        // ring's line is drawn.
        const QPoint onRing(controlArea.center().x(), controlArea.top() - FocusRing::kGap - 1);
        const QColor drawn = image.pixelColor(onRing);
        // Sums the per-channel differences and accepts anything under 60, so small rendering
        // differences pass.
        EXPECT_LT(qAbs(drawn.red() - colour.red()) + qAbs(drawn.green() - colour.green()) +
                      qAbs(drawn.blue() - colour.blue()),
                  60)
            << "drawn " << drawn.name().toStdString() << ", ring " << colour.name().toStdString();
    }
};

TEST_P(FocusRingTest, TypingTabbingAndAnsweringShowWhereTheFocusIs)
{
    FillInTheBlankExerciseScreen* screen = openFill();
    auto* field = child<QLineEdit>(screen, "answerField");
    ASSERT_EQ(QApplication::focusWidget(), field);
    // "amiga" is a wrong answer to "amigo", which later brings up the next-question button.
    QTest::keyClicks(field, QStringLiteral("amiga"));
    expectRingAround(field);

    QTest::keyClick(field, Qt::Key_Tab);
    auto* check = child<QPushButton>(screen, "checkButton");
    ASSERT_EQ(QApplication::focusWidget(), check);
    expectRingAround(check);

    // Focus moves to the next-question button, and the ring follows it.
    QTest::keyClick(check, Qt::Key_Space);  // wrong, revealed, waits for the next-question button
    auto* next = child<QPushButton>(screen, "nextQuestionButton");
    ASSERT_TRUE(next->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), next);
    expectRingAround(next);
}

TEST_P(FocusRingTest, AClickHidesTheRingAndTheNextKeyBringsItBack)
{
    FillInTheBlankExerciseScreen* screen = openFill();
    auto* field = child<QLineEdit>(screen, "answerField");
    QTest::keyClicks(field, QStringLiteral("a"));
    ASSERT_TRUE(ring()->isVisible());
    // A mouse click on the focused field hides the ring while focus stays put.
    click(field);
    EXPECT_FALSE(ring()->isVisible());
    QTest::keyClick(field, Qt::Key_Tab);
    expectRingAround(child<QPushButton>(screen, "checkButton"));
}

TEST_P(FocusRingTest, OnTheAppBarTheRingIsWhite)
{
    FillInTheBlankExerciseScreen* screen = openFill();
    auto* back = child<QToolButton>(screen, "appBarBack");
    // A key press first puts the controller into keyboard mode, so the back button's focus shows a
    // ring.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    back->setFocus(Qt::BacktabFocusReason);
    // The ring colour depends on what lies under the control: focusRingOnBar on the app bar.
    EXPECT_EQ(FocusRing::colorFor(back), AppTheme::colors().focusRingOnBar);
    expectRingAround(back, AppTheme::colors().appBar);
}

// Names the instances "Light" and "Dark" after the parameter.
INSTANTIATE_TEST_SUITE_P(Themes, FocusRingTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });
}  // namespace
