/*
 * Tests for RichTextView, which shows lesson markup with tts and mp3 elements drawn as clickable
 * boxes that emit ttsActivated or mp3Activated with their value. The tests cover clicks, drag
 * selection, the pointer shape, element placement in many layout contexts, the text and value of
 * each element, accessible names and keyboard focus. They also check that images and style sheets
 * are never loaded, that pathological and malformed markup still shows its text, and the sizing,
 * options and theme colours. shownView sizes a view to its own heightForWidth, so every element
 * rectangle lies inside it. Activations records both signals in one ordered list, and sendMouse
 * sends hand-built mouse events for drags.
 */
#include "app_theme.h"
#include "widgets/rich_text_document.h"
#include "widgets/rich_text_object_handler.h"
#include "widgets/rich_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {

using Options = RichTextView::Options;

// The height comes from heightForWidth so the whole document is visible and element rectangles
// fall inside rect(). Each view is a top-level window destroyed with its unique_ptr.
std::unique_ptr<RichTextView> shownView(const QString& html, const Options& options = {}, int width = 300)
{
    auto view = std::make_unique<RichTextView>(html, options);
    view->resize(width, view->heightForWidth(width));
    view->show();
    return view;
}

// The values the view's two signals carried, in order, as "tts:word" / "mp3:src".
class Activations {
public:
    // The view is the context object of both connections, so they end when the view is destroyed.
    explicit Activations(RichTextView& view)
    {
        QObject::connect(&view, &RichTextView::ttsActivated, &view,
                         [this](const QString& text) { seen.append(QStringLiteral("tts:") + text); });
        QObject::connect(&view, &RichTextView::mp3Activated, &view,
                         [this](const QString& source) { seen.append(QStringLiteral("mp3:") + source); });
    }
    QStringList seen;
};

// Builds the event itself so each step of a drag can say which buttons are held. Sending it
// directly has the view handle it before the call returns.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// ---- clicking ----------------------------------------------------------------------------------

TEST(RichTextViewClick, EachElementOfAWrappingParagraphEmitsItsWordOrSource)
{
    const QString html =
        QStringLiteral(R"(<p>Learners often say <tts word="bonjour">Bonjour</tts> in the morning and )"
                       R"(<tts word="bonsoir">good evening in French</tts> at night, then play )"
                       R"(<mp3 src="fr/audio/nuit.mp3">the recording</mp3> to hear it once more.</p>)");
    // A width of 220 forces the paragraph to wrap, so the elements end up on different lines.
    auto view = shownView(html, {}, 220);
    ASSERT_EQ(view->customElementCount(), 3);
    QSet<int> lineTops;
    for (int i = 0; i < 3; ++i) {
        const QRect rect = view->customElementRect(i);
        EXPECT_TRUE(view->rect().contains(rect)) << i;
        EXPECT_GT(rect.width(), 10) << i;
        lineTops.insert(rect.top());
    }
    EXPECT_GE(lineTops.size(), 2) << "the paragraph should wrap between the elements";

    Activations activations(*view);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->customElementRect(i).center());
    EXPECT_EQ(activations.seen, (QStringList{QStringLiteral("tts:bonjour"), QStringLiteral("tts:bonsoir"),
                                             QStringLiteral("mp3:fr/audio/nuit.mp3")}));

    // Plain text next to an element, and the empty end of the last line, do nothing.
    const QRect first = view->customElementRect(0);
    // These clicks hit the top-left plain text, a point 4 px right of the first element, and the
    // empty end of the last line.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(first.right() + 4, first.center().y()));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(view->width() - 2, view->height() - 2));
    EXPECT_EQ(activations.seen.size(), 3);
}

