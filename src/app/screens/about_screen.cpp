/*
 * Builds a fixed page of two cards inside a scroll area, below an app bar whose back button pops
 * the navigator. The first card shows the product name, version, build date and the credit and
 * rights lines from BuildSettings. The second shows a description ending in the contact address,
 * plus a flat button that calls openWebsite. Each label gets an object name and text the mouse can
 * select.
 */
#include "screens/about_screen.h"

#include "build_settings.h"
#include "platform/plugin_registry.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Adds a word-wrapped, mouse-selectable label whose style sheet is built from size and weight;
// size 24 with bold gives "font-size: 24px; font-weight: bold;". The label is reparented to the
// widget that owns the layout.
QLabel* addText(QVBoxLayout* layout, const QString& text, int size, bool bold, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("font-size: %1px;%2").arg(size).arg(bold ? QStringLiteral(" font-weight: bold;") : QString()));
    layout->addWidget(label);
    return label;
}

// Returns a frame tagged with the dynamic property card and passes its padded, top-aligned layout
// back through inner, which the caller then fills.
QFrame* makeCard(QVBoxLayout*& inner)
{
    auto* card = new QFrame;
    card->setProperty("card", true);
    inner = new QVBoxLayout(card);
    inner->setContentsMargins(16, 16, 16, 16);
    inner->setSpacing(0);
    inner->setAlignment(Qt::AlignTop);
    return card;
}
}  // namespace

AboutScreen::AboutScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("aboutScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(QStringLiteral("About"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        // When no navigator is found, the back button does nothing.
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    pageLayout->setSpacing(16);
    // Top alignment keeps the cards at their natural height instead of spreading them when the
    // page is taller than its contents.
    pageLayout->setAlignment(Qt::AlignTop);

    QVBoxLayout* first = nullptr;
    pageLayout->addWidget(makeCard(first));
    addText(first, QStringLiteral("Wordwell"), 24, true, QStringLiteral("productName"));
    first->addSpacing(16);
    addText(first, QStringLiteral("Version: 1.2.2+26"), 16, false, QStringLiteral("version"));
    first->addSpacing(8);
    addText(first, QStringLiteral("Build Date: 2025-11-15 17:07:41"), 16, false, QStringLiteral("buildDate"));
    first->addSpacing(8);
    addText(first, QString::fromUtf8(BuildSettings::kCreditLine), 16, false, QStringLiteral("creditLine"));
    first->addSpacing(8);
    addText(first, QString::fromUtf8(BuildSettings::kRightsNotice), 16, false, QStringLiteral("rightsNotice"));

    QVBoxLayout* second = nullptr;
    pageLayout->addWidget(makeCard(second));
    addText(second, QStringLiteral("About the App"), 18, true, QStringLiteral("aboutHeading"));
    second->addSpacing(8);
    addText(second,
            QStringLiteral("Wordwell – a free educational app for learning languages through reading, quizzes, "
                           "mini-stories, and more. Design your own lessons or share them via the editor. "
                           "Available on iOS, Windows, macOS, and Android.\n\nBug reports: ")
                + QString::fromUtf8(BuildSettings::kContactEmail),
            16, false, QStringLiteral("description"));
    second->addSpacing(8);
    auto* website = new QPushButton(QStringLiteral("Wordwell Web"));
    website->setObjectName(QStringLiteral("websiteButton"));
    website->setProperty("flat", true);
    website->setCursor(Qt::PointingHandCursor);
    connect(website, &QPushButton::clicked, this, &AboutScreen::openWebsite);
    second->addWidget(website, 0, Qt::AlignLeft);

    auto* scroll = new QScrollArea(this);
    // Resizable, so the page takes the viewport's width and the word-wrapped texts wrap to it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);
}

bool AboutScreen::openWebsite()
{
    const QString address = QString::fromUtf8(BuildSettings::kWebsiteUrl);
    // active() throws std::logic_error when no registry is set, so this needs the start-up
    // sequence (or a test) to have set one.
    if (PluginRegistry::active().urlLauncher().launch(QUrl(address)))
        return true;
    qWarning().noquote() << "Could not launch" << address;
    return false;
}
