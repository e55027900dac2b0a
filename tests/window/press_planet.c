/* Presses and releases the left button on the planet as it drifts across
 * a band of the screen: watches the 128 columns from COLUMN on in the root
 * window for the planet's magenta outline and, once the outline lies whole
 * inside the band, clicks its middle. The screen shows the planet once per
 * frame, several drift steps apart, so a single column could be jumped
 * over. It presses once three looks in a row showed the planet in the
 * same place. While the airliner lies over any of the planet, it waits for
 * another frame: a press there may rightly be the airliner's. Exits 0
 * after the click, 1 if the planet did not pass within TIMEOUT seconds,
 * 2 on a wrong call. With DY, the click lands DY pixels below the middle
 * instead (beside the planet for DY of 32 or more); with "ahead" or
 * "behind", 3 pixels beside the planet's picture (its 32-pixel square,
 * scaled as the outline is), level with its middle: on its left, where
 * it drifts to and the frames after show it, or on its right, where the
 * frames before showed it. The X server is held from the second look
 * until the press, so the press lands on the frame the look saw, however
 * long this tool itself waits for a processor on a loaded machine. With
 * HOLD, it is held HOLD milliseconds longer, as a stalled server would
 * be: the program's frames sent meanwhile are drawn only after the press.
 *
 * Prints where it pressed and where it saw the outline, and whether the
 * screen changed frames close to the press: between the first of those
 * looks and the press ("the screen changed frames in the N ms before the press":
 * the frame at the press had only just come), or between the press and a
 * look once the server is let go ("... in the N ms after the press": a
 * frame the program had sent was perhaps on its way, held back by the
 * server). A program that cannot tell when its frames reach the screen
 * may rightly judge such a press by either frame. Where a client that
 * drew on the screen also reads it back (a program that learns so when
 * its frame reached the screen), it says too whether that client's read
 * after the drawing the look saw was answered before the press ("the
 * drawing program's read of the screen after that frame was answered
 * only after the press": the program could not know the frame showed).
 *
 *   press_planet COLUMN TIMEOUT [DY|ahead|behind [HOLD]]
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

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

#include "planet_finder.h"
#include "server_order.h"

typedef PixelBox Box;

static unsigned long colour(const void* image, int x, int y) {
    const XImage* i = image;
    if (i->bits_per_pixel == 32) return ((const uint32_t*)(i->data + (long)y * i->bytes_per_line))[x] & 0xffffff;
    return XGetPixel((XImage*)i, x, y) & 0xffffff;
}

/* The box around the planet's magenta outline in the image, in the image's
 * pixels; 0 when there is none, when it touches the image's edge (the
 * planet may go on beyond it), or when the airliner shows inside it (it
 * lies over the planet). Takes the image. */