TEST(RichTextViewClick, DraggingSelectsTextInsteadOfActivating)
{
    auto view =
        shownView(QStringLiteral(R"(<p>Start <tts word="w">word</tts> and the rest of the line</p>)"));
    Activations activations(*view);
    const QPoint from = view->customElementRect(0).center();
    const QPoint to(view->width() - 2, from.y());
    // The press lands on an element, but the moves that follow turn it into a selection. The
    // release goes back to the start point, and no signal may fire.
    sendMouse(view.get(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(activations.seen.isEmpty());
    EXPECT_TRUE(view->selectedText().contains(QStringLiteral("and the rest")))
        << view->selectedText().toStdString();
    EXPECT_FALSE(view->selectedText().contains(QStringLiteral("Start")));
    // Ctrl+C must copy exactly the selected text.
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), view->selectedText());

    // The next plain click clears the selection.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(view->selectedText().isEmpty());
}

TEST(RichTextViewClick, PointerIsAHandOverElementsOnly)
{
    auto view = shownView(QStringLiteral(R"(<p>Start <tts word="w">word</tts> end</p>)"));
    // A move with no buttons held only updates the pointer shape.
    sendMouse(view.get(), QEvent::MouseMove, view->customElementRect(0).center(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    sendMouse(view.get(), QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view->cursor().shape(), Qt::IBeamCursor);
}

struct PlacementCase {
    const char* name;
    const char* html;
};
void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

class RichTextViewPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The element's rectangle must follow the layout wherever the element sits.
TEST_P(RichTextViewPlacement, ElementIsWhereItIsDrawnAndClickable)
{
    auto view = shownView(QString::fromUtf8(GetParam().html));
    ASSERT_EQ(view->customElementCount(), 1);
    const QRect rect = view->customElementRect(0);
    EXPECT_TRUE(view->rect().contains(rect))
        << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    // The dotted box is drawn in the element's colour inside that rectangle.
    const QImage image = view->grab().toImage();
    const QColor expected = RichTextObjectHandler::colorFor(QStringLiteral("tts"));
    int matching = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel =
                image.pixelColor(x * image.width() / view->width(), y * image.height() / view->height());
            // A pixel counts when the differences of its three channels sum to under 60, which
            // tolerates antialiasing.
            matching += std::abs(pixel.red() - expected.red()) + std::abs(pixel.green() - expected.green()) +
                                    std::abs(pixel.blue() - expected.blue()) <
                                60
                            ? 1
                            : 0;
        }
    }
    EXPECT_GT(matching, 10);
    Activations activations(*view);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(activations.seen, QStringList{QStringLiteral("tts:w")});
}

// Each row puts the only element in a different layout context: a table cell, a nested cell, a
// list item, aligned paragraphs, a heading, and bold text after a rule.
const PlacementCase kPlacementCases[] = {
    {"TableCell",
     R"(<table border="1"><tr><td>first cell</td><td>x <tts word="w">cell</tts></td></tr></table>)"},
    {"NestedTableCell",
     R"(<table><tr><td>a</td><td><table><tr><td>b</td><td><tts word="w">deep</tts></td></tr></table></td></tr></table>)"},
    {"ListItem", R"(<ul><li>one</li><li>two <tts word="w">item</tts></li></ul>)"},
    {"CentredParagraph", R"(<p style="text-align: center;">centred <tts word="w">here</tts></p>)"},
    {"RightAlignedParagraph", R"(<p style="text-align: right;"><tts word="w">right</tts></p>)"},
    {"Heading", R"(<h1>Title <tts word="w">big</tts></h1><p>text</p>)"},
    {"AfterARule", R"(<p>above</p><hr><p><b>bold <tts word="w">b</tts></b></p>)"},
};

INSTANTIATE_TEST_SUITE_P(RichText, RichTextViewPlacement, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what an element shows and carries ----------------------------------------------------------

struct ElementCase {
    const char* name;
    const char* html;
    bool speaksInnerText;
    const char* kind;
    const char* shown;
    const char* value;
};
void PrintTo(const ElementCase& row, std::ostream* out) { *out << row.name; }

class RichTextViewElement : public ::testing::TestWithParam<ElementCase> {};

TEST_P(RichTextViewElement, ShowsItsTextAndActivatesWithItsValue)
{
    const ElementCase& c = GetParam();
    Options options;
    options.ttsSpeaksInnerText = c.speaksInnerText;
    auto view = shownView(QString::fromUtf8(c.html), options);
    ASSERT_EQ(view->customElementCount(), 1);
    EXPECT_EQ(view->customElementKind(0), QString::fromUtf8(c.kind));
    EXPECT_EQ(view->customElementText(0), QString::fromUtf8(c.shown));
    EXPECT_EQ(view->customElementValue(0), QString::fromUtf8(c.value));
    // The element's shown text takes its place in the plain text between "Tap " and " now".
    EXPECT_EQ(view->plainText(),
              QStringLiteral("Tap ") + QString::fromUtf8(c.shown) + QStringLiteral(" now"));
    EXPECT_EQ(view->accessibleName(), view->plainText());

    Activations activations(*view);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->customElementRect(0).center());
    EXPECT_EQ(activations.seen, QStringList{QString::fromUtf8(c.kind) + ":" + QString::fromUtf8(c.value)});
}

