// Debian's Firefox ESR, driven over WebDriver BiDi by puppeteer-core, in a window on a virtual
// display (headless Firefox has no WebGL), with a phone's viewport, pixel ratio and touch.
import puppeteer from 'puppeteer-core';
import { execSync } from 'node:child_process';
import { watch } from './browser.mjs';
import { startDisplay } from './xvfb.mjs';

export function findFirefox() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  for (const name of ['firefox-esr', 'firefox']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no firefox-esr on PATH (set FIREFOX to its path)');
}

// The profile folder is kept between launches on the same folder (IndexedDB, the service worker).
export async function openFirefox(profile, device) {
  const x = await startDisplay(1600, 1200);
  try {
    const browser = await puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', executablePath: findFirefox(), headless: false,
      userDataDir: profile, defaultViewport: null, env: { ...process.env, DISPLAY: x.display },
      timeout: 120000,  // a busy machine starts Firefox slowly
    });
    const page = watch((await browser.pages())[0] || await browser.newPage());
    page.setDefaultTimeout(120000);
    await page.setViewport({ ...device.viewport, deviceScaleFactor: device.deviceScaleFactor, isMobile: true, hasTouch: true });
    return { page, close: async () => { await browser.close().catch(() => {}); await x.stop(); } };
  } catch (e) {
    await x.stop();
    throw e;
  }
}
