// WebKitGTK (Safari's engine): Debian's WebKitWebDriver driving its MiniBrowser over classic
// WebDriver, in a window on a virtual display at a phone's pixel ratio (GDK_SCALE), its page the
// phone's shape. The page it hands out has the few calls the browser tests use, named as
// playwright-core names them (goto, reload, goBack, url, evaluate, screenshot, touchscreen.tap).
// Its sessions keep nothing when they end: a second launch starts a new profile.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { startDisplay } from './xvfb.mjs';

export function findMiniBrowser() {
  if (process.env.WEBKIT_BROWSER) return process.env.WEBKIT_BROWSER;
  for (const arch of readdirSync('/usr/lib')) {
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const path = `/usr/lib/${arch}/${api}/MiniBrowser`;
      if (existsSync(path)) return path;
    }
  }
  throw new Error('no WebKitGTK MiniBrowser (Debian\'s libwebkit2gtk-4.1-0; or set WEBKIT_BROWSER to its path)');
}

const freePort = () => new Promise((done, fail) => {
  const s = createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => done(port)); });
  s.on('error', fail);
});
const wait = ms => new Promise(done => setTimeout(done, ms));

// The driver on a port of its own; another taking the port between its choice and the driver's
// start makes the driver stop at once, and a new port is tried.
async function startDriver(env) {
  for (let attempt = 1; ; attempt++) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'], env });
    let errors = '';
    driver.stderr.on('data', d => { errors += d; });
    const started = await new Promise(done => {
      driver.on('error', e => done(e));
      driver.on('exit', code => done(new Error(`WebKitWebDriver stopped (${code}): ${errors.trim().slice(-300)}`)));
      (async () => {
        for (let i = 0; i < 100 && driver.exitCode === null; i++) {
          try {
            if ((await fetch(`http://127.0.0.1:${port}/status`)).ok) return done(null);
          } catch { /* not listening yet */ }
          await wait(100);
        }
        done(new Error('WebKitWebDriver did not answer'));
      })();
    });
    if (!started) return { driver, base: `http://127.0.0.1:${port}` };
    driver.kill();
    if (attempt === 3) throw started;
  }
}

class WebKitPage {
  input = 'mouse';
  constructor(call) {
    this.call = call;
    // This desktop WebKit has no touch input: a tap is the mouse's click at the same place (the
    // game takes either as a finger).
    this.touchscreen = { tap: (x, y) => this.click(x, y) };
  }
  goto(url) { return this.call('POST', '/url', { url }); }
  reload() { return this.call('POST', '/refresh', {}); }
  goBack() { return this.call('POST', '/back', {}); }
  url() { return this.call('GET', '/url'); }
  // The function runs in the page with its one argument; what it returns (or resolves to) comes
  // back as JSON, and what it throws is thrown here.
  async evaluate(fn, arg) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn})(arguments[0])).then(
        v => done({ value: v === undefined ? null : v }), e => done({ error: String(e && e.stack || e) }));`;
    const r = await this.call('POST', '/execute/async', { script, args: [arg === undefined ? null : arg] });
    if (r && r.error) throw new Error(r.error);
    return r ? r.value : null;
  }
  click(x, y) {
    const at = { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 };
    return this.call('POST', '/actions', {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                  actions: [at, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }],
    });
  }
  // A picture for people, not a check: WebKitGTK's driver now and then never answers one,
  // whatever the page shows, and then waits for ever; one not there in 20 s is gone without.
  async screenshot({ path }) {
    let shot;
    try {
      shot = await this.call('GET', '/screenshot', undefined, 20);
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
      console.log('WebKit: no screenshot in 20 s; went on without it');
      return Buffer.alloc(0);
    }
    const png = Buffer.from(shot, 'base64');
    if (path) writeFileSync(path, png);
    return png;
  }
}

// `device.viewport` gives the page's shape; its width grows to the narrowest window MiniBrowser
// allows (its toolbar's), the height with it.
export async function openWebKit(device) {
  const scale = Math.round(device.deviceScaleFactor || 1);
  const { width, height } = device.viewport;
  const x = await startDisplay(Math.max(width, 600) * scale, Math.round(height * 1.3 + 100) * scale);
  // (Compositing with the virtual display's software GL shows a frame every 0.1 s; without it,
  // four times as many.)
  const env = { ...process.env, DISPLAY: x.display, GDK_SCALE: String(scale), GDK_DPI_SCALE: '1', WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  let driver = null;
  try {
    let base;
    ({ driver, base } = await startDriver(env));
    const request = async (method, path, body, seconds) => {
      const r = await fetch(base + path, { method, headers: { 'Content-Type': 'application/json' },
                                           body: body === undefined ? undefined : JSON.stringify(body),
                                           signal: seconds ? AbortSignal.timeout(seconds * 1000) : undefined });
      const json = await r.json();
      if (json.value && json.value.error) throw new Error(`WebKit: ${json.value.error}: ${json.value.message}`);
      return json.value;
    };
    const session = await request('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
      timeouts: { script: 120000, pageLoad: 120000 },
    } } });
    const page = new WebKitPage((method, path, body, seconds) => request(method, `/session/${session.sessionId}${path}`, body, seconds));
    // The window sized so the page inside has the phone's shape.
    await page.call('POST', '/window/rect', { width, height });
    const inner = await page.evaluate(() => [innerWidth, innerHeight, outerHeight]);
    const pageHeight = Math.round(height * inner[0] / width);
    await page.call('POST', '/window/rect', { width: inner[0], height: pageHeight + (inner[2] - inner[1]) });
    const stop = async () => {
      await request('DELETE', `/session/${session.sessionId}`).catch(() => {});
      driver.kill();
      await x.stop();
    };
    return { page, close: stop };
  } catch (e) {
    if (driver) driver.kill();
    await x.stop();
    throw e;
  }
}
