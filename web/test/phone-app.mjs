// The web build as a phone web app, in Debian's Chromium under phone emulation:
//   node web/test/phone-app.mjs build-web      (it serves a copy of build-web/site)
// - installable: the manifest and its icons, a service worker, and Chromium's own check;
// - offline after the first visit: a reload with no network reaches the menu and starts a level;
// - a new version: found by the page opened again, taken in the background, offered as "A new
//   version is ready", started by a tap, with the saved game kept;
// - a phone's shape: the buttons inside the safe area under a notch and above the home bar; on
//   its side the "turn your phone" screen and a game that waits; a tablet on its side the game
//   upright in the middle;
// - a start that fails says why, with a button to try again.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { Checks, atMenu, launch, newPage, openPersistent, phone, press, until, whereOnPage } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const site = mkdtempSync(join(tmpdir(), 'lettergrove-site-'));
cpSync(join(root, 'site'), site, { recursive: true });
const profile = mkdtempSync(join(tmpdir(), 'lettergrove-app-'));
const checks = new Checks();
const check = (ok, what) => checks.check(ok, what);
const server = await serve(site, 0, '127.0.0.1');
const url = `http://127.0.0.1:${server.address().port}/`;

const frameCount = page => page.evaluate(() => Module.lettergroveFrames || 0);
const workerReady = page => page.waitForFunction(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return !!(r && r.active && navigator.serviceWorker.controller);
}, null, { timeout: 60000, polling: 200 });

