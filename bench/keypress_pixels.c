/* Key press to pixels on screen, measured from outside the program: a key
 * sent through XTest as a user's keyboard would send it, then the screen
 * read back (XGetImage of the root window, so that child windows and
 * whatever is drawn over the window count as the user sees them) until the
 * first text row changes. A native Linux program, so that it times any
 * window on the display the same way: the program's under Wine beside a
 * native peer's.
 *
 *   keypress_pixels locate WINDOW X Y W H
 *     The caret must be at the start of a line of at least 40 letters that
 *     is the topmost line inside the rectangle X Y W H (window coordinates).
 *     Types "x" and BackSpace twice, half a second apart, and prints the
 *     band of rows that the second "x" changed, in screen coordinates:
 *     "X Y W H SPLIT".
 *     Columns left of SPLIT are the caret's place (the caret and the typed
 *     letter); right of it is the rest of the line, which moves one letter
 *     over on each key and so changes only when the text is repainted.
 *
 *   keypress_pixels measure X Y W H SPLIT KEYS PAUSE_MS
 *     Sends KEYS keys, "x" and BackSpace in turn (so that the line comes
 *     back and the caret stays within its place), PAUSE_MS apart. For each
 *     prints "caret MS text MS": the milliseconds from the key to the first
 *     change of the caret's place and of the rest of the line. A key whose
 *     text did not change within a second prints "timeout".
 *
 * The screen is polled every 0.2 ms: fine enough for figures of a few
 * milliseconds, and each poll is one small request (a row of about 16 x 400
 * pixels), so that the X server, which also serves the editor's drawing,
 * is not kept busy by the measurement. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { POLL_US = 200, TIMEOUT_MS = 1000, SETTLE_MS = 500 };

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void sleep_us(long us) {
  struct timespec ts = {us / 1000000, (us % 1000000) * 1000};
  nanosleep(&ts, NULL);
}

static void send_key(Display* dpy, KeySym sym) {
  KeyCode code = XKeysymToKeycode(dpy, sym);
  XTestFakeKeyEvent(dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  XFlush(dpy);
}

static XImage* grab(Display* dpy, int x, int y, int w, int h) {
  return XGetImage(dpy, DefaultRootWindow(dpy), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
}

/* Whether the columns [x0, x1) of images a and b differ anywhere. */
static int columns_differ(XImage* a, XImage* b, int x0, int x1) {
  for (int y = 0; y < a->height; y++)
    for (int x = x0; x < x1; x++)
      if (XGetPixel(a, x, y) != XGetPixel(b, x, y)) return 1;
  return 0;
}

