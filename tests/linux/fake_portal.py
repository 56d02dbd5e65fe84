#!/usr/bin/python3
"""A desktop portal for the tests, on the session bus it is started on: it
owns org.freedesktop.portal.Desktop and answers the GlobalShortcuts calls as
xdg-desktop-portal does, each method returning its request's handle and the
Request's Response signal following.

  fake_portal.py           the interface, every request granted
  fake_portal.py refuse    the interface, BindShortcuts answered "cancelled"
  fake_portal.py hold      the interface, BindShortcuts' request left open
                           (the user's confirmation) until "answer"
  fake_portal.py bare      the portal without the GlobalShortcuts interface

Lines on its standard input act as the desktop would: "activate ID" and
"deactivate ID" emit Activated and Deactivated for the last session made
(closed or not), or for the session named after the id; "answer" grants the
request left open; "close" ends the last session from the desktop's side
(its Closed signal). It answers on standard output, one line each: "ready"
once it owns the name, "created SESSION", "bound ID|DESCRIPTION|TRIGGER",
"granted" once the binding's answer is sent, "closed SESSION" (closed by
the program), "emitted SIGNAL ID", "answered", "ended SESSION", or
"error TEXT"."""
import sys

import dbus
import dbus.service
from gi.repository import GLib

from line_service import say, serve, session_bus

DESKTOP = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
PROPERTIES = "org.freedesktop.DBus.Properties"


def handle(kind, sender, token):
    return f"{PATH}/{kind}/{sender[1:].replace('.', '_')}/{token}"


class Request(dbus.service.Object):
    """One request, which answers once the call that made it has returned,
    and then says so when told what to say."""

    def __init__(self, bus, path, response, results, said=None):
        super().__init__(bus, path)
        GLib.idle_add(self.answer, response, results, said)

    def answer(self, response, results, said):
        self.Response(dbus.UInt32(response), results)
        self.remove_from_connection()
        if said:
            say(said)
        return False

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.path = path
        self.open = True

    @dbus.service.method(SESSION)
    def Close(self):
        say(f"closed {self.path}")
        self.open = False
        self.remove_from_connection()

    @dbus.service.signal(SESSION, signature="a{sv}")
    def Closed(self, details):
        pass

    def end(self):
        """The desktop ends the session, as when the user revokes it."""
        self.Closed(dbus.Dictionary({}, signature="sv"))
        self.open = False
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, mode):
        super().__init__(bus, PATH)
        self.bus = bus
        self.mode = mode
        self.session = None
        self.sessions = {}
        self.held = None

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == "version":
            return dbus.UInt32(2, variant_level=1)
        raise dbus.DBusException("no such property",
                                 name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        path = handle("request", sender, options["handle_token"])
        self.session = handle("session", sender, options["session_handle_token"])
        self.sessions[self.session] = Session(self.bus, self.session)
        say(f"created {self.session}")
        Request(self.bus, path, 0, {"session_handle": dbus.String(self.session, variant_level=1)})
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        path = handle("request", sender, options["handle_token"])
        for ident, props in shortcuts:
            say(f"bound {ident}|{props.get('description', '')}|{props.get('preferred_trigger', '')}")
        if self.mode == "refuse":
            Request(self.bus, path, 1, {})
        elif self.mode == "hold":
            self.held = (path, {"shortcuts": dbus.Array(shortcuts, signature="(sa{sv})")})
        else:
            Request(self.bus, path, 0, {"shortcuts": dbus.Array(shortcuts, signature="(sa{sv})")},
                    "granted")
        return dbus.ObjectPath(path)

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, ident, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session, ident, timestamp, options):
        pass


class Bare(dbus.service.Object):
    """The portal's object without the interface: Get fails as a portal
    without the backend's interface does."""

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        raise dbus.DBusException(f"no interface {interface}",
                                 name="org.freedesktop.DBus.Error.InvalidArgs")


def main():
    bus = session_bus()
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    portal = Bare(bus, PATH) if mode == "bare" else Portal(bus, mode)
    name = dbus.service.BusName(DESKTOP, bus, do_not_queue=True)

    def command(words, line):
        if len(words) in (2, 3) and words[0] in ("activate", "deactivate") and portal.session:
            signal = portal.Activated if words[0] == "activate" else portal.Deactivated
            session = words[2] if len(words) == 3 else portal.session
            signal(dbus.ObjectPath(session), words[1], dbus.UInt64(0),
                   dbus.Dictionary({}, signature="sv"))
            say(f"emitted {words[0]} {words[1]}")
        elif words == ["answer"] and getattr(portal, "held", None):
            path, results = portal.held
            portal.held = None
            Request(portal.bus, path, 0, results, "granted")
            say("answered")
        elif words == ["close"] and getattr(portal, "sessions", {}).get(portal.session) \
                and portal.sessions[portal.session].open:
            portal.sessions.pop(portal.session).end()
            say(f"ended {portal.session}")
        else:
            return False
        return True

    serve(command)
    del name


if __name__ == "__main__":
    main()
