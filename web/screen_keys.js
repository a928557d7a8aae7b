"use strict";
// The on-screen keys, for touch screens with no keyboard, and the page's
// layout around them. Each key sends the bytes a terminal sends for the same
// key, down the same path as typed keys; Ctrl+Break asks for the break, as
// the keyboard's does.
//
// Keys: the grid area each stands in (page.css), its label, its accessible
// name where the label alone does not say it (one that starts with the
// label, so that a voice naming the key reaches it), and what it sends.
const screenKeys = [
  ..."0123456789".split("").map((digit) => ({ area: `d${digit}`, label: digit, bytes: digit })),
  { area: "point", label: ".", bytes: "." },
  { area: "minus", label: "-", bytes: "-" },
  { area: "plus", label: "+", bytes: "+" },
  { area: "back", label: "\u232B", name: "Backspace", bytes: "\x7f" },
  { area: "enter", label: "Enter", bytes: "\r" },
  { area: "end", label: "* End", name: "* End (ends the program)", bytes: "*" },
  { area: "break", label: "Ctrl+Break", bytes: null },
];

// How the page is laid out with the keys shown: below the screen, beside it
// with the controls, or beside it alone (page.css); whichever leaves the
// larger screen, the first of equals.
const keyLayouts = ["below", "beside", "side"];

// `page` gives `typed(text)`, `requestBreak()`, `fit()` (which scales the
// screen to its frame) and `fontSize()` (the screen's now).
function showScreenKeys(page) {
  const app = document.getElementById("app");
  const frame = document.getElementById("frame");
  const screen = document.getElementById("screen");
  const keys = document.getElementById("keys");
  const toggle = document.getElementById("keys-toggle");
  const help = document.getElementById("help");

  for (const key of screenKeys) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = key.label;
    if (key.name) button.setAttribute("aria-label", key.name);
    button.style.gridArea = key.area;
    button.addEventListener("click", () => (key.bytes === null ? page.requestBreak() : page.typed(key.bytes)));
    keys.append(button);
  }
  // A key or button pressed by pointer leaves the keyboard focus where it was
  // (on the screen, where typed keys go), so that a tap opens no soft keyboard.
  for (const pressed of [keys, toggle, document.getElementById("again")])
    pressed.addEventListener("mousedown", (event) => event.preventDefault());

  // The screen's scale in the layout now set, with its frame taking all the room left.
  function scaleNow() {
    delete app.dataset.fitted;
    return Math.min(frame.clientWidth / screen.offsetWidth, frame.clientHeight / screen.offsetHeight);
  }
  // The layout with the largest screen (in whole font sizes, as fit() takes
  // them), whose frame is then made as tall as the screen, so that the keys
  // and the help follow right below it.
  function layOut() {
    const candidates = keys.hidden ? ["plain"] : keyLayouts;
    const sizes = candidates.map((layout) => {
      app.dataset.layout = layout;
      return Math.floor(scaleNow() * page.fontSize());
    });
    const best = sizes.indexOf(Math.max(...sizes));
    app.dataset.layout = candidates[best];
    app.style.setProperty("--screen-height", `${Math.floor(scaleNow() * screen.offsetHeight)}px`);
    app.dataset.fitted = "";
    page.fit();
    // A screen kept larger than its room (page.js) scrolls in a frame as tall as it, or as the window.
    if (frame.hasAttribute("data-scrolled")) app.style.setProperty("--screen-height", "auto");
  }

  function setShown(shown) {
    keys.hidden = !shown;
    toggle.setAttribute("aria-pressed", String(shown));
    layOut();
  }
  toggle.addEventListener("click", () => setShown(keys.hidden));
  const coarse = matchMedia("(pointer: coarse)");
  coarse.addEventListener("change", () => setShown(coarse.matches));
  window.addEventListener("resize", layOut);
  setShown(coarse.matches);

  // Open at first where some of it shows below the screen without scrolling.
  help.open = help.getBoundingClientRect().top < window.innerHeight - 80;
  document.getElementById("help-link").addEventListener("click", () => {
    help.open = true;
  });
}
