#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>

#include "app/ScreenControls.h"
#include "app/ScreenRow.h"
#include "app/Texts.h"
#include "kit/Kit.h"
#include "kit/KitLoop.h"

#ifndef GAME_VERSION
#define GAME_VERSION "0"
#endif

namespace {
constexpr const char* kWindowTitle = TrLater("その名の通りズモルゲームですよ。");
constexpr const char* kLoadingText = TrLater("なうろーでぃんぐ");
constexpr const char* kPausedText = TrLater("いちじていし");
constexpr const char* kResumeHelpText = TrLater("Pキー、クリックかタップでつづける");
constexpr const char* kPadResumeHelpText = TrLater("パッドのSTARTでつづける");
constexpr double kPausedDimming = 0.6;
constexpr std::uint8_t kAnyButton = MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE;

// The pad's buttons for this screen, in a dark strip along the bottom.
void ShowPadHelp(int formId, std::size_t ownLevels) {
    DrawSegment(0, 588, kScreenWidth, 588, MakeColor(20, 20, 20), 24);
    SetTextSize(18);
    DrawTextFormatted(8, 579, MakeColor(255, 255, 255), "%s", PadHelpFor(formId, ownLevels));
    if (const char* second = PadSecondLineFor(formId)) {
        DrawSegment(0, 564, kScreenWidth, 564, MakeColor(20, 20, 20), 24);
        DrawTextFormatted(8, 555, MakeColor(255, 255, 255), "%s", second);
    }
}

bool EscapeHeld(const InputState& state) { return (state.keysHeld & RecordedKeyBit(KEY_ESCAPE)) != 0; }
}  // namespace

GameApp::GameApp(Screens screens) : forms(std::move(screens)) {
    physics = std::make_unique<PhysicsWorld>(0.0f, 9.8f, kScreenWidth, kScreenHeight);
    physics->SetScale(0.1f, 30);  // 300 pixels to the metre
    transition.Configure(kScreenWidth, kScreenHeight, 20, 30);
    for (auto& form : forms) {
        form->progress = &kept;
        form->scenes = &sceneSlots;
    }
    currentForm = forms[0].get();
}

GameApp::~GameApp() {
    // Forms first (their players close their sounds), then the transition, then the world.
    for (auto& form : forms) form.reset();
    physics.reset();
}

int GameApp::Start() {
    if (OpenWindow() == -1) return -1;
    LoadScreens();
    return 0;
}

int GameApp::OpenWindow() {
    if (InitializeKit() == -1) return -1;
    ApplySettings();

    SetTextSize(60);
    DrawTextFormatted(200, 200, MakeColor(255, 255, 255), "%s", Tr(kLoadingText));
    SetWindowTitle(Tr(kWindowTitle));
    SetClearColor(255, 255, 255);
    // Shown now, not with the first frame: the window would stay black while the
    // pictures load. A delay of nothing shows the screen without counting a frame.
    DelayMs(0);
    return 0;
}

void GameApp::LoadScreens() {
    // One capture target serves every form: only one transition runs at a time.
    sharedCaptureImage = MakeScreenImage();
    // In the table's order, which is the order the pictures get their handles in.
    for (const ScreenRow& row : ScreenTable()) {
        WindowForm& form = *forms.at(static_cast<std::size_t>(row.id - 1));
        form.captureImage = sharedCaptureImage;
        form.LoadResources();
    }
    currentForm = forms[0].get();
}

void GameApp::PlayOutsideLevel(std::unique_ptr<WindowForm> level, int gravity) {
    physics->ChangeGravity(0, gravity);
    outsideLevel = std::move(level);
    outsideLevel->captureImage = sharedCaptureImage;
    outsideLevel->progress = nullptr;
    outsideLevel->LoadResources();
    currentForm = outsideLevel.get();
    if (clicksLate) SampleClicksLate();
}

void GameApp::OfferOwnLevels(std::vector<OwnLevel> levels) {
    if (recording || replay) return;
    ownLevels = std::move(levels);
    // After the table's screens, so that every picture of theirs keeps its handle.
    for (OwnLevel& level : ownLevels) {
        level.screen->captureImage = sharedCaptureImage;
        level.screen->progress = &kept;
        level.screen->keptAs = level.keptAs;
        level.screen->LoadResources();
    }
    for (auto& form : forms) form->ownLevels = &ownLevels;
}

std::size_t GameApp::OwnLevelsOf(int formId) const {
    const Family family = ScreenRowOf(formId).family;
    std::size_t count = 0;
    for (const OwnLevel& level : ownLevels) count += level.family == family ? 1 : 0;
    return count;
}

