// Where a frame's time goes in the web build, measured in Debian's Chromium with its CPU throttled
// 4x (a mid-range phone): a benchmark run by hand, it reports and judges nothing.
//   node web/test/frame-bench.mjs build-web        (it serves build-web/site)
//   DPR=1 node web/test/frame-bench.mjs build-web  (the canvas drawn at one pixel a point)
// For the dictionary's build on a first visit (the menu), a level being played, and the level's
// end (the last word to the result panel): the game's own work a frame (input, step and its
// draw calls), the browser's frame interval, and what the game asks of WebGL a frame (draw calls,
// texture uploads, buffer uploads, pixels of the canvas).
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { findWord, knownWords } from './known-words.mjs';
import { atMenu, launch, newPage, pause, press, state, tap, until } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const cpu = Number(process.env.CPU || 4);
const words = knownWords(root);

// In the page from its start: each browser frame's interval, the game's work in it, and the
// WebGL calls made in it.
const watchFrames = dpr => {
  if (dpr) Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => dpr });
  window.lgFrames = [];
  window.lgLog = [];
  const log = console.log;
  console.log = function (text) { window.lgLog.push([performance.now(), String(text)]); return log.apply(console, arguments); };
  const calls = { draw: 0, tex: 0, buf: 0, other: 0 };
  const count = (proto, names, key) => {
    for (const n of names) {
      const f = proto[n];
      if (typeof f === 'function') proto[n] = function () { calls[key]++; return f.apply(this, arguments); };
    }
  };
  for (const P of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
    count(P.prototype, ['drawArrays', 'drawElements'], 'draw');
    count(P.prototype, ['texImage2D', 'texSubImage2D'], 'tex');
    count(P.prototype, ['bufferData', 'bufferSubData'], 'buf');
  }
  let last = 0, seen = 0;
  const step = now => {
    const m = window.Module;
    let work = null;
    if (m && m.lettergroveFrameTimes && m.lettergroveFrames > seen) { work = m.lettergroveFrameTimes[m.lettergroveFrameTimes.length - 1]; seen = m.lettergroveFrames; }
    if (last) window.lgFrames.push({ at: now, interval: now - last, work, draw: calls.draw, tex: calls.tex, buf: calls.buf });
    calls.draw = calls.tex = calls.buf = 0;
    last = now;
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
};

const pick = (from, to) => page.evaluate(([a, b]) => window.lgFrames.filter(f => f.at >= a && f.at <= b), [from, to]);
const now = () => page.evaluate(() => performance.now());
const q = (list, p) => { const l = list.filter(x => x !== null).sort((a, b) => a - b); return l.length ? l[Math.min(l.length - 1, Math.floor(l.length * p))] : NaN; };
function report(what, frames) {
  const f = k => frames.map(x => x[k]);
  const ms = v => v.toFixed(1);
  console.log(`  ${what}: ${frames.length} frames, ${(1000 / q(f('interval'), 0.5)).toFixed(0)} fps median; ` +
              `frame interval median ${ms(q(f('interval'), 0.5))} ms, 95% ${ms(q(f('interval'), 0.95))}, most ${ms(q(f('interval'), 1))}; ` +
              `the game's work median ${ms(q(f('work'), 0.5))} ms, 95% ${ms(q(f('work'), 0.95))}, most ${ms(q(f('work'), 1))}; ` +
              `a frame's draw calls median ${q(f('draw'), 0.5)}, texture uploads ${q(f('tex'), 0.5)} (most ${q(f('tex'), 1)}), buffer uploads ${q(f('buf'), 0.5)}`);
}

const server = await serve(join(root, 'site'), 0, '127.0.0.1');
const browser = await launch();
const { context, page } = await newPage(browser);
try {
  await page.addInitScript(watchFrames, Number(process.env.DPR || 0));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  const logs = [];
  page.on('console', m => logs.push([Date.now(), m.text()]));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await until(page, 'the menu', atMenu, 120);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  console.log(`frame-bench: CPU x${cpu}, the canvas ${canvas[0]} x ${canvas[1]} pixels`);
  const menuAt = await now();
  for (let i = 0; i < 1200 && !logs.some(l => /Dictionary built from/.test(l[1])); i++) await pause(100);
  const builtAt = await now();
  report('the menu while the dictionary is built', await pick(menuAt, builtAt));
  console.log(`    frames of more than 16 ms of the game's work until it is built: ${(await pick(0, builtAt + 2000)).filter(f => f.work > 16).length}`);
  // The longest frames of the start, each with what the game logged just before it.
  const events = await page.evaluate(() => window.lgLog.filter(l => /Dictionary|Database|Running|written/.test(l[1])));
  for (const f of (await pick(0, builtAt + 2000)).filter(f => f.work > 40)) {
    const before = events.filter(e => e[0] <= f.at && e[0] > f.at - f.interval - 50).map(e => e[1].slice(0, 70));
    console.log(`    a frame of ${f.work.toFixed(0)} ms of the game's work at ${(f.at / 1000).toFixed(2)} s${before.length ? ': ' + before.join(' | ') : ''}`);
  }
  const idleFrom = await now();
  await pause(3000);
  report('the menu, idle', await pick(idleFrom, await now()));

  await press(page, 'Play', 'the map', s => s.scene === 'MapMenu' && Array.isArray(s.nodes));
  await pause(1500);
  await press(page, 'Level1', 'level 1', s => s.scene === 'Game' && s.levelLoaded && s.openPanel);
  await pause(800);
  let s = await press(page, 'PlayMenuPlayPanel', 'the board', s => s.scene === 'Game' && !s.openPanel && !s.IsShifting);
  await pause(1000);
  const levelFrom = await now();
  await pause(4000);
  report('a level, idle', await pick(levelFrom, await now()));

  let lastWordAt = 0;
  const playFrom = await now();
  while (!s.result && s.moveCounter > 0) {
    if (s.interstitial && s.interstitial.showing) {
      await pause(600);
      await tap(page, 'closeAd');
      s = await until(page, 'the ad to close', s => !(s.interstitial && s.interstitial.showing), 10);
      continue;
    }
    const tiles = findWord(words, s)?.tiles;
    if (!tiles) throw new Error('no word on the board');
    for (const t of tiles) await tap(page, `Tile(${t.x},${t.y})`);
    if (s.moveCounter === 1) lastWordAt = await now();
    await tap(page, `Tile(${tiles[0].x},${tiles[0].y})`);
    s = await until(page, 'the refill', s => (!s.IsShifting && s.word === '') || s.result, 30);
    await pause(150);
    s = await state(page);
  }
  report('a level, words played', await pick(playFrom, lastWordAt));
  s = await until(page, 'the result panel', s => s.result && s.openPanel, 60);
  const resultAt = await now();
  await pause(500);
  const end = await pick(lastWordAt, resultAt + 500);
  report('the level end (its last word to the result panel)', end);
  for (const f of end.filter(f => f.work > 16))
    console.log(`    a frame of ${f.work.toFixed(0)} ms of the game's work, ${(f.at - resultAt).toFixed(0)} ms from the script's sight of the result panel: ${f.tex} texture uploads, ${f.draw} draw calls`);
} catch (e) {
  console.log('frame-bench failed: ' + e.message);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
