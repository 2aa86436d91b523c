#pragma once
// Tests, the soak and the benchmarks never keep settings or progress in a real
// home: this points the game's save folder (and XDG_DATA_HOME, where the platform
// folder would be) into a fresh temporary folder of this process, removed when the
// process ends. A folder already named in the environment is kept as it is.
void UseScratchSaveFolder();
