// Starts a program on the X display and measures it from outside, with no
// hook inside the program:
// - first_frame_ms: from just before the program is started to the first
//   time its first mapped top-level window is drawn on the X server, as the
//   server's Damage extension reports it (the window has no background of
//   its own, so the first damage is the program's first frame);
// - rss_kb: its resident memory (VmRSS), --settle milliseconds after that
//   frame;
// - with --idle S: over S seconds with no input, from --idle-after
//   milliseconds after the first frame on (once the first timer ticks of a
//   program have come and gone), its CPU time in
//   milliseconds per second and its wake-ups per second, summed over all its
//   threads (CPU time from /proc/<pid>/task/*/schedstat, wake-ups as the
//   voluntary and involuntary context switches of
//   /proc/<pid>/task/*/status); --threads adds one line per thread.
// Then the program is ended (SIGTERM). Output: one "name value" line per
// figure, for scripts/bench.sh.
//
//   bench_launch [--settle MS] [--idle S] [--idle-after MS] [--threads] [--timeout S]
//                -- program [args...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "bench_launch: %s\n", message.c_str());
    std::exit(2);
}

// Windows may go away between an event and our request about them.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

long windowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && items == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long statusField(const std::string& status, const std::string& name) {
    const std::string key = name + ":";
    const auto at = status.find(key);
    if (at == std::string::npos) return -1;
    return std::strtol(status.c_str() + at + key.size(), nullptr, 10);
}

struct ThreadSample {
    std::string name;
    unsigned long long cpuNs = 0;
    long switches = 0;
};

// Per thread id.
std::map<long, ThreadSample> sampleThreads(pid_t pid) {
    std::map<long, ThreadSample> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string task = dir + "/" + e->d_name;
        ThreadSample s;
        s.cpuNs = std::strtoull(readFile(task + "/schedstat").c_str(), nullptr, 10);
        const std::string status = readFile(task + "/status");
        s.switches = statusField(status, "voluntary_ctxt_switches") +
                     statusField(status, "nonvoluntary_ctxt_switches");
        s.name = readFile(task + "/comm");
        if (!s.name.empty() && s.name.back() == '\n') s.name.pop_back();
        out[std::strtol(e->d_name, nullptr, 10)] = s;
    }
    closedir(d);
    return out;
}

void endProgram(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    int settleMs = 1000;
    int idleAfterMs = 2500;
    double idleSeconds = 0;
    double timeoutSeconds = 30;
    bool perThread = false;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--settle" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (a == "--idle-after" && i + 1 < argc)
            idleAfterMs = std::atoi(argv[++i]);
        else if (a == "--idle" && i + 1 < argc)
            idleSeconds = std::atof(argv[++i]);
        else if (a == "--timeout" && i + 1 < argc)
            timeoutSeconds = std::atof(argv[++i]);
        else if (a == "--threads")
            perThread = true;
        else
            fail("unknown option " + a);
    }
    if (i >= argc) fail("no program given");

    Display* display = XOpenDisplay(nullptr);
    if (!display) fail("cannot open the display");
    XSetErrorHandler(ignoreXErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no Damage extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        execvp(argv[i], argv + i);
        std::perror(argv[i]);
        _exit(127);
    }

    // Damage is watched from each top-level window's creation on, so that
    // no drawing can come before the watch.
    std::set<Window> mapped;
    double firstFrameMs = -1;
    const int fd = ConnectionNumber(display);
    while (firstFrameMs < 0) {
        if (millisecondsSince(start) > timeoutSeconds * 1000) {
            endProgram(pid);
            fail("no frame within the time limit");
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) fail("the program ended before its first frame");
        if (XPending(display) == 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            if (!event.xcreatewindow.override_redirect)
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && event.xmap.event == root) {
            if (!event.xmap.override_redirect && windowPid(display, event.xmap.window) == pid)
                mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (mapped.count(damage.drawable)) firstFrameMs = millisecondsSince(start);
            XDamageSubtract(display, damage.damage, None, None);
        }
    }
    std::printf("first_frame_ms %.3f\n", firstFrameMs);
    std::fflush(stdout);

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = statusField(readFile("/proc/" + std::to_string(pid) + "/status"), "VmRSS");
    std::printf("rss_kb %ld\n", rss);
    std::fflush(stdout);

    if (idleSeconds > 0) {
        if (idleAfterMs > settleMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(idleAfterMs - settleMs));
        const auto before = sampleThreads(pid);
        const Clock::time_point t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const auto after = sampleThreads(pid);
        const double seconds = millisecondsSince(t0) / 1000;
        double cpuNs = 0, switches = 0;
        for (const auto& [tid, s] : after) {
            const auto b = before.find(tid);
            const double ns = double(s.cpuNs) - (b != before.end() ? double(b->second.cpuNs) : 0);
            const double sw = double(s.switches) - (b != before.end() ? b->second.switches : 0);
            cpuNs += ns;
            switches += sw;
            if (perThread)
                std::printf("thread %ld %s: %.3f ms/s, %.2f wake-ups/s\n", tid, s.name.c_str(),
                            ns / 1e6 / seconds, sw / seconds);
        }
        std::printf("idle_cpu_ms_per_s %.4f\n", cpuNs / 1e6 / seconds);
        std::printf("idle_wakeups_per_s %.3f\n", switches / seconds);
    }
    endProgram(pid);
    XCloseDisplay(display);
    return 0;
}
