// The web build in a phone-sized, touch-enabled headless chromium held sideways: the canvas fills
// the screen, the game reaches its menu, touches press its buttons (the first start's data-use
// dialog, then the daily reward), and the coins claimed are still there after a reload, read
// back from IndexedDB.  usage: node web_smoke.mjs URL SCREENSHOT_DIR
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
} finally {
  await browser.close();
}
console.log("web smoke: " + (failures.length ? "FAILED\n" + failures.join("\n") : "ok"));
process.exit(failures.length ? 1 : 0);