// These rows show the following. A tts element without text shows its word, and one without a word
// carries an empty value. With the option set, a tts element speaks its inner text and falls back
// to the word when there is none. An mp3 element without text shows its source whatever the
// option. Entities are decoded in both attribute and text, and single quotes allow double quotes
// inside a word.
const ElementCase kElementCases[] = {
    {"TtsWithText", R"(Tap <tts word="hola">Hello</tts> now)", false, "tts", "Hello", "hola"},
    {"TtsWithoutTextShowsItsWord", R"(Tap <tts word="hola"></tts> now)", false, "tts", "hola", "hola"},
    {"TtsWithoutWordSpeaksNothing", R"(Tap <tts>Hello</tts> now)", false, "tts", "Hello", ""},
    {"TitleSpeaksInnerText", R"(Tap <tts word="hola">Hello</tts> now)", true, "tts", "Hello", "Hello"},
    {"TitleWithoutInnerTextSpeaksWord", R"(Tap <tts word="hola"/> now)", true, "tts", "hola", "hola"},
    {"Mp3WithText", R"(Tap <mp3 src="es/audio/hola.mp3">listen</mp3> now)", false, "mp3", "listen",
     "es/audio/hola.mp3"},
    {"Mp3WithoutTextShowsItsSource", R"(Tap <mp3 src="es/audio/hola.mp3"></mp3> now)", true, "mp3",
     "es/audio/hola.mp3", "es/audio/hola.mp3"},
    {"QuotesAndReferences", R"(Tap <tts word='say "s&iacute;"'>s&iacute; &amp; no</tts> now)", false, "tts",
     "sí & no", "say \"sí\""},
};

INSTANTIATE_TEST_SUITE_P(RichText, RichTextViewElement, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextViewElements, AccessibleNameIsTheTextCutToTwoHundredCharacters)
{
    // 100 copies of "word " give 500 characters. The description keeps them all, while the name is
    // cut to 200. The comparison uses trimmed text because the trailing space need not survive.
    const QString words = QStringLiteral("word ").repeated(100);
    RichTextView view(QStringLiteral("<p>") + words + "</p>");
    EXPECT_EQ(view.accessibleDescription(), view.plainText());
    EXPECT_EQ(view.accessibleDescription().trimmed(), words.trimmed());
    EXPECT_EQ(view.accessibleName().size(), 200);
    EXPECT_TRUE(view.accessibleName().startsWith(QStringLiteral("word word")));
}

// ---- keyboard ----------------------------------------------------------------------------------

TEST(RichTextViewKeyboard, TabStepsThroughTheElementsAndEnterOrSpaceActivates)
{
    // The buttons before and after the view show where focus goes when Tab leaves the view at
    // either end.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* view = new RichTextView(
        QStringLiteral(R"(<p>Say <tts word="one">1</tts>, hear <mp3 src="two.mp3">2</mp3>.</p>)"), {},
        &window);
    auto* after = new QPushButton(QStringLiteral("after"), &window);
    layout->addWidget(before);
    layout->addWidget(view);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::OtherFocusReason);
    Activations activations(*view);

    // The first Tab into the view focuses element 0, not the view as a whole.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(view->focusedElement(), 0);
    // Grabbing paints the view with its focus ring; only a non-null picture is checked.
    EXPECT_FALSE(view->grab().isNull()); // draws the focus ring
    // Return activates element 0 and Space activates element 1, giving two signals in order.
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(view->focusedElement(), 1);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(activations.seen, (QStringList{QStringLiteral("tts:one"), QStringLiteral("mp3:two.mp3")}));

    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // Backtab from the next widget comes back in on the last element and then walks back to the
    // first.
    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(view->focusedElement(), 1);
    QTest::keyClick(view, Qt::Key_Backtab);
    EXPECT_EQ(view->focusedElement(), 0);
    QTest::keyClick(view, Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
    EXPECT_EQ(activations.seen.size(), 2);
}

