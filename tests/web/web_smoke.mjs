// The web build in a phone-sized, touch-enabled headless chromium held sideways: the canvas fills
// the screen, the game reaches its menu, touches press its buttons (the first start's data-use
// dialog, then the daily reward), and the coins claimed are still there after a reload, read
// back from IndexedDB; in level 1 the on-screen pad shows before any touch and holding its right
// arm walks the hero right, and the frame times it plays at are printed.  usage: node web_smoke.mjs URL SCREENSHOT_DIR
import { chromium } from "playwright-core";

const [url, shots] = process.argv.slice(2);
const failures = [];
const check = (ok, what) => { if (!ok) { failures.push(what); console.log("FAIL: " + what); } };

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on("pageerror", (e) => failures.push("page error: " + e.message));
  const state = () => page.evaluate(() => JSON.parse(Module.ccall("hoplands_state_json", "string", [], [])));
  const started = async () => {
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true, null, { timeout: 60000 });
    await page.waitForTimeout(3000);
  };
  await page.goto(url);
  await started();
  let s = await state();
  check(s.scene === "MenuScene", "the game opens in its menu: " + s.scene);
  check(s.panels.includes("CookiesGUI"), "a first start shows the data-use dialog: " + JSON.stringify(s.panels));
  const box = await page.locator("#canvas").boundingBox();
  check(box && box.width === 844 && box.height === 390, "the canvas fills the screen: " + JSON.stringify(box));
  check(await page.locator("#loading").isHidden(), "the loading screen is gone once the game runs");
  await page.screenshot({ path: shots + "/web-first-start.png" });

  await page.touchscreen.tap(501, 290);  // the dialog's OK
  await page.waitForTimeout(1500);
  s = await state();
  check(!s.panels.includes("CookiesGUI"), "a tap on OK closes the dialog: " + JSON.stringify(s.panels));
  await page.touchscreen.tap(421, 280);  // the daily reward's claim button
  await page.waitForTimeout(1500);
  s = await state();
  check(s.prefs.COINS === 10 && s.prefs.GEMS === 10, "the first day's reward is paid: " + JSON.stringify(s.prefs));
  await page.screenshot({ path: shots + "/web-after-claim.png" });

  await page.waitForTimeout(2500);  // the page copies the saves to IndexedDB every 2 s
  await page.reload();
  await started();
  s = await state();
  check(s.prefs.COINS === 10 && s.prefs.GiftDay === 1, "the coins survive a reload: " + JSON.stringify(s.prefs));

  // A fresh phone straight into level 1 (the page passes ?arg= on to the game).
  const phone = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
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
