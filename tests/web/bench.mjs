// Figures of the browser build, in Debian's headless Chromium with SwiftShader:
//   - time from navigation to the first interactive frame (median of fresh loads);
//   - frames per second of autoplay at 540x960, every frame drawn (the page's bench mode), against
//     the desktop build under Mesa's llvmpipe (Xvfb) in the same run, and their ratio;
//   - the download: game.wasm + game.data (+ game.js) as gzip and as brotli;
//   - a phone's start (390x844 at 3x, touch) over DevTools' "Fast 4G" and "Slow 4G" throttling: the
//     bytes over the wire and the time from navigation to the START button, on a first visit (empty
//     caches) and a second one (the service worker's copy), the median of --loads each; "none" is the
//     same unthrottled, which shows the time the machine itself takes (compiling, booting, drawing).
// node tests/web/bench.mjs [--frames N] [--loads N] [--desktop PATH]   (after tools/web.sh --build-only;
// the desktop figure needs an optimised desktop build, e.g. cmake --preset release && cmake --build
// build/release). Prints one JSON line.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import puppeteer, { PredefinedNetworkConditions } from 'puppeteer-core';

import { serve } from '../../tools/web/serve.mjs';
import { chromium, chromiumArgs } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const frames = Number(option('--frames', 1800));
const loads = Number(option('--loads', 3));
const bin = resolve(process.env.ROADBLITZ_WEB_BIN || join(root, 'build/web/bin'));
const desktop = option('--desktop', ['build/release/bin/roadblitz', 'build/bench/bin/roadblitz']
  .map((p) => join(root, p)).find((p) => existsSync(p)));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const result = { frames };

// Download size.
const size = {};
for (const f of ['game.wasm', 'game.data', 'game.js']) {
  const bytes = readFileSync(join(bin, f));
  const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  size[f] = { bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length, brotli };
}
result.download = size;
const total = (kind) => +(Object.values(size).reduce((sum, f) => sum + f[kind], 0) / 1048576).toFixed(2);
result.downloadMiB = { plain: total('bytes'), gzip: total('gzip'), brotli: total('brotli') };

const { server, url } = await serve(bin);
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: chromiumArgs });
try {
  // Navigation to the first interactive frame, each load in a fresh context (nothing cached).
  const ready = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.goto(url + '?seed=3');
    await page.waitForFunction(() => window.roadblitz.readyAt !== null || window.roadblitz.error, { timeout: 120000 });
    ready.push(await page.evaluate(() => window.roadblitz.readyAt));
    await context.close();
  }
  result.firstInteractiveFrameMs = Math.round(median(ready));
  result.firstInteractiveFrameMsAll = ready.map(Math.round);

  // A phone's start over a throttled network: bytes over the wire (as received, compressed) and
  // the time to the START button, first visit and second visit.
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
  const visit = async (page, cdp) => {
    let bytes = 0;
    const fromWorker = new Set();
    const onResponse = (e) => { if (e.response.fromServiceWorker) fromWorker.add(e.requestId); };
    const onFinished = (e) => { if (!fromWorker.has(e.requestId)) bytes += e.encodedDataLength; };
    cdp.on('Network.responseReceived', onResponse);
    cdp.on('Network.loadingFinished', onFinished);
    await page.goto(url + '?seed=3', { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => {
      const s = window.roadblitz && window.roadblitz.readyAt !== null && window.roadblitz.probe();
      if (s && s.scene === 'level_1' && s.buttons.some((b) => b.name === 'StartBtn')) {
        window.roadblitz.startAt = window.roadblitz.startAt || performance.now();
        return true;
      }
      return window.roadblitz && window.roadblitz.error;
    }, { timeout: 180000, polling: 50 });
    const { ms, firstFrame } = await page.evaluate(() => ({ ms: window.roadblitz.startAt, firstFrame: window.roadblitz.readyAt }));
    cdp.off('Network.responseReceived', onResponse);
    cdp.off('Network.loadingFinished', onFinished);
    return { ms, firstFrame, bytes };
  };
  result.phoneStart = {};
  for (const profile of ['Fast 4G', 'Slow 4G', 'none']) {
    const runs = { first: [], second: [] };
    for (let i = 0; i < loads; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(phone);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      if (profile !== 'none') await page.emulateNetworkConditions(PredefinedNetworkConditions[profile]);
      runs.first.push(await visit(page, cdp));
      await page.evaluate(() => window.roadblitz.offline); // the service worker has the build
      runs.second.push(await visit(page, cdp));
      await context.close();
    }
    // ms: to the START button; firstFrameMs: to the game's first frame (the boot scene).
    const figure = (xs) => ({
      ms: Math.round(median(xs.map((x) => x.ms))),
      firstFrameMs: Math.round(median(xs.map((x) => x.firstFrame))),
      kB: Math.round(median(xs.map((x) => x.bytes)) / 1000),
    });
    result.phoneStart[profile] = { first: figure(runs.first), second: figure(runs.second) };
  }

  // Autoplay, every frame drawn and finished, fixed 1/60 s steps back to back.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.goto(url + `?autoplay&levels=50&seed=7&mode=bench&frames=${frames}`);
  await page.waitForFunction(() => window.roadblitz.done || window.roadblitz.error, { timeout: 1800000, polling: 500 });
  const done = await page.evaluate(() => window.roadblitz.done);
  result.web = { fps: +done.fps.toFixed(1), seconds: +done.seconds.toFixed(2) };
  await context.close();
} finally {
  await browser.close();
  server.close();
}

// The desktop build under llvmpipe: the same frames, timed less a run of a few frames (start-up).
if (desktop) {
  const data = mkdtempSync(join(tmpdir(), 'roadblitz-bench-'));
  const run = (n) => {
    const start = process.hrtime.bigint();
    const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', desktop, '--autoplay', '--levels', '50',
      '--seed', '7', '--size', '540x960', '--frames', String(n), '--data-dir', data],
    { env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1' }, stdio: 'ignore' });
    if (r.status !== 0) throw new Error(`${desktop} exited with ${r.status}`);
    return Number(process.hrtime.bigint() - start) / 1e9;
  };
  const startup = run(10);
  const whole = run(frames + 10);
  rmSync(data, { recursive: true, force: true });
  const seconds = whole - startup;
  result.desktop = { binary: desktop, renderer: 'llvmpipe', fps: +(frames / seconds).toFixed(1), seconds: +seconds.toFixed(2) };
  result.webToDesktopRatio = +(result.web.fps / result.desktop.fps).toFixed(2);
} else {
  result.desktop = 'no optimised desktop build found (build/release or build/bench)';
}
result.chromium = execFileSync(chromium, ['--version']).toString().trim();
console.log(JSON.stringify(result));
