/* The floor of what the lock can cost on X11: a plain Xlib program with a
 * black window over the whole screen that wakes once per 60 Hz frame,
 * catches up the drift's 5 ms and 25 ms ticks, erases two 32 x 32 pictures'
 * old places and copies them from server-side pixmaps to their new ones.
 * Runs for SECONDS, then prints the ticks it counted per second:
 *   <5 ms ticks/s> <25 ms ticks/s>
 *
 *   xlib_floor SECONDS
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static Pixmap picture(Display* d, Window w, int depth, unsigned long colour) {
    Pixmap p = XCreatePixmap(d, w, 32, 32, depth);
    GC gc = XCreateGC(d, p, 0, NULL);
    XSetForeground(d, gc, 0);
    XFillRectangle(d, p, gc, 0, 0, 32, 32);
    XSetForeground(d, gc, colour);
    XFillArc(d, p, gc, 2, 2, 28, 28, 0, 360 * 64);
    XFreeGC(d, gc);
    return p;
}

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? atof(argv[1]) : 10.0;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    const int s = DefaultScreen(d);
    const int width = DisplayWidth(d, s), height = DisplayHeight(d, s);
    XSetWindowAttributes a = {0};
    a.background_pixel = BlackPixel(d, s);
    a.override_redirect = True;
    Window w = XCreateWindow(d, RootWindow(d, s), 0, 0, width, height, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWBackPixel | CWOverrideRedirect, &a);
    XStoreName(d, w, "xlib-floor");
    XSelectInput(d, w, ExposureMask);
    XMapWindow(d, w);
    const int depth = DefaultDepth(d, s);
    Pixmap airliner = picture(d, w, depth, 0xffffff), planet = picture(d, w, depth, 0x3040ff);
    XGCValues values = {0};
    values.graphics_exposures = False; /* no NoExpose event, and no wake-up, per copy */
    GC gc = XCreateGC(d, w, GCGraphicsExposures, &values);

    const long long frame = 1000000000LL / 60, start = nowNs(), end = start + (long long)(seconds * 1e9);
    long long nextFast = start + 5000000, nextSlow = start + 25000000, nextFrame = (start / frame + 1) * frame;
    long fast = 0, slow = 0;
    int x1 = 0, y1 = 0, x2 = width, y2 = height, shown1x = -1, shown1y = 0, shown2x = -1, shown2y = 0;
    struct pollfd fd = {ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        long long now = nowNs();
        if (now >= end) break;
        if (now < nextFrame) {
            const int wait = (int)((nextFrame - now + 999999) / 1000000);
            poll(&fd, 1, wait);
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
            }
            continue;
        }
        for (; nextFast <= now; nextFast += 5000000, ++fast) {
            x1 = (x1 + 13) % width;
            x2 = x2 <= 0 ? width : x2 - 10;
        }
        for (; nextSlow <= now; nextSlow += 25000000, ++slow) {
            y1 = (y1 + 10) % height;
            y2 = y2 <= -7 ? height : y2 - 2;
        }
        if (shown1x >= 0) XClearArea(d, w, shown1x, shown1y, 32, 32, False);
        if (shown2x >= 0) XClearArea(d, w, shown2x, shown2y, 32, 32, False);
        XCopyArea(d, airliner, w, gc, 0, 0, 32, 32, x1, y1);
        XCopyArea(d, planet, w, gc, 0, 0, 32, 32, x2, y2);
        shown1x = x1, shown1y = y1, shown2x = x2, shown2y = y2;
        XFlush(d);
        nextFrame = (now / frame + 1) * frame;
    }
    printf("%.3f %.3f\n", fast / seconds, slow / seconds);
    XCloseDisplay(d);
    return 0;
}
