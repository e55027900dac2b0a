/* One press on the planet as a wlroots compositor (sway) presents it, made
 * the way a user makes it: captures the first output (the compositor's
 * screencopy, which hands over the very frame it presented and when) and,
 * where that frame shows the planet whole with no airliner over it, moves
 * the virtual pointer there and clicks at once:
 *
 *   centre   the middle of the planet's outline
 *   ahead    3 pixels beyond its picture's left edge, level with its middle
 *            (it drifts left: the next frame shows it there)
 *   behind   3 pixels beyond its right edge (the frame before showed it there)
 *
 * The press is stamped with the steady clock, as the compositor hands it
 * on. It counts as aimed at the captured frame only when its stamp's
 * millisecond began after that frame was presented and less than MARGIN
 * milliseconds after it (before the compositor could present the next
 * frame, a refresh later); otherwise a later frame may have been on the
 * screen, and it says so and looks again (on a loaded machine the tool
 * itself may be late). Prints "X Y" of the press and how long after the
 * frame it was made. Exits 0 after the press, 1 when no frame within
 * TIMEOUT seconds let it press in time.
 *
 *   wl_press_planet centre|ahead|behind LAYOUT_WIDTH LAYOUT_HEIGHT TIMEOUT
 */
#define _GNU_SOURCE
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "../planet_finder.h"
#include "virtual_pointer.h"

enum { MARGIN_MS = 6 };

/* zwlr_screencopy_manager_v1 and its frames, version 1, declared by hand
 * as virtual_pointer.h declares the pointer. */
static const struct wl_interface frame_interface;
static const struct wl_interface *capture_types[] = {&frame_interface, NULL, &wl_output_interface};
static const struct wl_message screencopy_requests[] = {
    {"capture_output", "nio", capture_types},
};
static const struct wl_interface screencopy_interface = {
    "zwlr_screencopy_manager_v1", 1, 1, screencopy_requests, 0, NULL,
};
static const struct wl_interface *copy_types[] = {&wl_buffer_interface};
static const struct wl_message frame_requests[] = {{"copy", "o", copy_types}, {"destroy", "", no_types}};
static const struct wl_message frame_events[] = {
    {"buffer", "uuuu", no_types}, {"flags", "u", no_types}, {"ready", "uuu", no_types}, {"failed", "", no_types},
};
static const struct wl_interface frame_interface = {
    "zwlr_screencopy_frame_v1", 1, 2, frame_requests, 4, frame_events,
};

static struct wl_proxy *pointer_manager, *screencopy;
static struct wl_seat *seat;
static struct wl_output *output;
static struct wl_shm *shm;

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, manager_interface.name) == 0)
        pointer_manager = wl_registry_bind(registry, name, &manager_interface, 1);
    else if (strcmp(interface, screencopy_interface.name) == 0)
        screencopy = wl_registry_bind(registry, name, &screencopy_interface, 1);
    else if (strcmp(interface, "wl_seat") == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, "wl_output") == 0 && !output)
        output = wl_registry_bind(registry, name, &wl_output_interface, 1);
    else if (strcmp(interface, "wl_shm") == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
}

static void global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* One capture: the buffer the compositor asked for, and the outcome. */
struct capture {
    uint32_t width, height, stride;
    void *pixels;
    struct wl_buffer *buffer;
    int done, failed;
    int64_t presented_ns;
};

static void frame_buffer(void *data, struct wl_proxy *frame, uint32_t format, uint32_t width, uint32_t height,
                         uint32_t stride) {
    struct capture *c = data;
    c->width = width, c->height = height, c->stride = stride;
    const size_t size = (size_t)stride * height;
    const int fd = memfd_create("wl_press_planet", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)size) != 0) {
        c->failed = c->done = 1;
        return;
    }
    c->pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    struct wl_shm_pool *pool = wl_shm_create_pool(shm, fd, (int32_t)size);
    c->buffer = wl_shm_pool_create_buffer(pool, 0, (int32_t)width, (int32_t)height, (int32_t)stride, format);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_proxy_marshal(frame, 0, c->buffer);
}

static void frame_flags(void *data, struct wl_proxy *frame, uint32_t flags) {
    (void)data;
    (void)frame;
    (void)flags;
}

static void frame_ready(void *data, struct wl_proxy *frame, uint32_t sec_hi, uint32_t sec_lo, uint32_t nsec) {
    (void)frame;
    struct capture *c = data;
    c->presented_ns = (int64_t)(((uint64_t)sec_hi << 32) | sec_lo) * 1000000000 + nsec;
    c->done = 1;
}

