// Serves the web build's folder over HTTP: the browser test starts it on the loopback address,
// `scripts/web --serve` on every address so that a phone on the same network can play.
//   node tests/web/server.mjs DIR [PORT]
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};

// `mounts` maps a path prefix ("/", "/fixtures/") to a folder. Every answer says "no-cache":
// the browser asks again each time and gets a 304 while the file is the same, so a reload
// always runs the newest build without fetching unchanged megabytes again.
export function serve({ mounts, host = "127.0.0.1", port = 0, log = () => {} }) {
  const sorted = Object.entries(mounts).sort((a, b) => b[0].length - a[0].length);
  const server = http.createServer((request, response) => {
    const answer = (status, headers = {}, body) => {
      log(`${request.method} ${request.url} ${status}`);
      response.writeHead(status, headers);
      response.end(body);
    };
    if (request.method !== "GET" && request.method !== "HEAD") {
      return answer(405, { Allow: "GET, HEAD" });
    }
    let wanted;
    try {
      wanted = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      return answer(400);
    }
    const mount = sorted.find(([prefix]) => wanted.startsWith(prefix));
    if (!mount) return answer(404);
    const root = path.resolve(mount[1]);
    let file = path.resolve(root, "." + wanted.slice(mount[0].length - 1));
    if (file !== root && !file.startsWith(root + path.sep)) return answer(403);
    let stat;
    try {
      stat = fs.statSync(file);
      if (stat.isDirectory()) {
        file = path.join(file, "index.html");
        stat = fs.statSync(file);
      }
    } catch {
      return answer(404, { "Content-Type": "text/plain; charset=utf-8" }, "not found\n");
    }
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
    };
    if (request.headers["if-none-match"] === tag) return answer(304, headers);
    headers["Content-Length"] = stat.size;
    log(`${request.method} ${request.url} 200`);
    response.writeHead(200, headers);
    if (request.method === "HEAD") return response.end();
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

// The addresses a phone on the same network can open.
function addresses(port) {
  const found = ["localhost"];
  for (const list of Object.values(os.networkInterfaces())) {
    for (const entry of list || []) {
      if (!entry.internal && entry.family === "IPv4") found.push(entry.address);
    }
  }
  return found.map((host) => `http://${host}:${port}/`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, portText = "8080"] = process.argv.slice(2);
  const port = Number(portText);
  if (!dir || !Number.isInteger(port) || port < 1 || port > 65535) {
    console.error("usage: node server.mjs DIR [PORT]");
    process.exit(2);
  }
  serve({ mounts: { "/": dir }, host: "0.0.0.0", port, log: (line) => console.log(line) }).then(
    () => {
      console.log(`Serving ${path.resolve(dir)}; open on the phone (same network):`);
      for (const address of addresses(port)) console.log(`  ${address}`);
      console.log("Ctrl-C stops it.");
    },
    (error) => {
      console.error(`cannot serve on port ${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
