#!/usr/bin/env python3
"""Finishes the browser build's folder: writes the service worker with the list of the game's
files and a version made from their contents (a new build is a new cache), then compresses each
file that compresses ahead of serving (FILE.gz, for serve.py).

    pack-site.py FOLDER SERVICE_WORKER_TEMPLATE FILE..."""
import gzip
import hashlib
import json
import os
import sys

ALREADY_COMPRESSED = (".woff2", ".png")


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    folder, template, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace('"@VERSION@"', json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace('["@FILES@"]', json.dumps(["./"] + files))
    write_if_changed(os.path.join(folder, "service-worker.js"), worker.encode())
    for name in files + ["service-worker.js"]:
        if name.endswith(ALREADY_COMPRESSED):
            continue
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        # No name or time in the header: the same build gives the same bytes.
        write_if_changed(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
