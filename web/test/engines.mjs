// The three browser engines the game is played in, each opened the same way: Chromium (Blink),
// Firefox ESR (Gecko) and WebKitGTK (WebKit, Safari's engine), all Debian's. What each cannot
// show on this machine is said here, so a test checks what it can instead:
//   input        'touch' where the driver sends touches, 'mouse' where it sends only the mouse
//                (this desktop WebKit: a tap is a click);
//   sound        whether an AudioContext can run (Firefox finds no sound device here, so its
//                AudioContext never leaves "suspended");
//   keepsProfile whether a browser closed and opened again keeps the site's storage (WebKit's
//                automation sessions keep nothing once they end).
import { openPersistent, phone } from './browser.mjs';

export const engines = {
  chromium: { title: 'Chromium', input: 'touch', sound: true, keepsProfile: true },
  firefox: { title: 'Firefox ESR', input: 'touch', sound: false, keepsProfile: true },
  webkit: { title: 'WebKitGTK', input: 'mouse', sound: true, keepsProfile: false },
};

// The engine named by --browser NAME on the command line (Chromium without one).
export function engineFromArgs() {
  const at = process.argv.indexOf('--browser');
  const name = at > 0 ? process.argv[at + 1] : 'chromium';
  if (!engines[name]) throw new Error(`no browser engine called ${name} (${Object.keys(engines).join(', ')})`);
  return name;
}

// The engine's browser on the given profile folder, with one page: { page, close }.
export async function openEngine(name, profile, device = phone) {
  if (name === 'firefox') return (await import('./firefox.mjs')).openFirefox(profile, device);
  if (name === 'webkit') return (await import('./webkit.mjs')).openWebKit(device);
  const { context, page } = await openPersistent(profile, device);
  return { page, close: () => context.close() };
}
