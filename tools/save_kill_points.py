#!/usr/bin/env python3
# Kills a roadblitz binary at every file-changing system call on the save files of its data folder
# (strace's fault injection with SIGKILL: each of openat, write, pwrite64, writev, fsync, fdatasync,
# ftruncate, rename(at)(2) and unlink(at) in turn, at its 1st, 2nd, ... call), then starts the same
# binary again and judges what it finds: kept (the old save or the new one plays), told (the save is
# refused as broken while the backup still holds the good one) or lost. From outside the program,
# so any two builds are measured alike (the reliability suite's kill test does it from inside, at
# every step of the save code and every file operation of SQLite).
#
#   tools/save_kill_points.py BUILD/bin/roadblitz restore|import|importkept|levelend [LIMIT [LEVELS]]
#
# Needs strace (apt-get install strace). POOL=N runs N attempts at a time (default 4).
import os, shutil, sqlite3, subprocess, sys, tempfile

BIN, OP = sys.argv[1], sys.argv[2]
LIMIT = int(sys.argv[3]) if len(sys.argv) > 3 else 100000
SYSCALLS = "openat,write,pwrite64,writev,fsync,fdatasync,ftruncate,rename,renameat,renameat2,unlink,unlinkat"
NAMES = ["sqliteDatabase.db", "sqliteDatabase.backup.db", "sqliteDatabase.before-import.db",
         "sqliteDatabase.damaged.db", "sqliteDatabase.before-restore.db"]
SUFFIXES = ["", "-journal", "-wal", "-shm", ".part", ".part-journal", ".part-wal", ".part-shm"]


def run(args, **kw):
    return subprocess.run([BIN, "--headless", "--seed", "5"] + args, capture_output=True, text=True, **kw)


def progress(f):
    if not os.path.isfile(f) or os.path.islink(f):
        return None
    try:
        db = sqlite3.connect("file:" + f + "?mode=ro", uri=True)
        r = (db.execute("select level from gameType where id=1").fetchone()[0],
             db.execute("select coinsCounter from settings where id=1").fetchone()[0])
        db.close()
        return r
    except Exception:
        return None


def setp(f, p):
    db = sqlite3.connect(f)
    db.execute("update gameType set level=? where id=1", (p[0],))
    db.execute("update settings set coinsCounter=? where id=1", (p[1],))
    db.commit()
    db.close()


GOOD, BACKUP, THEIRS = (3, 3590), (2, 1960), (9, 77)
root = tempfile.mkdtemp()
tpl, other = os.path.join(root, "tpl"), os.path.join(root, "other")
for d in (tpl, other):
    os.makedirs(d)
    assert run(["--frames", "120", "--data-dir", d]).returncode == 0
live = lambda d: os.path.join(d, "sqliteDatabase.db")
setp(live(tpl), BACKUP)
src = sqlite3.connect(live(tpl)); dst = sqlite3.connect(os.path.join(tpl, "sqliteDatabase.backup.db"))
src.backup(dst); dst.close(); src.close()
setp(live(tpl), GOOD)
setp(live(other), THEIRS)
os.rename(live(other), os.path.join(other, "theirs.db"))
if OP == "restore":
    with open(live(tpl), "r+b") as f:
        at = os.path.getsize(live(tpl)) - 2 * 4096
        f.seek(at); b = f.read(1); f.seek(at); f.write(bytes([b[0] ^ 0xFF]))
    args = ["--restore-backup"]
elif OP == "import":
    args = ["--import-save", os.path.join(other, "theirs.db")]
elif OP == "importkept":
    os.rename(live(tpl), os.path.join(tpl, "sqliteDatabase.before-import.db"))
    shutil.copy(os.path.join(other, "theirs.db"), live(tpl))
    args = ["--import-save", None]
elif OP == "levelend":
    args = ["--autoplay", "--levels", sys.argv[4] if len(sys.argv) > 4 else "2"]
    NAMES = ["sqliteDatabase.backup.db"]


def judge(d, code, err):
    lv, bk, bi = progress(live(d)), progress(os.path.join(d, "sqliteDatabase.backup.db")), \
        progress(os.path.join(d, "sqliteDatabase.before-import.db"))
    if OP == "restore":
        if code == 0 and lv == BACKUP: return "kept"
        if code == 3 and bk == BACKUP: return "told"
    elif OP == "import":
        if code == 0 and lv == GOOD: return "kept"
        if code == 0 and lv == THEIRS and bi == GOOD: return "kept"
    elif OP == "importkept":
        if code == 0 and ((lv == THEIRS and bi == GOOD) or (lv == GOOD and bi == THEIRS)): return "kept"
    elif OP == "levelend":
        # The live save plays at least as far as before; the backup is the old one, or a good save
        # no further than the live one (a restarted level keeps one too in older builds).
        if code == 0 and lv and lv[0] >= GOOD[0] and bk and (bk == BACKUP or (bk[0] >= GOOD[0] and bk[0] <= lv[0])):
            return "kept"
    return "lost (exit %d, live %s, backup %s, before-import %s)" % (code, lv, bk, bi)


import concurrent.futures


def attempt(sc, k):
    w = tempfile.mkdtemp(dir=root)
    shutil.rmtree(w)
    shutil.copytree(tpl, w, symlinks=True)
    a = [x if x is not None else os.path.join(w, "sqliteDatabase.before-import.db") for x in args]
    paths = []
    for n in NAMES:
        for s in SUFFIXES:
            paths += ["-P", os.path.join(w, n + s)]
    cmd = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + SYSCALLS,
           "-e", "inject=%s:signal=SIGKILL:when=%d" % (sc, k)] + paths + \
          [BIN, "--headless", "--seed", "5", "--data-dir", w] + a
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode not in (-9, 137):
        shutil.rmtree(w)
        return None
    nxt = run(["--frames", "120", "--data-dir", w])
    v = judge(w, nxt.returncode, nxt.stderr)
    shutil.rmtree(w)
    return v


counts = {}
tried = 0
with concurrent.futures.ThreadPoolExecutor(int(os.environ.get("POOL", "4"))) as pool:
    for sc in SYSCALLS.split(","):
        k = 0
        done = False
        while not done:
            batch = list(pool.map(lambda kk: attempt(sc, kk), range(k + 1, k + 9)))
            for i, v in enumerate(batch):
                if v is None:
                    done = True
                    break
                tried += 1
                key = v.split(" ")[0]
                counts[key] = counts.get(key, 0) + 1
                if key == "lost":
                    print("  %s #%d: %s" % (sc, k + 1 + i, v), flush=True)
            k += 8
print("%s %s: %d kill points tried, %d kept, %d told, %d lost" % (
    BIN, OP, tried, counts.get("kept", 0), counts.get("told", 0), counts.get("lost", 0)), flush=True)
shutil.rmtree(root)
