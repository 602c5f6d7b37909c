// A static server of the page's folder on 127.0.0.1, for the browser test and
// `make web-serve`: node serve.mjs FOLDER [PORT] (PORT 0: any free port).
// What compresses goes out gzipped to a browser that takes it, packed once
// per file and kept while the file stays the same.
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const packedAlready = new Set(['.png']);

// Resolves to the server once it listens.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const gzipped = new Map();  // path: { mtimeMs, size, bytes }
  function gzippedBytes(file, stat) {
    const kept = gzipped.get(file);
    if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.bytes;
    const bytes = gzipSync(readFileSync(file), { level: 9 });
    gzipped.set(file, { mtimeMs: stat.mtimeMs, size: stat.size, bytes });
    return bytes;
  }
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = join(root, normalize(path.endsWith('/') ? path + 'index.html' : path));
    let stat = null;
    try {
      if (file.startsWith(root)) stat = statSync(file);
    } catch {
      stat = null;
    }
    if (!stat?.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    const gzip = !packedAlready.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const body = gzip ? gzippedBytes(file, stat) : readFileSync(file);
    response.writeHead(200, {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
    });
    response.end(body);
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port));
  console.log(`Rag Duel on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
