// A small static server for the web build, on the loopback address only: the right types for .wasm and
// .data, gzip when the browser asks for it (as a real host would send them), and no path outside the
// folder. Usage: node web/serve.mjs FOLDER [PORT]; also imported by the browser test.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves `folder`; resolves to { server, port, sent } once listening. `sent` counts the bytes sent.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const cache = new Map();
  const stats = { sent: 0 };
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      const file = normalize(join(root, path === '/' ? 'index.html' : path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const key = file + (gzip ? ':gz' : '');
      let body = cache.get(key);
      if (!body) {
        body = await readFile(file);
        if (gzip) body = gzipSync(body, { level: 9 });
        cache.set(key, body);
      }
      res.writeHead(200, {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
        ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
      });
      res.end(body);
      stats.sent += body.length;
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  return new Promise((ok, fail) => {
    server.on('error', fail);
    server.listen(port, '127.0.0.1', () => ok({ server, port: server.address().port, stats }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { port: p } = await serve(folder, Number(port || 8080));
  console.log(`serving ${folder} on http://127.0.0.1:${p}/`);
}
