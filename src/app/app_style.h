#pragma once

#include <QProxyStyle>

// The application's style: Fusion, with one rule the style sheet cannot express. A scroll area
// is a Tab stop only when it has an accessible name: by default Qt lets Tab land on the bare
// scroll area of every page, where a screen reader has nothing to announce. Keyboard users still
// scroll by moving through the controls inside, which the scroll area keeps in view.
class AppStyle : public QProxyStyle {
    Q_OBJECT

public:
    AppStyle();

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};
