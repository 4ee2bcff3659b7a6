// A static web server for build-web/: `node web/serve.mjs DIR [PORT]` serves DIR to the network,
// so a phone on the same network can open the game; the browser test starts it on its own.
// Files go gzipped to browsers that take it. Any device on the network can reach it, so no
// request may stop it: an address that is not valid percent-encoding gets 400, one outside the
// folder 403, a missing file 404, and anything that goes wrong while answering 500; the server
// goes on serving either way.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createGzip } from 'node:zlib';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

function refuse(res, status) {
  if (!res.headersSent) res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
  res.end();
}

// The file an address names inside the folder; a number (the status to answer) when there is none.
function fileFor(base, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return 400;  // not valid percent-encoding, or not an address at all
  }
  if (path.includes('\0')) return 400;
  const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
  // Nothing outside the folder, whatever the address asks for.
  if (file !== base && !file.startsWith(base + sep)) return 403;
  return file;
}

function answer(base, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.setHeader('Allow', 'GET, HEAD');
    return refuse(res, 405);
  }
  const file = fileFor(base, req.url);
  if (typeof file === 'number') return refuse(res, file);
  let size;
  try {
    const s = statSync(file);
    if (!s.isFile()) return refuse(res, 404);
    size = s.size;
  } catch {
    return refuse(res, 404);
  }
  const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  res.writeHead(200, gzip ? { ...headers, 'Content-Encoding': 'gzip' } : { ...headers, 'Content-Length': size });
  if (req.method === 'HEAD') return res.end();
  // A file that goes away or a phone that hangs up mid-answer ends this answer only.
  const done = err => { if (err) res.destroy(); };
  if (gzip) pipeline(createReadStream(file), createGzip(), res, done);
  else pipeline(createReadStream(file), res, done);
}

export function serve(root, port, host = '0.0.0.0') {
  const base = resolve(root);
  const server = createServer((req, res) => {
    try {
      answer(base, req, res);
    } catch (err) {
      console.error(`serve: ${req.method} ${String(req.url).slice(0, 200)}: ${err && err.message}`);
      refuse(res, 500);
    }
  });
  server.on('clientError', (err, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise(done => server.listen(port, host, () => done(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web', port = Number(process.argv[3] || 8080);
  await serve(root, port);
  console.log(`Serving ${root} on port ${port}. Open on a phone on the same network:`);
  for (const list of Object.values(networkInterfaces()))
    for (const a of list) if (a.family === 'IPv4' && !a.internal) console.log(`  http://${a.address}:${port}/`);
  console.log(`  or here: http://localhost:${port}/`);
}
