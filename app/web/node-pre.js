// Node before 21 has no navigator, where SDL asks the browser for the player's languages; the
// machine's locale stands in for it, as it does for the desktop build.
if (typeof navigator === "undefined") {
  const env = process.env;
  const locale = (env.LC_ALL || env.LC_MESSAGES || env.LANG || "").split(/[.@]/)[0];
  const known = locale !== "" && locale !== "C" && locale !== "POSIX";
  globalThis.navigator = { languages: known ? [locale.replace("_", "-")] : [] };
}

// The toolchain makes up a home of its own (/home/web_user); the machine's own HOME and
// XDG_DATA_HOME go through instead, so the node build keeps its data where the desktop build does.
Module.preRun = [].concat(Module.preRun || [], () => {
  for (const name of ["HOME", "XDG_DATA_HOME"]) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
});