TEST(RichTextViewKeyboard, TabbingToAnElementScrollsItIntoView)
{
    QScrollArea area;
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* top = new QPushButton(QStringLiteral("top"), content);
    layout->addWidget(top);
    // The 1500 px spacer puts the view far below the 200 px high viewport.
    layout->addSpacing(1500);
    auto* view =
        new RichTextView(QStringLiteral(R"(<p>Far below <tts word="w">here</tts></p>)"), {}, content);
    layout->addWidget(view);
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(300, 200);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    top->setFocus(Qt::OtherFocusReason);
    // The test starts from the top, so passing needs a scroll caused by the Tab.
    area.verticalScrollBar()->setValue(0);

    QTest::keyClick(top, Qt::Key_Tab);
    ASSERT_TRUE(view->hasFocus());
    // The element's rectangle is mapped into viewport coordinates to test what is actually
    // visible.
    const QRect element(view->mapTo(area.viewport(), view->customElementRect(0).topLeft()),
                        view->customElementRect(0).size());
    EXPECT_TRUE(area.viewport()->rect().contains(element));
}

TEST(RichTextViewKeyboard, TextWithoutElementsIsNotATabStop)
{
    // Text without elements is not a tab stop, but it still takes focus on a click, which is used
    // for selecting.
    RichTextView plain(QStringLiteral("<p>just text</p>"));
    EXPECT_EQ(plain.focusPolicy(), Qt::ClickFocus);
    RichTextView withElement(QStringLiteral("<p>just <tts word=\"x\">text</tts></p>"));
    EXPECT_EQ(withElement.focusPolicy(), Qt::StrongFocus);
}

// ---- resources ---------------------------------------------------------------------------------

struct ResourceCase {
    const char* name;
    const char* html;     // %1: the resource's location
    const char* location; // "fifo" for a named pipe made by the test
    QTextDocument::ResourceType type;
};
void PrintTo(const ResourceCase& row, std::ostream* out) { *out << row.name; }

class RichTextViewResources : public ::testing::TestWithParam<ResourceCase> {};

// A view that read the resource would crash (/dev/zero), block forever (a pipe nobody writes to)
// or show a file's content; the test passes only if nothing is read.
TEST_P(RichTextViewResources, AreNeverLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString location = QString::fromUtf8(GetParam().location);
    if (location == u"fifo") {
        location = folder.filePath(QStringLiteral("pipe"));
        // Opening a pipe for reading blocks until a writer appears, and this test never writes, so
        // any read would hang the test.
        ASSERT_EQ(::mkfifo(QFile::encodeName(location).constData(), 0600), 0);
    }
    const QString html = QStringLiteral("<p>before ") + QString::fromUtf8(GetParam().html).arg(location) +
                         QStringLiteral(" after</p>");
    auto view = shownView(html);
    EXPECT_FALSE(view->grab().isNull());
    EXPECT_TRUE(view->plainText().contains(QStringLiteral("before"))) << view->plainText().toStdString();
    EXPECT_TRUE(view->plainText().contains(QStringLiteral("after"))) << view->plainText().toStdString();
    // Both the raw address and its file URL form are looked up.
    for (const QUrl& url : {QUrl(location), QUrl::fromLocalFile(location)})
        EXPECT_TRUE(view->document()->resource(GetParam().type, url).isNull())
            << url.toString().toStdString();
}

