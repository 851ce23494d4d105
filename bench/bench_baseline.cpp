// The baseline of the start-up and memory benchmarks: the least Qt Widgets
// program with a window like the game's, a fixed 528 x 314 window with five
// push buttons where the game has its own, and nothing else: no pictures, no
// timer, no help engine, no hints. The game is compared with it in the same
// run (scripts/bench.sh). With --tick it also runs a timer that fires once a
// second and does nothing: the floor of the game's idling, whose emblem
// ticks once a second.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Base de comparaison"));
    window.setFixedSize(528, 314);
    struct Place {
        const char* caption;
        int left;
    };
    for (const Place& b : {Place{"&Jouer", 3}, Place{"A&bandonner", 111}, Place{"&Aide", 220},
                           Place{"&Solution", 328}, Place{"&Fermer", 436}}) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), &window);
        button->setGeometry(b.left, 280, 89, 29);
    }
    window.show();
    QTimer tick;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0) {
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start(1000);
    }
    return app.exec();
}
