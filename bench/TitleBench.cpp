#include "bench/TitleBench.h"

#include "bench/Timing.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kSettle = 3s;     // start-up, the title's set-up and the first frames
constexpr auto kCpuWindow = 10s; // what the budget is stated over
constexpr int kCpuWindows = 3;   // other builds share the cores: take the median
// Of each program, alternating. A launch takes tens of milliseconds and its time swings by a
// quarter from one to the next on a shared machine; seven launches let the ratio of the
// medians wander between 1.4 and 1.8, twenty-five hold it within a few hundredths.
constexpr int kStartupLaunches = 25;
constexpr auto kStartupTimeout = 20s;

// A program started as a child, ended with the object.
class Child
{
public:
    explicit Child(const char* path, const char* option = nullptr, const char* value = nullptr)
    {
        pid_ = fork();
        if (pid_ == 0) {
            execl(path, path, option, value, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Child()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }

    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

    // User plus system time of all its threads, in seconds.
    double CpuSeconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The command name may hold spaces; the fields counted here follow its ')'.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        unsigned long long user = 0, system = 0;
        for (int index = 3; fields >> field; ++index) {
            if (index == 14)
                user = std::stoull(field);
            if (index == 15) {
                system = std::stoull(field);
                break;
            }
        }
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    double ResidentMegabytes() const
    {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stod(line.substr(6)) / 1024.0;
        return 0.0;
    }

private:
    pid_t pid_ = -1;
};

// Reads the screen of the X server the benchmark runs on, as a person would see it.
class ScreenReader
{
public:
    ScreenReader() : display_(XOpenDisplay(nullptr))
    {
        // A window can vanish between listing it and reading it, when a launched program
        // ends; Xlib's default handler would end the benchmark over that.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~ScreenReader()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool Open() const { return display_ != nullptr; }

    // The child's top-level window once it is mapped.
    std::optional<Window> WindowOf(pid_t pid)
    {
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
        if (pidAtom == None)
            return std::nullopt;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        std::optional<Window> found;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
            return std::nullopt;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &items, &after, &data) == Success &&
                data) {
                if (items == 1 &&
                    static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                    XWindowAttributes attributes;
                    if (XGetWindowAttributes(display_, children[i], &attributes) &&
                        attributes.map_state == IsViewable)
                        found = children[i];
                }
                XFree(data);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // The colour on screen at a point of the window; the server's bare background is
    // black, so anything else has been painted.
    unsigned long Pixel(Window window, int x, int y)
    {
        XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

private:
    Display* display_;
};

// Seconds from launch until every given point of the window is painted, and, when asked,
// until the point `titleAt` turns red-dominant (the sphere of the title).
struct Launch {
    double firstFrame = -1.0;
    double title = -1.0;
};

Launch TimeLaunch(ScreenReader& screen, const char* path, std::vector<std::pair<int, int>> painted,
                  std::optional<std::pair<int, int>> titleAt)
{
    Launch result;
    const auto start = Clock::now();
    Child child(path);
    std::optional<Window> window;
    while (Clock::now() - start < kStartupTimeout && child.Running()) {
        if (!window)
            window = screen.WindowOf(child.Pid());
        if (window) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (result.firstFrame < 0.0 && std::all_of(painted.begin(), painted.end(), [&](auto p) {
                    return screen.Pixel(*window, p.first, p.second) != 0;
                }))
                result.firstFrame = elapsed;
            if (result.firstFrame >= 0.0 && titleAt) {
                const unsigned long pixel = screen.Pixel(*window, titleAt->first, titleAt->second);
                const int red = static_cast<int>((pixel >> 16) & 0xFF);
                const int green = static_cast<int>((pixel >> 8) & 0xFF);
                const int blue = static_cast<int>(pixel & 0xFF);
                if (red > green + 60 && red > blue + 60)
                    result.title = elapsed;
            }
            if (result.firstFrame >= 0.0 && (!titleAt || result.title >= 0.0))
                break;
        }
        std::this_thread::sleep_for(1ms);
    }
    return result;
}

} // namespace

void RunTitleBenchmarks(FigureSink& sink)
{
    ScreenReader screen;
    if (!screen.Open()) {
        std::fprintf(stderr, "title benchmarks need an X server (run under xvfb-run)\n");
        return;
    }

    if (sink.Wants("home_cpu_share") || sink.Wants("home_rss_mb")) {
        // At 100 %, also at a pixel ratio of 2, where the screen may be too small for it.
        Child application(VELTRANO_EXECUTABLE, "--zoom", "100");
        std::this_thread::sleep_for(kSettle);
        std::vector<double> shares;
        for (int i = 0; i < kCpuWindows && application.Running(); ++i) {
            const double before = application.CpuSeconds();
            const auto from = Clock::now();
            std::this_thread::sleep_for(kCpuWindow);
            const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
            shares.push_back(100.0 * (application.CpuSeconds() - before) / seconds);
        }
        if (shares.empty()) {
            std::fprintf(stderr, "veltrano did not keep running\n");
            return;
        }
        sink.Report("home_cpu_share", Median(shares), "%");
        sink.Report("home_rss_mb", application.ResidentMegabytes(), "MB");
    }

    if (!sink.Wants("startup_ratio"))
        return;

    // Both windows are 1280 x 800; the points lie in the home screen's backdrop, below
    // the menu, and in the bare window's empty area. The title's sphere is centred on
    // its 305 x 229 viewport at the top-left of the backdrop, under the 48-high toolbar.
    const std::vector<std::pair<int, int>> points{{640, 400}, {200, 700}, {1100, 700}};
    const std::pair<int, int> sphereCentre{152, 48 + 114};
    std::vector<double> application, bare, title;
    for (int i = 0; i < kStartupLaunches; ++i) {
        const Launch withTitle = TimeLaunch(screen, VELTRANO_EXECUTABLE, points, sphereCentre);
        const Launch plain = TimeLaunch(screen, TITLE_BARE_WINDOW_EXECUTABLE, points, std::nullopt);
        if (withTitle.firstFrame < 0.0 || withTitle.title < 0.0 || plain.firstFrame < 0.0) {
            std::fprintf(stderr, "a window did not appear within the time allowed\n");
            return;
        }
        application.push_back(withTitle.firstFrame);
        title.push_back(withTitle.title);
        bare.push_back(plain.firstFrame);
    }
    sink.Report("startup_ratio", Median(application) / Median(bare), "x");
    // The two medians behind the ratio: on a loaded machine both move, and the ratio
    // alone does not say whether the application or the yardstick did.
    sink.Report("startup_first_frame_ms", 1000.0 * Median(application), "ms");
    sink.Report("startup_bare_ms", 1000.0 * Median(bare), "ms");
    sink.Report("startup_title_ms", 1000.0 * Median(title), "ms");
}
