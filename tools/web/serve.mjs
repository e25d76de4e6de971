// A static server for the built page on 127.0.0.1, gzip-compressed as a web host would send it.
// Usage: node tools/web/serve.mjs SITE_DIR [PORT]   (port 0: any free one). Prints the URL.
// The browser tests and the bench import serve() and stop the server themselves.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
// PNG is compressed already.
const compressible = new Set(['.html', '.css', '.js', '.wasm', '.webmanifest']);

// A web host compresses each file once, not once per request: so does this server, keeping the
// gzip of each file's contents as long as its size and time stay the same.
const compressed = new Map();
function gzip_of(file, info, body) {
  const key = `${info.size} ${info.mtimeMs}`;
  const kept = compressed.get(file);
  if (kept && kept.key === key)
    return kept.body;
  const fresh = gzipSync(body, { level: 9 });
  compressed.set(file, { key, body: fresh });
  return fresh;
}

export function serve(site, port = 0) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
      const type = extname(file);
      // Every answer is checked again before use; one the browser holds already costs a 304.
      const tag = `"${info.size.toString(16)}-${Math.round(info.mtimeMs).toString(16)}"`;
      const headers = { 'Content-Type': types[type] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', ETag: tag };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      let body = await readFile(file);
      if (compressible.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzip_of(file, info, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (e) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () =>
      done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const { server, url } = await serve(process.argv[2] || '.', Number(process.argv[3] || 0));
  console.log(url);
  for (const signal of ['SIGINT', 'SIGTERM'])
    process.on(signal, () => server.close(() => process.exit(0)));
}
