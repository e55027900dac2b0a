/* xtest_key KEYCODE...: presses and releases each physical key, given by
 * its X keycode, through XTest, whatever keyboard layout is active. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: xtest_key KEYCODE...\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xtest_key: cannot open display\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        unsigned code = (unsigned)strtoul(argv[i], NULL, 0);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XSync(d, False);
    }
    XCloseDisplay(d);
    return 0;
}
