// The game where the browser gives it no WebGL (blocked drivers, some power-saving modes), so it
// draws in software: Debian's Chromium with WebGL turned off, under phone emulation at 3x.
//   node web/test/no-webgl.mjs build-web      (it serves build-web/site)
// Read from the screenshot, as a player sees it: the lower half of the menu is drawn (not the
// bare page behind the canvas), and a tap on the Play button where it is drawn opens the map.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { Checks, atMenu, launch, newPage, pause, phone, until, whereOnPage } from './browser.mjs';
import { readPng } from './png.mjs';

const root = resolve(process.argv[2] || 'build-web');
const shots = join(root, 'test-shots');
mkdirSync(shots, { recursive: true });
const checks = new Checks();
const check = (ok, what) => checks.check(ok, what);
const scale = phone.deviceScaleFactor;

const near = (p, q, by) => Math.abs(p[0] - q[0]) <= by && Math.abs(p[1] - q[1]) <= by && Math.abs(p[2] - q[2]) <= by;
const kPlayOrange = [190, 84, 14];  // the Play button's face (ui/Widgets.cpp's ButtonOrange)

// The screenshot's pixels, and the middle of the drawn Play button in page pixels (null when
// none is drawn).
async function look(page) {
  const shot = readPng(await page.screenshot({ path: join(shots, 'no-webgl-menu.png') }));
  let count = 0, sx = 0, sy = 0;
  for (let y = 0; y < shot.height; y += 2) {
    for (let x = 0; x < shot.width; x += 2) {
      if (near(shot.at(x, y), kPlayOrange, 16)) { count++; sx += x; sy += y; }
    }
  }
  return { shot, play: count > 50 ? { x: sx / count / scale, y: sy / count / scale } : null };
}

const server = await serve(join(root, 'site'), 0, '127.0.0.1');
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch(['--disable-webgl', '--disable-3d-apis']);
try {
  const { page } = await newPage(browser);
  await page.goto(url);
  await until(page, 'the menu', atMenu, 60);
  check(await page.evaluate(() => !document.createElement('canvas').getContext('webgl')), 'the browser gives the page no WebGL');
  // The banner's coming moves the menu up: it is waited for, as the fade-in.
  await until(page, 'the menu with its banner', s => !s.faderShown && Math.abs(s.faderAlpha || 0) < 0.01 && s.banner && s.banner.shown, 20);

  // The menu's buttons come in, then stand (Play swells and shrinks about its middle): looked at
  // until the drawn Play stays put.
  let seen = await look(page), previous = null;
  for (let tries = 0; tries < 40 && !(seen.play && previous && Math.hypot(seen.play.x - previous.x, seen.play.y - previous.y) < 2); tries++) {
    previous = seen.play;
    await pause(100);
    seen = await look(page);
  }

  // The canvas's lower half on the screenshot: how much of it differs from the page behind it.
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, page: getComputedStyle(document.body).backgroundColor };
  });
  const behind = box.page.match(/\d+/g).map(Number);
  let drawn = 0, all = 0;
  for (let y = Math.round((box.top + box.height / 2) * scale); y < Math.round((box.top + box.height) * scale) && y < seen.shot.height; y += 2) {
    for (let x = Math.round(box.left * scale); x < Math.round((box.left + box.width) * scale) && x < seen.shot.width; x += 2) {
      all++;
      if (!near(seen.shot.at(x, y), behind, 8)) drawn++;
    }
  }
  check(all > 0 && drawn / all > 0.1, `the lower half of the menu is drawn (${(100 * drawn / Math.max(all, 1)).toFixed(0)}% of it differs from the page behind)`);

  // A finger on the Play button as drawn.
  const laidOut = await whereOnPage(page, 'Play');
  check(!!seen.play, `the Play button is drawn (at ${seen.play ? `${Math.round(seen.play.x)}, ${Math.round(seen.play.y)}` : 'nowhere'}; ` +
        `the game lays it out at ${Math.round(laidOut.x)}, ${Math.round(laidOut.y)})`);
  if (seen.play) {
    await page.touchscreen.tap(seen.play.x, seen.play.y);
    const opened = await until(page, 'the map', s => s.scene === 'MapMenu', 10).then(() => true, () => false);
    check(opened, 'a tap on the drawn Play opens the map');
  }
} catch (e) {
  checks.fail(e.message);
} finally {
  await browser.close();
  server.close();
}
checks.end('the game draws its whole screen without WebGL');
