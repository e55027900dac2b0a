/* wm_running: exits 0 when a window manager runs on the display (some
 * client holds the root window's substructure redirection), 1 when none
 * does, also for one that announces itself nowhere. */
#include <X11/Xlib.h>
#include <stdio.h>

static int refused;

static int onError(Display* d, XErrorEvent* e) {
    (void)d;
    if (e->error_code == BadAccess) refused = 1;
    return 0;
}

int main(void) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return fprintf(stderr, "wm_running: no display\n"), 2;
    XSetErrorHandler(onError);
    XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask);
    XSync(d, False);
    XCloseDisplay(d);
    return refused ? 0 : 1;
}
