/* Presses and releases the left button on the planet as it drifts across
 * a band of the screen: watches the 64 columns from COLUMN on in the root
 * window for the planet's magenta outline and, once the outline lies whole
 * inside the band, clicks its middle. The screen shows the planet once per
 * frame, several drift steps apart, so a single column could be jumped
 * over. Exits 0 after the click, 1 if the planet did not pass within
 * TIMEOUT seconds.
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
    const int width = DisplayWidth(dpy, DefaultScreen(dpy));
    const int band = column + 64 <= width ? 64 : width - column;
    if (band <= 2) return fprintf(stderr, "press_planet: column %d is off the screen\n", column), 2;
    while (now_s() < until) {
        XImage* strip = XGetImage(dpy, root, column, 0, band, height, AllPlanes, ZPixmap);
        int left = band, right = -1, top = -1, bottom = -1;
        for (int y = 0; strip && y < height; ++y)
            for (int x = 0; x < band; ++x) {
                if ((XGetPixel(strip, x, y) & 0xffffff) != 0xff00ff) continue;
                if (top < 0) top = y;
                bottom = y;
                if (x < left) left = x;
                if (x > right) right = x;
            }
        if (strip) XDestroyImage(strip);
        if (top >= 0 && left > 0 && right < band - 1) {
            XTestFakeMotionEvent(dpy, -1, column + (left + right) / 2, (top + bottom) / 2, CurrentTime);
            XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
            XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
            XSync(dpy, False);
            return 0;
        }
        usleep(500);
    }
    return 1;
}