static void frame_failed(void *data, struct wl_proxy *frame) {
    (void)frame;
    struct capture *c = data;
    c->failed = c->done = 1;
}

/* The listener: the events' handlers in order, as the scanner lays it out. */
static const struct {
    void (*buffer)(void *, struct wl_proxy *, uint32_t, uint32_t, uint32_t, uint32_t);
    void (*flags)(void *, struct wl_proxy *, uint32_t);
    void (*ready)(void *, struct wl_proxy *, uint32_t, uint32_t, uint32_t);
    void (*failed)(void *, struct wl_proxy *);
} frame_listener = {frame_buffer, frame_flags, frame_ready, frame_failed};

static int64_t now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static unsigned long pixel_of(const void *image, int x, int y) {
    const struct capture *c = image;
    return ((const uint32_t *)((const char *)c->pixels + (size_t)y * c->stride))[x] & 0xffffff;
}

static void release(struct capture *c) {
    if (c->buffer) wl_buffer_destroy(c->buffer);
    if (c->pixels) munmap(c->pixels, (size_t)c->stride * c->height);
}

int main(int argc, char **argv) {
    if (argc != 5 || (strcmp(argv[1], "centre") && strcmp(argv[1], "ahead") && strcmp(argv[1], "behind"))) {
        fprintf(stderr, "usage: wl_press_planet centre|ahead|behind LAYOUT_WIDTH LAYOUT_HEIGHT TIMEOUT\n");
        return 2;
    }
    const uint32_t layout_width = (uint32_t)atoi(argv[2]), layout_height = (uint32_t)atoi(argv[3]);
    const int64_t deadline = now_ns() + (int64_t)atoi(argv[4]) * 1000000000;
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wl_press_planet: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!pointer_manager || !screencopy || !output || !shm) {
        fprintf(stderr, "wl_press_planet: the compositor offers no virtual pointer or screencopy\n");
        return 1;
    }
    struct wl_proxy *pointer = wl_proxy_marshal_constructor(pointer_manager, 0, &virtual_pointer_interface, seat, NULL);
    wl_display_roundtrip(display);

    while (now_ns() < deadline) {
        struct capture c = {0};
        struct wl_proxy *frame = wl_proxy_marshal_constructor(screencopy, 0, &frame_interface, NULL, 0, output);
        wl_proxy_add_listener(frame, (void (**)(void))(void *)&frame_listener, &c);
        while (!c.done && wl_display_dispatch(display) >= 0) {
        }
        wl_proxy_marshal(frame, 1);
        wl_proxy_destroy(frame);
        PixelBox box;
        if (c.failed || !planet_outline(pixel_of, &c, (int)c.width, (int)c.height, &box) ||
            airliner_in(pixel_of, &c, (int)c.width, (int)c.height, planet_picture(box))) {
            release(&c);
            continue;
        }
        const PixelBox picture = planet_picture(box);
        const int y = (box.top + box.bottom) / 2;
        int x = (box.left + box.right) / 2;
        if (strcmp(argv[1], "ahead") == 0) x = picture.left - 3;
        if (strcmp(argv[1], "behind") == 0) x = picture.right + 3;
        release(&c);
        if (x < 0 || x >= (int)c.width) continue;
        /* A stamp whose millisecond begins at or after the presentation. */
        while (now_ns() / 1000000 * 1000000 < c.presented_ns) {
        }
        const int64_t pressed = now_ns();
        const uint32_t stamp = (uint32_t)(pressed / 1000000);
        const double late_ms = (double)(pressed - c.presented_ns) / 1e6;
        if (late_ms >= MARGIN_MS) {
            printf("a press would come %.1f ms after the frame it aimed at: a later one may have shown; again\n", late_ms);
            continue;
        }
        wl_proxy_marshal(pointer, MOTION_ABSOLUTE, stamp, (uint32_t)x, (uint32_t)y, layout_width, layout_height);
        wl_proxy_marshal(pointer, FRAME);
        wl_proxy_marshal(pointer, BUTTON, stamp, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        wl_proxy_marshal(pointer, FRAME);
        wl_proxy_marshal(pointer, BUTTON, stamp, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        wl_proxy_marshal(pointer, FRAME);
        wl_display_roundtrip(display);
        printf("pressed at %d %d, %.1f ms after the frame that showed the planet at %d-%d\n", x, y, late_ms,
               picture.left, picture.right);
        return 0;
    }
    return 1;
}
