/* Presses and releases the left button on the planet as it drifts across
 * one column of the screen: watches column COLUMN of the root window for
 * the planet's magenta outline and clicks just inside it, once. Exits 0
 * after the click, 1 if the planet did not pass within TIMEOUT seconds.
 *
 *   press_planet COLUMN TIMEOUT
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 3) return fprintf(stderr, "usage: press_planet COLUMN TIMEOUT\n"), 2;
    const int column = atoi(argv[1]);
    const double until = now_s() + atof(argv[2]);
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) return fprintf(stderr, "press_planet: no display\n"), 2;
    const Window root = DefaultRootWindow(dpy);
    const int height = DisplayHeight(dpy, DefaultScreen(dpy));
    while (now_s() < until) {
        XImage* strip = XGetImage(dpy, root, column, 0, 1, height, AllPlanes, ZPixmap);
        int top = -1, bottom = -1;
        for (int y = 0; strip && y < height; ++y) {
            if ((XGetPixel(strip, 0, y) & 0xffffff) != 0xff00ff) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        if (strip) XDestroyImage(strip);
        if (top >= 0) {
            /* The planet moves 10 pixels left per tick: aim a little left of
             * the column so that the point is still on it a tick later. */
            XTestFakeMotionEvent(dpy, -1, column - 4, (top + bottom) / 2, CurrentTime);
            XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
            XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
            XSync(dpy, False);
            return 0;
        }
        usleep(500);
    }
    return 1;
}
