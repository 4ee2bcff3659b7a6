// The web server against hostile requests: each is answered (400, 403, 404, 405…), and a good
// request afterwards is still served.   node --test web/test/serve-test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { connect } from 'node:net';
import { serve } from '../serve.mjs';

// One raw request on its own connection, as a device on the network would send it; the status.
function raw(port, lines) {
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(lines.join('\r\n') + '\r\n\r\n'));
    let text = '';
    socket.setTimeout(5000, () => { socket.destroy(); fail(new Error('no answer')); });
    socket.on('data', d => { text += d; });
    socket.on('end', () => done(Number((text.match(/^HTTP\/1\.[01] (\d{3})/) || [])[1] || 0)));
    socket.on('error', () => done(Number((text.match(/^HTTP\/1\.[01] (\d{3})/) || [])[1] || 0)));
  });
}
const get = (port, path, method = 'GET') => raw(port, [`${method} ${path} HTTP/1.1`, 'Host: x', 'Connection: close']);

test('hostile requests are answered and the server keeps serving', async () => {
  const root = mkdtempSync(join(tmpdir(), 'lettergrove-serve-'));
  const outside = mkdtempSync(join(tmpdir(), 'lettergrove-outside-'));
  writeFileSync(join(root, 'index.html'), '<!doctype html><title>Lettergrove</title>');
  mkdirSync(join(root, 'data'));
  writeFileSync(join(outside, 'secret.txt'), 'secret');
  // Links out of the folder (to a file, to a folder, as a compressed copy) are not followed;
  // a link that stays inside it is.
  symlinkSync(join(outside, 'secret.txt'), join(root, 'secret.txt'));
  symlinkSync(outside, join(root, 'outside'));
  writeFileSync(join(root, 'page.html'), 'page');
  symlinkSync(join(outside, 'secret.txt'), join(root, 'page.html.gz'));
  symlinkSync(join(root, 'index.html'), join(root, 'home.html'));
  const server = await serve(root, 0, '127.0.0.1');
  const { port } = server.address();
  try {
    const cases = [
      ['/%E0%A4%A', [400]],                   // cut short in the middle of a character
      ['/%zz', [400]], ['/%', [400]], ['/%00', [400]], ['/a%00b.html', [400]],
      ['/../../etc/passwd', [403, 404]], ['/%2e%2e/%2e%2e/etc/passwd', [403, 404]], ['/..%2f..%2fetc%2fpasswd', [403]],
      ['/%2E%2E%5C%2E%2E%5Cetc%5Cpasswd', [404]],  // a backslash is no separator here: a name, not found
      [`/../${outside.split('/').pop()}/secret.txt`, [403, 404]], [`/%2e%2e/${outside.split('/').pop()}/secret.txt`, [403, 404]],
      ['/data', [404]], ['/data/', [404]],    // a folder is not a file
      ['/' + 'a'.repeat(20000), [414, 431]],
      ['/secret.txt', [403, 404]], ['/outside/secret.txt', [403, 404]], ['/outside/', [403, 404]],
      ['/home.html', [200]],
      ['/missing.js', [404]],
      ['http://evil.example/index.html', [200]],  // an absolute address still names a file of the folder
    ];
    for (const [path, statuses] of cases) {
      const status = await get(port, path);
      assert.ok(statuses.includes(status), `${path.slice(0, 60)}: ${status}`);
    }
    assert.equal(await get(port, '/index.html', 'HEAD'), 200);
    assert.equal(await get(port, '/index.html', 'DELETE'), 405);
    assert.equal(await raw(port, ['NOT A REQUEST']), 400);
    // Headers past what the server reads are refused as too large, not as a bad request.
    assert.equal(await raw(port, ['GET / HTTP/1.1', 'Host: x', 'X-Long: ' + 'a'.repeat(20000)]), 431);
    assert.equal(await raw(port, ['GET / HTTP/1.1', 'Host: x', ...Array.from({ length: 3000 }, (_, i) => `X-${i}: y`)]), 431);
    // A tunnel is not what this server gives: answered, and the connection closed.
    assert.ok([400, 405].includes(await raw(port, ['CONNECT example.com:443 HTTP/1.1', 'Host: example.com:443'])));
    const copy = await headersOf(port, '/page.html', ['Accept-Encoding: gzip']);
    assert.equal(copy.status, 200);
    assert.equal(copy.body, 'page', 'a compressed copy that links out of the folder is not sent');
    assert.equal(copy['content-encoding'], undefined);
    // After all of that, a good request is answered with the file.
    const res = await fetch(`http://127.0.0.1:${port}/`);
    assert.equal(res.status, 200);
    assert.match(await res.text(), /Lettergrove/);
  } finally {
    server.close();
    rmSync(root, { recursive: true, force: true });
    rmSync(outside, { recursive: true, force: true });
  }
});