void GameApp::SetSeed(std::uint32_t newSeed) {
    seed = newSeed;
    SeedRandomNumbers(seed);
}

bool GameApp::RecordTo(const std::string& path, std::string* error) {
    ReplayHeader header;
    header.gameVersion = GAME_VERSION;
    header.seed = seed;
    header.firstScreen = ScreenRowOf(CurrentFormId()).name;
    header.speed = kept.speed;
    auto writer = std::make_unique<ReplayWriter>();
    if (!writer->Open(path, header, error)) return false;
    recording = std::move(writer);
    return true;
}

bool GameApp::FinishRecording(std::string* error) {
    if (!recording) return true;
    const bool written = recording->Finish(error);
    recording.reset();
    return written;
}

void GameApp::ReplayFrom(ReplayReader reader) {
    replay = std::move(reader);
    clicksLate = replay->Header().formatVersion < kClicksInTheirPassFormat;
    watched = kept;
    watched.speed = replay->Header().speed;
    sceneSlots.KeepWritesInMemory();
    for (auto& form : forms) form->progress = &watched;
    SetSeed(replay->Header().seed);
    SwitchTo(ScreenNamed(replay->Header().firstScreen));
}

// The world's state alone: a screen's number or name is no part of the game played.
std::uint32_t GameApp::Fingerprint() const { return physics->Fingerprint(); }

InputState GameApp::NextState(const InputState& live) {
    if (replay) return replay->StateAt(frames);
    InputState state = live;
    // The click that ended a pause is the player's answer to the pause, not to the game.
    swallowedButtons &= live.buttonsHeld;
    state.buttonsHeld &= ~swallowedButtons;
    return state;
}

void GameApp::Pause() {
    paused = true;
    PauseAllSound(true);
    // What the screen showed, kept to be shown dimmed for as long as the pause lasts.
    CaptureScreenToImage(0, 0, kScreenWidth, kScreenHeight, sharedCaptureImage);
}

void GameApp::Resume(const InputState& live) {
    paused = false;
    PauseAllSound(false);
    swallowedButtons = live.buttonsHeld & kAnyButton;
}

void GameApp::ShowPaused() {
    ClearScreen();
    DrawImage(0, 0, sharedCaptureImage, false);
    DimScreen(kPausedDimming);
    const int white = MakeColor(255, 255, 255);
    SetTextSize(60);
    DrawTextFormatted(270, 220, white, "%s", Tr(kPausedText));
    SetTextSize(30);
    // The longer line starts further left, so that both sit under the word above.
    if (PadInUse()) {
        DrawTextFormatted(255, 320, white, "%s", Tr(kPadResumeHelpText));
    } else {
        DrawTextFormatted(195, 320, white, "%s", Tr(kResumeHelpText));
    }
}

void GameApp::CheckFingerprint() {
    if ((frames + 1) % kFingerprintEvery != 0) return;
    const std::uint32_t now = Fingerprint();
    if (recording) recording->AddFingerprint(now);
    if (replay && firstDifferentStep == 0) {
        const auto recorded = replay->FingerprintAfter(frames);
        if (recorded && *recorded != now) firstDifferentStep = frames + 1;
    }
}

