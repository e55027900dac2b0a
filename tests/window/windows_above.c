/* windows_above [ID]: prints one line for each top-level window shown above
 * window ID (every one shown, without ID), top first: its id, place, class,
 * name, what it says it is (_NET_WM_WINDOW_TYPE, an edge it reserves) and
 * whether a window manager manages it or its program places it itself.
 * Shown: mapped and viewable, drawing (not input-only), more than a pixel
 * each way and at least partly on the screen.
 * With ID, it also says whether ID's shape leaves part of it open.
 * windows_above --watch ID MS: for MS milliseconds, how long windows were
 * shown above ID after each change of the desktop's windows, and which.
 * Exits 0 when none is above ID and ID is whole, 1 when some is above or ID
 * is open somewhere, 2 when ID is no top-level window. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display* d;

static int ignoreErrors(Display* display, XErrorEvent* e) {
    (void)display;
    (void)e;
    return 0;
}

static int hasProperty(Window w, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    int found = XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 0, False, AnyPropertyType, &type, &format,
                                   &count, &after, &data) == Success &&
                type != None;
    if (data) XFree(data);
    return found;
}

/* The window in w's tree the window manager marked as its client (WM_STATE). */
static Window clientOf(Window w, int depth) {
    if (hasProperty(w, "WM_STATE")) return w;
    if (depth == 0) return None;
    Window root = None, parent = None, *children = NULL, found = None;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return None;
    for (unsigned int i = 0; i < count && found == None; i++) found = clientOf(children[i], depth - 1);
    if (children) XFree(children);
    return found;
}

static void printTypes(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    printf(" type=");
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), 0, 16, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count > 0) {
        const Atom* atoms = (const Atom*)data;
        for (unsigned long i = 0; i < count; i++) {
            char* name = XGetAtomName(d, atoms[i]);
            const char* shortName = name && strncmp(name, "_NET_WM_WINDOW_TYPE_", 20) == 0 ? name + 20 : name;
            printf("%s%s", i ? "," : "", shortName ? shortName : "?");
            if (name) XFree(name);
        }
    } else {
        printf("-");
    }
    if (data) XFree(data);
}

/* Whether the window is mapped, draws, is more than a pixel each way and
 * lies at least partly on the screen. */
static int shown(Window w, XWindowAttributes* a) {
    if (!XGetWindowAttributes(d, w, a) || a->map_state != IsViewable || a->class != InputOutput || a->width <= 1 ||
        a->height <= 1)
        return 0;
    const int right = a->x + a->width + 2 * a->border_width, bottom = a->y + a->height + 2 * a->border_width;
    return right > 0 && bottom > 0 && a->x < WidthOfScreen(a->screen) && a->y < HeightOfScreen(a->screen);
}

static void describe(Window w, const XWindowAttributes* a) {
    Window client = clientOf(w, 3);
    Window about = client != None ? client : w;
    XClassHint hint = {0};
    printf("0x%lx %dx%d+%d+%d class=", (unsigned long)w, a->width, a->height, a->x, a->y);
    if (XGetClassHint(d, about, &hint)) {
        printf("%s", hint.res_class ? hint.res_class : "-");
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    } else {
        printf("-");
    }
    char* name = NULL;
    printf(" name=\"%s\"", XFetchName(d, about, &name) && name ? name : "");
    if (name) XFree(name);
    printTypes(about);
    if (hasProperty(about, "_NET_WM_STRUT_PARTIAL") || hasProperty(about, "_NET_WM_STRUT")) printf(" reserves-edge");
    printf(" %s\n", a->override_redirect ? "override-redirect" : client != None ? "managed" : "unmanaged");
}

/* Lists the windows shown above `of` (every one shown, for None), top
 * first, if `print`; returns how many, or -1 when `of` is no top-level window. */
static int listAbove(Window of, int print) {
    Window root = None, parent = None, *children = NULL;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return -1;
    unsigned int lowest = 0; /* the first window above `of` */
    if (of != None) {
        while (lowest < count && children[lowest] != of) lowest++;
        if (lowest == count) {
            if (children) XFree(children);
            return -1;
        }
        lowest++;
    }
    int listed = 0;
    for (unsigned int i = count; i-- > lowest;) {
        XWindowAttributes a;
        if (shown(children[i], &a)) {
            if (print) describe(children[i], &a);
            listed++;
        }
    }
    if (children) XFree(children);
    return listed;
}

/* Whether the shape of `w` leaves part of it open (says so if it does). */
static int isOpen(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 0;
    int rectangles = 0, ordering = 0;
    XRectangle* r = XShapeGetRectangles(d, w, ShapeBounding, &rectangles, &ordering);
    int open = !(rectangles == 1 && r[0].x <= 0 && r[0].y <= 0 && r[0].x + r[0].width >= a.width &&
                 r[0].y + r[0].height >= a.height);
    if (open) printf("0x%lx is open: its shape is %d rectangles\n", (unsigned long)w, rectangles);
    if (r) XFree(r);
    return open;
}

static long long nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* For MS milliseconds: after every change of the desktop's windows, how
 * long windows were shown above `of`, and which. */
static int watch(Window of, long long ms) {
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    long long end = nowMs() + ms, since = 0, longest = 0;
    for (long long t = nowMs(); t < end; t = nowMs()) {
        int above = listAbove(of, 0);
        if (above < 0) return fprintf(stderr, "windows_above: 0x%lx is no top-level window\n", (unsigned long)of), 2;
        if (above > 0 && !since) {
            since = t;
            printf("at %lld ms, above:\n", t);
            listAbove(of, 1);
        } else if (above == 0 && since) {
            printf("  for %lld ms\n", t - since);
            if (t - since > longest) longest = t - since;
            since = 0;
        }
        fflush(stdout);
        /* Wait for the next change, or the end. */
        struct pollfd p = {.fd = ConnectionNumber(d), .events = POLLIN};
        if (!XPending(d)) poll(&p, 1, (int)(end - t));
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
    }
    if (since) printf("  still above at the end, for %lld ms\n", nowMs() - since);
    printf("longest: %lld ms\n", since && nowMs() - since > longest ? nowMs() - since : longest);
    return 0;
}

int main(int argc, char** argv) {
    d = XOpenDisplay(NULL);
    if (!d) return fprintf(stderr, "windows_above: no display\n"), 2;
    XSetErrorHandler(ignoreErrors);
    if (argc == 4 && strcmp(argv[1], "--watch") == 0) return watch((Window)strtoul(argv[2], NULL, 0), atoll(argv[3]));
    Window of = argc > 1 ? (Window)strtoul(argv[1], NULL, 0) : None;
    /* Top first, as a user looks at them. */
    int listed = listAbove(of, 1);
    if (listed < 0) return fprintf(stderr, "windows_above: 0x%lx is no top-level window\n", (unsigned long)of), 2;
    int open = of != None && isOpen(of);
    XCloseDisplay(d);
    return listed || open ? 1 : 0;
}
