// A static web server for the web build: `node web/serve.mjs DIR [PORT]` serves DIR (the site
// web/pack.mjs writes, build-web/site) to the network, so a phone on the same network can open
// the game; the browser test starts it on its own.
//
// Files go as the build compressed them (FILE.br or FILE.gz beside FILE) to browsers that take
// that encoding, else as they are. Files whose names hold their content's hash
// (lettergrove.1a2b3c4d5e.wasm) never change: a year's cache lifetime. Every other file (the page,
// the service worker, the manifest) is checked with the server each time; every file has its ETag
// and date, and a check is answered 304 when the file is unchanged. Any device on the network can reach the server, so no request
// may stop it: an address that is not valid percent-encoding gets 400, one outside the folder
// 403, a missing file 404 (so does a symbolic link whose target lies outside the folder: only
// files whose real path is inside it are served), headers too large to read 431, a CONNECT 405,
// and anything that goes wrong while answering 500; the server goes on serving either way.
import { createServer } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { createHash } from 'node:crypto';
import { createReadStream, readFileSync, realpathSync, statSync } from 'node:fs';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8', '.data': 'application/octet-stream', '.pack': 'application/octet-stream',
};

// A name that holds its content's hash: ten or more hex digits between dots.
export const hashedName = name => /\.[0-9a-f]{10,}\.[a-z0-9]+$/.test(name);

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
  if (!inside(base, file)) return 403;
  return file;
}

const inside = (folder, path) => path === folder || path.startsWith(folder + sep);

// The file's state when it is a file whose real path, every link followed, lies in the folder.
function fileStat(base, file) {
  try {
    if (!inside(realpathSync(base), realpathSync(file))) return null;
    const s = statSync(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// The encodings a request takes, as q-values say (a q of 0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map(p => p.trim()).find(p => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// ETags by file, kept while the file's size and time stay the same.
const etags = new Map();
function etagOf(file, stat) {
  const key = `${stat.size}:${stat.mtimeMs}`;
  const known = etags.get(file);
  if (known && known.key === key) return known.tag;
  const tag = '"' + createHash('sha256').update(readFileSync(file)).digest('base64url').slice(0, 22) + '"';
  etags.set(file, { key, tag });
  return tag;
}

function answer(base, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.setHeader('Allow', 'GET, HEAD');
    return refuse(res, 405);
  }
  const file = fileFor(base, req.url);
  if (typeof file === 'number') return refuse(res, file);
  const stat = fileStat(base, file);
  if (!stat) return refuse(res, 404);

  const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', Vary: 'Accept-Encoding' };
  // Every file has its validators, so a check with the server (a service worker's, a reload's)
  // is answered 304 when the file is unchanged, content-named files too.
  const etag = etagOf(file, stat);
  headers['Cache-Control'] = hashedName(file) ? 'public, max-age=31536000, immutable' : 'no-cache';
  headers.ETag = etag;
  headers['Last-Modified'] = stat.mtime.toUTCString();
  const match = req.headers['if-none-match'];
  const since = Date.parse(req.headers['if-modified-since'] || '');
  const fresh = match ? match.split(',').map(t => t.trim().replace(/^W\//, '')).includes(etag)
                      : !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
  if (fresh) {
    res.writeHead(304, headers);
    return res.end();
  }
  // The build's compressed copy in an encoding the browser takes, brotli first.
  const takes = accepted(req.headers['accept-encoding']);
  let send = file, size = stat.size;
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    const copy = takes.has(encoding) && fileStat(base, file + suffix);
    if (copy) {
      headers['Content-Encoding'] = encoding;
      send = file + suffix;
      size = copy.size;
      break;
    }
  }
  headers['Content-Length'] = size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') return res.end();
  // A file that goes away or a phone that hangs up mid-answer ends this answer only.
  pipeline(createReadStream(send), res, err => { if (err) res.destroy(); });
}

// With tls ({ cert, key }: PEM texts) the site is served over HTTPS, which a phone needs for
// sharing, the clipboard, installing and playing offline from another machine's address.
export function serve(root, port, host = '0.0.0.0', tls = null) {
  const base = resolve(root);
  const handler = (req, res) => {
    try {
      answer(base, req, res);
    } catch (err) {
      console.error(`serve: ${req.method} ${String(req.url).slice(0, 200)}: ${err && err.message}`);
      refuse(res, 500);
    }
  };
  const server = tls ? createSecureServer(tls, handler) : createServer(handler);
  server.on('clientError', (err, socket) => {
    const status = err && err.code === 'HPE_HEADER_OVERFLOW' ? '431 Request Header Fields Too Large' : '400 Bad Request';
    if (socket.writable) socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\n\r\n`);
    else socket.destroy();
  });
  // Node hands a CONNECT to this event, not to the handler above: refuse the tunnel and hang up.
  server.on('connect', (req, socket) => {
    socket.on('error', () => socket.destroy());
    socket.end('HTTP/1.1 405 Method Not Allowed\r\nAllow: GET, HEAD\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
  });
  return new Promise(done => server.listen(port, host, () => done(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web/site', port = Number(process.argv[3] || 8080);
  // TLS_CERT and TLS_KEY: a certificate for this machine's address and its key, as PEM files.
  const tls = process.env.TLS_CERT && process.env.TLS_KEY
    ? { cert: readFileSync(process.env.TLS_CERT), key: readFileSync(process.env.TLS_KEY) } : null;
  const scheme = tls ? 'https' : 'http';
  await serve(root, port, '0.0.0.0', tls);
  console.log(`Serving ${root} on port ${port}. Open on a phone on the same network:`);
  for (const list of Object.values(networkInterfaces()))
    for (const a of list) if (a.family === 'IPv4' && !a.internal) console.log(`  ${scheme}://${a.address}:${port}/`);
  console.log(`  or here: ${scheme}://localhost:${port}/` +
              (tls ? '' : ' (sharing, installing and playing offline need this address or HTTPS: TLS_CERT and TLS_KEY)'));
}
