/* Watches a rectangle of a window about once a millisecond and prints the
 * time (milliseconds on the monotonic clock) of each moment pure red
 * (255, 0, 0) appears there after at least QUIET milliseconds without it,
 * one a line, until COUNT were seen. Exits 0 then, 1 after TIMEOUT seconds.
 *
 *   red_appearances WINDOW LEFT TOP WIDTH HEIGHT QUIET COUNT TIMEOUT
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int has_red(XImage* image, int width, int height) {
    for (int y = 0; image && y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((XGetPixel(image, x, y) & 0xffffff) == 0xff0000) return 1;
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 9) {
        fprintf(stderr, "usage: red_appearances WINDOW LEFT TOP WIDTH HEIGHT QUIET COUNT TIMEOUT\n");
        return 2;
    }
    const Window window = strtoul(argv[1], NULL, 0);
    const int left = atoi(argv[2]), top = atoi(argv[3]), width = atoi(argv[4]), height = atoi(argv[5]);
    const double quiet = atof(argv[6]), deadline = now_ms() + atof(argv[8]) * 1e3;
    int count = atoi(argv[7]);
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    double lastRed = now_ms();
    while (count > 0 && now_ms() < deadline) {
        const double t = now_ms();
        XImage* image = XGetImage(d, window, left, top, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
        if (has_red(image, width, height)) {
            if (t - lastRed >= quiet) {
                printf("%.1f\n", t);
                fflush(stdout);
                --count;
            }
            lastRed = t;
        }
        if (image) XDestroyImage(image);
        usleep(1000);
    }
    XCloseDisplay(d);
    return count > 0;
}