// Raw headers of one request (Node's fetch would undo the encoding).
function headersOf(port, path, extra = []) {
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1', () =>
      socket.write([`GET ${path} HTTP/1.1`, 'Host: x', 'Connection: close', ...extra].join('\r\n') + '\r\n\r\n'));
    let text = '';
    socket.setTimeout(5000, () => { socket.destroy(); fail(new Error('no answer')); });
    socket.on('data', d => { text += d.toString('latin1'); });
    socket.on('end', () => {
      const [head, body = ''] = text.split('\r\n\r\n');
      const [status, ...lines] = head.split('\r\n');
      const h = { status: Number(status.split(' ')[1]), body };
      for (const l of lines) { const i = l.indexOf(':'); h[l.slice(0, i).toLowerCase()] = l.slice(i + 1).trim(); }
      done(h);
    });
  });
}

test('files go compressed as the build made them, cached by their hash, each checked by its ETag', async () => {
  const root = mkdtempSync(join(tmpdir(), 'lettergrove-serve-'));
  writeFileSync(join(root, 'index.html'), 'page');
  writeFileSync(join(root, 'index.html.gz'), 'page in gzip');
  writeFileSync(join(root, 'lettergrove.0123456789ab.wasm'), 'wasm');
  writeFileSync(join(root, 'lettergrove.0123456789ab.wasm.br'), 'wasm in brotli');
  writeFileSync(join(root, 'lettergrove.0123456789ab.wasm.gz'), 'wasm in gzip');
  const server = await serve(root, 0, '127.0.0.1');
  const { port } = server.address();
  try {
    const cases = [
      // path, Accept-Encoding, the encoding sent, the body
      ['/lettergrove.0123456789ab.wasm', 'gzip, deflate, br', 'br', 'wasm in brotli'],
      ['/lettergrove.0123456789ab.wasm', 'gzip, deflate', 'gzip', 'wasm in gzip'],
      ['/lettergrove.0123456789ab.wasm', 'br;q=0, gzip', 'gzip', 'wasm in gzip'],
      ['/lettergrove.0123456789ab.wasm', '', undefined, 'wasm'],
      ['/index.html', 'br', undefined, 'page'],        // no brotli copy: as it is
      ['/', 'gzip', 'gzip', 'page in gzip'],
    ];
    for (const [path, encoding, sent, body] of cases) {
      const h = await headersOf(port, path, encoding ? [`Accept-Encoding: ${encoding}`] : []);
      assert.equal(h.status, 200, path);
      assert.equal(h['content-encoding'], sent, `${path} with ${encoding}`);
      assert.equal(h.body, body);
      assert.equal(Number(h['content-length']), body.length);
      assert.match(h.vary, /Accept-Encoding/);
    }
    const wasm = await headersOf(port, '/lettergrove.0123456789ab.wasm');
    assert.equal(wasm['content-type'], 'application/wasm', 'streaming compilation needs the wasm type');
    assert.match(wasm['cache-control'], /max-age=31536000.*immutable/);
    // A content-named file has its validator too: a service worker's check of it moves no body.
    assert.ok(wasm.etag && wasm['last-modified'], 'a content-named file has an ETag');
    assert.equal((await headersOf(port, '/lettergrove.0123456789ab.wasm', [`If-None-Match: ${wasm.etag}`])).status, 304);
    const page = await headersOf(port, '/index.html');
    assert.equal(page['cache-control'], 'no-cache');
    assert.ok(page.etag && page['last-modified']);
    assert.equal((await headersOf(port, '/index.html', [`If-None-Match: ${page.etag}`])).status, 304);
    assert.equal((await headersOf(port, '/index.html', ['If-None-Match: "other"'])).status, 200);
    assert.equal((await headersOf(port, '/index.html', [`If-Modified-Since: ${page['last-modified']}`])).status, 304);
    writeFileSync(join(root, 'index.html'), 'a new page');
    const changed = await headersOf(port, '/index.html', [`If-None-Match: ${page.etag}`]);
    assert.equal(changed.status, 200, 'a changed page is sent again');
    assert.notEqual(changed.etag, page.etag);
  } finally {
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
});
