/* From a program's start to its first text on screen, measured from outside
 * the program: a native Linux program that starts it (time 0 just before the
 * fork that execs it), waits for its top-level window to be mapped, then
 * reads a band of the window's text area back from the screen until text
 * shows there. It times any program on the display the same way: the one
 * under Wine beside a native peer.
 *
 *   first_text snap WAIT_MS OUT.ppm -- PROGRAM ARGS...
 *     Starts the program, waits WAIT_MS after its window is mapped, writes
 *     the window as it shows then (a PPM image) and ends the program.
 *
 *   first_text band EMPTY.ppm ONE.ppm
 *     Given the window on an empty file and on a file of one line of at
 *     least 40 letters (both of the same name, so that only the text
 *     differs), prints the band that holds the first five lines of text,
 *     from the window's top-left corner: "X Y W H".
 *
 *   first_text time X Y W H EMPTY.ppm PROBE -- PROGRAM ARGS...
 *     Starts the program and prints, as it happens, "window MS" (its
 *     window is mapped) and "text MS" (text shows in the band). PROBE, when
 *     not empty, is a shell command started at once beside the program;
 *     each line it prints comes out as "probe MS LINE", timed when read.
 *     Ends the program once the text shows and the probe has ended.
 *
 * The program's window is the one that says it is of the process started
 * (_NET_WM_PID), or one that was not there before when it does not say.
 *
 * Text shows when at least 60 pixels of the band are dark that are not dark
 * on the empty file (four letters or so: a caret is about 30), and most of
 * the band is light: a window not yet drawn (black, or the root's weave
 * pattern) does not count, nor do the menu bar and a tab, which are outside
 * the band. The band is read every millisecond; it is small (five lines by
 * about 450 pixels), so that the X server, which also serves the program's
 * drawing, is not kept busy by the measurement. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { POLL_US = 1000, TIMEOUT_S = 300, MIN_W = 300, MIN_H = 200, MIN_NEW_DARK = 60 };

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void sleep_us(long us) {
  struct timespec ts = {us / 1000000, (us % 1000000) * 1000};
  nanosleep(&ts, NULL);
}

static int luma(unsigned long p) {
  return (int)((((p >> 16) & 255) * 30 + ((p >> 8) & 255) * 59 + (p & 255) * 11) / 100);
}
static int dark(int l) {
  return l < 110;
}
static int light(int l) {
  return l > 180;
}

/* An image as read back: width, height and 0xRRGGBB pixels. */
typedef struct {
  int w, h;
  unsigned long* px;
} Image;

static int read_ppm(const char* name, Image* img) {
  FILE* f = fopen(name, "rb");
  int max = 0;
  if (!f || fscanf(f, "P6 %d %d %d", &img->w, &img->h, &max) != 3 || max != 255 ||
      fgetc(f) == EOF) {
    fprintf(stderr, "first_text: cannot read %s\n", name);
    if (f) fclose(f);
    return 1;
  }
  img->px = calloc((size_t)img->w * img->h, sizeof *img->px);
  for (long i = 0; i < (long)img->w * img->h; i++) {
    int r = fgetc(f), g = fgetc(f), b = fgetc(f);
    img->px[i] = ((unsigned long)r << 16) | ((unsigned long)g << 8) | (unsigned long)b;
  }
  fclose(f);
  return 0;
}

static unsigned long at(const Image* img, int x, int y) {
  return x < img->w && y < img->h ? img->px[(long)y * img->w + x] : 0xFFFFFF;
}

/* Starts the command in a process group of its own, so that the launcher
 * (wine's) and the program itself end together and whatever either sends
 * to its group does not reach this one. Its standard output goes to out
 * (-1: nowhere). */
static pid_t start(char** argv, int out) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(out >= 0 ? out : null, 1);
    dup2(null, 2);
    execvp(argv[0], argv);
    _exit(127);
  }
  if (pid > 0) setpgid(pid, pid);
  return pid;
}

static void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  kill(pid, SIGTERM);
  for (int i = 0; i < 100 && waitpid(pid, NULL, WNOHANG) == 0; i++)
    sleep_us(20000);
  kill(-pid, SIGKILL);
  waitpid(pid, NULL, 0);
}

/* Errors come of windows that go between the listing and the question
 * (another program's tool tip): they are taken as "no such window". */
static int ignore_errors(Display* dpy, XErrorEvent* error) {
  (void)dpy;
  (void)error;
  return 0;
}

/* The process that made a window, as it says itself (_NET_WM_PID: Wine and
 * GTK set it); 0 when it does not say. */
static long window_pid(Display* dpy, Window win) {
  Atom type;
  int format;
  unsigned long n, left;
  unsigned char* data = NULL;
  long pid = 0;
  Atom prop = XInternAtom(dpy, "_NET_WM_PID", False);
  if (XGetWindowProperty(dpy, win, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &left,
                         &data) == Success &&
      data && n == 1 && format == 32)
    pid = (long)*(unsigned long*)data;
  if (data) XFree(data);
  return pid;
}

/* The top-level windows there are now, to tell a new one from them. */
typedef struct {
  Window* ids;
  unsigned n;
} Known;