bool GameApp::RunFrame() {
    if (replay && frames >= replay->Passes()) return false;
    // Touch and pad events become keys and clicks as they arrive: the screen's
    // meaning for them must be in place first.
    if (controlsForm != CurrentFormId()) {
        controlsForm = CurrentFormId();
        SetScreenControls(ControlsFor(controlsForm, OwnLevelsOf(controlsForm)));
    }
    // The assist: the speed a level-select chose paces this pass and the later ones.
    SetPassRate(ShownProgress().speed);
    if (PumpMessages() != 0) return false;
    const WindowRequests requests = TakeWindowRequests();
    if (!requests.droppedFile.empty()) OfferDroppedScene(requests.droppedFile);
    const InputState live = TakeInputState();
    if (EscapeHeld(live)) return false;
    if (requests.languageKey && !paused && currentForm->switchesLanguage) SwitchLanguage();

    if (paused) {
        const InputRecord answer(pausedInput, live);
        pausedInput = answer;
        const bool clicked = (answer.ButtonPressed(MOUSE_LEFT) || answer.ButtonPressed(MOUSE_RIGHT) ||
                              answer.ButtonPressed(MOUSE_MIDDLE));
        if (requests.pauseKey || clicked) {
            Resume(live);
        } else {
            ShowPaused();
            PresentScreen();
            KeepProgress();
            return true;
        }
    } else if (requests.pauseKey || requests.focusLost) {
        Pause();
        pausedInput = InputRecord(InputRecord(), live);
        ShowPaused();
        PresentScreen();
        KeepProgress();
        return true;
    }

    // A recorded or replayed game draws its numbers from the seed on, whatever start-up drew.
    if (frames == 0 && (recording || replay)) SeedRandomNumbers(seed);
    const InputState state = NextState(live);
    input = InputRecord(input, state);
    if (clicksLate) input.ReplaceClicks(LateClicksOf(currentForm));
    if (recording) recording->AddPass(state);

    physics->StepWorld(kFramesPerSecond);

    WindowForm* form = currentForm;
    const int next = form->Update(*physics, input);
    ClearScreen();
    form->Draw(*physics, transition);
    if (PadInUse()) ShowPadHelp(form->formId, OwnLevelsOf(form->formId));

    if (next >= kFirstOwnLevelChoice) {
        const std::size_t own = static_cast<std::size_t>(next - kFirstOwnLevelChoice);
        if (own < ownLevels.size()) currentForm = ownLevels[own].screen.get();
    } else if (next != FORM_STAY) {
        for (auto& candidate : forms) {
            if (candidate->formId == next) currentForm = candidate.get();
        }
    }

    PresentScreen();
    if (clicksLate) SampleClicksLate();
    CheckFingerprint();
    KeepProgress();
    ++frames;
    return true;
}

ClickState& GameApp::LateClicksOf(const WindowForm* form) {
    // A screen not sampled yet took both buttons as held, so that one held at its
    // first sample clicked nothing.
    const auto [sample, first] = lateClicks.try_emplace(form);
    if (first) sample->second.leftHeld = sample->second.rightHeld = true;
    return sample->second;
}

void GameApp::SampleClicksLate() {
    ClickState& sample = LateClicksOf(currentForm);
    sample = sample.Next(input.State());
}

void GameApp::OfferDroppedScene(const std::string& path) {
    // A recording holds the player's input alone: a scene from outside would not be in it.
    if (recording || replay) {
        std::fprintf(stderr, "scene: %s: not loaded while a game is recorded or replayed\n", path.c_str());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "scene: %s: cannot open it\n", path.c_str());
        return;
    }
    // One byte past the largest scene, so that the sandbox turns a huge file down.
    std::string text(kMaxSceneFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The sandbox takes it on its next pass, now if it is the current screen.
    sceneSlots.Offer(std::move(text), std::filesystem::path(path).filename().string());
}

void GameApp::KeepProgressIn(std::unique_ptr<ProgressFile> file, bool forgetLevels) {
    progressFile = std::move(file);
    sceneSlots.KeepIn(progressFile->Path().parent_path());
    kept = progressFile->Load();
    if (forgetLevels) {
        kept.ForgetLevels();
        progressFile->Replace(kept);
    }
    lastSaved = kept;
    ApplySettings();
}

void GameApp::ChooseLanguage(const std::string& asked) {
    if (!asked.empty() && UseLanguage(asked)) return;
    if (!kept.language.empty() && UseLanguage(kept.language)) return;
    std::vector<std::string> preferred;
    const std::string list = PreferredLanguages();
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        preferred.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    UseLanguage(PickLanguage(preferred));
}

void GameApp::SwitchLanguage() {
    UseLanguage(NextLanguage());
    kept.language = CurrentLanguage();
    SetWindowTitle(Tr(kWindowTitle));
}

void GameApp::ApplySettings() {
    if (!progressFile) return;
    // Both do nothing before the window is open; OpenWindow applies them then.
    SetMuted(kept.muted);
#ifndef __EMSCRIPTEN__
    // A page may go fullscreen only when the player asks, and it keeps no such setting.
    SetFullscreen(kept.fullscreen);
#endif
}

void GameApp::KeepProgress() {
    if (!progressFile) return;
    kept.muted = IsMuted();
#ifndef __EMSCRIPTEN__
    kept.fullscreen = IsFullscreen();
#endif
    if (kept == lastSaved) return;
    // Whether or not it could be written, the next try comes with the next change.
    if (progressFile->Save(kept)) kept.TakeBestOf(progressFile->Written());
    lastSaved = kept;
}

void GameApp::Finish() {
    KeepProgress();
    std::string error;
    if (!FinishRecording(&error)) std::fprintf(stderr, "recording: %s\n", error.c_str());
    ShutdownKit();
}

int GameApp::Run() {
    if (Start() == -1) return -1;
    while (RunFrame()) {
    }
    Finish();
    return 0;
}
