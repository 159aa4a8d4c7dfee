// The browser build played in headless Chromium (make test-web): Playwright drives the page
// as a person would, with the mouse on the canvas, and reads the game's state through
// Module.breakroomState() (app/PageState.h). Any error on the page's console fails the run.
//
//   node tests/web/play.mjs WEB_DIR OUT_DIR
//
// Chromium is the first of $BREAKROOM_CHROMIUM, chromium and chromium-browser found on PATH.
// Screenshots and the page's log go to OUT_DIR.

import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: node tests/web/play.mjs WEB_DIR OUT_DIR');
  process.exit(2);
}
for (const f of ['index.html', 'breakroom.js', 'breakroom.wasm', 'breakroom.data']) {
  if (!fs.existsSync(path.join(webDir, f))) {
    console.error(`test-web: ${path.join(webDir, f)} is missing: run make web`);
    process.exit(1);
  }
}
fs.mkdirSync(outDir, { recursive: true });

function findChromium() {
  if (process.env.BREAKROOM_CHROMIUM) return process.env.BREAKROOM_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not on PATH
    }
  }
  console.error('test-web: no chromium on PATH (tools/install-deps web installs it)');
  process.exit(1);
}

// The build folder on a loopback port of its own.
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
const root = path.resolve(webDir);
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(root, name === '/' ? 'index.html' : name);
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, data) => {
    if (error) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const log = [];
const errors = [];
const results = [];
let browser;
let failed = false;

function check(ok, what) {
  results.push(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  console.log(`test-web: ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed = true;
  return ok;
}

try {
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Software WebGL (SwiftShader): no graphics card is needed; no network but loopback.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic'],
  });
  // A phone held upright.
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  page.on('console', (m) => {
    log.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => {
    log.push(`pageerror: ${e}`);
    errors.push(String(e));
  });
  const state = () => page.evaluate(() => (window.Module && Module.breakroomState ? Module.breakroomState() : null));
  const waitFor = async (what, test, seconds = 20) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await state();
      if (s && test(s)) return s;
      if (Date.now() > end) {
        check(false, `${what} (within ${seconds} s; last state ${JSON.stringify(s)})`);
        throw new Error(what);
      }
      await page.waitForTimeout(100);
    }
  };
  const button = (s, end) => s.buttons.find((b) => b.path === end || b.path.endsWith('/' + end));
  const open = async () => {
    await page.goto(url);
    await page.waitForFunction(() => window.breakroomFirstFrameAt, null, { timeout: 30000 });
    return page.evaluate(() => window.breakroomFirstFrameAt);
  };
  const persisted = () => page.waitForFunction(() => !Module.breakroomPersisting(), null, { timeout: 10000 });

  // The first visit: the menu, with the first start's welcome.
  const firstFrameMs = await open();
  results.push(`first frame: ${Math.round(firstFrameMs)} ms after the page was asked for`);
  let s = await waitFor('the menu is up', (x) => x.scene === 'Menu' && button(x, 'Canvas/Play'));
  await page.waitForTimeout(500);  // the popup's entrance
  await page.screenshot({ path: path.join(outDir, 'menu.png') });
  check(true, 'the menu is up');

  // The dodgeball match is the minigame of level 4: set it as a tester would, with cash of our
  // own, then come back.
  check((await page.evaluate(() => Module.breakroomSaveSet('Global/CurrentLevel', '4'))) === '', 'stored level 4');
  check((await page.evaluate(() => Module.breakroomSaveSet('Money', '1234'))) === '', 'stored cash 1234');
  check((await page.evaluate(() => Module.breakroomSaveSet('Money', 'lots'))) !== '', 'a bad value is refused');
  await persisted();
  await page.reload();
  await page.waitForFunction(() => window.breakroomFirstFrameAt, null, { timeout: 30000 });
  s = await waitFor('the menu is back', (x) => x.scene === 'Menu' && button(x, 'Canvas/Play'));
  check(s.level === 4 && s.cash === 1234, `the level and cash survived a reload (level ${s.level}, cash ${s.cash})`);

  // Any popup first (its first button), then Play.
  for (let i = 0; i < 5; ++i) {
    s = await state();
    const popup = s.buttons.find((b) => b.path.includes('/Popup/'));
    if (!popup) break;
    await page.mouse.click(popup.x, popup.y);
    await page.waitForTimeout(700);
  }
  // The privacy page opens in a tab of its own (answered here: the page has no network).
  await context.route((u) => u.hostname !== '127.0.0.1', (r) => r.fulfill({ status: 200, body: 'privacy' }));
  const privacy = button(await state(), 'Canvas/Privacy');
  if (privacy) {
    const tab = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
    await page.mouse.click(privacy.x, privacy.y);
    const opened = await tab;
    if (opened) await opened.waitForLoadState().catch(() => {});
    check(opened && /^https?:\/\//.test(opened.url()), `Privacy opens its page in a new tab (${opened ? opened.url() : 'none'})`);
    if (opened) await opened.close();
  } else {
    check(false, 'the menu has a Privacy button');
  }

  // Play, again while the menu stays (a popup's exit may take the first press).
  for (let i = 0; i < 5; ++i) {
    s = await state();
    const play = button(s, 'Canvas/Play');
    if (s.scene !== 'Menu' || !play) break;
    await page.mouse.click(play.x, play.y);
    for (let j = 0; j < 20 && (await state()).scene === 'Menu'; ++j) await page.waitForTimeout(100);
  }
  s = await waitFor('Play opens the dodgeball match', (x) => x.scene === 'Dodgeball' && x.thrower);
  check(true, 'Play opens the dodgeball match');

  // The match's start button, then the first throw: press near the player, drag up towards
  // the enemy, let go.
  s = await waitFor('the match can be started', (x) => button(x, 'Start') || x.thrower.ready, 20);
  await page.screenshot({ path: path.join(outDir, 'dodgeball-start.png') });
  // As a person does: press Start again while the match has not begun (an entrance animation
  // or an advert may take the first press).
  for (let i = 0; i < 10; ++i) {
    s = await state();
    if (s.thrower.ready) break;
    const start = button(s, 'Start');
    if (start) await page.mouse.click(start.x, start.y);
    await page.waitForTimeout(1000);
  }
  await page.screenshot({ path: path.join(outDir, 'dodgeball-started.png') });
  s = await waitFor('the player can throw', (x) => x.thrower.ready && x.thrower.ballInHand, 20);
  await page.mouse.move(270, 640);
  await page.mouse.down();
  for (let i = 1; i <= 10; ++i) {
    await page.mouse.move(270, 640 - i * 30, { steps: 1 });
    await page.waitForTimeout(30);
  }
  s = await state();
  check(s.thrower.aiming, 'dragging aims');
  await page.screenshot({ path: path.join(outDir, 'dodgeball-aim.png') });
  await page.mouse.up();
  s = await waitFor('letting go throws the ball', (x) => !x.thrower.ballInHand, 5);
  check(true, 'letting go throws the ball');
  await page.waitForTimeout(600);
  await page.screenshot({ path: path.join(outDir, 'dodgeball-throw.png') });

  // What is stored lasts: after a reload the level and the cash are as they were.
  const before = await state();
  await persisted();
  await page.reload();
  await page.waitForFunction(() => window.breakroomFirstFrameAt, null, { timeout: 30000 });
  s = await waitFor('the menu after the match', (x) => x.scene === 'Menu');
  check(s.level === before.level && s.cash === before.cash,
    `the level and cash survived the match and a reload (level ${s.level}, cash ${s.cash})`);
  await page.screenshot({ path: path.join(outDir, 'menu-again.png') });

  // The same page in landscape.
  await page.setViewportSize({ width: 960, height: 540 });
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(outDir, 'menu-landscape.png') });
  s = await state();
  const p = button(s, 'Canvas/Play');
  check(p && p.x > 0 && p.x < 960 && p.y > 0 && p.y < 540, 'in landscape the Play button is on the page');

  // A phone: a high-density screen held upright, played with a finger on a fresh profile.
  const phone = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const touch = await phone.newPage();
  touch.on('console', (m) => {
    log.push(`phone ${m.type()}: ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  touch.on('pageerror', (e) => errors.push(String(e)));
  await touch.goto(url);
  await touch.waitForFunction(() => window.breakroomFirstFrameAt, null, { timeout: 30000 });
  const phoneState = () => touch.evaluate(() => Module.breakroomState());
  const size = await touch.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 1170 && size[1] === 2532, `the canvas draws at the device's pixels (${size.join('x')})`);
  // As on the desktop: each popup tapped away, then Play, again while the menu stays (a popup's
  // exit may take a tap).
  let left = false;
  let onPage = false;
  for (let i = 0; i < 8 && !left; ++i) {
    await touch.waitForTimeout(700);
    const t = await phoneState();
    if (t.scene !== 'Menu') {
      left = true;
      break;
    }
    const popup = t.buttons.find((b) => b.path.includes('/Popup/'));
    const tapPlay = button(t, 'Canvas/Play');
    if (popup) {
      await touch.touchscreen.tap(popup.x, popup.y);
      continue;
    }
    if (!tapPlay) continue;
    onPage = onPage || (tapPlay.x < 390 && tapPlay.y < 844);
    await touch.screenshot({ path: path.join(outDir, 'phone-menu.png') });
    await touch.touchscreen.tap(tapPlay.x, tapPlay.y);
    for (let j = 0; j < 20 && !left; ++j) {
      await touch.waitForTimeout(100);
      left = (await phoneState()).scene !== 'Menu';
    }
  }
  check(onPage, 'on the phone the Play button is on the page');
  check(left, 'a finger on Play opens the level\'s minigame');
  await touch.screenshot({ path: path.join(outDir, 'phone-minigame.png') });
} catch (e) {
  if (!failed) check(false, `the run stopped: ${e.message || e}`);
} finally {
  if (browser) await browser.close();
  server.close();
}

check(errors.length === 0, `no error on the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
fs.writeFileSync(path.join(outDir, 'console.log'), log.join('\n') + '\n');
fs.writeFileSync(path.join(outDir, 'results.txt'), results.join('\n') + '\n');
const passed = results.filter((r) => r.startsWith('ok')).length;
const failures = results.filter((r) => r.startsWith('FAILED')).length;
console.log(`test-web: screenshots and the page's log in ${outDir}`);
console.log(`${passed} passed, ${failures} failed`);
process.exit(failed ? 1 : 0);
