// What the browser tests share: Debian's Chromium under phone emulation (playwright-core), and
// for a page of any engine (engines.mjs) the game's state as it reports it, waits on it, taps
// where the game shows an object, and a tally of checks.
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

const args = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
              // As on a phone: sound starts only from a touch, a click or a key.
              '--autoplay-policy=user-gesture-required'];

export const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};

// The page's errors and warnings (and with LG_VERBOSE all it logs) on the test's output.
export function watch(page) {
  page.on('pageerror', e => console.log('page error:', e.message));
  page.on('crash', () => console.log('the page crashed'));
  if (process.env.LG_VERBOSE) page.on('console', m => console.log('console:', m.text()));
  page.on('console', m => { if (/error|fail|warn/i.test(m.text())) console.log('page:', m.text()); });
  return page;
}

// A browser on a profile folder of its own (kept between launches when the same folder is given).
// (Playwright would let sound start without a gesture: its own flag for that is left out.)
const ignoreDefaultArgs = ['--autoplay-policy=no-user-gesture-required'];
export async function openPersistent(profile, device = phone) {
  const context = await chromium.launchPersistentContext(profile, { executablePath: findChromium(), headless: true, args, ignoreDefaultArgs, ...device });
  return { context, page: watch(context.pages()[0] || await context.newPage()) };
}

// A browser whose pages each get a fresh profile (newContext()), with Chromium's own flags
// added to the usual ones.
export async function launch(more = []) {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: [...args, ...more], ignoreDefaultArgs });
}
export async function newPage(browser, device = phone) {
  const context = await browser.newContext(device);
  return { context, page: watch(await context.newPage()) };
}

export const state = page => page.evaluate(() => (window.Module && Module.lettergroveState) ? Module.lettergroveState() : null);

export const pause = ms => new Promise(done => setTimeout(done, ms));

export async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}; the game says ${JSON.stringify(s)?.slice(0, 300)}`);
    await pause(100);
  }
}

// Waits until `fn` run in the page (with `arg`) gives a true value, and returns that value.
export async function waitFor(page, what, fn, arg = null, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await pause(100);
  }
}

export const atMenu = s => s.currentScene === 'Menu' || s.scene === 'Menu';

// Where the game shows the named object, in the page's pixels (null when it shows none).
export async function whereOnPage(page, name) {
  return page.evaluate(n => {
    const at = Module.lettergroveWhere(n);
    if (!at) return null;
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + at.x / at.width * box.width, y: box.top + at.y / at.height * box.height };
  }, name);
}

// A tap on the named object, where the screen shows it, with a finger.
export async function tap(page, name) {
  const at = await whereOnPage(page, name);
  if (!at) throw new Error(`nothing called ${name} on screen`);
  await page.touchscreen.tap(at.x, at.y);
}

// A button tapped until the game answers, as a player taps again when nothing happened (a tap
// during a fade or a panel's opening animation does nothing).
export async function press(page, name, what, answered) {
  for (let attempt = 1; ; attempt++) {
    await until(page, `${name} to be ready`, s => !s.faderShown && Math.abs(s.faderAlpha || 0) < 0.01);
    await tap(page, name);
    try {
      return await until(page, what, answered, 4);
    } catch (e) {
      if (attempt === 3) throw e;
    }
  }
}

export class Checks {
  failures = 0;
  check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) this.failures++;
    return ok;
  }
  fail(what) { this.check(false, what); }
  end(passed) {
    console.log(this.failures ? `${this.failures} checks failed` : passed);
    process.exit(this.failures ? 1 : 0);
  }
}
