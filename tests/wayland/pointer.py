"""Moves a VNC server's pointer, as a person's mouse would move it through the compositor.

pointer.py SOCKET: speaks just enough of the RFB protocol over the UNIX socket to send
pointer events, and takes one command a line on standard input, answering "ok" once its
events are sent:

    at X Y                       the pointer to X, Y
    slide X0 Y0 X1 Y1 STEP       from X0, Y0 to X1, Y1 in steps of STEP pixels
"""

import socket
import struct
import sys
import time


def recv_exactly(conn, size):
    data = b""
    while len(data) < size:
        chunk = conn.recv(size - len(data))
        if not chunk:
            sys.exit("the VNC server closed the connection")
        data += chunk
    return data


def connect(path):
    conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    conn.connect(path)
    recv_exactly(conn, 12)  # the server's protocol version
    conn.sendall(b"RFB 003.008\n")
    types = recv_exactly(conn, recv_exactly(conn, 1)[0])
    if 1 not in types:  # 1: no authentication
        sys.exit(f"the VNC server wants authentication: {list(types)}")
    conn.sendall(b"\x01")
    if struct.unpack(">I", recv_exactly(conn, 4))[0] != 0:
        sys.exit("the VNC server refused the connection")
    conn.sendall(b"\x01")  # shared
    recv_exactly(conn, 20)  # size and pixel format
    recv_exactly(conn, struct.unpack(">I", recv_exactly(conn, 4))[0])  # desktop name
    return conn


def main():
    conn = connect(sys.argv[1])

    def point(x, y):
        conn.sendall(struct.pack(">BBHH", 5, 0, x, y))  # PointerEvent, no button down

    for line in sys.stdin:
        words = line.split()
        if words[0] == "at":
            point(int(words[1]), int(words[2]))
        elif words[0] == "slide":
            x0, y0, x1, y1, step = map(int, words[1:6])
            steps = max(abs(x1 - x0), abs(y1 - y0)) // step + 1
            for i in range(1, steps + 1):
                t = min(1.0, i * step / max(abs(x1 - x0), abs(y1 - y0), 1))
                point(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t))
                time.sleep(0.005)  # a mouse reports a few hundred times a second
        else:
            sys.exit(f"unknown command: {line.strip()}")
        print("ok", flush=True)


main()
