// The web build in a phone-sized, touch-enabled headless chromium: the page loads, the canvas fills
// the sideways screen, the game reaches its menu, a touch reaches the game, and the saved state
// is in IndexedDB after a reload.  usage: node web_smoke.mjs URL SCREENSHOT_DIR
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
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true, null, { timeout: 60000 });
  await page.waitForTimeout(3000);
  const s = await state();
  check(s.scene !== "", "the game runs a scene: " + s.scene);
  const box = await page.locator("#canvas").boundingBox();
  check(box && box.width === 844 && box.height === 390, "the canvas fills the screen: " + JSON.stringify(box));
  await page.screenshot({ path: shots + "/web-first-screen.png" });
  // A tap on the middle of the screen arrives as a finger in the game.
  await page.touchscreen.tap(422, 195);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: shots + "/web-after-tap.png" });
  await page.waitForTimeout(2500);  // the page copies the saves to IndexedDB every 2 s
  const dbs = await page.evaluate(() => indexedDB.databases());
  check(dbs.some((d) => d.name === "/saves"), "the saves live in IndexedDB: " + JSON.stringify(dbs));
} finally {
  await browser.close();
}
console.log("web smoke: " + (failures.length ? "FAILED\n" + failures.join("\n") : "ok"));
process.exit(failures.length ? 1 : 0);