// These rows cover image sources, table and cell backgrounds, CSS background images, linked style
// sheets and @import, each with a device file, a pipe, an absolute file URL or an inline data URL.
const ResourceCase kResourceCases[] = {
    {"ImageDevZero", R"(<img src="%1">)", "/dev/zero", QTextDocument::ImageResource},
    {"ImagePipe", R"(<img src="%1" width="10" height="10">)", "fifo", QTextDocument::ImageResource},
    {"ImagePasswordFile", R"(<img src="%1">)", "file:///etc/passwd", QTextDocument::ImageResource},
    {"ImageDataUrl", R"(<img src="%1">)",
     "data:image/"
     "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
     "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==",
     QTextDocument::ImageResource},
    {"TableBackgroundPipe", R"(<table background="%1"><tr><td background="%1">cell</td></tr></table>)",
     "fifo", QTextDocument::ImageResource},
    {"CssBackgroundPipe", R"html(<span style="background-image: url(%1)">styled</span>)html", "fifo",
     QTextDocument::ImageResource},
    {"StyleSheetLinkPipe", R"(<link rel="stylesheet" type="text/css" href="%1">)", "fifo",
     QTextDocument::StyleSheetResource},
    {"StyleSheetImportPipe", R"(<style>@import url("%1");</style>)", "fifo",
     QTextDocument::StyleSheetResource},
    {"StyleSheetImportPasswordFile", R"(<style>@import url("%1");</style>)", "file:///etc/passwd",
     QTextDocument::StyleSheetResource},
};

INSTANTIATE_TEST_SUITE_P(RichText, RichTextViewResources, ::testing::ValuesIn(kResourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lesson markup never reaches the document with an image in it; should one get there anyway, it
// is drawn as nothing rather than read from disk (Qt's own image handler reads the file itself).
TEST(RichTextDocumentImages, AnImageInsertedDirectlyIsNeverRead)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    RichTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before "));
    // insertImage goes around the markup path and adds image objects straight into the document.
    cursor.insertImage(pipe);
    cursor.insertImage(QStringLiteral("/dev/zero"));
    cursor.insertText(QStringLiteral(" after"));
    document.setTextWidth(300);
    QImage image(300, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    // Drawing is where an image handler would read the file.
    document.drawContents(&painter);
    // The text alone stays narrow, so the images added no width.
    EXPECT_LT(document.idealWidth(), 150);
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(pipe)).isNull());
}

// ---- pathological and malformed markup ---------------------------------------------------------

int tableNesting(const QTextFrame* frame)
{
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, tableNesting(child));
    return deepest + (qobject_cast<const QTextTable*>(frame) ? 1 : 0);
}

struct PathologicalCase {
    const char* name;
    // The markup is built at run time by nested() and repeat counts, hence a QString rather than a
    // literal.
    QString html;
    const char* word;
};
void PrintTo(const PathologicalCase& row, std::ostream* out) { *out << row.name; }

class RichTextViewPathological : public ::testing::TestWithParam<PathologicalCase> {};

// Handed to QTextDocument as they are, these take minutes to lay out or never finish. No time is
// asserted: they must build, lay out, draw, and keep their text.
TEST_P(RichTextViewPathological, BuildsAndKeepsItsText)
{
    auto view = shownView(GetParam().html);
    EXPECT_GT(view->heightForWidth(300), 0);
    EXPECT_GT(view->heightForWidth(120), 0);
    EXPECT_FALSE(view->grab().isNull());
    EXPECT_TRUE(view->plainText().contains(QString::fromUtf8(GetParam().word)));
    // The 40 nested tables given come back as at most 3 levels.
    EXPECT_LE(tableNesting(view->document()->rootFrame()), 3);
}

// For example, nested("<b>", "x", "</b>", 2) gives "<b><b>x</b></b>".
QString nested(const QString& open, const QString& middle, const QString& close, int depth)
{
    return open.repeated(depth) + middle + close.repeated(depth);
}

