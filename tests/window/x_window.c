/* x_window NAME WIDTH HEIGHT RRGGBB: maps a plain top-level window of that
 * name, size and colour at the screen's top-left corner, prints its id
 * once it is mapped, and stays until it is killed or its window closed. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: x_window NAME WIDTH HEIGHT RRGGBB\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "x_window: cannot open display\n");
        return 1;
    }
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, (unsigned)atoi(argv[2]), (unsigned)atoi(argv[3]), 0, 0,
                                   strtoul(argv[4], NULL, 16));
    XStoreName(d, w, argv[1]);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &deleteWindow, 1);
    XSelectInput(d, w, StructureNotifyMask);
    XMapWindow(d, w);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify) {
            printf("%lu\n", (unsigned long)w);
            fflush(stdout);
        }
        if (e.type == ClientMessage && (Atom)e.xclient.data.l[0] == deleteWindow) break;
    }
    XCloseDisplay(d);
    return 0;
}
