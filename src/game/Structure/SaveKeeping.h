#pragma once
// What the game does for its save at the resting points, for the layers that must not name the
// database (as WriteGroup does for grouping writes):
// - at every resting point (a pause, the window losing focus, the exit) the write-ahead log is
//   folded into the save file, so the file alone holds the progress and the log stays small;
// - at every level end whose progress reached the file, the save is also kept as the backup of the
//   last good save ("sqliteDatabase.backup.db"), from the game's own open connection: a save that
//   opened, passed its check and was written by the game, so a backup is only ever replaced by a
//   good save. Written beside and renamed over, the old backup stays whole until the new one is.
// Neither ever stops the game: a failure is logged and the next resting point tries again.

namespace Structure::SaveKeeping {

void RestingPoint();
void LevelEnded();

} // namespace Structure::SaveKeeping