// The depths and the huge lengths are what make plain layout blow up. The last row keeps an
// element inside 10000 levels of inline nesting.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextViewPathological,
    ::testing::Values(
        PathologicalCase{"FortyNestedTables",
                         nested(QStringLiteral("<table border=\"1\"><tr><td>x"), QStringLiteral("core"),
                                QStringLiteral("</td><td>y</td></tr></table>"), 40),
                         "core"},
        PathologicalCase{
            "TwentyThousandNestedDivs",
            nested(QStringLiteral("<div>"), QStringLiteral("deep"), QStringLiteral("</div>"), 20000), "deep"},
        PathologicalCase{"TwentyThousandUnclosedDivs", QStringLiteral("<div>a").repeated(20000) + "last",
                         "last"},
        PathologicalCase{
            "NestedLists",
            nested(QStringLiteral("<ul><li>"), QStringLiteral("leaf"), QStringLiteral("</li></ul>"), 5000),
            "leaf"},
        PathologicalCase{"UnclosedTableCells", QStringLiteral("<table><tr><td>").repeated(3000) + "cell",
                         "cell"},
        PathologicalCase{
            "HugeCellPadding",
            QStringLiteral(
                R"(<table cellpadding="100000000" cellspacing="100000000"><tr><td>pad</td></tr></table>)"),
            "pad"},
        PathologicalCase{
            "HugeLengthsInStyles",
            QStringLiteral(R"(<style>td { padding: 100000000px }</style><table style="margin: 1e9px">)"
                           R"(<tr><td style="padding: 100000000px">styled</td></tr></table>)"),
            "styled"},
        PathologicalCase{"ElementsInsideDeepSpans",
                         nested(QStringLiteral("<span><b>"), QStringLiteral("<tts word=\"w\">inner</tts>"),
                                QStringLiteral("</b></span>"), 10000),
                         "inner"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    const char* html;
    QStringList words;
    // elements is the number of tts and mp3 elements the view must report for the row.
    int elements;
};
void PrintTo(const MalformedCase& row, std::ostream* out) { *out << row.name; }

class RichTextViewMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(RichTextViewMalformed, ShowsItsWords)
{
    auto view = shownView(QString::fromUtf8(GetParam().html));
    EXPECT_FALSE(view->grab().isNull());
    // simplified() collapses the whitespace left by element and tag boundaries, so expected
    // phrases are written with single spaces.
    const QString text = view->plainText().simplified();
    for (const QString& word : GetParam().words)
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in: " << text.toStdString();
    EXPECT_EQ(view->customElementCount(), GetParam().elements);
    for (int i = 0; i < view->customElementCount(); ++i)
        EXPECT_TRUE(view->rect().contains(view->customElementRect(i))) << i;
}

// These rows show the following. A stray "<" stays as literal text. An element nested in another
// makes one element. Tag and attribute names match in any case, even with an unquoted SRC. Empty
// tts and mp3 tags still count as elements. Unknown tags and entities keep their text.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextViewMalformed,
    ::testing::Values(
        MalformedCase{"UnclosedTags", "<p><b>bold <i>italic <u>under", {"bold italic under"}, 0},
        MalformedCase{"StrayLessThan", "a < b and c<d, 1<2 <", {"a < b and c<d, 1<2 <"}, 0},
        MalformedCase{"OnlyBrackets", "<<>><><", {"<<>><><"}, 0},
        MalformedCase{"TtsWithoutWord", "<tts>hello</tts> there", {"hello there"}, 1},
        MalformedCase{"TtsInsideMp3",
                      R"(<mp3 src="a.mp3">outer <tts word="w">inner</tts> tail</mp3> end)",
                      {"outer inner tail end"},
                      1},
        MalformedCase{"TtsInsideTts", R"(<tts word="a">x <tts word="b">y</tts> z</tts>)", {"x y", "z"}, 1},
        MalformedCase{"QuotesInsideAttribute", R"(<tts word="say "hi"">quoted</tts> end)", {"quoted end"}, 1},
        MalformedCase{"UnterminatedAttribute", R"(<p class="x>text and more)", {"text and more"}, 0},
        MalformedCase{"UnclosedTts", R"(<tts word="alone"> and the rest)", {"alone and the rest"}, 1},
        MalformedCase{"StrayClosingTags", "</tts></mp3></p></table>text", {"text"}, 0},
        MalformedCase{"UnterminatedComment", "before<!-- never closed <b>x</b>", {"before"}, 0},
        MalformedCase{"BrokenTable",
                      "<table><td>cell one<td>cell two<tr>row two",
                      {"cell one", "cell two", "row two"},
                      0},
        MalformedCase{"MixedCase", R"(<TtS WoRd="w">Word</tTs> <MP3 SRC=x>Sound</mp3>)", {"Word Sound"}, 2},
        MalformedCase{"EmptyElements", R"(<tts></tts><mp3></mp3>after)", {"after"}, 2},
        MalformedCase{"UnknownTagsAndEntities",
                      "<blink>odd</blink> &bogus; <custom a=b>tag</custom>",
                      {"odd", "bogus", "tag"},
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- geometry and options ----------------------------------------------------------------------

TEST(RichTextViewGeometry, HeightGrowsAsTheWidthShrinks)
{
    RichTextView view(QStringLiteral("<p>") + QStringLiteral("several words in a row ").repeated(12) +
                      QStringLiteral("<tts word=\"w\">spoken</tts></p>"));
    // Both the widget and its size policy must report height-for-width, or a layout would not ask
    // for the height at each width.
    EXPECT_TRUE(view.hasHeightForWidth());
    EXPECT_TRUE(view.sizePolicy().hasHeightForWidth());
    const int wide = view.heightForWidth(600);
    const int medium = view.heightForWidth(250);
    const int narrow = view.heightForWidth(100);
    EXPECT_GT(wide, 0);
    EXPECT_GT(medium, wide);
    EXPECT_GT(narrow, medium);
    // Asking again at the same width gives the same height.
    EXPECT_EQ(view.heightForWidth(250), medium);
    EXPECT_LE(view.sizeHint().width(), 400);
    // The hinted height is the height at the hinted width, and a small minimum width lets the view
    // narrow.
    EXPECT_EQ(view.sizeHint().height(), view.heightForWidth(view.sizeHint().width()));
    EXPECT_LT(view.minimumSizeHint().width(), 100);
}

TEST(RichTextViewGeometry, MaxHeightCutsTheView)
{
    const QString html = QStringLiteral("<p>") + QStringLiteral("many lines of text ").repeated(30) + "</p>";
    RichTextView uncut(html);
    EXPECT_GT(uncut.heightForWidth(150), 100);
    Options options;
    options.maxHeight = 50;
    RichTextView cut(html, options);
    // With maxHeight at 50, long text is cut to exactly 50, while short text keeps its own smaller
    // height.
    EXPECT_EQ(cut.heightForWidth(150), 50);
    EXPECT_EQ(cut.sizeHint().height(), 50);
    RichTextView shortText(QStringLiteral("short"), options);
    EXPECT_LT(shortText.heightForWidth(150), 50);
}

TEST(RichTextViewGeometry, TextWithoutMarginsIsLower)
{
    const QString html = QStringLiteral("<p>one</p><p>two</p>");
    Options tight;
    tight.paragraphMargins = false;
    // Without paragraph margins the two paragraphs stack closer, and a 32 px font makes them
    // taller.
    EXPECT_LT(RichTextView(html, tight).heightForWidth(300), RichTextView(html).heightForWidth(300));
    Options larger;
    larger.fontPixelSize = 32;
    EXPECT_GT(RichTextView(html, larger).heightForWidth(300), RichTextView(html).heightForWidth(300));
}

TEST(RichTextViewOptions, WhiteSpaceIsKeptOnlyWhenAsked)
{
    const QString html = QStringLiteral("a  b\nc<p>d   e</p>");
    // By default runs of spaces and the newline collapse to single spaces, and only the paragraph
    // gives a line break. With preserveWhiteSpace both are kept.
    EXPECT_EQ(RichTextView(html).plainText(), QStringLiteral("a b c\nd e"));
    Options options;
    options.preserveWhiteSpace = true;
    EXPECT_EQ(RichTextView(html, options).plainText(), QStringLiteral("a  b\nc\nd   e"));
}

TEST(RichTextViewOptions, ElementSizeCanDifferFromTheText)
{
    const QString html = QStringLiteral(R"(<tts word="w">same words</tts>)");
    Options small;
    small.customElementPixelSize = 10;
    Options large;
    large.customElementPixelSize = 30;
    // customElementPixelSize sizes the element's box apart from the body text. Each shownView is
    // destroyed at the end of its comparison.
    EXPECT_LT(shownView(html, small)->customElementRect(0).width(),
              shownView(html)->customElementRect(0).width());
    EXPECT_GT(shownView(html, large)->customElementRect(0).height(),
              shownView(html)->customElementRect(0).height());
}

// ---- colours -----------------------------------------------------------------------------------

int pixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
    // The area is clamped to the image, so rectangles partly outside it are never read out of
    // range. It uses the same under-60 tolerance as the placement test.
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                 std::abs(pixel.blue() - colour.blue()) <
                             60
                         ? 1
                         : 0;
        }
    }
    return count;
}

