#!/usr/bin/python3
"""Stand-in for the desktop portal's settings on the session bus.

Serves org.freedesktop.appearance / color-scheme with the value given as the
first argument and prints "ready" once the name is owned. SetColorScheme(u) on
the interface org.calendar.test.PortalStub changes the value and emits
SettingChanged as the real portal does; Quit() ends a stand-in that the bus
started on demand.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SETTINGS = "org.freedesktop.portal.Settings"
CONTROL = "org.calendar.test.PortalStub"
APPEARANCE = "org.freedesktop.appearance"
SCHEME = "color-scheme"


class Settings(dbus.service.Object):
    def __init__(self, bus, scheme):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.scheme = scheme

    def _value(self, namespace, key):
        if namespace == APPEARANCE and key == SCHEME:
            return dbus.UInt32(self.scheme)
        raise dbus.exceptions.DBusException(
            "Requested setting not found", name="org.freedesktop.portal.Error.NotFound")

    # Read wraps the value in a second variant; ReadOne does not.
    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        value = self._value(namespace, key)
        return dbus.UInt32(value, variant_level=2)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        return self._value(namespace, key)

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}")
    def ReadAll(self, namespaces):
        return {APPEARANCE: {SCHEME: dbus.UInt32(self.scheme)}}

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    @dbus.service.method(CONTROL, in_signature="u", out_signature="")
    def SetColorScheme(self, scheme):
        self.scheme = scheme
        self.SettingChanged(APPEARANCE, SCHEME, dbus.UInt32(scheme, variant_level=1))
        # Another setting changes too; listeners must ignore it.
        self.SettingChanged("org.freedesktop.appearance", "accent-color",
                            dbus.Struct((0.1, 0.2, 0.3), signature="ddd", variant_level=1))

    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def Quit(self):
        GLib.idle_add(self.quit)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    settings = Settings(bus, int(sys.argv[1]) if len(sys.argv) > 1 else 0)
    settings.quit = loop.quit
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
    print("ready", flush=True)
    loop.run()
    del settings, name


if __name__ == "__main__":
    main()
