// Runs the program's start-up with a chosen window factory, for tst_startup:
//   startupprobe fail   - creating the windows fails; prints what the error box said
//   startupprobe close  - the real windows; "Konec" is chosen once the game window is up
#include "errorbox.h"
#include "program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

void reportErrorBoxWhenShown()
{
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return reportErrorBoxWhenShown();
        int visibleWindows = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            visibleWindows += window->isVisible() && window != box;
        std::printf("title=%s\nicon=%d\ntext=%s\nother windows=%d\n", qUtf8Printable(box->windowTitle()),
                    int(box->icon()), qUtf8Printable(box->text()), visibleWindows);
        std::fflush(stdout);
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "fail") {
        return nulajka::runProgram(argc, argv, []() -> std::unique_ptr<TForm1> {
            reportErrorBoxWhenShown();
            throw nulajka::Error(QStringLiteral("Okno nápovědy nelze vytvořit"));
        });
    }
    return nulajka::runProgram(argc, argv, [] {
        auto form = nulajka::createGameWindows();
        QTimer::singleShot(100, form.get(), [window = form.get()] {
            std::printf("shown=%d\n", int(window->isVisible()));
            std::fflush(stdout);
            window->Konec1->trigger();
        });
        return form;
    });
}
