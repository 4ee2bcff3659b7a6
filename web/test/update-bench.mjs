// A new version reaching a returning player, measured in Debian's Chromium (a benchmark: it
// reports, and fails only when the new version never arrives):
//   node web/test/update-bench.mjs build-web SITE_B
// Serves build-web/site (version A) on an address, visits it until its service worker holds it,
// then serves SITE_B (version B, a build whose dictionary's word list differs) on the same address
// and opens the page again: how long until "A new version is ready" shows, what the update moved
// (requests, bytes, the files sent), and, after Restart, whether the game made its dictionary
// again from B's word list.
import { mkdtempSync, rmSync, symlinkSync, unlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { recordServed } from './served.mjs';
import { Checks, atMenu, launch, newPage, until } from './browser.mjs';

const siteA = join(resolve(process.argv[2] || 'build-web'), 'site');
const siteB = resolve(process.argv[3]);
const folder = mkdtempSync(join(tmpdir(), 'lettergrove-update-'));
const current = join(folder, 'current');
symlinkSync(siteA, current);
const server = await serve(current, 0, '127.0.0.1');
const url = `http://127.0.0.1:${server.address().port}/`;
const served = recordServed(server);
const mb = n => (n / 1048576).toFixed(2) + ' MB';
const report = (what, list, since = 0) => {
  const sent = list.filter(a => a.status === 200);
  console.log(`  ${what}: ${list.length} requests, ${sent.length} files sent, ${mb(sent.reduce((n, a) => n + a.bytes, 0))}` +
              ` (${list.filter(a => a.status === 304).length} answered 304)`);
  for (const a of sent) console.log(`    ${a.url} ${(a.bytes / 1024).toFixed(1)} KB${since ? ` at ${((a.at - since) / 1000).toFixed(2)} s` : ''}`);
};

const checks = new Checks();
const browser = await launch();
try {
  const { context, page } = await newPage(browser);
  const logs = [];
  page.on('console', m => logs.push(m.text()));
  await page.goto(url);
  await until(page, 'the menu', atMenu, 120);
  await page.waitForFunction(async () => !!navigator.serviceWorker.controller && (await caches.keys()).length > 0,
                             null, { timeout: 120000, polling: 300 });
  for (let i = 0; i < 300 && !logs.some(l => /Dictionary built from/.test(l)); i++) await page.waitForTimeout(100);
  await page.waitForTimeout(3000);
  report('version A, first visit with the install', served.answers);

  served.clear();
  unlinkSync(current);
  symlinkSync(siteB, current);
  const opened = Date.now();
  await page.reload();
  await page.waitForFunction(() => getComputedStyle(document.getElementById('update')).display !== 'none', null,
                             { timeout: 180000, polling: 100 });
  const found = (Date.now() - opened) / 1000;
  console.log(`  version B noticed ${found.toFixed(2)} s after the page was opened again`);
  await page.waitForTimeout(2000);
  report('the update', served.answers, opened);

  logs.length = 0;
  await page.click('#take-update');
  await page.waitForEvent('load', { timeout: 60000 }).catch(() => {});
  await until(page, 'the menu of version B', atMenu, 120);
  for (let i = 0; i < 600 && !logs.some(l => /Dictionary (built|checked)/.test(l)); i++) await page.waitForTimeout(100);
  const again = logs.find(l => /making it again from the new one/.test(l));
  console.log(`  after Restart: ${again ? 'the dictionary made again from B\'s word list' : 'the dictionary kept as it was'}`);
  checks.check(!!again, 'the new version\'s dictionary reaches the returning player');
  await context.close();
} catch (e) {
  checks.fail(e.message);
} finally {
  await browser.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
checks.end('update-bench: done');
