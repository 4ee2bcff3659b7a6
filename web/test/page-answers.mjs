// What the page asks of the game and the game answers, in Debian's Chromium under phone emulation:
//   node web/test/page-answers.mjs build-web      (it serves build-web/site)
// - less motion where the browser's system asks for it (prefers-reduced-motion);
// - Share offered on a secure page (localhost); not offered
//   on a page over plain http from another machine's address, where it cannot work;
// - a tablet on its side: the page beside the game in the scene's colour, dimmed under a panel.
import { networkInterfaces } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { Checks, atMenu, launch, newPage, phone, press, state, until, whereOnPage } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const checks = new Checks();
const check = (ok, what) => checks.check(ok, what);
const server = await serve(join(root, 'site'), 0, '0.0.0.0');
const port = server.address().port;
const browser = await launch();

// The game's menu on a fresh profile.
async function openMenu(url, device) {
  const { context, page } = await newPage(browser, device);
  await page.goto(url);
  await until(page, 'the menu', atMenu, 60);
  return { context, page };
}

try {
  // ---- less motion, and Share on a secure page ----
  {
    const { context, page } = await openMenu(`http://localhost:${port}/`, { ...phone, reducedMotion: 'reduce' });
    check((await until(page, 'the state', s => 'reducedMotion' in s)).reducedMotion === true, 'less motion where the system asks for it');
    await press(page, 'ShowDailyPanel', 'the daily page', () => true);
    await page.waitForTimeout(400);
    check(await whereOnPage(page, 'ShareDaily') !== null, 'Share offered on a secure page');
    await context.close();
  }
  {
    const { context, page } = await openMenu(`http://localhost:${port}/`, phone);
    check((await state(page)).reducedMotion === false, 'full motion where nobody asks for less');
    await context.close();
  }

  // ---- a page over plain http from another machine's address ----
  const lan = Object.values(networkInterfaces()).flat().find(a => a.family === 'IPv4' && !a.internal);
  if (lan) {
    const { context, page } = await openMenu(`http://${lan.address}:${port}/`, phone);
    check(await page.evaluate(() => window.isSecureContext) === false, `http://${lan.address} is no secure context`);
    await press(page, 'ShowDailyPanel', 'the daily page', () => true);
    await page.waitForTimeout(400);
    check(await whereOnPage(page, 'ShareDaily') === null, 'Share not offered there');
    check(await whereOnPage(page, 'PlayDaily') !== null, 'Play still is');
    await context.close();
  } else {
    console.log('skip: no network address other than the loopback to open the page from');
  }

  // ---- a tablet on its side: the sides in the scene's colour, dimmed under a panel ----
  {
    const tablet = { viewport: { width: 1366, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    const { context, page } = await openMenu(`http://localhost:${port}/`, tablet);
    const side = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    const bright = await side();
    await press(page, 'ShowDailyPanel', 'the daily page', () => true);
    await page.waitForTimeout(600);
    const dimmed = await side();
    const sum = css => (css.match(/\d+/g) || []).slice(0, 3).reduce((a, b) => a + Number(b), 0);
    check(sum(dimmed) < sum(bright) * 0.7, `the sides dim under the panel (${bright} to ${dimmed})`);
    await context.close();
  }
} catch (e) {
  checks.fail(e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
checks.end('the page answers as asked');
