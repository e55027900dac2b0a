/* The floor of what the lock can cost on Wayland: a plain Wayland client
 * with a black full-screen surface and two 32 x 32 pictures in
 * shared-memory buffers on subsurfaces of it, made once. It wakes once per
 * frame, when the compositor's frame callback comes, catches up the
 * drift's 5 ms and 25 ms ticks, moves the two subsurfaces to their new
 * places and commits: no buffer is attached again, so no buffer comes back
 * to be released and the frame callback is the only event of a frame.
 * Runs for SECONDS, then prints the ticks it counted per second:
 *   <5 ms ticks/s> <25 ms ticks/s>
 *
 *   wayland_floor SECONDS
 */
#define _GNU_SOURCE
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

static long long nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static struct wl_compositor* compositor;
static struct wl_subcompositor* subcompositor;
static struct wl_shm* shm;
static struct xdg_wm_base* shell;

static void global(void* data, struct wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(r, name, &wl_compositor_interface, 4);
    else if (strcmp(interface, wl_subcompositor_interface.name) == 0)
        subcompositor = wl_registry_bind(r, name, &wl_subcompositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        shell = wl_registry_bind(r, name, &xdg_wm_base_interface, 1);
}
static void globalRemove(void* data, struct wl_registry* r, uint32_t name) {
    (void)data, (void)r, (void)name;
}
static const struct wl_registry_listener registryListener = {global, globalRemove};

static void ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
    (void)data;
    xdg_wm_base_pong(base, serial);
}
static const struct xdg_wm_base_listener shellListener = {ping};

/* A shared-memory buffer of WIDTH x HEIGHT, black; PIXELS points at it. */
static struct wl_buffer* buffer(int width, int height, uint32_t** pixels) {
    const int stride = width * 4, size = stride * height;
    const int fd = memfd_create("wayland-floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) < 0) exit(1);
    *pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (*pixels == MAP_FAILED) exit(1);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* b = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return b;
}

/* The background: black over the size the compositor asks for. */
static struct wl_surface* screen;
static struct xdg_surface* screenRole;
static int width, height, asked, askedWidth, askedHeight, configured;

/* A new size (or the first one, 1920 x 1080 unless the compositor asks for
 * another) gets a new background. */
static void surfaceConfigure(void* data, struct xdg_surface* s, uint32_t serial) {
    (void)data;
    xdg_surface_ack_configure(s, serial);
    if (!asked && width) {
        wl_surface_commit(screen);
        return;
    }
    width = asked ? askedWidth : 1920, height = asked ? askedHeight : 1080;
    asked = 0;
    uint32_t* pixels;
    wl_surface_attach(screen, buffer(width, height, &pixels), 0, 0);
    wl_surface_damage_buffer(screen, 0, 0, width, height);
    wl_surface_commit(screen);
    configured = 1;
}
static const struct xdg_surface_listener surfaceListener = {surfaceConfigure};

static void toplevelConfigure(void* data, struct xdg_toplevel* t, int32_t w, int32_t h, struct wl_array* states) {
    (void)data, (void)t, (void)states;
    if (w > 0 && h > 0 && (w != width || h != height)) asked = 1, askedWidth = w, askedHeight = h;
}
static void toplevelClose(void* data, struct xdg_toplevel* t) { (void)data, (void)t; }
static const struct xdg_toplevel_listener toplevelListener = {.configure = toplevelConfigure,
                                                                .close = toplevelClose};

/* A picture: a disc of COLOUR on black, on a subsurface of the screen. */
static struct wl_subsurface* picture(uint32_t colour) {
    uint32_t* pixels;
    struct wl_buffer* b = buffer(32, 32, &pixels);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels[y * 32 + x] = (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 14 * 14 ? colour : 0;
    struct wl_surface* s = wl_compositor_create_surface(compositor);
    struct wl_subsurface* sub = wl_subcompositor_get_subsurface(subcompositor, s, screen);
    wl_surface_attach(s, b, 0, 0);
    wl_surface_damage_buffer(s, 0, 0, 32, 32);
    wl_surface_commit(s);
    return sub;
}

/* The drift: as the lock moves its two pictures. */
static struct wl_subsurface *airliner, *planet;
static long long nextFast, nextSlow, end;
static long fast, slow;
static int airlinerX, airlinerY, planetX, planetY, running = 1;

static void frame(void* data, struct wl_callback* done, uint32_t time);
static const struct wl_callback_listener frameListener = {frame};

static void frame(void* data, struct wl_callback* done, uint32_t time) {
    (void)data, (void)time;
    if (done) wl_callback_destroy(done);
    const long long now = nowNs();
    if (now >= end) {
        running = 0;
        return;
    }
    for (; nextFast <= now; nextFast += 5000000, ++fast) {
        airlinerX = (airlinerX + 13) % width;
        planetX = planetX <= 0 ? width : planetX - 10;
    }
    for (; nextSlow <= now; nextSlow += 25000000, ++slow) {
        airlinerY = (airlinerY + 10) % height;
        planetY = planetY <= -7 ? height : planetY - 2;
    }
    wl_subsurface_set_position(airliner, airlinerX, airlinerY);
    wl_subsurface_set_position(planet, planetX, planetY);
    wl_callback_add_listener(wl_surface_frame(screen), &frameListener, NULL);
    wl_surface_commit(screen);
}

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? atof(argv[1]) : 10.0;
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) return fprintf(stderr, "wayland_floor: no Wayland display\n"), 1;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!compositor || !subcompositor || !shm || !shell) return fprintf(stderr, "wayland_floor: globals missing\n"), 1;
    xdg_wm_base_add_listener(shell, &shellListener, NULL);

    screen = wl_compositor_create_surface(compositor);
    screenRole = xdg_wm_base_get_xdg_surface(shell, screen);
    xdg_surface_add_listener(screenRole, &surfaceListener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(screenRole);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, NULL);
    xdg_toplevel_set_title(toplevel, "wayland-floor");
    xdg_toplevel_set_fullscreen(toplevel, NULL);
    wl_surface_commit(screen);
    while (!configured)
        if (wl_display_dispatch(display) < 0) return 1;

    planetX = width, planetY = height;
    airliner = picture(0xffffff);
    planet = picture(0x3040ff);
    const long long start = nowNs();
    nextFast = start + 5000000, nextSlow = start + 25000000, end = start + (long long)(seconds * 1e9);
    frame(NULL, NULL, 0);
    /* One wait per frame; a second past the end without frames ends it too. */
    while (running && wl_display_flush(display) >= 0) {
        while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
        struct pollfd fd = {wl_display_get_fd(display), POLLIN, 0};
        if (poll(&fd, 1, 1000) <= 0) {
            wl_display_cancel_read(display);
            if (nowNs() >= end) break;
            continue;
        }
        if (wl_display_read_events(display) < 0) return 1;
        wl_display_dispatch_pending(display);
    }
    printf("%.3f %.3f\n", fast / seconds, slow / seconds);
    wl_display_disconnect(display);
    return 0;
}
