/* Prints the cursor image the X server is showing right now, as counts:
 *   size W H
 *   hotspot X Y
 *   opaque N / transparent N / partial N
 *   colour R,G,B N   (opaque pixels only, most frequent first)
 * Used by the window tests to check the cursor over a window. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <stdio.h>
#include <stdlib.h>

struct colour {
    unsigned long rgb;
    int count;
};

static int by_count(const void* a, const void* b) {
    const struct colour* x = a;
    const struct colour* y = b;
    if (x->count != y->count) return y->count - x->count;
    return x->rgb < y->rgb ? -1 : x->rgb > y->rgb;
}

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cursor_image: cannot open the display\n");
        return 2;
    }
    int event, error;
    if (!XFixesQueryExtension(display, &event, &error)) {
        fprintf(stderr, "cursor_image: no XFIXES\n");
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        fprintf(stderr, "cursor_image: no cursor image\n");
        return 2;
    }

    const int n = image->width * image->height;
    struct colour* colours = calloc(n > 0 ? n : 1, sizeof *colours);
    int distinct = 0, opaque = 0, transparent = 0, partial = 0;
    for (int i = 0; i < n; ++i) {
        /* One 32-bit premultiplied ARGB pixel in each (wider) long. */
        const unsigned long argb = image->pixels[i] & 0xffffffffUL;
        const unsigned long alpha = argb >> 24;
        if (alpha == 0) {
            ++transparent;
            continue;
        }
        if (alpha != 0xff) {
            ++partial;
            continue;
        }
        ++opaque;
        const unsigned long rgb = argb & 0xffffffUL;
        int c = 0;
        while (c < distinct && colours[c].rgb != rgb) ++c;
        if (c == distinct) colours[distinct++].rgb = rgb;
        ++colours[c].count;
    }
    qsort(colours, distinct, sizeof *colours, by_count);

    printf("size %d %d\nhotspot %d %d\n", image->width, image->height, image->xhot, image->yhot);
    printf("opaque %d\ntransparent %d\npartial %d\n", opaque, transparent, partial);
    for (int c = 0; c < distinct; ++c)
        printf("colour %lu,%lu,%lu %d\n", colours[c].rgb >> 16, (colours[c].rgb >> 8) & 0xff, colours[c].rgb & 0xff,
               colours[c].count);

    free(colours);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
