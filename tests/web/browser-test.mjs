// Plays the web build in headless Chromium the way a phone would open it, and checks it step by
// step: the page's own parts, the first frame, the consent dialog answered by a tap and
// remembered, a scripted climb to its end; prints the figures and writes pictures.
//   node tests/web/browser-test.mjs BUILD_WEB_DIR PICTURES_DIR      (scripts/web --browser-test)
// Everything the game is told goes through the address, as a player's link would: the
// language, the scene, the script. Nothing reaches into the game's memory.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { decodePng } from "./png.mjs";
import { serve } from "./server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const [webDir, picturesDir] = process.argv.slice(2);
if (!webDir || !picturesDir) {
  console.error("usage: node browser-test.mjs BUILD_WEB_DIR PICTURES_DIR");
  process.exit(2);
}

// A phone: 360 by 780 CSS pixels at three device pixels each, touch only.
const phone = { viewport: { width: 360, height: 780 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const firstFrameTimeout = 120_000;
// Game time runs with the frames; software WebGL draws a phone's pixels slowly.
const scriptTimeout = 300_000;

const server = await serve({ mounts: { "/": webDir, "/fixtures/": path.join(here, "fixtures") } });
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  // WebGL on the processor (no graphics card here); the sandbox refuses to start as root.
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});

