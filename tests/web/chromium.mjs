// The browser the tests and the benchmark drive: Debian's Chromium (CHROMIUM names another),
// headless, WebGL 2 on SwiftShader, muted, and allowed to play sound before a gesture (the test of
// the sound's start makes the page follow the stricter rule itself).
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const chromiumArgs = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--mute-audio', '--autoplay-policy=no-user-gesture-required'];
