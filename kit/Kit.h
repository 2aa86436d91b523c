#pragma once
// The game's whole view of its platform: one 900 x 600 screen, images by handle,
// text and random numbers. Input reaches the game as one record per pass
// (kit/InputRecord.h), made by the frame loop alone (kit/KitLoop.h). Every
// drawing call lands on the screen target; PresentScreen shows it. Coordinates
// are screen pixels, y down.
// Handles: -1 is a picture that failed to load, 0 is "no picture"; drawing either
// draws nothing and returns -1. Other calls return 0 on success, -1 on failure.

constexpr int kScreenWidth = 900;
constexpr int kScreenHeight = 600;
// Passes of the frame loop per second. The world steps 1/kFramesPerSecond s per
// pass and PresentScreen holds the loop to this rate, so the two cannot disagree.
constexpr int kFramesPerSecond = 60;

// Key codes the game uses (the classic DirectInput scan codes). What each key is
// and does for the kit is its row in kit/KeyTable.h.
enum KeyCode : int {
    KEY_ESCAPE = 1,
    KEY_BACK = 14,
    KEY_TAB = 15,
    KEY_T = 20,
    KEY_RETURN = 28,
    KEY_S = 31,
    KEY_L = 38,
    KEY_Z = 44,
    KEY_C = 46,
    KEY_SPACE = 57,
    KEY_F1 = 59,
    KEY_F2 = 60,
    KEY_F3 = 61,
    KEY_F4 = 62,
    KEY_F5 = 63,
    KEY_F6 = 64,
    KEY_F7 = 65,
    KEY_F8 = 66,
    KEY_UP = 200,
    KEY_LEFT = 203,
    KEY_RIGHT = 205,
    KEY_DOWN = 208,
};

// Mouse button bits, as the input record carries them (kit/InputRecord.h).
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 4;
// Not a mouse button: a finger is on the game and the cursor is where it is. A
// touch and a mouse give the same clicks; the few rules that read a finger better
// than a cursor (the demolition throw) tell the two apart by this.
constexpr int TOUCH_FINGER = 8;
constexpr int kMouseButtons = MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE;

// The kit shows the game one way only: in a resizable window holding the 900 x 600
// screen at kFramesPerSecond, in 32-bit colour, with no log file.
int InitializeKit();                                 // window and devices up; -1 on failure
const char* KitError();                              // why InitializeKit failed ("" if it did not)
int ShutdownKit();                                   // frees every kit resource
int PumpMessages();                                  // handles window events; non-zero: quit requested
int SetWindowTitle(const char* utf8Title);
int SetClearColor(int r, int g, int b);              // colour used by ClearScreen
int MakeColor(int r, int g, int b);                  // 0x00RRGGBB
int ClearScreen();                                   // fills the whole screen
int PresentScreen();                                 // shows the screen; paces the loop to kFramesPerSecond

int LoadImageFile(const char* path);                 // game path with '\' separators; new handle, -1 on failure
// Pictures with words come once per language: "picture\\en\\menu\\BB1.bmp" is the English
// "picture\\menu\\BB1.bmp". From now on every handle, those already loaded too, shows
// the language's picture where that file exists and the original where it does not
// ("" or the game's own language: the originals).
void SetPictureLanguage(const char* code);
int MakeScreenImage();                               // a blank 900 x 600 image that can receive captures
int DeleteImage(int image);                          // releases a handle (the decoded picture stays cached)
int GetImageSize(int image, int* width, int* height);// -1 for a bad handle
int DrawImage(int x, int y, int image, bool transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent);
// Turned about its centre (cx, cy) by angle radians, clockwise on screen.
int DrawImageRotated(int cx, int cy, double scale, double angle, int image, bool transparent, bool flip);
int DrawSegment(int x1, int y1, int x2, int y2, int colour, int thickness);
// Limits drawing to x1 <= x < x2, y1 <= y < y2 (cut to the screen); an empty rectangle draws nothing.
int SetClipRect(int x1, int y1, int x2, int y2);
// Copies that screen rectangle into an image of exactly that size; -1 otherwise.
int CaptureScreenToImage(int x1, int y1, int x2, int y2, int image);
int DelayMs(int ms);                                 // shows the screen and keeps handling events while waiting

// Music and effects by the game's file path ('\' separators). Everything opened on
// one path shares one playback: the first open loads it, the first close frees
// it for all. A sound that cannot load (missing or unplayable file, no audio
// device) stays silent and the calls on it return -1. Sounds need no
// InitializeKit: the game opens them before the window.
int OpenMusic(const char* path);                     // 0: loaded, -1: it stays silent
int OpenEffect(const char* path);                    // 0: loaded, -1: it stays silent
int CloseSound(const char* path);                    // halts and frees it for every opener
int PlayMusic(const char* path, double fromSec);     // takes the one music stream, from that time
bool IsMusicPlaying(const char* path);               // true while this path holds the music stream
int StopMusic(const char* path);
int PlayEffect(const char* path);                    // from the start, cutting its last playback short
int StopEffect(const char* path);

// Called with the new state whenever the player toggles mute (the M key).
int SetMuteListener(void (*listener)(bool muted));
// Mute and fullscreen (the M key, F11 and Alt+Enter), read and set as the player
// left them; only while the kit is up.
bool IsMuted();
int SetMuted(bool muted);
bool IsFullscreen();
int SetFullscreen(bool fullscreen);

// The folder for the player's own files (with a trailing '/'), made if missing;
// "" when the platform has none. Needs no InitializeKit.
const char* SaveFolder();
// After a file in SaveFolder changed: the browser copies the folder to its storage.
int SyncSaveFolder();
// Gives the player a link to pass on: the browser's page copies it to the
// clipboard where the browser allows and shows it; the desktop puts it on the
// clipboard. Needs no InitializeKit in the browser.
int ShareLink(const char* link);

int SetTextSize(int pixelHeight);                    // for all later text
int TextSize();                                      // the pixel height SetTextSize last set
// For all later text: an outline of that colour and width in screen pixels round
// every glyph, so a line reads over a picture of its own shade; width 0: none.
int SetTextOutline(int colour, int width);
int DrawTextFormatted(int x, int y, int colour, const char* utf8Format, ...)
    __attribute__((format(printf, 4, 5)));

int RandomUpTo(int max);                             // uniform over 0..max, both ends

// The languages the system (or the browser) prefers, best first, comma-separated
// as it names them ("en_US,ja"); "" when it names none. Needs no InitializeKit.
const char* PreferredLanguages();

