#!/usr/bin/python3
"""Reads a running program's accessibility tree over AT-SPI, as a screen reader does, and prints it
as JSON. Uses Debian's pyatspi, which shares no code with Qt.

Usage: read.py PID lists
           every combo box: {"name", "text" (null without a Text interface), "labelledBy": [...]}
       read.py PID events SECONDS
           prints "ready" once listening, then after SECONDS the events the program sent, each as
           {"type", "role", "name", "data"}
"""

import json
import sys

import pyatspi
from gi.repository import GLib


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    sys.exit("no application with process %d on the accessibility bus" % pid)


def combo_boxes(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_COMBO_BOX:
            yield child
        yield from combo_boxes(child)


def describe(box):
    text = None
    if "Text" in pyatspi.listInterfaces(box):
        text = box.queryText().getText(0, -1)
    labels = []
    for relation in box.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return {"name": box.name, "text": text, "labelledBy": labels}


def listen(pid, seconds):
    seen = []

    def record(event):
        try:
            if event.host_application.get_process_id() != pid:
                return
            data = event.any_data
            if hasattr(data, "getRoleName"):
                data = data.name
            seen.append({"type": event.type, "role": event.source.getRoleName(),
                         "name": event.source.name, "data": data if isinstance(data, str) else None})
        except Exception as error:  # an object gone meanwhile is no event to report
            seen.append({"type": "error", "role": "", "name": str(error), "data": None})

    pyatspi.Registry.registerEventListener(record, "focus:", "object:text-changed",
                                           "object:property-change:accessible-name",
                                           "object:selection-changed")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()
    return seen


def main():
    pid = int(sys.argv[1])
    if sys.argv[2] == "lists":
        result = [describe(box) for box in combo_boxes(application(pid))]
    else:
        result = listen(pid, float(sys.argv[3]))
    print(json.dumps(result, ensure_ascii=False), flush=True)


if __name__ == "__main__":
    main()
