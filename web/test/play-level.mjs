// The web build played in a real browser, as a new player on a phone would, in any of the three
// engines (engines.mjs): Debian's Chromium under phone emulation with touch (playwright-core),
// Firefox ESR with a phone's viewport and touch (puppeteer-core), WebKitGTK at a phone's shape
// and pixel ratio with the mouse (WebKitWebDriver).
//   node web/test/play-level.mjs build-web [--browser chromium|firefox|webkit]   (it serves build-web/site)
// Loads the page, taps Play, taps level 1 on the map and plays it by taps on the tiles to its
// result panel; checks the score and the level's stars as the game reports them, reloads the
// page and checks the stars are still there, then closes the browser and opens it again on the
// same profile and checks once more (where the engine keeps a profile). Screenshots go to
// build-web/test-shots/ENGINE/. Prints the load time to the menu's first frame, frame times
// during a refill and memory.
//   node web/test/play-level.mjs build-web --docs docs
// also makes the README's pictures of the game in a phone's browser (docs/web-map.jpg, web-level.png).
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { findWord, knownWords } from './known-words.mjs';
import { Checks, atMenu, pause, press, state, tap, until, waitFor } from './browser.mjs';
import { engineFromArgs, engines, openEngine } from './engines.mjs';

const root = resolve(process.argv[2] || 'build-web');
const engine = engineFromArgs(), can = engines[engine];
const shots = join(root, 'test-shots', engine);
const docsAt = process.argv.indexOf('--docs');
const docs = docsAt > 0 && process.argv[docsAt + 1] ? resolve(process.argv[docsAt + 1]) : null;
mkdirSync(shots, { recursive: true });
const profile = mkdtempSync(join(tmpdir(), 'lettergrove-browser-'));

// Words a player knows: the game's own common words, longest first.
const words = knownWords(root);

const checks = new Checks();
const check = (ok, what) => checks.check(ok, what);
const open = () => openEngine(engine, profile);


// The page's address once it passes `test` (or the last one seen after `seconds`).
async function waitForUrl(page, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const at = await page.url();
    if (test(at) || Date.now() > end) return at;
    await pause(100);
  }
}

