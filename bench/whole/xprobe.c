// A small X client for the whole-game benchmark: watches what the screen shows, moves the pointer
// and presses keys through the XTEST extension, so two games can be timed the same way from outside.
//
//   xprobe watch MS [KEY]   poll the screen every 2 ms for MS milliseconds; print a line
//                           "<monotonic s> <share of lit pixels> <changes so far>" whenever the
//                           picture changes; with KEY, tap KEY every 150 ms while something but
//                           less than half of the screen is lit (a title card waiting for a key)
//                           and stop once more than half is lit for 100 ms
//   xprobe count MS         print how many times the picture changed during MS milliseconds, and
//                           how many times it was looked at
//   xprobe key KEY down|up  press or release a key (X keysym name, e.g. Right, Return)
//   xprobe point X Y        move the pointer (focus follows it without a window manager)
//   xprobe shot FILE.ppm    save the screen
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

static double now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void nap(double seconds) {
  struct timespec ts = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
  nanosleep(&ts, NULL);
}

// One shared-memory copy of the screen per look (a single request, so a busy server answers it
// quickly), then every 4th pixel of every 4th row is looked at.
static XImage* shot;
static XShmSegmentInfo segment;

static void openShot(Display* d, int w, int h) {
  shot = XShmCreateImage(d, DefaultVisual(d, DefaultScreen(d)), (unsigned)DefaultDepth(d, DefaultScreen(d)),
                         ZPixmap, NULL, &segment, (unsigned)w, (unsigned)h);
  segment.shmid = shmget(IPC_PRIVATE, (size_t)shot->bytes_per_line * (size_t)shot->height, IPC_CREAT | 0600);
  segment.shmaddr = shot->data = shmat(segment.shmid, NULL, 0);
  segment.readOnly = False;
  XShmAttach(d, &segment);
  XSync(d, False);
  shmctl(segment.shmid, IPC_RMID, NULL);  // freed once both sides let go
}

static void sample(Display* d, Window root, int w, int h, double* lit, uint64_t* hash) {
  XShmGetImage(d, root, shot, 0, 0, AllPlanes);
  uint64_t hsh = 1469598103934665603ull;
  long on = 0, all = 0;
  for (int y = 0; y < h; y += 4) {
    const uint32_t* row = (const uint32_t*)(shot->data + (size_t)y * (size_t)shot->bytes_per_line);
    for (int x = 0; x < w; x += 4) {
      const uint32_t p = row[x] & 0xffffff;
      hsh = (hsh ^ p) * 1099511628211ull;
      if (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 48) ++on;
      ++all;
    }
  }
  *lit = (double)on / (double)all;
  *hash = hsh;
}

static void tap(Display* d, const char* key, int down) {
  KeyCode code = XKeysymToKeycode(d, XStringToKeysym(key));
  if (!code) {
    fprintf(stderr, "xprobe: no key %s\n", key);
    exit(2);
  }
  XTestFakeKeyEvent(d, code, down, CurrentTime);
  XFlush(d);
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "xprobe: no display\n");
    return 1;
  }
  Window root = DefaultRootWindow(d);
  int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
  const char* cmd = argv[1];
  if (!strcmp(cmd, "key") && argc == 4) {
    tap(d, argv[2], !strcmp(argv[3], "down"));
  } else if (!strcmp(cmd, "point") && argc == 4) {
    XTestFakeMotionEvent(d, DefaultScreen(d), atoi(argv[2]), atoi(argv[3]), CurrentTime);
    XFlush(d);
  } else if (!strcmp(cmd, "shot") && argc == 3) {
    XImage* img = XGetImage(d, root, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    FILE* f = fopen(argv[2], "wb");
    if (!f) return 1;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned long p = XGetPixel(img, x, y);
        unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
        fwrite(rgb, 1, 3, f);
      }
    fclose(f);
    XDestroyImage(img);
  } else if ((!strcmp(cmd, "watch") || !strcmp(cmd, "count")) && argc >= 3) {
    const int counting = !strcmp(cmd, "count");
    const double end = now() + atof(argv[2]) / 1000.0;
    const char* key = argc >= 4 ? argv[3] : NULL;
    openShot(d, w, h);
    uint64_t last = 0;
    long changes = 0, looks = 0;
    double lastTap = 0, brightSince = 0;
    int held = 0;
    while (now() < end) {
      double lit = 0;
      uint64_t hsh = 0;
      sample(d, root, w, h, &lit, &hsh);
      ++looks;
      const double t = now();
      if (hsh != last) {
        last = hsh;
        ++changes;
        if (!counting) {
          printf("%.6f %.3f %ld\n", t, lit, changes);
          fflush(stdout);
        }
      }
      if (held && t - lastTap > 0.06) {
        tap(d, key, 0);
        held = 0;
      }
      if (!counting) {
        if (lit > 0.5) {
          if (brightSince == 0) brightSince = t;
          if (t - brightSince > 0.1) break;
        } else {
          brightSince = 0;
          // Held for 60 ms of every 150: a game that reads the keys' state once a frame sees it.
          if (key && lit > 0.0005 && !held && t - lastTap > 0.15) {
            tap(d, key, 1);
            held = 1;
            lastTap = t;
          }
        }
      }
      nap(0.002);
    }
    if (held) tap(d, key, 0);
    if (counting) printf("%ld %ld\n", changes, looks);
  } else {
    fprintf(stderr, "xprobe: bad command\n");
    return 2;
  }
  XCloseDisplay(d);
  return 0;
}
