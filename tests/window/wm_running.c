/* wm_running: exits 0 when a window manager runs on the display (some
 * client holds the root window's substructure redirection), 1 when none
 * does, also for one that announces itself nowhere. It reads the root
 * window's event masks rather than trying to take the redirection itself:
 * a window manager starting in that moment would be refused and quit. */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return fprintf(stderr, "wm_running: no display\n"), 2;
    XWindowAttributes a;
    const int read = XGetWindowAttributes(d, DefaultRootWindow(d), &a);
    XCloseDisplay(d);
    return read && (a.all_event_masks & SubstructureRedirectMask) ? 0 : 1;
}
