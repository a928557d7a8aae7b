"use strict";
// Text from the soft keyboards of phones and tablets. They send a keydown of
// code 229 ("Unidentified"), then the text as an input event, then a keyup,
// each in a task of its own, and dictation sends the text alone; xterm.js
// sends only what a key event carries, or looks for the text one task after
// the keydown and misses it. So the view's text box is watched here: text
// about to go into it that no key has sent is sent to the program, once
// (page.js keeps the keydown of code 229 from xterm.js, whose look one task
// later would send text that came sooner a second time).
// Compositions stay xterm.js's, which sends their text when they end.
function listenToSoftKeyboard(terminal, typed) {
  const box = terminal.textarea;
  // The phone's keyboard of digits and a point, with a key that closes it.
  box.setAttribute("inputmode", "decimal");
  box.setAttribute("enterkeyhint", "done");
  // Where no pointer is a touch screen's, no soft keyboard is wanted and the
  // box is read-only, its keys still coming as key events: Firefox redraws
  // the page for the blink of the caret of a focused box even though it
  // cannot be seen, at about 3 % of a core while the program waits.
  const touch = matchMedia("(any-pointer: coarse)");
  const editable = () => {
    box.readOnly = !touch.matches;
  };
  touch.addEventListener("change", editable);
  editable();

  // Whether a key is down, and whether xterm.js has sent something for it.
  let keyDown = false;
  let keySent = false;
  let composing = false;
  terminal.onData(() => {
    if (keyDown) keySent = true;
  });
  // Listened for on the way down to the box, before xterm.js's own listeners.
  const listen = (type, handler) =>
    terminal.element.addEventListener(type, (event) => event.target === box && handler(event), true);
  for (const type of ["keydown", "keyup"])
    listen(type, () => {
      keyDown = type === "keydown";
      keySent = false;
    });
  listen("compositionstart", () => {
    composing = true;
  });
  listen("compositionend", () => {
    composing = false;
  });
  listen("beforeinput", (event) => {
    const bytes = softKeyBytes(event);
    if (bytes === null || composing || event.isComposing) return;
    // A hardware key's own character, already sent from its key events.
    if (keySent) keySent = false;
    else typed(bytes);
  });
  // xterm.js would send the text of an input event again where no key came first.
  listen("input", (event) => {
    if (event.inputType === "insertText") event.stopPropagation();
  });
}

// What the program gets for an edit of the text box: the bytes a terminal
// sends for the same keys, or null for edits that stand for no key.
function softKeyBytes(event) {
  switch (event.inputType) {
    case "insertText":
      return event.data || null;
    case "insertLineBreak":
    case "insertParagraph":
      return "\r";
    case "deleteContentBackward":
      return "\x7f";
    default:
      return null;
  }
}
