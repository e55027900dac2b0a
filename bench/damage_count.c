/* Counts what is drawn into one X window, with the DAMAGE extension: after
 * SETTLE seconds, for SECONDS, the pixels of every damaged rectangle and the
 * number of rectangles, and how many of them covered the whole window.
 * Prints "<pixels per second> <rectangles per second> <whole-window rectangles>".
 *
 *   damage_count WINDOW SETTLE SECONDS
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 4) return fprintf(stderr, "usage: damage_count WINDOW SETTLE SECONDS\n"), 2;
    const Window window = strtoul(argv[1], NULL, 0);
    const double settle = atof(argv[2]), seconds = atof(argv[3]);
    Display* dpy = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!dpy || !XDamageQueryExtension(dpy, &damage_event, &damage_error))
        return fprintf(stderr, "damage_count: no display with DAMAGE\n"), 1;
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, window, &a)) return fprintf(stderr, "damage_count: no window %s\n", argv[1]), 1;
    XDamageCreate(dpy, window, XDamageReportRawRectangles);
    XSync(dpy, False);

    const double begin = now_s() + settle, end = begin + seconds;
    double pixels = 0, rectangles = 0;
    long whole = 0;
    for (double t = now_s(); t < end; t = now_s()) {
        if (!XPending(dpy)) {
            struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, 20);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type != damage_event + XDamageNotify || t < begin) continue;
        const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
        pixels += (double)d->area.width * d->area.height;
        rectangles += 1;
        if (d->area.width >= a.width && d->area.height >= a.height) ++whole;
    }
    printf("%.0f %.1f %ld\n", pixels / seconds, rectangles / seconds, whole);
    return 0;
}
