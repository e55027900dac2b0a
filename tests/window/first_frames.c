/* Watches the whole screen, as fast as the server hands it out, until the
 * lock window covers most of it (black), and checks the first COUNT
 * pictures of the screen from then on: each must show the planet (its
 * magenta outline) and the airliner (white), or with "any" at least one
 * of them (a drifting planet may show only a strip at an edge). Only the
 * pictures taken within the lock's first two frames (34 ms) are judged:
 * a loaded machine hands pictures of the screen out slowly, and later
 * ones may rightly show the planet drifting off an edge. Prints what each
 * showed. Exits 0 if all did, 1 if one did not or the lock
 * never came within TIMEOUT seconds.
 *
 *   first_frames COUNT TIMEOUT both|any
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: first_frames COUNT TIMEOUT both|any\n");
        return 2;
    }
    const int both = argv[3][0] == 'b';
    int count = atoi(argv[1]);
    const double deadline = now_ms() + atof(argv[2]) * 1e3;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    const Window root = DefaultRootWindow(d);
    const int width = DisplayWidth(d, DefaultScreen(d)), height = DisplayHeight(d, DefaultScreen(d));
    double lockSeen = -1;
    int failed = 0, judged = 0;
    while (count > 0 && now_ms() < deadline) {
        XImage* image = XGetImage(d, root, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
        if (!image) continue;
        long black = 0, magenta = 0, white = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y) & 0xffffff;
                black += p == 0;
                magenta += p == 0xff00ff;
                white += p == 0xffffff;
            }
        XDestroyImage(image);
        if (black * 2 < (long)width * height) continue;
        if (lockSeen < 0) lockSeen = now_ms();
        if (judged > 0 && now_ms() - lockSeen > 34) break;
        printf("%.1f ms after the lock first showed: %ld planet, %ld airliner pixels\n", now_ms() - lockSeen, magenta,
               white);
        if (both ? magenta == 0 || white == 0 : magenta == 0 && white == 0) failed = 1;
        --count;
        ++judged;
    }
    XCloseDisplay(d);
    return failed || judged == 0;
}
