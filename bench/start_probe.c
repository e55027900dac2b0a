/* Starts a program and times it to its first window on the X server:
 * process start to the window mapped, and to the window painted (damage
 * covering its whole area since it was mapped); then ends it and reads its
 * peak memory. Prints "<ms mapped> <ms painted> <peak KB>".
 *
 *   start_probe PROGRAM [ARGS...]
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* A window may be gone before it is watched: that is no failure. */
static int ignore_error(Display* dpy, XErrorEvent* e) {
    (void)dpy, (void)e;
    return 0;
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) return fprintf(stderr, "usage: start_probe PROGRAM [ARGS...]\n"), 2;
    Display* dpy = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!dpy || !XDamageQueryExtension(dpy, &damage_event, &damage_error))
        return fprintf(stderr, "start_probe: no display with DAMAGE\n"), 1;
    Window root = DefaultRootWindow(dpy);
    XSetErrorHandler(ignore_error);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    Window mapped = 0;
    double mapped_at = -1, painted_at = -1;
    long long area = 0, want = 0;
    while (painted_at < 0 && now_ms() - start < 20000) {
        if (!XPending(dpy)) {
            struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
            /* Watch every new top-level window before it can be drawn (not
             * the input-only ones, such as a session bus's address holder). */
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, e.xcreatewindow.window, &a) && a.class == InputOutput)
                XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (e.type == MapNotify && !mapped && !e.xmap.override_redirect) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy, e.xmap.window, &a) || a.class != InputOutput) continue;
            mapped = e.xmap.window;
            mapped_at = now_ms() - start;
            want = (long long)a.width * a.height;
        } else if (e.type == damage_event + XDamageNotify) {
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
            if (d->drawable != mapped) continue;
            area += (long long)d->area.width * d->area.height;
            if (area >= want) painted_at = now_ms() - start;
        }
    }
    /* Let start-up finish before reading the peak. */
    usleep(300000);
    kill(child, SIGTERM);
    int status;
    struct rusage usage;
    wait4(child, &status, 0, &usage);
    if (painted_at < 0) return fprintf(stderr, "start_probe: %s painted no window\n", argv[1]), 1;
    printf("%.1f %.1f %ld\n", mapped_at, painted_at, usage.ru_maxrss);
    return 0;
}
