/* In which order the X server took the other clients' drawing and reads
 * of the screen, this helper's hold of the server, and the button presses
 * it made, through the X RECORD extension: for press_planet, which asks
 * whether the program's read of the screen after the frame a press
 * landed on was answered before the press. A program that learns from
 * such a read when its frame reached the screen (the Windows program
 * under Wine: a pixel read from the screen after each frame) cannot have
 * known, at a press made before that answer, that the frame showed.
 *
 * order_start() before the first look; order_read_back() once the press
 * was made and the server let go. */
#ifndef SERVER_ORDER_H
#define SERVER_ORDER_H

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <pthread.h>
#include <stdio.h>
#include <time.h>

enum { ORDER_DRAW, ORDER_READ, ORDER_HOLD, ORDER_PRESS };

typedef struct {
    int what;
    XID client; /* its resource base */
} OrderStep;

static struct {
    Display* data; /* the connection the server sends the record on */
    XRecordContext context;
    int shm; /* MIT-SHM's major opcode, or 0 */
    pthread_mutex_t lock;
    pthread_cond_t grown;
    OrderStep steps[4096]; /* a ring */
    unsigned long count;
} order = {.lock = PTHREAD_MUTEX_INITIALIZER, .grown = PTHREAD_COND_INITIALIZER};

/* Which step a request is, or -1 for one that neither draws nor reads. */
static int order_step_of(const unsigned char* request) {
    switch (request[0]) {
    case X_PutImage:
    case X_CopyArea: return ORDER_DRAW;
    case X_GetImage: return ORDER_READ;
    case X_GrabServer: return ORDER_HOLD;
    }
    if (order.shm && request[0] == order.shm) {
        if (request[1] == 3) return ORDER_DRAW; /* X_ShmPutImage */
        if (request[1] == 4) return ORDER_READ; /* X_ShmGetImage */
    }
    return -1;
}

static void order_heard(XPointer unused, XRecordInterceptData* d) {
    (void)unused;
    int what = -1;
    if (d->category == XRecordFromClient && d->data_len) what = order_step_of(d->data);
    else if (d->category == XRecordFromServer && d->data && d->data[0] == ButtonPress) what = ORDER_PRESS;
    if (what >= 0) {
        pthread_mutex_lock(&order.lock);
        order.steps[order.count++ % 4096] = (OrderStep){what, d->id_base};
        pthread_cond_broadcast(&order.grown);
        pthread_mutex_unlock(&order.lock);
    }
    XRecordFreeData(d);
}

static void* order_listen(void* unused) {
    (void)unused;
    XRecordEnableContext(order.data, order.context, order_heard, NULL);
    return NULL;
}

/* Starts recording; 0 where the server records nothing (no RECORD). */
static int order_start(void) {
    Display* control = XOpenDisplay(NULL);
    int major, minor, op, event, error;
    if (!control || !XRecordQueryVersion(control, &major, &minor)) return 0;
    if (XQueryExtension(control, "MIT-SHM", &op, &event, &error)) order.shm = op;
    order.data = XOpenDisplay(NULL);
    XRecordRange* ranges[2] = {XRecordAllocRange(), XRecordAllocRange()};
    if (!order.data || !ranges[0] || !ranges[1]) {
        XFree(ranges[0]);
        XFree(ranges[1]);
        return 0;
    }
    ranges[0]->core_requests.first = X_CopyArea;
    ranges[0]->core_requests.last = X_GetImage;
    if (order.shm) {
        ranges[0]->ext_requests.ext_major.first = ranges[0]->ext_requests.ext_major.last = (unsigned char)order.shm;
        ranges[0]->ext_requests.ext_minor.first = 3; /* X_ShmPutImage */
        ranges[0]->ext_requests.ext_minor.last = 4;  /* X_ShmGetImage */
    }
    ranges[1]->core_requests.first = ranges[1]->core_requests.last = X_GrabServer;
    ranges[1]->device_events.first = ranges[1]->device_events.last = ButtonPress;
    XRecordClientSpec all = XRecordAllClients;
    order.context = XRecordCreateContext(control, 0, &all, 1, ranges, 2);
    XFree(ranges[0]);
    XFree(ranges[1]);
    XSync(control, False);
    pthread_t listener;
    return order.context && pthread_create(&listener, NULL, order_listen, NULL) == 0;
}

enum { ORDER_UNKNOWN, ORDER_READ_BEFORE, ORDER_READ_AFTER };

/* Whether another client read the screen after the last drawing before
 * this helper's last hold of the server, and before the hold (and so
 * before the press made in it): ORDER_READ_BEFORE, else ORDER_READ_AFTER
 * (the drawing may be one connection's of a program that reads on
 * another); ORDER_UNKNOWN where no drawing, or no other client's read of
 * the screen, was recorded (a program that does not learn that way), or the record
 * of the press did not come within 10 seconds, which it waits for. */
static int order_read_back(void) {
    struct timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += 10;
    pthread_mutex_lock(&order.lock);
    for (;;) {
        const unsigned long n = order.count, first = n > 4096 ? n - 4096 : 0;
        for (unsigned long i = n; i-- > first;) {
            if (order.steps[i % 4096].what != ORDER_PRESS) continue;
            unsigned long hold = i;
            while (hold-- > first && order.steps[hold % 4096].what != ORDER_HOLD) {}
            if (hold + 1 == first) break;
            const XID self = order.steps[hold % 4096].client;
            unsigned long drawn = hold;
            while (drawn-- > first)
                if (order.steps[drawn % 4096].client != self && order.steps[drawn % 4096].what == ORDER_DRAW) break;
            int answer = ORDER_UNKNOWN;
            for (unsigned long j = first; drawn + 1 != first && j < n; ++j) {
                const OrderStep s = order.steps[j % 4096];
                if (s.client == self || s.what != ORDER_READ) continue;
                answer = j > drawn && j < hold ? ORDER_READ_BEFORE : ORDER_READ_AFTER;
                if (answer == ORDER_READ_BEFORE) break;
            }
            pthread_mutex_unlock(&order.lock);
            return answer;
        }
        if (pthread_cond_timedwait(&order.grown, &order.lock, &until)) break;
    }
    pthread_mutex_unlock(&order.lock);
    return ORDER_UNKNOWN;
}

#endif
