#pragma once
// The tutorial every family has: pages of text over a practice scene. Each tutorial
// turns its own pages in its Update; the pages are drawn, and the tutorial is left,
// the same way everywhere.
#include <span>

#include "app/Texts.h"
#include "games/shared/FamilyGame.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

// A line of a tutorial page.
struct PageLine {
    int page;
    int x, y;
    bool marked;  // in the tutorial's mark colour rather than the family's text colour
    const char* text;
};

// Everything that makes one family's tutorial pages their own.
struct TutorialTable {
    std::span<const PageLine> lines;
    int leavingPage;                  // the page after the last: one frame of the blind
    const char* blindPicture;         // the family's backdrop, which the blind uncovers
    int markRed = 0, markGreen = 0, markBlue = 0;
    bool stretchedBackdrop = false;   // the background is drawn stretched over the window
};

// A tutorial screen of a family: pages of text over a practice scene. The tutorial's
// Update turns the pages; the shared rule draws them.
template <class Family>
class TutorialScreen : public Family {
public:
    // The backdrop, the bodies and this page's lines; on the leaving page the blind instead.
    void Draw(PhysicsWorld& world, Wiper& transition) override {
        this->DrawBackdropAndBodies(world, table.stretchedBackdrop);
        SetTextSize(kTextSize);
        if (tutorialStep == table.leavingPage) {
            // The capture holds the scene without text.
            this->PlayBlindTo(transition, table.blindPicture);
            return;
        }
        const int mark = MakeColor(table.markRed, table.markGreen, table.markBlue);
        for (const PageLine& line : table.lines) {
            if (line.page != tutorialStep) continue;
            DrawTextFormatted(line.x, line.y, line.marked ? mark : this->textColor, "%s", Tr(line.text));
        }
        DrawOverPage();
    }

    int tutorialStep = 0;  // the page shown

protected:
    TutorialScreen(int formId, const TutorialTable& tutorialTable) : table(tutorialTable) {
        this->formId = formId;
    }

    // What the tutorial draws over its page's text.
    virtual void DrawOverPage() {}

    // Hands over to the level-select with the scene removed; the next visit starts at page 0.
    int LeaveTutorial(PhysicsWorld& world, int levelSelectForm) {
        RemoveBodies(world, this->nextBodyId);
        tutorialStep = 0;
        this->built = false;
        return levelSelectForm;
    }

private:
    static constexpr int kTextSize = 25;

    const TutorialTable& table;
};
