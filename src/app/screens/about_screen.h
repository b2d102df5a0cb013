#pragma once

#include <QWidget>

// Product name, version, maker and a link to the website. Its texts are fixed; nothing comes
// from the lesson set.
class AboutScreen : public QWidget {
    Q_OBJECT

public:
    explicit AboutScreen(QWidget* parent = nullptr);

    // Opens the website with the URL launcher; false (with a console line) when it cannot.
    bool openWebsite();
};
