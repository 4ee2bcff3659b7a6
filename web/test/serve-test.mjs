// The web server against hostile requests: each is answered (400, 403, 404, 405…), and a good
// request afterwards is still served.   node --test web/test/serve-test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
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
      ['/' + 'a'.repeat(20000), [400, 404, 414, 431]],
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
