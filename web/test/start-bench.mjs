// How fast the web build reaches its menu on phones, measured in Debian's Chromium with its CPU
// and network throttled as a phone's would be:
//   node web/test/start-bench.mjs build-web      (it serves build-web/site)
// For each condition (CPU=4 or CPU=6 for one): a first visit (a fresh profile) and a warm visit (the same profile again,
// from the service worker's copy), the median of RUNS runs (3 unless told), beside an empty page's time on
// the same profile: a page with one canvas that draws one frame, the floor any page pays. Each
// visit taps Play as soon as it answers (the menu usable), then level 1 as soon as the map
// answers, to level 1's start panel, and waits for the dictionary: when its words answer (the
// level can start) and when its database is written. Also the game's work a frame over the start,
// the longest main-thread task until the dictionary is ready (the whole start), the bytes fetched before
// the menu (the menu's own: the game pack, asked for once they are in, comes beside the start),
// when the game pack was asked for, and everything the first visit moved with the service
// worker's install (files sent twice named). Timings are reported, never judged (machines are noisy); the bytes are exact, and the
// run fails when more than the budget comes before the menu.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { recordServed } from './served.mjs';
import { Checks, atMenu, launch, newPage, pause, state, until, whereOnPage } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const runs = Number(process.env.RUNS || 3);
const kBudgetBytes = 1.5 * 1024 * 1024;  // before the menu, as the browser fetches it (gzip)
const conditions = [
  { name: 'CPU ×4, 4G (9 Mbit/s, 40 ms): a mid-range phone', cpu: 4, down: 9e6, rtt: 40, budget: { first: 3, warm: 1.3 } },
  { name: 'CPU ×6, slow (1.6 Mbit/s, 150 ms): a low-end phone', cpu: 6, down: 1.6e6, rtt: 150, budget: { first: 12 } },
];

const empty = mkdtempSync(join(tmpdir(), 'lettergrove-empty-'));
writeFileSync(join(empty, 'index.html'), '<!doctype html><meta name="viewport" content="width=device-width"><link rel="icon" href="data:,"><canvas id="c"></canvas>' +
  '<script>var g=document.getElementById("c").getContext("2d");requestAnimationFrame(function(){g.fillRect(0,0,10,10);' +
  'requestAnimationFrame(function(){window.firstFrameAt=performance.now();});});</script>');
const game = await serve(join(root, 'site'), 0, '127.0.0.1');
// What the server sends: each answer's status and body bytes by address, to find files fetched
// twice (the page's fetch and the service worker's) and the whole visit's bytes.
const served = recordServed(game);
const visitBytes = list => {
  const seen = new Map();
  let bytes = 0, twice = 0, again = 0, requests = 0;
  for (const a of list) {
    requests++;
    if (a.status !== 200) continue;
    bytes += a.bytes;
    if (seen.has(a.url)) { twice += a.bytes; again++; }
    seen.set(a.url, true);
  }
  return { bytes, twice, again, requests };
};
const mb = n => (n / 1048576).toFixed(2) + ' MB';
const blank = await serve(empty, 0, '127.0.0.1');
const gameUrl = `http://127.0.0.1:${game.address().port}/`, emptyUrl = `http://127.0.0.1:${blank.address().port}/`;
const checks = new Checks();

// Long tasks from the page's very start, and when the dictionary is ready (its log line).
const watchTasks = () => {
  window.lettergroveLongTasks = [];
  const log = console.log;
  console.log = function (text) {
    const line = String(text);
    if (!window.lettergroveWordsAt && /^(info: )?Dictionary (built|checked|kept)/.test(line)) window.lettergroveWordsAt = performance.now();
    if (!window.lettergroveAnswersAt && /^(info: )?Dictionary (answers|built|checked|kept)/.test(line)) window.lettergroveAnswersAt = performance.now();
    return log.apply(console, arguments);
  };
  // The game's own work in each frame (the loop keeps the last 240), gathered whole.
  window.lettergroveWork = [];
  let seen = 0;
  setInterval(() => {
    const m = window.Module;
    if (!m || !m.lettergroveFrameTimes) return;
    const fresh = Math.min(m.lettergroveFrames - seen, m.lettergroveFrameTimes.length);
    const now = performance.now();
    for (const ms of m.lettergroveFrameTimes.slice(m.lettergroveFrameTimes.length - fresh)) window.lettergroveWork.push([now, ms]);
    seen = m.lettergroveFrames;
  }, 200);
  try {
    new PerformanceObserver(list => { for (const e of list.getEntries()) window.lettergroveLongTasks.push([e.startTime, e.duration]); })
      .observe({ type: 'longtask', buffered: true });
  } catch { /* no long-task timing */ }
};