class RichTextViewTheme : public ::testing::TestWithParam<bool> {
protected:
    // Puts the light theme back so later tests start from it.
    void TearDown() override { AppTheme::apply(*qApp, false); }
};

TEST_P(RichTextViewTheme, TextTakesTheThemeColourAndElementsKeepTheirs)
{
    AppTheme::apply(*qApp, GetParam());
    auto view = shownView(
        QStringLiteral(R"(<p>Plain words <tts word="w">Spoken</tts> <mp3 src="s">Played</mp3></p>)"), {},
        400);
    // Filling the background puts the theme's background into the grab instead of transparency.
    view->setAutoFillBackground(true);
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A 1:1 grab lets element rectangles index the image directly.
    ASSERT_EQ(image.size(), view->size());
    const QRect tts = view->customElementRect(0);
    const QRect mp3 = view->customElementRect(1);
    // The plain area is everything left of the tts box, less a 2 px gap.
    const QRect plain(0, 0, tts.left() - 2, view->height());
    EXPECT_GT(pixelsNear(image, plain, AppTheme::textColor()), 10);
    EXPECT_GT(pixelsNear(image, tts, RichTextObjectHandler::colorFor(QStringLiteral("tts"))), 10);
    EXPECT_GT(pixelsNear(image, mp3, RichTextObjectHandler::colorFor(QStringLiteral("mp3"))), 10);
    // The tts colour must not leak into the plain text.
    EXPECT_EQ(pixelsNear(image, plain, RichTextObjectHandler::colorFor(QStringLiteral("tts"))), 0);

    Options red;
    // textColor overrides the theme's text colour.
    red.textColor = QColor(Qt::red);
    auto redView = shownView(QStringLiteral("<p>Plain words</p>"), red, 400);
    EXPECT_GT(pixelsNear(redView->grab().toImage(), redView->rect(), Qt::red), 10);
}

