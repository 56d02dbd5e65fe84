#!/usr/bin/python3
"""A StatusNotifierItem host for the tests, on the session bus it is started
on: it owns org.kde.StatusNotifierWatcher, says a host is there, and writes
down each item that registers. Lines on its standard input ask it to act on
the items as a panel would:

  activate           Activate(0, 0) on every item (a click on the icon)
  menu LABEL         the item's menu (com.canonical.dbusmenu): click LABEL

It answers on standard output, one line each: "watching" once it owns the
name, "registered SERVICE", "unregistered SERVICE" when it leaves the bus,
"activated SERVICE", "menu LABEL,LABEL,..."
before a click, "clicked LABEL", or "error TEXT"."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
PROPERTIES = "org.freedesktop.DBus.Properties"

INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>
"""


def say(line):
    print(line, flush=True)


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.items = []

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item may name its bus name or only its object path.
        if service.startswith("/"):
            service = sender
        if service not in self.items:
            self.items.append(service)
            # An item whose name leaves the bus is gone, as a panel drops it.
            self.bus.watch_name_owner(service, lambda owner: owner or self.gone(service))
        say(f"registered {service}")
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {"RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
                "IsStatusNotifierHostRegistered": dbus.Boolean(True),
                "ProtocolVersion": dbus.Int32(0)}

    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    def gone(self, service):
        if service in self.items:
            self.items.remove(service)
            say(f"unregistered {service}")

    def item(self, service):
        return self.bus.get_object(service, "/StatusNotifierItem")

    def activate(self):
        for service in self.items:
            self.item(service).Activate(dbus.Int32(0), dbus.Int32(0), dbus_interface=ITEM)
            say(f"activated {service}")

    def click_menu(self, label):
        for service in self.items:
            path = self.item(service).Get(ITEM, "Menu", dbus_interface=PROPERTIES)
            menu = dbus.Interface(self.bus.get_object(service, path), "com.canonical.dbusmenu")
            _, (_, _, children) = menu.GetLayout(0, -1, ["label", "toggle-state"])
            # The access key's mark ("_" in a menu's labels) is not read out.
            entries = [(int(c[0]), str(c[1].get("label", "")).replace("_", "")) for c in children]
            # A checked item is shown with "[x]" after its name.
            marks = ["[x]" if int(c[1].get("toggle-state", 0)) == 1 else "" for c in children]
            say("menu " + ",".join(name + mark for (_, name), mark in zip(entries, marks)))
            for ident, name in entries:
                if name == label:
                    menu.Event(ident, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
                    say(f"clicked {label}")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split(None, 1)
        try:
            if words and words[0] == "activate":
                watcher.activate()
            elif words and words[0] == "menu":
                watcher.click_menu(words[1].strip())
        except dbus.DBusException as e:
            say(f"error {e.get_dbus_message()}")
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    say("watching")
    loop.run()
    del name


if __name__ == "__main__":
    main()
