#!/usr/bin/python3
"""FTP and HTTP servers of an update host, on free ports of 127.0.0.1.

Serves the folder given by --root (anonymous FTP, read only, and HTTP) and
lets the users of --user store files in their own folder. Faults are asked
for per file: --fault ftp:missing:NAME and the like (kinds: missing, short,
cut, slow, throttle, endless, nosize, redirect, nolength; nosize (no answer
to the size query) is FTP only, redirect and nolength are HTTP only;
throttle sends about 80 KB a second, so a person sees the progress; endless
sends the file and then filler lines on and on, without a size or a length:
to the client it never ends, though the fixture gives up after ENDLESS_BYTES,
so that a client without a bound can't fill the disk).
--refuse-login makes the FTP server refuse every login.

Prints "READY ftp=PORT http=PORT" once both listen, then one line per
request ("FTP LOGIN user", "FTP RETR name", "FTP STOR name", "HTTP GET path").
Ends when its standard input closes or after --lifetime seconds.
"""

import argparse
import http.server
import io
import os
import sys
import threading
import time

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

FAULTS = {"ftp": {}, "http": {}}
STOP = threading.Event()
LOCK = threading.Lock()


def record(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


ENDLESS_BYTES = 64 << 20
# Comment lines, so that a list read whole would still be a list.
FILLER = b";" + b"-" * 1021 + b"\r\n"


def endless_chunks(data):
    yield data
    sent = len(data)
    while sent < ENDLESS_BYTES and not STOP.is_set():
        yield FILLER * 64
        sent += len(FILLER) * 64


def stall():
    # Long past any stall time-out of the client, yet bounded.
    STOP.wait(60)


class CutFile(io.BytesIO):
    """Gives the first half of the file, then fails: the data channel breaks."""

    def __init__(self, data):
        super().__init__(data[: len(data) // 2])
        self.done = False

    def read(self, size=-1):
        chunk = super().read(size)
        if not chunk:
            raise OSError("data channel cut")
        return chunk


class SlowFile(io.BytesIO):
    def read(self, size=-1):
        stall()
        return super().read(size)


class ThrottledFile(io.BytesIO):
    def read(self, size=-1):
        STOP.wait(0.1)
        return super().read(8192)


class EndlessFile(io.BytesIO):
    def __init__(self, data):
        super().__init__()
        self.chunks = endless_chunks(data)

    def read(self, size=-1):
        return next(self.chunks, b"")


class FaultFS(AbstractedFS):
    def open(self, filename, mode):
        fault = FAULTS["ftp"].get(os.path.basename(filename))
        if "r" not in mode or fault in (None, "nosize"):
            return super().open(filename, mode)
        if fault == "missing":
            raise FileNotFoundError(2, "No such file")
        with open(filename, "rb") as f:
            data = f.read()
        if fault == "short":
            wrapped = io.BytesIO(data[: len(data) // 2])
        elif fault == "cut":
            wrapped = CutFile(data)
        elif fault == "throttle":
            wrapped = ThrottledFile(data)
        elif fault == "endless":
            wrapped = EndlessFile(data)
        else:
            wrapped = SlowFile(data)
        wrapped.name = filename
        return wrapped


class RecordingHandler(FTPHandler):
    abstracted_fs = FaultFS
    refuse = False

    def on_login(self, username):
        record("FTP LOGIN " + username)

    def ftp_SIZE(self, path):
        if FAULTS["ftp"].get(os.path.basename(path)) in ("nosize", "endless"):
            self.respond("502 Command not implemented.")
            return None
        return super().ftp_SIZE(path)

    def ftp_RETR(self, file):
        record("FTP RETR " + os.path.basename(file))
        return super().ftp_RETR(file)

    def on_file_received(self, file):
        record("FTP STOR " + os.path.relpath(file, self.authorizer.get_home_dir(self.username)))


class Authorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        if RecordingHandler.refuse:
            raise AuthenticationFailed("Login refused.")
        return super().validate_authentication(username, password, handler)


class HttpHandler(http.server.BaseHTTPRequestHandler):
    root = "."

    def log_message(self, *args):
        pass

    def do_GET(self):
        record("HTTP GET " + self.path)
        name = os.path.basename(self.path)
        fault = FAULTS["http"].get(name)
        parts = [p for p in self.path.split("?")[0].split("/") if p]
        path = os.path.join(self.root, *parts)
        if fault == "missing" or ".." in parts or not os.path.isfile(path):
            body = b"<html><body><h1>404 Not Found</h1></body></html>"
            self.send_response(404)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if fault == "redirect":
            self.send_response(302)
            self.send_header("Location", "/elsewhere/" + name)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if fault not in ("nolength", "endless"):
            self.send_header("Content-Length", str(len(data)))
        else:
            self.close_connection = True
        self.end_headers()
        if fault == "slow":
            self.wfile.write(data[:1])
            self.wfile.flush()
            stall()
        elif fault == "throttle":
            for start in range(0, len(data), 8192):
                self.wfile.write(data[start : start + 8192])
                STOP.wait(0.1)
        elif fault == "endless":
            self.close_connection = True
            try:
                for chunk in endless_chunks(data):
                    self.wfile.write(chunk)
            except OSError:
                pass
        elif fault in ("short", "nolength"):
            self.wfile.write(data[: len(data) // 2])
            self.close_connection = True
        else:
            self.wfile.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", action="append", default=[], help="NAME:PASSWORD:FOLDER")
    parser.add_argument("--fault", action="append", default=[], help="ftp|http:KIND:NAME")
    parser.add_argument("--refuse-login", action="store_true")
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()

    for fault in args.fault:
        service, kind, name = fault.split(":", 2)
        FAULTS[service][name] = kind
    RecordingHandler.refuse = args.refuse_login

    authorizer = Authorizer()
    authorizer.add_anonymous(os.path.abspath(args.root), perm="elr")
    for user in args.user:
        name, password, folder = user.split(":", 2)
        authorizer.add_user(name, password, os.path.abspath(folder), perm="elradfmw")
    RecordingHandler.authorizer = authorizer
    RecordingHandler.passive_ports = None
    RecordingHandler.timeout = 30
    ftp = ThreadedFTPServer(("127.0.0.1", 0), RecordingHandler)
    HttpHandler.root = os.path.abspath(args.root)
    web = http.server.ThreadingHTTPServer(("127.0.0.1", 0), HttpHandler)
    web.daemon_threads = True

    threading.Thread(target=ftp.serve_forever, kwargs={"timeout": 0.2}, daemon=True).start()
    threading.Thread(target=web.serve_forever, daemon=True).start()
    record("READY ftp=%d http=%d" % (ftp.address[1], web.server_address[1]))

    def watch_input():
        sys.stdin.read()
        STOP.set()

    threading.Thread(target=watch_input, daemon=True).start()
    STOP.wait(args.lifetime)
    STOP.set()
    os._exit(0)


if __name__ == "__main__":
    main()
