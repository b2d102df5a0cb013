// quillpad with marks for the start-up benchmarks. It starts exactly as the host program does
// (same plugins, window and entry point) and prints to standard output:
//   "first-frame"    once the window's first frame has been painted,
//   "lessons-shown"  once the home screen's list has painted its lessons,
//   "scrolled"       with --scroll, once the list has been scrolled from top to bottom,
// each followed by a line "<mark> ui-cpu-ms <n>": the CPU time the UI thread had used by then,
// which a busy machine does not inflate as it does the wall time. Then it quits, so that the
// benchmark can time each mark from the launch and read the peak memory of the whole run.
#include "app_main.h"
#include "generated_plugin_registrant.h"
#include "main_window.h"
#include "platform/plugin_registry.h"
#include "services/localization_service.h"
#include "widgets/card_list_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {
void mark(const char* text)
{
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::printf("%s\n%s ui-cpu-ms %.1f\n", text, text, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
    std::fflush(stdout);
}

// Watches the window's paint events; a mark is printed once the event loop comes back after the
// paint, that is after the frame has been flushed.
class FrameMarks : public QObject {
public:
    FrameMarks(QWidget* window, bool scroll) : window_(window), scroll_(scroll) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_)
            return false;
        if (!firstFrame_) {
            firstFrame_ = true;
            QTimer::singleShot(0, this, [] { mark("first-frame"); });
        }
        if (!lessonsShown_) {
            auto* list = window_->findChild<CardListView*>();
            if (list && widget == list->viewport() && list->model() && list->model()->rowCount() > 0) {
                lessonsShown_ = true;
                QTimer::singleShot(0, this, [this, list] { finish(list); });
            }
        }
        return false;
    }

private:
    void finish(CardListView* list)
    {
        mark("lessons-shown");
        if (scroll_) {
            QScrollBar* bar = list->verticalScrollBar();
            for (int value = 0; value <= bar->maximum(); value += bar->singleStep()) {
                bar->setValue(value);
                list->viewport()->repaint();
            }
            mark("scrolled");
        }
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    QWidget* window_;
    bool scroll_;
    bool firstFrame_ = false;
    bool lessonsShown_ = false;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Wordwell"));
    QApplication::setApplicationName(QStringLiteral("Wordwell"));
    const bool scroll = QApplication::arguments().contains(QStringLiteral("--scroll"));

    PluginRegistry registry;
    RegisterGeneratedPlugins(registry);
    MainWindow window;
    if (runApp(registry, window).state != StartupOutcome::State::Running)
        return 1;
    FrameMarks marks(&window, scroll);
    QObject::connect(&LocalizationService::instance(), &LocalizationService::lessonsLoaded, &window,
                     [] { mark("lessons-read"); });
    window.show();
    return application.exec();
}
