/* Presses once where the screen shows the planet, as a user aims: looks at
 * the screen, finds the planet's picture, looks again closely around it
 * and presses and releases the left button at once, then looks a third
 * time to tell which frame the screen showed at the press. WHERE is the
 * middle of the picture ("centre"), or a point 3 pixels beside its box,
 * level with its middle, on its left ("left", ahead of it as it drifts)
 * or right ("right"). While the airliner lies over the planet's picture
 * or near the point, it waits for another frame: a press there may
 * rightly be the airliner's. Prints where it pressed and what the looks
 * showed. Exits
 *   0  after a press on a frame shown before and after it,
 *   3  after a press while the screen changed frames (the planet moved
 *      between the looks before and after it: the press may have met
 *      either frame),
 *   4  after a press on the planet's frame over which the airliner came
 *      (the third look shows it at the point),
 *   1  when the planet did not show whole and clear within TIMEOUT
 *      seconds, 2 on a wrong call.
 *
 *   press_seen WHERE TIMEOUT
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "planet_finder.h"

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static unsigned long pixel_of(const void* image, int x, int y) {
    XImage* i = (XImage*)image;
    if (i->bits_per_pixel == 32) return ((const uint32_t*)(i->data + (long)y * i->bytes_per_line))[x] & 0xffffff;
    return XGetPixel(i, x, y) & 0xffffff;
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

/* A look at part of the screen: the planet's outline in it, in screen
 * pixels; 0 when it does not show whole there. With `airliner`, whether
 * the airliner shows within `near` of the picture's box and of `point`. */
typedef struct {
    int x, y, width, height;
} Area;

static int look(Display* d, Area a, PixelBox* outline, const int point[2], int near, int* airliner) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), a.x, a.y, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    PixelBox box;
    const int whole = planet_outline(pixel_of, image, a.width, a.height, &box);
    if (whole && airliner) {
        PixelBox picture = planet_picture(box);
        picture.left -= near, picture.right += near, picture.top -= near, picture.bottom += near;
        *airliner = airliner_in(pixel_of, image, a.width, a.height, picture);
        if (point) {
            const PixelBox around = {point[0] - a.x - near, point[0] - a.x + near, point[1] - a.y - near,
                                     point[1] - a.y + near};
            *airliner = *airliner || airliner_in(pixel_of, image, a.width, a.height, around);
        }
    }
    XDestroyImage(image);
    *outline = (PixelBox){box.left + a.x, box.right + a.x, box.top + a.y, box.bottom + a.y};
    return whole;
}

int main(int argc, char** argv) {
    if (argc != 3 || (strcmp(argv[1], "centre") && strcmp(argv[1], "left") && strcmp(argv[1], "right")))
        return fprintf(stderr, "usage: press_seen centre|left|right TIMEOUT\n"), 2;
    const char* where = argv[1];
    const double until = now_s() + atof(argv[2]);
    Display* d = XOpenDisplay(NULL);
    if (!d) return fprintf(stderr, "press_seen: no display\n"), 2;
    const int width = DisplayWidth(d, DefaultScreen(d)), height = DisplayHeight(d, DefaultScreen(d));
    const Area screen = {0, 0, width, height};
    while (now_s() < until) {
        PixelBox seen, now, after;
        int airliner = 0;
        if (!look(d, screen, &seen, NULL, 0, NULL)) {
            usleep(2000);
            continue;
        }
        /* Reading the whole screen takes a while, and the planet may have
         * drifted on since (leftwards, tens of pixels a frame): look again
         * around it, closely, then press at once. */
        const int span = seen.right - seen.left + 1;
        const int x = clamp(seen.left - 4 * span, 0, width - 1), y = clamp(seen.top - span, 0, height - 1);
        const Area close = {x, y, clamp(6 * span, 1, width - x), clamp(3 * span, 1, height - y)};
        if (!look(d, close, &now, NULL, span / 6, &airliner) || airliner) {
            usleep(2000);
            continue;
        }
        const PixelBox picture = planet_picture(now);
        const int middle = (picture.top + picture.bottom + 1) / 2;
        const int point[2] = {!strcmp(where, "centre") ? (picture.left + picture.right + 1) / 2
                              : !strcmp(where, "left") ? picture.left - 3
                                                       : picture.right + 3,
                              middle};
        if (point[0] < 0 || point[0] >= width || point[1] < 0 || point[1] >= height) continue;
        XTestFakeMotionEvent(d, -1, point[0], point[1], CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        const int shown = look(d, close, &after, point, 1, &airliner);
        printf("pressed at %d,%d (%s); the planet's picture at %d-%d,%d-%d", point[0], point[1], where, picture.left,
               picture.right, picture.top, picture.bottom);
        if (!shown) {
            printf("; the look after the press showed the planet nowhere whole\n");
            return 3;
        }
        if (after.left != now.left || after.top != now.top) {
            printf("; the screen changed frames at the press: the planet moved %+d,%+d\n", after.left - now.left,
                   after.top - now.top);
            return 3;
        }
        if (airliner) {
            printf("; the airliner came over the point in the frame on the screen\n");
            return 4;
        }
        printf("; the same frame on the screen before and after the press\n");
        return 0;
    }
    return 1;
}