async function throttle(context, page, c) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: c.rtt, downloadThroughput: c.down / 8, uploadThroughput: c.down / 8 / 3 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: c.cpu });
  return cdp;
}

async function emptyPage(page) {
  await page.goto(emptyUrl);
  await page.waitForFunction(() => window.firstFrameAt, null, { timeout: 60000 });
  return page.evaluate(() => window.firstFrameAt);
}

// Taps the named object as soon as it is on screen and again until the game answers (a fade
// begins or the scene changes); the page's time of the tap it answered.
async function tapAsSoonAsPossible(page, name, answered, seconds = 120) {
  const end = Date.now() + seconds * 1000;
  let tappedAt = null;
  for (;;) {
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${name} to answer a tap`);
    const s = await state(page).catch(() => null);
    if (tappedAt !== null && s && answered(s)) return tappedAt;
    if (!s || s.faderShown) { await pause(50); continue; }
    const at = await whereOnPage(page, name).catch(() => null);
    if (!at) { await pause(50); continue; }
    tappedAt = await page.evaluate(() => performance.now());
    await page.touchscreen.tap(at.x, at.y);
    for (let i = 0; i < 4; i++) {
      await pause(60);
      const after = await state(page).catch(() => null);
      // A level asked for before its words are ready waits with a note.
      const waiting = await whereOnPage(page, 'WaitPanel').catch(() => null);
      if (waiting || (after && (after.faderShown || answered(after)))) return tappedAt;
    }
  }
}
const pageNow = page => page.evaluate(() => performance.now());

// The menu's first frame after the page began loading, the bytes before it, a tap on Play as
// soon as it answers (menu usable), level 1's start panel with level 1 tapped as soon as the
// map answers, when the dictionary answered and was ready, and the longest task until a second
// after that (the whole start).
async function gameStart(page) {
  served.clear();
  await page.goto(gameUrl);
  await until(page, 'the menu', atMenu, 120);
  const first = await page.evaluate(() => Module.lettergroveFirstFrameAt);
  const playAt = await tapAsSoonAsPossible(page, 'Play', s => s.scene === 'MapMenu');
  await until(page, 'the map', s => s.scene === 'MapMenu' && Array.isArray(s.nodes), 120);
  const mapAt = await pageNow(page);
  const levelTapAt = await tapAsSoonAsPossible(page, 'Level1', s => s.scene === 'Game' || (s.character && s.character.walking));
  await until(page, "level 1's start panel", s => s.scene === 'Game' && s.levelLoaded && s.openPanel, 120);
  const levelAt = await pageNow(page);
  await page.waitForFunction(() => window.lettergroveWordsAt, null, { timeout: 120000, polling: 200 });
  await page.waitForTimeout(1000);
  return page.evaluate(([menuAt, playAt, mapAt, levelTapAt, levelAt]) => {
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav ? nav.transferSize : 0;
    // The game pack is asked for once the menu's own files are in, while the game starts: it
    // does not hold the menu up, so it is not counted with them.
    for (const r of performance.getEntriesByType('resource'))
      if (r.startTime < menuAt && !/\/game\.[0-9a-f]+\.pack$/.test(r.name)) bytes += r.transferSize;
    const wordsAt = window.lettergroveWordsAt, answersAt = window.lettergroveAnswersAt || wordsAt;
    const tasks = (window.lettergroveLongTasks || []).filter(t => t[0] < wordsAt + 1000);
    const pack = performance.getEntriesByType('resource').find(r => /\/game\.[0-9a-f]+\.pack$/.test(r.name));
    // The game's work a frame from the menu until the dictionary is ready.
    const work = (window.lettergroveWork || []).filter(w => w[0] >= menuAt && w[0] <= wordsAt + 200).map(w => w[1]).sort((a, b) => a - b);
    return { menuAt, playAt, mapAt, levelTapAt, levelAt, bytes, wordsAt, answersAt, longest: tasks.reduce((m, t) => Math.max(m, t[1]), 0),
             packAsked: pack ? pack.startTime : null, packIn: pack ? pack.responseEnd : null,
             work: work.length ? { median: work[work.length >> 1], p95: work[Math.floor(work.length * 0.95)], max: work[work.length - 1], frames: work.length } : null };
  }, [first, playAt, mapAt, levelTapAt, levelAt]);
}

const median = list => [...list].sort((a, b) => a - b)[list.length >> 1];
const s = ms => (ms / 1000).toFixed(2) + ' s';
const browser = await launch();
let bytesBeforeMenu = 0;
try {
  console.log(`start-bench: the menu's first frame after the page began loading, median of ${runs} runs`);
  for (const c of conditions.filter(c => !process.env.CPU || c.cpu === Number(process.env.CPU))) {
    const first = [], warm = [], floors = [], warmFloors = [], tasks = [], words = [], answers = [], packAsked = [], packIn = [], moved = [];
    const play = [], level = [], warmPlay = [], warmLevel = [], work = [], steps = [];
    for (let run = 0; run < runs; run++) {
      const { context, page } = await newPage(browser);
      await page.addInitScript(watchTasks);
      await throttle(context, page, c);
      floors.push(await emptyPage(page));
      const visit = await gameStart(page);
      first.push(visit.menuAt);
      play.push(visit.playAt);
      level.push(visit.levelAt);
      tasks.push(visit.longest);
      words.push(visit.wordsAt);
      answers.push(visit.answersAt);
      if (visit.work) work.push(visit.work);
      if (visit.packAsked !== null) packAsked.push(visit.packAsked - visit.menuAt), packIn.push(visit.packIn);
      bytesBeforeMenu = Math.max(bytesBeforeMenu, visit.bytes);
      // The warm reload once the service worker holds this version.
      await page.waitForFunction(async () => !!navigator.serviceWorker.controller && (await caches.keys()).length > 0,
                                 null, { timeout: 120000, polling: 300 }).catch(() => {});
      await page.waitForTimeout(2000);  // the service worker's install done, its fetches counted
      moved.push(visitBytes(served.answers));
      warmFloors.push(await emptyPage(page));
      const again = await gameStart(page);
      const t = v => Math.round(v);
      steps.push({ first: [visit.menuAt, visit.playAt, visit.mapAt, visit.levelTapAt, visit.packIn, visit.answersAt, visit.levelAt, visit.wordsAt].map(t),
                   warm: [again.menuAt, again.playAt, again.mapAt, again.levelTapAt, again.packIn, again.answersAt, again.levelAt, again.wordsAt].map(t) });
      warm.push(again.menuAt);
      warmPlay.push(again.playAt);
      warmLevel.push(again.levelAt);
      await context.close();
    }
    const f = median(first), w = median(warm), ef = median(floors), ew = median(warmFloors);
    console.log(`  ${c.name}`);
    console.log(`    first visit: menu's first frame ${s(f)} (budget ${c.budget.first} s), empty page ${s(ef)}: ${(f / ef).toFixed(1)}×; ` +
                `Play answered ${s(median(play))}; level 1's start panel ${s(median(level))}`);
    console.log(`    warm visit:  menu's first frame ${s(w)}${c.budget.warm ? ` (budget ${c.budget.warm} s)` : ''}, empty page ${s(ew)}: ${(w / ew).toFixed(1)}×; ` +
                `Play answered ${s(median(warmPlay))}; level 1's start panel ${s(median(warmLevel))}`);
    console.log(`    dictionary answering at ${s(median(answers))}, its database ready at ${s(median(words))} (first visit); longest main-thread task until then: ${s(median(tasks))}`);
    if (work.length) {
      const at = k => median(work.map(x => x[k])).toFixed(1);
      console.log(`    the game's work a frame from the menu to the dictionary ready: median ${at('median')} ms, 95% ${at('p95')} ms, most ${at('max')} ms (${at('frames')} frames)`);
    }
    if (packAsked.length)
      console.log(`    game pack asked for ${(median(packAsked) / 1000).toFixed(2)} s after the menu's first frame (negative: before it), in at ${s(median(packIn))}`);
    const m = moved[moved.length >> 1];
    if (m) console.log(`    first visit with the service worker's install: ${m.requests} requests, ${mb(m.bytes)} sent, ${mb(m.twice)} of it files sent twice (${m.again})`);
    if (process.env.LG_RUNS) for (const st of steps) console.log('    steps (menu, Play tapped, map, level 1 tapped, game pack in, dictionary answering, start panel, database ready):', JSON.stringify(st));
    if (process.env.LG_RUNS) console.log('    runs', JSON.stringify({ first, play, level, answers, words, warm, warmPlay, warmLevel }.valueOf(), (k, v) => typeof v === 'number' ? Math.round(v) : v));
  }
  console.log(`  bytes before the menu: ${(bytesBeforeMenu / 1048576).toFixed(3)} MB (budget ${(kBudgetBytes / 1048576).toFixed(1)} MB)`);
  checks.check(bytesBeforeMenu > 0 && bytesBeforeMenu <= kBudgetBytes,
               `${bytesBeforeMenu} bytes fetched before the menu, at most ${kBudgetBytes}`);
} catch (e) {
  checks.fail(e.message);
} finally {
  await browser.close();
  game.close();
  blank.close();
  rmSync(empty, { recursive: true, force: true });
}
checks.end('start-bench: done');
