// The main window on a real display (run it on an X server): the length of
// the celebration flash at levels 3 and 6, whose floor is its pauses alone,
// 20 x n x 10 ms; and one repaint of the whole window with every control
// painting itself, the baseline of the drop benchmark. One "name value" line per measurement, for
// scripts/bench.sh.
//
//   bench_window [--runs N]

#include <QFont>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/application.h"
#include "platform/spin_edit.h"
#include "platform/system.h"
#include "window/unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

constexpr int kRepaintsPerRun = 51;

}  // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[++i]);

    QFont::insertSubstitution("Arial", "Liberation Sans");
    kavro::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "bench_window: the window was never shown\n");
        return 2;
    }
    const auto colour = form.Color();

    for (int run = 0; run < runs; ++run) {
        for (int level : {3, 6}) {
            // The level selector's change handler sets the level, as the player's arrows do.
            form.SpinEdit1->setText(QString::number(level));
            if (form.game().Niveau() != level) {
                std::fprintf(stderr, "bench_window: the level did not change to %d\n", level);
                return 2;
            }
            QTest::qWait(50);
            const Clock::time_point t0 = Clock::now();
            form.game().Clignote_Fiche();
            std::printf("flash%d_ms %.3f\n", level, millisecondsSince(t0));
            form.setColor(colour);
            QTest::qWait(50);
        }

        std::vector<double> repaints;
        for (int k = 0; k < kRepaintsPerRun; ++k) {
            const Clock::time_point t0 = Clock::now();
            form.repaint();
            repaints.push_back(millisecondsSince(t0));
        }
        std::nth_element(repaints.begin(), repaints.begin() + kRepaintsPerRun / 2, repaints.end());
        std::printf("repaint_ms %.4f\n", repaints[kRepaintsPerRun / 2]);

        std::vector<double> ticks;
        for (int k = 0; k < kRepaintsPerRun; ++k) {
            const Clock::time_point t0 = Clock::now();
            form.Timer1Timer(form.Timer1);
            ticks.push_back(millisecondsSince(t0));
        }
        std::nth_element(ticks.begin(), ticks.begin() + kRepaintsPerRun / 2, ticks.end());
        std::printf("tick_ms %.4f\n", ticks[kRepaintsPerRun / 2]);

        // The flash's pause alone, as long as a flash of 3 disks: what the
        // system adds to each 10 ms.
        double paused = 0;
        for (int k = 0; k < 60; ++k) {
            const Clock::time_point t0 = Clock::now();
            platform::Sleep(10);
            paused += millisecondsSince(t0);
        }
        std::printf("pause10_ms %.4f\n", paused / 60);
        std::fflush(stdout);
    }
    return 0;
}
