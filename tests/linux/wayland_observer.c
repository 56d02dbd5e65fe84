/* A full-screen Wayland client that writes down every pointer event it gets,
 * one line each on standard output: "enter X Y", "motion MS X Y",
 * "button MS CODE STATE", "leave". Surface coordinates of a full-screen
 * surface are the output's, so the lines tell where the pointer went. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

/* Every listener is registered with NULL as its data, so the handlers share these file-scope
   pointers instead. on_global fills compositor, shm, wm and seat during main's roundtrip, pointer
   waits for the seat to report one, and buffer stays null until the first draw. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm;
static struct wl_seat* seat;
static struct wl_pointer* pointer;
static struct wl_surface* surface;
static struct xdg_surface* xsurface;
static struct xdg_toplevel* toplevel;
static struct wl_buffer* buffer;
/* width and height are the size to draw next, 1920x1080 until the compositor names another.
   drawn_w and drawn_h are the size of the current buffer, which lets draw tell whether it still
   fits. */
static int width = 1920, height = 1080, drawn_w, drawn_h;
static int running = 1;

static void on_enter(void* data, struct wl_pointer* p, uint32_t serial, struct wl_surface* s,
                     wl_fixed_t x, wl_fixed_t y) {
    /* wl_fixed_t is a signed 24.8 number, so a raw 5248 is 5248 / 256 and prints as 20.50. */
    printf("enter %.2f %.2f\n", wl_fixed_to_double(x), wl_fixed_to_double(y));
}
static void on_leave(void* data, struct wl_pointer* p, uint32_t serial, struct wl_surface* s) {
    printf("leave\n");
}
static void on_motion(void* data, struct wl_pointer* p, uint32_t time, wl_fixed_t x,
                      wl_fixed_t y) {
    printf("motion %u %.2f %.2f\n", time, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
static void on_button(void* data, struct wl_pointer* p, uint32_t serial, uint32_t time,
                      uint32_t button, uint32_t state) {
    printf("button %u %u %u\n", time, button, state);
}
static void on_axis(void* data, struct wl_pointer* p, uint32_t time, uint32_t axis,
                    wl_fixed_t value) {
}
static void on_frame(void* data, struct wl_pointer* p) {
}
static void on_axis_source(void* data, struct wl_pointer* p, uint32_t source) {
}
static void on_axis_stop(void* data, struct wl_pointer* p, uint32_t time, uint32_t axis) {
}
static void on_axis_discrete(void* data, struct wl_pointer* p, uint32_t axis, int32_t d) {
}
/* The order must match the protocol's events, since the members are filled by position. The empty
   handlers are needed too: the pointer inherits version 5 from the seat, and libwayland aborts on
   an event whose handler is null. */
static const struct wl_pointer_listener pointer_listener = {
    on_enter, on_leave, on_motion, on_button, on_axis,
    on_frame, on_axis_source, on_axis_stop, on_axis_discrete};

static void on_caps(void* data, struct wl_seat* s, uint32_t caps) {
    /* Capabilities can be announced more than once. Without the null check a second pointer would
       be made, and each event would be printed twice. */
    if ((caps & WL_SEAT_CAPABILITY_POINTER) && !pointer) {
        pointer = wl_seat_get_pointer(s);
        wl_pointer_add_listener(pointer, &pointer_listener, NULL);
    }
}
static void on_seat_name(void* data, struct wl_seat* s, const char* name) {
}
static const struct wl_seat_listener seat_listener = {on_caps, on_seat_name};

static void on_ping(void* data, struct xdg_wm_base* w, uint32_t serial) {
    /* The pong must return the ping's own serial; a client that doesn't answer may be treated as
       hung. */
    xdg_wm_base_pong(w, serial);
}
static const struct xdg_wm_base_listener wm_listener = {on_ping};

static void draw(void) {
    /* A configure that keeps the size needs no new buffer, because a commit without an attach
       leaves the surface's content as it was. */
    if (buffer && drawn_w == width && drawn_h == height) return;
    /* Four bytes a pixel: at 1920x1080 the stride is 7680 and the size 8294400. */
    const int stride = width * 4, size = stride * height;
    const int fd = memfd_create("observer", MFD_CLOEXEC);
    /* A new memfd has length zero, and writing to a mapping beyond the file's end raises SIGBUS,
       so it is sized before it is mapped. */
    if (fd < 0 || ftruncate(fd, size) != 0) exit(1);
    uint32_t* pixels = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) exit(1);
    for (int i = 0; i < width * height; ++i) pixels[i] = 0xff406080u;
    munmap(pixels, (size_t)size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    if (buffer) wl_buffer_destroy(buffer);
    buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    /* The buffer keeps the pool's memory alive, and the compositor holds its own descriptor, so
       both can be let go here. */
    wl_shm_pool_destroy(pool);
    close(fd);
    drawn_w = width, drawn_h = height;
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, width, height);
}

static void on_configure(void* data, struct xdg_surface* s, uint32_t serial) {
    /* The ack goes before the commit, so that the commit counts as the answer to this configure.
       What draw attaches and damages is only pending until then. */
    xdg_surface_ack_configure(s, serial);
    draw();
    wl_surface_commit(surface);
}
static const struct xdg_surface_listener xsurface_listener = {on_configure};

static void on_top_configure(void* data, struct xdg_toplevel* t, int32_t w, int32_t h,
                             struct wl_array* states) {
    /* Zero means the client may choose, so the last size stays. The size is only noted here;
       on_configure, which ends the sequence, draws with it. */
    if (w > 0 && h > 0) width = w, height = h;
}
static void on_close(void* data, struct xdg_toplevel* t) {
    running = 0;
}
static const struct xdg_toplevel_listener top_listener = {on_top_configure, on_close};

static void on_global(void* data, struct wl_registry* r, uint32_t name, const char* iface,
                      uint32_t version) {
    if (strcmp(iface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(r, name, &wl_compositor_interface, 4);
    else if (strcmp(iface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
    else if (strcmp(iface, xdg_wm_base_interface.name) == 0) {
        wm = wl_registry_bind(r, name, &xdg_wm_base_interface, 1);
        xdg_wm_base_add_listener(wm, &wm_listener, NULL);
    } else if (strcmp(iface, wl_seat_interface.name) == 0 && !seat) {
        /* Only the first seat is bound, so with several seats the lines come from one of them. */
        seat = wl_registry_bind(r, name, &wl_seat_interface, 5);
        wl_seat_add_listener(seat, &seat_listener, NULL);
    }
}
static void on_global_remove(void* data, struct wl_registry* r, uint32_t name) {
}
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

int main(void) {
    /* Standard output is fully buffered when it is a pipe; line buffering lets a reading program
       see each event as it happens. */
    setvbuf(stdout, NULL, _IOLBF, 0);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "observer: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    /* Returns once the server has answered everything sent so far, so on_global has run for the
       globals present and the check below can rely on it. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wm || !seat) {
        fprintf(stderr, "observer: the compositor lacks a global it needs\n");
        return 1;
    }
    surface = wl_compositor_create_surface(compositor);
    xsurface = xdg_wm_base_get_xdg_surface(wm, surface);
    xdg_surface_add_listener(xsurface, &xsurface_listener, NULL);
    toplevel = xdg_surface_get_toplevel(xsurface);
    xdg_toplevel_add_listener(toplevel, &top_listener, NULL);
    xdg_toplevel_set_app_id(toplevel, "zelvaro-observer");
    xdg_toplevel_set_title(toplevel, "observer");
    xdg_toplevel_set_fullscreen(toplevel, NULL);
    /* xdg-shell wants a first commit without a buffer. It brings the first configure, and only
       after acknowledging that may on_configure attach one. */
    wl_surface_commit(surface);
    printf("ready\n");
    /* Each dispatch sends the queued requests, waits for events and runs their handlers. on_close
       ends the loop through running, a lost connection through -1. */
    while (running && wl_display_dispatch(display) != -1) {
    }
    return 0;
}
