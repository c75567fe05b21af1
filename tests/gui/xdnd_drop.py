#!/usr/bin/python3
"""Drops files on an X window as a file manager does, through the XDND
protocol (version 5): enter, position, drop, then the text/uri-list of the
files handed over through the XdndSelection.

    xdnd_drop.py WINDOW X Y FILE...

WINDOW is the X id of the top-level window, X and Y the point of the drop in
it. Exits 0 once the target has said it finished, 1 when it refused the drop
or did not answer in time.
"""
import os
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

TIMEOUT = 20


def main():
    target_id, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
    uris = "".join("file://" + urllib.parse.quote(os.path.abspath(f)) + "\r\n" for f in sys.argv[4:])

    d = display.Display()
    atom = lambda name: d.intern_atom(name)
    root = d.screen().root
    target = d.create_resource_object("window", target_id)
    source = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)
    uri_list = atom("text/uri-list")

    def send(name, data):
        ev = event.ClientMessage(window=target, client_type=atom(name), data=(32, data))
        target.send_event(ev, event_mask=0)
        d.flush()

    point = target.translate_coords(root, x, y)
    root_x, root_y = point.x, point.y
    send("XdndEnter", [source.id, 5 << 24, uri_list, 0, 0])
    send("XdndPosition", [source.id, 0, (root_x << 16) | root_y, X.CurrentTime,
                          atom("XdndActionCopy")])

    deadline = time.time() + TIMEOUT
    dropped = False
    while time.time() < deadline:
        if not d.pending_events():
            time.sleep(0.02)
            continue
        ev = d.next_event()
        if ev.type == X.ClientMessage and ev.client_type == atom("XdndStatus"):
            if not dropped:
                if not ev.data[1][1] & 1:
                    print("xdnd_drop: the window refused the drop", file=sys.stderr)
                    return 1
                send("XdndDrop", [source.id, 0, X.CurrentTime, 0, 0])
                dropped = True
        elif ev.type == X.SelectionRequest:
            # The target asks for the names: they go into the property it named.
            prop = ev.property or ev.target
            ev.requestor.change_property(prop, ev.target, 8, uris.encode())
            notify = event.SelectionNotify(time=ev.time, requestor=ev.requestor,
                                           selection=ev.selection, target=ev.target,
                                           property=prop)
            ev.requestor.send_event(notify)
            d.flush()
        elif ev.type == X.ClientMessage and ev.client_type == atom("XdndFinished"):
            return 0
    print("xdnd_drop: no answer from the window", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