static int locate(Display* dpy, Window win, int rx, int ry, int rw, int rh) {
  int sx, sy;
  Window child;
  XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), rx, ry, &sx, &sy, &child);
  // Only what is on the screen can be read.
  int screen_w = DisplayWidth(dpy, DefaultScreen(dpy));
  int screen_h = DisplayHeight(dpy, DefaultScreen(dpy));
  if (sx < 0) rw += sx, sx = 0;
  if (sy < 0) rh += sy, sy = 0;
  if (sx + rw > screen_w) rw = screen_w - sx;
  if (sy + rh > screen_h) rh = screen_h - sy;
  if (rw <= 0 || rh <= 0) {
    fprintf(stderr, "keypress_pixels: the rectangle is off the screen\n");
    return 1;
  }
  // A first "x" and BackSpace mark the text as changed, so that the marks of
  // a change (a star in a tab or a caption) are there before and after.
  send_key(dpy, XK_x);
  sleep_us(SETTLE_MS * 1000L);
  send_key(dpy, XK_BackSpace);
  sleep_us(SETTLE_MS * 1000L);
  XImage* before = grab(dpy, sx, sy, rw, rh);
  send_key(dpy, XK_x);
  sleep_us(SETTLE_MS * 1000L);
  XImage* after = grab(dpy, sx, sy, rw, rh);
  send_key(dpy, XK_BackSpace);
  sleep_us(SETTLE_MS * 1000L);
  if (!before || !after) {
    fprintf(stderr, "keypress_pixels: cannot read the screen\n");
    return 1;
  }
  /* The topmost band of changed rows that is as wide as 40 letters (a tab
   * or a caption that gains a mark of change is narrower); a gap of up to
   * 2 unchanged rows (the space between the parts of a letter) stays inside
   * a band. */
  int top = -1, bottom = -1, left = rw, right = -1;
  for (int y = 0; y <= rh; y++) {
    int changed = 0;
    for (int x = 0; y < rh && x < rw; x++) {
      if (XGetPixel(before, x, y) == XGetPixel(after, x, y)) continue;
      if (top < 0) top = y;
      changed = 1;
      if (x < left) left = x;
      if (x > right) right = x;
    }
    if (changed) {
      bottom = y;
    } else if (top >= 0 && (y - bottom > 2 || y == rh)) {
      /* 40 letters of at least 5 pixels moved over. */
      if (right - left >= 200) break;
      top = bottom = right = -1;
      left = rw;
    }
  }
  XDestroyImage(before);
  XDestroyImage(after);
  if (top < 0) {
    fprintf(stderr, "keypress_pixels: typing changed no line of 40 letters\n");
    return 1;
  }
  /* Two rows more above and below, for a caret taller than the letters. */
  top = top >= 2 ? top - 2 : 0;
  bottom = bottom + 2 < rh ? bottom + 2 : rh - 1;
  /* A fifth of 40 letters is 8: the caret moves one letter, the letter
   * typed is one wide, and the caret may stand a few pixels left of it. */
  int x0 = left >= 4 ? left - 4 : 0;
  int split = left + (right - left) / 5 - x0;
  printf("%d %d %d %d %d\n", sx + x0, sy + top, right + 1 - x0, bottom + 1 - top, split);
  return 0;
}

static int measure(Display* dpy, int x, int y, int w, int h, int split, int keys, int pause_ms) {
  int timeouts = 0;
  for (int k = 0; k < keys; k++) {
    XImage* base = grab(dpy, x, y, w, h);
    if (!base) {
      fprintf(stderr, "keypress_pixels: cannot read the screen\n");
      return 1;
    }
    double t0 = now_ms(), caret = -1, text = -1;
    send_key(dpy, k % 2 == 0 ? XK_x : XK_BackSpace);
    /* Until both parts changed: the caret's place may change after the
     * text, and which comes first is part of the figure. */
    while (now_ms() - t0 < TIMEOUT_MS && (caret < 0 || text < 0)) {
      XImage* img = grab(dpy, x, y, w, h);
      if (!img) {
        fprintf(stderr, "keypress_pixels: cannot read the screen\n");
        XDestroyImage(base);
        return 1;
      }
      double t = now_ms() - t0;
      if (caret < 0 && columns_differ(base, img, 0, split)) caret = t;
      if (text < 0 && columns_differ(base, img, split, w)) text = t;
      XDestroyImage(img);
      sleep_us(POLL_US);
    }
    XDestroyImage(base);
    if (text < 0) {
      timeouts++;
      printf("timeout\n");
    } else {
      printf("caret %.3f text %.3f\n", caret, text);
    }
    fflush(stdout);
    sleep_us(pause_ms * 1000L);
  }
  return timeouts == keys;
}

int main(int argc, char** argv) {
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "keypress_pixels: cannot open the display\n");
    return 1;
  }
  int ev, err, major, minor;
  if (!XTestQueryExtension(dpy, &ev, &err, &major, &minor)) {
    fprintf(stderr, "keypress_pixels: the display has no XTest\n");
    return 1;
  }
  int rc = 2;
  if (argc == 7 && strcmp(argv[1], "locate") == 0) {
    rc = locate(dpy, (Window)strtoul(argv[2], NULL, 0), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]),
                atoi(argv[6]));
  } else if (argc == 9 && strcmp(argv[1], "measure") == 0) {
    rc = measure(dpy, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]),
                 atoi(argv[7]), atoi(argv[8]));
  } else {
    fprintf(stderr,
            "usage: keypress_pixels locate WINDOW X Y W H\n"
            "       keypress_pixels measure X Y W H SPLIT KEYS "
            "PAUSE_MS\n");
  }
  XCloseDisplay(dpy);
  return rc;
}