const figures = [];
let passed = 0;
let failed = 0;
async function step(name, body) {
  const started = Date.now();
  try {
    await body();
    ++passed;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)\n     ${String(error.message).split("\n").join("\n     ")}`);
  }
}

// A page in a context of its own (a fresh profile unless one is given), with everything the
// page said in its console and every error it threw kept.
async function open(query, { context, init } = {}) {
  const own = context || (await browser.newContext(phone));
  const page = await own.newPage();
  if (init) await page.addInitScript(init);
  const seen = { errors: [], logs: [], requests: [] };
  page.on("console", (message) => {
    if (message.type() === "error") seen.errors.push(message.text());
    else seen.logs.push(message.text());
  });
  page.on("pageerror", (error) => seen.errors.push(`page error: ${error.message}`));
  page.on("request", (request) => seen.requests.push(new URL(request.url()).pathname));
  await page.goto(base + query);
  return { page, context: own, seen };
}

function noErrors(seen) {
  if (seen.errors.length) throw new Error(`the console had errors:\n${seen.errors.join("\n")}`);
}

// Where the console is not what a step checks, what it said is still shown.
function tellErrors(what, seen) {
  for (const line of seen.errors) console.log(`     (console, ${what}) ${line}`);
}

const game = (page) => page.evaluate(() => (window.Module && window.Module.ninefold) || null);

async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.ninefold && Module.ninefold.frames >= 1,
    null, { timeout: firstFrameTimeout, polling: 100 });
}

// Waits until the game has drawn `count` more frames.
async function frames(page, count) {
  const now = (await game(page)).frames;
  await page.waitForFunction((until) => Module.ninefold.frames >= until, now + count,
    { timeout: scriptTimeout, polling: 50 });
}

// The screen as it last was before a script ended the game: a game that ends lets go of its
// canvas, so the picture is taken over and over while it runs, keeping the last one taken
// wholly before the end.
async function lastPictureBeforeExit(page) {
  const until = Date.now() + scriptTimeout;
  let last = null;
  while (Date.now() < until) {
    if ((await game(page)).exitCode !== undefined) break;
    const shot = await page.screenshot();
    if ((await game(page)).exitCode === undefined) last = shot;
  }
  const code = (await game(page)).exitCode;
  assert.equal(code, 0, `the script ended with exit code ${code}`);
  assert.ok(last, "no picture was taken before the script ended");
  return last;
}

async function exited(page, timeout = scriptTimeout) {
  await page.waitForFunction(() => Module.ninefold && Module.ninefold.exitCode !== undefined, null,
    { timeout, polling: 250 });
  return (await game(page)).exitCode;
}

// The canvas as the screen shows it (it is WebGL: only a screenshot reads it).
async function picture(page, file) {
  const png = await page.locator("#canvas").screenshot(file ? { path: file } : {});
  return decodePng(png);
}

// A drawn frame has colours: many of them, spread over light and dark.
function drawnFigures(shot) {
  const colours = new Set();
  let sum = 0;
  let squares = 0;
  const count = shot.width * shot.height;
  for (let i = 0; i < count; ++i) {
    const [r, g, b] = shot.rgba.subarray(i * 4, i * 4 + 3);
    colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    const light = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    sum += light;
    squares += light * light;
  }
  const mean = sum / count;
  const spread = Math.sqrt(Math.max(0, squares / count - mean * mean));
  return { colours: colours.size, mean, spread, drawn: colours.size >= 24 && spread >= 6 };
}

function isDrawn(shot) {
  return drawnFigures(shot).drawn;
}

function assertDrawn(shot, what) {
  const { colours, mean, spread, drawn } = drawnFigures(shot);
  assert.ok(drawn,
    `${what} looks blank: ${colours} colours, lightness ${mean.toFixed(1)} ± ${spread.toFixed(1)}`);
}

// The interface is laid out on a 1080x1920 reference screen, scaled to fit and centred: a
// point of it, from the screen's centre in reference pixels, in the canvas's CSS pixels.
async function uiPoint(page, dx, dy) {
  const box = await page.locator("#canvas").boundingBox();
  const scale = Math.min(box.width / 1080, box.height / 1920);
  return { x: box.x + box.width / 2 + dx * scale, y: box.y + box.height / 2 + dy * scale, scale };
}

// Mean colour of a rectangle of the picture given in reference pixels: centred x, y from the
// top (the menu's own anchoring) or from the centre (the dialog's), width, height.
function meanColour(shot, box, { x, y, w, h }) {
  const perPixel = shot.width / box.width;
  const s = box.scale * perPixel;
  const left = Math.round(shot.width / 2 + (x - w / 2) * s);
  const top = Math.round(y * s);
  const right = Math.round(left + w * s);
  const bottom = Math.round(top + h * s);
  let r = 0;
  let g = 0;
  let b = 0;
  let n = 0;
  for (let py = Math.max(0, top); py < Math.min(shot.height, bottom); ++py) {
    for (let px = Math.max(0, left); px < Math.min(shot.width, right); ++px) {
      const i = (py * shot.width + px) * 4;
      r += shot.rgba[i];
      g += shot.rgba[i + 1];
      b += shot.rgba[i + 2];
      ++n;
    }
  }
  return [r / n, g / n, b / n];
}

// The consent dialog (templates/Services.json) veils the screen at 90 % black and puts its
// panel in the middle, its accept button ("Pick for me", ember) 215 reference pixels left of
// the centre and 475 below it; the menu (templates/UIRoot.json) has its imp 500 pixels from
// the top. So: the dialog is up when the accept button's left end is ember and the menu's imp
// is veiled; it is gone when the imp is seen.
const accept = { dx: -215, dy: 475 };
async function consentShown(page, file) {
  const shot = await picture(page, file);
  const box = { ...(await page.locator("#canvas").boundingBox()), ...(await uiPoint(page, 0, 0)) };
  const middle = shot.height / 2 / ((shot.width / box.width) * box.scale);
  // (a band of the button above its label, clear of the rounded corners)
  const button = meanColour(shot, box, { x: accept.dx, y: middle + accept.dy - 55, w: 330, h: 24 });
  const imp = meanColour(shot, box, { x: 0, y: 500, w: 160, h: 160 });
  const ember = Math.abs(button[0] - 255) < 50 && Math.abs(button[1] - 122) < 50 && Math.abs(button[2] - 42) < 50;
  const impLight = Math.max(...imp);
  return { shot, ember, veiled: impLight < 30, describe: `accept button's end rgb(${button.map(Math.round)}), imp rgb(${imp.map(Math.round)})` };
}

const gzipped = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const mib = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;

fs.mkdirSync(picturesDir, { recursive: true });

