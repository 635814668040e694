#!/usr/bin/env python3
"""A small time endpoint for trying the game's network clock on this machine.

It answers every GET with the date and time as plain text, "YYYY-MM-DD/HH:MM:SS", or, chosen by
--mode, misbehaves in one of the ways a real server or network can:

  ok        the time now (UTC), or --answer's text
  refuse    nothing listens on the port: connections are refused
  stall     takes the request, waits --stall seconds (10 by default), then answers as "ok" does
  huge      a 200 reply of --huge-bytes bytes (1 MB by default) of digits and dashes
  garbage   bytes that are not HTTP at all, then the connection closes
  junk      a 200 reply whose body is binary junk with a "/" and "-" in it
  noslash   a 200 reply of a date and a time without the "/" between them
  future    a 200 reply dated far in the future (9999-12-31/23:59:59)
  past      a 200 reply dated far in the past (1970-01-01/00:00:01)
  status    a 500 reply whose body looks like a good time

Every reply allows any origin (Access-Control-Allow-Origin), so the web build's page, served from
another port, may read it as it would a real endpoint that does the same. It only ever binds 127.0.0.1. With --port 0 it takes a free port. Its first line on stdout is
"port N", flushed, once it is ready; it runs until it is stopped (SIGTERM or SIGINT).
"""

import argparse
import datetime
import http.server
import random
import signal
import socket
import socketserver
import sys
import threading
import time

HOST = "127.0.0.1"
MODES = ("ok", "refuse", "stall", "huge", "garbage", "junk", "noslash", "future", "past", "status")


def now_text():
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d/%H:%M:%S")


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "timeserver"
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        if self.server.options.verbose:
            sys.stderr.write("timeserver: " + (fmt % args) + "\n")

    def reply(self, body, status=200):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up first, as it should with a huge or slow reply

    def do_GET(self):
        o = self.server.options
        good = (o.answer if o.answer is not None else now_text()).encode()
        mode = o.mode
        if mode == "stall":
            # Sleep in small steps so that stopping the server is not held up.
            end = time.monotonic() + o.stall
            while time.monotonic() < end and not self.server.stopping.is_set():
                time.sleep(0.05)
            self.reply(good)
        elif mode == "huge":
            pattern = b"2019-07-15-"
            body = (pattern * (o.huge_bytes // len(pattern) + 1))[: o.huge_bytes]
            self.reply(body)
        elif mode == "garbage":
            rng = random.Random(7)
            try:
                self.wfile.write(bytes(rng.randrange(256) for _ in range(512)))
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
        elif mode == "junk":
            self.reply(b"\x89PNG\r\n\x1a\n\x00\xff-\xfe/\x00\x01:\x02")
        elif mode == "noslash":
            self.reply(good.replace(b"/", b" "))
        elif mode == "future":
            self.reply(b"9999-12-31/23:59:59")
        elif mode == "past":
            self.reply(b"1970-01-01/00:00:01")
        elif mode == "status":
            self.reply(good, status=500)
        else:
            self.reply(good)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def parse_args(argv):
    p = argparse.ArgumentParser(description="A small local time endpoint (127.0.0.1 only).")
    p.add_argument("--port", type=int, default=0, help="port to listen on; 0 takes a free one")
    p.add_argument("--mode", choices=MODES, default="ok")
    p.add_argument("--answer", help='the body of a good reply, e.g. "2019-07-15/14:05:33"')
    p.add_argument("--stall", type=float, default=10.0, help="seconds the stall mode waits")
    p.add_argument("--huge-bytes", type=int, default=1024 * 1024)
    p.add_argument("--verbose", action="store_true")
    return p.parse_args(argv)


def main(argv):
    options = parse_args(argv)
    stopping = threading.Event()

    def stop(*_):
        stopping.set()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    if options.mode == "refuse":
        # Hold the port without listening: a connect is refused, and no other program takes it.
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.bind((HOST, options.port))
        print("port %d" % sock.getsockname()[1], flush=True)
        stopping.wait()
        sock.close()
        return 0

    server = Server((HOST, options.port), Handler)
    server.options = options
    server.stopping = stopping
    print("port %d" % server.server_address[1], flush=True)
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
    thread.start()
    stopping.wait()
    server.shutdown()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
