#include "app/GameApp.h"

#include "app/FormTable.h"
#include "kit/Kit.h"

namespace {
constexpr const char* kWindowTitle = "その名の通りズモルゲームですよ。";
constexpr const char* kLoadingText = "なうろーでぃんぐ";
}  // namespace

GameApp::GameApp() {
    physics = std::make_unique<PhysicsWorld>(0.0f, 9.8f, kScreenWidth, kScreenHeight);
    physics->SetScale(0.1f, 30);  // 300 pixels to the metre
    transition.Configure(kScreenWidth, kScreenHeight, 20, 30);
    forms = MakeForms();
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
    ChangeWindowMode(true);
    SetScreenMode(kScreenWidth, kScreenHeight, 32, kFramesPerSecond);
    SetLogOutput(false);
    if (InitializeKit() == -1) return -1;

    SetTextSize(60);
    DrawTextFormatted(200, 200, MakeColor(255, 255, 255), "%s", kLoadingText);
    SetWindowTitle(kWindowTitle);
    SetClearColor(255, 255, 255);
    // Shown now, not with the first frame: the window would stay black while the
    // pictures load. A delay of nothing shows the screen without counting a frame.
    DelayMs(0);
    return 0;
}

void GameApp::LoadScreens() {
    // One capture target serves every form: only one transition runs at a time.
    sharedCaptureImage = MakeScreenImage();
    for (auto& form : forms) {
        form->captureImage = sharedCaptureImage;
        form->LoadResources();
    }
    currentForm = forms[0].get();
}

bool GameApp::RunFrame() {
    if (IsKeyDown(KEY_ESCAPE)) return false;
    if (PumpMessages() != 0) return false;

    physics->StepWorld(kFramesPerSecond);

    bool down[GK_COUNT];
    for (int k = 0; k < GK_COUNT; ++k) down[k] = IsKeyDown(kGameKeyCodes[k]);
    keys.Sample(down);

    WindowForm* form = currentForm;
    const int next = form->Update(*physics, keys);
    ClearScreen();
    form->Draw(*physics, keys, transition);

    if (next != FORM_STAY) {
        for (auto& candidate : forms) {
            if (candidate->formId == next) currentForm = candidate.get();
        }
    }

    PresentScreen();
    currentForm->UpdateMouse();
    ++frames;
    return true;
}

void GameApp::Finish() { ShutdownKit(); }

int GameApp::Run() {
    if (Start() == -1) return -1;
    while (RunFrame()) {
    }
    Finish();
    return 0;
}