await step("page: the manifest, its icons and the page's links to them", async () => {
  const manifest = await (await fetch(base + "manifest.webmanifest")).json();
  assert.equal(manifest.name, "Ninefold");
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "portrait");
  assert.equal(manifest.start_url, "./");
  assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9A-Fa-f]{6}$/);
  const icons = manifest.icons.map((icon) => ({ ...icon, purpose: icon.purpose || "any" }));
  for (const [size, purpose] of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]]) {
    assert.ok(icons.some((icon) => icon.sizes === size && icon.purpose.split(" ").includes(purpose)),
      `no ${purpose} icon of ${size}`);
  }
  const html = await (await fetch(base)).text();
  const touch = /<link rel="apple-touch-icon" href="([^"]+)"/.exec(html);
  assert.ok(touch, "no apple-touch-icon link");
  assert.match(html, /<meta name="theme-color" content="#[0-9A-Fa-f]{6}">/);
  for (const icon of [...icons, { src: touch[1], sizes: "180x180" }]) {
    const response = await fetch(base + icon.src);
    assert.equal(response.status, 200, `${icon.src}: HTTP ${response.status}`);
    const png = decodePng(Buffer.from(await response.arrayBuffer()));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is ${png.width}x${png.height}`);
    assertDrawn(png, icon.src);
  }
  const wasm = await fetch(base + "ninefold.wasm", { method: "HEAD" });
  assert.equal(wasm.headers.get("content-type"), "application/wasm");
  assert.equal(wasm.headers.get("cache-control"), "no-cache");
});

await step("page: the address becomes the game's arguments; files that do not arrive are said", async () => {
  const context = await browser.newContext(phone);
  await context.route("**/ninefold.js", (route) => route.abort());
  const { page } = await open("?lang=ru&seed=3&scene=cl%69mb&debug&script=fixtures/climb.txt", { context });
  await page.locator("#failure").waitFor({ state: "visible", timeout: 10_000 });
  assert.deepEqual(await page.evaluate(() => Module.arguments),
    ["--lang", "ru", "--seed", "3", "--scene", "climb", "--debug", "--script", "/tmp/script.txt"]);
  assert.match(await page.locator("#failure").innerText(), /Не удалось загрузить файлы игры/);
  await context.close();
});

await step("page: a browser without WebGL is told so and loads nothing", async () => {
  const { page, context, seen } = await open("?lang=en", {
    init: () => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
      };
    },
  });
  await page.locator("#failure").waitFor({ state: "visible", timeout: 10_000 });
  assert.match(await page.locator("#failure").innerText(), /WebGL/);
  assert.ok(!seen.requests.includes("/ninefold.js"), "the game's files were fetched anyway");
  await context.close();
});

await step("page: an address the game refuses ends it with exit code 2, said on the page", async () => {
  const { page, context } = await open("?lang=en&nonsense");
  const code = await exited(page, 30_000).catch(() => {
    throw new Error("Module.ninefold.exitCode is still undefined after the game refused its arguments");
  });
  assert.equal(code, 2);
  await page.locator("#failure").waitFor({ state: "visible", timeout: 5_000 });
  await context.close();
});

await step("a. the page loads without an error and draws its first frame", async () => {
  const { page, context, seen } = await open("?lang=en");
  await firstFrame(page);
  await frames(page, 30);
  assert.ok(!(await page.locator("#loading").isVisible()), "the loading bar is still shown");
  assertDrawn(await picture(page), "the first frames");
  const state = await game(page);
  const navigation = await page.evaluate(() => performance.getEntriesByType("navigation")[0].toJSON());
  figures.push(`first frame: ${state.firstFrameMs.toFixed(0)} ms after the navigation started ` +
    `(the page itself loaded at ${navigation.loadEventEnd.toFixed(0)} ms)`);
  noErrors(seen);
  await context.close();
});

await step("b. a fresh profile is asked for consent; a tap answers it, and a killed tab and a reload remember", async () => {
  const { page, context, seen } = await open("?lang=en");
  await firstFrame(page);
  await frames(page, 60);
  const before = await consentShown(page);
  assert.ok(before.ember && before.veiled, `no consent dialog on a fresh profile (${before.describe})`);
  const at = await uiPoint(page, accept.dx, accept.dy);
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, 30);
  const after = await consentShown(page);
  assert.ok(!after.veiled, `the dialog is still up after the tap (${after.describe})`);
  // The tab dies as a phone kills it: no page-hide, no unload, nothing more from the game.
  const cdp = await context.newCDPSession(page);
  const crashed = new Promise((resolve) => page.once("crash", resolve));
  cdp.send("Page.crash").catch(() => {});  // answered by no one: the page is gone
  await crashed;
  noErrors(seen);
  const revived = await open("?lang=en", { context });
  await firstFrame(revived.page);
  await frames(revived.page, 60);
  const afterKill = await consentShown(revived.page);
  assert.ok(!afterKill.veiled, `the dialog came back after the tab was killed (${afterKill.describe})`);
  await revived.page.reload();
  await firstFrame(revived.page);
  await frames(revived.page, 60);
  const again = await consentShown(revived.page);
  assert.ok(!again.veiled, `the dialog came back after a reload (${again.describe})`);
  noErrors(revived.seen);
  await context.close();
});

await step("c. a scripted climb plays to its end and exits 0", async () => {
  // The profile first goes the new player's way (consent, a new game, the questionnaire), which
  // stays in it; the climb is then a returning player's, with a console that must stay clean.
  const first = await open("?lang=en&seed=2&script=fixtures/safe-area.txt");
  await firstFrame(first.page);
  assert.equal(await exited(first.page), 0, "the new player's way did not end with exit code 0");
  tellErrors("the new player's way", first.seen);
  await first.page.close();
  const { page, context, seen } = await open("?lang=en&seed=2&script=fixtures/climb.txt",
    { context: first.context });
  await firstFrame(page);
  // The mean frame time of the game's own work, read while it climbs (it stops with the game).
  let frameMs = [];
  const sampler = setInterval(() => {
    game(page).then((state) => { if (state && state.exitCode === undefined && state.frameMs > 0) frameMs.push(state.frameMs); }, () => {});
  }, 1000);
  const code = await exited(page).finally(() => clearInterval(sampler));
  assert.equal(code, 0, `the script ended with exit code ${code}:\n${seen.errors.join("\n")}`);
  const state = await game(page);
  frameMs = frameMs.slice(Math.floor(frameMs.length / 2));
  const mean = frameMs.length ? frameMs.reduce((a, b) => a + b, 0) / frameMs.length : state.frameMs;
  const session = await context.newCDPSession(page);
  await session.send("Performance.enable");
  const { metrics: list } = await session.send("Performance.getMetrics");
  const metrics = Object.fromEntries(list.map((m) => [m.name, m.value]));
  const memory = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0));
  figures.push(`a run: ${state.frames} frames; the game's own work ${mean.toFixed(2)} ms a frame (mean over 120 frames, ` +
    `the second half of the climb)`);
  figures.push(`memory: JS heap ${mib(metrics.JSHeapUsedSize || 0)} used of ${mib(metrics.JSHeapTotalSize || 0)}, ` +
    `wasm memory ${mib(memory)}`);
  noErrors(seen);
  await context.close();
});

