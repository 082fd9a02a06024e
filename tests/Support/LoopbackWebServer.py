#!/usr/bin/env python3
"""A small HTTP(S) server for the web tests, on 127.0.0.1 only.

Started by the tests (tests/Support/LoopbackWebServer.cpp) with an ephemeral port, which it
prints as "PORT <n>" on its first line. It ends by itself when its standard input closes (the
test process is gone) or after --lifetime seconds, so it never outlives a run.

Routes:
  /files/<name>                      the file from --root; ?chunk=N&delay=MS drips it
  /echo                              the request's method, path and headers, an empty line, its body
  /status/<code>                     that status with a short body
  /redirect?to=<path>                302 to the path; ?to= may name any URL
  /cut?declared=N&send=M             announces N bytes, sends M, closes
  /long?declared=N&send=M            announces N bytes, sends M
  /stall/<file>?send=M&hold=S        announces the file, sends M bytes of it, waits S seconds
  /slow?ms=N                         "ok" after N milliseconds (at most 10 s)
  /nolength?size=N                   N bytes without a length, then closes
  /content?type=T&hex=H&header=N:V   a body of the given bytes with the given headers
  /auth?user=U&password=P            basic authentication; 401 until the credentials match
Every request is logged to --log as one JSON line: method, path, headers, body (latin-1).
"""
import argparse
import base64
import http.server
import json
import os
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "LoopbackWebServer"

    def log_message(self, format, *args):
        pass

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def record(self, body):
        entry = {
            "method": self.command,
            "path": self.path,
            "headers": [[name, value] for name, value in self.headers.items()],
            "body": body.decode("latin-1"),
        }
        with self.server.log_lock:
            with open(self.server.log_path, "a") as log:
                log.write(json.dumps(entry) + "\n")

    def send_bytes(self, status, body, content_type="application/octet-stream", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.handle_any(b"")

    def do_POST(self):
        self.handle_any(self.read_body())

    def handle_any(self, body):
        try:
            self.answer(body)
        except (BrokenPipeError, ConnectionResetError):
            # The client went away (a cancelled or killed download).
            self.close_connection = True

    def answer(self, body):
        self.record(body)
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        number = lambda name, default=0: int(query.get(name, [default])[0])
        path = url.path
        if path.startswith("/files/"):
            self.serve_file(os.path.basename(path[len("/files/"):]), number("chunk"), number("delay"))
        elif path == "/echo":
            lines = ["%s %s" % (self.command, self.path)]
            lines += ["%s: %s" % (name, value) for name, value in self.headers.items()]
            self.send_bytes(200, ("\n".join(lines) + "\n\n").encode("latin-1") + body, "text/plain")
        elif path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.send_bytes(code, b"status %d" % code, "text/plain")
        elif path == "/redirect":
            self.send_response(302)
            self.send_header("Location", query.get("to", ["/"])[0])
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path in ("/cut", "/long"):
            self.send_response(200)
            self.send_header("Content-Length", query.get("declared", ["0"])[0])
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"x" * number("send"))
            self.wfile.flush()
            self.close_connection = True
        elif path.startswith("/stall/"):
            data = self.read_root_file(os.path.basename(path[len("/stall/"):]))
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[: number("send")])
            self.wfile.flush()
            deadline = time.time() + min(number("hold", 5), 60)
            while time.time() < deadline and not self.server.stopping:
                time.sleep(0.05)
            self.close_connection = True
        elif path == "/slow":
            deadline = time.time() + min(number("ms"), 10000) / 1000.0
            while time.time() < deadline and not self.server.stopping:
                time.sleep(0.01)
            self.send_bytes(200, b"ok", "text/plain")
        elif path == "/bigheader":
            self.send_bytes(200, b"ok", "text/plain",
                            [("X-Big-%d" % i, "b" * number("size")) for i in range(number("count", 1))])
        elif path == "/nolength":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"n" * number("size"))
            self.close_connection = True
        elif path == "/content":
            headers = [value.split(":", 1) for value in query.get("header", [])]
            self.send_bytes(200, bytes.fromhex(query.get("hex", [""])[0]),
                            query.get("type", ["application/octet-stream"])[0], headers)
        elif path == "/auth":
            expected = "Basic " + base64.b64encode(
                ("%s:%s" % (query.get("user", [""])[0], query.get("password", [""])[0])).encode()).decode()
            if self.headers.get("Authorization") == expected:
                self.send_bytes(200, b"welcome", "text/plain")
            else:
                self.send_bytes(401, b"who are you", "text/plain", [("WWW-Authenticate", 'Basic realm="tests"')])
        else:
            self.send_bytes(200, b"ok", "text/plain")

    def read_root_file(self, name):
        with open(os.path.join(self.server.root, name), "rb") as source:
            return source.read()

    def serve_file(self, name, chunk, delay):
        try:
            data = self.read_root_file(name)
        except OSError:
            self.send_bytes(404, b"no such file", "text/plain")
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if chunk <= 0:
            self.wfile.write(data)
            return
        for start in range(0, len(data), chunk):
            if self.server.stopping:
                break
            self.wfile.write(data[start:start + chunk])
            self.wfile.flush()
            time.sleep(delay / 1000.0)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=300.0)
    options = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    server.root = options.root
    server.log_path = options.log
    server.log_lock = threading.Lock()
    server.stopping = False
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def stop_when_orphaned():
        deadline = time.time() + options.lifetime
        def read_until_closed():
            while sys.stdin.buffer.read1(4096):
                pass

        watcher = threading.Thread(target=read_until_closed, daemon=True)
        watcher.start()
        while watcher.is_alive() and time.time() < deadline:
            watcher.join(0.2)
        server.stopping = True
        server.shutdown()

    threading.Thread(target=stop_when_orphaned, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.1)
    server.server_close()


if __name__ == "__main__":
    main()
