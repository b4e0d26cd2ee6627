#!/usr/bin/env python3
"""Moves and presses the pointer of a Wayland session through wayvnc's socket, as a VNC viewer does: sway treats
it as a real pointer, so a window hears the moves of a held button (sway's own cursor commands do not send them).
Usage: vnc_pointer.py SOCKET STEP... where a STEP is X,Y,BUTTONS in the output's device pixels, BUTTONS a mask
(1 left, 2 middle, 4 right), or until:FILE, which waits (up to 20 seconds) until the file exists."""
import os
import socket
import struct
import sys
import time


def receive(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise SystemExit("the VNC server closed the connection")
        data += chunk
    return data


def main():
    connection = socket.socket(socket.AF_UNIX)
    connection.connect(sys.argv[1])
    receive(connection, 12)
    connection.sendall(b"RFB 003.008\n")
    offered = receive(connection, receive(connection, 1)[0])
    if 1 not in offered:
        raise SystemExit("the VNC server wants authentication")
    connection.sendall(b"\x01")
    if struct.unpack(">I", receive(connection, 4))[0] != 0:
        raise SystemExit("the VNC server refused the connection")
    connection.sendall(b"\x01")
    header = receive(connection, 24)
    receive(connection, struct.unpack(">I", header[20:24])[0])
    for step in sys.argv[2:]:
        if step.startswith("until:"):
            deadline = time.monotonic() + 20
            while not os.path.exists(step[6:]):
                if time.monotonic() > deadline:
                    raise SystemExit("waited in vain for " + step[6:])
                time.sleep(0.05)
            continue
        x, y, buttons = (int(value) for value in step.split(","))
        connection.sendall(struct.pack(">BBHH", 5, buttons, x, y))
        time.sleep(0.05)
    connection.close()


main()
