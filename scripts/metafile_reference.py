#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# metafile_reference.py OUT_DIR FILE...: draws each metafile with LibreOffice's own metafile
# reader (headless, through its Python bridge; Debian's libreoffice-core and python3-uno) into
# OUT_DIR/NAME.png at LibreOffice's size for it. The picture is its whole frame, as the game
# stretches it. Prints one line a file; a file LibreOffice cannot read gets no picture.
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def main():
    out, files = sys.argv[1], sys.argv[2:]
    pipe = "sudoku_reference_%d" % os.getpid()
    profile = tempfile.mkdtemp(prefix="sudoku-reference-")
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    context = None
    for _ in range(200):
        try:
            context = resolver.resolve(
                "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            time.sleep(0.25)
    if context is None:
        sys.exit("LibreOffice did not start")
    provider = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.graphic.GraphicProvider", context)
    for path in files:
        name = os.path.basename(path)
        try:
            graphic = provider.queryGraphic(
                (prop("URL", uno.systemPathToFileUrl(os.path.abspath(path))),))
            if graphic is None:
                raise RuntimeError("not read")
            target = os.path.join(os.path.abspath(out), name + ".png")
            provider.storeGraphic(graphic, (prop("URL", uno.systemPathToFileUrl(target)),
                                            prop("MimeType", "image/png")))
            size = graphic.SizePixel
            print("%s: %dx%d" % (name, size.Width, size.Height))
        except Exception as error:
            print("%s: no reference (%s)" % (name, error))
    try:
        context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context).terminate()
    except Exception:
        pass
    office.wait()


if __name__ == "__main__":
    main()
