/* A pointer for window tests on a wlroots compositor (sway), which takes
 * no input from X: one virtual pointer device, made through the compositor's
 * virtual-pointer protocol, driven by lines on stdin:
 *
 *   move X Y     the pointer to X, Y of the output layout
 *   press        the left button down
 *   release      the left button up
 *   click        press and release
 *
 * Usage: wl_pointer LAYOUT_WIDTH LAYOUT_HEIGHT. Each line is answered by
 * "ok" on stdout once the compositor has taken it, so a test knows that
 * whatever it sends next comes after. The device lives as long as the
 * program, so that clients see one pointer for the whole test.
 *
 * The protocol's two interfaces are declared here by hand (wire names,
 * request order and signatures; virtual_pointer.h), so that no protocol
 * file is needed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "virtual_pointer.h"

static struct wl_proxy *manager;
static struct wl_seat *seat;

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, manager_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &manager_interface, 1);
    else if (strcmp(interface, "wl_seat") == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static void button(struct wl_proxy *pointer, uint32_t state) {
    wl_proxy_marshal(pointer, BUTTON, now_ms(), BTN_LEFT, state);
    wl_proxy_marshal(pointer, FRAME);
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: wl_pointer LAYOUT_WIDTH LAYOUT_HEIGHT\n");
        return 2;
    }
    uint32_t width = (uint32_t)atoi(argv[1]), height = (uint32_t)atoi(argv[2]);
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wl_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!manager) {
        fprintf(stderr, "wl_pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    struct wl_proxy *pointer =
        wl_proxy_marshal_constructor(manager, 0, &virtual_pointer_interface, seat, NULL);
    wl_display_roundtrip(display);

    char line[128];
    setvbuf(stdout, NULL, _IOLBF, 0);
    while (fgets(line, sizeof line, stdin)) {
        unsigned x, y;
        if (sscanf(line, "move %u %u", &x, &y) == 2) {
            wl_proxy_marshal(pointer, MOTION_ABSOLUTE, now_ms(), x, y, width, height);
            wl_proxy_marshal(pointer, FRAME);
        } else if (strncmp(line, "press", 5) == 0) {
            button(pointer, WL_POINTER_BUTTON_STATE_PRESSED);
        } else if (strncmp(line, "release", 7) == 0) {
            button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (strncmp(line, "click", 5) == 0) {
            button(pointer, WL_POINTER_BUTTON_STATE_PRESSED);
            button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            fprintf(stderr, "wl_pointer: not understood: %s", line);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "wl_pointer: the compositor went away\n");
            return 1;
        }
        puts("ok");
    }
    wl_proxy_marshal(pointer, DESTROY);
    wl_proxy_destroy(pointer);
    wl_display_disconnect(display);
    return 0;
}