static void known_windows(Display* dpy, Known* known) {
  Window root, parent;
  XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &known->ids, &known->n);
}

/* A mapped top-level window of a useful size (not a tool tip, nor the
 * small windows Wine maps for itself) of the process pid, or new when it
 * does not say whose it is; 0 until there is one. (The id of a window of
 * the program before may come again: the X server gives a new client the
 * ids of one that has just gone.) */
static Window new_window(Display* dpy, const Known* known, pid_t pid, XWindowAttributes* attrs) {
  Window root, parent, *ids, found = 0;
  unsigned n;
  if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &ids, &n)) return 0;
  for (unsigned i = n; i-- > 0 && !found;) {
    long owner = window_pid(dpy, ids[i]);
    int old = owner != 0 && owner != pid;
    for (unsigned k = 0; k < known->n && !old && owner == 0; k++)
      old = known->ids[k] == ids[i];
    if (old || !XGetWindowAttributes(dpy, ids[i], attrs)) continue;
    if (attrs->map_state == IsViewable && attrs->width >= MIN_W && attrs->height >= MIN_H)
      found = ids[i];
  }
  if (ids) XFree(ids);
  return found;
}

static Window wait_window(Display* dpy, const Known* known, pid_t pid, double t0,
                          XWindowAttributes* attrs) {
  Window win;
  while (!(win = new_window(dpy, known, pid, attrs))) {
    if (now_ms() - t0 > TIMEOUT_S * 1e3) return 0;
    sleep_us(POLL_US);
  }
  return win;
}

/* Reading back a rectangle of the window in window coordinates: the root's
 * pixels, so that whatever is drawn over the window counts as seen. */
static XImage* grab(Display* dpy, const XWindowAttributes* attrs, int x, int y, int w, int h) {
  int sw = DisplayWidth(dpy, DefaultScreen(dpy)), sh = DisplayHeight(dpy, DefaultScreen(dpy));
  int sx = attrs->x + x, sy = attrs->y + y;
  if (sx < 0) w += sx, sx = 0;
  if (sy < 0) h += sy, sy = 0;
  if (sx + w > sw) w = sw - sx;
  if (sy + h > sh) h = sh - sy;
  if (w <= 0 || h <= 0) return NULL;
  return XGetImage(dpy, DefaultRootWindow(dpy), sx, sy, (unsigned)w, (unsigned)h, AllPlanes,
                   ZPixmap);
}

static int snap(Display* dpy, int wait_ms, const char* out, char** argv) {
  Known known;
  known_windows(dpy, &known);
  double t0 = now_ms();
  pid_t pid = start(argv, -1);
  XWindowAttributes attrs;
  Window win = wait_window(dpy, &known, pid, t0, &attrs);
  if (!win) {
    fprintf(stderr, "first_text: no window within %d s\n", TIMEOUT_S);
    stop(pid);
    return 1;
  }
  printf("window %.1f\n", now_ms() - t0);
  sleep_us(wait_ms * 1000L);
  XGetWindowAttributes(dpy, win, &attrs);
  XImage* img = grab(dpy, &attrs, 0, 0, attrs.width, attrs.height);
  stop(pid);
  FILE* f = fopen(out, "wb");
  if (!img || !f) {
    fprintf(stderr, "first_text: cannot read the window or write %s\n", out);
    return 1;
  }
  fprintf(f, "P6\n%d %d\n255\n", img->width, img->height);
  for (int y = 0; y < img->height; y++)
    for (int x = 0; x < img->width; x++) {
      unsigned long p = XGetPixel(img, x, y);
      fputc((int)((p >> 16) & 255), f);
      fputc((int)((p >> 8) & 255), f);
      fputc((int)(p & 255), f);
    }
  fclose(f);
  XDestroyImage(img);
  return 0;
}

static int band(const char* empty_name, const char* one_name) {
  Image empty, one;
  if (read_ppm(empty_name, &empty) || read_ppm(one_name, &one)) return 1;
  int w = empty.w < one.w ? empty.w : one.w, h = empty.h < one.h ? empty.h : one.h;
  /* The topmost band of changed rows as wide as 40 letters (a mark in a tab
   * or the status bar is narrower); a gap of up to 2 unchanged rows (the
   * space between the parts of a letter) stays inside a band. */
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y <= h; y++) {
    int changed = 0;
    for (int x = 0; y < h && x < w; x++) {
      if (at(&empty, x, y) == at(&one, x, y)) continue;
      if (top < 0) top = y;
      changed = 1;
      if (x < left) left = x;
      if (x > right) right = x;
    }
    if (changed) {
      bottom = y;
    } else if (top >= 0 && (y - bottom > 2 || y == h)) {
      if (right - left >= 200) break;
      top = bottom = right = -1;
      left = w;
    }
  }
  if (top < 0) {
    fprintf(stderr, "first_text: the line of text changed no band of 40 letters\n");
    return 1;
  }
  /* Past the caret, which stands at the start of the first line; five lines
   * of the same height down, short of the window's foot (a status bar). */
  int x0 = left + 6, y0 = top >= 2 ? top - 2 : 0;
  int line = bottom + 1 - top + 4;
  int bh = 5 * line < h - 30 - y0 ? 5 * line : h - 30 - y0;
  printf("%d %d %d %d\n", x0, y0, right + 1 - x0, bh);
  return 0;
}

