// The WebDriver client's answer to a driver that fails: a driver failure is
// tried once more, anything else is reported at once with what it said.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, describe, it } from "node:test";
import { command } from "./webdriver.mjs";

// A driver that answers each request with the next of `answers`.
let answers = [];
let requests = 0;
const driver = createServer((request, response) => {
  ++requests;
  const [status, value] = answers.shift() ?? [500, { error: "unknown error", message: "no more answers" }];
  response.writeHead(status, { "content-type": "application/json" }).end(JSON.stringify({ value }));
});
let base;

describe("a WebDriver command", () => {
  before(
    () =>
      new Promise((resolve) =>
        driver.listen(0, "127.0.0.1", () => {
          base = `http://127.0.0.1:${driver.address().port}`;
          resolve();
        }),
      ),
  );
  after(() => driver.close());

  const cases = [
    { name: "succeeds at once", answers: [[200, 7]], value: 7, requests: 1 },
    { name: "is tried again after an unknown error", answers: [[500, { error: "unknown error", message: "x" }], [200, 8]], value: 8, requests: 2 },
    {
      name: "reports a second unknown error with what the driver said",
      answers: [[500, { error: "unknown error", message: "first" }], [500, { error: "unknown error", message: "second" }]],
      error: /WebKitWebDriver, POST \/actions: unknown error: second/,
      requests: 2,
    },
    {
      name: "reports any other error at once",
      answers: [[404, { error: "no such element", message: "#missing" }], [200, 9]],
      error: /no such element: #missing/,
      requests: 1,
    },
  ];
  for (const example of cases)
    it(example.name, async () => {
      answers = [...example.answers];
      requests = 0;
      const call = command(base, "POST", "/actions", {});
      if (example.error) await assert.rejects(call, example.error);
      else assert.equal(await call, example.value);
      assert.equal(requests, example.requests);
    });
});
