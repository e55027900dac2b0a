/* A pointer and a keyboard for window tests on kwin, through its fake-input
 * protocol (offered to every client when kwin runs with
 * KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), driven by lines on stdin:
 *
 *   move X Y     the pointer to X, Y of the whole desktop
 *   press | release | click   the left button
 *   key NAME     one key tap (q, Return, Tab, Alt_L, Super_L, F1, a letter)
 *   down NAME | up NAME       a key held and let go
 *   type TEXT    TEXT's small letters, tapped one by one
 *
 * Each line is answered by "ok" on stdout once kwin has taken it (a round
 * trip after the requests), or "error ..." when it could not be done. */
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* fake_input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* The evdev code of a key, or -1. */
static int key_code(const char* name) {
    static const struct {
        const char* name;
        int code;
    } named[] = {{"Return", KEY_ENTER}, {"Tab", KEY_TAB},         {"Alt_L", KEY_LEFTALT},
                 {"Super_L", KEY_LEFTMETA}, {"Shift_L", KEY_LEFTSHIFT}, {"Control_L", KEY_LEFTCTRL},
                 {"Escape", KEY_ESC}, {"F1", KEY_F1}, {"F2", KEY_F2}, {"Page_Down", KEY_PAGEDOWN},
                 {"Page_Up", KEY_PAGEUP}};
    /* The letters in alphabetical order. */
    static const int letters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                  KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                  KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    if (name[0] >= 'a' && name[0] <= 'z' && name[1] == '\0') return letters[name[0] - 'a'];
    for (size_t i = 0; i < sizeof named / sizeof named[0]; ++i)
        if (strcmp(named[i].name, name) == 0) return named[i].code;
    return -1;
}

/* Sends one line's requests; 0 when it was no known command. */
static int send_line(char* line) {
    char word[16] = "", rest[256] = "";
    double x, y;
    if (sscanf(line, "%15s %255[^\n]", word, rest) < 1) return 0;
    if (strcmp(word, "move") == 0 && sscanf(rest, "%lf %lf", &x, &y) == 2) {
        org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
    } else if (strcmp(word, "press") == 0 || strcmp(word, "release") == 0) {
        org_kde_kwin_fake_input_button(fake_input, BTN_LEFT, word[0] == 'p');
    } else if (strcmp(word, "click") == 0) {
        org_kde_kwin_fake_input_button(fake_input, BTN_LEFT, 1);
        org_kde_kwin_fake_input_button(fake_input, BTN_LEFT, 0);
    } else if (strcmp(word, "key") == 0 || strcmp(word, "down") == 0 || strcmp(word, "up") == 0) {
        const int code = key_code(rest);
        if (code < 0) return 0;
        if (word[0] != 'u') org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)code, 1);
        if (word[0] != 'd') org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)code, 0);
    } else if (strcmp(word, "type") == 0) {
        for (const char* c = rest; *c; ++c) {
            const char letter[2] = {*c, '\0'};
            const int code = key_code(letter);
            if (code < 0) return 0;
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)code, 1);
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)code, 0);
        }
    } else {
        return 0;
    }
    return 1;
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_input: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "kwin_input: the compositor offers no fake input (version 4)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "window tests", "input of the tests");
    char line[300];
    while (fgets(line, sizeof line, stdin)) {
        if (!send_line(line)) {
            printf("error no such command: %s", line);
        } else if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "kwin_input: the compositor went away\n");
            return 1;
        } else {
            printf("ok\n");
        }
        fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