const server = await serve(join(root, 'site'), 0, '127.0.0.1');
const url = `http://127.0.0.1:${server.address().port}/`;
console.log(`in ${can.title}`);
let { page, close } = await open();
try {
  // The menu.
  const loadStart = Date.now();
  await page.goto(url);
  await until(page, 'the menu', atMenu, 60);
  const firstFrame = await page.evaluate(() => Module.lettergroveFirstFrameAt);
  console.log(`menu: first frame ${Math.round(firstFrame)} ms after the page began loading (${Date.now() - loadStart} ms to the test seeing it)`);
  await pause(500);  // the menu's buttons come in
  await page.screenshot({ path: join(shots, '1-menu.png') });

  // The map, then level 1's start panel, then play.
  await press(page, 'Play', 'the map', s => s.scene === 'MapMenu' && Array.isArray(s.nodes));
  // Sound the browser has stopped starts again from a tap, a real touch (its end is what a
  // phone's browser counts; Emscripten's own start listens once, to a touch's start), or the
  // mouse's click where the engine has no touch. (The first tap cannot be told apart here: the
  // test's calls into the page count as gestures.) Where no AudioContext can run (no sound
  // device) the check is that the tap asked for the sound.
  const gesture = can.input === 'touch' ? 'touchend' : 'click';
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
  await page.evaluate(() => {
    const context = Module.SDL2.audioContext, resume = context.resume.bind(context);
    window.lettergroveResumedOn = [];
    context.resume = () => { window.lettergroveResumedOn.push(window.event ? window.event.type : 'no event'); return resume(); };
    return context.suspend();
  });
  const stopped = await audio();
  await page.touchscreen.tap(20, 20);
  const asked = await waitFor(page, 'the tap to ask for the sound', () => window.lettergroveResumedOn.length && window.lettergroveResumedOn, null, 10)
    .catch(() => []);
  if (can.sound) {
    const startedOn = await waitFor(page, 'the sound to start', () => Module.lettergroveSoundStartedOn, null, 10).catch(() => null);
    check(stopped === 'suspended' && await audio() === 'running' && startedOn === gesture,
          `stopped sound runs again from a tap's ${gesture} (${stopped}, then ${await audio()} on ${startedOn})`);
  } else {
    check(stopped === 'suspended' && asked.includes(gesture),
          `a tap's ${gesture} asks stopped sound to run again (asked on ${asked.join(', ') || 'nothing'}; ${can.title} has no sound device here)`);
  }
  await pause(1200);  // the map's camera comes to rest
  await page.screenshot({ path: join(shots, '2-map.png') });
  if (docs) await page.screenshot({ path: join(docs, 'web-map.jpg'), type: 'jpeg', quality: 80 });
  await press(page, 'Level1', 'level 1', s => s.scene === 'Game' && s.levelLoaded && s.openPanel);
  await pause(500);  // the panel opens
  await page.screenshot({ path: join(shots, '3-start-panel.png') });
  let s = await press(page, 'PlayMenuPlayPanel', 'the board', s => s.scene === 'Game' && !s.openPanel && !s.IsShifting);

  // Every move a word, by taps, until the result panel shows.
  const frameTimes = [];
  let moves = 0;
  while (!s.result && s.moveCounter > 0) {
    if (s.interstitial && s.interstitial.showing) {
      // Every fourth word brings a full-screen ad: closed as a player closes it.
      await pause(600);  // the ad comes in
      await page.screenshot({ path: join(shots, '4-interstitial.png') });
      await tap(page, 'closeAd');
      s = await until(page, 'the ad to close', s => !(s.interstitial && s.interstitial.showing), 10);
      continue;
    }
    const pick = findWord(words, s);
    if (!pick) throw new Error('no word on the board: ' + s.cells.map(c => c.letter).join(''));
    for (const t of pick.tiles) await tap(page, `Tile(${t.x},${t.y})`);
    await tap(page, `Tile(${pick.tiles[0].x},${pick.tiles[0].y})`);
    moves++;
    if (moves === 1) {
      // Frames while the refill runs: the game's own work in each, and the browser's pace.
      await page.evaluate(() => { Module.lettergroveFrameTimes = []; });
      const paces = await page.evaluate(() => new Promise(done => {
        const times = [];
        let last = performance.now();
        const step = now => { times.push(now - last); last = now; if (times.length < 40) requestAnimationFrame(step); else done(times); };
        requestAnimationFrame(step);
      }));
      frameTimes.push({ work: await page.evaluate(() => Module.lettergroveFrameTimes.slice()), paces });
      await page.screenshot({ path: join(shots, '4-playing.png') });
      if (docs) await page.screenshot({ path: join(docs, 'web-level.png') });
    }
    s = await until(page, 'the refill', s => (!s.IsShifting && s.word === '') || s.result, 20);
    await pause(150);
    s = await state(page);
  }
  s = await until(page, 'the result panel', s => s.result && s.openPanel, 20);
  await pause(800);  // the result panel's own ad, if any, shows
  s = await state(page);
  if (s.interstitial && s.interstitial.showing) {
    // The result panel's own ad, closed to see the panel.
    await tap(page, 'closeAd');
    s = await until(page, 'the ad to close', s => !(s.interstitial && s.interstitial.showing), 10);
    await pause(500);
  }
  await page.screenshot({ path: join(shots, '5-result.png') });
  const score = s.score, stars = s.result.stars;
  check(moves === 14 && score > 0, `level 1 played by taps: ${moves} words, score ${score}, ${stars} stars, ${s.result.won ? 'won' : 'lost'}`);
  check(s.result.won && stars >= 1, 'a strong enough player wins level 1');

  // A hidden tab pauses the sound, and it comes back with the tab. (Headless Chromium never hides
  // a page, so the page is told it is hidden as a switch of tabs would tell it.)
  const setHidden = hidden => page.evaluate(h => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const soundPaused = () => page.evaluate(() => Module._lettergrove_sound_paused() === 1);
  const pausedBefore = await soundPaused();
  await setHidden(true);
  const pausedHidden = await soundPaused();
  await setHidden(false);
  check(!pausedBefore && pausedHidden && !await soundPaused(), 'the sound pauses while the tab is hidden and plays again when it shows');

  // Performance.
  const spread = list => { const l = [...list].sort((a, b) => a - b); return `median ${l[l.length >> 1].toFixed(1)} ms, worst ${l.at(-1).toFixed(1)} ms`; };
  const memory = await page.evaluate(() => ({ wasm: Module.HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : null }));
  console.log(`frames during a refill: the game's work ${spread(frameTimes[0].work)} over ${frameTimes[0].work.length} frames;` +
              ` the browser's frame interval ${spread(frameTimes[0].paces)}`);
  // Every write reaches IndexedDB: wait for the last copy, then report them.
  await waitFor(page, 'the saves to reach IndexedDB', () => Module.lettergroveSyncs > 0 && !Module.lettergroveSyncing);
  const syncs = await page.evaluate(() => Module.lettergroveSyncTimes);
  console.log(`saves: ${syncs.length} copies to IndexedDB, each from the store's write to IndexedDB's: ` +
              syncs.map(ms => ms.toFixed(0) + ' ms').join(', ') + ' (the first holds the first launch\'s working dictionary)');
  if (process.env.LG_VERBOSE) console.log('an idle copy:', await page.evaluate(() => new Promise(done => {
    const t = performance.now();
    FS.syncfs(false, () => done((performance.now() - t).toFixed(0) + ' ms'));
  })));
  if (process.env.LG_VERBOSE) console.log('save folder:', JSON.stringify(await page.evaluate(() => {
    const dir = '/libsdl/Lettergrove/lettergrove';
    return FS.readdir(dir).filter(n => n[0] !== '.').map(n => { const st = FS.stat(dir + '/' + n); return [n, st.size, +st.mtime]; });
  })));
  console.log(`memory: wasm heap ${(memory.wasm / 1048576).toFixed(0)} MiB` +
              (memory.js === null ? '' : `, JS heap ${(memory.js / 1048576).toFixed(0)} MiB`));

  // The stars, stored: on the map, after a reload, and after the browser is closed and opened.
  const storedStars = async (p, what) => {
    await until(p, `the menu (${what})`, atMenu, 60);
    const m = await press(p, 'Play', `the map (${what})`, s => s.scene === 'MapMenu' && Array.isArray(s.nodes));
    return m.nodes.find(n => n.Number === 1).stars;
  };
  await page.reload();
  check(await storedStars(page, 'reloaded') === stars, `level 1 keeps its ${stars} stars after a reload`);
  console.log(`menu after a reload: first frame ${Math.round(await page.evaluate(() => Module.lettergroveFirstFrameAt))} ms after the page began loading`);
  await pause(1200);  // the map's camera comes to rest
  await page.screenshot({ path: join(shots, '6-map-after-reload.png') });
  // The browser's back gesture is the game's back key: from the map to the menu.
  await page.goBack();
  check(!!await until(page, 'the menu after going back', s => s.scene === 'Menu', 10), 'the back gesture leads from the map to the menu');
  // And from the menu it leaves the game, as a phone's back leaves an app: the browser goes
  // back past the game's page (here to the blank page the browser opened with).
  await until(page, 'the menu to be ready', s => !s.faderShown && Math.abs(s.faderAlpha || 0) < 0.01, 10);
  await page.goBack().catch(() => {});
  const left = await waitForUrl(page, at => !at.startsWith(url), 10);
  check(!left.startsWith(url), `the back gesture on the menu leaves the game (now at ${left})`);
  if (can.keepsProfile) {
    await close();
    ({ page, close } = await open());
    await page.goto(url);
    check(await storedStars(page, 'browser restarted') === stars, `level 1 keeps its ${stars} stars after the browser is closed and opened`);
  } else {
    console.log(`(${can.title} keeps no profile once closed: the stars are checked after a reload only)`);
  }
} catch (e) {
  checks.fail(e.message);
  await page.screenshot({ path: join(shots, 'failure.png') }).catch(() => {});
} finally {
  await close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
checks.end('the web build plays in the browser');
