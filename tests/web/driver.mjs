// Serves the built page on 127.0.0.1 and drives it in headless Chromium
// over the DevTools protocol (puppeteer-core), one command per line on
// standard input, one JSON answer per line on standard output.
//
//   node driver.mjs PAGE_DIR [CHROMIUM]
//
// Commands: {"do":"open", ...how (below)}, {"do":"key","key":"ArrowUp","ctrl":false}
// (and "held":"ShiftLeft" for a key held with it, "code":"Numpad1","keyCode":35
// for a key at another place, "before":"Control" for a modifier that the key's
// event says is held but that was pressed before the page had the keyboard),
// {"do":"shot","path":"..."}, {"do":"state"}, {"do":"click","selector":"..."},
// {"do":"touch","selector":"...","phase":"tap|start|end|slide"} (slide: a touch
// that leaves the element before it lifts), {"do":"eval","script":"..."},
// {"do":"close"}.
import {createInterface} from 'node:readline';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {serve} from '../support/web/serve.mjs';
import {launchChromium} from '../support/web/chromium.mjs';

const builtPage = path.resolve(process.argv[2] || '.');

let server, chromium, page;
const consoleLines = [];

// How the page is opened: `query` after its address; `fromDisk` by a file://
// address rather than served; `folder` in place of the built page;
// `refuseFullscreen`; `flag`, one more for Chromium; `scripts` false runs
// none of the page's; `before`, a script run before the page's own; `width`
// and `touch` for the viewport; `started` false when the page is not expected
// to show the program.
async function open(how) {
  const folder = how.folder ? path.resolve(how.folder) : builtPage;
  server = await serve(folder);
  chromium = await launchChromium({executable: process.argv[3], flags: how.flag ? [how.flag] : []});
  page = await chromium.browser.newPage();
  if (how.width || how.touch) {
    await page.setViewport({width: how.width || 1024, height: 768, hasTouch: !!how.touch,
                            isMobile: !!how.touch});
  }
  if (how.scripts === false) await page.setJavaScriptEnabled(false);
  // Headless Chromium under the DevTools protocol grants full screen even
  // where no gesture asked for it; a page that may not have it (say, in a
  // frame without the permission) is refused as this one is.
  if (how.refuseFullscreen) {
    await page.evaluateOnNewDocument(() => {
      Element.prototype.requestFullscreen = () =>
        Promise.reject(new TypeError('Permissions check failed'));
    });
  }
  if (how.before) await page.evaluateOnNewDocument(how.before);
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => consoleLines.push('page error: ' + error.message));
  const url = (how.fromDisk ? pathToFileURL(path.join(folder, 'index.html')).href
                            : `http://127.0.0.1:${server.address().port}/index.html`) +
              (how.query || '');
  await page.goto(url);
  if (how.started !== false) {
    await page.waitForSelector('#stage canvas', {visible: true, timeout: 30000});
  }
  await page.bringToFront();
  return {url};
}

async function state() {
  return page.evaluate(() => {
    const box = document.querySelector('.orvexa-dialog');
    const canvases = [...document.querySelectorAll('#stage canvas')];
    const shown = canvases.filter((c) => c.style.display != 'none');
    return {
      title: document.title,
      ended: document.body.dataset.ended === undefined ? null : Number(document.body.dataset.ended),
      notice: document.getElementById('notice').textContent,
      fullscreen: document.fullscreenElement ? document.fullscreenElement.id : '',
      canvases: canvases.length,
      canvas: shown.length == 1 ? {id: shown[0].id, width: shown[0].width, height: shown[0].height} : null,
      dialog: box ? {
        caption: box.querySelector('.orvexa-dialog-caption').textContent,
        text: box.querySelector('.orvexa-dialog-text').textContent,
        icon: (box.querySelector('.orvexa-dialog-icon') || {className: ''}).className,
        buttons: [...box.querySelectorAll('button')].map((b) => b.textContent),
        focused: [...box.querySelectorAll('button')].indexOf(document.activeElement),
      } : null,
    };
  });
}

// The canvas's own pixels, one for one. A narrow page shows the canvas
// smaller: for the picture the page is made wide for a moment (the drawing
// buffer is not kept, so only the screen has the canvas's pixels).
async function shot(file) {
  const shown = () => page.$('#stage canvas:not([style*="display: none"])');
  let canvas = await shown();
  if (!canvas) throw new Error('no canvas shown');
  const scaled = await canvas.evaluate((c) => c.getBoundingClientRect().width != c.width);
  const narrow = page.viewport();
  if (scaled) {
    await page.setViewport({...narrow, width: 1024});
    await frames(2);
    canvas = await shown();
  }
  try {
    await canvas.screenshot({path: file});
    return await canvas.evaluate((c) => ({width: c.width, height: c.height}));
  } finally {
    if (scaled) await page.setViewport(narrow);
  }
}