/* Whether the band shows text: enough dark pixels that are light on the
 * empty file, and mostly light on the whole. */
static int shows_text(XImage* img, const Image* empty, int bx, int by) {
  long fresh = 0, lit = 0;
  for (int y = 0; y < img->height; y++)
    for (int x = 0; x < img->width; x++) {
      int l = luma(XGetPixel(img, x, y));
      if (light(l)) lit++;
      if (dark(l) && !dark(luma(at(empty, bx + x, by + y)))) fresh++;
    }
  return fresh >= MIN_NEW_DARK && lit * 10 >= (long)img->width * img->height * 6;
}

static int timed(Display* dpy, int bx, int by, int bw, int bh, const char* empty_name,
                 const char* probe_cmd, char** argv) {
  Image empty;
  if (read_ppm(empty_name, &empty)) return 1;
  Known known;
  known_windows(dpy, &known);
  int probe_fd = -1;
  pid_t probe = 0;
  double t0 = now_ms();
  pid_t pid = start(argv, -1);
  if (probe_cmd[0]) {
    int fds[2];
    char* sh[] = {"/bin/sh", "-c", (char*)probe_cmd, NULL};
    if (pipe(fds) != 0 || (probe = start(sh, fds[1])) < 0) {
      fprintf(stderr, "first_text: cannot start the probe\n");
      stop(pid);
      return 1;
    }
    close(fds[1]);
    probe_fd = fds[0];
    fcntl(probe_fd, F_SETFL, O_NONBLOCK);
  }
  XWindowAttributes attrs;
  Window win = 0;
  double text = -1;
  char line[512];
  size_t have = 0;
  int rc = 0;
  /* Until the text shows and the probe has said all. */
  while (text < 0 || probe_fd >= 0) {
    if (now_ms() - t0 > TIMEOUT_S * 1e3) {
      fprintf(stderr, "first_text: no %s within %d s\n", text < 0 ? "text" : "end of the probe",
              TIMEOUT_S);
      rc = 1;
      break;
    }
    if (probe_fd >= 0) {
      struct pollfd pfd = {probe_fd, POLLIN, 0};
      while (poll(&pfd, 1, 0) > 0) {
        ssize_t got = read(probe_fd, line + have, sizeof line - 1 - have);
        if (got <= 0) {
          if (got < 0 && errno == EAGAIN) break;
          close(probe_fd);
          waitpid(probe, NULL, 0);
          probe_fd = -1;
          break;
        }
        double t = now_ms() - t0;
        have += (size_t)got;
        line[have] = 0;
        char* nl;
        while ((nl = strchr(line, '\n'))) {
          *nl = 0;
          if (nl > line && nl[-1] == '\r') nl[-1] = 0;
          printf("probe %.1f %s\n", t, line);
          fflush(stdout);
          have -= (size_t)(nl + 1 - line);
          memmove(line, nl + 1, have + 1);
        }
        if (have == sizeof line - 1) have = 0;
      }
    }
    if (text < 0 && !win) {
      win = new_window(dpy, &known, pid, &attrs);
      if (win) {
        printf("window %.1f\n", now_ms() - t0);
        fflush(stdout);
      }
    }
    if (text < 0 && win) {
      double t = now_ms() - t0;
      /* The window may still be placed: its place is taken afresh. */
      if (!XGetWindowAttributes(dpy, win, &attrs)) {
        fprintf(stderr, "first_text: the window went before its text showed\n");
        rc = 1;
        break;
      }
      XImage* img = grab(dpy, &attrs, bx, by, bw, bh);
      if (img && shows_text(img, &empty, bx, by)) {
        text = t;
        printf("text %.1f\n", text);
        fflush(stdout);
      }
      if (img) XDestroyImage(img);
    }
    sleep_us(POLL_US);
  }
  stop(pid);
  if (probe_fd >= 0) {
    close(probe_fd);
    stop(probe);
  }
  return rc;
}

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  int rc = 2;
  if (argc == 4 && strcmp(argv[1], "band") == 0) return band(argv[2], argv[3]);
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "first_text: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  if (argc > 5 && strcmp(argv[1], "snap") == 0 && strcmp(argv[4], "--") == 0) {
    rc = snap(dpy, atoi(argv[2]), argv[3], argv + 5);
  } else if (argc > 9 && strcmp(argv[1], "time") == 0 && strcmp(argv[8], "--") == 0) {
    rc = timed(dpy, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), argv[6], argv[7],
               argv + 9);
  } else {
    fprintf(stderr,
            "usage: first_text snap WAIT_MS OUT.ppm -- PROGRAM ARGS...\n"
            "       first_text band EMPTY.ppm ONE.ppm\n"
            "       first_text time X Y W H EMPTY.ppm PROBE -- PROGRAM ARGS...\n");
  }
  XCloseDisplay(dpy);
  return rc;
}
