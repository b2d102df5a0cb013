/*
 * A card-styled header for the lesson list: app icon, title and description, an overall progress
 * bar, a progress line and the total XP. The constructor only builds empty widgets. update fills
 * all of them from LocalizationService and the totals passed in, so it has to run before the
 * header shows anything and again whenever the totals change.
 */
#include "widgets/lesson_list_header.h"

#include "app_theme.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/progress_bar_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

LessonListHeader::LessonListHeader(QWidget* parent)
    : QFrame(parent), icon_(new QLabel(this)), title_(new QLabel(this)), description_(new QLabel(this)),
      progress_(ProgressBarStyle::make(0, false, this)), progressLine_(new QLabel(this)), xpLine_(new QLabel(this))
{
    setObjectName(QStringLiteral("lessonListHeader"));
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    icon_->setObjectName(QStringLiteral("appIcon"));
    icon_->setFixedSize(40, 40);
    // Top alignment keeps the icon level with the title's first line when the texts wrap.
    top->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_->setObjectName(QStringLiteral("appTitle"));
    title_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
    title_->setWordWrap(true);
    description_->setObjectName(QStringLiteral("appDescription"));
    description_->setProperty("secondary", true);
    description_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(description_);
    top->addLayout(texts, 1);
    layout->addLayout(top);

    progress_->setObjectName(QStringLiteral("overallProgress"));
    layout->addWidget(progress_);
    auto* totals = new QHBoxLayout;
    progressLine_->setObjectName(QStringLiteral("overallProgressText"));
    xpLine_->setObjectName(QStringLiteral("totalXpText"));
    xpLine_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Stretch 1 on the progress line pushes the XP label to the right edge.
    totals->addWidget(progressLine_, 1);
    totals->addWidget(xpLine_);
    layout->addLayout(totals);
}

void LessonListHeader::update(int totalScore, int totalPossible, int totalXp)
{
    const LocalizationService& store = LocalizationService::instance();
    icon_->setPixmap(IconMapper::getPixmap(store.appIcon(), AppTheme::colors().primary, 40, devicePixelRatioF()));
    title_->setText(store.appTitle());
    description_->setText(store.appDescription());
    // Example: 45 of 60 gives 0.75. A total of 0 gives 0 and is never complete, so an empty set
    // does not show as finished.
    const double fraction = totalPossible > 0 ? static_cast<double>(totalScore) / totalPossible : 0.0;
    // Completion here means an exact match of score and total, unlike the 0.99 threshold on the
    // cards.
    ProgressBarStyle::update(progress_, fraction, totalPossible > 0 && totalScore == totalPossible);
    progressLine_->setText(QStringLiteral("%1 %2 / %3")
                               .arg(store.getString(QStringLiteral("overall_progress")))
                               .arg(totalScore)
                               .arg(totalPossible));
    // Written only while shown: a hidden label would still be read out from the accessibility tree.
    xpLine_->setText(totalXp > 0 ? QStringLiteral("XP: %1").arg(totalXp) : QString());
    xpLine_->setVisible(totalXp > 0);
}