static int outline(XImage* image, int width, int height, Box* box) {
    if (!image) return 0;
    const int whole = planet_outline(colour, image, width, height, box) && !airliner_in(colour, image, width, height, *box);
    XDestroyImage(image);
    return whole;
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

/* How far right of the outline's middle the press lands: 3 pixels past
 * the picture's left edge ("ahead", side -1) or its right edge ("behind",
 * side 1). */
static int across(const Box* b, int side) {
    if (side < 0) return planet_picture(*b).left - 3 - (b->left + b->right) / 2;
    if (side > 0) return planet_picture(*b).right + 3 - (b->left + b->right) / 2;
    return 0;
}

/* Where the outline shows in the area of the screen, in screen pixels;
 * 0 as outline() says. */
static int look(Display* dpy, int x, int y, int w, int h, Box* box) {
    if (!outline(XGetImage(dpy, DefaultRootWindow(dpy), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap), w, h, box))
        return 0;
    box->left += x, box->right += x, box->top += y, box->bottom += y;
    return 1;
}

static int moved(const Box* a, const Box* b) { return a->left != b->left || a->top != b->top; }

/* The area around an outline where the planet shows in the next frames
 * too, drifting left at up to 40 pixels a frame: a look there is quick
 * even on a tall screen, where reading the whole band takes tens of
 * milliseconds and the planet may move on meanwhile. */
typedef struct {
    int x, y, w, h;
} Area;
static Area around(const Box* b, int width, int height) {
    Area a;
    a.x = clamp(b->left - 200, 0, width - 1), a.y = clamp(b->top - 16, 0, height - 1);
    a.w = clamp(216 + b->right - b->left, 1, width - a.x), a.h = clamp(32 + b->bottom - b->top, 1, height - a.y);
    return a;
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) return fprintf(stderr, "usage: press_planet COLUMN TIMEOUT [DY|ahead|behind [HOLD]]\n"), 2;
    const int hold = argc == 5 ? atoi(argv[4]) : 0;
    const int column = atoi(argv[1]);
    const int side = argc < 4 ? 0 : strcmp(argv[3], "ahead") == 0 ? -1 : strcmp(argv[3], "behind") == 0 ? 1 : 0;
    const int dy = argc >= 4 && !side ? atoi(argv[3]) : 0;
    const double until = now_s() + atof(argv[2]);
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) return fprintf(stderr, "press_planet: no display\n"), 2;
    const int height = DisplayHeight(dpy, DefaultScreen(dpy));
    const int width = DisplayWidth(dpy, DefaultScreen(dpy));
    const int recorded = order_start();
    /* Wide enough that the planet, moving up to 40 pixels a frame, lies
     * whole inside it in some frame as it passes. */
    const int band = column + 128 <= width ? 128 : width - column;
    if (band <= 2) return fprintf(stderr, "press_planet: column %d is off the screen\n", column), 2;
    Box earlier = {0, -1, 0, -1}; /* the outline the looks before showed, if whole */
    int looks = 0;                 /* how many looks in a row showed it there */
    double first = 0;              /* when the first of them began */
    while (now_s() < until) {
        Box seen, now, after;
        const double begun = now_s();
        const Area near = around(&earlier, width, height);
        const int whole = looks > 0 ? look(dpy, near.x, near.y, near.w, near.h, &seen)
                                    : look(dpy, column, 0, band, height, &seen);
        /* As a user aims: at a planet that stands where it stood a moment
         * ago, in three looks in a row over 6 ms at least (quick looks
         * near it take well under a millisecond each), so that the frame
         * has been on the screen for a while when the press comes. */
        if (whole && looks > 0 && !moved(&earlier, &seen)) ++looks;
        else {
            earlier = seen;
            looks = whole;
            first = begun;
        }
        if (looks >= 3 && now_s() - first >= 0.006) {
            looks = 0;
            /* Look again around where it was, with the server held, then
             * press at once. */
            const Area a = around(&seen, width, height);
            const int x = a.x, y = a.y, w = a.w, h = a.h;
            XGrabServer(dpy);
            /* A press beside it must land on the screen, not be moved onto it. */
            const int found = look(dpy, x, y, w, h, &now);
            const int px = (now.left + now.right) / 2 + across(&now, side), py = (now.top + now.bottom) / 2 + dy;
            if (found && py < height && py >= 0 && px < width && px >= 0) {
                if (hold) usleep((useconds_t)hold * 1000);
                XTestFakeMotionEvent(dpy, -1, px, py, CurrentTime);
                XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
                XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
                Window under = None, child = None;
                int rx, ry, wx, wy;
                unsigned int mask;
                XQueryPointer(dpy, DefaultRootWindow(dpy), &under, &child, &rx, &ry, &wx, &wy, &mask);
                const double pressed = now_s();
                XUngrabServer(dpy);
                XSync(dpy, False);
                const int shown = look(dpy, x, y, w, h, &after);
                const double later = now_s();
                printf("pressed at %d,%d on window 0x%lx; the planet's outline at %d-%d,%d-%d", px, py, child, now.left,
                       now.right, now.top, now.bottom);
                if (moved(&seen, &now))
                    printf("; the screen changed frames in the %.1f ms before the press", 1000 * (pressed - first));
                else
                    printf("; the same frame from %.1f ms before the press", 1000 * (pressed - first));
                if (!shown || moved(&now, &after))
                    printf("; the screen changed frames in the %.1f ms after the press", 1000 * (later - pressed));
                else
                    printf("; the same frame in the %.1f ms after it", 1000 * (later - pressed));
                const int read_back = recorded ? order_read_back() : ORDER_UNKNOWN;
                if (read_back != ORDER_UNKNOWN)
                    printf("; the drawing program's read of the screen after that frame was answered %s the press",
                           read_back == ORDER_READ_BEFORE ? "before" : "only after");
                printf("\n");
                return 0;
            }
            XUngrabServer(dpy);
        }
        usleep(500);
    }
    return 1;
}
