// Start to first painted board, seen from the display server: starts PROGRAM on the X display of
// $DISPLAY, waits for its top-level window to be mapped and then for the second damage report
// that covers most of that window, and prints the milliseconds from the start to the map and to
// that damage (the board on screen). It then lets the program settle for a second (the start
// finishes some work after the board is shown) and prints its peak resident memory from
// /proc, before killing it.
//   first_paint PROGRAM [ARG ...]
// Exit status 1 when no board came within ten seconds, 2 when the display cannot tell.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The kernel's high-water mark of the process's resident memory (VmHWM), -1 when unreadable.
static long PeakResidentKilobytes(pid_t process)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)process);
    FILE* status = fopen(path, "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kilobytes = strtol(line + 6, NULL, 10);
    fclose(status);
    return kilobytes;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: first_paint PROGRAM [ARG ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_paint: no display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "first_paint: the display has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    Window window = 0;
    int width = 0, height = 0, fullDamages = 0;
    double mapped = -1, board = -1;
    const int fd = ConnectionNumber(display);
    while (board < 0 && Now() - start < 10000) {
        if (!XPending(display)) {
            pollfd wait = {fd, POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !window && event.xmap.event == root) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, event.xmap.window, &attributes);
            if (attributes.width < 200 || attributes.height < 200)
                continue;  // a tooltip or menu, not the game
            window = event.xmap.window;
            width = attributes.width;
            height = attributes.height;
            mapped = Now() - start;
        } else if (event.type == damageEvent + XDamageNotify && window) {
            const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
            if ((long)damage->area.width * damage->area.height >= 0.9 * width * height && ++fullDamages == 2)
                board = Now() - start;
        }
    }
    long peakAtBoard = -1, peakSettled = -1;
    if (board >= 0) {
        peakAtBoard = PeakResidentKilobytes(child);
        usleep(1000 * 1000);
        peakSettled = PeakResidentKilobytes(child);
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    if (board < 0) {
        fprintf(stderr, "first_paint: no board within ten seconds (mapped: %.1f ms)\n", mapped);
        return 1;
    }
    printf("mapped %.1f ms, board %.1f ms, peak memory %.1f MB at the board, %.1f MB a second later\n",
           mapped, board, peakAtBoard / 1024.0, peakSettled / 1024.0);
    return 0;
}