// The theme's text colour is white in the dark theme: on a yellow highlight it would vanish.
TEST(RichTextViewColours, HighlightedTextWithoutItsOwnColourIsDark)
{
    RichTextView view(QStringLiteral(R"(<p>plain <span style="background-color: yellow;">marked</span> )"
                                     R"(<span style="background-color: yellow; color: red;">red</span> )"
                                     R"(<span style="background-color: navy;">navy</span></p>)"));
    // Records each fragment's character format, keyed by its trimmed text.
    QHash<QString, QTextCharFormat> formats;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.insert(it.fragment().text().trimmed(), it.fragment().charFormat());
    }
    EXPECT_FALSE(formats.value(QStringLiteral("plain")).hasProperty(QTextFormat::ForegroundBrush));
    // Yellow highlighted text with no colour of its own gets dark grey. An explicit red is kept,
    // and text on navy gets no foreground of its own.
    EXPECT_EQ(formats.value(QStringLiteral("marked")).foreground().color(), QColor(0x21, 0x21, 0x21));
    EXPECT_EQ(formats.value(QStringLiteral("red")).foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(formats.value(QStringLiteral("navy")).hasProperty(QTextFormat::ForegroundBrush));
}

// The bool parameter is named Light or Dark in test names.
INSTANTIATE_TEST_SUITE_P(RichText, RichTextViewTheme, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

} // namespace