// Touches on the page's elements: a tap, or a touch held until its end; a
// touch held stays while others come and go, as fingers do.
const touches = new Map();
async function touch(selector, phase) {
  if (phase == 'end') {
    const held = touches.get(selector);
    if (!held) throw new Error('no touch on ' + selector);
    touches.delete(selector);
    await held.end();
  } else {
    const element = await page.$(selector);
    if (!element) throw new Error('nothing on the page is ' + selector);
    const held = await element.touchStart();
    if (phase == 'slide') {
      // Off the element, onto the top of the page, then lifted there.
      const box = await element.boundingBox();
      await held.move(box.x + box.width / 2, 4);
      await held.end();
    } else if (phase == 'tap') {
      await held.end();
    } else {
      touches.set(selector, held);
    }
  }
  await frames(3); // as after a key
  return {};
}

// The program latches one key per frame, as on the desktop: a person types
// slower than that, so each key waits for the frames after it.
function frames(count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const step = () => (n-- > 0 ? requestAnimationFrame(step) : resolve());
    step();
  }), count);
}

// A key whose place is not the one puppeteer gives its name, sent as the
// keyboard sends it: the keypad's End is Numpad1 when Num Lock is off.
async function pressAt(name, code, keyCode, modifiers, location = 3) {
  const cdp = await page.createCDPSession();
  const event = {key: name, code, windowsVirtualKeyCode: keyCode, location, modifiers};
  await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...event});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
  await cdp.detach();
}

const modifierBits = {Alt: 1, Control: 2, Meta: 4, Shift: 8};

async function key(name, ctrl, held, code, keyCode, before) {
  if (before) {
    // The key's events say the modifier is held; its own key-down came
    // before the page had the keyboard, so the page never saw it.
    await pressAt(name, code || name, keyCode || 0, modifierBits[before], 0);
    await frames(3);
    return {};
  }
  // A modifier is read when a frame takes the key: hold it until then.
  if (ctrl) await page.keyboard.down('Control');
  if (held) await page.keyboard.down(held);
  if (code) {
    const modifiers = (ctrl || /^Control/.test(held || '') ? 2 : 0) | (/^Shift/.test(held || '') ? 8 : 0);
    await pressAt(name, code, keyCode, modifiers);
  } else {
    await page.keyboard.press(name);
  }
  await frames(3);
  if (held) await page.keyboard.up(held);
  if (ctrl) await page.keyboard.up('Control');
  return {};
}

async function run(command) {
  switch (command.do) {
    case 'open': return open(command);
    case 'key':
      return key(command.key, command.ctrl, command.held, command.code, command.keyCode,
                 command.before);
    case 'shot': return shot(command.path);
    case 'state': return state();
    case 'click': await page.click(command.selector); return {};
    case 'touch': return touch(command.selector, command.phase || 'tap');
    case 'eval': return {value: await page.evaluate(command.script)};
    case 'frames': await frames(command.count || 1); return {};
    case 'console': return {lines: consoleLines.splice(0)};
    case 'close': await close(); return {};
    default: throw new Error('unknown command ' + command.do);
  }
}

async function close() {
  if (chromium) await chromium.close();
  if (server) server.close();
  chromium = server = undefined;
}

// One level of names with text values, so that any reader can take it:
// {"dialog": {"buttons": ["Yes", "No"]}} becomes {"dialog.buttons": "Yes|No"}.
function flat(value, prefix = '', into = {}) {
  for (const [name, item] of Object.entries(value)) {
    const key = prefix + name;
    if (item === null || item === undefined) into[key] = '';
    else if (Array.isArray(item)) into[key] = item.join('|');
    else if (typeof item === 'object') flat(item, key + '.', into);
    else into[key] = String(item);
  }
  return into;
}

const lines = createInterface({input: process.stdin});
for await (const line of lines) {
  if (!line.trim()) continue;
  let answer;
  try {
    answer = {ok: true, ...(await run(JSON.parse(line)))};
  } catch (error) {
    answer = {ok: false, error: String(error && error.message || error)};
  }
  process.stdout.write(JSON.stringify(flat(answer)) + '\n');
}
await close();
