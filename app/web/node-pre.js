// Node before 21 has no navigator, where SDL asks the browser for the player's languages; the
// machine's locale stands in for it, as it does for the desktop build.
if (typeof navigator === "undefined") {
  const env = process.env;
  const locale = (env.LC_ALL || env.LC_MESSAGES || env.LANG || "").split(/[.@]/)[0];
  const known = locale !== "" && locale !== "C" && locale !== "POSIX";
  globalThis.navigator = { languages: known ? [locale.replace("_", "-")] : [] };
}
