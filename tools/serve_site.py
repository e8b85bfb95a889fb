#!/usr/bin/env python3
"""Serves the built site on the loopback for ./play web: every file with its type, compressed with
gzip for browsers that take it (once per file version, kept in memory), the content-hashed files
cached for a year and the rest checked at every load. Nothing outside the folder is served.

Usage: serve_site.py [--port N] DIR   (port 0 takes a free one; the address is printed)
"""
import argparse
import gzip
import http.server
import io
import os
import re
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
    '.txt': 'text/plain; charset=utf-8',
}
COMPRESSED = {'.html', '.js', '.css', '.wasm', '.data', '.webmanifest', '.txt'}
HASHED = re.compile(r'\.[0-9a-f]{12}\.[a-z]+$')


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = TYPES
    packed = {}  # path -> (mtime, size, gzip bytes)

    def end_headers(self):
        lasting = HASHED.search(self.path.split('?')[0])
        self.send_header('Cache-Control',
                         'public, max-age=31536000, immutable' if lasting else 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        ext = os.path.splitext(path)[1]
        takes_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if ext not in COMPRESSED or not takes_gzip or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        kept = self.packed.get(path)
        if kept is None or kept[:2] != (stat.st_mtime, stat.st_size):
            with open(path, 'rb') as f:
                kept = (stat.st_mtime, stat.st_size, gzip.compress(f.read(), 9))
            self.packed[path] = kept
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(kept[2])))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return io.BytesIO(kept[2])


def main():
    parser = argparse.ArgumentParser(description='Serves the built site on the loopback.')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('dir')
    args = parser.parse_args()
    handler = lambda *a, **k: SiteHandler(*a, directory=args.dir, **k)
    with http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler) as server:
        print(f'Serving it on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)',
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