let { context, page } = await openPersistent(profile);
try {
  // ---- installable ----
  await page.goto(url);
  await until(page, 'the menu', atMenu, 60);
  const manifest = await (await fetch(url + 'manifest.webmanifest')).json();
  check(manifest.name === 'Lettergrove' && manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
        manifest.start_url && manifest.theme_color && manifest.background_color, 'the manifest names the app, standalone and upright');
  const sizes = [];
  for (const icon of manifest.icons) {
    const bytes = Buffer.from(await (await fetch(new URL(icon.src, url))).arrayBuffer());
    sizes.push(`${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)} ${icon.purpose}`);
  }
  check(['192x192 any', '512x512 any', '512x512 maskable'].every(s => sizes.includes(s)), `its icons: ${sizes.join(', ')}`);
  await workerReady(page);
  const cdp = await context.newCDPSession(page);
  const installability = await cdp.send('Page.getInstallabilityErrors');
  check(installability.installabilityErrors.length === 0,
        `Chromium finds it installable (${JSON.stringify(installability.installabilityErrors.map(e => e.errorId))})`);

  // ---- offline after the first visit ----
  // Every file of this version kept by the service worker first (it fetches them in the background).
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    const cache = names.length ? await caches.open(names[0]) : null;
    return cache && (await cache.keys()).length >= 20;
  }, null, { timeout: 60000, polling: 300 });
  const keptDefinitions = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return (await cache.keys()).some(r => /definitions\.[0-9a-f]+\.txt$/.test(r.url));
  });
  check(keptDefinitions, 'the word cards\' definitions are kept for offline play');
  await press(page, 'Play', 'the map', s => s.scene === 'MapMenu' && Array.isArray(s.nodes));
  await context.setOffline(true);
  await page.reload();
  const offline = await until(page, 'the menu with no network', atMenu, 60).then(() => true, () => false);
  check(offline, 'a reload with no network reaches the menu');
  if (offline) {
    await press(page, 'Play', 'the map, offline', s => s.scene === 'MapMenu' && Array.isArray(s.nodes));
    await page.waitForTimeout(800);
    await press(page, 'Level1', 'level 1, offline', s => s.scene === 'Game' && s.levelLoaded);
    check(true, 'and level 1 starts with no network (its words and dictionary from the first visit)');
  }
  await context.setOffline(false);

  // ---- a new version ----
  writeFileSync(join(site, 'sw.js'), readFileSync(join(site, 'sw.js'), 'utf8').replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"'));
  for (const f of ['sw.js.gz', 'sw.js.br']) rmSync(join(site, f), { force: true });
  // The page opened again finds it by itself (the browser's own update() waits about a minute
  // in a browser just started).
  await page.reload();
  const offered = await page.waitForFunction(() => getComputedStyle(document.getElementById('update')).display !== 'none',
                                             null, { timeout: 20000 }).then(() => true, () => false);
  check(offered, '"A new version is ready" shows once the page opened again has found a new version');
  if (offered) {
    await page.screenshot({ path: join(root, 'test-shots', 'new-version.png') });
    const navigated = page.waitForEvent('load', { timeout: 30000 });
    await page.touchscreen.tap(...Object.values(await page.evaluate(() => {
      const r = document.getElementById('take-update').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    })));
    await navigated;
    await until(page, 'the menu of the new version', atMenu, 60);
    const version = await page.evaluate(async () => (await caches.keys()).join(','));
    check(/-next$/.test(version), `the new version runs after the tap (its cache: ${version})`);
  }

  // ---- the safe area ----
  await page.reload();
  await until(page, 'the menu', atMenu, 60);
  await page.addStyleTag({ content: ':root { --safe-top: 47px; --safe-bottom: 34px; }' });
  await page.waitForTimeout(600);
  const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.top, r.bottom, innerHeight]; });
  const play = await whereOnPage(page, 'Play');
  check(box[0] === 47 && box[2] - box[1] === 34 && play && play.y > 47 && play.y < box[2] - 34,
        `under a notch the game keeps inside the safe area (canvas ${box[0]}..${box[1]} of ${box[2]}, Play at ${play && Math.round(play.y)})`);
  await page.screenshot({ path: join(root, 'test-shots', 'notch.png') });
  const pauseOnPage = async () => {
    await press(page, 'Play', 'the map', s => s.scene === 'MapMenu' && Array.isArray(s.nodes));
    await page.waitForTimeout(800);
    await press(page, 'Level1', 'level 1', s => s.scene === 'Game' && s.levelLoaded && s.openPanel);
    await press(page, 'PlayMenuPlayPanel', 'the board', s => s.scene === 'Game' && !s.openPanel);
    return whereOnPage(page, 'ShowMenuPausePanel');
  };
  const pause = await pauseOnPage().catch(() => null);
  check(pause && pause.y > 47 + 10, `the level's pause button stands below the notch (at ${pause && Math.round(pause.y)})`);

  // ---- on its side ----
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(500);
  const turned = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  const f1 = await frameCount(page);
  await page.waitForTimeout(600);
  const f2 = await frameCount(page);
  check(turned && f2 === f1, `a phone on its side shows "Turn your phone upright" and the game waits (frames ${f1} → ${f2})`);
  await page.screenshot({ path: join(root, 'test-shots', 'turned.png') });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(600);
  check(await frameCount(page) > f2 && !await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'),
        'upright again, the game goes on');
  await context.close();

  // ---- a tablet on its side, and starts that fail ----
  const browser = await launch();
  try {
    const tablet = await newPage(browser, { ...phone, viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 });
    await tablet.page.goto(url);
    await until(tablet.page, 'the menu on a tablet', atMenu, 60);
    await tablet.page.waitForTimeout(500);
    const t = await tablet.page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, width: r.width, height: r.height, turn: getComputedStyle(document.getElementById('turn')).display,
               body: getComputedStyle(document.body).backgroundColor };
    });
    check(t.turn === 'none' && Math.abs(t.width - t.height * 0.75) < 2 && Math.abs(t.left - (1180 - t.width) / 2) < 2,
          `a tablet on its side plays upright in the middle (${Math.round(t.width)}×${Math.round(t.height)} at ${Math.round(t.left)}; sides ${t.body})`);
    await tablet.page.screenshot({ path: join(root, 'test-shots', 'tablet-landscape.png') });
    await tablet.context.close();

    const failing = [
      ['a download that fails', p => p.route('**/*.wasm', r => r.abort()), /could not be downloaded/],
      ['a browser without WebAssembly', p => p.addInitScript(() => { delete window.WebAssembly; }), /no WebAssembly/],
      ['too little memory', p => p.addInitScript(() => {
        WebAssembly.instantiateStreaming = () => Promise.reject(new RangeError('WebAssembly.Memory(): could not allocate memory'));
      }), /not enough memory/],
    ];
    for (const [what, arrange, says] of failing) {
      const f = await newPage(browser);
      await arrange(f.page);
      await f.page.goto(url);
      const shown = await f.page.waitForFunction(() => getComputedStyle(document.getElementById('problem')).display !== 'none',
                                                 null, { timeout: 30000 }).then(() => true, () => false);
      const text = shown ? await f.page.textContent('#problem') : '';
      const retry = shown && await f.page.isVisible('#retry');
      check(shown && says.test(text) && retry, `${what}: "${text}" with a button to try again`);
      await f.context.close();
    }
  } finally {
    await browser.close();
  }
} catch (e) {
  checks.fail(e.message);
  await page.screenshot({ path: join(root, 'test-shots', 'phone-app-failure.png') }).catch(() => {});
} finally {
  await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(site, { recursive: true, force: true });
}
checks.end('the web build is a phone web app');