await step("d. figures", async () => {
  for (const name of ["ninefold.wasm", "ninefold.data", "ninefold.js"]) {
    const file = path.join(webDir, name);
    figures.push(`${name}: ${mib(fs.statSync(file).size)} raw, ${mib(gzipped(file))} gzip-compressed`);
  }
  for (const line of figures) console.log(`     ${line}`);
  assert.ok(figures.some((line) => line.startsWith("first frame")), "no first-frame time (step a failed)");
  assert.ok(figures.some((line) => line.startsWith("a run")), "no frame time (step c failed)");
});

await step("e. pictures at a phone's size: the menu, the safe area and a run, in English and Russian", async () => {
  const written = [];
  const problems = [];
  // `until` waits for the moment and may give the picture; else it is taken then.
  const take = async (name, query, until) => {
    const { page, context, seen } = await open(query);
    try {
      await firstFrame(page);
      let png = await until(page);
      if (!png) {
        // A loaded machine's compositor can hand back a frame it has not presented yet: such
        // a picture is taken again a few frames on, while the game still runs.
        png = await page.screenshot();
        for (let retry = 0; retry < 3 && !isDrawn(decodePng(png)); ++retry) {
          if ((await game(page)).exitCode !== undefined) break;
          await frames(page, 30);
          png = await page.screenshot();
        }
      }
      const file = path.join(picturesDir, `${name}.png`);
      fs.writeFileSync(file, png);
      const shot = decodePng(png);
      assert.equal(`${shot.width}x${shot.height}`, "1080x2340");
      assertDrawn(shot, name);
      // The pictures are looked at for what they show; steps a to c hold the console to account.
      tellErrors(name, seen);
      written.push(file);
    } catch (error) {
      problems.push(`${name}: ${error.message}`);
    } finally {
      await context.close();
    }
  };
  for (const lang of ["en", "ru"]) {
    await take(`consent-${lang}`, `?lang=${lang}`, (page) => frames(page, 60));
    await take(`menu-${lang}`, `?lang=${lang}`, async (page) => {
      await frames(page, 60);
      const at = await uiPoint(page, accept.dx, accept.dy);
      await page.touchscreen.tap(at.x, at.y);
      await frames(page, 60);
    });
    await take(`safe-area-${lang}`, `?lang=${lang}&seed=2&script=fixtures/safe-area.txt`, lastPictureBeforeExit);
    await take(`run-${lang}`, `?lang=${lang}&scene=climb&circle=First&seed=2`, (page) => frames(page, 300));
  }
  for (const file of written) console.log(`     ${file}`);
  if (problems.length) throw new Error(problems.join("\n"));
});

await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
