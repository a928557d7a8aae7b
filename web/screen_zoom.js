"use strict";
// Two fingers zoom a screen too small to read, such as a phone's held
// upright (80 columns across 320 to 412 CSS px: cells of 1.8 to 4.8 px),
// and one finger then pans it in its frame. Only the view's font size
// changes, so taps and keys reach the program as before. A screen whose
// cells are 6 CSS px wide or more is read as it is; the browser's own zoom
// of the page is left as it was.
const zoomBelowCellWidth = 6;
// Cells of about 9.6 px at the most, as a 16 px font gives.
const largestZoomedSize = 16;

// `fitted(size)` tells it the font size that fits the frame, which the
// screen then has, unzoomed.
function zoomScreen(terminal, frame, screen) {
  let fittedSize = terminal.options.fontSize;
  let pinch = null;
  const apart = ([a, b]) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
  // Their midpoint, in the frame's content, stays under the fingers.
  function zoomTo(size, [a, b]) {
    const before = terminal.options.fontSize;
    if (size === before) return;
    const box = frame.getBoundingClientRect();
    const x = (a.clientX + b.clientX) / 2 - box.left;
    const y = (a.clientY + b.clientY) / 2 - box.top;
    terminal.options.fontSize = size;
    frame.scrollLeft = ((frame.scrollLeft + x) * size) / before - x;
    frame.scrollTop = ((frame.scrollTop + y) * size) / before - y;
  }
  frame.addEventListener(
    "touchstart",
    (event) => {
      if (event.touches.length === 2 && frame.hasAttribute("data-zoomable"))
        pinch = { apart: apart(event.touches), size: terminal.options.fontSize };
    },
    { passive: true },
  );
  // Not passive: a pinch is the page's, not the browser's.
  frame.addEventListener(
    "touchmove",
    (event) => {
      if (!pinch || event.touches.length !== 2) return;
      event.preventDefault();
      const size = Math.round((pinch.size * apart(event.touches)) / pinch.apart);
      zoomTo(Math.min(Math.max(size, fittedSize), Math.max(largestZoomedSize, fittedSize)), event.touches);
    },
    { passive: false },
  );
  for (const type of ["touchend", "touchcancel"])
    frame.addEventListener(type, (event) => {
      if (event.touches.length < 2) pinch = null;
    });

  return {
    fitted(size) {
      fittedSize = size;
      frame.toggleAttribute("data-zoomable", screen.offsetWidth / terminal.cols < zoomBelowCellWidth);
    },
  };
}
