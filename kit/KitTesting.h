#pragma once
// Seams for tests, tools and benchmarks. The game itself never calls these.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit_test {

// Off: PresentScreen and DelayMs return at once (headless runs faster than real time).
void SetPacing(bool on);
// The share of kFramesPerSecond (percent) the loop is paced to run, as the game set it.
int PassRate();
// Seeds RandomUpTo so that a run can be repeated.
void SeedRandom(std::uint32_t seed);

// Input through the same event path the window uses; seen at the next PumpMessages.
void PressKey(int keyCode);
void ReleaseKey(int keyCode);
void MoveMouse(int x, int y);            // screen pixels
void PressMouseButton(int buttonBit);    // MOUSE_LEFT / MOUSE_RIGHT / MOUSE_MIDDLE
void ReleaseMouseButton(int buttonBit);
void RequestQuit();                      // as if the window's close button was pressed
void DropFile(const std::string& path);  // as if the file was dropped on the window

// The screen as drawn so far: 0x00RRGGBB at (x, y).
std::uint32_t ReadScreenPixel(int x, int y);
// Saves the screen as a BMP file (for looking at a headless run).
bool SaveScreen(const std::string& path);

// LoadImageFile calls that returned -1 since start, and pictures whose header read
// but whose pixels could not be decoded when first drawn.
int FailedImageLoads();
int DecodedImageCount();                 // pictures loaded (one per distinct path)
int PicturesInMemory();                  // of those, the ones whose pixels are decoded
std::size_t KeptTurnBytes();             // memory held by kept turns now
long TurnsMade();                        // turns made on the CPU (not found kept) since start
void SetKeptTurnBudget(std::size_t bytes);  // 0: the kit's own
int LiveImageHandles();                  // handles not deleted
long PresentCount();                     // PresentScreen calls since start
bool HasFont();                          // a Japanese font was found
int ImageWidth(int image);
int ImageHeight(int image);

long RenderedTextLines();                // lines rendered by the font (cache misses) since start
// The box a text takes when drawn at this pixel height, in screen pixels: as wide
// as its widest line, as tall as its lines' steps (the last one as tall as the
// font). false without a font.
bool MeasureText(const std::string& text, int pixelHeight, int* width, int* height);
// Resizes the window as the player would, and handles the events that follow.
void ResizeWindow(int width, int height);
int RenderScale();                       // target pixels per screen pixel (1 at the screen's own size)
// Lets the CPU renderer (the one headless tests get) draw above the screen's own
// resolution in a large window, as GPU renderers do.
void SetSoftwareSupersampling(bool on);
// On (the default): with SDL's software renderer, the kit turns pictures itself and
// keeps the turns, and keeps the screen in the window's pixel format. Off: SDL
// turns them at every draw, as GPU renderers always do, on a 32-bit ARGB screen.
void SetCpuDrawing(bool on);
// The angle steps (radians) at which the kit keeps turns of this picture; 0 when
// it does not turn pictures itself.
double KeptTurnStep(int image);
// The whole screen as drawn so far, row by row: 0x00RRGGBB.
std::vector<std::uint32_t> ReadScreen();
// The window's own keys: F11 and Alt+Enter toggle fullscreen, M toggles mute.
// P pauses and resumes the game.
enum class WindowKey { F11, AltEnter, M, P, L };
void TapWindowKey(WindowKey key);        // down and up, seen at the next PumpMessages
bool IsFullscreen();
// The window loses the keyboard focus, as when the player switches to another program.
void LoseFocus();

// Touch, as SDL reports fingers: window points, each finger by a number.
void TouchDown(int finger, int windowX, int windowY);
void TouchMove(int finger, int windowX, int windowY);
void TouchUp(int finger, int windowX, int windowY);
// The mouse click SDL makes up from a tap on some systems, marked as touch.
void TouchMouseClick(int windowX, int windowY);
struct WindowPoint {
    int x = 0, y = 0;
};
WindowPoint WindowPointOf(int screenX, int screenY);  // where screen pixel (x, y) shows
// The on-screen buttons as they show now (none before the first touch).
struct TouchButton {
    int action = 0;  // key code, or -2 for the right click
    WindowPoint centre;
    bool overGame = false;
};
std::vector<TouchButton> TouchButtons();
// Each line of text the last shown frame drew, at the height the player sees it
// in points: in the game, and again as its readable copy beneath the game where
// the game's own is too small to read.
struct ShownLine {
    std::string text;
    int points = 0;
    bool copy = false;
};
std::vector<ShownLine> ShownText();

// Pads, through SDL's virtual joysticks: plugged in and out as a player would.
// PlugPad returns the pad's number for the calls below, -1 if SDL cannot make one.
enum class PadInput { A, B, X, Y, Back, Start, Up, Down, Left, Right, LeftShoulder, RightShoulder, LeftStick, RightStick };
enum class PadStick { Left, Right };
int PlugPad();
void UnplugPad(int pad);
void SetPadInput(int pad, PadInput input, bool down);  // seen at the next PumpMessages
void SetPadStick(int pad, PadStick stick, int x, int y);  // -32768..32767 each, y down
void SetPadTrigger(int pad, int value);  // the right trigger, 0 (let go) to 32767 (pulled)
int OpenPads();  // pads the game has open

// What a test can see of the shared sound playbacks.
struct SoundState {
    bool loaded = false;       // the file was opened and decoded
    bool playing = false;      // sounding now
    double positionSec = 0;    // music only: where the track is
    int starts = 0;            // how many times it was started
};
SoundState Sound(const std::string& gamePath);
bool AudioDeviceOpen();                  // an audio device was opened
bool SoundMuted();
bool SoundPaused();                      // every sound paused with the game
int OpenSounds();                        // paths currently loaded
}  // namespace kit_test
