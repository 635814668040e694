// The web build in a phone-sized, touch-enabled headless chromium held sideways: the download stays
// within its budget and the page's icon is the hero; the canvas fills the screen, the game reaches
// its menu, touches press its buttons (the first start's data-use dialog, then the daily reward),
// and the daily reward goes by the time endpoint the page is given: a claim is stamped with the
// served time, the same served day or a dead endpoint offers nothing more, the next served day
// pays day 2; the coins are still there after every reload, read back from IndexedDB. In level 1
// the on-screen pad shows before any touch and holding its right arm walks the hero right, and
// the frame times it plays at are printed.
//   usage: node web_smoke.mjs URL SCREENSHOT_DIR CLOCKS_JSON ICON_PNG
// CLOCKS_JSON: the time endpoints' addresses, {"claimDay", "sameDay", "nextDay", "dead"}.
import { readFileSync } from "node:fs";
import { chromium } from "playwright-core";

const [url, shots, clocksJson, iconFile] = process.argv.slice(2);
const clocks = JSON.parse(clocksJson);
const DOWNLOAD_BUDGET = 8_000_000;  // bytes a phone fetches to start playing, served uncompressed
const failures = [];
const check = (ok, what) => { if (!ok) { failures.push(what); console.log("FAIL: " + what); } };
const withClock = (clock) => url + "?arg=--time-url&arg=" + encodeURIComponent(clock);

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on("pageerror", (e) => failures.push("page error: " + e.message));
  // Every byte the page's own server sends on the first visit (the time endpoints are not counted).
  const origin = new URL(url).origin;
  const served = new Map();
  const bodies = [];
  const countServed = (r) => {
    if (new URL(r.url()).origin !== origin) return;
    bodies.push(r.body().then((b) => served.set(new URL(r.url()).pathname, b.length), () => {}));
  };
  page.on("response", countServed);
  const state = () => page.evaluate(() => JSON.parse(Module.ccall("hoplands_state_json", "string", [], [])));
  const started = async () => {
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true, null, { timeout: 60000 });
    await page.waitForTimeout(3000);
  };
  // The data-use dialog opens at every start; OK closes it.
  const closeDialog = async () => {
    await page.touchscreen.tap(501, 290);
    await page.waitForTimeout(1500);
    const after = await state();
    check(!after.panels.includes("CookiesGUI"), "a tap on OK closes the dialog: " + JSON.stringify(after.panels));
    return after;
  };
  // A claimed reward's panel opens from the gift button at the top.
  const openReward = async (shot) => {
    await page.touchscreen.tap(620, 25);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: shots + "/" + shot });
  };
  const claimTap = async () => {
    await page.touchscreen.tap(421, 280);  // the daily reward's claim button
    await page.waitForTimeout(1500);
    return state();
  };
  await page.goto(withClock(clocks.claimDay));
  await started();
  let s = await state();
  check(s.scene === "MenuScene", "the game opens in its menu: " + s.scene);
  check(s.panels.includes("CookiesGUI"), "a first start shows the data-use dialog: " + JSON.stringify(s.panels));
  const box = await page.locator("#canvas").boundingBox();
  check(box && box.width === 844 && box.height === 390, "the canvas fills the screen: " + JSON.stringify(box));
  check(await page.locator("#loading").isHidden(), "the loading screen is gone once the game runs");
  await page.screenshot({ path: shots + "/web-first-start.png" });

  // The page's icon: served as the installed application icon, and a picture of the hero.
  const icon = await page.evaluate(async () => {
    const img = new Image();
    img.src = document.querySelector('link[rel="icon"]').href;
    await img.decode();
    const c = document.createElement("canvas");
    [c.width, c.height] = [img.naturalWidth, img.naturalHeight];
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let opaque = 0;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] > 200) { ++opaque; colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]); }
    }
    return { href: img.src, width: c.width, height: c.height, opaque: opaque / (c.width * c.height), colours: colours.size };
  });
  check(icon.width === 128 && icon.height === 128, "the page's icon is 128 pixels square: " + JSON.stringify(icon));
  check(icon.opaque > 0.2 && icon.colours >= 4, "the page's icon draws a many-coloured figure: " + JSON.stringify(icon));
  const iconReply = await context.request.get(icon.href);
  check(iconReply.ok() && iconReply.headers()["content-type"] === "image/png", "the icon is served as a PNG");
  check(Buffer.compare(await iconReply.body(), readFileSync(iconFile)) === 0, "the icon served is the installed hero icon");

  await Promise.all(bodies);
  page.off("response", countServed);
  let total = 0;
  for (const [path, bytes] of [...served].sort((a, b) => b[1] - a[1])) {
    console.log(`served ${path}: ${(bytes / 1e6).toFixed(3)} MB`);
    total += bytes;
  }
  console.log(`served in all on the first visit: ${(total / 1e6).toFixed(3)} MB (budget ${DOWNLOAD_BUDGET / 1e6} MB)`);
  check(["/hoplands.wasm", "/hoplands.data", "/hoplands.js"].every((f) => served.has(f)), "the page fetched the game");
  check(total <= DOWNLOAD_BUDGET, `the first visit downloads ${total} bytes, more than ${DOWNLOAD_BUDGET}`);

  await closeDialog();
  s = await claimTap();
  check(s.prefs.COINS === 10 && s.prefs.GEMS === 10, "the first day's reward is paid: " + JSON.stringify(s.prefs));
  check(s.prefs._timer === "10:00:00" && s.prefs._date === 20310520,
        "the claim is stamped with the served time and date: " + JSON.stringify(s.prefs));
  await page.screenshot({ path: shots + "/web-after-claim.png" });

  await page.waitForTimeout(2500);  // the page copies the saves to IndexedDB every 2 s
  // A dead endpoint: the claim stays closed and nothing saved changes.
  await page.goto(withClock(clocks.dead));
  await started();
  s = await closeDialog();
  check(s.prefs.COINS === 10 && s.prefs.GiftDay === 1, "the coins survive a reload: " + JSON.stringify(s.prefs));
  await openReward("web-clock-dead.png");
  s = await claimTap();
  check(s.prefs.COINS === 10 && s.prefs.GiftDay === 1 && s.prefs._timer === "10:00:00" && s.prefs._date === 20310520,
        "with the time endpoint dead no reward is paid and the saved claim is kept: " + JSON.stringify(s.prefs));

  // Later on the served day of the claim: still closed.
  await page.goto(withClock(clocks.sameDay));
  await started();
  await closeDialog();
  await openReward("web-clock-same-day.png");
  s = await claimTap();
  check(s.prefs.COINS === 10 && s.prefs.GiftDay === 1, "the served day of the claim pays nothing more: " + JSON.stringify(s.prefs));

  // The next served day: day 2 is paid and stamped with that day's time.
  await page.goto(withClock(clocks.nextDay));
  await started();
  await closeDialog();
  await page.screenshot({ path: shots + "/web-clock-next-day.png" });
  s = await claimTap();
  check(s.prefs.COINS === 60 && s.prefs.GEMS === 30 && s.prefs.GiftDay === 2,
        "the next served day pays day 2: " + JSON.stringify(s.prefs));
  check(s.prefs._timer === "09:15:00" && s.prefs._date === 20310521,
        "the second claim is stamped with the next day's served time: " + JSON.stringify(s.prefs));

  // A fresh phone straight into level 1 (the page passes ?arg= on to the game).
  const phone = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  // What the game sends to the speakers is tapped on its way there, to hear whether music plays.
  await phone.addInitScript(() => {
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
      if (target instanceof AudioDestinationNode && !window.hoplandsTap) {
        window.hoplandsTap = target.context.createAnalyser();
        connect.call(this, window.hoplandsTap);
      }
      return connect.call(this, target, ...rest);
    };
  });
  const level = await phone.newPage();
  level.on("pageerror", (e) => failures.push("page error: " + e.message));
  await level.goto(url + "?arg=--level&arg=1");
  await level.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true, null, { timeout: 60000 });
  await level.waitForTimeout(5000);  // past "Get Ready"
  const levelState = () => level.evaluate(() => JSON.parse(Module.ccall("hoplands_state_json", "string", [], [])));
  s = await levelState();
  check(s.scene === "GameScene" && s.panels.includes("ControlsGUI"),
        "level 1 shows the touch controls before any touch: " + JSON.stringify(s.panels));
  const startX = s.player.x;
  const cdp = await phone.newCDPSession(level);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 335, y: 310 }] });  // the pad's right arm
  await level.waitForTimeout(1500);
  await level.screenshot({ path: shots + "/web-level1-walking.png" });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  s = await levelState();
  check(s.player.x > startX + 3, `holding the pad's right arm walks right: x ${startX} -> ${s.player.x}`);
  // The loudest sample reaching the speakers over a second of level 1, whose music loops.
  const peak = await level.evaluate(() => new Promise((done) => {
    const tap = window.hoplandsTap;
    if (!tap) return done(-1);
    const buf = new Float32Array(tap.fftSize);
    let loudest = 0, reads = 0;
    const timer = setInterval(() => {
      tap.getFloatTimeDomainData(buf);
      for (const v of buf) loudest = Math.max(loudest, Math.abs(v));
      if (++reads === 20) { clearInterval(timer); done(loudest); }
    }, 50);
  }));
  console.log(`web level 1 sound: loudest sample ${peak.toFixed(3)} over 1 s`);
  check(peak > 0.05, "level 1 plays its music in the browser: loudest sample " + peak);

  // Frame times as the page sees them: the gaps between animation frames while level 1 plays,
  // each of which holds one game frame. Reported, not judged: a test never times the machine.
  const gaps = await level.evaluate(() => new Promise((done) => {
    const out = [];
    let last = performance.now();
    const tick = (now) => {
      out.push(now - last);
      last = now;
      if (out.length < 300) requestAnimationFrame(tick); else done(out.slice(10));
    };
    requestAnimationFrame(tick);
  }));
  gaps.sort((a, b) => a - b);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  console.log(`web level 1 frame times over ${gaps.length} frames: mean ${mean.toFixed(2)} ms ` +
              `(${(1000 / mean).toFixed(1)} fps), median ${at(0.5).toFixed(2)}, p95 ${at(0.95).toFixed(2)}, ` +
              `max ${gaps[gaps.length - 1].toFixed(2)} ms`);
} finally {
  await browser.close();
}
console.log("web smoke: " + (failures.length ? "FAILED\n" + failures.join("\n") : "ok"));
process.exit(failures.length ? 1 : 0);
